/*
 * Stores the DPAK package and footprint definitions in options sections named from a prefix and
 * reads them back. The data covers leads, tab, trimmed pins, tab number, fillet goals and
 * tolerances, and on the footprint side two sets of pad sizes, outlines and the calculation and
 * layer switches. Each Load reads the keys its Save writes, and missing keys take defaults that
 * fit together.
 */
#include "Definitions_DPAK.h"

void TDPAKPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Hmin", Hmin);
  w.WriteDouble("Hmax", Hmax);
  w.WriteDouble("S1min", S1min);
  w.WriteDouble("S1max", S1max);
  w.WriteDouble("S2min", S2min);
  w.WriteDouble("S2max", S2max);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Dmax", Dmax);
  w.WriteDouble("Emax", Emax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("D1min", D1min);
  w.WriteDouble("D1max", D1max);
  w.WriteDouble("B3min", B3min);
  w.WriteDouble("B3max", B3max);
  w.WriteDouble("L3min", L3min);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteInteger("Nref", Nref);
  w.WriteString("TrimmedPins", TrimmedPins);
  w.WriteInteger("TabNumber", TabNumber);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JH1min", JH1min);
  w.WriteDouble("JH2min", JH2min);
  w.WriteDouble("JS1min", JS1min);
  w.WriteDouble("JS2min", JS2min);
  w.WriteDouble("CH", CH);
  w.WriteDouble("CS1", CS1);
  w.WriteDouble("CS2", CS2);
  w.WriteDouble("CB", CB);
  w.WriteDouble("CB2", CB2);
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TDPAKPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Hmin = r.ReadDouble("Hmin", 9.55);
  Hmax = r.ReadDouble("Hmax", 9.85);
  S1min = r.ReadDouble("S1min", 7.55);
  S1max = r.ReadDouble("S1max", 8.32);
  // The S2 defaults are negative and are stored and read unchanged; nothing on Load limits their
  // sign or order.
  S2min = r.ReadDouble("S2min", -2.45);
  S2max = r.ReadDouble("S2max", -1.68);
  Bmin = r.ReadDouble("Bmin", 0.65);
  Bmax = r.ReadDouble("Bmax", 0.85);
  Dmax = r.ReadDouble("Dmax", 6.2);
  Emax = r.ReadDouble("Emax", 6.72);
  Lmin = r.ReadDouble("Lmin", 0.5);
  Lmax = r.ReadDouble("Lmax", 1.0);
  D1min = r.ReadDouble("D1min", 5.5);
  D1max = r.ReadDouble("D1max", 6.0);
  B3min = r.ReadDouble("B3min", 6.22);
  B3max = r.ReadDouble("B3max", 6.72);
  L3min = r.ReadDouble("L3min", 1.17);
  Amax = r.ReadDouble("Amax", 2.38);
  A1min = r.ReadDouble("A1min", 0.0);
  Nref = r.ReadInteger("Nref", 3);
  // TrimmedPins and TabNumber are also written to the footprint section under the same keys. Each
  // Load reads only its own section's copy, so the two copies can differ.
  TrimmedPins = r.ReadString("TrimmedPins", "2");
  TabNumber = r.ReadInteger("TabNumber", 4);
  Pitch = r.ReadDouble("Pitch", 2.28);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.36);
  JH1min = r.ReadDouble("JH1min", 0.37);
  JH2min = r.ReadDouble("JH2min", 0.37);
  JS1min = r.ReadDouble("JS1min", 0.03);
  JS2min = r.ReadDouble("JS2min", 0.03);
  CH = r.ReadDouble("CH", 0.3);
  CS1 = r.ReadDouble("CS1", 0.77);
  CS2 = r.ReadDouble("CS2", 0.77);
  CB = r.ReadDouble("CB", 0.2);
  CB2 = r.ReadDouble("CB2", 0.5);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TDPAKFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("G1min", G1min);
  w.WriteDouble("G2min", G2min);
  w.WriteDouble("Y1max", Y1max);
  w.WriteDouble("Y2max", Y2max);
  w.WriteDouble("X1max", X1max);
  w.WriteDouble("X2max", X2max);
  w.WriteDouble("C1ref", C1ref);
  w.WriteDouble("C2ref", C2ref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteString("TrimmedPins", TrimmedPins);
  w.WriteInteger("TabNumber", TabNumber);
  w.WriteDouble("AssemblyXValue", AssemblyXValue);
  w.WriteDouble("SilkXValue", SilkXValue);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("CYExcess", CYExcess);
  w.WriteDouble("Height", Height);
  // Save and Load must pass the same DPAKCalcFlagOrder, so that each switch reads back the value
  // written for it.
  WriteFlags(w, DPAKCalcFlagOrder);
  WriteEnabled(w);
  w.WriteBoolean("SilkscreenEnabled", SilkscreenEnabled);
}

void TDPAKFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 3);
  Zmax = r.ReadDouble("Zmax", 10.6);
  G1min = r.ReadDouble("G1min", 6.8);
  G2min = r.ReadDouble("G2min", -3.2);
  // The footprint defaults fit together: Zmax = G1min + 2 × Y1max = 6.8 + 3.8 = 10.6. C1ref =
  // (G1min + Y1max) / 2 = 4.35, and C2ref = (G2min + Y2max) / 2 = (-3.2 + 6.9) / 2 = 1.85.
  Y1max = r.ReadDouble("Y1max", 1.9);
  Y2max = r.ReadDouble("Y2max", 6.9);
  X1max = r.ReadDouble("X1max", 0.95);
  X2max = r.ReadDouble("X2max", 6.8);
  C1ref = r.ReadDouble("C1ref", 4.35);
  C2ref = r.ReadDouble("C2ref", 1.85);
  Pref = r.ReadDouble("Pref", 2.28);
  Aref = r.ReadDouble("Aref", 6.7);
  Bref = r.ReadDouble("Bref", 6.2);
  TrimmedPins = r.ReadString("TrimmedPins", "2");
  TabNumber = r.ReadInteger("TabNumber", 4);
  AssemblyXValue = r.ReadDouble("AssemblyXValue", -2.5);
  SilkXValue = r.ReadDouble("SilkXValue", -2.5);
  R1ref = r.ReadDouble("R1ref", 6.7);
  R2ref = r.ReadDouble("R2ref", 0.5);
  // Both courtyard defaults add twice the 0.25 excess: V1ref = X2max + 0.5 = 7.3 and V2ref = Zmax
  // + 0.5 = 11.1.
  V1ref = r.ReadDouble("V1ref", 7.3);
  V2ref = r.ReadDouble("V2ref", 11.1);
  CYExcess = r.ReadDouble("CYExcess", 0.25);
  Height = r.ReadDouble("Height", 2.38);
  ReadFlags(r, DPAKCalcFlagOrder);
  ReadEnabled(r);
  SilkscreenEnabled = r.ReadBoolean("SilkscreenEnabled", true);
}
