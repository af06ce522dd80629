/*
 * Stores the PLCC package and footprint definitions in their options sections. Save writes each
 * stored field under its own name, and Load reads the same keys back with defaults, so a new field
 * has to be added to both. Pin1 and DensityLetter are not written. The footprint side hands the
 * quad calculation switches to a shared helper pair and writes CalculateUsingIPCFormula itself.
 */
#include "Definitions_PLCCsq.h"

#include "QuadDefinitions.h"

void TPLCCPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("D1min", D1min);
  w.WriteDouble("D1max", D1max);
  w.WriteDouble("D2min", D2min);
  w.WriteDouble("D2max", D2max);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  // Nref is stored in both definitions, and both Loads default it to 20.
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CD", CD);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  // The level is written as it stands, but Load checks it through ReadDensityLevel.
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TPLCCPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  // The defaults agree with each other: Smax - Smin = 0.75 = CS, Dmax - Dmin = 0.25 = CD, Bmax -
  // Bmin = 0.2 = CB.
  Smin = r.ReadDouble("Smin", 5.78);
  Smax = r.ReadDouble("Smax", 6.53);
  Bmin = r.ReadDouble("Bmin", 0.33);
  Bmax = r.ReadDouble("Bmax", 0.53);
  Lmin = r.ReadDouble("Lmin", 1.5);
  Lmax = r.ReadDouble("Lmax", 2.0);
  Dmin = r.ReadDouble("Dmin", 9.78);
  Dmax = r.ReadDouble("Dmax", 10.03);
  D1min = r.ReadDouble("D1min", 8.89);
  D1max = r.ReadDouble("D1max", 9.04);
  D2min = r.ReadDouble("D2min", 7.87);
  // By default D2 has a zero range.
  D2max = r.ReadDouble("D2max", 7.87);
  Amax = r.ReadDouble("Amax", 4.57);
  A1min = r.ReadDouble("A1min", 0.58);
  Nref = r.ReadInteger("Nref", 20);
  Pitch = r.ReadDouble("Pitch", 1.27);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", -0.22);
  JHmin = r.ReadDouble("JHmin", 0.37);
  JSmin = r.ReadDouble("JSmin", 0.01);
  CD = r.ReadDouble("CD", 0.25);
  CS = r.ReadDouble("CS", 0.75);
  CB = r.ReadDouble("CB", 0.2);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TPLCCFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Gref", Gref);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("CYExess", CYExess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  // The same shared pair writes and reads the quad switches, so their keys stay matched.
  WriteQuadFootprintSwitches(w, *this);
  w.WriteBoolean("CalculateUsingIPCFormula", CalculateUsingIPCFormula);
}

void TPLCCFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 20);
  Zmax = r.ReadDouble("Zmax", 10.8);
  Gref = r.ReadDouble("Gref", 6.2);
  Xmax = r.ReadDouble("Xmax", 0.6);
  Yref = r.ReadDouble("Yref", 2.3);
  Cref = r.ReadDouble("Cref", 8.5);
  Pref = r.ReadDouble("Pref", 1.27);
  CYExess = r.ReadDouble("CYExess", 0.25);
  // The defaults follow the package ones: V1ref 11.3 = Zmax 10.8 + 2 * 0.25, Aref and Bref 9.04 =
  // D1max, Height 4.57 = Amax, Pref 1.27 = Pitch.
  V1ref = r.ReadDouble("V1ref", 11.3);
  V2ref = r.ReadDouble("V2ref", 11.3);
  R1ref = r.ReadDouble("R1ref", 5.4);
  R2ref = r.ReadDouble("R2ref", 5.4);
  Aref = r.ReadDouble("Aref", 9.04);
  Bref = r.ReadDouble("Bref", 9.04);
  Height = r.ReadDouble("Height", 4.57);
  ReadQuadFootprintSwitches(r, *this);
  CalculateUsingIPCFormula = r.ReadBoolean("CalculateUsingIPCFormula", true);
}
