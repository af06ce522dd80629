/*
 * Exercises the SOIC footprint generator end to end: construction and page titles, the Calculate
 * step that turns package dimensions into pad, silkscreen, courtyard and assembly values,
 * footprint naming, drawing onto a RecordingCanvas, the checks that refuse unbuildable values, and
 * persistence through the options store. Generators come from MakeSOIC, whose prefix also selects
 * the stored sections. Most tests run without a client; those touching storage install an
 * OptionsClient through ClientScope. The usual order is to set package or footprint fields, call
 * Calculate, then Draw or BuildFootprint. Calculate keeps the entered values of every group whose
 * Calculate flag is off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "FamilyTestSupport.h"
#include "FootprintGenerator_SOIC.h"
#include "vcl/Graphics.h"

using namespace familytest;

namespace {

using SOICPtr = TFootprintGeneratorPtrOf<TFootprintGenerator_SOIC>;

// The prefix defaults to "SOIC" and names both the generator and its stored sections; tests pass
// "SOP" to get separate values.
SOICPtr MakeSOIC(const std::string& Prefix = "SOIC") {
  return TFootprintGenerator::CreateGenerator<TFootprintGenerator_SOIC>(Prefix, {}, nullptr);
}

// A fresh canvas per call, so drawings made before and after a change are compared independently.
RecordingCanvas Draw(TFootprintGenerator_SOIC& g) {
  RecordingCanvas c;
  g.DrawFootprint(c);
  return c;
}

// Pad designators in drawing order.
std::vector<std::string> PadNames(const RecordingCanvas& c) {
  std::vector<std::string> names;
  for (const auto& p : c.Of("pad")) names.push_back(p.Name);
  return names;
}

// A tight tolerance for values that should land exactly on their rounding grid.
constexpr double Eps = 1e-9;

}  // namespace

// ---------------------------------------------------------------- construction

TEST(SOICGenerator, ConstructionGivesPlaceholderNameTextsAndPageList) {
  // Before any explicit Calculate the name is a placeholder for 8 leads, although the loaded
  // default package has 16.
  auto g = MakeSOIC();
  EXPECT_EQ(g->GetFootprintName(), "SOIC127P600-8N");
  EXPECT_EQ(g->NamePrefix, "SOIC");
  EXPECT_EQ(g->GetTypeName(), "SOIC");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Integrated Package, 1.27mm Pitch - Gullwing Leads");
  EXPECT_EQ(g->GetIncludedPackages(), "SOIC, SOIC Exposed Pad");
  EXPECT_EQ(g->GetPadShape(), 1);
  EXPECT_TRUE(g->SaveOnDestroy);
  EXPECT_EQ(g->FilletTable.size(), 14u);
  // Both calls return their first argument unchanged.
  EXPECT_EQ(g->GetNextPage(5, 4), 5);
  EXPECT_EQ(g->GetNextPage(3, 4), 3);

  ASSERT_EQ(g->GetPageCount(), 10);
  TFrameInfo info;
  g->GetPageInfo(0, info);
  EXPECT_EQ(info.Title, "SOIC Package Dimensions");
  EXPECT_EQ(info.Description, "Enter the required package values.");
  g->GetPageInfo(8, info);
  EXPECT_EQ(info.Title, "SOIC Courtyard, Assembly and Component Body Information");
  EXPECT_EQ(info.Description,
            "The mechanical dimensions can now be inferred from the package dimensions. \n\rYou can review and "
            "modify them here.");
  // Indices just outside 0 to 9 give a null frame and empty texts rather than an error.
  for (int32_t bad : {-1, 10}) {
    g->GetPageInfo(bad, info);
    EXPECT_EQ(info.Frame, nullptr);
    EXPECT_EQ(info.Title, "");
    EXPECT_EQ(info.Description, "");
  }
  // Without page units no frame is known: page operations answer as for a foreign frame.
  EXPECT_FALSE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
}

TEST(SOICGenerator, ConstructionCalculatesWithTheLoadedGoals) {
  // The first calculation runs before the fillet table exists: the goals stay as loaded and
  // no density letter is set, but the other values are already calculated.
  OptionsClient client;
  ClientScope scope(&client);
  client.Options.Store[{"SOIC Package Data", "JTmin"}] = "0.5";
  auto g = MakeSOIC();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.5);
  EXPECT_EQ(g->FootprintDef()->DensityLetter, "");
  EXPECT_EQ(g->FootprintDef()->Bref, 10.5);  // 10.3 before any calculation
  EXPECT_EQ(g->GetDescription(), "SOIC, 16-Leads, Body 10.5x7.5mm (max), Pitch 1.27mm, IPC Medium Density");
  // The fillet table now exists, so the level-1 goal of the default package's row replaces the
  // stored 0.5, and the density letter is set.
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.38);
  EXPECT_EQ(g->FootprintDef()->DensityLetter, "N");
}

// ---------------------------------------------------------------- calculation

struct LevelCase {
  // Expected results of Calculate for one density level of the default package.
  int32_t Level;
  double JT, JH, JS, Z, G, X, Y, C, CY, V1, V2, R1;
  const char* Letter;
};

class SOICLevels : public ::testing::TestWithParam<LevelCase> {};

// Only DensityLevel changes between instances; every other input is the loaded default. CH, CB and
// the heel spacings are the same at all three levels.
TEST_P(SOICLevels, DefaultPackageAtEachDensityLevel) {
  const auto& e = GetParam();
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  pd->DensityLevel = e.Level;
  g->Calculate();
  EXPECT_NEAR(pd->CH, 0.66, Eps);
  EXPECT_NEAR(pd->CS, 1.39621, 5e-6);
  EXPECT_NEAR(pd->CB, 0.2, Eps);
  EXPECT_DOUBLE_EQ(pd->Smin, 7.43);
  EXPECT_DOUBLE_EQ(pd->Smax, 8.83);
  EXPECT_DOUBLE_EQ(pd->JTmin, e.JT);
  EXPECT_DOUBLE_EQ(pd->JHmin, e.JH);
  EXPECT_DOUBLE_EQ(pd->JSmin, e.JS);
  EXPECT_DOUBLE_EQ(fd->Zmax, e.Z);
  EXPECT_DOUBLE_EQ(fd->Gmin, e.G);
  EXPECT_DOUBLE_EQ(fd->Xmax, e.X);
  EXPECT_DOUBLE_EQ(fd->Yref, e.Y);
  EXPECT_DOUBLE_EQ(fd->Cref, e.C);
  EXPECT_DOUBLE_EQ(fd->CYExcess, e.CY);
  EXPECT_DOUBLE_EQ(fd->V1ref, e.V1);
  EXPECT_DOUBLE_EQ(fd->V2ref, e.V2);
  EXPECT_DOUBLE_EQ(fd->R1ref, e.R1);
  EXPECT_DOUBLE_EQ(fd->R2ref, 10.5);
  EXPECT_DOUBLE_EQ(fd->Aref, 7.5);
  EXPECT_DOUBLE_EQ(fd->Bref, 10.5);
  EXPECT_DOUBLE_EQ(g->GetComponentBodyWidth(), 7.5);
  EXPECT_DOUBLE_EQ(g->GetComponentBodyLength(), 10.5);
  EXPECT_EQ(fd->DensityLetter, e.Letter);
  // The name encodes the pitch 1.27 as 127, the mean width of 9.97 and 10.63 (10.30) as 1030, the
  // height 2.65 as 265, the 16 leads, and the level letter.
  EXPECT_EQ(g->GetFootprintName(), std::string("SOIC127P1030X265-16") + e.Letter);
  // A second run changes nothing.
  const double z = fd->Zmax, x = fd->Xmax, v2 = fd->V2ref;
  g->Calculate();
  EXPECT_EQ(fd->Zmax, z);
  EXPECT_EQ(fd->Xmax, x);
  EXPECT_EQ(fd->V2ref, v2);
}

// The expected values keep Yref = (Zmax − Gmin) / 2 and Cref = (Zmax + Gmin) / 2, e.g. (11.40 −
// 6.80) / 2 = 2.30 and (11.40 + 6.80) / 2 = 9.10. They also keep V1ref = Zmax + 2 × CY and V2ref =
// 10.5 + 2 × CY, e.g. 11.40 + 0.5 = 11.90 and 10.5 + 0.5 = 11.0.
INSTANTIATE_TEST_SUITE_P(
    Levels, SOICLevels,
    // R1: the gap less 0.8 on the 0.05 grid
    ::testing::Values(LevelCase{0, 0.58, 0.41, 0.07, 11.80, 6.60, 0.70, 2.60, 9.20, 0.5, 12.80, 11.5, 5.8, "M"},
                      LevelCase{1, 0.38, 0.31, 0.02, 11.40, 6.80, 0.60, 2.30, 9.10, 0.25, 11.90, 11.0, 6.0, "N"},
                      LevelCase{2, 0.18, 0.21, 0.02, 11.00, 7.00, 0.60, 2.00, 9.00, 0.1, 11.20, 10.7, 6.2, "L"}));

// The goal table as published: toe, heel, side for levels 0, 1 and 2 of rows 1 to 14.
const double GoalTable[14][3][3] = {
    {{0.58, 0.41, 0.07}, {0.38, 0.31, 0.02}, {0.18, 0.21, 0.02}},
    {{0.57, 0.50, 0.07}, {0.37, 0.40, 0.02}, {0.17, 0.30, 0.02}},
    {{0.60, 0.46, 0.07}, {0.40, 0.36, 0.02}, {0.20, 0.26, 0.02}},
    {{0.59, 0.43, 0.07}, {0.39, 0.33, 0.02}, {0.19, 0.23, 0.02}},
    {{0.60, 0.46, 0.07}, {0.40, 0.36, 0.02}, {0.20, 0.26, 0.02}},
    {{0.60, 0.46, 0.07}, {0.40, 0.36, 0.02}, {0.20, 0.26, 0.02}},
    {{0.55, 0.41, 0.07}, {0.35, 0.31, 0.02}, {0.15, 0.21, 0.02}},
    {{0.60, 0.46, 0.07}, {0.40, 0.36, 0.02}, {0.20, 0.26, 0.02}},
    {{0.60, 0.46, 0.07}, {0.40, 0.36, 0.02}, {0.20, 0.26, 0.02}},
    {{0.65, 0.41, 0.07}, {0.45, 0.31, 0.02}, {0.25, 0.21, 0.02}},
    {{0.65, 0.41, 0.07}, {0.45, 0.31, 0.02}, {0.25, 0.21, 0.02}},
    {{0.59, 0.47, 0.07}, {0.39, 0.37, 0.02}, {0.19, 0.27, 0.02}},
    {{0.64, 0.42, 0.07}, {0.44, 0.32, 0.02}, {0.24, 0.22, 0.02}},
    {{0.64, 0.42, 0.07}, {0.44, 0.32, 0.02}, {0.24, 0.22, 0.02}},
};

// A package with this Hmax and Lmax should select this table row at every level.
struct RowCase {
  double Hmax, Lmax;
  int Row;  // 1-based
  const char* Why;
};

// Rows 3, 5, 6, 8 and 9 have identical goals, as do rows 10 and 11, and rows 13 and 14. Where rows
// share goals, a case confirms the goals but not which of those rows was chosen.
TEST(SOICGenerator, FilletRowBoundariesAtEachLevel) {
  const RowCase cases[] = {
      {10.75, 1.27, 9, "10.75 is the upper bound of rows 1 and 2"},
      {10.4, 1.1, 1, "10.4 and 1.1 are lower bounds"},
      {10.4, 1.09, 2, "Lmax below 1.1"},
      {10.749, 0.5, 2, "just below the upper bound"},
      {10.39, 1.27, 8, "below 10.4"},
      {9.21, 1.27, 8, "lower bound of row 8"},
      {11.117, 1.27, 9, "rows 9 and 10 overlap: row 9 comes first"},
      {11.12, 1.27, 10, "past row 9"},
      {12.1, 1.27, 3, "lower bound of row 3"},
      {12.3, 1.27, 11, "upper bound of row 3"},
      {6.1, 1.27, 4, "lower bound of row 4"},
      {6.09, 1.27, 5, "row 5"},
      {-3, 1.27, 5, "row 5 is open below"},
      {6.3, 1.27, 6, "row 6"},
      {7.31, 1.27, 7, "lower bound of row 7"},
      {13.02, 1.27, 12, "lower bound of row 12"},
      {14.93, 1.27, 13, "row 13 is open above"},
      {100, 1.27, 13, "row 13 is open above"},
  };
  for (const auto& c : cases) {
    for (int32_t level = 0; level < 3; ++level) {
      auto g = MakeSOIC();
      auto pd = g->PackageDef();
      pd->Hmax = c.Hmax;
      pd->Lmax = c.Lmax;
      EXPECT_TRUE(g->ApplyDensityLevel(level)) << c.Why;
      // Row is 1-based, so it is shifted down by one to index GoalTable.
      const auto& e = GoalTable[c.Row - 1][level];
      EXPECT_DOUBLE_EQ(pd->JTmin, e[0]) << c.Why << " level " << level;
      EXPECT_DOUBLE_EQ(pd->JHmin, e[1]) << c.Why << " level " << level;
      EXPECT_DOUBLE_EQ(pd->JSmin, e[2]) << c.Why << " level " << level;
      EXPECT_EQ(g->FootprintDef()->DensityLetter, DensityLevelLetter(level));
      EXPECT_EQ(g->NamePrefix, "SOIC");
    }
  }
}

// Each of the 14 rows carries the family name, a Range3Min of 1.27 and a Range3Max of 0. Row 10
// starts at 11.115, which is why 11.117 lies in both rows 9 and 10.
TEST(SOICGenerator, TableMatchesThePublishedGoals) {
  auto g = MakeSOIC();
  ASSERT_EQ(g->FilletTable.size(), 14u);
  for (size_t r = 0; r < 14; ++r) {
    const auto& row = g->FilletTable[r];
    EXPECT_EQ(row.Name, "SOIC");
    EXPECT_EQ(row.Range3Min, 1.27);
    EXPECT_EQ(row.Range3Max, 0);
    for (int l = 0; l < 3; ++l) {
      EXPECT_EQ(row.Goals[l].Toe, GoalTable[r][l][0]) << r;
      EXPECT_EQ(row.Goals[l].Heel, GoalTable[r][l][1]) << r;
      EXPECT_EQ(row.Goals[l].Side, GoalTable[r][l][2]) << r;
    }
  }
  EXPECT_EQ(g->FilletTable[9].Range1Min, 11.115);
}

// For each group: with its flag off, entered values survive Calculate; with the flag on, Calculate
// replaces them. Kept then fails because the entered values differ from the calculated ones.
TEST(SOICGenerator, EveryCalculateFlagKeepsItsEnteredGroup) {
  struct Group {
    bool TSOICFootprintDefinition::*Flag;
    std::function<void(TFootprintGenerator_SOIC&)> Enter;
    std::function<bool(TFootprintGenerator_SOIC&)> Kept;
  };
  const Group groups[] = {
      {&TSOICFootprintDefinition::CalculateAssembly,
       [](auto& g) { g.FootprintDef()->Aref = 1.5, g.FootprintDef()->Bref = 2.5; },
       [](auto& g) { return g.FootprintDef()->Aref == 1.5 && g.FootprintDef()->Bref == 2.5; }},
      {&TSOICFootprintDefinition::CalculateComponentBody,
       [](auto& g) { g.SetComponentBodyWidth(1.5), g.SetComponentBodyLength(2.5); },
       [](auto& g) { return g.GetComponentBodyWidth() == 1.5 && g.GetComponentBodyLength() == 2.5; }},
      {&TSOICFootprintDefinition::CalculateCompTolerances,
       [](auto& g) { g.PackageDef()->CH = 0.5, g.PackageDef()->CS = 0.6, g.PackageDef()->CB = 0.7; },
       [](auto& g) { return g.PackageDef()->CH == 0.5 && g.PackageDef()->CS == 0.6 && g.PackageDef()->CB == 0.7; }},
      {&TSOICFootprintDefinition::CalculateHeelSpacings,
       [](auto& g) { g.PackageDef()->Smin = 5.5, g.PackageDef()->Smax = 6.5; },
       [](auto& g) { return g.PackageDef()->Smin == 5.5 && g.PackageDef()->Smax == 6.5; }},
      {&TSOICFootprintDefinition::CalculateSilkscreen,
       [](auto& g) { g.FootprintDef()->R1ref = 4.5, g.FootprintDef()->R2ref = 9.5; },
       [](auto& g) { return g.FootprintDef()->R1ref == 4.5 && g.FootprintDef()->R2ref == 9.5; }},
      {&TSOICFootprintDefinition::CalculateCourtyard,
       [](auto& g) { g.FootprintDef()->V1ref = 14.5, g.FootprintDef()->V2ref = 13.5; },
       [](auto& g) { return g.FootprintDef()->V1ref == 14.5 && g.FootprintDef()->V2ref == 13.5; }},
  };
  for (const auto& grp : groups) {
    auto g = MakeSOIC();
    g->FootprintDef()->*grp.Flag = false;
    grp.Enter(*g);
    g->PackageDef()->DensityLevel = 0;
    g->Calculate();
    EXPECT_TRUE(grp.Kept(*g));
    g->FootprintDef()->*grp.Flag = true;
    g->Calculate();
    EXPECT_FALSE(grp.Kept(*g));
  }
}

TEST(SOICGenerator, PitchBelowTheTableFindsNoRow) {
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  // A first Calculate sets the letter "N", which the failed ApplyDensityLevel must leave in place.
  g->Calculate();
  pd->JTmin = 0.9;
  pd->Pitch = 1.0;
  // With the pitch at 1.0 no row matches, so the call returns false and the entered goal 0.9
  // stays.
  EXPECT_FALSE(g->ApplyDensityLevel(0));
  EXPECT_EQ(pd->JTmin, 0.9);
  EXPECT_EQ(g->FootprintDef()->DensityLetter, "N");
  // SOIC's pitch is the family's own: a calculation takes it back to 1.27 mm.
  pd->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pd->Pitch, 1.27);
  EXPECT_EQ(g->FootprintDef()->Pref, 1.27);
  EXPECT_EQ(g->GetFootprintName().back(), 'L');  // the name follows DensityLevel
}

TEST(SOICGenerator, FabricationAndPlacementToleranceEnterEveryPadEquation) {
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  // With default tolerances off, F and P keep the entered values. They enter each equation as F² +
  // P² = 0.01 + 0.04 = 0.05 under the root, and each result lands on the 0.05 grid.
  fd->CalculateDefaultTolerances = false;
  pd->F = 0.1;
  pd->P = 0.2;
  g->Calculate();
  EXPECT_DOUBLE_EQ(fd->Zmax, 11.45);  // 9.97 + 0.76 + sqrt(0.66^2 + 0.01 + 0.04)
  EXPECT_DOUBLE_EQ(fd->Gmin, 6.80);   // 8.83 - 0.62 - sqrt(CS^2 + 0.05)
  EXPECT_DOUBLE_EQ(fd->Xmax, 0.65);   // 0.31 + 0.04 + sqrt(0.04 + 0.05)
  EXPECT_EQ(pd->F, 0.1);
  EXPECT_EQ(pd->P, 0.2);
}

TEST(SOICGenerator, ExactHalfRoundsAwayOnlyForThePadWidth) {
  // A sum that is exactly 4.5 steps of 0.05 in extended precision: the pad width takes it up
  // to 0.25, the pad span to the even 0.20.
  const long double tie = 4.5L * 0.05L;
  ASSERT_EQ(tie / 0.05L, 4.5L);
  // hi is the double nearest the tie, and lo is half of what hi leaves over, so hi + 2·lo rebuilds
  // the tie exactly. With CB, CH, F and P at zero, both the pad width and the pad span reduce to
  // one size plus twice a goal, so each sums to that tie.
  const double hi = static_cast<double>(tie);
  const double lo = static_cast<double>((tie - hi) / 2);
  ASSERT_EQ(static_cast<long double>(hi) + 2.0L * lo, tie);

  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  fd->CalculateDefaultTolerances = false;
  fd->CalculateFootprintValuesFromFillets = false;
  pd->F = 0;
  pd->P = 0;
  pd->Bmin = pd->Bmax = hi;  // CB = 0
  pd->JSmin = lo;
  pd->Hmin = pd->Hmax = hi;  // CH = 0
  pd->JTmin = lo;
  g->Calculate();
  EXPECT_DOUBLE_EQ(fd->Xmax, 0.25);
  EXPECT_DOUBLE_EQ(fd->Zmax, 0.20);
}

TEST(SOICGenerator, EnteredFootprintValuesSurviveWhileSpanAndGapFollow) {
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  fd->CalculateFootprint = false;
  fd->Xmax = 1.1;
  fd->Yref = 2.2;
  fd->Cref = 3.3;
  fd->D2tref = 4.4;
  fd->E2tref = 5.5;
  // Raising Hmax to 11.63 moves the package into row 10, whose level-1 toe goal is 0.45. Zmax =
  // 10.97 + 0.90 + 0.675 = 12.545, which lands on 12.55.
  pd->Hmin += 1;
  pd->Hmax += 1;
  g->Calculate();
  EXPECT_EQ(fd->Xmax, 1.1);
  EXPECT_EQ(fd->Yref, 2.2);
  EXPECT_EQ(fd->Cref, 3.3);
  EXPECT_EQ(fd->D2tref, 4.4);
  EXPECT_EQ(fd->E2tref, 5.5);
  EXPECT_DOUBLE_EQ(fd->Zmax, 12.55);
  EXPECT_DOUBLE_EQ(fd->Gmin, 7.80);
}

TEST(SOICGenerator, EnteredGoalsSurviveWithoutTheTableButTheLetterFollowsTheLevel) {
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  fd->CalculateFootprintValuesFromFillets = false;
  pd->JTmin = 0.5;
  pd->JHmin = 0.45;
  pd->JSmin = 0.05;
  pd->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(pd->JTmin, 0.5);
  EXPECT_EQ(pd->JHmin, 0.45);
  EXPECT_EQ(pd->JSmin, 0.05);
  // The goals were entered rather than read from the table, so no letter is set.
  EXPECT_EQ(fd->DensityLetter, "");
  // The call succeeds, yet the name still ends in M and CYExcess takes level 0's 0.5. Here the
  // stored DensityLevel of 0 decides both, not the argument 2.
  EXPECT_TRUE(g->ApplyDensityLevel(2));
  EXPECT_EQ(pd->JTmin, 0.5);
  EXPECT_EQ(g->GetFootprintName(), "SOIC127P1030X265-16M");
  EXPECT_DOUBLE_EQ(fd->Zmax, 11.65);  // 9.97 + 1.0 + 0.675
  EXPECT_DOUBLE_EQ(fd->CYExcess, 0.5);
}

TEST(SOICGenerator, DefaultTolerancesOffKeepsFPAndExcessAcrossLevels) {
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  fd->CalculateDefaultTolerances = false;
  pd->F = 0.05;
  pd->P = 0.07;
  fd->CYExcess = 0.3;
  // Each level leaves the entered F, P and CYExcess alone, and the courtyard still grows by 2 ×
  // 0.3 past Zmax.
  for (int32_t level : {0, 2, 1}) {
    pd->DensityLevel = level;
    g->Calculate();
    EXPECT_EQ(pd->F, 0.05);
    EXPECT_EQ(pd->P, 0.07);
    EXPECT_EQ(fd->CYExcess, 0.3);
    EXPECT_DOUBLE_EQ(fd->V1ref, fd->Zmax + 0.6);
  }
  // The stored-only flag changes nothing.
  fd->CalculateDefaultTolerances = true;
  fd->CalculateCourtyardExcess = false;
  g->Calculate();
  EXPECT_EQ(fd->CYExcess, 0.25);
}

TEST(SOICGenerator, ApplyCourtyardExcessLevels) {
  auto g = MakeSOIC();
  auto fd = g->FootprintDef();
  g->ApplyCourtyardExcess(0);
  EXPECT_EQ(fd->CYExcess, 0.5);
  g->ApplyCourtyardExcess(2);
  EXPECT_EQ(fd->CYExcess, 0.1);
  // Level 7 is tried right after level 2, so the test only shows that CYExcess ends at 0.1.
  g->ApplyCourtyardExcess(7);
  EXPECT_EQ(fd->CYExcess, 0.1);
  g->ApplyCourtyardExcess(1);
  EXPECT_EQ(fd->CYExcess, 0.25);
}

struct ThermalCase {
  bool Exists;
  double E2max, D2max;
  double E2t, D2t;
};

TEST(SOICGenerator, ThermalPadCases) {
  // The first case adds 0.35 to each side: 3.35 to 3.7 and 4.85 to 5.2. The wide case is held to
  // Gmin − 2 × 0.3 = 6.2. A 0.005 pad, or no thermal pad at all, gives zero. Gmin is unchanged in
  // every case.
  const ThermalCase cases[] = {
      {true, 3.35, 4.85, 3.7, 5.2},
      {true, 6.0, 4.85, 6.2, 5.2},  // too wide: 0.3 mm from each pad row
      {true, 0.005, 4.85, 0, 0},
      {false, 3.35, 4.85, 0, 0},
  };
  for (const auto& c : cases) {
    auto g = MakeSOIC();
    auto pd = g->PackageDef();
    pd->ThermalPadExists = c.Exists;
    pd->E2max = c.E2max;
    pd->D2max = c.D2max;
    g->Calculate();
    EXPECT_DOUBLE_EQ(g->FootprintDef()->Gmin, 6.80);
    EXPECT_DOUBLE_EQ(g->FootprintDef()->E2tref, c.E2t) << c.E2max;
    EXPECT_DOUBLE_EQ(g->FootprintDef()->D2tref, c.D2t) << c.E2max;
  }
}

// ---------------------------------------------------------------- name and description

TEST(SOICGenerator, NameAndDescriptionOfTheDefaultPackage) {
  auto g = MakeSOIC();
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOIC127P1030X265-16N");
  EXPECT_EQ(g->GetDescription(), "SOIC, 16-Leads, Body 10.5x7.5mm (max), Pitch 1.27mm, IPC Medium Density");
  // A thermal pad adds "_HS" after the height field.
  g->PackageDef()->ThermalPadExists = true;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOIC127P1030X265_HS-16N");
  g->PackageDef()->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(g->GetDescription(), "SOIC, 16-Leads, Body 10.5x7.5mm (max), Pitch 1.27mm, IPC High Density");
}

// The span field is the mean of Hmin and Hmax in hundredths of a millimetre, rounded to tens. For
// example, (5.84 + 6.2) / 2 = 6.02 gives 600.
TEST(SOICGenerator, SpanIsTheMeanWidthOnATenGrid) {
  struct {
    double Hmin, Hmax;
    const char* Name;
  } cases[] = {
      {5.8, 6.2, "SOIC127P600X175-8N"},
      {5.84, 6.2, "SOIC127P600X175-8N"},
      // Exact binary halves go to the even ten; 5.9 and 6.2 lie just above 6.05 in binary.
      {6.25, 6.25, "SOIC127P620X175-8N"},
      {6.75, 6.75, "SOIC127P680X175-8N"},
      {5.9, 6.2, "SOIC127P610X175-8N"},
  };
  for (const auto& c : cases) {
    auto g = MakeSOIC();
    auto pd = g->PackageDef();
    pd->Hmin = c.Hmin;
    pd->Hmax = c.Hmax;
    pd->Amax = 1.75;
    pd->Nref = 8;
    g->Calculate();
    EXPECT_EQ(g->GetFootprintName(), c.Name) << c.Hmin << " " << c.Hmax;
  }
}

TEST(SOICGenerator, TypedNameAndDescriptionSurvive) {
  auto g = MakeSOIC();
  // With naming off, the typed name and description survive even though the package and level
  // change.
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MY-SOIC");
  g->SetDescription("typed");
  g->PackageDef()->Hmin = 5;
  g->PackageDef()->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MY-SOIC");
  EXPECT_EQ(g->GetDescription(), "typed");
}

// Calculate throws for a huge, NaN or infinite dimension, and the message names that dimension.
TEST(SOICGenerator, NumbersThatCannotBeWrittenAreAClearError) {
  struct {
    double TSOICPackageDefinition::*Field;
    double Value;
    const char* Named;
  } cases[] = {
      {&TSOICPackageDefinition::Hmax, 1e300, "overall width"},
      {&TSOICPackageDefinition::Amax, std::numeric_limits<double>::quiet_NaN(), "height"},
      {&TSOICPackageDefinition::Dmax, std::numeric_limits<double>::infinity(), "body length"},
  };
  for (const auto& c : cases) {
    auto g = MakeSOIC();
    g->PackageDef()->*c.Field = c.Value;
    try {
      g->Calculate();
      ADD_FAILURE() << "no error for " << c.Named;
    } catch (const EFootprintBuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
    }
  }
}

// ---------------------------------------------------------------- drawing

TEST(SOICBuild, DefaultPadPatternAndCentre) {
  auto g = MakeSOIC();
  g->Calculate();
  auto c = Draw(*g);
  // The centre is (Cref / 2, −(8 − 1) × 1.27 / 2) = (4.55, −4.445). Pin 1 sits at the origin.
  EXPECT_FLOAT_EQ(g->CentreX, 4.55f);
  EXPECT_FLOAT_EQ(g->CentreY, -4.445f);
  auto pads = c.Of("pad");
  ASSERT_EQ(pads.size(), 16u);
  // The left row runs 1 to 8 downwards. The right row is drawn from its top pad, 16, down to 9.
  EXPECT_EQ(PadNames(c), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "16", "15", "14", "13",
                                                   "12", "11", "10", "9"}));
  struct {
    const char* Name;
    float X, Y;
  } at[] = {{"1", 0, 0}, {"8", 0, -8.89f}, {"9", 9.10f, -8.89f}, {"16", 9.10f, 0}};
  for (const auto& a : at) {
    auto p = c.PadNamed(a.Name);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->X, a.X, 1e-5) << a.Name;
    EXPECT_NEAR(p->Y, a.Y, 1e-5) << a.Name;
    // Pad size is Xmax by Yref (0.6 by 2.3), turned 90 degrees.
    EXPECT_FLOAT_EQ(p->SizeX, 0.6f);
    EXPECT_FLOAT_EQ(p->SizeY, 2.3f);
    EXPECT_EQ(p->Rotation, 90.0f);
    EXPECT_EQ(p->Shape, 1);
    EXPECT_EQ(p->Layer, 1);
    EXPECT_EQ(p->Hole, 0.0f);
  }
  // A later draw uses the newly set shape without another Calculate.
  g->SetPadShape(2);
  EXPECT_EQ(Draw(*g).Of("pad")[0].Shape, 2);
}

TEST(SOICBuild, OutlinesOfTheDefaultPackage) {
  auto g = MakeSOIC();
  g->Calculate();
  auto c = Draw(*g);
  // Silkscreen: two lines along the rows, two across the ends, two pin-1 dots.
  auto tracks = c.Of("track");
  ASSERT_EQ(tracks.size(), 4u);
  for (const auto& t : tracks) {
    EXPECT_EQ(t.Layer, 33);
    EXPECT_FLOAT_EQ(t.Width, 0.2f);
  }
  EXPECT_FLOAT_EQ(tracks[0].X, 1.55f);  // 4.55 - 6.0 / 2
  // The ends lie R2ref / 2 = 5.25 above and below the centre: −4.445 + 5.25 = 0.805, and −4.445 −
  // 5.25 = −9.695.
  EXPECT_NEAR(tracks[0].Y, 0.805f, 1e-5);
  EXPECT_NEAR(tracks[0].Y2, -9.695f, 1e-5);
  EXPECT_FLOAT_EQ(tracks[1].X, 7.55f);
  auto arcs = c.Of("arc");
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_EQ(arcs[0].Layer, 33);
  EXPECT_FLOAT_EQ(arcs[0].X, 0);
  EXPECT_FLOAT_EQ(arcs[0].Y, 0.85f);  // beyond pin 1's pad
  EXPECT_FLOAT_EQ(arcs[0].Radius, 0.125f);
  EXPECT_FLOAT_EQ(arcs[0].Width, 0.25f);
  EXPECT_FLOAT_EQ(arcs[1].X, 2.55f);
  EXPECT_NEAR(arcs[1].Y, -0.195f, 1e-5);
  EXPECT_FLOAT_EQ(arcs[1].Radius, 0.3f);
  EXPECT_FLOAT_EQ(arcs[1].Width, 0.6f);
  // Courtyard with its cross.
  auto rects = c.Of("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].Layer, 71);
  // The half sizes are V1ref / 2 = 5.95 and V2ref / 2 = 5.5 around the centre.
  EXPECT_FLOAT_EQ(rects[0].X, 4.55f - 5.95f);
  EXPECT_NEAR(rects[0].Y, -4.445f + 5.5f, 1e-5);
  EXPECT_FLOAT_EQ(rects[0].X2, 4.55f + 5.95f);
  EXPECT_NEAR(rects[0].Y2, -4.445f - 5.5f, 1e-5);
  EXPECT_FLOAT_EQ(rects[0].Width, 0.1f);
  auto cross = c.Of("cross");
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_EQ(cross[0].Layer, 71);
  EXPECT_FLOAT_EQ(cross[0].SizeX, 1);
  // Assembly outline with its pin-1 circle.
  EXPECT_EQ(rects[1].Layer, 69);
  // 4.55 − Aref / 2 = 4.55 − 3.75. The top edge again sits at Bref / 2 = 5.25 above the centre.
  EXPECT_FLOAT_EQ(rects[1].X, 0.8f);
  EXPECT_NEAR(rects[1].Y, 0.805f, 1e-5);
  EXPECT_EQ(arcs[2].Layer, 69);
  EXPECT_NEAR(arcs[2].X, 0.8f + 0.95f, 1e-6);
  EXPECT_NEAR(arcs[2].Y, 0.805f - 0.95f, 1e-6);
  EXPECT_FLOAT_EQ(arcs[2].Radius, 0.5f);
  EXPECT_FLOAT_EQ(arcs[2].Width, 0.1f);
  // Body.
  auto body = c.Of("body");
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].Layer, 69);
  ASSERT_EQ(body[0].Points.size(), 5u);
  // The body covers the assembly rectangle. Its fifth point repeats the first to close the
  // outline.
  EXPECT_FLOAT_EQ(body[0].Points[0].X, 0.8f);
  EXPECT_NEAR(body[0].Points[0].Y, -9.695f, 1e-5);
  EXPECT_FLOAT_EQ(body[0].Points[2].X, 8.3f);
  EXPECT_NEAR(body[0].Points[2].Y, 0.805f, 1e-5);
  EXPECT_EQ(body[0].Points[4].X, body[0].Points[0].X);
  EXPECT_EQ(body[0].Points[4].Y, body[0].Points[0].Y);
  // The standoff is A1min (0.1) and the overall height is Amax (2.65).
  EXPECT_FLOAT_EQ(body[0].Standoff, 0.1f);
  EXPECT_FLOAT_EQ(body[0].Overall, 2.65f);
}

TEST(SOICBuild, OddAndTinyPinCounts) {
  auto g = MakeSOIC();
  g->Calculate();
  auto fd = g->FootprintDef();
  // Zero leads draw no pads.
  fd->Nref = 0;
  EXPECT_TRUE(Draw(*g).Of("pad").empty());
  fd->Nref = 1;
  // A single pad goes to the right row at (Cref, 0).
  auto one = Draw(*g);
  ASSERT_EQ(one.Of("pad").size(), 1u);
  EXPECT_FLOAT_EQ(one.Of("pad")[0].X, 9.10f);
  EXPECT_FLOAT_EQ(one.Of("pad")[0].Y, 0);
  fd->Nref = 7;
  // With 7 leads, the left row takes 3 and the right row takes 4, its bottom pad 4 lying 3 pitches
  // down.
  auto seven = Draw(*g);
  EXPECT_EQ(PadNames(seven), (std::vector<std::string>{"1", "2", "3", "7", "6", "5", "4"}));
  EXPECT_FLOAT_EQ(seven.PadNamed("4")->X, 9.10f);
  EXPECT_NEAR(seven.PadNamed("4")->Y, -3 * 1.27f, 1e-5);
  EXPECT_NEAR(seven.PadNamed("3")->Y, -2 * 1.27f, 1e-5);
}

TEST(SOICBuild, AbsentPinsLeaveOnlyTheirPadsOut) {
  // Comma-separated, space-separated and quoted forms all leave out pins 3 and 5. Every remaining
  // pad keeps the exact position it had in the full drawing.
  for (const char* text : {"3,5", "3 5", " 5 , \"3\" "}) {
    auto g = MakeSOIC();
    g->Calculate();
    auto full = Draw(*g);
    g->SetAbsentPins(text);
    EXPECT_EQ(g->PackageDef()->AbsentPins, text);
    auto c = Draw(*g);
    EXPECT_EQ(c.Of("pad").size(), 14u) << text;
    EXPECT_EQ(c.PadNamed("3"), nullptr);
    EXPECT_EQ(c.PadNamed("5"), nullptr);
    for (const auto& p : c.Of("pad")) {
      auto f = full.PadNamed(p.Name);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(p.X, f->X);
      EXPECT_EQ(p.Y, f->Y);
    }
  }
  auto g = MakeSOIC();
  // "03" removes nothing, so an entry must spell the pin number exactly.
  g->SetAbsentPins("03");
  EXPECT_EQ(Draw(*g).Of("pad").size(), 16u);
}

TEST(SOICBuild, ThermalPadWithItsViaGrid) {
  auto g = MakeSOIC();
  auto pd = g->PackageDef();
  pd->ThermalPadExists = true;
  pd->E2max = 3.35;
  pd->D2max = 4.85;
  g->SetAbsentPins("17");
  // Pin 17, one past the 16 leads, is the thermal pad.
  g->Calculate();
  auto c = Draw(*g);
  auto tp = c.PadNamed("17");
  ASSERT_NE(tp, nullptr);  // never left out by the absent pins
  EXPECT_EQ(tp->Shape, 2);
  EXPECT_FLOAT_EQ(tp->X, 4.55f);
  EXPECT_FLOAT_EQ(tp->Y, -4.445f);
  // The pad is D2tref (5.2) long and E2tref (3.7) wide, turned 90 degrees like the lead pads.
  EXPECT_FLOAT_EQ(tp->SizeX, 5.2f);
  EXPECT_FLOAT_EQ(tp->SizeY, 3.7f);
  EXPECT_EQ(tp->Rotation, 90.0f);
  auto vias = c.Of("via");
  ASSERT_EQ(vias.size(), 12u);  // 4 rows by 3 columns
  // The columns lie at −1.2, 0 and +1.2 from the centre. The rows run from +1.8 down to −1.8.
  EXPECT_NEAR(vias[0].X, 4.55f - 1.2f, 1e-5);
  EXPECT_NEAR(vias[0].Y, -4.445f + 1.8f, 1e-5);
  EXPECT_NEAR(vias[2].X, 4.55f + 1.2f, 1e-5);
  EXPECT_NEAR(vias[11].Y, -4.445f - 1.8f, 1e-5);
  EXPECT_EQ(vias[0].Layer, 74);
  EXPECT_FLOAT_EQ(vias[0].SizeX, 0.66f);
  EXPECT_FLOAT_EQ(vias[0].Hole, 0.33f);
  EXPECT_EQ(g->GetFootprintName(), "SOIC127P1030X265_HS-16N");

  auto fd = g->FootprintDef();
  fd->CalculateFootprint = false;
  // With calculation off, the entered 1.0 mm pad holds a single centred via.
  fd->E2tref = fd->D2tref = 1.0;
  auto one = Draw(*g).Of("via");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FLOAT_EQ(one[0].X, 4.55f);
  EXPECT_FLOAT_EQ(one[0].Y, -4.445f);
  // A 0.5 mm pad is still drawn but holds no via.
  fd->E2tref = fd->D2tref = 0.5;
  auto small = Draw(*g);
  EXPECT_NE(small.PadNamed("17"), nullptr);
  EXPECT_TRUE(small.Of("via").empty());
  // A zero width draws no thermal pad at all.
  fd->E2tref = 0;
  EXPECT_EQ(Draw(*g).PadNamed("17"), nullptr);
}

TEST(SOICBuild, SilkscreenMakesWayForAWideThermalPad) {
  auto g = MakeSOIC();
  g->PackageDef()->ThermalPadExists = true;
  g->Calculate();
  auto fd = g->FootprintDef();
  fd->CalculateFootprint = false;
  fd->E2tref = 5.5;  // not smaller than R1 - 0.8 = 5.2
  fd->D2tref = 7.0;  // R2 - 0.8 = 9.7 > 7.0: the end lines stay
  // The lines along the rows give way to the pad, leaving only the two end lines.
  auto c = Draw(*g);
  auto tracks = c.Of("track");
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].Y, tracks[0].Y2);  // across the ends
  int silkDots = 0;
  for (const auto& a : c.Of("arc")) silkDots += a.Layer == 33;
  EXPECT_EQ(silkDots, 1);  // neither R1 - 3.8 > E2t nor R2 - 3.8 > D2t
  fd->D2tref = 6.0;        // R2 - 3.8 = 6.7 > 6.0: the corner dot returns
  silkDots = 0;
  for (const auto& a : Draw(*g).Of("arc")) silkDots += a.Layer == 33;
  EXPECT_EQ(silkDots, 2);
}

TEST(SOICBuild, EachEnabledFlagRemovesExactlyItsDrawing) {
  // Turning one drawing off must leave the counts of every other kind at their defaults: 4 tracks,
  // 2 rects, 1 cross, 3 arcs and 1 body.
  struct {
    void (TFootprintGenerator::*Set)(bool);
    size_t Tracks, Rects, Crosses, Arcs, Bodies;
  } cases[] = {
      {&TFootprintGenerator::SetSilkscreenEnabled, 0, 2, 1, 1, 1},
      {&TFootprintGenerator::SetCourtyardEnabled, 4, 1, 0, 3, 1},
      {&TFootprintGenerator::SetAssemblyEnabled, 4, 1, 1, 2, 1},
      {&TFootprintGenerator::SetComponentBodyEnabled, 4, 2, 1, 3, 0},
  };
  for (const auto& k : cases) {
    auto g = MakeSOIC();
    g->Calculate();
    (g.get()->*k.Set)(false);
    auto c = Draw(*g);
    EXPECT_EQ(c.Of("pad").size(), 16u);
    EXPECT_EQ(c.Of("track").size(), k.Tracks);
    EXPECT_EQ(c.Of("rect").size(), k.Rects);
    EXPECT_EQ(c.Of("cross").size(), k.Crosses);
    EXPECT_EQ(c.Of("arc").size(), k.Arcs);
    EXPECT_EQ(c.Of("body").size(), k.Bodies);
  }
}

// ---------------------------------------------------------------- limits and stored values

TEST(SOICLimits, PadCountAtAndAboveTheLimit) {
  auto g = MakeSOIC();
  g->Calculate();
  g->FootprintDef()->Nref = 10000;
  // A pitch of 0.1 keeps both 5000-pad rows within 500 mm, well inside the board.
  g->FootprintDef()->Pref = 0.1;
  EXPECT_EQ(Draw(*g).Of("pad").size(), 10000u);
  g->FootprintDef()->Nref = 10001;
  RecordingCanvas c;
  EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError);
  // The pad limit is checked before the first item is drawn.
  EXPECT_TRUE(c.Items.empty());
  // The build refuses before it touches the component (none is given here).
  g->FootprintDef()->Nref = std::numeric_limits<int32_t>::max();
  EXPECT_THROW(g->BuildFootprint({}), EFootprintBuildError);
}

TEST(SOICLimits, ThermalPadWithTooManyVias) {
  auto g = MakeSOIC();
  g->PackageDef()->ThermalPadExists = true;
  g->Calculate();
  auto fd = g->FootprintDef();
  fd->CalculateFootprint = false;
  fd->E2tref = fd->D2tref = 120.0;  // 100 by 100 vias: exactly the limit
  EXPECT_EQ(Draw(*g).Of("via").size(), 10000u);
  // 1e30 mm would need far more than 10000 vias; the refusal names them and draws nothing.
  fd->E2tref = fd->D2tref = 1e30;
  RecordingCanvas c;
  try {
    g->DrawFootprint(c);
    FAIL() << "no error";
  } catch (const EFootprintBuildError& e) {
    EXPECT_NE(std::string(e.what()).find("vias"), std::string::npos);
  }
  EXPECT_TRUE(c.Items.empty());
}

TEST(SOICLimits, LengthsBeyondTheBoardAreRefusedBeforeDrawing) {
  // Each setter makes one length non-finite or longer than the board. V1ref 20000 gives a
  // courtyard reaching 10000 mm from its centre.
  auto set = std::vector<std::function<void(TSOICFootprintDefinition&)>>{
      [](auto& f) { f.Pref = 1e6; },
      [](auto& f) { f.Cref = std::numeric_limits<double>::quiet_NaN(); },
      [](auto& f) { f.Xmax = std::numeric_limits<double>::infinity(); },
      [](auto& f) { f.V1ref = 20000; },
      [](auto& f) { f.ComponentBodyWidth = -1e9; },
  };
  for (size_t i = 0; i < set.size(); ++i) {
    auto g = MakeSOIC();
    g->Calculate();
    set[i](*g->FootprintDef());
    try {
      g->BuildFootprint({});
      FAIL() << "case " << i;
    } catch (const EFootprintBuildError& e) {
      EXPECT_NE(std::string(e.what()).find("beyond the board range"), std::string::npos) << e.what();
    }
  }
}

// A number the name or description can't take stops the calculation at its first naming,
// before the pad values are worked out, with the same message as the naming itself.
TEST(SOICLimits, UnnameableValuesStopTheCalculationAtTheFirstNaming) {
  struct Case {
    std::function<void(TSOICPackageDefinition&)> Set;
    const char* Message;
  } cases[] = {
      {[](auto& p) { p.Hmax = 1e30; }, "The overall width is out of range for the footprint name"},
      {[](auto& p) { p.Amax = 1e30; }, "The height is out of range for the footprint name"},
      {[](auto& p) { p.Dmax = std::numeric_limits<double>::quiet_NaN(); }, "The body length is not a number"},
      {[](auto& p) { p.Emax = std::numeric_limits<double>::infinity(); }, "The body width is not a number"},
  };
  for (const auto& c : cases) {
    auto g = MakeSOIC();
    g->Calculate();
    const std::string name = g->GetFootprintName(), description = g->GetDescription();
    // 123 marks Zmax; finding it unchanged after the throw shows the pad values were not
    // recomputed.
    g->FootprintDef()->Zmax = 123;
    c.Set(*g->PackageDef());
    try {
      g->Calculate();
      ADD_FAILURE() << c.Message;
    } catch (const EFootprintBuildError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    EXPECT_EQ(g->FootprintDef()->Zmax, 123) << c.Message;
    EXPECT_EQ(g->GetFootprintName(), name) << c.Message;
    EXPECT_EQ(g->GetDescription(), description) << c.Message;
  }
}

// The range check names the pad and its first length that no board coordinate holds.
TEST(SOICLimits, RangeCheckNamesThePadLength) {
  TBoardRangeCheck check;
  // 5000.5 mm lies inside the roughly 5454.6 mm board.
  EXPECT_NO_THROW(check.Pad(1, 1, 0, 5000.5f, 1, 1, 90, "7", 0));  // far out, still on the board
  try {
    // The Y position and SizeX are both out of range; the message names the Y position.
    check.Pad(1, 1, 0, 6000, 1e7f, 1, 90, "7", 0);
    ADD_FAILURE() << "no error";
  } catch (const EFootprintBuildError& e) {
    EXPECT_STREQ(e.what(), "Pad 7 Y (6000 mm) lies beyond the board range");
  }
}

TEST(SOICLimits, AbsurdStoredValuesLoadAndAreRefusedOnlyWhenBuilt) {
  OptionsClient client;
  ClientScope scope(&client);
  client.Options.Store[{"SOIC Footprint Data", "Nref"}] = "2000000000";
  client.Options.Store[{"SOIC Package Data", "D2max"}] = "1e200";
  client.Options.Store[{"SOIC Package Data", "E2max"}] = "1e200";
  client.Options.Store[{"SOIC Package Data", "ThermalPadExists"}] = "-1";
  auto g = MakeSOIC();
  g->Calculate();
  // The loaded lead count of 2000000000 passes Calculate but is refused at build time.
  EXPECT_THROW(g->BuildFootprint({}), EFootprintBuildError);
  g->FootprintDef()->Nref = 16;
  EXPECT_THROW(g->BuildFootprint({}), EFootprintBuildError);  // the via grid
  g->PackageDef()->ThermalPadExists = false;
  // Without the thermal pad the huge D2max and E2max no longer matter, and the 16 pads draw.
  g->Calculate();
  EXPECT_EQ(Draw(*g).Of("pad").size(), 16u);
  // Keeps the destructor from writing the absurd values back to the store.
  g->SaveOnDestroy = false;
}

TEST(SOICStore, AbsentPinsOfABatchRunDoNotReachTheWizard) {
  OptionsClient client;
  ClientScope scope(&client);
  // A stored AbsentPins entry is not taken into a new generator: both its list and its text start
  // empty.
  client.Options.Store[{"SOIC Package Data", "AbsentPins"}] = "3,5";
  auto g = MakeSOIC();
  EXPECT_EQ(g->AbsentPinList.Count(), 0);
  EXPECT_EQ(g->PackageDef()->AbsentPins, "");
  g->Calculate();
  EXPECT_EQ(Draw(*g).Of("pad").size(), 16u);
}

TEST(SOICStore, ValuesSetOnAGeneratorReachTheNextOne) {
  OptionsClient client;
  ClientScope scope(&client);
  {
    auto g = MakeSOIC();
    g->PackageDef()->Hmin = 5.8;
    g->PackageDef()->DensityLevel = 2;
    g->FootprintDef()->CalculateSilkscreen = false;
    g->SetCourtyardEnabled(false);
    g->SetCourtyardLayer(60);
    // Free saves the values, since SaveOnDestroy is on by default.
    TFootprintGenerator::Free(std::move(g));
  }
  EXPECT_EQ((client.Options.Store[{"SOIC Footprint Data", "CourtyardEnabled"}]), "0");
  auto g = MakeSOIC();
  EXPECT_EQ(g->PackageDef()->Hmin, 5.8);
  EXPECT_EQ(g->PackageDef()->DensityLevel, 2);
  EXPECT_EQ((client.Options.Store[{"SOIC Footprint Data", "CalculateSilkscreen"}]), "0");
  // The shared drawing settings and a package's "Use calculated" boxes start afresh with every
  // generator.
  EXPECT_TRUE(g->FootprintDef()->CalculateSilkscreen);
  EXPECT_TRUE(g->GetCourtyardEnabled());
  // The courtyard layer returns to 71 even though 60 was set before Free.
  EXPECT_EQ(g->GetCourtyardLayer(), 71);
  g->Calculate();
  // The stored DensityLevel 2 makes the next generator's name end in L.
  EXPECT_EQ(g->GetFootprintName().back(), 'L');

  // Another prefix keeps its own values.
  auto other = MakeSOIC("SOP");
  EXPECT_EQ(other->PackageDef()->Hmin, 9.97);
}

TEST(SOICStore, NothingIsSavedWithoutSaveOnDestroy) {
  OptionsClient client;
  ClientScope scope(&client);
  auto g = MakeSOIC();
  // With saving off, even Free writes nothing, so the store stays empty.
  g->SaveOnDestroy = false;
  g->PackageDef()->Hmin = 1;
  TFootprintGenerator::Free(std::move(g));
  EXPECT_TRUE(client.Options.Store.empty());
}

// ---------------------------------------------------------------- pages

namespace {
class FakePage : public TFamilyPage {
 public:
  explicit FakePage(int32_t Index) : Index_(Index) {}
  TFrame* GetFrame() override { return reinterpret_cast<TFrame*>(&Index_); }
  bool SaveToDefinition() override { return ++Saves, Index_ != 3; }
  bool LoadFromDefinition() override { return ++Loads, true; }
  void ShowPreview() override { ++Previews; }
  int Saves = 0, Loads = 0, Previews = 0;

 private:
  int32_t Index_;
};
}  // namespace

TEST(SOICPages, PagesPlugInThroughTheFactoryAndDispatchByFrame) {
  std::vector<FakePage*> made;
  // The factory is a static setting. The test resets it to null at the end so later tests build
  // without pages.
  TFootprintGenerator_SOIC::SetPageFactory([&](TFootprintGenerator&, int32_t i) {
    auto p = std::make_unique<FakePage>(i);
    made.push_back(p.get());
    return p;
  });
  auto g = MakeSOIC();
  // Constructing the generator calls the factory for no page.
  EXPECT_TRUE(made.empty());  // the batch never makes pages
  g->CreatePages();
  ASSERT_EQ(made.size(), 10u);
  // A second CreatePages makes no further pages.
  g->CreatePages();
  EXPECT_EQ(made.size(), 10u);
  TFrameInfo info;
  g->GetPageInfo(3, info);
  EXPECT_EQ(info.Frame, made[3]->GetFrame());
  EXPECT_EQ(info.Title, "SOIC Solder Fillets");
  EXPECT_TRUE(g->ValidatePage(made[2]->GetFrame()));
  EXPECT_FALSE(g->ValidatePage(made[3]->GetFrame()));
  EXPECT_TRUE(g->LoadPage(made[5]->GetFrame()));
  g->ShowPagePreview(made[5]->GetFrame());
  EXPECT_EQ(made[2]->Saves, 1);
  EXPECT_EQ(made[5]->Loads, 1);
  EXPECT_EQ(made[5]->Previews, 1);
  int foreign = 0;
  // A frame no page owns is refused.
  EXPECT_FALSE(g->ValidatePage(reinterpret_cast<TFrame*>(&foreign)));
  TFootprintGenerator_SOIC::SetPageFactory(nullptr);
}

// Each call returns a new object for the caller to own, or null on both calls.
TEST(SOICGenerator, PackagePictureIsANewObjectOrNone) {
  auto g = MakeSOIC();
  std::unique_ptr<vcl::TBitmap> a(g->CreatePackageBitmap());
  std::unique_ptr<vcl::TBitmap> b(g->CreatePackageBitmap());
  EXPECT_EQ(a == nullptr, b == nullptr);
  if (a) { EXPECT_NE(a.get(), b.get()); }
}

// ---------------------------------------------------------------- comma text

TEST(SOICAbsentPins, CommaTextRules) {
  // Spaces separate items like commas, quotes group text containing commas, and a doubled quote
  // inside quotes stands for one quote. Empty input gives no items, while an empty field between
  // commas stays as an empty item.
  EXPECT_EQ(ParseCommaText("3,5"), (std::vector<std::string>{"3", "5"}));
  EXPECT_EQ(ParseCommaText(" 3  5 "), (std::vector<std::string>{"3", "5"}));
  EXPECT_EQ(ParseCommaText("\"1,2\",\"a \"\"b\"\"\""), (std::vector<std::string>{"1,2", "a \"b\""}));
  EXPECT_EQ(ParseCommaText(""), std::vector<std::string>{});
  EXPECT_EQ(ParseCommaText("3,,5"), (std::vector<std::string>{"3", "", "5"}));
  TAbsentPinList l;
  // "A1" matches no pin number, while "7" and the quoted "12" do.
  l.SetCommaText("A1, 7");
  EXPECT_TRUE(l.Contains(7));
  EXPECT_FALSE(l.Contains(1));
  l.SetCommaText("\"12\"");
  EXPECT_TRUE(l.Contains(12));
}
