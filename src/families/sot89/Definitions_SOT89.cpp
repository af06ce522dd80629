/*
 * Stores and restores the SOT89 package and footprint definitions in the options store. Save
 * writes every field under a key equal to its name into the section for the prefix. Load reads the
 * same keys back, falling back to defaults that describe a typical SOT89 at density level 1. The
 * footprint methods finish with the base class's flags and enabled states.
 */
#include "Definitions_SOT89.h"

void TSOT89PackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Hmin", Hmin);
  w.WriteDouble("Hmax", Hmax);
  w.WriteDouble("H1min", H1min);
  w.WriteDouble("H1max", H1max);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("B1min", B1min);
  w.WriteDouble("B1max", B1max);
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("D1min", D1min);
  w.WriteDouble("D1max", D1max);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  // Lead count and density level are stored as integers and the reverse flag as a boolean; every
  // other value is a double.
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("CH", CH);
  w.WriteDouble("CL", CL);
  w.WriteDouble("CB", CB);
  w.WriteDouble("CB1", CB1);
  w.WriteDouble("CD1", CD1);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JS1min", JS1min);
  w.WriteDouble("JS2min", JS2min);
  w.WriteDouble("JS3min", JS3min);
  w.WriteInteger("DensityLevel", DensityLevel);
  w.WriteBoolean("ReversePins", ReversePins);
}

void TSOT89PackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Hmin = r.ReadDouble("Hmin", 3.94);
  Hmax = r.ReadDouble("Hmax", 4.25);
  H1min = r.ReadDouble("H1min", 2.6);
  H1max = r.ReadDouble("H1max", 2.85);
  Lmin = r.ReadDouble("Lmin", 0.89);
  Lmax = r.ReadDouble("Lmax", 1.2);
  Bmin = r.ReadDouble("Bmin", 0.36);
  Bmax = r.ReadDouble("Bmax", 0.48);
  B1min = r.ReadDouble("B1min", 0.44);
  B1max = r.ReadDouble("B1max", 0.56);
  Dmin = r.ReadDouble("Dmin", 4.4);
  Dmax = r.ReadDouble("Dmax", 4.6);
  D1min = r.ReadDouble("D1min", 1.62);
  D1max = r.ReadDouble("D1max", 1.83);
  Emin = r.ReadDouble("Emin", 2.29);
  Emax = r.ReadDouble("Emax", 2.6);
  Amax = r.ReadDouble("Amax", 1.6);
  A1min = r.ReadDouble("A1min", 0.0);
  Nref = r.ReadInteger("Nref", 3);
  Pitch = r.ReadDouble("Pitch", 1.5);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  // The default tolerances equal the default ranges, as CalcComponentTolerances derives them: CH
  // 4.25 − 3.94 = 0.31, CL 1.2 − 0.89 = 0.31, CB 0.48 − 0.36 = 0.12, CD1 1.83 − 1.62 = 0.21.
  CH = r.ReadDouble("CH", 0.31);
  CL = r.ReadDouble("CL", 0.31);
  CB = r.ReadDouble("CB", 0.12);
  CB1 = r.ReadDouble("CB1", 0.12);
  CD1 = r.ReadDouble("CD1", 0.21);
  // These fillet defaults match the density level 1 row of the generator's goal table.
  JTmin = r.ReadDouble("JTmin", 0.36);
  JHmin = r.ReadDouble("JHmin", 0.09);
  JS1min = r.ReadDouble("JS1min", 0.03);
  JS2min = r.ReadDouble("JS2min", -0.01);
  JS3min = r.ReadDouble("JS3min", 0.01);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  ReversePins = r.ReadBoolean("ReversePins", false);
}

void TSOT89FootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("X1max", X1max);
  w.WriteDouble("X2max", X2max);
  w.WriteDouble("X3max", X3max);
  w.WriteDouble("Y1ref", Y1ref);
  w.WriteDouble("Y2ref", Y2ref);
  w.WriteDouble("Y3ref", Y3ref);
  w.WriteDouble("Y_X2", Y_X2);
  w.WriteDouble("Y_X3", Y_X3);
  w.WriteDouble("C1ref", C1ref);
  w.WriteDouble("C2ref", C2ref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("CYExess", CYExess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  WriteFlags(w);
  WriteEnabled(w);
}

void TSOT89FootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 3);
  Zmax = r.ReadDouble("Zmax", 5.2);
  X1max = r.ReadDouble("X1max", 0.6);
  X2max = r.ReadDouble("X2max", 0.6);
  X3max = r.ReadDouble("X3max", 1.9);
  Y1ref = r.ReadDouble("Y1ref", 1.4);
  Y2ref = r.ReadDouble("Y2ref", 2.2);
  Y3ref = r.ReadDouble("Y3ref", 4.35);
  Y_X2 = r.ReadDouble("Y_X2", 1.8);
  Y_X3 = r.ReadDouble("Y_X3", 3.2);
  // The default spacings agree with the default pad lengths: C1ref (1.8 − 1.4) / 2 = 0.2 and C2ref
  // (3.2 − 1.4) / 2 + 1.8 = 2.7.
  C1ref = r.ReadDouble("C1ref", 0.2);
  C2ref = r.ReadDouble("C2ref", 2.7);
  Pref = r.ReadDouble("Pref", 1.5);
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 5.5);
  V2ref = r.ReadDouble("V2ref", 5.1);
  // R1ref, R2ref, Aref and Bref default to the default body width 2.6 and length 4.6, and Height
  // to the default Amax 1.6, as a calculation would set them.
  R1ref = r.ReadDouble("R1ref", 2.6);
  R2ref = r.ReadDouble("R2ref", 4.6);
  Aref = r.ReadDouble("Aref", 2.6);
  Bref = r.ReadDouble("Bref", 4.6);
  Height = r.ReadDouble("Height", 1.6);
  // Flags and enabled states are read last, in the order Save writes them.
  ReadFlags(r);
  ReadEnabled(r);
}
