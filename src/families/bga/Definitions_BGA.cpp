/*
 * Reads and writes the BGA package and footprint definitions as options sections, one key per
 * field named like the field. It also converts between ring steps and ball counts for the
 * depopulation fields. Save and Load must list the same keys. Every Load default equals the
 * header's in-class initialiser, so a missing key yields the value of a freshly built definition.
 */
#include "Definitions_BGA.h"

int32_t TBGAPackageDefinition::StepsToBallCount(int32_t Dimension, int32_t Steps) {
  // Negative steps count as zero rings. The arithmetic is done in 64 bits so that 2 * s cannot
  // overflow before the clamp.
  const int64_t s = Steps < 0 ? 0 : Steps;
  int64_t count = 0;
  // An even dimension grows by two balls per ring. An odd one has a single centre ball in the
  // first ring. For example, Dimension 9 with Steps 3 gives 5, and Dimension 10 with Steps 3 gives
  // 6.
  if (Dimension % 2 == 0)
    count = 2 * s;
  else
    count = s > 0 ? 2 * s - 1 : 0;
  // Very large step counts saturate at INT32_MAX instead of wrapping.
  return static_cast<int32_t>(count > INT32_MAX ? INT32_MAX : count);
}

// This is the inverse of StepsToBallCount when the count has the dimension's parity. Dimension 9
// with Count 5 gives 2 + 1 = 3, and Dimension 10 with Count 6 gives 3. On an odd dimension, Count
// 0 gives 0.
int32_t TBGAPackageDefinition::BallCountToSteps(int32_t Dimension, int32_t Count) {
  if (Dimension % 2 == 0) return Count / 2;
  return Count != 0 ? (Count - 1) / 2 + 1 : 0;
}

// The cavity, centre and edge-mid fields are written as ball counts already converted by their
// setters. EdgeCorD/E are written as the raw steps their setters store.
void TBGAPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("D1ave", D1ave);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("E1ave", E1ave);
  w.WriteDouble("A1min", A1min);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("Bnom", Bnom);
  w.WriteDouble("Pitch", Pitch);
  w.WriteInteger("Rows", Rows);
  w.WriteInteger("Columns", Columns);
  w.WriteInteger("Nm", Nm);
  w.WriteInteger("Np", Np);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteInteger("CavityD", CavityD);
  w.WriteInteger("CavityE", CavityE);
  w.WriteInteger("CenterD", CenterD);
  w.WriteInteger("CenterE", CenterE);
  w.WriteInteger("EdgeMidD", EdgeMidD);
  w.WriteInteger("EdgeMidE", EdgeMidE);
  w.WriteInteger("EdgeCorD", EdgeCorD);
  w.WriteInteger("EdgeCorE", EdgeCorE);
  w.WriteInteger("DensityLevel", DensityLevel);
}

// Values are read back exactly as stored; the counts are not re-derived from Rows or Columns, so
// they keep the parity they had when saved.
void TBGAPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Dmin = r.ReadDouble("Dmin", 11.0);
  Dmax = r.ReadDouble("Dmax", 11.0);
  D1ave = r.ReadDouble("D1ave", 8.0);
  Emin = r.ReadDouble("Emin", 11.0);
  Emax = r.ReadDouble("Emax", 11.0);
  E1ave = r.ReadDouble("E1ave", 8.0);
  A1min = r.ReadDouble("A1min", 0.3);
  Amax = r.ReadDouble("Amax", 3.5);
  Bnom = r.ReadDouble("Bnom", 0.6);
  Pitch = r.ReadDouble("Pitch", 1.0);
  Rows = r.ReadInteger("Rows", 9);
  Columns = r.ReadInteger("Columns", 9);
  Nm = r.ReadInteger("Nm", 81);
  Np = r.ReadInteger("Np", 81);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  CavityD = r.ReadInteger("CavityD", 0);
  CavityE = r.ReadInteger("CavityE", 0);
  CenterD = r.ReadInteger("CenterD", 0);
  CenterE = r.ReadInteger("CenterE", 0);
  EdgeMidD = r.ReadInteger("EdgeMidD", 0);
  EdgeMidE = r.ReadInteger("EdgeMidE", 0);
  EdgeCorD = r.ReadInteger("EdgeCorD", 0);
  EdgeCorE = r.ReadInteger("EdgeCorE", 0);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

// The three enable flags belong to the base definition. They are set here so that a definition
// that is never loaded matches Load's defaults of true.
TBGAFootprintDefinition::TBGAFootprintDefinition() {
  AssemblyEnabled = true;
  CourtyardEnabled = true;
  ComponentBodyEnabled = true;
}

// MatrixType, GridType and BallMatrix are not written, and Load does not touch them, so they keep
// their in-memory values across a save and load.
void TBGAFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteString("Matrix", Matrix);
  w.WriteDouble("Xref", Xref);
  w.WriteDouble("C1", C1);
  w.WriteDouble("C2", C2);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("CYExcess", CYExcess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  w.WriteBoolean("CalculateAssembly", CalculateAssembly);
  w.WriteBoolean("CalculateComponentBody", CalculateComponentBody);
  w.WriteBoolean("CalculateCompTolerances", CalculateCompTolerances);
  w.WriteBoolean("CalculateHeelSpacings", CalculateHeelSpacings);
  w.WriteBoolean("CalculateFootprintValuesFromFillets", CalculateFootprintValuesFromFillets);
  w.WriteBoolean("CalculateDefaultFAndPTolerances", CalculateDefaultFAndPTolerances);
  w.WriteBoolean("CalculateSilkscreen", CalculateSilkscreen);
  w.WriteBoolean("CalculateCourtyard", CalculateCourtyard);
  w.WriteBoolean("CalculateCourtyardExcess", CalculateCourtyardExcess);
  w.WriteBoolean("CalculateFootprintNameAndDescription", CalculateFootprintNameAndDescription);
  w.WriteBoolean("CalculateFootprint", CalculateFootprint);
  w.WriteBoolean("AssemblyEnabled", AssemblyEnabled);
  w.WriteBoolean("CourtyardEnabled", CourtyardEnabled);
  w.WriteBoolean("ComponentBodyEnabled", ComponentBodyEnabled);
}

// Matrix falls back to "F" and every flag to true, the same as the in-class initialisers and the
// constructor.
void TBGAFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 81);
  Matrix = r.ReadString("Matrix", "F");
  Xref = r.ReadDouble("Xref", 0.5);
  C1 = r.ReadDouble("C1", 8.0);
  C2 = r.ReadDouble("C2", 8.0);
  Pref = r.ReadDouble("Pref", 1.0);
  CYExcess = r.ReadDouble("CYExcess", 1.0);
  V1ref = r.ReadDouble("V1ref", 13.0);
  V2ref = r.ReadDouble("V2ref", 13.0);
  R1ref = r.ReadDouble("R1ref", 11.0);
  R2ref = r.ReadDouble("R2ref", 11.0);
  Aref = r.ReadDouble("Aref", 11.0);
  Bref = r.ReadDouble("Bref", 11.0);
  Height = r.ReadDouble("Height", 3.5);
  CalculateAssembly = r.ReadBoolean("CalculateAssembly", true);
  CalculateComponentBody = r.ReadBoolean("CalculateComponentBody", true);
  CalculateCompTolerances = r.ReadBoolean("CalculateCompTolerances", true);
  CalculateHeelSpacings = r.ReadBoolean("CalculateHeelSpacings", true);
  CalculateFootprintValuesFromFillets = r.ReadBoolean("CalculateFootprintValuesFromFillets", true);
  CalculateDefaultFAndPTolerances = r.ReadBoolean("CalculateDefaultFAndPTolerances", true);
  CalculateSilkscreen = r.ReadBoolean("CalculateSilkscreen", true);
  CalculateCourtyard = r.ReadBoolean("CalculateCourtyard", true);
  CalculateCourtyardExcess = r.ReadBoolean("CalculateCourtyardExcess", true);
  CalculateFootprintNameAndDescription = r.ReadBoolean("CalculateFootprintNameAndDescription", true);
  CalculateFootprint = r.ReadBoolean("CalculateFootprint", true);
  AssemblyEnabled = r.ReadBoolean("AssemblyEnabled", true);
  CourtyardEnabled = r.ReadBoolean("CourtyardEnabled", true);
  ComponentBodyEnabled = r.ReadBoolean("ComponentBodyEnabled", true);
}
