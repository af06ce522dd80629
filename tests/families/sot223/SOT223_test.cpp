// SOT223 family: stored values, calculation at every density level with its mixed rounding
// rules, the Calculate flags, name, description and the lead and tab pads of the drawing.
#include <gtest/gtest.h>

#include <memory>

#include "DualRowTestSupport.h"
#include "FootprintGenerator_SOT223.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_SOT223;

// Every test not run under the host fixture gets its generator here: the client is set to null
// first, then the generator is created under the "SOT223" key.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("SOT223", nullptr, nullptr);
}

// Checks texts and pages before any Calculate.
TEST(SOT223Generator, FreshGeneratorTextsAndPages) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "SOT223127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "SOT223");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Transistor");
  EXPECT_EQ(g->GetIncludedPackages(), "SOT223");
  EXPECT_EQ(g->GetPageCount(), 10);
  TFrameInfo info;
  // The page-6 description holds a "\n\r" break between its two sentences.
  g->GetPageInfo(6, info);
  EXPECT_EQ(info.Title, "SOT223 Footprint Dimensions");
  EXPECT_EQ(info.Description,
            "The footprint dimensions can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  // A negative page index gives an empty title.
  g->GetPageInfo(-1, info);
  EXPECT_TRUE(info.Title.empty());
  // The caller owns the bitmap, and the unique_ptr frees it.
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
}

// Each row holds one level's values; here the pad widths X and X2 and R1ref change with the level
// too.
struct LevelCase {
  int Level;
  double Z, G, X, X2, Y, C, R1, CY, V1, V2;
  const char* Letter;
  const char* Density;
};

class SOT223Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SOT223Levels, DefaultPackage) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_NEAR(pk->CE, 0.6, 1e-12);
  EXPECT_NEAR(pk->CB, 0.28, 1e-12);
  EXPECT_NEAR(pk->CB2, 0.28, 1e-12);
  EXPECT_DOUBLE_EQ(pk->Smin, 4.1);
  EXPECT_DOUBLE_EQ(fp->Zmax, c.Z);
  // Every row keeps Gmin = Cref − Yref exactly (5.9 − 2.7 = 3.2), while Zmax falls 0.05 short of
  // Cref + Yref (8.55 against 8.6). So Yref is 2.7, not (Zmax − Gmin) / 2 = 2.675.
  EXPECT_DOUBLE_EQ(fp->Gmin, c.G);
  EXPECT_DOUBLE_EQ(fp->Xmax, c.X);
  EXPECT_DOUBLE_EQ(fp->X2max, c.X2);
  EXPECT_DOUBLE_EQ(fp->Yref, c.Y);
  EXPECT_DOUBLE_EQ(fp->Cref, c.C);
  EXPECT_DOUBLE_EQ(fp->R1ref, c.R1);
  EXPECT_EQ(fp->R2ref, 6.7);
  EXPECT_EQ(fp->Aref, 3.7);
  EXPECT_EQ(fp->Bref, 6.7);
  EXPECT_EQ(fp->CYExess, c.CY);
  // V1ref is Zmax plus twice CYExess, and V2ref is Bref plus twice CYExess: 8.55 + 1.0 = 9.55 and
  // 6.7 + 1.0 = 7.7 at level 0.
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(g->GetComponentBodyWidth(), 3.7);
  EXPECT_EQ(g->GetComponentBodyLength(), 6.7);
  // The name prefix stays SOT223; only the final density letter changes.
  EXPECT_EQ(g->NamePrefix, "SOT223");
  EXPECT_EQ(fp->DensitySuffix, c.Letter);
  EXPECT_EQ(g->GetFootprintName(), std::string("SOT230P700X180-4") + c.Letter);
  EXPECT_EQ(g->GetDescription(), std::string("SOT223, 4-Leads, Body 6.7x7.3mm (max), Pitch 2.30mm, ") + c.Density);
}

// The pad length quotients 53.5, 47.5 and 41.5 lie on halves and go away from zero.
INSTANTIATE_TEST_SUITE_P(
    AllLevels, SOT223Levels,
    ::testing::Values(LevelCase{0, 8.55, 3.2, 1.0, 3.3, 2.7, 5.9, 2.4, 0.5, 9.55, 7.7, "M", "IPC Low Density"},
                      LevelCase{1, 8.15, 3.4, 1.0, 3.3, 2.4, 5.8, 2.6, 0.25, 8.65, 7.2, "N", "IPC Medium Density"},
                      LevelCase{2, 7.75, 3.6, 0.9, 3.2, 2.1, 5.7, 2.8, 0.1, 7.95, 6.9, "L", "IPC High Density"}));

TEST(SOT223Calculation, WiderTabChangesOnlyTheTabPad) {
  auto g = Fresh();
  g->PackageDef()->b2min = 3.1;
  g->PackageDef()->b2max = 3.38;
  // Widening the tab to 3.1–3.38 raises X2max from 3.3 to 3.5 and leaves Xmax at 1.0.
  g->Calculate();
  EXPECT_DOUBLE_EQ(g->FootprintDef()->X2max, 3.5);
  EXPECT_DOUBLE_EQ(g->FootprintDef()->Xmax, 1.0);
}

TEST(SOT223Calculation, FlagsKeepTypedValues) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprint = false;
  fp->Xmax = 1.1, fp->X2max = 3.4, fp->Yref = 2.5, fp->Cref = 6.0;
  pk->Emin = 6.9;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 1.1);
  EXPECT_EQ(fp->X2max, 3.4);
  EXPECT_EQ(fp->Yref, 2.5);
  EXPECT_EQ(fp->Cref, 6.0);
  // The typed values stay, while Zmax moves off the default 8.15 once Emin becomes 6.9.
  EXPECT_NE(fp->Zmax, 8.15);

  fp->CalculateFootprintValuesFromFillets = false;
  fp->CalculateDefaultTolerances = false;
  pk->JTmin = 0.5, pk->JHmin = 0.3, pk->JSmin = 0.02;
  pk->F = 0.05, pk->P = 0.07, fp->CYExess = 0.4;
  pk->DensityLevel = 0;
  // With both flags cleared, the typed goals and CYExess survive the switch to level 0.
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JHmin, 0.3);
  EXPECT_EQ(pk->JSmin, 0.02);
  EXPECT_EQ(pk->F, 0.05);
  EXPECT_EQ(pk->P, 0.07);
  EXPECT_EQ(fp->CYExess, 0.4);
  // The density suffix still follows the new level 0.
  EXPECT_EQ(g->GetFootprintName().back(), 'M');
}

TEST(SOT223Calculation, LevelOutsideTheRangeKeepsGoalsAndExcess) {
  auto g = Fresh();
  g->PackageDef()->JTmin = 0.77;
  g->FootprintDef()->CYExess = 0.66;
  // Level 5 lies outside the tabled levels, so JTmin, CYExess and the N suffix are left as they
  // were.
  g->ApplyDensityLevel(5);
  g->ApplyCourtyardExcess(5);
  EXPECT_EQ(g->PackageDef()->JTmin, 0.77);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.66);
  EXPECT_EQ(g->FootprintDef()->DensitySuffix, "N");
}

// ---------------------------------------------------------------- drawing

TEST(SOT223Drawing, DefaultFootprint) {
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  // Four pads, the dot, two rects, the cross, a third rect and the body.
  EXPECT_EQ(c.Kinds(), "pad pad pad pad arc rect rect cross rect body");
  // The centre lies midway: 5.8 / 2 = 2.9 across and −4.6 / 2 = −2.3 down.
  EXPECT_FLOAT_EQ(g->CentreX, 2.9f);
  EXPECT_FLOAT_EQ(g->CentreY, -2.3f);
  struct {
    const char* Name;
    float X, Y, W;
  } want[] = {{"1", 0, 0, 1.0f}, {"2", 0, -2.3f, 1.0f}, {"3", 0, -4.6f, 1.0f}, {"4", 5.8f, -2.3f, 3.3f}};
  for (const auto& w : want) {
    const TDrawn* p = c.PadNamed(w.Name);
    ASSERT_TRUE(p) << w.Name;
    EXPECT_NEAR(p->X, w.X, 1e-6) << w.Name;
    EXPECT_NEAR(p->Y, w.Y, 1e-6) << w.Name;
    EXPECT_FLOAT_EQ(p->SizeX, w.W) << w.Name;
    EXPECT_FLOAT_EQ(p->SizeY, 2.4f) << w.Name;
    EXPECT_EQ(p->Shape, 2);
    EXPECT_EQ(p->Rotation, 90.0f);
  }
  const auto dot = c.Of("arc")[0];
  EXPECT_EQ(dot.X, 0.0f);
  // The dot is half of pad 1's 1.0 width plus 0.55 beyond pad 1: 0 + 0.5 + 0.55.
  EXPECT_FLOAT_EQ(dot.Y, 1.05f);
  const auto r = c.Of("rect");
  // The first rect, 2.6 × 6.7 (R1ref × R2ref), is centred: 2.9 ± 1.3 and −2.3 ± 3.35.
  EXPECT_EQ(r[0].Layer, 33);
  EXPECT_NEAR(r[0].X, 1.6f, 1e-6);
  EXPECT_NEAR(r[0].Y, 1.05f, 1e-6);
  EXPECT_NEAR(r[0].X2, 4.2f, 1e-6);
  EXPECT_NEAR(r[0].Y2, -5.65f, 1e-6);
  // The second is 8.65 × 7.2, the level-1 V1ref × V2ref: 2.9 ± 4.325 gives −1.425 and 7.225.
  EXPECT_NEAR(r[1].X, -1.425f, 1e-6);
  EXPECT_NEAR(r[1].Y, 1.3f, 1e-6);
  EXPECT_NEAR(r[1].X2, 7.225f, 1e-6);
  EXPECT_NEAR(r[1].Y2, -5.9f, 1e-6);
  // The third rect and the body span Aref 3.7 across (2.9 ± 1.85), and the body spans Bref 6.7
  // down.
  EXPECT_NEAR(r[2].X, 1.05f, 1e-6);
  EXPECT_NEAR(r[2].X2, 4.75f, 1e-6);
  const auto body = c.Of("body")[0];
  EXPECT_NEAR(body.Points[0].X, 1.05f, 1e-6);
  EXPECT_NEAR(body.Points[0].Y, -5.65f, 1e-6);
  EXPECT_NEAR(body.Points[2].X, 4.75f, 1e-6);
  EXPECT_NEAR(body.Points[2].Y, 1.05f, 1e-6);
  EXPECT_EQ(body.Standoff, 0.02f);
  EXPECT_EQ(body.Overall, 1.8f);
}

TEST(SOT223Drawing, LeadCounts) {
  auto g = Fresh();
  g->Calculate();
  // Nref changes without a Calculate, so the drawing alone settles the pads.
  auto draw = [&](int N) {
    g->PackageDef()->Nref = N;
    TRecordingCanvas c;
    g->DrawFootprint(c);
    return c;
  };
  // With five leads the column holds four pads 2.3 apart, ending at −6.9. The centre moves to
  // −3.45, and the tab, now pad 5, sits at that middle.
  auto five = draw(5);
  EXPECT_EQ(five.Of("pad").size(), 5u);
  EXPECT_NEAR(five.PadNamed("4")->Y, -6.9f, 1e-6);
  EXPECT_FLOAT_EQ(g->CentreY, -3.45f);
  EXPECT_FLOAT_EQ(five.PadNamed("5")->X, 5.8f);
  EXPECT_FLOAT_EQ(five.PadNamed("5")->Y, -3.45f);
  // Any count of one or less, zero and negatives included, draws only the tab, named "1", at 5.8
  // across.
  for (int n : {1, 0, -3}) {
    auto one = draw(n);
    ASSERT_EQ(one.Of("pad").size(), 1u) << n;
    EXPECT_EQ(one.Of("pad")[0].Name, "1");
    EXPECT_FLOAT_EQ(one.Of("pad")[0].X, 5.8f);
    EXPECT_FLOAT_EQ(one.Of("arc")[0].Y, 0.5f + 0.55f);
  }
  EXPECT_FLOAT_EQ(draw(1).Of("pad")[0].Y, 1.15f);
  TRecordingCanvas refused;
  // A count this large makes DrawFootprint throw EFootprintBuildError before anything reaches the
  // canvas.
  g->PackageDef()->Nref = 2000000000;
  EXPECT_THROW(g->DrawFootprint(refused), EFootprintBuildError);
  EXPECT_TRUE(refused.Items.empty());
}

TEST(SOT223Drawing, SwitchesLeavePadsAndDot) {
  auto g = Fresh();
  g->Calculate();
  g->SetAssemblyEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetComponentBodyEnabled(false);
  // Turning silkscreen off as well leaves only the pads and the dot.
  g->SetSilkscreenEnabled(false);
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad pad pad arc");
}

// ---------------------------------------------------------------- options store and library

class SOT223Host : public DualRowHostFixture {};

TEST_F(SOT223Host, ValuesAreSavedUnderTheirKeysAndLoadedByTheNextGenerator) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT223", nullptr, nullptr);
    g->PackageDef()->b2min = 3.05;
    g->FootprintDef()->CalculateAssembly = false;
    g->FootprintDef()->Aref = 3.33;
    g->FootprintDef()->Bref = 6.66;
    // Free puts the values in the store before the checks below read it.
    TFootprintGenerator::Free(std::move(g));
  }
  // These package keys have no E2, pin-number or large-lead entries, and the footprint keys below
  // have no CalculateSecondaryPitch.
  for (const char* key : {"Smin", "Smax", "Bmin", "Bmax", "b2min", "b2max", "Lmin", "Lmax", "Emin", "Emax", "Dmin",
                          "Dmax", "E1min", "E1max", "Amax", "A1min", "Nref", "Pitch", "Pitch1", "F", "P", "JTmin",
                          "JHmin", "JSmin", "CE", "CS", "CB", "CB2", "DensityLevel"})
    EXPECT_TRUE(Stored("SOT223 Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "X2max", "Yref", "Cref", "Pref", "P1ref", "CYExess", "V1ref", "V2ref",
        "R1ref", "R2ref", "Aref", "Bref", "Height", "CalculateAssembly", "CalculateComponentBody",
        "CalculateCompTolerances", "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets",
        "CalculateDefaultTolerances", "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("SOT223 Footprint Data", key)) << key;
  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT223", nullptr, nullptr);
  // SaveOnDestroy is cleared so that this generator does not write back over the store.
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->b2min, 3.05);
  // Aref is written with 17 significant digits, the text that reads back as the same double as
  // 3.33.
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "SOT223 Footprint Data", "Aref"), "3.3300000000000001");
  // CalculateAssembly is stored as "0" even though the loaded generator starts with it set.
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "SOT223 Footprint Data", "CalculateAssembly"), "0");
  // A package's "Use calculated" boxes are stored but start ticked at each run: the assembly
  // outline is this package's own.
  EXPECT_TRUE(g->FootprintDef()->CalculateAssembly);
  EXPECT_NE(g->FootprintDef()->Aref, 3.33);
  EXPECT_NE(g->FootprintDef()->Bref, 6.66);
}

}  // namespace
