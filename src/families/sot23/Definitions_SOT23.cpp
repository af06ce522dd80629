/*
 * Stores and restores the SOT23 package and footprint definitions in an options section chosen by
 * the prefix. Save writes each field under a key spelled exactly like the field name, and Load
 * reads the same keys back. A key that is missing, or renamed on only one side, makes Load fall
 * back to the default given there. The defaults describe a three-lead part with pins numbered 1, 2
 * and 3. After the numbers, the footprint pair also passes the writer and reader to the flag and
 * enabled-state helpers.
 */
#include "Definitions_SOT23.h"

// Integers (Nref, the pin numbers and DensityLevel) go through WriteInteger and everything else
// through WriteDouble; Load must read each key with the matching reader.
void TSOT23PackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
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
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("Pitch1", Pitch1);
  w.WriteInteger("PinANumber", PinANumber);
  w.WriteInteger("PinBNumber", PinBNumber);
  w.WriteInteger("PinCNumber", PinCNumber);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CE", CE);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteInteger("DensityLevel", DensityLevel);
}

// With an empty section, each field takes the second argument of its read; for example, Bmin/Bmax
// come back as 0.36/0.46.
void TSOT23PackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Smin = r.ReadDouble("Smin", 1.1);
  Smax = r.ReadDouble("Smax", 1.47);
  Bmin = r.ReadDouble("Bmin", 0.36);
  Bmax = r.ReadDouble("Bmax", 0.46);
  Lmin = r.ReadDouble("Lmin", 0.45);
  Lmax = r.ReadDouble("Lmax", 0.6);
  Emin = r.ReadDouble("Emin", 2.3);
  Emax = r.ReadDouble("Emax", 2.6);
  Dmin = r.ReadDouble("Dmin", 2.8);
  Dmax = r.ReadDouble("Dmax", 3.0);
  E1min = r.ReadDouble("E1min", 1.2);
  E1max = r.ReadDouble("E1max", 1.4);
  Amax = r.ReadDouble("Amax", 1.1);
  A1min = r.ReadDouble("A1min", 0.05);
  Nref = r.ReadInteger("Nref", 3);
  Pitch = r.ReadDouble("Pitch", 0.95);
  Pitch1 = r.ReadDouble("Pitch1", 1.9);
  // These three numbers are the labels DrawFootprint puts on the pads of the three-lead layout,
  // and they decide where the pin-1 dot goes.
  PinANumber = r.ReadInteger("PinANumber", 1);
  PinBNumber = r.ReadInteger("PinBNumber", 2);
  PinCNumber = r.ReadInteger("PinCNumber", 3);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  // The fillet goals default to the values ApplyThreeLeadGoals yields for level 1 with Emax 2.6
  // and Bmax 0.46, so the two agree until the next Calculate.
  JTmin = r.ReadDouble("JTmin", 0.38);
  JHmin = r.ReadDouble("JHmin", 0.34);
  JSmin = r.ReadDouble("JSmin", 0.03);
  CE = r.ReadDouble("CE", 0.3);
  CS = r.ReadDouble("CS", 0.37);
  CB = r.ReadDouble("CB", 0.1);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

// Flags and enabled states are written after the numbers; Load reads them back in the same order
// with ReadFlags and ReadEnabled.
void TSOT23FootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Gmin", Gmin);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("P1ref", P1ref);
  // The key keeps the field's spelling, so stored values are found only while both stay the same.
  w.WriteDouble("CYExess", CYExess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  w.WriteInteger("CompSubType", CompSubType);
  WriteFlags(w);
  WriteEnabled(w);
}

// Nref, Pref, P1ref and Height are read here, but each Calculate overwrites them from the package
// definition.
void TSOT23FootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 3);
  Zmax = r.ReadDouble("Zmax", 8.2);
  Gmin = r.ReadDouble("Gmin", 3.4);
  Xmax = r.ReadDouble("Xmax", 1.0);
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
  // The default 0 selects the three-lead branches in the silkscreen calculation, the fillet goals
  // and the drawing.
  CompSubType = r.ReadInteger("CompSubType", 0);
  ReadFlags(r);
  ReadEnabled(r);
}
