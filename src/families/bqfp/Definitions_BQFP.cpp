/*
 * Stores the BQFP package and footprint definitions in options sections named from a prefix, one
 * key per field, each key spelled as its field. Load gives every missing key a default, and the
 * defaults describe one consistent 44-lead package. The footprint defaults are the results the
 * generator's own formulas produce from each other. A key must read the same in Save and Load, or
 * its value is lost on the next load.
 */
#include "Definitions_BQFP.h"

#include "QuadDefinitions.h"

// Every field written here has a matching read with the same key in Load.
void TBQFPPackageDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(PackageDataSection(Prefix));
  w.WriteDouble("Smin", Smin);
  w.WriteDouble("Smax", Smax);
  w.WriteDouble("Bmin", Bmin);
  w.WriteDouble("Bmax", Bmax);
  w.WriteDouble("Lmin", Lmin);
  w.WriteDouble("Lmax", Lmax);
  w.WriteDouble("Dmin", Dmin);
  w.WriteDouble("Dmax", Dmax);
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
  w.WriteDouble("CD", CD);
  w.WriteDouble("CS", CS);
  w.WriteDouble("CB", CB);
  w.WriteInteger("DensityLevel", DensityLevel);
}

void TBQFPPackageDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(PackageDataSection(Prefix));
  // Default package: 44 leads at 0.635 pitch, lead span 13.35 to 13.58, body 10.23 square.
  Smin = r.ReadDouble("Smin", 11.83);
  Smax = r.ReadDouble("Smax", 12.25);
  Bmin = r.ReadDouble("Bmin", 0.2);
  Bmax = r.ReadDouble("Bmax", 0.3);
  Lmin = r.ReadDouble("Lmin", 0.51);
  Lmax = r.ReadDouble("Lmax", 0.76);
  Dmin = r.ReadDouble("Dmin", 13.35);
  Dmax = r.ReadDouble("Dmax", 13.58);
  D1min = r.ReadDouble("D1min", 10.23);
  D1max = r.ReadDouble("D1max", 10.23);
  Amax = r.ReadDouble("Amax", 2.54);
  A1min = r.ReadDouble("A1min", 0.1);
  Nref = r.ReadInteger("Nref", 44);
  Pitch = r.ReadDouble("Pitch", 0.635);
  F = r.ReadDouble("F", 0.1);
  P = r.ReadDouble("P", 0.1);
  // These goals equal the first FilletTable row at level 0, which a span of 13.58 selects, so a
  // fresh definition agrees with the density-level lookup.
  JTmin = r.ReadDouble("JTmin", 0.62);
  JHmin = r.ReadDouble("JHmin", 0.43);
  JSmin = r.ReadDouble("JSmin", 0.01);
  CD = r.ReadDouble("CD", 0.23);
  CS = r.ReadDouble("CS", 0.42);
  CB = r.ReadDouble("CB", 0.1);
  // This family starts at level 0; a hand-edited level outside 0..2 counts as 1.
  DensityLevel = r.ReadDensityLevel("DensityLevel", 0);
}

void TBQFPFootprintDefinition::Save(const std::string& Prefix) {
  TOptionsSectionWriter w(FootprintDataSection(Prefix));
  w.WriteInteger("Nref", Nref);
  w.WriteDouble("Zmax", Zmax);
  w.WriteDouble("Gmin", Gmin);
  w.WriteDouble("Xmax", Xmax);
  w.WriteDouble("Yref", Yref);
  w.WriteDouble("Cref", Cref);
  w.WriteDouble("Pref", Pref);
  // The key keeps the field's spelling CYExess. Renaming it would stop earlier saved values from
  // being read.
  w.WriteDouble("CYExess", CYExess);
  w.WriteDouble("V1ref", V1ref);
  w.WriteDouble("V2ref", V2ref);
  w.WriteDouble("R1ref", R1ref);
  w.WriteDouble("R2ref", R2ref);
  w.WriteDouble("Aref", Aref);
  w.WriteDouble("Bref", Bref);
  w.WriteDouble("Height", Height);
  // The shared quad switches are written and read by one pair of helpers, so they stay in step
  // with other quad families.
  WriteQuadFootprintSwitches(w, *this);
}

void TBQFPFootprintDefinition::Load(const std::string& Prefix) {
  TOptionsSectionReader r(FootprintDataSection(Prefix));
  Nref = r.ReadInteger("Nref", 44);
  // The defaults agree with each other: Yref 1.95 is half of 14.8 minus 10.9, and Cref 12.85 is
  // 10.9 plus 1.95.
  Zmax = r.ReadDouble("Zmax", 14.8);
  Gmin = r.ReadDouble("Gmin", 10.9);
  Xmax = r.ReadDouble("Xmax", 0.4);
  Yref = r.ReadDouble("Yref", 1.95);
  Cref = r.ReadDouble("Cref", 12.85);
  Pref = r.ReadDouble("Pref", 0.635);
  CYExess = r.ReadDouble("CYExess", 0.5);
  // Courtyard 15.8 is Zmax 14.8 plus twice the excess of 0.5. Silkscreen 10.1 is Gmin 10.9 less
  // 0.8. Aref and Bref equal the body size 10.23.
  V1ref = r.ReadDouble("V1ref", 15.8);
  V2ref = r.ReadDouble("V2ref", 15.8);
  R1ref = r.ReadDouble("R1ref", 10.1);
  R2ref = r.ReadDouble("R2ref", 10.1);
  Aref = r.ReadDouble("Aref", 10.23);
  Bref = r.ReadDouble("Bref", 10.23);
  Height = r.ReadDouble("Height", 2.54);
  ReadQuadFootprintSwitches(r, *this);
}
