/*
 * Saves and restores the QFP package and footprint definitions as named values in two options
 * sections chosen by the prefix. The package goes to PackageDataSection and the footprint to
 * FootprintDataSection. Save writes each field under the key of its own name. Load reads the same
 * keys back, with a default for any key that is missing. The footprint's calculation switches go
 * through the shared quad helpers, which both methods call after the plain values.
 */
#include "Definitions_QFP.h"

#include "QuadDefinitions.h"

// The derived values are written as well, so a later Load restores them exactly as they were
// saved, whatever the next Calculate recomputes: the fillet goals JTmin, JHmin and JSmin, the
// tolerances CD through CB, and the heel spans SE and SD.
void TQFPPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("SEmin", SEmin);
  w.WriteDouble("SEmax", SEmax);
  w.WriteDouble("SDmin", SDmin);
  w.WriteDouble("SDmax", SDmax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("E1min", E1min);
  w.WriteDouble("E1max", E1max);
  w.WriteDouble("D1min", D1min);
  w.WriteDouble("D1max", D1max);
  w.WriteDouble("E2min", E2min);
  w.WriteDouble("E2max", E2max);
  w.WriteDouble("D2min", D2min);
  w.WriteDouble("D2max", D2max);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteInteger("NEref", NEref);
  w.WriteInteger("NDref", NDref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CD", CD);
  w.WriteDouble("CE", CE);
  w.WriteDouble("CSD", CSD);
  w.WriteDouble("CSE", CSE);
  w.WriteDouble("CB", CB);
  w.WriteInteger("DensityLevel", DensityLevel);
  w.WriteBoolean("ThermalPadExists", ThermalPadExists);
}

// A key absent from the section takes the default given here. These defaults replace the class's
// initializers (Dmin 22.95 here against 23.9 in the class, Pitch 0.65 against 1.27), so a fresh
// section loads this set.
void TQFPPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  SEmin = r.ReadDouble("SEmin", 14.85);
  SEmax = r.ReadDouble("SEmax", 15.55);
  SDmin = r.ReadDouble("SDmin", 20.85);
  SDmax = r.ReadDouble("SDmax", 21.55);
  Bmin = r.ReadDouble("Bmin", 0.22);
  Bmax = r.ReadDouble("Bmax", 0.38);
  Lmin = r.ReadDouble("Lmin", 0.7);
  Lmax = r.ReadDouble("Lmax", 1.05);
  Emin = r.ReadDouble("Emin", 16.95);
  Emax = r.ReadDouble("Emax", 17.45);
  Dmin = r.ReadDouble("Dmin", 22.95);
  Dmax = r.ReadDouble("Dmax", 23.45);
  E1min = r.ReadDouble("E1min", 14.0);
  E1max = r.ReadDouble("E1max", 14.0);
  D1min = r.ReadDouble("D1min", 20.0);
  D1max = r.ReadDouble("D1max", 20.0);
  E2min = r.ReadDouble("E2min", 0);
  E2max = r.ReadDouble("E2max", 0);
  D2min = r.ReadDouble("D2min", 0);
  D2max = r.ReadDouble("D2max", 0);
  Amax = r.ReadDouble("Amax", 2.45);
  A1min = r.ReadDouble("A1min", 0.25);
  // With 20 leads on each E side and 30 on each D side, the default package has 2·20 + 2·30 = 100
  // leads, matching the footprint's default counts.
  NEref = r.ReadInteger("NEref", 20);
  NDref = r.ReadInteger("NDref", 30);
  Pitch = r.ReadDouble("Pitch", 0.65);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.39);
  JHmin = r.ReadDouble("JHmin", 0.34);
  JSmin = r.ReadDouble("JSmin", 0.01);
  CD = r.ReadDouble("CD", 0.5);
  CE = r.ReadDouble("CE", 0.5);
  CSD = r.ReadDouble("CSD", 0.7);
  CSE = r.ReadDouble("CSE", 0.7);
  CB = r.ReadDouble("CB", 0.16);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  ThermalPadExists = r.ReadBoolean("ThermalPadExists", false);
}

// Pin1 and DensityLetter are not among the keys written here, so they keep their in-memory values
// across a Save and Load.
void TQFPFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("NEref", NEref);
  w.WriteInteger("NDref", NDref);
  w.WriteDouble("Z1max", Z1max);
  w.WriteDouble("Z2max", Z2max);
  w.WriteDouble("G1min", G1min);
  w.WriteDouble("G2min", G2min);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("C1ref", C1ref);
  w.WriteDouble("C2ref", C2ref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("CYExess", CYExess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("D2tref", D2tref);
  w.WriteDouble("E2tref", E2tref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  WriteQuadFootprintSwitches(w, *this);
}

// Every default here equals the class initializer. They are also consistent with one another:
// C1ref 16.95 = Yref 1.95 + G1min 15.0, and V1ref 19.4 = Z1max 18.9 + 2·CYExess 0.25.
void TQFPFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  NEref = r.ReadInteger("NEref", 20);
  NDref = r.ReadInteger("NDref", 30);
  Z1max = r.ReadDouble("Z1max", 18.9);
  Z2max = r.ReadDouble("Z2max", 24.9);
  G1min = r.ReadDouble("G1min", 15.0);
  G2min = r.ReadDouble("G2min", 21.0);
  Xmax = r.ReadDouble("Xmax", 0.45);
  Yref = r.ReadDouble("Yref", 1.95);
  C1ref = r.ReadDouble("C1ref", 16.95);
  C2ref = r.ReadDouble("C2ref", 22.95);
  Pref = r.ReadDouble("Pref", 0.65);
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 19.4);
  V2ref = r.ReadDouble("V2ref", 25.4);
  R1ref = r.ReadDouble("R1ref", 14.2);
  R2ref = r.ReadDouble("R2ref", 20.2);
  D2tref = r.ReadDouble("D2tref", 0);
  E2tref = r.ReadDouble("E2tref", 0);
  Aref = r.ReadDouble("Aref", 14.0);
  Bref = r.ReadDouble("Bref", 20.0);
  Height = r.ReadDouble("Height", 3.55);
  // The switches are read after the values, through the same helper family that Save uses to write
  // them.
  ReadQuadFootprintSwitches(r, *this);
}
