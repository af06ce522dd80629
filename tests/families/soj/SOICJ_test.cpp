// SOJ family: definitions, calculation at every density level, goal tables, name,
// description and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DualRowTestSupport.h"
#include "vcl/Graphics.h"
#include "FootprintGenerator_SOICJ.h"

namespace {

using Gen = TFootprintGenerator_SOICJ;

// A generator with the family defaults (no client: every key is missing).
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("SOJ", nullptr, nullptr);
}

TEST(SOICJDefinitions, FirstUseTakesTheFamilyDefaults) {
  auto g = Fresh();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->DensityLevel, 0);
  EXPECT_EQ(pk->Nref, 20);
  EXPECT_EQ(pk->Pitch, 1.27);
  EXPECT_EQ(pk->A1min, 0.635);
  EXPECT_EQ(fp->Nref, 20);
  EXPECT_EQ(fp->Height, 3.56);
  EXPECT_TRUE(fp->CalculateFootprintValuesFromFillets && fp->CalculateFootprint && fp->CalculateCourtyardExcess &&
              fp->CalculateFootprintNameAndDescription && fp->CalculateAssembly && fp->CalculateComponentBody &&
              fp->CalculateCompTolerances && fp->CalculateHeelSpacings && fp->CalculateDefaultTolerances &&
              fp->CalculateSilkscreen && fp->CalculateCourtyard);
  EXPECT_EQ(g->GetPageCount(), 9);
}

TEST(SOICJGenerator, FreshGeneratorCarriesThePlaceholderUntilCalculate) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "SOICJ127P600-8N");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOJ127P870X356-20M");
  EXPECT_EQ(g->GetDescription(), "SOJ, 20-Leads, Body 13.0x7.6mm (max), Pitch 1.27mm, IPC Low Density");
  EXPECT_EQ(g->GetTypeName(), "SOJ");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Package - J Leads");
  EXPECT_EQ(g->GetIncludedPackages(), "SOJ");
}

TEST(SOICJGenerator, PageListHasTitlesAndAnEmptyRecordOutsideIt) {
  auto g = Fresh();
  TFrameInfo info;
  g->GetPageInfo(0, info);
  EXPECT_EQ(info.Title, "SOJ Package Dimensions");
  EXPECT_EQ(info.Description, "Enter the required package values.");
  g->GetPageInfo(8, info);
  EXPECT_EQ(info.Title, "SOJ Footprint Description");
  EXPECT_EQ(info.Description,
            "The footprint values can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  for (int i : {-1, 9}) {
    g->GetPageInfo(i, info);
    EXPECT_EQ(info.Frame, nullptr);
    EXPECT_TRUE(info.Title.empty() && info.Description.empty()) << i;
  }
  EXPECT_FALSE(g->ValidatePage(nullptr));
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());  // none, or a new picture the caller frees
  EXPECT_FALSE(g->LoadPage(nullptr));
}

TEST(SOICJGenerator, DefaultPackageAtLevelZero) {
  auto g = Fresh();
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_NEAR(pk->CE, 0.3, 1e-12);
  EXPECT_NEAR(pk->CS, 0.79423, 5e-6);
  EXPECT_DOUBLE_EQ(pk->CB, 0.15);
  EXPECT_DOUBLE_EQ(pk->Smin, 4.43);
  EXPECT_NEAR(pk->Smax, 5.22423, 5e-6);
  EXPECT_EQ(fp->Aref, 7.62);
  EXPECT_EQ(fp->Bref, 13.0);
  EXPECT_EQ(fp->R2ref, 13.0);
  EXPECT_EQ(g->GetComponentBodyWidth(), 7.62);
  EXPECT_EQ(g->GetComponentBodyLength(), 13.0);
  EXPECT_TRUE(g->GetSilkscreenEnabled());
}

struct LevelCase {
  int Level;
  double JT, JH, JS, Z, G, X, Y, C, R1, CY, V1, V2;
  const char* Name;
  const char* Density;
};

class SOICJLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SOICJLevels, GoalsAndLandPattern) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JSmin, c.JS);
  // Rounded values must land exactly on the double nearest the decimal.
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->Gmin, c.G);
  EXPECT_EQ(fp->Xmax, c.X);
  EXPECT_EQ(fp->Yref, c.Y);
  EXPECT_EQ(fp->Cref, c.C);
  EXPECT_DOUBLE_EQ(fp->R1ref, c.R1);
  EXPECT_EQ(fp->CYExcess, c.CY);
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(g->GetFootprintName(), c.Name);
  EXPECT_EQ(g->GetDescription(), std::string("SOJ, 20-Leads, Body 13.0x7.6mm (max), Pitch 1.27mm, ") + c.Density);
  EXPECT_EQ(fp->DensityLetter, std::string(1, c.Name[std::string(c.Name).size() - 1]));
}

INSTANTIATE_TEST_SUITE_P(
    AllLevels, SOICJLevels,
    ::testing::Values(LevelCase{0, -0.09, 0.58, 0.06, 10.0, 4.6, 0.7, 2.7, 7.3, 3.8, 0.5, 11.0, 14.0,
                                "SOJ127P870X356-20M", "IPC Low Density"},
                      LevelCase{1, -0.19, 0.38, 0.02, 9.6, 4.8, 0.6, 2.4, 7.2, 4.0, 0.25, 10.1, 13.5,
                                "SOJ127P870X356-20N", "IPC Medium Density"},
                      LevelCase{2, -0.29, 0.18, 0.02, 9.2, 5.0, 0.6, 2.1, 7.1, 4.2, 0.1, 9.4, 13.2,
                                "SOJ127P870X356-20L", "IPC High Density"}));

struct RowCase {
  double Bmax, Emax;
  int Level;
  double JS, JT, JH;
};

class SOICJGoalRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(SOICJGoalRows, FirstMatchingRowWins) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->Bmax = c.Bmax;
  g->PackageDef()->Emax = c.Emax;
  EXPECT_TRUE(g->ApplyDensityLevel(c.Level));
  EXPECT_EQ(g->PackageDef()->JSmin, c.JS);
  EXPECT_EQ(g->PackageDef()->JTmin, c.JT);
  EXPECT_EQ(g->PackageDef()->JHmin, c.JH);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SOICJGoalRows,
    ::testing::Values(RowCase{0.48, 8.78, 0, 0.06, -0.09, 0.58},   // lower bounds are inclusive
                      RowCase{0.4799, 8.7799, 0, 0.05, -0.09, 0.60},
                      RowCase{0.30, 0.0, 1, 0.01, -0.19, 0.40},    // zero and negative: first row
                      RowCase{0.30, -3.0, 2, 0.01, -0.29, 0.20},
                      RowCase{0.60, 9.36, 1, 0.02, -0.22, 0.43},
                      RowCase{0.60, 9.97, 2, 0.02, -0.32, 0.17},
                      RowCase{0.60, 10.67, 0, 0.06, -0.12, 0.63},
                      RowCase{0.60, 11.94, 1, 0.02, -0.15, 0.40},
                      RowCase{0.60, 50.0, 2, 0.02, -0.25, 0.20}));

TEST(SOICJGenerator, EnteredGoalsSurviveButTheLetterFollowsTheLevel) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = -0.2, pk->JHmin = 0.5, pk->JSmin = 0.03;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, -0.2);
  EXPECT_EQ(pk->JHmin, 0.5);
  EXPECT_EQ(pk->JSmin, 0.03);
  EXPECT_EQ(fp->DensityLetter, "L");
  // Zmax and Gmin follow the entered goals: 8.51 + 1.0 + 0.3317 and 5.2242 + 0.4 - 0.8067.
  EXPECT_EQ(fp->Zmax, 9.85);
  EXPECT_EQ(fp->Gmin, 4.8);
  EXPECT_EQ(g->GetFootprintName(), "SOJ127P870X356-20L");
}

TEST(SOICJGenerator, EnteredPadValuesSurviveWhileSpanAndGapFollowThePackage) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprint = false;
  fp->Xmax = 1.11, fp->Yref = 2.22, fp->Cref = 3.33;
  pk->Emin = 9.51, pk->Emax = 9.81;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 1.11);
  EXPECT_EQ(fp->Yref, 2.22);
  EXPECT_EQ(fp->Cref, 3.33);
  EXPECT_EQ(fp->Zmax, 11.1);  // 9.51 + 2 * 0.63 + 0.3317, row 3 at level 0
  EXPECT_EQ(fp->Gmin, 5.65);  // 6.2242 + 0.24 - 0.8067
}

TEST(SOICJGenerator, FabricationAndPlacementEnterTheGapSeparately) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  g->FootprintDef()->CalculateDefaultTolerances = false;
  pk->F = 0.1, pk->P = 0.5;
  g->Calculate();
  const double withP = g->FootprintDef()->Gmin;
  pk->F = 0.5, pk->P = 0.1;
  g->Calculate();
  EXPECT_EQ(g->FootprintDef()->Gmin, withP);  // symmetric in F and P
  EXPECT_EQ(withP, 4.45);                     // 5.2242 + 0.18 - sqrt(0.6308 + 0.26)
  // Entered tolerances and excess hold at another density level too.
  g->FootprintDef()->CYExcess = 0.33;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(g->FootprintDef()->CYExcess, 0.33);
  EXPECT_EQ(pk->F, 0.5);
  EXPECT_EQ(pk->P, 0.1);
  EXPECT_DOUBLE_EQ(g->FootprintDef()->V1ref, g->FootprintDef()->Zmax + 0.66);
}

TEST(SOICJGenerator, TypedNameAndDescriptionSurviveCalculate) {
  auto g = Fresh();
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MY-SOJ");
  g->SetDescription("typed");
  g->PackageDef()->Nref = 28;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MY-SOJ");
  EXPECT_EQ(g->GetDescription(), "typed");
}

TEST(SOICJGenerator, CourtyardExcessIgnoresAnUnknownLevel) {
  auto g = Fresh();
  g->FootprintDef()->CYExcess = 0.33;
  g->ApplyCourtyardExcess(3);
  EXPECT_EQ(g->FootprintDef()->CYExcess, 0.33);
  g->ApplyCourtyardExcess(2);
  EXPECT_EQ(g->FootprintDef()->CYExcess, 0.1);
}

// ---------------------------------------------------------------- drawing

TEST(SOICJDrawing, DefaultFootprint) {
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  const auto pads = c.Of("pad");
  ASSERT_EQ(pads.size(), 20u);
  const float P = 1.27f, C = 7.3f;
  EXPECT_FLOAT_EQ(g->CentreX, C / 2);
  EXPECT_FLOAT_EQ(g->CentreY, -(9 * P / 2));
  const TDrawn* p1 = c.PadNamed("1");
  ASSERT_TRUE(p1);
  EXPECT_EQ(p1->X, 0.0f);
  EXPECT_EQ(p1->Y, 0.0f);
  EXPECT_EQ(p1->SizeX, 0.7f);
  EXPECT_EQ(p1->SizeY, 2.7f);
  EXPECT_EQ(p1->Rotation, 90.0f);
  EXPECT_EQ(p1->Layer, 1);
  EXPECT_EQ(p1->Shape, 1);
  EXPECT_FLOAT_EQ(c.PadNamed("10")->Y, -9 * P);
  EXPECT_FLOAT_EQ(c.PadNamed("11")->X, C);
  EXPECT_FLOAT_EQ(c.PadNamed("11")->Y, -9 * P);
  EXPECT_FLOAT_EQ(c.PadNamed("20")->X, C);
  EXPECT_FLOAT_EQ(c.PadNamed("20")->Y, 0);
  // Silkscreen outline, then the dot beyond pin 1 and the dot inside the corner.
  const auto arcs = c.Of("arc");
  const auto rects = c.Of("rect");
  ASSERT_EQ(arcs.size(), 3u);  // two silkscreen dots and the assembly mark
  ASSERT_EQ(rects.size(), 3u);  // silkscreen, courtyard, assembly
  EXPECT_EQ(rects[0].Layer, 33);
  EXPECT_FLOAT_EQ(rects[0].X, C / 2 - 3.8f / 2);
  EXPECT_FLOAT_EQ(rects[0].Y, g->CentreY + 13.0f / 2);
  EXPECT_EQ(rects[0].Width, 0.2f);
  EXPECT_EQ(arcs[0].Layer, 33);
  EXPECT_EQ(arcs[0].X, 0.0f);
  EXPECT_FLOAT_EQ(arcs[0].Y, 0.7f / 2 + 0.55f);
  EXPECT_EQ(arcs[0].Radius, 0.125f);
  EXPECT_EQ(arcs[0].Width, 0.25f);
  EXPECT_FLOAT_EQ(arcs[1].X, rects[0].X + 1);
  EXPECT_FLOAT_EQ(arcs[1].Y, rects[0].Y - 1);
  EXPECT_EQ(arcs[1].Radius, 0.3f);
  EXPECT_EQ(arcs[1].Width, 0.6f);
  // Courtyard 11.0 x 14.0 on layer 71 with its cross; assembly 7.62 x 13.0 on 69; body.
  EXPECT_EQ(rects[1].Layer, 71);
  EXPECT_FLOAT_EQ(rects[1].X2 - rects[1].X, 11.0f);
  EXPECT_FLOAT_EQ(rects[1].Y - rects[1].Y2, 14.0f);
  EXPECT_EQ(c.Of("cross").size(), 1u);
  EXPECT_EQ(rects[2].Layer, 69);
  EXPECT_FLOAT_EQ(rects[2].X2 - rects[2].X, 7.62f);
  const auto body = c.Of("body");
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].Layer, 69);
  EXPECT_EQ(body[0].Standoff, 0.635f);
  EXPECT_EQ(body[0].Overall, 3.56f);
  ASSERT_EQ(body[0].Points.size(), 5u);
  EXPECT_FLOAT_EQ(body[0].Points[2].X - body[0].Points[0].X, 7.62f);
  EXPECT_FLOAT_EQ(body[0].Points[2].Y - body[0].Points[0].Y, 13.0f);
}

struct PinCase {
  int N;
  const char* Absent;
  std::vector<std::string> Pads;  // in drawing order
};

class SOICJPins : public ::testing::TestWithParam<PinCase> {};

TEST_P(SOICJPins, PadsAndNumbering) {
  const auto& pc = GetParam();
  auto g = Fresh();
  g->Calculate();
  g->FootprintDef()->Nref = pc.N;
  g->SetAbsentPins(pc.Absent);
  TRecordingCanvas c;
  g->DrawFootprint(c);
  std::vector<std::string> names;
  for (const auto& p : c.Of("pad")) names.push_back(p.Name);
  EXPECT_EQ(names, pc.Pads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SOICJPins,
    ::testing::Values(PinCase{0, "", {}}, PinCase{1, "", {"1"}}, PinCase{7, "", {"1", "2", "3", "7", "6", "5", "4"}},
                      PinCase{8, "3,5", {"1", "2", "4", "8", "7", "6"}},
                      PinCase{8, "3 5", {"1", "2", "4", "8", "7", "6"}},
                      PinCase{8, "03", {"1", "2", "3", "4", "8", "7", "6", "5"}}));

TEST(SOICJDrawing, OddCountAndSinglePinPositions) {
  auto g = Fresh();
  g->Calculate();
  const float P = static_cast<float>(g->FootprintDef()->Pref), C = static_cast<float>(g->FootprintDef()->Cref);
  g->FootprintDef()->Nref = 1;
  TRecordingCanvas one;
  g->DrawFootprint(one);
  ASSERT_EQ(one.Of("pad").size(), 1u);
  EXPECT_EQ(one.PadNamed("1")->X, C);
  EXPECT_EQ(one.PadNamed("1")->Y, 0.0f);
  g->FootprintDef()->Nref = 7;
  TRecordingCanvas seven;
  g->DrawFootprint(seven);
  EXPECT_EQ(seven.PadNamed("4")->X, C);
  EXPECT_FLOAT_EQ(seven.PadNamed("4")->Y, -3 * P);
  EXPECT_FLOAT_EQ(seven.PadNamed("3")->Y, -2 * P);
}

TEST(SOICJDrawing, EachFlagRemovesExactlyItsDrawings) {
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas all;
  g->DrawFootprint(all);
  std::string order;
  for (int i = 0; i < 20; ++i) order += "pad ";
  EXPECT_EQ(all.Kinds(), order + "rect arc arc rect cross rect arc body");
  auto without = [&](auto Switch) {
    auto h = Fresh();
    h->Calculate();
    Switch(*h);
    TRecordingCanvas c;
    h->DrawFootprint(c);
    return c;
  };
  auto noSilk = without([](Gen& x) { x.SetSilkscreenEnabled(false); });
  EXPECT_EQ(noSilk.Of("pad").size(), 20u);
  EXPECT_EQ(noSilk.Of("rect").size(), 2u);
  EXPECT_EQ(noSilk.Of("arc").size(), 1u);
  for (const auto& d : noSilk.Items) EXPECT_NE(d.Layer, 33);
  auto noCourt = without([](Gen& x) { x.SetCourtyardEnabled(false); });
  EXPECT_EQ(noCourt.Of("cross").size(), 0u);
  EXPECT_EQ(noCourt.Of("rect").size(), 2u);
  EXPECT_EQ(noCourt.Of("arc").size(), 3u);
  auto noAsm = without([](Gen& x) { x.SetAssemblyEnabled(false); });
  EXPECT_EQ(noAsm.Of("rect").size(), 2u);
  EXPECT_EQ(noAsm.Of("arc").size(), 2u);
  EXPECT_EQ(noAsm.Of("cross").size(), 1u);
  auto noBody = without([](Gen& x) { x.SetComponentBodyEnabled(false); });
  EXPECT_EQ(noBody.Of("body").size(), 0u);
  EXPECT_EQ(noBody.Items.size(), all.Items.size() - 1);
}

TEST(SOICJDrawing, AFootprintBeyondTheBoardIsRefusedBeforeDrawing) {
  auto g = Fresh();
  g->Calculate();
  g->FootprintDef()->Pref = 1e6;  // pad 10 would lie 9000 m below pin 1
  EXPECT_THROW(g->BuildFootprint(IPtr<IPCB_LibComponent>()), EFootprintBuildError);
  g->FootprintDef()->Pref = 1.27;
  g->FootprintDef()->Nref = 20001;
  TRecordingCanvas c;
  EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError);
  EXPECT_TRUE(c.Items.empty());
}

TEST(SOICJDrawing, CalculateSwitchesTheSilkscreenBackOn) {
  auto g = Fresh();
  g->SetSilkscreenEnabled(false);
  g->Calculate();
  EXPECT_TRUE(g->GetSilkscreenEnabled());
}

// ---------------------------------------------------------------- options store and library

class SOICJHost : public DualRowHostFixture {};

TEST_F(SOICJHost, ValuesAreSavedUnderTheirKeysAndLoadedByTheNextGenerator) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("SOJ", nullptr, nullptr);
    g->PackageDef()->Emin = 9.1;
    g->PackageDef()->DensityLevel = 2;
    g->PackageDef()->AbsentPins = "4";
    g->FootprintDef()->Aref = 6.5;
    g->FootprintDef()->Bref = 12.5;
    g->FootprintDef()->CalculateCourtyardExcess = false;
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Dmax", "E1max", "Emin", "Emax", "Smin", "Smax", "Lmin", "Lmax", "Bmin", "Bmax", "Amax",
                          "A1min", "Pitch", "Nref", "F", "P", "CS", "CE", "CB", "JTmin", "JHmin", "JSmin",
                          "DensityLevel", "AbsentPins"})
    EXPECT_TRUE(Stored("SOJ Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Pref", "Cref", "Gmin", "Zmax", "Yref", "Xmax", "R1ref", "R2ref", "V1ref", "V2ref", "Aref", "Bref",
        "CYExcess", "Height", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
        "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
        "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("SOJ Footprint Data", key)) << key;
  EXPECT_FALSE(Stored("SOJ Footprint Data", "DensityLetter"));
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "SOJ Footprint Data", "CalculateCourtyardExcess"), "0");

  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOJ", nullptr, nullptr);
  EXPECT_EQ(g->PackageDef()->Emin, 9.1);
  EXPECT_EQ(g->PackageDef()->DensityLevel, 2);
  EXPECT_FALSE(g->FootprintDef()->CalculateCourtyardExcess);
  EXPECT_EQ(g->FootprintDef()->Aref, 7.62);  // recalculated from E1max at construction
  EXPECT_EQ(g->GetFootprintName(), "SOICJ127P600-8N");
  // A list stored by a batch run does not remove pads from a new footprint.
  EXPECT_TRUE(g->PackageDef()->AbsentPins.empty());
  EXPECT_EQ(g->AbsentPinList.Count(), 0);
}

TEST_F(SOICJHost, PartialAndHandEditedStoreFallsBackToDefaults) {
  Options().WriteDouble("Patternsmith", "SOJ Package Data", "Dmax", 17.5);
  Options().WriteInteger("Patternsmith", "SOJ Package Data", "DensityLevel", 7);
  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOJ", nullptr, nullptr);
  EXPECT_EQ(g->PackageDef()->Dmax, 17.5);
  EXPECT_EQ(g->PackageDef()->Emax, 8.81);
  // A level no density has is the family's default, SOJ's most material condition.
  EXPECT_EQ(g->PackageDef()->DensityLevel, 0);
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOJ127P870X356-20M");
  g->SaveOnDestroy = false;
}

}  // namespace
