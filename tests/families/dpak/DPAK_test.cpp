// DPAK family: stored values, calculation at every density level, goal thresholds, the
// Calculate flags, trimmed leads, name, description, drawing and library output.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "FootprintGenerator_DPAK.h"
#include "PowerTestSupport.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_DPAK;

// Exercises the DPAK footprint generator by building it with no client set, editing fields of its
// package and footprint definitions, then calling Calculate or ApplyDensityLevel and reading back
// goals, pad sizes, name and description. Drawing tests pass a recording canvas to DrawFootprint
// and measure positions relative to CentreX and CentreY, which the draw call updates. Host tests
// use a fixture with an options store, so Load, Free and CreateGenerator read and write real keys
// under the TO prefix. Each test builds its own generator.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("TO", nullptr, nullptr);
}

// Before Calculate the name has no height segment; Calculate inserts X238 and builds the
// description from the default body, matching Bref 6.2 and Aref 6.7 checked below.
TEST(DPAKGenerator, FreshGeneratorCarriesThePlaceholderName) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "TO228P970-3N");
  EXPECT_EQ(g->NamePrefix, "TO");
  EXPECT_EQ(g->GetTypeName(), "DPAK");
  EXPECT_EQ(g->GetTypeDescription(), "Transistor Outline");
  EXPECT_EQ(g->GetIncludedPackages(), "DPAK");
  EXPECT_EQ(g->GetPageCount(), 10);
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "TO228P970X238-3N");
  EXPECT_EQ(g->GetDescription(), "D-PAK, 3-Pads, Body 6.2x6.7mm (max), IPC Medium Density");
}

TEST(DPAKGenerator, PageList) {
  auto g = Fresh();
  // Only some of the ten pages are checked by title; -1 and 10 lie outside the range and must
  // leave the frame, title and description empty.
  const std::pair<int, const char*> titles[] = {
      {0, "DPAK Package Overall Dimensions"}, {2, "DPAK Package Heel Spacing"}, {4, "DPAK Component Tolerances"},
      {8, "DPAK Courtyard, Assembly and Component Body Information"}, {9, "DPAK Footprint Description"}};
  TFrameInfo info;
  for (const auto& [i, title] : titles) {
    g->GetPageInfo(i, info);
    EXPECT_EQ(info.Title, title) << i;
  }
  g->GetPageInfo(4, info);
  EXPECT_EQ(info.Description, "Enter the required component tolerance values.");
  g->GetPageInfo(2, info);
  EXPECT_EQ(info.Description, "Enter the heel spacing values.");
  g->GetPageInfo(9, info);
  EXPECT_EQ(info.Description,
            "The footprint values can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  for (int i : {-1, 10}) {
    g->GetPageInfo(i, info);
    EXPECT_TRUE(info.Frame == nullptr && info.Title.empty() && info.Description.empty()) << i;
  }
  // A null frame can be neither validated nor loaded.
  EXPECT_FALSE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
  // The test takes ownership of the returned bitmap, so unique_ptr frees it when the test ends.
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
}

// Calculating the stored defaults at level 1 reproduces them, so these values match the level-1
// row below and the store defaults in the host tests.
TEST(DPAKGenerator, DefaultsRecalculateToThemselves) {
  auto g = Fresh();
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // CH is the span of H, Hmax 9.85 minus Hmin 9.55, written as the same subtraction so that the
  // exact comparison holds.
  EXPECT_EQ(pk->CH, 9.85 - 9.55);
  EXPECT_EQ(pk->CS1, 0.77);
  EXPECT_EQ(pk->CS2, 0.77);
  // 9.55 - 2 is exact: one unit in the last place above the double nearest 7.55.
  EXPECT_DOUBLE_EQ(pk->S1min, 7.55);
  // S1max is S1min plus CS1, 7.55 + 0.77 = 8.32; S2 spans the same 0.77 from -2.45.
  EXPECT_EQ(pk->S1max, 8.32);
  EXPECT_DOUBLE_EQ(pk->S2min, -2.45);
  EXPECT_DOUBLE_EQ(pk->S2max, -1.68);
  EXPECT_EQ(fp->Zmax, 10.6);
  EXPECT_EQ(fp->G1min, 6.8);
  EXPECT_EQ(fp->G2min, -3.2);
  EXPECT_EQ(fp->X1max, 0.95);
  EXPECT_EQ(fp->X2max, 6.8);
  EXPECT_EQ(fp->Y1max, 1.9);
  EXPECT_EQ(fp->Y2max, 6.9);
  EXPECT_EQ(fp->C1ref, 4.35);
  EXPECT_EQ(fp->C2ref, 1.85);
  EXPECT_EQ(fp->Aref, 6.7);
  EXPECT_EQ(fp->Bref, 6.2);
  // AssemblyXValue and SilkXValue share -2.5, the closed side of the silkscreen in the drawing
  // test.
  EXPECT_EQ(fp->AssemblyXValue, -2.5);
  EXPECT_EQ(fp->SilkXValue, -2.5);
  // R2ref 0.5 is the distance from SilkXValue -2.5 to the open silkscreen end at -2.0 in
  // DefaultFootprint.
  EXPECT_EQ(fp->R1ref, 6.7);
  EXPECT_DOUBLE_EQ(fp->R2ref, 0.5);
  // Halves of V2ref 11.1 and V1ref 7.3 give the 5.55 and 3.65 courtyard corners drawn later.
  EXPECT_EQ(fp->V1ref, 7.3);
  EXPECT_EQ(fp->V2ref, 11.1);
  EXPECT_EQ(fp->CYExcess, 0.25);
  EXPECT_EQ(fp->DensitySuffix, "N");
  EXPECT_TRUE(g->GetSilkscreenEnabled());
  // Body width follows Aref 6.7 and length Bref 6.2.
  EXPECT_EQ(g->GetComponentBodyWidth(), 6.7);
  EXPECT_EQ(g->GetComponentBodyLength(), 6.2);
}

// Expected results for one density level: JT, JH and JS are compared with JTmin, both JH mins and
// both JS mins, AX with both AssemblyXValue and SilkXValue, CY with CYExcess, and Letter and
// Density with the name suffix and the description tail.
struct LevelCase {
  int Level;
  double JT, JH, JS, Z, G1, G2, X1, X2, Y1, Y2, C1, C2, AX, R2, CY, V1, V2;
  const char* Letter;
  const char* Density;
};

class DPAKLevels : public ::testing::TestWithParam<LevelCase> {};

// Setting DensityLevel before Calculate picks the goal row; the letter reaches both DensitySuffix
// and the name, and the level text ends the description.
TEST_P(DPAKLevels, GoalsAndLandPattern) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JH1min, c.JH);
  EXPECT_EQ(pk->JH2min, c.JH);
  EXPECT_EQ(pk->JS1min, c.JS);
  EXPECT_EQ(pk->JS2min, c.JS);
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->G1min, c.G1);
  EXPECT_EQ(fp->G2min, c.G2);
  EXPECT_EQ(fp->X1max, c.X1);
  EXPECT_EQ(fp->X2max, c.X2);
  EXPECT_EQ(fp->Y1max, c.Y1);
  EXPECT_EQ(fp->Y2max, c.Y2);
  EXPECT_EQ(fp->C1ref, c.C1);
  EXPECT_EQ(fp->C2ref, c.C2);
  EXPECT_EQ(fp->AssemblyXValue, c.AX);
  EXPECT_EQ(fp->SilkXValue, c.AX);
  EXPECT_NEAR(fp->R2ref, c.R2, 1e-12);
  EXPECT_EQ(fp->CYExcess, c.CY);
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(fp->DensitySuffix, c.Letter);
  EXPECT_EQ(g->GetFootprintName(), std::string("TO228P970X238-3") + c.Letter);
  EXPECT_EQ(g->GetDescription(), std::string("D-PAK, 3-Pads, Body 6.2x6.7mm (max), ") + c.Density);
}

// Levels 0 (M), 1 (N) and 2 (L): each step lowers JT by 0.2 and JH by 0.1 and shrinks Zmax by 0.4,
// while CYExcess goes 0.5, 0.25, 0.1. The level-1 row equals the defaults tested above.
INSTANTIATE_TEST_SUITE_P(
    AllLevels, DPAKLevels,
    ::testing::Values(LevelCase{0, 0.56, 0.47, 0.05, 11.0, 6.6, -3.4, 1.0, 6.85, 2.2, 7.2, 4.4, 1.9, -2.45, 0.35, 0.5,
                                7.8, 12.0, "M", "IPC Low Density"},
                      LevelCase{1, 0.36, 0.37, 0.03, 10.6, 6.8, -3.2, 0.95, 6.8, 1.9, 6.9, 4.35, 1.85, -2.5, 0.5, 0.25,
                                7.3, 11.1, "N", "IPC Medium Density"},
                      LevelCase{2, 0.16, 0.27, 0.0, 10.2, 7.0, -3.0, 0.9, 6.75, 1.6, 6.6, 4.3, 1.8, -2.55, 0.65, 0.1,
                                7.0, 10.4, "L", "IPC High Density"}));

// ApplyDensityLevel picks one of two goal columns from the package dimensions without a full
// Calculate. Against the level table, the second column adds 0.06 to JT, takes 0.04 from JH and
// adds 0.01 to JS at every level: level 0 gives 0.62, 0.43 and 0.06 against 0.56, 0.47 and 0.05.
TEST(DPAKGenerator, GoalColumnsFollowTheNominalDimensions) {
  // A nominal value at the threshold takes the second column.
  struct {
    double Hmin, Hmax, Bmin, Bmax, B3min, B3max;
    int Level;
    double JT, JH, JS1, JS2;
  } rows[] = {
      {10.8, 11.0, 0.8, 0.8, 7.0, 8.0, 0, 0.62, 0.43, 0.06, 0.06},
      {10.8, 10.9, 0.7, 0.8, 7.0, 7.9, 0, 0.56, 0.47, 0.05, 0.05},
      {15.0, 16.0, 1.0, 1.2, 9.0, 9.5, 1, 0.42, 0.33, 0.04, 0.04},
      {15.0, 16.0, 1.0, 1.2, 9.0, 9.5, 2, 0.22, 0.23, 0.01, 0.01},
      {9.0, 9.0, 0.5, 0.6, 6.0, 6.0, 2, 0.16, 0.27, 0.0, 0.0},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    // Comma operators make this one statement of six assignments.
    pk->Hmin = r.Hmin, pk->Hmax = r.Hmax, pk->Bmin = r.Bmin, pk->Bmax = r.Bmax, pk->B3min = r.B3min,
    pk->B3max = r.B3max;
    EXPECT_TRUE(g->ApplyDensityLevel(r.Level));
    EXPECT_EQ(pk->JTmin, r.JT) << r.Hmin;
    EXPECT_EQ(pk->JH1min, r.JH) << r.Hmin;
    EXPECT_EQ(pk->JH2min, r.JH) << r.Hmin;
    EXPECT_EQ(pk->JS1min, r.JS1) << r.Bmin;
    EXPECT_EQ(pk->JS2min, r.JS2) << r.B3min;
  }
}

// PackageWord maps a mean length to the description's first word: 9 up to 11 gives D-PAK, 13.5 up
// to 16 gives D2-PAK, and 18 up to 20 gives D3-PAK. Lower bounds are inclusive and upper bounds
// exclusive, and anything else, negatives included, gives TO.
TEST(DPAKGenerator, PackageWordByMeanLength) {
  const std::pair<double, const char*> words[] = {
      {8.99, "TO"},   {9.0, "D-PAK"},   {10.99, "D-PAK"}, {11.0, "TO"},     {13.49, "TO"},
      {13.5, "D2-PAK"}, {15.99, "D2-PAK"}, {16.0, "TO"},   {18.0, "D3-PAK"}, {19.99, "D3-PAK"},
      {20.0, "TO"},   {-1.0, "TO"}};
  for (const auto& [h, word] : words) EXPECT_EQ(Gen::PackageWord(h), word) << h;
  // Calculate passes the mean of Hmin and Hmax, so 10.5 to 11.5 averages 11.0 and yields TO,
  // although Hmin alone would give D-PAK.
  for (auto [hmin, hmax, word] : {std::tuple{9.0, 9.0, "D-PAK"}, {10.5, 11.5, "TO"}, {19.5, 20.5, "TO"}}) {
    auto g = Fresh();
    g->PackageDef()->Hmin = hmin, g->PackageDef()->Hmax = hmax;
    g->Calculate();
    // The word is the description text before its first comma.
    EXPECT_EQ(g->GetDescription().substr(0, g->GetDescription().find(',')), word) << hmin;
  }
}

TEST(DPAKGenerator, InnerPadEdgesDecideTheSilkscreen) {
  struct {
    double AX, C2;
    bool On;
    double SilkX, R2;
  } rows[] = {
      // Lead edge at -0.5 (Y1 2, C1 1.5); tab edge at C2 - 1 (Y2 2).
      {0.0, 1.29, false, 7.7, 0.29 - 7.7 - 0.4},  // edges 0.79 apart: off, SilkXValue stays
      {0.0, 1.3, true, -0.1, 0.0},                // 0.8 apart: on
      {-0.3, 2.5, true, -0.1, 1.2},               // too near the lead pads
      {1.3, 2.5, true, 1.1, 0.0},                 // too near the tab pad
      {0.5, 2.5, true, 0.5, 0.6},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* fp = g->FootprintDef();
    // Both flags are off, so the pad values and AssemblyXValue set below survive Calculate.
    fp->CalculateFootprint = false;
    fp->CalculateAssembly = false;
    fp->Y1max = 2, fp->C1ref = 1.5, fp->Y2max = 2, fp->C2ref = r.C2;
    fp->AssemblyXValue = r.AX;
    // A marker value that shows whether Calculate overwrites SilkXValue.
    fp->SilkXValue = 7.7;
    g->Calculate();
    EXPECT_EQ(g->GetSilkscreenEnabled(), r.On) << r.C2 << " " << r.AX;
    EXPECT_NEAR(fp->SilkXValue, r.SilkX, 1e-12) << r.C2 << " " << r.AX;
    EXPECT_NEAR(fp->R2ref, r.R2, 1e-12) << r.C2 << " " << r.AX;
    // R1ref is 6.7 in every row and does not depend on the pad edges.
    EXPECT_EQ(fp->R1ref, 6.7);
  }
  // While the flag is off the switch stays as it was.
  auto g = Fresh();
  // With CalculateSilkscreen off, Calculate leaves the enabled switch as it is.
  g->FootprintDef()->CalculateSilkscreen = false;
  g->SetSilkscreenEnabled(false);
  g->Calculate();
  EXPECT_FALSE(g->GetSilkscreenEnabled());
}

// With fillet-based calculation off, a level change keeps the goals, still the level-1 0.36 and
// 0.37, and keeps the pads. The courtyard excess and the suffix still follow level 0.
TEST(DPAKGenerator, EnteredGoalsKeepThePadsButNotTheLetter) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.36);
  EXPECT_EQ(pk->JH1min, 0.37);
  EXPECT_EQ(fp->Zmax, 10.6);
  EXPECT_EQ(fp->X1max, 0.95);
  EXPECT_EQ(fp->CYExcess, 0.5);
  // V2ref grows by twice the added excess: 11.1 + 2 × (0.5 - 0.25) = 11.6.
  EXPECT_DOUBLE_EQ(fp->V2ref, 11.6);
  EXPECT_EQ(fp->DensitySuffix, "M");
  EXPECT_EQ(g->GetFootprintName(), "TO228P970X238-3M");
  EXPECT_EQ(g->GetDescription(), "D-PAK, 3-Pads, Body 6.2x6.7mm (max), IPC Low Density");
  // Without default tolerances the excess stays too.
  fp->CalculateDefaultTolerances = false;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(fp->CYExcess, 0.5);
}

// With CalculateFootprint off, the entered pad sizes and centres stay, while Zmax and both G gaps
// are still recomputed from the package.
TEST(DPAKGenerator, EnteredPadValuesSurviveWhileTheGapsFollow) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprint = false;
  fp->X1max = 1.23, fp->Y1max = 2.34, fp->C1ref = 4.56, fp->X2max = 5.0, fp->Y2max = 6.0, fp->C2ref = 1.0;
  // An Hmin of 10.0, above Hmax 9.85, inverts the range.
  pk->Hmin = 10.0;
  g->Calculate();
  EXPECT_EQ(fp->X1max, 1.23);
  EXPECT_EQ(fp->Y1max, 2.34);
  EXPECT_EQ(fp->C1ref, 4.56);
  EXPECT_EQ(fp->C2ref, 1.0);
  // An inverted H range: CH -0.15, CS1 and CS2 0.72, S1 8.0 .. 8.72, S2 -2.0 .. -1.28.
  EXPECT_DOUBLE_EQ(pk->CH, 9.85 - 10.0);
  EXPECT_EQ(pk->CS1, 0.72);
  // The sums 10.9262, 7.2462 and -2.7538 in these comments come out as 10.95, 7.25 and -2.75, each
  // the nearest multiple of 0.05.
  EXPECT_EQ(fp->Zmax, 10.95);   // 10.0 + 0.72 + 0.2062
  EXPECT_EQ(fp->G1min, 7.25);   // 8.72 - 0.74 - 0.7338
  EXPECT_EQ(fp->G2min, -2.75);  // -1.28 - 0.74 - 0.7338
}

// With tolerance, heel spacing and default tolerance calculation all off, the zeroed tolerances
// and the entered S ranges are used as they are.
TEST(DPAKGenerator, EnteredTolerancesAndHeelSpacingsSurvive) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateCompTolerances = false;
  fp->CalculateHeelSpacings = false;
  fp->CalculateDefaultTolerances = false;
  pk->CH = pk->CS1 = pk->CS2 = pk->CB = pk->CB2 = 0;
  pk->F = pk->P = 0;
  pk->S1min = 7.0, pk->S1max = 7.0, pk->S2min = -3.0, pk->S2max = -3.0;
  g->Calculate();
  EXPECT_EQ(pk->S1max, 7.0);
  EXPECT_EQ(pk->F, 0.0);
  // As above, the sums land on the nearest 0.05: 10.27 gives 10.25, 6.26 gives 6.25 and 0.71 gives
  // 0.7.
  EXPECT_EQ(fp->Zmax, 10.25);  // 9.55 + 0.72, no tolerances
  EXPECT_EQ(fp->G1min, 6.25);  // 7.0 - 0.74
  EXPECT_EQ(fp->G2min, -3.75);
  EXPECT_EQ(fp->X1max, 0.7);  // 0.65 + 0.06
}

// PadCount is the Nref leads plus the tab, less the trimmed positions. A position beyond Nref,
// such as 7 of 3, trims nothing, spaces after commas are accepted, and with no leads only the tab
// remains. The count appears in both the name and the description.
TEST(DPAKGenerator, TrimmedItemsLowerThePadCount) {
  for (auto [n, trimmed, count] : {std::tuple{3, "1,3", 2}, {3, "7", 3}, {3, "", 4}, {5, "2, 4", 4},
                                   {3, "x,2", 2}, {0, "", 1}}) {
    auto g = Fresh();
    g->PackageDef()->Nref = n;
    g->PackageDef()->TrimmedPins = trimmed;
    g->Calculate();
    EXPECT_EQ(g->PadCount(), count) << trimmed;
    const std::string c = std::to_string(count);
    EXPECT_EQ(g->GetFootprintName(), "TO228P970X238-" + c + "N") << trimmed;
    EXPECT_EQ(g->GetDescription(), "D-PAK, " + c + "-Pads, Body 6.2x6.7mm (max), IPC Medium Density") << trimmed;
  }
}

// With the name flag off, Calculate keeps the typed texts even after a pitch change.
TEST(DPAKGenerator, NameAndDescriptionStayAsTypedWithoutTheFlag) {
  auto g = Fresh();
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MY-TO");
  g->SetDescription("mine");
  g->PackageDef()->Pitch = 1.27;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MY-TO");
  EXPECT_EQ(g->GetDescription(), "mine");
}

// Level 7 lies outside the goal table. ApplyDensityLevel still returns true but changes neither
// the goals nor the suffix, and ApplyCourtyardExcess(3) leaves CYExcess alone.
TEST(DPAKGenerator, LevelOutsideTheTableKeepsTheGoals) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  pk->JTmin = 0.9;
  EXPECT_TRUE(g->ApplyDensityLevel(7));
  EXPECT_EQ(pk->JTmin, 0.9);
  EXPECT_EQ(g->FootprintDef()->DensitySuffix, "N");
  g->FootprintDef()->CYExcess = 0.33;
  g->ApplyCourtyardExcess(3);
  EXPECT_EQ(g->FootprintDef()->CYExcess, 0.33);
}

TEST(DPAKGenerator, NumbersThatCannotBeNamedAreAClearError) {
  auto g = Fresh();
  g->PackageDef()->Amax = 1e300;
  EXPECT_THROW(g->Calculate(), EFootprintBuildError);
  g->PackageDef()->Amax = 2.38;
  g->PackageDef()->Hmax = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(g->Calculate(), EFootprintBuildError);
}

// ---------------------------------------------------------------- drawing

// Coordinates relative to the reference point the library component gets.
struct Rel {
  // Offsets from CentreX and CentreY, as floats like the canvas records.
  float X, Y;
};
// Subtracts the generator's current centre, which DrawFootprint updates, so call it only after
// drawing.
Rel At(const Gen& g, float X, float Y) { return {X - g.CentreX, Y - g.CentreY}; }

// The default drawing has three pads (lead 2 is trimmed by default), three silkscreen tracks, the
// pin-1 dot, assembly and courtyard rectangles, the centre cross and the body, in that order.
// CentreY -2.28 places pad 1 at absolute Y 0.
TEST(DPAKDrawing, DefaultFootprint) {
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad pad track track track arc rect rect cross body");
  EXPECT_FLOAT_EQ(g->CentreX, 5.3f);
  EXPECT_FLOAT_EQ(g->CentreY, -2.28f);
  EXPECT_EQ(c.PadNamed("2"), nullptr);
  // Leads sit at -C1ref and ±2.28; the tab sits at +C2ref with an X2max by Y2max size. Every pad
  // is turned 90 degrees on layer 1.
  for (const auto& [name, x, y, sx, sy] : {std::tuple{"1", -4.35f, 2.28f, 0.95f, 1.9f},
                                           {"3", -4.35f, -2.28f, 0.95f, 1.9f}, {"4", 1.85f, 0.0f, 6.8f, 6.9f}}) {
    const TDrawn* p = c.PadNamed(name);
    ASSERT_NE(p, nullptr) << name;
    const Rel r = At(*g, p->X, p->Y);
    EXPECT_NEAR(r.X, x, 1e-5) << name;
    EXPECT_NEAR(r.Y, y, 1e-5) << name;
    EXPECT_FLOAT_EQ(p->SizeX, sx) << name;
    EXPECT_FLOAT_EQ(p->SizeY, sy) << name;
    EXPECT_EQ(p->Rotation, 90.0f);
    EXPECT_EQ(p->Shape, 2);
    EXPECT_EQ(p->Layer, 1);
  }
  // Silkscreen: three sides, closed at X -2.5, open towards the tab at -2.0.
  const auto tracks = c.Of("track");
  const Rel t0a = At(*g, tracks[0].X, tracks[0].Y), t0b = At(*g, tracks[0].X2, tracks[0].Y2);
  EXPECT_NEAR(t0a.X, -2.0f, 1e-5);
  EXPECT_NEAR(t0a.Y, 3.35f, 1e-5);
  EXPECT_NEAR(t0b.X, -2.5f, 1e-5);
  const Rel t1b = At(*g, tracks[1].X2, tracks[1].Y2);
  EXPECT_NEAR(t1b.X, -2.5f, 1e-5);
  EXPECT_NEAR(t1b.Y, -3.35f, 1e-5);
  const Rel t2b = At(*g, tracks[2].X2, tracks[2].Y2);
  EXPECT_NEAR(t2b.X, -2.0f, 1e-5);
  EXPECT_NEAR(t2b.Y, -3.35f, 1e-5);
  for (const auto& t : tracks) {
    EXPECT_EQ(t.Layer, 33);
    EXPECT_FLOAT_EQ(t.Width, 0.2f);
  }
  // The dot lies at pad 1's centre plus half its X1max (0.475, because the pad is turned) plus
  // 0.55.
  const auto dot = c.Of("arc")[0];
  const Rel d = At(*g, dot.X, dot.Y);
  EXPECT_NEAR(d.X, -4.35f, 1e-5);
  EXPECT_NEAR(d.Y, 2.28f + 0.475f + 0.55f, 1e-5);
  EXPECT_EQ(dot.Radius, 0.125f);
  EXPECT_EQ(dot.Width, 0.25f);
  EXPECT_EQ(dot.Layer, 33);
  // The layer 69 rectangle runs from AssemblyXValue -2.5 to -2.5 + Bref 6.2 = 3.7 and spans
  // ±Aref/2; the layer 71 rectangle spans ±V2ref/2 by ±V1ref/2.
  const auto rects = c.Of("rect");
  const Rel a1 = At(*g, rects[0].X, rects[0].Y), a2 = At(*g, rects[0].X2, rects[0].Y2);
  EXPECT_EQ(rects[0].Layer, 69);
  EXPECT_NEAR(a1.X, -2.5f, 1e-5);
  EXPECT_NEAR(a1.Y, 3.35f, 1e-5);
  EXPECT_NEAR(a2.X, 3.7f, 1e-5);
  EXPECT_NEAR(a2.Y, -3.35f, 1e-5);
  const Rel v1 = At(*g, rects[1].X, rects[1].Y), v2 = At(*g, rects[1].X2, rects[1].Y2);
  EXPECT_EQ(rects[1].Layer, 71);
  EXPECT_NEAR(v1.X, -5.55f, 1e-5);
  EXPECT_NEAR(v1.Y, 3.65f, 1e-5);
  EXPECT_NEAR(v2.X, 5.55f, 1e-5);
  EXPECT_NEAR(v2.Y, -3.65f, 1e-5);
  // The cross sits exactly on the reference point.
  const auto cross = c.Of("cross")[0];
  EXPECT_EQ(cross.X, g->CentreX);
  EXPECT_EQ(cross.Y, g->CentreY);
  EXPECT_EQ(cross.SizeX, 1.0f);
  // The body uses the assembly rectangle's corners in five points, with standoff 0 and overall
  // height Height 2.38.
  const auto body = c.Of("body")[0];
  ASSERT_EQ(body.Points.size(), 5u);
  const Rel b0 = At(*g, body.Points[0].X, body.Points[0].Y), b2 = At(*g, body.Points[2].X, body.Points[2].Y);
  EXPECT_NEAR(b0.X, -2.5f, 1e-5);
  EXPECT_NEAR(b0.Y, -3.35f, 1e-5);
  EXPECT_NEAR(b2.X, 3.7f, 1e-5);
  EXPECT_NEAR(b2.Y, 3.35f, 1e-5);
  EXPECT_EQ(body.Standoff, 0.0f);
  EXPECT_EQ(body.Overall, 2.38f);
  EXPECT_EQ(body.Layer, 69);
}

// Pad names in drawing order.
std::vector<std::string> PadNames(const TRecordingCanvas& c) {
  std::vector<std::string> r;
  for (const auto& p : c.Of("pad")) r.push_back(p.Name);
  return r;
}

// Footprint fields change after Calculate and are drawn directly, so each row tests how
// DrawFootprint reads TrimmedPins. Quotes and spaces separate entries, 02 and x match no lead,
// positions above Nref are ignored, and a lead count of zero or less leaves only the tab.
TEST(DPAKDrawing, TrimmedLeadsTabNumberAndPinCount) {
  auto g = Fresh();
  g->Calculate();
  auto* fp = g->FootprintDef();
  struct {
    int N;
    const char* Trimmed;
    int Tab;
    std::vector<std::string> Pads;
  } rows[] = {
      {3, "1", 4, {"2", "3", "4"}},
      {3, "", 1, {"1", "2", "3", "1"}},  // the tab may repeat a lead's designator
      {5, "\"2\" 4", 6, {"1", "3", "5", "6"}},
      {3, "02,x,9", 4, {"1", "2", "3", "4"}},
      {0, "", 1, {"1"}},
      {-4, "", 9, {"9"}},
  };
  for (const auto& r : rows) {
    fp->Nref = r.N, fp->TrimmedPins = r.Trimmed, fp->TabNumber = r.Tab;
    TRecordingCanvas c;
    g->DrawFootprint(c);
    EXPECT_EQ(PadNames(c), r.Pads) << r.Trimmed;
    // The pin-1 dot stays next to position 1, trimmed or not.
    const auto dot = c.Of("arc");
    ASSERT_EQ(dot.size(), 1u);
    // Absolute coordinates: X is CentreX - C1ref, and Y is 0.475 + 0.55 because position 1 is
    // drawn at Y 0.
    EXPECT_FLOAT_EQ(dot[0].X, static_cast<float>(g->CentreX - static_cast<float>(fp->C1ref)));
    EXPECT_FLOAT_EQ(dot[0].Y, 0.475f + 0.55f);
  }
  // With no leads, CentreY becomes 2.28 / 2 and the lone tab pad is drawn there.
  fp->Nref = 0;
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_FLOAT_EQ(g->CentreY, 2.28f / 2);
  EXPECT_EQ(c.Of("pad")[0].Y, g->CentreY);
}

TEST(DPAKDrawing, SwitchesAndPadShape) {
  auto g = Fresh();
  g->Calculate();
  g->SetPadShape(1);
  // Turning the silkscreen off drops only the tracks; the pin-1 dot stays.
  g->SetSilkscreenEnabled(false);
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad pad arc rect rect cross body");
  for (const auto& p : c.Of("pad")) EXPECT_EQ(p.Shape, 2);
  // With assembly, courtyard and body also off, only the pads and the dot are left.
  g->SetAssemblyEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetComponentBodyEnabled(false);
  TRecordingCanvas bare;
  g->DrawFootprint(bare);
  EXPECT_EQ(bare.Kinds(), "pad pad pad arc");
}

// The pad limit is checked before anything is drawn. Nref 10000 plus the tab makes 10,001 pads and
// throws with the canvas still empty, while 9,999 leads make 10,000 pads and draw.
TEST(DPAKDrawing, OversizedFootprintsAreRefusedBeforeDrawing) {
  auto g = Fresh();
  g->Calculate();
  g->FootprintDef()->Nref = 10000;  // 10,001 pads with the tab
  g->FootprintDef()->TrimmedPins = "";
  TRecordingCanvas c;
  EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError);
  EXPECT_TRUE(c.Items.empty());
  g->FootprintDef()->Nref = 9999;
  EXPECT_NO_THROW(g->DrawFootprint(c));
  // What counts is the pads drawn: trimmed positions take none.
  g->FootprintDef()->Nref = 10001;
  g->FootprintDef()->TrimmedPins = "1,1,02,10002";  // one position trimmed: 10,001 pads
  TRecordingCanvas over;
  EXPECT_THROW(g->DrawFootprint(over), EFootprintBuildError);
  // Two distinct positions are trimmed, so 10,002 positions give exactly 10,000 pads.
  g->FootprintDef()->TrimmedPins = "1,2,2,x";
  TRecordingCanvas fits;
  g->DrawFootprint(fits);
  EXPECT_EQ(fits.Of("pad").size(), 10000u);
  // A lead count near the int range still throws instead of drawing.
  g->FootprintDef()->Nref = 2000000000;
  EXPECT_THROW(g->DrawFootprint(fits), EFootprintBuildError);
  g->FootprintDef()->Nref = 3;
  g->FootprintDef()->Pref = 1e9;  // the third lead lies beyond the board
  // The range-checking canvas rejects the leads once Pref spreads them 1e9 apart.
  TBoardRangeCheck check;
  EXPECT_THROW(g->DrawFootprint(check), EFootprintBuildError);
}

// ---------------------------------------------------------------- options store and library

class DPAKHost : public PowerHostFixture {};

// Loading from an empty store gives the built-in defaults. DensitySuffix is not among the stored
// keys and starts empty.
TEST_F(DPAKHost, EmptyStoreGivesTheDefaults) {
  TDPAKPackageDefinition pk;
  TDPAKFootprintDefinition fp;
  pk.Load("TO");
  fp.Load("TO");
  EXPECT_EQ(pk.Nref, 3);
  EXPECT_EQ(pk.TrimmedPins, "2");
  EXPECT_EQ(pk.TabNumber, 4);
  EXPECT_EQ(pk.S2min, -2.45);
  EXPECT_EQ(pk.L3min, 1.17);
  EXPECT_EQ(pk.DensityLevel, 1);
  EXPECT_EQ(fp.G2min, -3.2);
  EXPECT_EQ(fp.CYExcess, 0.25);
  EXPECT_EQ(fp.Height, 2.38);
  EXPECT_TRUE(fp.CalculateCourtyardExcess && fp.CalculateFootprint && fp.AssemblyEnabled && fp.SilkscreenEnabled);
  EXPECT_TRUE(fp.DensitySuffix.empty());
  // SaveOnDestroy off keeps this generator from writing the store; the default trimmed lead 2
  // leaves pads 1, 3 and the tab 4.
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TO", nullptr, nullptr);
  g->SaveOnDestroy = false;
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(PadNames(c), (std::vector<std::string>{"1", "3", "4"}));
}

// Free saves both definitions. The keys come back in the order written, and false is stored as 0.
TEST_F(DPAKHost, SaveAndLoadRoundTripInKeyOrder) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("TO", nullptr, nullptr);
    g->PackageDef()->TrimmedPins = "1,3";
    g->PackageDef()->S2min = -2.75;
    g->PackageDef()->DensityLevel = 2;
    g->FootprintDef()->TrimmedPins = "1,3";
    g->FootprintDef()->CalculateFootprint = false;
    g->FootprintDef()->C1ref = 4.125;
    g->SetAssemblyEnabled(false);
    g->SetSilkscreenEnabled(false);
    TFootprintGenerator::Free(std::move(g));
  }
  EXPECT_EQ(KeysOf("TO Package Data"),
            (std::vector<std::string>{"Hmin",  "Hmax",  "S1min", "S1max", "S2min",       "S2max",     "Bmin",
                                      "Bmax",  "Dmax",  "Emax",  "Lmin",  "Lmax",        "D1min",     "D1max",
                                      "B3min", "B3max", "L3min", "Amax",  "A1min",       "Nref",      "TrimmedPins",
                                      "TabNumber", "Pitch", "F", "P",     "JTmin",       "JH1min",    "JH2min",
                                      "JS1min", "JS2min", "CH",  "CS1",   "CS2",         "CB",        "CB2",
                                      "DensityLevel"}));
  EXPECT_EQ(KeysOf("TO Footprint Data"),
            (std::vector<std::string>{
                "Nref", "Zmax", "G1min", "G2min", "Y1max", "Y2max", "X1max", "X2max", "C1ref", "C2ref", "Pref", "Aref",
                "Bref", "TrimmedPins", "TabNumber", "AssemblyXValue", "SilkXValue", "R1ref", "R2ref", "V1ref", "V2ref",
                "CYExcess", "Height", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
                "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
                "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess", "CalculateFootprint",
                "CalculateFootprintNameAndDescription", "AssemblyEnabled", "CourtyardEnabled", "ComponentBodyEnabled",
                "SilkscreenEnabled"}));
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "TO Footprint Data", "AssemblyEnabled"), "0");
  TDPAKPackageDefinition pk;
  TDPAKFootprintDefinition fp;
  pk.Load("TO");
  fp.Load("TO");
  EXPECT_EQ(pk.TrimmedPins, "1,3");
  EXPECT_EQ(pk.S2min, -2.75);
  EXPECT_EQ(pk.DensityLevel, 2);
  EXPECT_EQ(fp.TrimmedPins, "1,3");
  EXPECT_FALSE(fp.CalculateFootprint);
  EXPECT_EQ(fp.C1ref, 4.125);
  EXPECT_FALSE(fp.AssemblyEnabled);
  EXPECT_FALSE(fp.SilkscreenEnabled);
  // DensitySuffix has no key, so it stays empty after Load.
  EXPECT_TRUE(fp.DensitySuffix.empty());
  // The next generator switches the drawings on again, silkscreen included.
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TO", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_TRUE(g->GetAssemblyEnabled());
  EXPECT_TRUE(g->GetSilkscreenEnabled());
  EXPECT_EQ(g->TrimmedPinList.Items(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(g->GetFootprintName(), "TO228P970-3N");
}

// A stored level 9 loads as 1. With CalculateCourtyardExcess off, CYExcess and V1ref keep the
// level-1 values 0.25 and 7.3.
TEST_F(DPAKHost, StoredLevelOutsideTheTableCountsAsOne) {
  Options().WriteInteger("Patternsmith", "TO Package Data", "DensityLevel", 9);
  Options().WriteBoolean("Patternsmith", "TO Footprint Data", "CalculateCourtyardExcess", false);
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TO", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->DensityLevel, 1);
  EXPECT_FALSE(g->FootprintDef()->CalculateCourtyardExcess);
  g->Calculate();
  EXPECT_EQ(g->FootprintDef()->CYExcess, 0.25);
  EXPECT_EQ(g->FootprintDef()->V1ref, 7.3);
  EXPECT_EQ(g->GetFootprintName(), "TO228P970X238-3N");
}

}  // namespace
