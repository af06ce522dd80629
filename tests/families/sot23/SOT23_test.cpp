// SOT23 family: stored values, fillet goal rules, calculation at every density level, the
// Calculate flags, name, description and drawing.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "DualRowTestSupport.h"
#include "FootprintGenerator_SOT23.h"
#include "PackageCheck.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_SOT23;

// Clears the client with SetClient(nullptr) and then creates a new generator under the "SOT23"
// prefix. Each test that calls it gets its own generator, with no values carried over from an
// earlier test's generator object.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("SOT23", nullptr, nullptr);
}

// Five or six leads, set as the package page and the batch do.
void MakeLeads(Gen& g, int N) {
  // The lead count goes into the package record and the subtype into the footprint record, so both
  // must be set together. The subtype mapping is 3 to 0, 5 to 1, and any other count to 2, so six
  // leads give 2.
  g.PackageDef()->Nref = N;
  g.FootprintDef()->CompSubType = N == 3 ? 0 : (N == 5 ? 1 : 2);
}

// Each pin number is checked against its expected value, and both the name and the description are
// checked before and after the first Calculate.
TEST(SOT23Generator, FreshGeneratorCarriesThePlaceholderName) {
  auto g = Fresh();
  // Before any Calculate, the name is the stored placeholder and is not built from the package.
  EXPECT_EQ(g->GetFootprintName(), "SOT23127P600-8N");
  EXPECT_EQ(g->NamePrefix, "SOT23");
  EXPECT_EQ(g->GetTypeName(), "SOT23");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Transistor");
  EXPECT_EQ(g->GetIncludedPackages(), "3-Leads, 5-Leads, 6-Leads");
  // There are ten pages, so the valid page indexes are 0 through 9; PageListAndForeignFrames
  // probes both ends of that range.
  EXPECT_EQ(g->GetPageCount(), 10);
  // Calculate builds the name from the default package at density level 1. The "95" follows the
  // 0.95 mm pitch, "-3" is the lead count and "N" is the level-1 suffix.
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOT95P245X110-3N");
  EXPECT_EQ(g->GetDescription(), "SOT23, 3-Leads, Body 3.0x2.6mm (max), Pitch 0.95mm, IPC Medium Density");
}

// A lead count no SOT23 has (an edited store) is refused saying which counts there are.
TEST(SOT23Generator, ALeadCountOtherThanThreeFiveOrSixIsRefusedSayingWhich) {
  // Only 3, 5 and 6 pass. Any other count gives exactly one finding, and the finding names the
  // count that was given.
  auto g = Fresh();
  // The host tests show a generator storing its values when it is freed. Clearing this flag keeps
  // the edited lead counts out of the store.
  g->SaveOnDestroy = false;
  for (const int n : {3, 5, 6, 4, 0}) {
    g->PackageDef()->Nref = n;
    TPackageCheck check;
    g->CheckPackage(check);
    if (n == 3 || n == 5 || n == 6) {
      EXPECT_TRUE(check.Empty()) << check.Text();
      continue;
    }
    // This is an ASSERT rather than an EXPECT so that Findings()[0] below is never read from an
    // empty list.
    ASSERT_EQ(check.Findings().size(), 1u) << n;
    // Text() puts the field name "PinCount" in front of the count, while the finding's Words start
    // with the count itself.
    EXPECT_EQ(check.Text(), "PinCount " + std::to_string(n) + " (not 3, 5 or 6)");
    EXPECT_EQ(check.Findings()[0].Words, std::to_string(n) + " is not 3, 5 or 6");
  }
}

// Spot-checks the page titles and descriptions. Indexes -1 and 10 fall one step outside the ten
// pages and must leave the frame, title and description all empty.
TEST(SOT23Generator, PageListAndForeignFrames) {
  auto g = Fresh();
  TFrameInfo info;
  g->GetPageInfo(0, info);
  EXPECT_EQ(info.Title, "SOT23 Package Overall Dimensions");
  EXPECT_EQ(info.Description, "Enter the required package values.");
  g->GetPageInfo(8, info);
  EXPECT_EQ(info.Title, "SOT23 Courtyard, Assembly and Component Body Information");
  EXPECT_EQ(info.Description,
            "The mechanical dimensions can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  g->GetPageInfo(9, info);
  EXPECT_EQ(info.Title, "SOT23 Footprint Description");
  // Index 10 equals GetPageCount(), so it is the first index past the end.
  for (int i : {-1, 10}) {
    g->GetPageInfo(i, info);
    EXPECT_TRUE(info.Frame == nullptr && info.Title.empty() && info.Description.empty()) << i;
  }
  // With a null page, both validating and loading report false.
  EXPECT_FALSE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
  // The bitmap is owned by the unique_ptr and released at scope end. The test only needs creating
  // it to succeed.
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
}

// Checks the values that one Calculate derives from the stored default package at density level 1.
TEST(SOT23Generator, DefaultPackageAtLevelOne) {
  auto g = Fresh();
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // CE and CB come out of floating-point arithmetic on the package limits, so they are compared
  // within 1e-12 rather than exactly.
  EXPECT_NEAR(pk->CE, 0.3, 1e-12);
  EXPECT_NEAR(pk->CB, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(pk->Smin, 1.1);
  EXPECT_EQ(pk->JSmin, 0.03);
  EXPECT_EQ(pk->JTmin, 0.38);
  EXPECT_EQ(pk->JHmin, 0.34);
  // Zmax 3.35 and Gmin 0.3 give (3.35 - 0.3) / 0.1 = 30.5. Yref 1.55 is 0.05 x 31, so the half
  // rounds up here.
  EXPECT_EQ(fp->Zmax, 3.35);
  EXPECT_DOUBLE_EQ(fp->Gmin, 0.3);
  EXPECT_EQ(fp->Xmax, 0.6);
  EXPECT_DOUBLE_EQ(fp->Yref, 1.55);
  // Cref is G + Y, which is 0.3 + 1.55 = 1.85.
  EXPECT_DOUBLE_EQ(fp->Cref, 1.85);
  // V1ref is Zmax plus twice the level-1 courtyard excess: 3.35 + 2 x 0.25 = 3.85.
  EXPECT_DOUBLE_EQ(fp->V1ref, 3.85);
  EXPECT_DOUBLE_EQ(fp->V2ref, 3.5);
  EXPECT_EQ(fp->Aref, 1.4);
  EXPECT_EQ(fp->Bref, 3.0);
  // The component body size reads the same values as Aref and Bref.
  EXPECT_EQ(g->GetComponentBodyWidth(), 1.4);
  EXPECT_EQ(g->GetComponentBodyLength(), 3.0);
  // ((0.3 + 1.4) / 2) to 0.1 is 0.8, less 0.4
  EXPECT_DOUBLE_EQ(fp->R1ref, 0.4);
  // R2ref takes the package length, Dmax 3.0. FiveLeadWidthByGap shows it is reset to that value
  // on every Calculate.
  EXPECT_EQ(fp->R2ref, 3.0);
  EXPECT_EQ(fp->DensitySuffix, "N");
  EXPECT_TRUE(g->GetSilkscreenEnabled());
}

// Holds one density level with its expected toe and heel goals, courtyard excess, V2ref, name
// suffix letter and density words.
struct LevelCase {
  int Level;
  double JT, JH, CY, V2;
  const char* Letter;
  const char* Density;
};

class SOT23Levels : public ::testing::TestWithParam<LevelCase> {};

// For three leads at the default package, the side goal stays 0.03 at every level. Only the last
// letter of the name and the density words at the end of the description change between levels.
TEST_P(SOT23Levels, ThreeLeadGoalsLetterTextAndExcess) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JSmin, 0.03);
  EXPECT_EQ(fp->CYExess, c.CY);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(fp->DensitySuffix, c.Letter);
  EXPECT_EQ(g->GetFootprintName(), std::string("SOT95P245X110-3") + c.Letter);
  EXPECT_EQ(g->GetDescription(), std::string("SOT23, 3-Leads, Body 3.0x2.6mm (max), Pitch 0.95mm, ") + c.Density);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, SOT23Levels,
                         // V2ref: Dmax 3.0 plus twice the excess
                         ::testing::Values(LevelCase{0, 0.58, 0.44, 0.5, 4.0, "M", "IPC Low Density"},
                                           LevelCase{1, 0.38, 0.34, 0.25, 3.5, "N", "IPC Medium Density"},
                                           LevelCase{2, 0.18, 0.24, 0.1, 3.2, "L", "IPC High Density"}));

// Pads and spacing at the outer density levels, worked out by hand: Z = Emin + 2 JT +
// sqrt(CE^2 + F^2 + P^2) down to 0.05, G = Smax - 2 JH - sqrt(CS^2 + F^2 + P^2) down to 0.1,
// X = Bmin + 2 JS + sqrt(CB^2 + F^2 + P^2) to 0.05, Y = 0.05 x Round((Z - G) / 0.1), C = G + Y.
TEST(SOT23Levels, PadsAtDensityLevelsZeroAndTwo) {
  const struct {
    const char* What;
    int Leads, Level;
    double Emin, Emax, Lmin, Lmax, Bmin, Bmax;
    double Z, G, Y, X, C;
  } cases[] = {
      // 3 leads, Emax 2.55 > 2.0, Bmax 0.5 (side 0.02); CE 0.3, CS = sqrt(0.09 + 0.08) = 0.4123,
      // Smin 1.25, Smax 1.6623, CB 0.2:
      //   M (0.58, 0.44): Z = 2.25 + 1.16 + 0.3317 = 3.7417 -> 3.70; G = 1.6623 - 0.88 - 0.4359
      //     = 0.3464 -> 0.3; X = 0.3 + 0.04 + 0.2449 = 0.5849 -> 0.60; Y = 0.05 x 34 = 1.70
      //   L (0.18, 0.24): Z 2.9417 -> 2.90; G 0.7464 -> 0.7; Y = 0.05 x 22 = 1.10
      {"3 leads M", 3, 0, 2.25, 2.55, 0.3, 0.5, 0.3, 0.5, 3.70, 0.3, 1.70, 0.60, 2.00},
      {"3 leads L", 3, 2, 2.25, 2.55, 0.3, 0.5, 0.3, 0.5, 2.90, 0.7, 1.10, 0.60, 1.80},
      // 5 leads, Lmax 0.55 and Emax 3.0 (category 8), Bmax 0.5 (side row 5); CE 0.35,
      // CS = sqrt(0.1225 + 0.08) = 0.45, Smin 1.55, Smax 2.0:
      //   M (toe 0.34, heel 0.18, side 0.08): Z = 2.65 + 0.68 + 0.3775 = 3.7075 -> 3.70;
      //     G = 2.0 - 0.36 - 0.4717 = 1.1683 -> 1.1; X = 0.3 + 0.16 + 0.2449 = 0.7049 -> 0.70; Y 1.30
      //   L (0.14, -0.02, 0.03): Z 3.3075 -> 3.30; G 1.5683 -> 1.5; X 0.6049 -> 0.60; Y 0.90
      {"5 leads M", 5, 0, 2.65, 3.0, 0.35, 0.55, 0.3, 0.5, 3.70, 1.1, 1.30, 0.70, 2.40},
      {"5 leads L", 5, 2, 2.65, 3.0, 0.35, 0.55, 0.3, 0.5, 3.30, 1.5, 0.90, 0.60, 2.40},
  };
  // Each case starts from a fresh generator, so no pad values from an earlier case feed into the
  // next Calculate.
  for (const auto& c : cases) {
    auto g = Fresh();
    MakeLeads(*g, c.Leads);
    auto* pk = g->PackageDef();
    pk->DensityLevel = c.Level;
    // The package limits are set before Calculate, so CE, CS and CB are derived from them as in
    // the worked comment.
    pk->Emin = c.Emin, pk->Emax = c.Emax, pk->Lmin = c.Lmin, pk->Lmax = c.Lmax, pk->Bmin = c.Bmin, pk->Bmax = c.Bmax;
    g->Calculate();
    const auto* fp = g->FootprintDef();
    // The results are products of 0.05 or 0.1 steps in floating point, so they are compared within
    // 1e-9. C = G + Y: 0.3 + 1.70 = 2.00, and both five-lead rows reach 2.40 from different G and
    // Y.
    EXPECT_NEAR(fp->Zmax, c.Z, 1e-9) << c.What;
    EXPECT_NEAR(fp->Gmin, c.G, 1e-9) << c.What;
    EXPECT_NEAR(fp->Yref, c.Y, 1e-9) << c.What;
    EXPECT_NEAR(fp->Xmax, c.X, 1e-9) << c.What;
    EXPECT_NEAR(fp->Cref, c.C, 1e-9) << c.What;
  }
}

// Each row sits just either side of a bound. For three leads, Bmax 0.46 keeps the side goal at
// 0.03 while 0.47 lowers it to 0.02. Emax 2.0 lowers the heel goal (0.15 rather than 0.44 at level
// 0), while 2.01 keeps the usual 0.24 at level 2. The toe goal follows only the level.
TEST(SOT23Goals, ThreeLeadRuleBySideWidthAndSpan) {
  struct {
    double Bmax, Emax;
    int Level;
    double JT, JH, JS;
  } rows[] = {
      {0.46, 2.6, 1, 0.38, 0.34, 0.03}, {0.47, 2.6, 1, 0.38, 0.34, 0.02}, {0.58, 2.0, 0, 0.58, 0.15, 0.02},
      {0.59, 2.0, 2, 0.18, -0.05, 0.01}, {0.3, 2.01, 2, 0.18, 0.24, 0.03},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    g->PackageDef()->Bmax = r.Bmax;
    g->PackageDef()->Emax = r.Emax;
    // ApplyDensityLevel is called on its own, without Calculate, so only the goals are under test.
    g->ApplyDensityLevel(r.Level);
    EXPECT_EQ(g->PackageDef()->JTmin, r.JT) << r.Bmax << " " << r.Emax;
    EXPECT_EQ(g->PackageDef()->JHmin, r.JH) << r.Bmax << " " << r.Emax;
    EXPECT_EQ(g->PackageDef()->JSmin, r.JS) << r.Bmax << " " << r.Emax;
  }
}

// SideGoal is static and reads only Bmax and the level. In every row, levels 1 and 2 give the same
// goal, and the goal can be negative (0.27).
TEST(SOT23Goals, SideTableRowsAndBounds) {
  struct {
    double Bmax;
    double Goal[3];
  } rows[] = {{0.2, {0.06, 0.01, 0.01}},  {0.27, {0.04, -0.01, -0.01}}, {0.35, {0.13, 0.08, 0.08}},
              {0.38, {0.12, 0.07, 0.07}}, {0.46, {0.07, 0.02, 0.02}},   {0.48, {0.08, 0.03, 0.03}},
              {2.0, {0.08, 0.03, 0.03}},  {0.0, {0.06, 0.01, 0.01}}};
  // Bmax 2.0 above the table gets the last row's goals, and 0.0 below it gets the first row's.
  for (const auto& r : rows)
    for (int lv = 0; lv < 3; ++lv) EXPECT_EQ(Gen::SideGoal(r.Bmax, lv), r.Goal[lv]) << r.Bmax << " level " << lv;
}

// Each pair of rows with the same Lmax shows Emax splitting a category, with the lower value
// staying in the lower category: 2.3 against 2.31, 2.35 against 2.5, and 3.16 against 3.17.
TEST(SOT23Goals, ToeHeelCategoryBounds) {
  struct {
    double Lmax, Emax;
    int Category;
  } rows[] = {{0.32, 2.3, 0},  {0.32, 2.31, 1}, {0.33, 9.0, 2},  {0.4, 2.25, 3},  {0.45, 2.35, 4},
              {0.45, 2.5, 5},  {0.48, 2.51, 6}, {0.49, 1.0, 7},  {0.52, 3.03, 8}, {0.55, 3.3, 9},
              {0.58, 3.31, 10}, {0.59, 3.03, 11}, {0.7, 3.16, 12}, {0.7, 3.17, 13}};
  // A large Emax such as 9.0 at Lmax 0.33 still lands in a category and is not refused.
  for (const auto& r : rows) EXPECT_EQ(Gen::ToeHeelCategory(r.Lmax, r.Emax), r.Category) << r.Lmax << " " << r.Emax;
}

// With six leads, the goals come from the tables rather than the three-lead rule. SideGoal(0.46)
// gives 0.07 and 0.02, and Lmax 0.59 with Emax 3.03 is category 11, which gives toe 0.34 and heel
// 0.14 at level 0.
TEST(SOT23Goals, SixLeadsUseTheTables) {
  auto g = Fresh();
  MakeLeads(*g, 6);
  g->PackageDef()->Bmax = 0.46;
  g->PackageDef()->Lmax = 0.59;
  g->PackageDef()->Emax = 3.03;
  g->ApplyDensityLevel(0);
  EXPECT_EQ(g->PackageDef()->JSmin, 0.07);
  EXPECT_EQ(g->PackageDef()->JTmin, 0.34);
  EXPECT_EQ(g->PackageDef()->JHmin, 0.14);
  g->ApplyDensityLevel(2);
  EXPECT_EQ(g->PackageDef()->JSmin, 0.02);
  EXPECT_EQ(g->PackageDef()->JTmin, 0.14);
  EXPECT_EQ(g->PackageDef()->JHmin, -0.06);
}

// The gap comes out 0.5 below Smax in every row. R1ref does not move in step with the gap, so its
// values are simply recorded.
TEST(SOT23Silkscreen, FiveLeadWidthByGap) {
  auto g = Fresh();
  MakeLeads(*g, 5);
  auto* fp = g->FootprintDef();
  // With heel spacings not calculated, the Smax typed for each row is the value the gap is built
  // from.
  g->FootprintDef()->CalculateHeelSpacings = false;
  // The gap follows the heel spacing: Smax 1.1 gives 0.6, 1.4 gives 0.9. The length is the
  // package's (Dmax 3.0) in every case, whatever an earlier calculation left.
  struct {
    double Smax, Gap, R1, R2;
  } rows[] = {{1.1, 0.6, 0.0, 3.0}, {1.3, 0.8, 0.2, 3.0}, {1.4, 0.9, 0.1, 3.0}};
  for (const auto& r : rows) {
    g->PackageDef()->Smax = r.Smax;
    // R2ref is set to a value no calculation yields, to prove that Calculate writes Dmax back over
    // it.
    fp->R2ref = 9.9;
    g->Calculate();
    EXPECT_NEAR(fp->Gmin, r.Gap, 1e-12) << r.Smax;
    EXPECT_NEAR(fp->R1ref, r.R1, 1e-12) << r.Smax;
    EXPECT_EQ(fp->R2ref, r.R2) << r.Smax;
  }
}

// Each flag is cleared between two Calculate calls, so only the values that flag governs stay as
// typed.
TEST(SOT23Flags, TypedValuesSurviveWhileTheirFlagIsClear) {
  auto g = Fresh();
  g->Calculate();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  // With the footprint flag clear, the typed pad width, height and centre distance are kept, but
  // Zmax still moves with Emin, from 3.35 to 3.4.
  fp->CalculateFootprint = false;
  fp->Xmax = 0.77, fp->Yref = 1.23, fp->Cref = 4.56;
  pk->Emin = 2.5;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 0.77);
  EXPECT_EQ(fp->Yref, 1.23);
  EXPECT_EQ(fp->Cref, 4.56);
  EXPECT_EQ(fp->Zmax, 3.4);  // span and gap still follow the package
  // With the default tolerances off, level 0 would otherwise set F, P and the excess of 0.5. The
  // typed values must all remain.
  fp->CalculateDefaultTolerances = false;
  pk->F = 0.2, pk->P = 0.05, fp->CYExess = 0.33;
  pk->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(pk->F, 0.2);
  EXPECT_EQ(pk->P, 0.05);
  EXPECT_EQ(fp->CYExess, 0.33);
}

// With fillet defaults off, the typed goals stay. The courtyard excess (0.1), the name letter L
// and the density words still take level 2's values.
TEST(SOT23Flags, WithoutFilletDefaultsOnlyTheLetterTextAndExcessFollowTheLevel) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = 0.5, pk->JHmin = 0.2, pk->JSmin = 0.05;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JHmin, 0.2);
  EXPECT_EQ(pk->JSmin, 0.05);
  EXPECT_EQ(fp->CYExess, 0.1);
  EXPECT_EQ(g->GetFootprintName(), "SOT95P245X110-3L");
  EXPECT_EQ(g->GetDescription(), "SOT23, 3-Leads, Body 3.0x2.6mm (max), Pitch 0.95mm, IPC High Density");
}

// ApplyCourtyardExcess with level 3 or -1 leaves a typed excess of 0.7 unchanged.
TEST(SOT23Flags, NameFlagClearKeepsTypedNameAndCourtyardExcessIgnoresOtherLevels) {
  auto g = Fresh();
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MINE");
  g->SetDescription("typed");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MINE");
  EXPECT_EQ(g->GetDescription(), "typed");
  g->FootprintDef()->CYExess = 0.7;
  g->ApplyCourtyardExcess(3);
  g->ApplyCourtyardExcess(-1);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.7);
}

// Level 7 gives level 1's goals and letter, but does not overwrite the courtyard excess with level
// 1's 0.25.
TEST(SOT23Flags, LevelOutsideTheRangeReadsAsMedium) {
  auto g = Fresh();
  g->PackageDef()->DensityLevel = 7;
  g->FootprintDef()->CYExess = 0.7;
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.38);
  EXPECT_EQ(g->FootprintDef()->DensitySuffix, "N");
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.7);
  EXPECT_EQ(g->GetFootprintName(), "SOT95P245X110-3N");
}

// A second generator is used so that the NaN Dmax is the only bad number when the second Calculate
// runs.
TEST(SOT23Generator, UnusableNumbersAreAClearError) {
  auto g = Fresh();
  g->PackageDef()->Pitch = std::numeric_limits<double>::infinity();
  EXPECT_THROW(g->Calculate(), EFootprintBuildError);
  auto h = Fresh();
  h->PackageDef()->Dmax = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(h->Calculate(), EFootprintBuildError);
}

// ---------------------------------------------------------------- drawing

TEST(SOT23Drawing, ThreeLeadDefaults) {
  // The drawing order is pads, silkscreen tracks, the pin-one dot, a rect, a cross, a second rect
  // and the body. The drawing is built from the values of the Calculate just above.
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad pad track track track track arc rect cross rect body");
  // Pads 1 and 2 sit on x = 0 at y 0 and -1.9, and pad 3 sits on x = C, so the centre is the
  // midpoint of both spans.
  const float C = static_cast<float>(g->FootprintDef()->Cref), X = 0.6f;
  EXPECT_FLOAT_EQ(g->CentreX, C / 2);
  EXPECT_FLOAT_EQ(g->CentreY, -0.95f);
  const auto* p1 = c.PadNamed("1");
  ASSERT_TRUE(p1);
  EXPECT_EQ(p1->X, 0.0f);
  EXPECT_EQ(p1->Y, 0.0f);
  EXPECT_EQ(p1->Shape, 2);
  EXPECT_EQ(p1->Layer, 1);
  // With the 90-degree rotation, SizeX is the pad width Xmax and SizeY is the pad length Yref.
  EXPECT_EQ(p1->Rotation, 90.0f);
  EXPECT_EQ(p1->SizeX, X);
  EXPECT_EQ(p1->SizeY, static_cast<float>(g->FootprintDef()->Yref));
  EXPECT_FLOAT_EQ(c.PadNamed("2")->Y, -1.9f);
  EXPECT_EQ(c.PadNamed("3")->X, C);
  EXPECT_FLOAT_EQ(c.PadNamed("3")->Y, -0.95f);
  // An arc of radius 0.125 drawn 0.25 wide covers a solid disc out to 0.25. It is set 0.55 beyond
  // pad 1's half width on the outer side.
  const auto dot = c.Of("arc")[0];
  EXPECT_EQ(dot.Layer, 33);
  EXPECT_EQ(dot.Radius, 0.125f);
  EXPECT_EQ(dot.Width, 0.25f);
  EXPECT_EQ(dot.X, 0.0f);
  EXPECT_FLOAT_EQ(dot.Y, X / 2 + 0.55f);
  // Silkscreen along the right body edge, stopping short of the right pad.
  const auto tracks = c.Of("track");
  // ax is CentreX plus half of Aref 1.4, which is the right body edge. The top track runs 0.4
  // inward from it at half of Bref 3.0 above the centre.
  const float ax = C / 2 + 0.7f;
  EXPECT_FLOAT_EQ(tracks[0].X2, ax);
  EXPECT_FLOAT_EQ(tracks[0].X, ax - 0.4f);
  EXPECT_FLOAT_EQ(tracks[0].Y, -0.95f + 1.5f);
  // The tracks stop at the pad's half width plus 0.3 plus half the 0.2 line width.
  EXPECT_FLOAT_EQ(tracks[1].Y2, -0.95f + X / 2 + 0.3f + 0.1f);
  EXPECT_FLOAT_EQ(tracks[3].Y2, -0.95f - X / 2 - 0.3f - 0.1f);
  EXPECT_EQ(tracks[0].Width, 0.2f);
  const auto rects = c.Of("rect");
  EXPECT_EQ(rects[0].Layer, 71);
  EXPECT_EQ(rects[1].Layer, 69);
  // The second rect is as wide as Aref, 1.4.
  EXPECT_FLOAT_EQ(rects[1].X2 - rects[1].X, 1.4f);
  const auto body = c.Of("body")[0];
  EXPECT_EQ(body.Standoff, 0.05f);
  EXPECT_EQ(body.Overall, 1.1f);
}

// The dot goes to whichever of the three positions carries designator 1, and always lies on the
// side facing away from the package centre.
TEST(SOT23Drawing, DotFollowsDesignatorOne) {
  auto g = Fresh();
  g->Calculate();
  const float C = static_cast<float>(g->FootprintDef()->Cref), X = 0.6f;
  auto dotFor = [&](int A, int B, int Cn) {
    g->PackageDef()->PinANumber = A, g->PackageDef()->PinBNumber = B, g->PackageDef()->PinCNumber = Cn;
    TRecordingCanvas c;
    g->DrawFootprint(c);
    return c.Of("arc")[0];
  };
  // Designator 1 is at position C, pad 3's place at (C, -0.95), so the dot is drawn above it.
  auto d = dotFor(3, 2, 1);
  EXPECT_EQ(d.X, C);
  EXPECT_FLOAT_EQ(d.Y, -0.95f + X / 2 + 0.55f);
  // Designator 1 is at position B, at y -1.9, so the dot is drawn below that pad.
  d = dotFor(2, 1, 3);
  EXPECT_EQ(d.X, 0.0f);
  EXPECT_FLOAT_EQ(d.Y, -1.9f - X / 2 - 0.55f);
  // No position carries designator 1, so the dot falls back to the origin.
  d = dotFor(2, 3, 4);
  EXPECT_EQ(d.X, 0.0f);
  EXPECT_EQ(d.Y, 0.0f);
}

TEST(SOT23Drawing, FiveAndSixLeads) {
  auto g = Fresh();
  // Sets the subtype and count directly, without MakeLeads, so the two can be mismatched. It
  // returns the recorded canvas after a fresh Calculate.
  auto names = [&](int Sub, int N) {
    g->FootprintDef()->CompSubType = Sub;
    g->PackageDef()->Nref = N;
    g->Calculate();
    TRecordingCanvas c;
    g->DrawFootprint(c);
    return c;
  };
  auto six = names(2, 6);
  EXPECT_EQ(six.Of("pad").size(), 6u);
  const float C = static_cast<float>(g->FootprintDef()->Cref);
  // Pads 4 to 6 run back up the right column from y -1.9 to 0.
  EXPECT_EQ(six.PadNamed("4")->X, C);
  EXPECT_FLOAT_EQ(six.PadNamed("4")->Y, -1.9f);
  EXPECT_FLOAT_EQ(six.PadNamed("5")->Y, -0.95f);
  EXPECT_EQ(six.PadNamed("6")->Y, 0.0f);
  EXPECT_EQ(six.Of("track").size(), 4u);
  auto five = names(1, 5);
  EXPECT_EQ(five.Of("pad").size(), 5u);
  EXPECT_EQ(five.PadNamed("5")->X, C);
  EXPECT_EQ(five.PadNamed("5")->Y, 0.0f);
  // The five-lead dot uses the same rule as the three-lead one: half of Xmax plus 0.55.
  EXPECT_FLOAT_EQ(five.Of("arc")[0].Y, static_cast<float>(g->FootprintDef()->Xmax) / 2 + 0.55f);
  EXPECT_EQ(names(1, 6).Of("pad").size(), 6u);  // the count decides the middle pad
  // Subtype 7 with three leads draws no pads, no tracks and no dot.
  auto none = names(7, 3);
  EXPECT_TRUE(none.Of("pad").empty());
  EXPECT_TRUE(none.Of("track").empty());
  EXPECT_TRUE(none.Of("arc").empty());
}

// R1ref is zeroed after Calculate so that the drawing uses it as it stands. The assembly,
// courtyard and body layers are switched off, leaving pads, silkscreen and the dot.
TEST(SOT23Drawing, ZeroWidthSilkscreenAndSwitches) {
  auto g = Fresh();
  MakeLeads(*g, 6);
  g->Calculate();
  g->FootprintDef()->R1ref = 0;
  g->SetPadShape(1);
  g->SetAssemblyEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetComponentBodyEnabled(false);
  TRecordingCanvas c;
  g->DrawFootprint(c);
  // An outline without width is one line along the body: no track of zero length, none twice.
  EXPECT_EQ(c.Kinds(), "pad pad pad pad pad pad track arc");
  // Pad 1 keeps shape 2 even after SetPadShape(1).
  EXPECT_EQ(c.PadNamed("1")->Shape, 2);
  const auto t = c.Of("track");
  EXPECT_EQ(t[0].X, g->CentreX);
  EXPECT_EQ(t[0].X2, g->CentreX);
  EXPECT_NE(t[0].Y, t[0].Y2);
}

// ---------------------------------------------------------------- options store and library

class SOT23Host : public DualRowHostFixture {};

// The store holds only AssemblyEnabled "0", yet the generator reports assembly as enabled. The
// other values come out as the defaults: pitch 0.95, three leads and excess 0.25.
TEST_F(SOT23Host, EmptyStoreGivesDefaultsAndEnabledAreForcedOn) {
  Options().WriteRaw("Patternsmith", "SOT23 Footprint Data", "AssemblyEnabled", "0");
  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT23", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_TRUE(g->GetAssemblyEnabled());
  EXPECT_EQ(g->PackageDef()->Pitch, 0.95);
  EXPECT_EQ(g->PackageDef()->Nref, 3);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.25);
  EXPECT_TRUE(g->FootprintDef()->CalculateCourtyardExcess);
}

// The inner scope frees the generator, which writes its values, before the keys are looked up.
TEST_F(SOT23Host, ValuesAreSavedUnderTheirKeysAndLoadedByTheNextGenerator) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT23", nullptr, nullptr);
    g->FootprintDef()->CompSubType = 2;
    g->PackageDef()->Nref = 6;
    g->FootprintDef()->CalculateAssembly = false;
    g->FootprintDef()->Aref = 1.11;
    g->FootprintDef()->Bref = 2.22;
    g->FootprintDef()->CalculateFootprint = false;
    TFootprintGenerator::Free(std::move(g));
  }
  // Each package key must exist in the "SOT23 Package Data" section after the save.
  for (const char* key : {"Smin", "Smax", "Bmin", "Bmax", "Lmin", "Lmax", "Emin", "Emax", "Dmin", "Dmax", "E1min",
                          "E1max", "Amax", "A1min", "Nref", "Pitch", "Pitch1", "PinANumber", "PinBNumber",
                          "PinCNumber", "F", "P", "JTmin", "JHmin", "JSmin", "CE", "CS", "CB", "DensityLevel"})
    EXPECT_TRUE(Stored("SOT23 Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "Yref", "Cref", "Pref", "P1ref", "CYExess", "V1ref", "V2ref", "R1ref",
        "R2ref", "Aref", "Bref", "Height", "CompSubType", "CalculateAssembly", "CalculateComponentBody",
        "CalculateCompTolerances", "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets",
        "CalculateDefaultTolerances", "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("SOT23 Footprint Data", key)) << key;
  // A new generator reads back the subtype, lead count, assembly size and the cleared footprint
  // flag.
  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT23", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->FootprintDef()->CompSubType, 2);
  EXPECT_EQ(g->PackageDef()->Nref, 6);
  EXPECT_EQ(g->FootprintDef()->Aref, 1.11);
  EXPECT_EQ(g->FootprintDef()->Bref, 2.22);
  EXPECT_FALSE(g->FootprintDef()->CalculateFootprint);
  EXPECT_TRUE(g->FootprintDef()->CalculateFootprintNameAndDescription);
}

}  // namespace
