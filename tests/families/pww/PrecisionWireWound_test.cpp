// Precision wire-wound inductor family: goal tables, calculation, name, drawing, options store
// and library output.
#include <gtest/gtest.h>

#include <limits>

#include "FootprintGenerator_PrecisionWireWound.h"
#include "TwoTermTestSupport.h"

namespace {

using Gen = TFootprintGenerator_PrecisionWireWound;

TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("Precision Wire Wound", nullptr, nullptr);
}

// Pads and spacing from the fixed goals of the outer density levels, worked out by hand: Z from
// the heel goal (outer ends), G from the toe goal (inner ends), X from the side goal on the
// terminal width, each with the root-sum-square of the tolerance, F 0.1 and P 0.1; everything
// rounded to 0.05; Y = Round((Z - G) / 0.1) x 0.05, C = Y + G.
struct LevelCase {
  const char* What;
  int Level;
  double Lmin, Lmax, Wmin, Wmax, Tmin, Tmax, TWmin, TWmax;
  double Z, G, Y, X, C;
};

void ExpectLevels(std::initializer_list<LevelCase> Cases) {
  for (const auto& c : Cases) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    auto* fp = g->FootprintDef();
    pk->DensityLevel = c.Level;
    pk->Lmin = c.Lmin, pk->Lmax = c.Lmax, pk->Wmin = c.Wmin, pk->Wmax = c.Wmax;
    pk->Tmin = c.Tmin, pk->Tmax = c.Tmax, pk->TWmin = c.TWmin, pk->TWmax = c.TWmax;
    g->Calculate();
    EXPECT_NEAR(fp->Zmax, c.Z, 1e-9) << c.What;
    EXPECT_NEAR(fp->Gmin, c.G, 1e-9) << c.What;
    EXPECT_NEAR(fp->Yref, c.Y, 1e-9) << c.What;
    EXPECT_NEAR(fp->Xmax, c.X, 1e-9) << c.What;
    EXPECT_NEAR(fp->Cref, c.C, 1e-9) << c.What;
  }
}

TEST(PWWGenerator, PadsAtDensityLevelsZeroAndTwo) {
  // L 4.15-4.6 (the toe goals of Lmax >= 3.85), T 0.6-1.0, TW 2.2-2.45 (side row 2):
  //   M (toe 0.29, heel 0.86, side 0.02): Z = 4.15 + 1.72 + sqrt(0.2025 + 0.02) = 6.3417 -> 6.35;
  //     G = (2.15 + sqrt(0.5225)) - 0.58 - sqrt(0.5225 + 0.02) = 1.5563 -> 1.55; Y = Round(48) x 0.05 = 2.40;
  //     X = 2.2 + 0.04 + sqrt(0.0825) = 2.5272 -> 2.55
  //   L (0.09, 0.26, -0.08): Z 5.1417 -> 5.15; G 1.9563 -> 1.95; Y = 1.60; X 2.3272 -> 2.35
  // L 2.85-3.2 (the small-body toe goals), T 0.4-0.7, TW 1.2-1.6 (side row 4):
  //   M (toe 0.24, heel 0.86, side -0.01): Z 4.9475 -> 4.95; G 0.9521 -> 0.95; Y 2.00; X 1.6043 -> 1.60
  //   L (0.04, 0.26, -0.11): Z 3.7475 -> 3.75; G 1.3521 -> 1.35; Y 1.20; X 1.4043 -> 1.40
  ExpectLevels({{"M", 0, 4.15, 4.6, 3.0, 3.4, 0.6, 1.0, 2.2, 2.45, 6.35, 1.55, 2.40, 2.55, 3.95},
                {"L", 2, 4.15, 4.6, 3.0, 3.4, 0.6, 1.0, 2.2, 2.45, 5.15, 1.95, 1.60, 2.35, 3.55},
                {"small M", 0, 2.85, 3.2, 2.0, 2.4, 0.4, 0.7, 1.2, 1.6, 4.95, 0.95, 2.00, 1.60, 2.95},
                {"small L", 2, 2.85, 3.2, 2.0, 2.4, 0.4, 0.7, 1.2, 1.6, 3.75, 1.35, 1.20, 1.40, 2.55}});
}

TEST(PWWGenerator, DefaultPackageAtLevelOne) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "INDP2523X23N");
  EXPECT_EQ(g->GetTypeName(), "WIRE WOUND");
  EXPECT_EQ(g->GetTypeDescription(), "Precision Wire Wound Inductor, 2-Pins");
  EXPECT_EQ(g->GetIncludedPackages(), "Inductor");
  TFrameInfo info;
  g->GetPageInfo(1, info);
  EXPECT_EQ(info.Title, "Precision Wire Wound Heel Spacing");
  g->GetPageInfo(7, info);
  EXPECT_EQ(info.Title, "Precision Wire Wound Courtyard, Assembly and Component Body Information");
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JHmin, 0.56);
  EXPECT_EQ(pk->JTmin, 0.14);
  EXPECT_EQ(pk->JSmin, -0.02);
  EXPECT_NEAR(pk->CL, 0.6, 1e-12);
  EXPECT_NEAR(pk->CTW, 0.16, 1e-12);
  EXPECT_NEAR(pk->Smin, 0.9, 1e-12);
  EXPECT_EQ(fp->Zmax, 3.95);
  EXPECT_EQ(fp->Gmin, 0.6);
  EXPECT_EQ(fp->Xmax, 2.1);
  EXPECT_EQ(fp->Yref, 1.7);
  EXPECT_DOUBLE_EQ(fp->Cref, 2.3);
  EXPECT_EQ(fp->R1ref, 0.0);
  EXPECT_EQ(fp->R2ref, 0.0);
  EXPECT_EQ(fp->CYExess, 0.25);
  EXPECT_DOUBLE_EQ(fp->V1ref, 4.45);
  EXPECT_EQ(fp->V2ref, 3.1);
  EXPECT_EQ(fp->Aref, 2.8);
  EXPECT_EQ(fp->Bref, 2.54);
  EXPECT_EQ(g->GetComponentBodyWidth(), 2.8);
  EXPECT_EQ(g->GetComponentBodyLength(), 2.54);
  EXPECT_EQ(g->GetFootprintName(), "INDP2523X23N");
  EXPECT_EQ(g->GetDescription(), "Precision Wire Wound Inductor, 2-Leads, Body 2.5x2.3mm, IPC Medium Density");
}

TEST(PWWGenerator, ToeGoalBySizeAndSideGoalByLeadWidthTolerance) {
  struct {
    int Level;
    double Lmax, TWmin, TWmax;
    double JT, JH, JS;
  } rows[] = {
      {0, 2.8, 1.95, 2.11, 0.24, 0.86, 0.03},   {2, 2.8, 1.95, 2.11, 0.04, 0.26, -0.07},
      {1, 3.85, 1.95, 2.11, 0.19, 0.56, -0.02}, {1, 3.84, 1.95, 2.11, 0.14, 0.56, -0.02},
      {1, 4.0, 1.0, 2.0, 0.19, 0.56, -0.2},     {0, 4.0, 1.0, 3.5, 0.29, 0.86, -0.15},
      {2, 4.0, 2.2, 2.0, 0.09, 0.26, -0.06},    {1, 4.0, 2.0, 2.35, 0.19, 0.56, -0.05},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->Lmax = r.Lmax, pk->TWmin = r.TWmin, pk->TWmax = r.TWmax;
    EXPECT_TRUE(g->ApplyDensityLevel(r.Level));
    EXPECT_EQ(pk->JTmin, r.JT) << r.Lmax << " " << r.Level;
    EXPECT_EQ(pk->JHmin, r.JH);
    EXPECT_EQ(pk->JSmin, r.JS) << r.TWmax - r.TWmin;
    EXPECT_EQ(g->FootprintDef()->DensitySuffix, std::string(1, "MNL"[r.Level]));
  }
  EXPECT_EQ(Gen::SideGoalRow(0.16), 1);
  EXPECT_EQ(Gen::SideGoalRow(0.0999), 0);
  EXPECT_EQ(Gen::SideGoalRow(-3), 0);
  EXPECT_EQ(Gen::SideGoalRow(1.0), 10);
  EXPECT_EQ(Gen::SideGoalRow(1e300), 10);
  EXPECT_EQ(Gen::SideGoalRow(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PWWGenerator, WideBodyGetsABodyOutlineAndFlagsHold) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  pk->Wmin = 3.0, pk->Wmax = 3.26;  // wider than 2.1 + 0.2 + 0.39
  g->Calculate();
  EXPECT_EQ(fp->R1ref, 2.8);
  EXPECT_EQ(fp->R2ref, 3.3);
  EXPECT_EQ(fp->V2ref, 3.8);
  fp->Polarity = "2";
  fp->CalculateFootprintValuesFromFillets = false;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.14);
  EXPECT_EQ(g->GetFootprintName(), "INDP2531X23L");  // polarity never in the name; the letter follows the level
  EXPECT_EQ(fp->CYExess, 0.1);
  EXPECT_NE(g->GetDescription().find("IPC High Density"), std::string::npos);
}

// ---------------------------------------------------------------- drawing

TEST(PWWDrawing, DefaultPartWithAndWithoutPositivePin) {
  auto g = Fresh();
  g->Calculate();
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad rect cross rect body");
  EXPECT_FLOAT_EQ(c.PadNamed("2")->X, 2.3f);
  EXPECT_FLOAT_EQ(c.PadNamed("1")->SizeX, 2.1f);
  EXPECT_FLOAT_EQ(c.PadNamed("1")->SizeY, 1.7f);
  const auto rects = c.Of("rect");
  EXPECT_FLOAT_EQ(rects[0].X2 - rects[0].X, 4.45f);
  EXPECT_FLOAT_EQ(rects[0].Y - rects[0].Y2, 3.1f);
  EXPECT_EQ(c.Of("cross")[0].SizeX, 1.0f);
  EXPECT_FLOAT_EQ(rects[1].X2 - rects[1].X, 2.8f);
  g->FootprintDef()->Polarity = "1";
  TFillRecordingCanvas p;
  g->DrawFootprint(p);
  ASSERT_EQ(Silk(p).size(), 1u);
  EXPECT_FLOAT_EQ(Silk(p)[0].X, -1.15f);
  const auto band = p.OnLayer("fill", 69);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_FLOAT_EQ(band[0].X2 - band[0].X, 0.1345f * 2.8f);
}

TEST(PWWDrawing, DotBesideAWideBox) {
  auto g = Fresh();
  g->Calculate();
  auto* fp = g->FootprintDef();
  fp->Polarity = "1", fp->R1ref = 4.0, fp->R2ref = 3.0;
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  const auto dots = Silk(c, "arc");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0].Radius, 0.125f);
  EXPECT_FLOAT_EQ(dots[0].X, 1.15f - 2.0f - 0.1f - 0.55f);
  // Ends 0.45 above the centre line do not clear the pads (0.4 plus half a line): open ends.
  EXPECT_EQ(Silk(c).size(), 2u);
  EXPECT_FLOAT_EQ(dots[0].Y, -1.05f + 1.5f + 0.25f - 0.1f);
  // A box taller than the pad band plus clearance: short ends above and below the pads only.
  fp->R2ref = 4.0;
  TFillRecordingCanvas tall;
  g->DrawFootprint(tall);
  const auto lines = Silk(tall);
  ASSERT_EQ(lines.size(), 6u);
  const float ya = -1.05f + 1.05f + 0.3f + 0.1f;
  EXPECT_FLOAT_EQ(lines[2].Y2, ya);
  EXPECT_FLOAT_EQ(lines[4].Y2, -1.05f - 1.05f - 0.3f - 0.1f);
  EXPECT_FLOAT_EQ(Silk(tall, "arc")[0].Y, ya + 0.25f - 0.1f);
  fp->R1ref = 3.0;
  TFillRecordingCanvas s;
  g->DrawFootprint(s);
  EXPECT_EQ(Silk(s, "arc")[0].Radius, 0.05f);
  EXPECT_FLOAT_EQ(Silk(s, "arc")[0].X, 1.15f - 1.5f - 0.1f - 0.3f);
}

// ---------------------------------------------------------------- options store and library

class PWWHost : public DualRowHostFixture {};

TEST_F(PWWHost, KeysAndRoundTrip) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("Precision Wire Wound", nullptr, nullptr);
    g->FootprintDef()->Polarity = "x";
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Lmin", "TWmin", "TWmax", "A1min", "CTW", "DensityLevel"})
    EXPECT_TRUE(Stored("Precision Wire Wound Package Data", key)) << key;
  for (const char* key : {"Zmax", "CYExess", "Height", "Polarity", "CalculateFootprint", "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("Precision Wire Wound Footprint Data", key)) << key;
  EXPECT_FALSE(Stored("Precision Wire Wound Footprint Data", "CompSubType"));
  auto g = TFootprintGenerator::CreateGenerator<Gen>("Precision Wire Wound", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->FootprintDef()->Polarity, "x");
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_TRUE(Silk(c).empty());
  EXPECT_TRUE(c.OnLayer("fill", 69).empty());
}

}  // namespace
