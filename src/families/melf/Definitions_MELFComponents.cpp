/*
 * Saves and loads the MELF package and footprint definitions in options sections named from a
 * prefix. The package Save writes each field under its own name, and the package Load reads the
 * same names back, falling back to a default for each missing key. The footprint Save hands the
 * shared two-terminal values to a helper, while the footprint Load reads them one key at a time.
 * Both footprint methods write and read the calculation flags in TwoTerminalCalcFlagOrder.
 */
#include "Definitions_MELFComponents.h"

void TMELFComponentsPackageDefinition::Save(const std::string& Prefix) {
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
  w.WriteDouble("A1min", A1min);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CL", CL);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CW", CW);
  // The density level is stored as an integer, unlike the other fields.
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TMELFComponentsPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Lmin = r.ReadDouble("Lmin", 3.3);
  Lmax = r.ReadDouble("Lmax", 3.7);
  Wmin = r.ReadDouble("Wmin", 1.6);
  Wmax = r.ReadDouble("Wmax", 1.7);
  Smin = r.ReadDouble("Smin", 2.2);
  Smax = r.ReadDouble("Smax", 2.65);
  Tmin = r.ReadDouble("Tmin", 0.41);
  Tmax = r.ReadDouble("Tmax", 0.55);
  Amax = r.ReadDouble("Amax", 1.7);
  A1min = r.ReadDouble("A1min", 0.0);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.44);
  JHmin = r.ReadDouble("JHmin", 0.09);
  JSmin = r.ReadDouble("JSmin", 0.06);
  CL = r.ReadDouble("CL", 0.4);
  CS = r.ReadDouble("CS", 0.446);
  CW = r.ReadDouble("CW", 0.1);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TMELFComponentsFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  // The footprint Load below reads these values back key by key, so its key names must be the ones
  // this helper writes.
  WriteTwoTerminalFootprintValues(w, *this);
  w.WriteInteger("CompSubType", CompSubType);
  // The flags are written and read in the same TwoTerminalCalcFlagOrder; changing it on one side
  // shifts every flag read on the other.
  WriteFlags(w, TwoTerminalCalcFlagOrder);
  WriteEnabled(w);
}

void TMELFComponentsFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Zmax = r.ReadDouble("Zmax", 4.6);
  Gmin = r.ReadDouble("Gmin", 2.0);
  Xmax = r.ReadDouble("Xmax", 1.9);
  Yref = r.ReadDouble("Yref", 1.3);
  Cref = r.ReadDouble("Cref", 3.3);
  // The key is spelled "CYExess", like the field, so renaming it would stop existing options from
  // loading.
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 5.1);
  V2ref = r.ReadDouble("V2ref", 2.4);
  R1ref = r.ReadDouble("R1ref", 1.2);
  R2ref = r.ReadDouble("R2ref", 1.9);
  Aref = r.ReadDouble("Aref", 3.7);
  Bref = r.ReadDouble("Bref", 1.7);
  Height = r.ReadDouble("Height", 1.7);
  // Polarity is read as a string that defaults to "1".
  Polarity = r.ReadString("Polarity", "1");
  CompSubType = r.ReadInteger("CompSubType", 0);
  ReadFlags(r, TwoTerminalCalcFlagOrder);
  ReadEnabled(r);
}
