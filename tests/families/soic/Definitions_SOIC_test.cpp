/*
 * Checks that the SOIC package and footprint definitions take their defaults from an empty store,
 * read back every stored field after Save, fill keys missing from an older store with defaults,
 * and bring an out-of-range density level back to medium. Tables of pointers to members pair each
 * stored key with its field and expected default, so one loop covers every double and flag and
 * names the key on failure. Load and Save take a prefix that selects the "<prefix> Package Data"
 * and "<prefix> Footprint Data" sections. Each storage test installs an OptionsClient through
 * ClientScope, so reads and writes reach the in-memory map that the test then inspects.
 */
#include <gtest/gtest.h>

#include "Definitions_SOIC.h"
#include "FamilyTestSupport.h"

using namespace familytest;

namespace {

// Pairs a stored key name with the package field it fills and the value a first Load gives from an
// empty store.
struct DoubleKey {
  const char* Key;
  double TSOICPackageDefinition::*Field;
  double Default;
};

// The 25 stored doubles of the package. Nref, DensityLevel, AbsentPins and ThermalPadExists are
// checked one by one.
const DoubleKey PackageDoubles[] = {
    {"Hmin", &TSOICPackageDefinition::Hmin, 9.97},   {"Hmax", &TSOICPackageDefinition::Hmax, 10.63},
    {"Smin", &TSOICPackageDefinition::Smin, 7.43},   {"Smax", &TSOICPackageDefinition::Smax, 8.83},
    {"Bmin", &TSOICPackageDefinition::Bmin, 0.31},   {"Bmax", &TSOICPackageDefinition::Bmax, 0.51},
    {"Lmin", &TSOICPackageDefinition::Lmin, 0.40},   {"Lmax", &TSOICPackageDefinition::Lmax, 1.27},
    {"Emax", &TSOICPackageDefinition::Emax, 7.5},    {"Dmax", &TSOICPackageDefinition::Dmax, 10.5},
    {"E2min", &TSOICPackageDefinition::E2min, 0},    {"E2max", &TSOICPackageDefinition::E2max, 0},
    {"D2min", &TSOICPackageDefinition::D2min, 0},    {"D2max", &TSOICPackageDefinition::D2max, 0},
    {"Amax", &TSOICPackageDefinition::Amax, 2.65},   {"A1min", &TSOICPackageDefinition::A1min, 0.1},
    {"Pitch", &TSOICPackageDefinition::Pitch, 1.27}, {"F", &TSOICPackageDefinition::F, 0.1},
    {"P", &TSOICPackageDefinition::P, 0.1},          {"JTmin", &TSOICPackageDefinition::JTmin, 0.38},
    {"JHmin", &TSOICPackageDefinition::JHmin, 0.31}, {"JSmin", &TSOICPackageDefinition::JSmin, 0.02},
    {"CH", &TSOICPackageDefinition::CH, 0.66},       {"CS", &TSOICPackageDefinition::CS, 1.40},
    {"CB", &TSOICPackageDefinition::CB, 0.2},
};

// The 16 stored doubles of the footprint, each with its key and first-load default.
struct FootprintDoubleKey {
  const char* Key;
  double TSOICFootprintDefinition::*Field;
  double Default;
};

const FootprintDoubleKey FootprintDoubles[] = {
    {"Zmax", &TSOICFootprintDefinition::Zmax, 11.4},    {"Gmin", &TSOICFootprintDefinition::Gmin, 0.6},
    {"Xmax", &TSOICFootprintDefinition::Xmax, 0.6},     {"Yref", &TSOICFootprintDefinition::Yref, 2.3},
    {"Cref", &TSOICFootprintDefinition::Cref, 9.1},     {"Pref", &TSOICFootprintDefinition::Pref, 1.27},
    {"CYExcess", &TSOICFootprintDefinition::CYExcess, 0.25}, {"V1ref", &TSOICFootprintDefinition::V1ref, 11.9},
    {"V2ref", &TSOICFootprintDefinition::V2ref, 11.0},  {"R1ref", &TSOICFootprintDefinition::R1ref, 6.0},
    {"R2ref", &TSOICFootprintDefinition::R2ref, 10.5},  {"D2tref", &TSOICFootprintDefinition::D2tref, 0},
    {"E2tref", &TSOICFootprintDefinition::E2tref, 0},   {"Aref", &TSOICFootprintDefinition::Aref, 7.5},
    {"Bref", &TSOICFootprintDefinition::Bref, 10.3},    {"Height", &TSOICFootprintDefinition::Height, 2.65},
};

// No default is listed, because a first Load is expected to set every one of these flags to true.
struct FlagKey {
  const char* Key;
  bool TSOICFootprintDefinition::*Field;
};

const FlagKey FootprintFlags[] = {
    {"CalculateAssembly", &TSOICFootprintDefinition::CalculateAssembly},
    {"CalculateComponentBody", &TSOICFootprintDefinition::CalculateComponentBody},
    {"CalculateCompTolerances", &TSOICFootprintDefinition::CalculateCompTolerances},
    {"CalculateHeelSpacings", &TSOICFootprintDefinition::CalculateHeelSpacings},
    {"CalculateFootprintValuesFromFillets", &TSOICFootprintDefinition::CalculateFootprintValuesFromFillets},
    {"CalculateDefaultTolerances", &TSOICFootprintDefinition::CalculateDefaultTolerances},
    {"CalculateSilkscreen", &TSOICFootprintDefinition::CalculateSilkscreen},
    {"CalculateCourtyard", &TSOICFootprintDefinition::CalculateCourtyard},
    {"CalculateCourtyardExcess", &TSOICFootprintDefinition::CalculateCourtyardExcess},
    {"CalculateFootprintNameAndDescription", &TSOICFootprintDefinition::CalculateFootprintNameAndDescription},
    {"CalculateFootprint", &TSOICFootprintDefinition::CalculateFootprint},
    {"AssemblyEnabled", &TSOICFootprintDefinition::AssemblyEnabled},
    {"CourtyardEnabled", &TSOICFootprintDefinition::CourtyardEnabled},
    {"ComponentBodyEnabled", &TSOICFootprintDefinition::ComponentBodyEnabled},
};

}  // namespace

TEST(SOICDefinitions, FirstUseTakesEveryDefault) {
  OptionsClient client;
  ClientScope scope(&client);
  TSOICPackageDefinition p;
  p.Load("SOIC");
  // The pointer to member lets one line check each field; the streamed key names the field that
  // differs.
  for (const auto& k : PackageDoubles) EXPECT_EQ(p.*k.Field, k.Default) << k.Key;
  EXPECT_EQ(p.Nref, 16);
  EXPECT_EQ(p.DensityLevel, 1);
  EXPECT_EQ(p.AbsentPins, "");
  EXPECT_FALSE(p.ThermalPadExists);

  TSOICFootprintDefinition f;
  f.Load("SOIC");
  for (const auto& k : FootprintDoubles) EXPECT_EQ(f.*k.Field, k.Default) << k.Key;
  for (const auto& k : FootprintFlags) EXPECT_TRUE(f.*k.Field) << k.Key;
  EXPECT_EQ(f.Nref, 16);
  EXPECT_EQ(f.DensityLetter, "");
}

// v starts at one third and grows by 0.125 per package field, then by 0.0625 per footprint field.
// Every field therefore gets a distinct value with a long binary expansion, which reads back equal
// only if the full precision is written.
TEST(SOICDefinitions, SaveThenLoadRestoresEveryStoredField) {
  OptionsClient client;
  ClientScope scope(&client);
  TSOICPackageDefinition p;
  double v = 1.0 / 3;
  for (const auto& k : PackageDoubles) p.*k.Field = (v += 0.125);
  p.Nref = 44;
  p.DensityLevel = 2;
  // The comma and quotes are kept as one string and must come back unchanged.
  p.AbsentPins = "3,\"7 8\"";
  p.ThermalPadExists = true;
  p.Save("SOIC");

  TSOICFootprintDefinition f;
  for (const auto& k : FootprintDoubles) f.*k.Field = (v += 0.0625);
  bool flip = false;
  // flip alternates true and false, so neighbouring flags get different values.
  for (const auto& k : FootprintFlags) f.*k.Field = (flip = !flip);
  f.Nref = 12;
  f.DensityLetter = "L";
  f.FootprintName = "never stored";
  f.Save("SOIC");

  // Every key lands in its section; the letter, name and shared settings do not.
  size_t packageKeys = 0, footprintKeys = 0;
  for (const auto& [key, value] : client.Options.Store) {
    if (key.first == "SOIC Package Data") ++packageKeys;
    else if (key.first == "SOIC Footprint Data") ++footprintKeys;
    else ADD_FAILURE() << "unexpected section " << key.first;
  }
  // 29 = the 25 doubles plus Nref, DensityLevel, AbsentPins and ThermalPadExists. 31 = the 16
  // doubles, the 14 flags and Nref.
  EXPECT_EQ(packageKeys, 29u);
  EXPECT_EQ(footprintKeys, 31u);

  TSOICPackageDefinition p2;
  p2.Load("SOIC");
  for (const auto& k : PackageDoubles) EXPECT_EQ(p2.*k.Field, p.*k.Field) << k.Key;
  EXPECT_EQ(p2.Nref, 44);
  EXPECT_EQ(p2.DensityLevel, 2);
  EXPECT_EQ(p2.AbsentPins, "3,\"7 8\"");
  EXPECT_TRUE(p2.ThermalPadExists);

  TSOICFootprintDefinition f2;
  f2.Load("SOIC");
  for (const auto& k : FootprintDoubles) EXPECT_EQ(f2.*k.Field, f.*k.Field) << k.Key;
  for (const auto& k : FootprintFlags) EXPECT_EQ(f2.*k.Field, f.*k.Field) << k.Key;
  EXPECT_EQ(f2.Nref, 12);
  // Both were set before Save yet come back empty, because neither has a stored key.
  EXPECT_EQ(f2.DensityLetter, "");
  EXPECT_EQ(f2.FootprintName, "");
  // Booleans are stored as -1 and 0.
  EXPECT_EQ((client.Options.Store[{"SOIC Package Data", "ThermalPadExists"}]), "-1");
}

// Only keys present in the store override defaults. The section names come from the prefix, so the
// "SOP" entries reach only Load("SOP").
TEST(SOICDefinitions, OlderStoreFillsMissingKeysFromDefaults) {
  OptionsClient client;
  ClientScope scope(&client);
  client.Options.Store[{"SOP Package Data", "Hmin"}] = "5.5";
  client.Options.Store[{"SOP Footprint Data", "CalculateFootprint"}] = "0";
  TSOICPackageDefinition p;
  p.Load("SOP");
  EXPECT_EQ(p.Hmin, 5.5);
  EXPECT_EQ(p.Hmax, 10.63);
  TSOICFootprintDefinition f;
  f.Load("SOP");
  EXPECT_FALSE(f.CalculateFootprint);
  EXPECT_TRUE(f.CalculateCourtyard);
  // Another prefix sees nothing of it.
  TSOICPackageDefinition other;
  other.Load("SOIC");
  EXPECT_EQ(other.Hmin, 9.97);
}

TEST(SOICDefinitions, DensityLevelOutsideTheThreeLevelsLoadsAsMedium) {
  OptionsClient client;
  ClientScope scope(&client);
  // 7, -1 and 3 all lie outside 0 to 2 and each loads as 1. A fresh definition per pass keeps an
  // earlier value from carrying over.
  for (const char* stored : {"7", "-1", "3"}) {
    client.Options.Store[{"SOIC Package Data", "DensityLevel"}] = stored;
    TSOICPackageDefinition p;
    p.Load("SOIC");
    EXPECT_EQ(p.DensityLevel, 1) << stored;
  }
}

// No client is installed and nothing is loaded, so these are the constructor's own values. They
// differ from the load defaults: Hmin is 0 against 9.97, and DensityLevel is 0 against 1.
TEST(SOICDefinitions, ConstructorStartValues) {
  TSOICPackageDefinition p;
  EXPECT_EQ(p.Hmin, 0);
  EXPECT_EQ(p.Pitch, 1.27);
  EXPECT_EQ(p.DensityLevel, 0);
  TSOICFootprintDefinition f;
  EXPECT_EQ(f.Pref, 1.27);
  EXPECT_EQ(f.CYExcess, 0.25);
  EXPECT_TRUE(f.AssemblyEnabled && f.CourtyardEnabled && f.ComponentBodyEnabled);
  EXPECT_FALSE(f.SilkscreenEnabled);
  EXPECT_TRUE(f.CalculateFootprint);
}
