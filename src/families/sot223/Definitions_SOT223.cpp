/*
 * Stores and restores SOT223 package and footprint data as named options, in the sections that
 * PackageDataSection and FootprintDataSection pick for a prefix. Each Save writes every field
 * under its own name. Each Load reads the fields back and falls back to a built-in default for any
 * missing key. The footprint side also carries the shared flag and enable settings through
 * WriteFlags/ReadFlags and WriteEnabled/ReadEnabled.
 */
#include "Definitions_SOT223.h"

// Keys must match the Load side one for one. A field added here also needs its read call and
// default in Load; otherwise Load never restores it.
void TSOT223PackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("b2min", b2min);
  w.WriteDouble("b2max", b2max);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("E1min", E1min);
  w.WriteDouble("E1max", E1max);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("Pitch1", Pitch1);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CE", CE);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteDouble("CB2", CB2);
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TSOT223PackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  // Defaults apply per key, so a section that lacks only some keys mixes stored and default
  // values. The defaults describe four leads, with Pitch 2.3 and Pitch1 4.6, twice the pitch.
  Smin = r.ReadDouble("Smin", 4.1);
  Smax = r.ReadDouble("Smax", 4.92);
  Bmin = r.ReadDouble("Bmin", 0.6);
  Bmax = r.ReadDouble("Bmax", 0.88);
  b2min = r.ReadDouble("b2min", 2.9);
  b2max = r.ReadDouble("b2max", 3.18);
  Lmin = r.ReadDouble("Lmin", 0.9);
  Lmax = r.ReadDouble("Lmax", 1.3);
  Emin = r.ReadDouble("Emin", 6.7);
  Emax = r.ReadDouble("Emax", 7.3);
  Dmin = r.ReadDouble("Dmin", 6.3);
  Dmax = r.ReadDouble("Dmax", 6.7);
  E1min = r.ReadDouble("E1min", 3.3);
  E1max = r.ReadDouble("E1max", 3.7);
  Amax = r.ReadDouble("Amax", 1.8);
  A1min = r.ReadDouble("A1min", 0.02);
  Nref = r.ReadInteger("Nref", 4);
  Pitch = r.ReadDouble("Pitch", 2.3);
  Pitch1 = r.ReadDouble("Pitch1", 4.6);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.44);
  JHmin = r.ReadDouble("JHmin", 0.34);
  JSmin = r.ReadDouble("JSmin", 0.04);
  // CE's default of 0.6 equals Emax − Emin, 7.3 − 6.7, of the default span.
  CE = r.ReadDouble("CE", 0.6);
  CS = r.ReadDouble("CS", 0.83);
  // Both defaults are 0.28: Bmax − Bmin is 0.88 − 0.6, and b2max − b2min is 3.18 − 2.9.
  // CalcCompTolerances overwrites them when tolerances are calculated.
  CB = r.ReadDouble("CB", 0.28);
  CB2 = r.ReadDouble("CB2", 0.28);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

// Writes the fields Load reads, followed by the shared flag and enable settings.
void TSOT223FootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Gmin", Gmin);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("X2max", X2max);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("P1ref", P1ref);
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

// Defaults match the package defaults where Calculate copies or derives values: Nref 4, Pref 2.3,
// P1ref 4.6, Height 1.8 (Amax), Aref 3.7 (E1max), Bref and R2ref 6.7 (Dmax).
void TSOT223FootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 4);
  Zmax = r.ReadDouble("Zmax", 8.2);
  Gmin = r.ReadDouble("Gmin", 3.4);
  Xmax = r.ReadDouble("Xmax", 1.0);
  X2max = r.ReadDouble("X2max", 3.3);
  // Yref 2.4 is (Zmax − Gmin)/2 of the defaults, (8.2 − 3.4)/2. Cref 5.8 is then Gmin + Yref, 3.4
  // + 2.4.
  Yref = r.ReadDouble("Yref", 2.4);
  Cref = r.ReadDouble("Cref", 5.8);
  Pref = r.ReadDouble("Pref", 2.3);
  P1ref = r.ReadDouble("P1ref", 4.6);
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 8.7);
  V2ref = r.ReadDouble("V2ref", 7.2);
  R1ref = r.ReadDouble("R1ref", 2.8);
  R2ref = r.ReadDouble("R2ref", 6.7);
  Aref = r.ReadDouble("Aref", 3.7);
  Bref = r.ReadDouble("Bref", 6.7);
  Height = r.ReadDouble("Height", 1.8);
  ReadFlags(r);
  ReadEnabled(r);
}
