/*
 * Writes and reads the SOIC package and footprint values in the option sections derived from
 * Prefix, one key per field. When a key is absent, Load falls back to defaults for a 16-lead
 * package at 1.27 mm pitch, so a fresh prefix still yields a complete package. Save and Load must
 * list the same keys for a round trip to restore every field.
 */
#include "Definitions_SOIC.h"

#include "DualRowCommon.h"

void TSOICPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  // Values are written as they stand, with no range checks here; CheckPackage judges them later.
  w.Write("Hmin", Hmin);
  w.Write("Hmax", Hmax);
  w.Write("Smin", Smin);
  w.Write("Smax", Smax);
  w.Write("Bmin", Bmin);
  w.Write("Bmax", Bmax);
  w.Write("Lmin", Lmin);
  w.Write("Lmax", Lmax);
  w.Write("Emax", Emax);
  w.Write("Dmax", Dmax);
  w.Write("E2min", E2min);
  w.Write("E2max", E2max);
  w.Write("D2min", D2min);
  w.Write("D2max", D2max);
  w.Write("Amax", Amax);
  w.Write("A1min", A1min);
  w.Write("Nref", Nref);
  w.Write("Pitch", Pitch);
  w.Write("F", F);
  w.Write("P", P);
  w.Write("JTmin", JTmin);
  w.Write("JHmin", JHmin);
  w.Write("JSmin", JSmin);
  w.Write("CH", CH);
  w.Write("CS", CS);
  w.Write("CB", CB);
  w.Write("DensityLevel", DensityLevel);
  w.Write("AbsentPins", AbsentPins);
  w.Write("ThermalPadExists", ThermalPadExists);
}

void TSOICPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  // Package defaults: overall width 9.97 to 10.63, lead length 0.40 to 1.27, and toe, heel and
  // side goals 0.38, 0.31 and 0.02. The thermal-pad sizes default to zero, along with
  // ThermalPadExists false.
  Hmin = r.ReadDouble("Hmin", 9.97);
  Hmax = r.ReadDouble("Hmax", 10.63);
  Smin = r.ReadDouble("Smin", 7.43);
  Smax = r.ReadDouble("Smax", 8.83);
  Bmin = r.ReadDouble("Bmin", 0.31);
  Bmax = r.ReadDouble("Bmax", 0.51);
  Lmin = r.ReadDouble("Lmin", 0.40);
  Lmax = r.ReadDouble("Lmax", 1.27);
  Emax = r.ReadDouble("Emax", 7.5);
  Dmax = r.ReadDouble("Dmax", 10.5);
  E2min = r.ReadDouble("E2min", 0);
  E2max = r.ReadDouble("E2max", 0);
  D2min = r.ReadDouble("D2min", 0);
  D2max = r.ReadDouble("D2max", 0);
  Amax = r.ReadDouble("Amax", 2.65);
  A1min = r.ReadDouble("A1min", 0.1);
  Nref = r.ReadInteger("Nref", 16);
  Pitch = r.ReadDouble("Pitch", 1.27);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.38);
  JHmin = r.ReadDouble("JHmin", 0.31);
  JSmin = r.ReadDouble("JSmin", 0.02);
  CH = r.ReadDouble("CH", 0.66);
  CS = r.ReadDouble("CS", 1.40);
  CB = r.ReadDouble("CB", 0.2);
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  AbsentPins = r.ReadString("AbsentPins", "");
  ThermalPadExists = r.ReadBoolean("ThermalPadExists", false);
}

TSOICFootprintDefinition::TSOICFootprintDefinition() {
  // These three outline switches start on in every new footprint definition and are not among the
  // keys written below.
  AssemblyEnabled = true;
  CourtyardEnabled = true;
  ComponentBodyEnabled = true;
}

void TSOICFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.Write("Nref", Nref);
  w.Write("Zmax", Zmax);
  w.Write("Gmin", Gmin);
  w.Write("Xmax", Xmax);
  w.Write("Yref", Yref);
  w.Write("Cref", Cref);
  w.Write("Pref", Pref);
  w.Write("CYExcess", CYExcess);
  w.Write("V1ref", V1ref);
  w.Write("V2ref", V2ref);
  w.Write("R1ref", R1ref);
  w.Write("R2ref", R2ref);
  w.Write("D2tref", D2tref);
  w.Write("E2tref", E2tref);
  w.Write("Aref", Aref);
  w.Write("Bref", Bref);
  w.Write("Height", Height);
  // The calculation flags follow the sizes; LoadDualRowFlags reads them back in Load.
  SaveDualRowFlags(w, *this);
}

void TSOICFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  // Where Calculate copies a package value into the footprint, the default matches it: Nref 16,
  // Pref 1.27 for Pitch and Height 2.65 for Amax.
  Nref = r.ReadInteger("Nref", 16);
  Zmax = r.ReadDouble("Zmax", 11.4);
  Gmin = r.ReadDouble("Gmin", 0.6);
  Xmax = r.ReadDouble("Xmax", 0.6);
  Yref = r.ReadDouble("Yref", 2.3);
  Cref = r.ReadDouble("Cref", 9.1);
  Pref = r.ReadDouble("Pref", 1.27);
  // This default matches the member's initial value, so a missing key changes nothing.
  CYExcess = r.ReadDouble("CYExcess", 0.25);
  V1ref = r.ReadDouble("V1ref", 11.9);
  V2ref = r.ReadDouble("V2ref", 11.0);
  R1ref = r.ReadDouble("R1ref", 6.0);
  R2ref = r.ReadDouble("R2ref", 10.5);
  D2tref = r.ReadDouble("D2tref", 0);
  E2tref = r.ReadDouble("E2tref", 0);
  Aref = r.ReadDouble("Aref", 7.5);
  Bref = r.ReadDouble("Bref", 10.3);
  Height = r.ReadDouble("Height", 2.65);
  LoadDualRowFlags(r, *this);
}
