/*
 * Stores the QFN-2ROW package and footprint definitions in options sections named from a prefix,
 * with one key per field. Save writes every stored field through a section writer. Load reads each
 * field back with a default, so a missing key yields a complete example package. The package
 * defaults agree with the generator's own calculation. The counts 16, 20, 16 and 12 give 2 × 64 =
 * 128 leads, which is the Nref default. S1min is 9.8 − 2 × 0.6 = 8.6, CS is √(0.4² + 2 × 0.2²) ≈
 * 0.49, and S1max is 8.6 + 0.49 = 9.09.
 */
#include "Definitions_QFN2ROW.h"

// The package data goes to its own section under Prefix; Load must use the same prefix to find it.
void TQFN2ROWPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("Pitch1", Pitch1);
  w.WriteDouble("S1min", S1min);
  w.WriteDouble("S1max", S1max);
  w.WriteDouble("D2min", D2min);
  w.WriteDouble("D2max", D2max);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  // The total and the four per-side counts are all stored, whichever of them CalculateNrefs makes
  // the input.
  w.WriteInteger("Nref", Nref);
  w.WriteInteger("NEref", NEref);
  w.WriteInteger("NDref", NDref);
  w.WriteInteger("NE2ref", NE2ref);
  w.WriteInteger("ND2ref", ND2ref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CD", CD);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteInteger("DensityLevel", DensityLevel);
  // ThermalPadExists decides both whether D2min/D2max are checked and whether the thermal land is
  // drawn.
  w.WriteBoolean("ThermalPadExists", ThermalPadExists);
}

// Each read falls back to the default given beside it when the key is absent. A loaded package is
// therefore complete even from an empty section, and fields missing from the file do not keep
// their in-memory values.
void TQFN2ROWPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Dmin = r.ReadDouble("Dmin", 9.8);
  Dmax = r.ReadDouble("Dmax", 10.2);
  Pitch1 = r.ReadDouble("Pitch1", 1.0);
  S1min = r.ReadDouble("S1min", 8.6);
  S1max = r.ReadDouble("S1max", 9.09);
  D2min = r.ReadDouble("D2min", 4.04);
  D2max = r.ReadDouble("D2max", 4.24);
  Bmin = r.ReadDouble("Bmin", 0.25);
  Bmax = r.ReadDouble("Bmax", 0.33);
  Lmin = r.ReadDouble("Lmin", 0.4);
  Lmax = r.ReadDouble("Lmax", 0.6);
  Amax = r.ReadDouble("Amax", 1.2);
  A1min = r.ReadDouble("A1min", 0.0);
  // These defaults are what ComputePinCounts gives for 128 leads: 128 / 8 = 16, then 16, 16 + 4
  // and 16 − 4.
  Nref = r.ReadInteger("Nref", 128);
  NEref = r.ReadInteger("NEref", 16);
  NDref = r.ReadInteger("NDref", 20);
  NE2ref = r.ReadInteger("NE2ref", 16);
  ND2ref = r.ReadInteger("ND2ref", 12);
  Pitch = r.ReadDouble("Pitch", 0.5);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.31);
  JHmin = r.ReadDouble("JHmin", -0.2);
  JSmin = r.ReadDouble("JSmin", -0.07);
  // CD = 10.2 − 9.8 and CB = 0.33 − 0.25, as ComputeComponentTolerances would derive them from the
  // default ranges.
  CD = r.ReadDouble("CD", 0.4);
  CS = r.ReadDouble("CS", 0.49);
  CB = r.ReadDouble("CB", 0.08);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  // A package with no stored flag gets a thermal pad.
  ThermalPadExists = r.ReadBoolean("ThermalPadExists", true);
}

// Assembly, courtyard and component body output start enabled before anything is loaded.
TQFN2ROWFootprintDefinition::TQFN2ROWFootprintDefinition() {
  AssemblyEnabled = true;
  CourtyardEnabled = true;
  ComponentBodyEnabled = true;
}

// The footprint data goes to a section of its own, separate from the package section.
void TQFN2ROWFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  // The pin counts are stored here as well, although the generator's ComputePinCounts copies them
  // from the package on every calculation.
  w.WriteInteger("Nref", Nref);
  w.WriteInteger("NEref", NEref);
  w.WriteInteger("NDref", NDref);
  w.WriteInteger("NE2ref", NE2ref);
  w.WriteInteger("ND2ref", ND2ref);
  w.WriteDouble("Z1max", Z1max);
  w.WriteDouble("G1min", G1min);
  w.WriteDouble("G2min", G2min);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Y1ref", Y1ref);
  w.WriteDouble("Y2ref", Y2ref);
  w.WriteDouble("C1ref", C1ref);
  w.WriteDouble("C2ref", C2ref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("P1ref", P1ref);
  w.WriteDouble("D2tref", D2tref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  // The key is spelled like the field, CYExess, and Load reads it under the same spelling.
  w.WriteDouble("CYExess", CYExess);
  // Height, Pref and P1ref are stored, but Calculate overwrites them from Amax, Pitch and Pitch1
  // on every run.
  w.WriteDouble("Height", Height);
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
  w.WriteBoolean("CalculateNrefs", CalculateNrefs);
  w.WriteBoolean("AssemblyEnabled", AssemblyEnabled);
  w.WriteBoolean("CourtyardEnabled", CourtyardEnabled);
  w.WriteBoolean("ComponentBodyEnabled", ComponentBodyEnabled);
}

// As in the package Load, each absent key takes the default beside it.
void TQFN2ROWFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 128);
  NEref = r.ReadInteger("NEref", 16);
  NDref = r.ReadInteger("NDref", 20);
  NE2ref = r.ReadInteger("NE2ref", 16);
  ND2ref = r.ReadInteger("ND2ref", 12);
  Z1max = r.ReadDouble("Z1max", 10.85);
  G1min = r.ReadDouble("G1min", 8.9);
  G2min = r.ReadDouble("G2min", 6.9);
  Xmax = r.ReadDouble("Xmax", 0.3);
  Y1ref = r.ReadDouble("Y1ref", 0.98);
  Y2ref = r.ReadDouble("Y2ref", 0.7);
  C1ref = r.ReadDouble("C1ref", 9.9);
  C2ref = r.ReadDouble("C2ref", 7.6);
  Pref = r.ReadDouble("Pref", 0.5);
  P1ref = r.ReadDouble("P1ref", 1.0);
  D2tref = r.ReadDouble("D2tref", 4.3);
  R1ref = r.ReadDouble("R1ref", 10.2);
  R2ref = r.ReadDouble("R2ref", 10.2);
  // 11.35 = Z1max 10.85 + 2 × CYExess 0.25, which is the courtyard formula of the generator.
  V1ref = r.ReadDouble("V1ref", 11.35);
  V2ref = r.ReadDouble("V2ref", 11.35);
  Aref = r.ReadDouble("Aref", 10.2);
  Bref = r.ReadDouble("Bref", 10.2);
  CYExess = r.ReadDouble("CYExess", 0.25);
  Height = r.ReadDouble("Height", 1.2);
  // Every Calculate flag defaults to true, so an empty section derives every value.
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
  CalculateNrefs = r.ReadBoolean("CalculateNrefs", true);
  // The enabled flags set in the constructor are read back here as well, and also default to true.
  AssemblyEnabled = r.ReadBoolean("AssemblyEnabled", true);
  CourtyardEnabled = r.ReadBoolean("CourtyardEnabled", true);
  ComponentBodyEnabled = r.ReadBoolean("ComponentBodyEnabled", true);
}
