/*
 * Saves and loads the SOJ package and footprint definitions, each in its own options section,
 * which PackageDataSection and FootprintDataSection pick from the prefix. Every key read by Load
 * must be spelled as Save writes it. A key that is absent from the section gives the default
 * written here.
 */
#include "Definitions_SOICJ.h"

#include "DualRowCommon.h"

// Writes every stored package field under its own name, including DensityLevel and the absent-pin
// text.
void TSOICJPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("E1max", E1max);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteDouble("Pitch", Pitch);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CE", CE);
  w.WriteDouble("CB", CB);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteInteger("DensityLevel", DensityLevel);
  w.WriteString("AbsentPins", AbsentPins);
}

// Any key missing from the section takes these defaults: a 20-pin package at 1.27 pitch with no
// absent pins.
void TSOICJPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Dmax = r.ReadDouble("Dmax", 13.0);
  E1max = r.ReadDouble("E1max", 7.62);
  Emin = r.ReadDouble("Emin", 8.51);
  Emax = r.ReadDouble("Emax", 8.81);
  Smin = r.ReadDouble("Smin", 4.43);
  Smax = r.ReadDouble("Smax", 5.22);
  Lmin = r.ReadDouble("Lmin", 1.52);
  Lmax = r.ReadDouble("Lmax", 2.04);
  Bmin = r.ReadDouble("Bmin", 0.36);
  Bmax = r.ReadDouble("Bmax", 0.51);
  Amax = r.ReadDouble("Amax", 3.56);
  A1min = r.ReadDouble("A1min", 0.635);
  Pitch = r.ReadDouble("Pitch", 1.27);
  Nref = r.ReadInteger("Nref", 20);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  CS = r.ReadDouble("CS", 0.794229186066592);
  CE = r.ReadDouble("CE", 0.3);
  CB = r.ReadDouble("CB", 0.15);
  JTmin = r.ReadDouble("JTmin", -0.09);
  JHmin = r.ReadDouble("JHmin", 0.58);
  JSmin = r.ReadDouble("JSmin", 0.07);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 0);
  AbsentPins = r.ReadString("AbsentPins", "");
}

void TSOICJFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Gmin", Gmin);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("CYExcess", CYExcess);
  w.WriteDouble("Height", Height);
  // The Calculate flags are written by SaveDualRowFlags and read back by LoadDualRowFlags in Load.
  SaveDualRowFlags(w, *this);
}

void TSOICJFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 20);
  Pref = r.ReadDouble("Pref", 1.27);
  Cref = r.ReadDouble("Cref", 7.3);
  Gmin = r.ReadDouble("Gmin", 4.6);
  Zmax = r.ReadDouble("Zmax", 10.0);
  Yref = r.ReadDouble("Yref", 2.7);
  Xmax = r.ReadDouble("Xmax", 0.7);
  R1ref = r.ReadDouble("R1ref", 3.8);
  R2ref = r.ReadDouble("R2ref", 13.0);
  V1ref = r.ReadDouble("V1ref", 11.0);
  V2ref = r.ReadDouble("V2ref", 14.0);
  Aref = r.ReadDouble("Aref", 7.62);
  Bref = r.ReadDouble("Bref", 13.0);
  CYExcess = r.ReadDouble("CYExcess", 0.5);
  Height = r.ReadDouble("Height", 3.56);
  LoadDualRowFlags(r, *this);
}
