/*
 * Stores the CQFP package and footprint definitions in options sections named from a prefix and
 * reads them back. Each Load reads the keys its Save writes, so renaming a key on one side only
 * leaves the stored value unread and the default in place. Missing keys take defaults that
 * describe one consistent 148-lead, 0.635-pitch package and the footprint that Calculate derives
 * from it.
 */
#include "Definitions_CQFP.h"

#include "QuadDefinitions.h"

void TCQFPPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Lfmin", Lfmin);
  w.WriteDouble("Lfmax", Lfmax);
  w.WriteDouble("Dfmin", Dfmin);
  w.WriteDouble("Dfmax", Dfmax);
  w.WriteDouble("D1min", D1min);
  w.WriteDouble("D1max", D1max);
  w.WriteDouble("Amax", Amax);
  w.WriteDouble("A1min", A1min);
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Pitch", Pitch);
  w.WriteDouble("F", F);
  w.WriteDouble("P", P);
  w.WriteDouble("JTmin", JTmin);
  w.WriteDouble("JHmin", JHmin);
  w.WriteDouble("JSmin", JSmin);
  w.WriteDouble("CDf", CDf);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TCQFPPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  Smin = r.ReadDouble("Smin", 30.96);
  Smax = r.ReadDouble("Smax", 31.57);
  Bmin = r.ReadDouble("Bmin", 0.12);
  Bmax = r.ReadDouble("Bmax", 0.25);
  // 1.02 and 1.27 are also what CalculateLf gives for these defaults, because a D1max of 28.71
  // lies beyond the limit of 28 on its special cases.
  Lfmin = r.ReadDouble("Lfmin", 1.02);
  Lfmax = r.ReadDouble("Lfmax", 1.27);
  // The Df defaults are D1min and D1max each plus 5.29. That is the offset CalculateDf picks for a
  // 0.635 pitch, a pin 1 other than C and a D1max of 28.71: 28.21 + 5.29 = 33.50 and 28.71 + 5.29
  // = 34.00.
  Dfmin = r.ReadDouble("Dfmin", 33.5);
  Dfmax = r.ReadDouble("Dfmax", 34.0);
  D1min = r.ReadDouble("D1min", 28.21);
  D1max = r.ReadDouble("D1max", 28.71);
  Amax = r.ReadDouble("Amax", 3.1);
  A1min = r.ReadDouble("A1min", 0.25);
  Nref = r.ReadInteger("Nref", 148);
  Pitch = r.ReadDouble("Pitch", 0.635);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  JTmin = r.ReadDouble("JTmin", 0.39);
  JHmin = r.ReadDouble("JHmin", 0.37);
  JSmin = r.ReadDouble("JSmin", 0.02);
  CDf = r.ReadDouble("CDf", 0.5);
  CS = r.ReadDouble("CS", 0.61);
  CB = r.ReadDouble("CB", 0.13);
  // A hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
}

void TCQFPFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Gmin", Gmin);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Pref", Pref);
  w.WriteDouble("CYExess", CYExess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  WriteQuadFootprintSwitches(w, *this);
  w.WriteBoolean("CalculateDfandLf", CalculateDfandLf);
}

void TCQFPFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 148);
  Zmax = r.ReadDouble("Zmax", 34.8);
  Gmin = r.ReadDouble("Gmin", 30.2);
  Xmax = r.ReadDouble("Xmax", 0.35);
  // The footprint defaults follow from one another as the Calculate steps derive them: Yref =
  // (34.8 - 30.2) / 2 = 2.3, Cref = 30.2 + 2.3 = 32.5, R1ref = 30.2 - 0.8 = 29.4 and V1ref = 34.8
  // + 2 × 0.25 = 35.3.
  Yref = r.ReadDouble("Yref", 2.3);
  Cref = r.ReadDouble("Cref", 32.5);
  Pref = r.ReadDouble("Pref", 0.635);
  CYExess = r.ReadDouble("CYExess", 0.25);
  V1ref = r.ReadDouble("V1ref", 35.3);
  V2ref = r.ReadDouble("V2ref", 35.3);
  R1ref = r.ReadDouble("R1ref", 29.4);
  R2ref = r.ReadDouble("R2ref", 29.4);
  Aref = r.ReadDouble("Aref", 28.46);
  Bref = r.ReadDouble("Bref", 28.46);
  Height = r.ReadDouble("Height", 3.1);
  ReadQuadFootprintSwitches(r, *this);
  CalculateDfandLf = r.ReadBoolean("CalculateDfandLf", true);
}
