/*
 * Saves and loads the chip package and footprint records in option sections chosen by prefix, with
 * each value under its own key and a fallback on load. Flags are written and read through the same
 * order table. The footprint's shared values go out through WriteTwoTerminalFootprintValues but
 * come back field by field, so the keys that helper writes must match the names Load reads.
 */
#include "Definitions_Chip2PinSM.h"

void TChip2PinSMPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Wmin", Wmin);
  w.WriteDouble("Wmax", Wmax);
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Tmin", Tmin);
  w.WriteDouble("Tmax", Tmax);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("Amin", Amin);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CL", CL);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CW", CW);
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TChip2PinSMPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  // Fallbacks describe a small chip: body 0.9 to 1.1 by 0.4 to 0.6, bands 0.1 to 0.3 and height
  // 0.6. CS 0.35, Smin 0.3 and Smax 0.65 are close to what Calculate derives from these ranges.
  Lmin = r.ReadDouble("Lmin", 0.9);
  Lmax = r.ReadDouble("Lmax", 1.1);
  Wmin = r.ReadDouble("Wmin", 0.4);
  Wmax = r.ReadDouble("Wmax", 0.6);
  Smin = r.ReadDouble("Smin", 0.3);
  Smax = r.ReadDouble("Smax", 0.65);
  Tmin = r.ReadDouble("Tmin", 0.1);
  Tmax = r.ReadDouble("Tmax", 0.3);
  Amax = r.ReadDouble("Amax", 0.6);
  Amin = r.ReadDouble("Amin", 0.0);
  Nref = r.ReadInteger("Nref", 2);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.43);
  JHmin = r.ReadDouble("JHmin", -0.06);
  JSmin = r.ReadDouble("JSmin", -0.02);
  CL = r.ReadDouble("CL", 0.2);
  CS = r.ReadDouble("CS", 0.35);
  CW = r.ReadDouble("CW", 0.2);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TChip2PinSMFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  WriteTwoTerminalFootprintValues(w, *this);
  w.WriteInteger("CompSubType", CompSubType);
  WriteFlags(w, TwoTerminalCalcFlagOrder);
  WriteEnabled(w);
}

void TChip2PinSMFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 2);
  // Footprint fallbacks agree with one another: Cref 1.2 is Yref 0.8 plus Gmin 0.4, and V1ref 2.5
  // is Zmax 2.0 plus twice CYExess 0.25.
  Zmax = r.ReadDouble("Zmax", 2.0);
  Gmin = r.ReadDouble("Gmin", 0.4);
  Xmax = r.ReadDouble("Xmax", 0.6);
  Yref = r.ReadDouble("Yref", 0.8);
  Cref = r.ReadDouble("Cref", 1.2);
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 2.5);
  V2ref = r.ReadDouble("V2ref", 1.1);
  R1ref = r.ReadDouble("R1ref", 0.0);
  R2ref = r.ReadDouble("R2ref", 0.0);
  Aref = r.ReadDouble("Aref", 1.1);
  Bref = r.ReadDouble("Bref", 0.6);
  // Height falls back to 0.6, the package's Amax fallback, matching the copy Calculate makes.
  Height = r.ReadDouble("Height", 0.6);
  Polarity = r.ReadString("Polarity", "");
  CompSubType = r.ReadInteger("CompSubType", 0);
  ReadFlags(r, TwoTerminalCalcFlagOrder);
  ReadEnabled(r);
}
