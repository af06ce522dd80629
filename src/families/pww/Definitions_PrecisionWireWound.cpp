/*
 * Saves and loads the precision wire-wound package and footprint definitions, each in its own
 * options section under the given prefix. Loading falls back to a default per missing key. The
 * default footprint is self-consistent: Cref 2.3 plus Yref 1.7 gives Zmax 4.0, and minus it gives
 * Gmin 0.6.
 */
#include "Definitions_PrecisionWireWound.h"

void TPrecisionWireWoundPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  WriteTerminalWidthPackage(w, *this);
}

void TPrecisionWireWoundPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Lmin = r.ReadDouble("Lmin", 2.2);
  Lmax = r.ReadDouble("Lmax", 2.8);
  Wmin = r.ReadDouble("Wmin", 2.1);
  Wmax = r.ReadDouble("Wmax", 2.54);
  Smin = r.ReadDouble("Smin", 0.9);
  Smax = r.ReadDouble("Smax", 1.62);
  Tmin = r.ReadDouble("Tmin", 0.37);
  Tmax = r.ReadDouble("Tmax", 0.65);
  TWmin = r.ReadDouble("TWmin", 1.95);
  TWmax = r.ReadDouble("TWmax", 2.11);
  Amax = r.ReadDouble("Amax", 2.29);
  A1min = r.ReadDouble("A1min", 0.0);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.14);
  JHmin = r.ReadDouble("JHmin", 0.59);
  JSmin = r.ReadDouble("JSmin", -0.03);
  CL = r.ReadDouble("CL", 0.6);
  CS = r.ReadDouble("CS", 0.72);
  CTW = r.ReadDouble("CTW", 0.16);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TPrecisionWireWoundFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  WriteTwoTerminalFootprintValues(w, *this);
  // Load reads the flags through the same TwoTerminalCalcFlagOrder, so both sides must share it.
  WriteFlags(w, TwoTerminalCalcFlagOrder);
  WriteEnabled(w);
}

void TPrecisionWireWoundFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Zmax = r.ReadDouble("Zmax", 4.0);
  Gmin = r.ReadDouble("Gmin", 0.6);
  Xmax = r.ReadDouble("Xmax", 2.1);
  Yref = r.ReadDouble("Yref", 1.7);
  Cref = r.ReadDouble("Cref", 2.3);
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 4.5);
  V2ref = r.ReadDouble("V2ref", 3.1);
  R1ref = r.ReadDouble("R1ref", 2.8);
  R2ref = r.ReadDouble("R2ref", 2.6);
  Aref = r.ReadDouble("Aref", 2.8);
  Bref = r.ReadDouble("Bref", 2.54);
  // Defaults to the package's default Amax, 2.29.
  Height = r.ReadDouble("Height", 2.29);
  // A missing key leaves Polarity as the empty string.
  Polarity = r.ReadString("Polarity", "");
  ReadFlags(r, TwoTerminalCalcFlagOrder);
  ReadEnabled(r);
}
