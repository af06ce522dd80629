// CFP family: definitions, formed leads, calculation at every density level, goal tables,
// name, description and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <limits>

#include "DualRowTestSupport.h"
#include "vcl/Graphics.h"
#include "FootprintGenerator_CFP.h"

namespace {

using Gen = TFootprintGenerator_CFP;

// The client is cleared before creation so no stored options reach the generator. Each test starts
// from the CFP defaults.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("CFP", nullptr, nullptr);
}

TEST(CFPGenerator, DefaultNameNeedsExtendedPrecision) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "CFP127P600-8N");
  g->Calculate();
  // The name's 930 is the mean of Dfmin and Dfmax, 9.3, times 100. The 250 is the height 2.5.
  EXPECT_EQ(g->PackageDef()->Dfmin, 9.0);
  EXPECT_EQ(g->PackageDef()->Dfmax, 9.6);
  EXPECT_EQ(g->GetFootprintName(), "CFP127P930X250-10N");
  EXPECT_EQ(g->GetDescription(), "CFP, 10-Leads, Body 7.4x5.1mm (max), Pitch 1.27mm, IPC Medium Density");
  EXPECT_EQ(g->GetTypeName(), "CFP");
  EXPECT_EQ(g->GetTypeDescription(), "Ceramic Dual Flat Pack - Trimmed and formed Gullwing Leads");
  EXPECT_EQ(g->GetIncludedPackages(), "CFP");
  EXPECT_EQ(g->GetPageCount(), 10);
  // In plain double arithmetic 5.08 + 4.22 + 0.3 lies above 9.6 and rounds up to 9.7,
  // which would name the package CFP127P940X250-10N.
  volatile double e1 = 5.08, x = 4.22, off = 0.3;
  EXPECT_GT(e1 + x + off, 9.6);
}

TEST(CFPGenerator, PageListHasTitlesAndAnEmptyRecordOutsideIt) {
  auto g = Fresh();
  TFrameInfo info;
  g->GetPageInfo(1, info);
  EXPECT_EQ(info.Title, "CFP Package Pin Dimensions");
  g->GetPageInfo(6, info);
  EXPECT_EQ(info.Title, "CFP Footprint Dimensions");
  EXPECT_EQ(info.Description,
            "The footprint dimensions can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  // Index -1 and index 10, which equals the page count, both lie outside the list. They give a
  // record with empty title and description.
  for (int i : {-1, 10}) {
    g->GetPageInfo(i, info);
    EXPECT_TRUE(info.Title.empty() && info.Description.empty()) << i;
  }
  EXPECT_FALSE(g->ValidatePage(nullptr));
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());  // none, or a new picture the caller frees
}

TEST(CFPGenerator, DefaultPackageAtLevelOne) {
  auto g = Fresh();
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->Lfmin, 0.9);
  EXPECT_EQ(pk->Lfmax, 1.27);
  EXPECT_NEAR(pk->CDf, 0.6, 1e-12);
  EXPECT_NEAR(pk->CS, 0.79612, 5e-6);
  EXPECT_NEAR(pk->CB, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(pk->Smin, 6.46);
  // Smax is Smin plus CS: 6.46 + 0.79612 = 7.25612.
  EXPECT_NEAR(pk->Smax, 7.25612, 5e-6);
  // Tref is the row length, 4 pitches of 1.27 = 5.08, for the five leads a side of the 10-lead
  // default.
  EXPECT_DOUBLE_EQ(fp->Tref, 5.08);
  EXPECT_EQ(fp->R2ref, 7.4);
  EXPECT_EQ(fp->Aref, 5.08);
  EXPECT_EQ(fp->Bref, 7.36);
  EXPECT_EQ(g->GetComponentBodyWidth(), 5.08);
  EXPECT_EQ(g->GetComponentBodyLength(), 7.36);
}

// Each row gives one level's goals, land pattern, silkscreen, courtyard excess and courtyard
// values, and its letter and density text. Cref is (Z + G) / 2 and Yref is (Z - G) / 2; at level 0
// that is (10.8 + 5.6) / 2 = 8.2 and 2.6.
struct LevelCase {
  int Level;
  double JT, JH, JS, Z, G, X, Y, C, R1, CY, V1, V2;
  const char* Letter;
  const char* Density;
};

class CFPLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(CFPLevels, GoalsAndLandPattern) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JSmin, c.JS);
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->Gmin, c.G);
  EXPECT_EQ(fp->Xmax, c.X);
  EXPECT_EQ(fp->Yref, c.Y);
  EXPECT_DOUBLE_EQ(fp->Cref, c.C);
  // In every row R1ref is Gmin - 0.8, so 5.6 gives 4.8. V1ref is Zmax plus twice CYExcess (10.8 +
  // 1.0 = 11.8), and V2ref is R2ref 7.4 plus the same (8.4).
  EXPECT_EQ(fp->R1ref, c.R1);
  EXPECT_EQ(fp->CYExcess, c.CY);
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(fp->DensityLetter, c.Letter);
  EXPECT_EQ(g->GetFootprintName(), std::string("CFP127P930X250-10") + c.Letter);
  EXPECT_EQ(g->GetDescription(), std::string("CFP, 10-Leads, Body 7.4x5.1mm (max), Pitch 1.27mm, ") + c.Density);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, CFPLevels,
                         ::testing::Values(LevelCase{0, 0.59, 0.42, 0.04, 10.8, 5.6, 0.5, 2.6, 8.2, 4.8, 0.5, 11.8,
                                                     8.4, "M", "IPC Low Density"},
                                           LevelCase{1, 0.39, 0.32, 0.04, 10.4, 5.8, 0.5, 2.3, 8.1, 5.0, 0.25, 10.9,
                                                     7.9, "N", "IPC Medium Density"},
                                           LevelCase{2, 0.19, 0.22, -0.01, 10.0, 6.0, 0.4, 2.0, 8.0, 5.2, 0.1, 10.2,
                                                     7.6, "L", "IPC High Density"}));

TEST(CFPGenerator, SideGoalRowsByMeanLeadWidth) {
  struct {
    double W;
    double Goal[3];
  } rows[] = {{0.30, {0.04, 0.04, -0.01}}, {0.34, {0.05, 0.05, 0.00}}, {0.40, {0.05, 0.05, 0.00}},
              {0.41, {0.07, 0.02, 0.02}},  {0.45, {0.07, 0.02, 0.02}}, {0.47, {0.03, 0.03, 0.03}},
              {0.50, {0.03, 0.03, 0.03}},  {0.0, {0.04, 0.04, -0.01}}};
  for (const auto& r : rows)
    for (int lv = 0; lv < 3; ++lv) EXPECT_EQ(Gen::SideGoal(r.W, lv), r.Goal[lv]) << r.W << " level " << lv;
  auto g = Fresh();
  g->PackageDef()->Bmin = 0.40, g->PackageDef()->Bmax = 0.50;  // W 0.45
  // The mean lead width is taken from Bmin and Bmax.
  g->ApplyDensityLevel(0);
  EXPECT_EQ(g->PackageDef()->JSmin, 0.07);
}

TEST(CFPGenerator, FormedLeadSpanFollowsTheBodyWidth) {
  struct {
    double E1, Dfmin, Dfmax;
  } rows[] = {{5.08, 9.0, 9.6}, {20.0, 24.2, 24.8}, {5.09, 8.5, 9.1}, {12.70, 17.0, 17.6}};
  // In every row Dfmin is 0.6 below Dfmax. For E1 20.0 the allowance 4.44 plus 0.3 gives 24.74 and
  // Dfmax 24.8; for E1 12.70, 4.52 plus 0.3 gives 17.52 and Dfmax 17.6.
  for (const auto& r : rows) {
    auto g = Fresh();
    g->PackageDef()->E1max = r.E1;
    g->Calculate();
    EXPECT_NEAR(g->PackageDef()->Dfmin, r.Dfmin, 1e-12) << r.E1;
    EXPECT_NEAR(g->PackageDef()->Dfmax, r.Dfmax, 1e-12) << r.E1;
  }
  EXPECT_EQ(Gen::FormedLeadAllowance(20.0), 4.44L);
  EXPECT_EQ(Gen::FormedLeadAllowance(17.79), 4.44L);
  // The allowance changes between 17.78 and 17.79. It is compared as a long double.
  EXPECT_EQ(Gen::FormedLeadAllowance(17.78), 4.52L);
}

TEST(CFPGenerator, EnteredFormedLeadsSurvive) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  // With the switch cleared the entered formed-lead values are kept. The name uses their mean,
  // (10.0 + 10.4) / 2 = 10.2, which gives 1020.
  pk->CalculateDfandLf = false;
  pk->Dfmin = 10.0, pk->Dfmax = 10.4, pk->Lfmin = 1.0, pk->Lfmax = 1.2;
  g->Calculate();
  EXPECT_EQ(pk->Dfmin, 10.0);
  EXPECT_EQ(pk->Lfmax, 1.2);
  EXPECT_EQ(g->GetFootprintName(), "CFP127P1020X250-10N");
  pk->CalculateDfandLf = true;
  g->Calculate();
  EXPECT_EQ(pk->Dfmin, 9.0);
  EXPECT_EQ(pk->Lfmax, 1.27);
}

TEST(CFPGenerator, RowLengthTakesTheEvenHalf) {
  // The leads per row are n / 2 rounded half to even: 11 gives 5.5, which becomes 6, and 13 gives
  // 6.5, which becomes 6. For 0 leads the expected Tref is (0 - 1) x 1.27 = -1.27.
  for (auto [n, rows] : {std::pair{10, 5}, {11, 6}, {13, 6}, {12, 6}, {0, 0}}) {
    auto g = Fresh();
    g->PackageDef()->Nref = n;
    g->Calculate();
    EXPECT_DOUBLE_EQ(g->FootprintDef()->Tref, (rows - 1) * 1.27) << n;
  }
}

TEST(CFPGenerator, SilkscreenCollapsesBelowAGapOf1_6) {
  // With no tolerances Gmin is Smax - 2 JHmin: 2.19 - 0.64 and 2.24 - 0.64.
  for (auto [smax, gmin, r1] : {std::tuple{2.19, 1.55, 0.0}, {2.24, 1.6, 0.8}}) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    auto* fp = g->FootprintDef();
    // The switches are cleared and the tolerances zeroed so that Gmin rests only on Smax and
    // JHmin. R1ref is Gmin - 0.8 at 1.6, but 1.55 gives 0.
    fp->CalculateHeelSpacings = fp->CalculateCompTolerances = fp->CalculateDefaultTolerances = false;
    pk->CS = pk->CDf = pk->CB = pk->F = pk->P = 0;
    pk->Smax = smax;
    g->Calculate();
    EXPECT_EQ(fp->Gmin, gmin);
    EXPECT_EQ(fp->R1ref, r1);
  }
}

TEST(CFPGenerator, RoundingUpActsOnTheStoredValues) {
  auto g = Fresh();
  g->PackageDef()->Dmax = 7.4;
  g->Calculate();
  // With Dmax entered as 7.4 the expected R2ref is 7.45 and V2ref 8.0, against 7.4 and 7.9 for the
  // default package.
  EXPECT_EQ(g->FootprintDef()->R2ref, 7.45);
  EXPECT_EQ(g->FootprintDef()->V2ref, 8.0);
}

TEST(CFPGenerator, DescriptionFollowsTheLevelWhateverTheLetter) {
  // Goals entered from the start: ApplyDensityLevel never sets the letter.
  auto g = Fresh();
  g->FootprintDef()->CalculateFootprintValuesFromFillets = false;
  g->FootprintDef()->DensityLetter.clear();
  for (auto [level, text] : {std::pair{2, "IPC High Density"}, {0, "IPC Low Density"}, {1, "IPC Medium Density"}}) {
    g->PackageDef()->DensityLevel = level;
    g->Calculate();
    EXPECT_TRUE(g->FootprintDef()->DensityLetter.empty());
    EXPECT_EQ(g->GetDescription(), std::string("CFP, 10-Leads, Body 7.4x5.1mm (max), Pitch 1.27mm, ") + text);
    // "MNL"[level] gives the letter expected at the end of the name for levels 0, 1 and 2.
    EXPECT_EQ(g->GetFootprintName().back(), "MNL"[level]);
  }
  // A stale letter does not lead the text either.
  g->FootprintDef()->CalculateFootprintValuesFromFillets = true;
  g->PackageDef()->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(g->FootprintDef()->DensityLetter, "L");
  g->FootprintDef()->CalculateFootprintValuesFromFillets = false;
  g->PackageDef()->DensityLevel = 0;
  g->Calculate();
  // The L from the last fillet calculation stays in DensityLetter. The name and description follow
  // level 0 regardless.
  EXPECT_EQ(g->FootprintDef()->DensityLetter, "L");
  EXPECT_EQ(g->GetDescription(), "CFP, 10-Leads, Body 7.4x5.1mm (max), Pitch 1.27mm, IPC Low Density");
  EXPECT_EQ(g->GetFootprintName(), "CFP127P930X250-10M");
}

TEST(CFPGenerator, EnteredGoalsAndPadValuesSurvive) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  fp->CalculateFootprint = false;
  pk->JTmin = 0.5, pk->JHmin = 0.3, pk->JSmin = 0.05;
  fp->Xmax = 0.77, fp->Yref = 1.88, fp->Cref = 7.77;
  // Even after an explicit ApplyDensityLevel(0), the goals entered with the fillet switch cleared
  // survive.
  g->ApplyDensityLevel(0);
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JSmin, 0.05);
  EXPECT_EQ(fp->Xmax, 0.77);
  EXPECT_EQ(fp->Yref, 1.88);
  EXPECT_EQ(fp->Cref, 7.77);
  EXPECT_EQ(fp->Zmax, 10.6);  // 9.0 + 1.0 + 0.6164
  EXPECT_EQ(fp->Gmin, 5.85);  // 7.2561 - 0.6 - 0.8086
}

TEST(CFPGenerator, NumbersThatCannotBeNamedAreAClearError) {
  auto g = Fresh();
  // A height this large cannot be written into the name, so Calculate throws with this exact
  // message. An infinite Dmax is refused the same way.
  g->PackageDef()->Amax = 1e300;
  try {
    g->Calculate();
    FAIL() << "no error";
  } catch (const EFootprintBuildError& e) {
    EXPECT_STREQ(e.what(), "The height is out of range for the footprint name");
  }
  g->PackageDef()->Amax = 2.5;
  g->PackageDef()->Dmax = std::numeric_limits<double>::infinity();
  EXPECT_THROW(g->Calculate(), EFootprintBuildError);
}

// ---------------------------------------------------------------- drawing

TEST(CFPDrawing, DefaultFootprint) {
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  std::string order;
  for (int i = 0; i < 10; ++i) order += "pad ";
  EXPECT_EQ(c.Kinds(), order + "rect arc arc rect cross rect arc body");
  // C is the level-1 Cref of 8.1. The centre lies half the pad span across and half of the 4-pitch
  // row below pin 1.
  const float P = 1.27f, C = static_cast<float>(8.1);
  EXPECT_FLOAT_EQ(g->CentreX, C / 2);
  EXPECT_FLOAT_EQ(g->CentreY, -(4 * P / 2));
  EXPECT_EQ(c.PadNamed("1")->SizeX, 0.5f);
  EXPECT_EQ(c.PadNamed("1")->SizeY, 2.3f);
  // Pins 1 to 5 run down the left side at X 0. Pins 6 to 10 run up the right side at X Cref, so
  // pin 6 sits level with pin 5.
  EXPECT_FLOAT_EQ(c.PadNamed("5")->Y, -4 * P);
  EXPECT_EQ(c.PadNamed("6")->X, C);
  EXPECT_FLOAT_EQ(c.PadNamed("6")->Y, -4 * P);
  EXPECT_EQ(c.PadNamed("10")->Y, 0.0f);
  const auto arcs = c.Of("arc");
  const auto rects = c.Of("rect");
  // The corner dot comes first, then the dot beyond pin 1.
  EXPECT_FLOAT_EQ(arcs[0].X, rects[0].X + 1);
  EXPECT_FLOAT_EQ(arcs[0].Y, rects[0].Y - 1);
  EXPECT_EQ(arcs[0].Radius, 0.3f);
  EXPECT_EQ(arcs[1].X, 0.0f);
  // The pin-1 dot sits 0.8 above pin 1.
  EXPECT_FLOAT_EQ(arcs[1].Y, 0.25f + 0.55f);
  EXPECT_EQ(arcs[1].Radius, 0.125f);
  // The first rectangle has the level-1 silkscreen size of 5.0 x 7.4, and the second the courtyard
  // size of 10.9 x 7.9.
  EXPECT_FLOAT_EQ(rects[0].X2 - rects[0].X, 5.0f);
  EXPECT_FLOAT_EQ(rects[0].Y - rects[0].Y2, 7.4f);
  EXPECT_FLOAT_EQ(rects[1].X2 - rects[1].X, 10.9f);
  EXPECT_FLOAT_EQ(rects[1].Y - rects[1].Y2, 7.9f);
  const auto body = c.Of("body");
  EXPECT_EQ(body[0].Standoff, 0.0f);
  EXPECT_EQ(body[0].Overall, 2.5f);
}

TEST(CFPDrawing, PinCountsAndAbsentPins) {
  auto g = Fresh();
  g->Calculate();
  auto names = [&](int n, const char* absent) {
    g->FootprintDef()->Nref = n;
    g->SetAbsentPins(absent);
    TRecordingCanvas c;
    g->DrawFootprint(c);
    std::vector<std::string> r;
    for (const auto& p : c.Of("pad")) r.push_back(p.Name);
    return r;
  };
  EXPECT_TRUE(names(0, "").empty());
  EXPECT_EQ(names(1, ""), std::vector<std::string>{"1"});
  // Absent pins are skipped. The right side is drawn from its top pin, 10, down to 6. Commas,
  // quotes and spaces all separate the absent list, so "3,5" and "\"3\" 5" give the same pads.
  EXPECT_EQ(names(10, "3,5"), (std::vector<std::string>{"1", "2", "4", "10", "9", "8", "7", "6"}));
  EXPECT_EQ(names(10, "\"3\" 5"), (std::vector<std::string>{"1", "2", "4", "10", "9", "8", "7", "6"}));
  g->FootprintDef()->Nref = 1;
  g->SetAbsentPins("");
  TRecordingCanvas one;
  g->DrawFootprint(one);
  // A single lead goes to the right side at X Cref, since 1 / 2 rounds to no leads on the left.
  EXPECT_EQ(one.PadNamed("1")->X, static_cast<float>(g->FootprintDef()->Cref));
}

TEST(CFPDrawing, TooManyPadsAreRefusedBeforeDrawing) {
  auto g = Fresh();
  g->Calculate();
  // Two billion pads are refused before any drawing, so the canvas records nothing.
  g->FootprintDef()->Nref = 2000000000;
  TRecordingCanvas c;
  EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError);
  EXPECT_TRUE(c.Items.empty());
}

// ---------------------------------------------------------------- options store and library

class CFPHost : public DualRowHostFixture {};

TEST_F(CFPHost, ValuesAreSavedUnderTheirKeysAndLoadedByTheNextGenerator) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("CFP", nullptr, nullptr);
    g->PackageDef()->E1max = 7.0;
    g->PackageDef()->CalculateDfandLf = false;
    g->FootprintDef()->CalculateFootprint = false;
    // Free writes the values under the keys checked below before the next generator loads them.
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Dmax", "Smin", "Smax", "Dfmin", "Dfmax", "E1max", "Lfmin", "Lfmax", "Pitch", "Amax",
                          "A1min", "Bmin", "Bmax", "Nref", "F", "P", "JTmin", "JHmin", "JSmin", "CDf", "CS", "CB",
                          "DensityLevel", "AbsentPins", "CalculateDfandLf"})
    EXPECT_TRUE(Stored("CFP Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "Yref", "Cref", "Tref", "Pref", "R1ref", "R2ref", "V1ref", "V2ref", "Aref",
        "Bref", "CYExcess", "Height", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
        "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
        "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("CFP Footprint Data", key)) << key;
  auto g = TFootprintGenerator::CreateGenerator<Gen>("CFP", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->E1max, 7.0);
  // ReadRaw shows the cleared switches stored as "0", even though the new generator starts them
  // ticked.
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "CFP Package Data", "CalculateDfandLf"), "0");
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "CFP Footprint Data", "CalculateFootprint"), "0");
  // A package's "Use calculated" boxes are stored but start ticked at each run.
  EXPECT_TRUE(g->PackageDef()->CalculateDfandLf);
  EXPECT_TRUE(g->FootprintDef()->CalculateFootprint);
  // Density level 1 is the default when the store holds the level of an untouched generator.
  EXPECT_EQ(g->PackageDef()->DensityLevel, 1);
}

}  // namespace
