/*
 * Saves and loads the CFP package and footprint definitions, each in its own options section
 * derived from the prefix. Each field is written under a key equal to its name, and Load reads the
 * same keys, falling back to a default when a key is absent. The defaults form one consistent
 * part, and several footprint defaults are what the generator's calculations give from the package
 * defaults. A field added to Save without a matching read in Load, or the reverse, is lost or
 * stays at its default on the next load.
 */
#include "Definitions_CFP.h"

#include "DualRowCommon.h"

// Writes every package field, including the CalculateDfandLf box, whose state sets whether Df and
// Lf are derived or typed.
void TCFPPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Dfmin", Dfmin);
  w.WriteDouble("Dfmax", Dfmax);
  w.WriteDouble("E1max", E1max);
  w.WriteDouble("Lfmin", Lfmin);
  w.WriteDouble("Lfmax", Lfmax);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CDf", CDf);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteInteger("DensityLevel", DensityLevel);
  w.WriteString("AbsentPins", AbsentPins);
  w.WriteBoolean("CalculateDfandLf", CalculateDfandLf);
}

void TCFPPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Dmax = r.ReadDouble("Dmax", 7.36);
  Smin = r.ReadDouble("Smin", 6.46);
  Smax = r.ReadDouble("Smax", 7.26);
  // The Df defaults match CalculateFormedLeads on the default E1max before rounding: 5.08 + 4.22 -
  // 0.3 = 9.0 and 5.08 + 4.22 + 0.3 = 9.6.
  Dfmin = r.ReadDouble("Dfmin", 9.0);
  Dfmax = r.ReadDouble("Dfmax", 9.6);
  E1max = r.ReadDouble("E1max", 5.08);
  Lfmin = r.ReadDouble("Lfmin", 0.9);
  Lfmax = r.ReadDouble("Lfmax", 1.27);
  Pitch = r.ReadDouble("Pitch", 1.27);
  Amax = r.ReadDouble("Amax", 2.5);
  A1min = r.ReadDouble("A1min", 0.0);
  Bmin = r.ReadDouble("Bmin", 0.25);
  Bmax = r.ReadDouble("Bmax", 0.35);
  // The package Nref is the source. Calculate copies it into the footprint Nref on every run.
  Nref = r.ReadInteger("Nref", 10);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.39);
  JHmin = r.ReadDouble("JHmin", 0.32);
  JSmin = r.ReadDouble("JSmin", 0.04);
  CDf = r.ReadDouble("CDf", 0.6);
  CS = r.ReadDouble("CS", 0.8);
  CB = r.ReadDouble("CB", 0.1);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  AbsentPins = r.ReadString("AbsentPins", "");
  CalculateDfandLf = r.ReadBoolean("CalculateDfandLf", true);
}

// Writes the footprint values, then the shared dual-row calculation flags. DensityLetter is not
// written and is rebuilt by ApplyDensityLevel.
void TCFPFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Gmin", Gmin);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Tref", Tref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("CYExcess", CYExcess);
  w.WriteDouble("Height", Height);
  SaveDualRowFlags(w, *this);
}

void TCFPFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  // Same default as the package Nref, which Calculate copies over it anyway.
  Nref = r.ReadInteger("Nref", 10);
  Zmax = r.ReadDouble("Zmax", 10.4);
  Gmin = r.ReadDouble("Gmin", 0.5);
  Xmax = r.ReadDouble("Xmax", 0.5);
  Yref = r.ReadDouble("Yref", 2.3);
  Cref = r.ReadDouble("Cref", 8.1);
  // With 10 pins, a row holds 5 pads, and (5 - 1) × 1.27 = 5.08.
  Tref = r.ReadDouble("Tref", 5.08);
  Pref = r.ReadDouble("Pref", 1.27);
  R1ref = r.ReadDouble("R1ref", 5.0);
  R2ref = r.ReadDouble("R2ref", 7.4);
  V1ref = r.ReadDouble("V1ref", 10.9);
  V2ref = r.ReadDouble("V2ref", 7.9);
  // Aref and Bref default to the default E1max and Dmax, as CalculateAssembly would set them.
  Aref = r.ReadDouble("Aref", 5.08);
  Bref = r.ReadDouble("Bref", 7.36);
  CYExcess = r.ReadDouble("CYExcess", 0.25);
  Height = r.ReadDouble("Height", 2.5);
  // The flags come back through the same shared helper that wrote them, so both sides use the same
  // keys.
  LoadDualRowFlags(r, *this);
}
