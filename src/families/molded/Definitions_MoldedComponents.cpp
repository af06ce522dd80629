/*
 * Saves and loads the molded component definitions in their options sections. Package fields go
 * through the shared terminal-width writer, and footprint values, flags and enabled switches go
 * through shared helpers. Load reads each field by key with a default, and the defaults agree with
 * each other.
 */
#include "Definitions_MoldedComponents.h"

void TMoldedComponentsPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  WriteTerminalWidthPackage(w, *this);
}

void TMoldedComponentsPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Lmin = r.ReadDouble("Lmin", 3.0);
  Lmax = r.ReadDouble("Lmax", 3.4);
  Wmin = r.ReadDouble("Wmin", 1.4);
  Wmax = r.ReadDouble("Wmax", 1.8);
  // The defaults keep the derived relations: Smin 0.8 = 3.0 - 2 * 1.1, CL 0.4 = 3.4 - 3.0, CS
  // about sqrt(0.16 + 2 * 0.36) = 0.94, Smax 1.74 = 0.8 + 0.94, CTW 0.04 = 1.21 - 1.17.
  Smin = r.ReadDouble("Smin", 0.8);
  Smax = r.ReadDouble("Smax", 1.74);
  Tmin = r.ReadDouble("Tmin", 0.5);
  Tmax = r.ReadDouble("Tmax", 1.1);
  TWmin = r.ReadDouble("TWmin", 1.17);
  TWmax = r.ReadDouble("TWmax", 1.21);
  Amax = r.ReadDouble("Amax", 1.8);
  A1min = r.ReadDouble("A1min", 0.0);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.19);
  JHmin = r.ReadDouble("JHmin", 0.59);
  JSmin = r.ReadDouble("JSmin", -0.06);
  CL = r.ReadDouble("CL", 0.4);
  CS = r.ReadDouble("CS", 0.94);
  CTW = r.ReadDouble("CTW", 0.04);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TMoldedComponentsFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  WriteTwoTerminalFootprintValues(w, *this);
  w.WriteInteger("CompSubType", CompSubType);
  // Flags are written and read in the same TwoTerminalCalcFlagOrder, so both directions must keep
  // using it.
  WriteFlags(w, TwoTerminalCalcFlagOrder);
  WriteEnabled(w);
}

void TMoldedComponentsFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Zmax = r.ReadDouble("Zmax", 4.6);
  Gmin = r.ReadDouble("Gmin", 0.4);
  Xmax = r.ReadDouble("Xmax", 1.2);
  Yref = r.ReadDouble("Yref", 2.1);
  Cref = r.ReadDouble("Cref", 2.5);
  CYExess = r.ReadDouble("CYExess", 0.25);
  // V1ref 5.1 is Zmax 4.6 plus twice the 0.25 excess.
  V1ref = r.ReadDouble("V1ref", 5.1);
  V2ref = r.ReadDouble("V2ref", 2.3);
  R1ref = r.ReadDouble("R1ref", 3.4);
  R2ref = r.ReadDouble("R2ref", 1.8);
  Aref = r.ReadDouble("Aref", 3.4);
  Bref = r.ReadDouble("Bref", 1.8);
  Height = r.ReadDouble("Height", 1.8);
  Polarity = r.ReadString("Polarity", "");
  CompSubType = r.ReadInteger("CompSubType", 0);
  ReadFlags(r, TwoTerminalCalcFlagOrder);
  ReadEnabled(r);
}
