/*
 * Saves and loads the SOT143/343 package and footprint definitions in option sections named from a
 * prefix, with one key per field. Load names each key again and supplies a default as the second
 * argument. Keys must match between Save and Load for values to survive. The footprint's shared
 * flag and enable settings go through the base helpers on both sides.
 */
#include "Definitions_SOT143_343.h"

void TSOT143_343PackageDefinition::Save(const std::string& Prefix) {
  // The writer targets the package section derived from Prefix. Every key here is read back under
  // the same name in Load.
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("B2min", B2min);
  w.WriteDouble("B2max", B2max);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Emin", Emin);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("E1min", E1min);
  w.WriteDouble("E1max", E1max);
  w.WriteDouble("E2", E2);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("Pitch1", Pitch1);
  // Each of the four pins A to D carries a number and a large flag, written side by side.
  w.WriteInteger("PinANumber", PinANumber);
  w.WriteInteger("PinBNumber", PinBNumber);
  w.WriteInteger("PinCNumber", PinCNumber);
  w.WriteInteger("PinDNumber", PinDNumber);
  w.WriteBoolean("PinAIsLarge", PinAIsLarge);
  w.WriteBoolean("PinBIsLarge", PinBIsLarge);
  w.WriteBoolean("PinCIsLarge", PinCIsLarge);
  w.WriteBoolean("PinDIsLarge", PinDIsLarge);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CE", CE);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteDouble("CB2", CB2);
  // The level is stored as an integer. On load, ReadDensityLevel limits it.
  w.WriteInteger("DensityLevel", DensityLevel);
  w.WriteInteger("CompSubType", CompSubType);
  w.WriteInteger("LargePinCount", LargePinCount);
}

void TSOT143_343PackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Smin = r.ReadDouble("Smin", 1.0);
  // The defaults agree with the tolerances. Smax 1.69 is Smin 1.0 plus CS 0.69.
  Smax = r.ReadDouble("Smax", 1.69);
  Bmin = r.ReadDouble("Bmin", 0.37);
  Bmax = r.ReadDouble("Bmax", 0.46);
  B2min = r.ReadDouble("B2min", 0.76);
  B2max = r.ReadDouble("B2max", 0.89);
  Lmin = r.ReadDouble("Lmin", 0.25);
  Lmax = r.ReadDouble("Lmax", 0.55);
  Emin = r.ReadDouble("Emin", 2.1);
  // Emax minus Emin (2.64 - 2.1) gives 0.54, the default CE.
  Emax = r.ReadDouble("Emax", 2.64);
  Dmin = r.ReadDouble("Dmin", 2.8);
  Dmax = r.ReadDouble("Dmax", 3.04);
  E1min = r.ReadDouble("E1min", 1.2);
  E1max = r.ReadDouble("E1max", 1.4);
  E2 = r.ReadDouble("E2", 0.0);
  Amax = r.ReadDouble("Amax", 1.2);
  A1min = r.ReadDouble("A1min", 0.15);
  Nref = r.ReadInteger("Nref", 4);
  Pitch = r.ReadDouble("Pitch", 1.92);
  // The footprint defaults of 1.9 and 1.7 are these two pitches to one decimal place.
  Pitch1 = r.ReadDouble("Pitch1", 1.72);
  PinANumber = r.ReadInteger("PinANumber", 1);
  PinBNumber = r.ReadInteger("PinBNumber", 2);
  PinCNumber = r.ReadInteger("PinCNumber", 3);
  PinDNumber = r.ReadInteger("PinDNumber", 4);
  // By default only pin A is large, matching the LargePinCount default of 1.
  PinAIsLarge = r.ReadBoolean("PinAIsLarge", true);
  PinBIsLarge = r.ReadBoolean("PinBIsLarge", false);
  PinCIsLarge = r.ReadBoolean("PinCIsLarge", false);
  PinDIsLarge = r.ReadBoolean("PinDIsLarge", false);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.37);
  JHmin = r.ReadDouble("JHmin", 0.09);
  JSmin = r.ReadDouble("JSmin", 0.03);
  CE = r.ReadDouble("CE", 0.54);
  CS = r.ReadDouble("CS", 0.69);
  // Bmax minus Bmin (0.46 - 0.37) gives the default CB of 0.09. B2max minus B2min (0.89 - 0.76)
  // gives the default CB2 of 0.13.
  CB = r.ReadDouble("CB", 0.09);
  CB2 = r.ReadDouble("CB2", 0.13);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  CompSubType = r.ReadInteger("CompSubType", 0);
  LargePinCount = r.ReadInteger("LargePinCount", 1);
}

void TSOT143_343FootprintDefinition::Save(const std::string& Prefix) {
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
  // The key is spelled like the field, and Load reads the same spelling. Changing either one stops
  // stored values from loading.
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
  w.WriteBoolean("CalculateSecondaryPitch", CalculateSecondaryPitch);
}

void TSOT143_343FootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 4);
  Zmax = r.ReadDouble("Zmax", 3.25);
  Gmin = r.ReadDouble("Gmin", 0.95);
  Xmax = r.ReadDouble("Xmax", 0.6);
  X2max = r.ReadDouble("X2max", 1.0);
  // The footprint defaults hang together. Yref 1.15 is (Zmax 3.25 - Gmin 0.95) / 2, and Cref 2.1
  // is Gmin plus Yref.
  Yref = r.ReadDouble("Yref", 1.15);
  Cref = r.ReadDouble("Cref", 2.1);
  Pref = r.ReadDouble("Pref", 1.9);
  P1ref = r.ReadDouble("P1ref", 1.7);
  CYExess = r.ReadDouble("CYExess", 0.25);
  // V1ref 3.75 is Zmax plus the 0.25 excess on each side.
  V1ref = r.ReadDouble("V1ref", 3.75);
  V2ref = r.ReadDouble("V2ref", 3.6);
  R1ref = r.ReadDouble("R1ref", 1.4);
  R2ref = r.ReadDouble("R2ref", 3.0);
  // Aref and Bref default to the package's E1max 1.4 and Dmax 3.04. R2ref 3.0 is Dmax rounded to
  // 0.1.
  Aref = r.ReadDouble("Aref", 1.4);
  Bref = r.ReadDouble("Bref", 3.04);
  Height = r.ReadDouble("Height", 1.1);
  ReadFlags(r);
  ReadEnabled(r);
  // Reads as off when the key is absent.
  CalculateSecondaryPitch = r.ReadBoolean("CalculateSecondaryPitch", false);
}
