/*
 * Saves and loads the LCC package and footprint definitions through the options store. Each Save
 * writes every stored field under a key equal to its name, in the section named for the prefix.
 * Each Load reads the fields back, and the second argument of each read is the default. The
 * derived package defaults agree with what the generator's calculation gives from the body and
 * lead defaults, so a fresh load and a recalculation agree.
 */
#include "Definitions_LeadlessCC.h"

// Derived values such as CD, D1min and JHmin are written too, so they are kept even where the
// flags that would recompute them are cleared.
void TLeadlessCCPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("D1min", D1min);
  w.WriteDouble("D1max", D1max);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("E1min", E1min);
  w.WriteDouble("E1max", E1max);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("L1min", L1min);
  w.WriteDouble("L1max", L1max);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1max", A1max);
  w.WriteDouble("A2min", A2min);
  // NDref and NEref are the pin counts per side and are stored as integers.
  w.WriteInteger("NDref", NDref);
  w.WriteInteger("NEref", NEref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("CD", CD);
  w.WriteDouble("CE", CE);
  w.WriteDouble("CSD", CSD);
  w.WriteDouble("CSE", CSE);
  w.WriteDouble("CB", CB);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JSmin", JSmin);
  // DensityLevel selects the level column of the goal tables, 0..2.
  w.WriteInteger("DensityLevel", DensityLevel);
}

// Every key has a default, so an empty section gives the full default package: body 8.69..9.09 on
// both sides, 5 pins per side at pitch 1.27, level 1.
void TLeadlessCCPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Dmin = r.ReadDouble("Dmin", 8.69);
  Dmax = r.ReadDouble("Dmax", 9.09);
  D1min = r.ReadDouble("D1min", 5.91);
  D1max = r.ReadDouble("D1max", 6.43);
  Emin = r.ReadDouble("Emin", 8.69);
  Emax = r.ReadDouble("Emax", 9.09);
  E1min = r.ReadDouble("E1min", 5.91);
  E1max = r.ReadDouble("E1max", 6.43);
  Bmin = r.ReadDouble("Bmin", 0.56);
  Bmax = r.ReadDouble("Bmax", 1.04);
  Lmin = r.ReadDouble("Lmin", 1.15);
  Lmax = r.ReadDouble("Lmax", 1.39);
  L1min = r.ReadDouble("L1min", 1.96);
  L1max = r.ReadDouble("L1max", 2.36);
  Amax = r.ReadDouble("Amax", 2.23);
  A1max = r.ReadDouble("A1max", 2.54);
  A2min = r.ReadDouble("A2min", 0.0);
  NDref = r.ReadInteger("NDref", 5);
  NEref = r.ReadInteger("NEref", 5);
  Pitch = r.ReadDouble("Pitch", 1.27);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  // The tolerance defaults are the calculated ones. CD 0.4 is 9.09 - 8.69, CB 0.48 is 1.04 - 0.56,
  // and CSD 0.52 is sqrt(0.4² + 2*0.24²) rounded. Likewise D1min 5.91 is 8.69 - 2*1.39.
  CD = r.ReadDouble("CD", 0.4);
  CE = r.ReadDouble("CE", 0.4);
  CSD = r.ReadDouble("CSD", 0.52);
  CSE = r.ReadDouble("CSE", 0.52);
  CB = r.ReadDouble("CB", 0.48);
  // The three goals are the entries for class 1 (20 pins) at level 1: heel 0.64, toe -0.15, and
  // the side row for a mean lead width of 0.8, which is -0.13.
  JHmin = r.ReadDouble("JHmin", 0.64);
  JTmin = r.ReadDouble("JTmin", -0.15);
  JSmin = r.ReadDouble("JSmin", -0.13);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

// The four enabled flags are inherited fields. They all start on here, matching Load's defaults.
TLeadlessCCFootprintDefinition::TLeadlessCCFootprintDefinition() {
  AssemblyEnabled = true;
  CourtyardEnabled = true;
  ComponentBodyEnabled = true;
  SilkscreenEnabled = true;
}

// Pin1 and DensityLetter are not written, and Load leaves them as they are.
void TLeadlessCCFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("NDref", NDref);
  w.WriteInteger("NEref", NEref);
  // Pref and the counts are copies of package values that the generator's Calculate refreshes on
  // every pass.
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("C1ref", C1ref);
  w.WriteDouble("C2ref", C2ref);
  w.WriteDouble("Z1max", Z1max);
  w.WriteDouble("Z2max", Z2max);
  w.WriteDouble("G1min", G1min);
  w.WriteDouble("G2min", G2min);
  w.WriteDouble("T1ref", T1ref);
  w.WriteDouble("T2ref", T2ref);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Y1ref", Y1ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("CYExcess", CYExcess);
  w.WriteDouble("Height", Height);
  // The Calculate flags decide which calculation steps overwrite their fields; a cleared flag
  // keeps the stored value.
  w.WriteBoolean("CalculateAssembly", CalculateAssembly);
  w.WriteBoolean("CalculateComponentBody", CalculateComponentBody);
  w.WriteBoolean("CalculateCompTolerances", CalculateCompTolerances);
  w.WriteBoolean("CalculateHeelSpacings", CalculateHeelSpacings);
  w.WriteBoolean("CalculateFootprintValuesFromFillets", CalculateFootprintValuesFromFillets);
  w.WriteBoolean("CalculateDefaultTolerances", CalculateDefaultTolerances);
  w.WriteBoolean("CalculateSilkscreen", CalculateSilkscreen);
  w.WriteBoolean("CalculateCourtyard", CalculateCourtyard);
  w.WriteBoolean("CalculateCourtyardExcess", CalculateCourtyardExcess);
  w.WriteBoolean("CalculateFootprintNameAndDescription", CalculateFootprintNameAndDescription);
  w.WriteBoolean("CalculateFootprint", CalculateFootprint);
  w.WriteBoolean("AssemblyEnabled", AssemblyEnabled);
  w.WriteBoolean("CourtyardEnabled", CourtyardEnabled);
  w.WriteBoolean("ComponentBodyEnabled", ComponentBodyEnabled);
  w.WriteBoolean("SilkscreenEnabled", SilkscreenEnabled);
}

// The footprint defaults are tied to each other: C1ref 8.3 is Yref 2.1 + G1min 6.2, V1ref 10.9 is
// Z1max 10.4 + 2*0.25, and T1ref 5.08 is 4*1.27.
void TLeadlessCCFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  NDref = r.ReadInteger("NDref", 5);
  NEref = r.ReadInteger("NEref", 5);
  Pref = r.ReadDouble("Pref", 1.27);
  C1ref = r.ReadDouble("C1ref", 8.3);
  C2ref = r.ReadDouble("C2ref", 8.3);
  Z1max = r.ReadDouble("Z1max", 10.4);
  Z2max = r.ReadDouble("Z2max", 10.4);
  G1min = r.ReadDouble("G1min", 6.2);
  G2min = r.ReadDouble("G2min", 6.2);
  T1ref = r.ReadDouble("T1ref", 5.08);
  T2ref = r.ReadDouble("T2ref", 5.08);
  Xmax = r.ReadDouble("Xmax", 0.8);
  Yref = r.ReadDouble("Yref", 2.1);
  Y1ref = r.ReadDouble("Y1ref", 2.9);
  R1ref = r.ReadDouble("R1ref", 9.1);
  R2ref = r.ReadDouble("R2ref", 9.1);
  V1ref = r.ReadDouble("V1ref", 10.9);
  V2ref = r.ReadDouble("V2ref", 10.9);
  Aref = r.ReadDouble("Aref", 8.89);
  Bref = r.ReadDouble("Bref", 8.89);
  CYExcess = r.ReadDouble("CYExcess", 0.25);
  Height = r.ReadDouble("Height", 2.54);
  CalculateAssembly = r.ReadBoolean("CalculateAssembly", true);
  CalculateComponentBody = r.ReadBoolean("CalculateComponentBody", true);
  CalculateCompTolerances = r.ReadBoolean("CalculateCompTolerances", true);
  CalculateHeelSpacings = r.ReadBoolean("CalculateHeelSpacings", true);
  CalculateFootprintValuesFromFillets = r.ReadBoolean("CalculateFootprintValuesFromFillets", true);
  CalculateDefaultTolerances = r.ReadBoolean("CalculateDefaultTolerances", true);
  CalculateSilkscreen = r.ReadBoolean("CalculateSilkscreen", true);
  CalculateCourtyard = r.ReadBoolean("CalculateCourtyard", true);
  CalculateCourtyardExcess = r.ReadBoolean("CalculateCourtyardExcess", true);
  CalculateFootprintNameAndDescription = r.ReadBoolean("CalculateFootprintNameAndDescription", true);
  CalculateFootprint = r.ReadBoolean("CalculateFootprint", true);
  AssemblyEnabled = r.ReadBoolean("AssemblyEnabled", true);
  CourtyardEnabled = r.ReadBoolean("CourtyardEnabled", true);
  ComponentBodyEnabled = r.ReadBoolean("ComponentBodyEnabled", true);
  SilkscreenEnabled = r.ReadBoolean("SilkscreenEnabled", true);
}
