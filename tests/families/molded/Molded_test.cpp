// Molded component family: calculation (extended-precision rounding up), name, description,
// outline and marks, options store and library output.
#include <gtest/gtest.h>

#include "FootprintGenerator_MoldedComponents.h"
#include "TwoTermTestSupport.h"

namespace {

using Gen = TFootprintGenerator_MoldedComponents;

// Calls SetClient with null before each creation, so every case builds its generator under the
// same client state and not one left by an earlier test. The returned generator has already
// calculated once from its stored defaults, which DefaultPackageAtLevelOne relies on.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("Molded Component", nullptr, nullptr);
}

// Pads and spacing from the fixed goals of the outer density levels, worked out by hand: Z from
// the heel goal (outer ends), G from the toe goal (inner ends), X from the side goal on the
// terminal width, each with the root-sum-square of the tolerance, F 0.1 and P 0.1; everything
// rounded to 0.05; Y = Round((Z - G) / 0.1) x 0.05, C = Y + G.
struct LevelCase {
  // Short label streamed into every failed expectation, so the failing level can be told apart in
  // the output.
  const char* What;
  int Level;
  // Package ranges written into the package definition before Calculate: body length, width,
  // height and terminal width, each as a minimum and maximum.
  double Lmin, Lmax, Wmin, Wmax, Tmin, Tmax, TWmin, TWmax;
  // Expected footprint results, compared with Zmax, Gmin, Yref, Xmax and Cref in that order.
  double Z, G, Y, X, C;
};

// Gives each case its own fresh generator, so no value from the previous case leaks in. The five
// results are compared within 1e-9 because they pass through square roots and rounding to 0.05.
void ExpectLevels(std::initializer_list<LevelCase> Cases) {
  for (const auto& c : Cases) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    auto* fp = g->FootprintDef();
    pk->DensityLevel = c.Level;
    pk->Lmin = c.Lmin, pk->Lmax = c.Lmax, pk->Wmin = c.Wmin, pk->Wmax = c.Wmax;
    pk->Tmin = c.Tmin, pk->Tmax = c.Tmax, pk->TWmin = c.TWmin, pk->TWmax = c.TWmax;
    // The creation has already calculated from the defaults. Without this call the expectations
    // would be compared with the default results, not with the ranges just written.
    g->Calculate();
    EXPECT_NEAR(fp->Zmax, c.Z, 1e-9) << c.What;
    EXPECT_NEAR(fp->Gmin, c.G, 1e-9) << c.What;
    EXPECT_NEAR(fp->Yref, c.Y, 1e-9) << c.What;
    EXPECT_NEAR(fp->Xmax, c.X, 1e-9) << c.What;
    EXPECT_NEAR(fp->Cref, c.C, 1e-9) << c.What;
  }
}

// C closes each case as Y + G: level M gives 2.25 + 0.75 = 3.00 and level L gives 1.45 + 1.15 =
// 2.60. For Y at level M, (5.25 - 0.75) / 0.1 = 45, and 45 x 0.05 = 2.25.
TEST(MoldedGenerator, PadsAtDensityLevelsZeroAndTwo) {
  // L 3.3-3.6, T 0.9-1.0, TW 1.1-1.3: CL 0.3, CS = sqrt(0.09 + 0.02) = 0.3317, Smin 1.3,
  // Smax 1.6317, CTW 0.2.
  //   M (toe 0.25, heel 0.8, side 0.01): Z = 3.3 + 1.6 + sqrt(0.11) = 5.2317 -> 5.25;
  //     G = 1.6317 - 0.5 - sqrt(0.13) = 0.7711 -> 0.75; Y = Round(45) x 0.05 = 2.25;
  //     X = 1.1 + 0.02 + sqrt(0.06) = 1.3649 -> 1.35
  //   L (0.07, 0.2, -0.1): Z 4.0317 -> 4.05; G 1.1311 -> 1.15; Y = Round(29) x 0.05 = 1.45;
  //     X = 1.1 - 0.2 + 0.2449 = 1.1449 -> 1.15
  ExpectLevels({{"M", 0, 3.3, 3.6, 1.4, 1.8, 0.9, 1.0, 1.1, 1.3, 5.25, 0.75, 2.25, 1.35, 3.00},
                {"L", 2, 3.3, 3.6, 1.4, 1.8, 0.9, 1.0, 1.1, 1.3, 4.05, 1.15, 1.45, 1.15, 2.60}});
}

// Level one is the medium row. Its name ends in N and its description ends in "IPC Medium
// Density". Page info 3 joins the generator prefix with "Component Tolerances".
TEST(MoldedGenerator, DefaultPackageAtLevelOne) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "CAPM3216X18N");
  EXPECT_EQ(g->GetTypeName(), "MOLDED");
  EXPECT_EQ(g->GetTypeDescription(), "Molded Components, 2-Pins");
  EXPECT_EQ(g->GetIncludedPackages(), "Capacitor, Inductor, Diode");
  EXPECT_EQ(g->GetPageCount(), 9);
  TFrameInfo info;
  g->GetPageInfo(3, info);
  EXPECT_EQ(info.Title, "Molded Component Component Tolerances");
  EXPECT_EQ(info.Description, "Enter the required component tolerance values.");
  // The creation has calculated: the stored footprint defaults are replaced at once.
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // The tolerance sums are differences of doubles, so they are compared within a bound. The fillet
  // goals are copied constants and are compared exactly.
  EXPECT_NEAR(pk->CL, 0.4, 1e-12);
  EXPECT_NEAR(pk->CTW, 0.04, 1e-12);
  EXPECT_DOUBLE_EQ(pk->Smin, 0.8);
  EXPECT_EQ(pk->JTmin, 0.15);
  EXPECT_EQ(pk->JHmin, 0.5);
  EXPECT_EQ(pk->JSmin, -0.05);
  // Y follows from the default pads: (4.4 - 0.5) / 0.1 = 39, and 39 x 0.05 = 1.95. C is then 1.95
  // + 0.5 = 2.45, compared with DOUBLE_EQ because of the sum.
  EXPECT_EQ(fp->Zmax, 4.4);
  EXPECT_EQ(fp->Gmin, 0.5);
  EXPECT_EQ(fp->Yref, 1.95);
  EXPECT_EQ(fp->Xmax, 1.2);
  EXPECT_DOUBLE_EQ(fp->Cref, 2.45);
  EXPECT_EQ(fp->R1ref, 3.4);
  EXPECT_EQ(fp->R2ref, 1.9);  // 1.8 / 0.1 lies just above 18
  EXPECT_DOUBLE_EQ(fp->V1ref, 4.9);
  EXPECT_EQ(fp->V2ref, 2.4);
  EXPECT_EQ(fp->Aref, 3.4);
  EXPECT_EQ(fp->Bref, 1.8);
  // A second Calculate on unchanged inputs leaves the name unchanged. It also makes the
  // description available to check.
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "CAPM3216X18N");
  EXPECT_EQ(g->GetDescription(), "Molded Capacitor, 2-Leads, Body 3.2x1.6mm, IPC Medium Density");
}

TEST(MoldedGenerator, GoalsByLevel) {
  // Each row holds the toe, heel and side goals for one level index, in the order JTmin, JHmin,
  // JSmin.
  const double goals[3][3] = {{0.25, 0.8, 0.01}, {0.15, 0.5, -0.05}, {0.07, 0.2, -0.1}};
  const char* density[] = {"IPC Low Density", "IPC Medium Density", "IPC High Density"};
  for (int lv = 0; lv < 3; ++lv) {
    auto g = Fresh();
    g->PackageDef()->DensityLevel = lv;
    g->Calculate();
    EXPECT_EQ(g->PackageDef()->JTmin, goals[lv][0]);
    EXPECT_EQ(g->PackageDef()->JHmin, goals[lv][1]);
    EXPECT_EQ(g->PackageDef()->JSmin, goals[lv][2]);
    // The last letter of the name is picked by indexing "MNL" with the level: level 0 ends in M,
    // level 1 in N, level 2 in L. The description takes the density text at the same index.
    EXPECT_EQ(g->GetFootprintName(), std::string("CAPM3216X18") + "MNL"[lv]);
    EXPECT_EQ(g->GetDescription(), std::string("Molded Capacitor, 2-Leads, Body 3.2x1.6mm, ") + density[lv]);
  }
}

// CompSubType 0, 1 and 2 choose the capacitor, inductor and diode prefixes. A capacitor with
// Polarity "1" gains a P (CAPMP), while the diode with the same polarity keeps DIOM.
TEST(MoldedGenerator, NamesByTypeAndMark) {
  struct {
    int Type;
    const char* Polarity;
    const char* Name;
    const char* Text;
  } rows[] = {{0, "1", "CAPMP3216X18N", "Molded Capacitor"},
              {1, "2", "INDM3216X18N", "Molded Inductor"},
              {2, "1", "DIOM3216X18N", "Molded Diode"}};
  for (const auto& r : rows) {
    auto g = Fresh();
    g->FootprintDef()->CompSubType = r.Type;
    g->FootprintDef()->Polarity = r.Polarity;
    g->Calculate();
    EXPECT_EQ(g->GetFootprintName(), r.Name);
    EXPECT_EQ(g->GetDescription(), std::string(r.Text) + ", 2-Leads, Body 3.2x1.6mm, IPC Medium Density");
  }
}

// With the goals, tolerances and allowances zeroed, Gmin comes out equal to Smax. R1 grows with
// the gap by the same amount (0.95 gives 0.15, 1.5 gives 0.7). The 0.85 row gives no silkscreen at
// all, with R1 and R2 both zero.
TEST(MoldedGenerator, SilkscreenBranches) {
  // Pads as wide as the body: lines inside the gap, not rounded, only from a gap of 0.9.
  struct {
    double Gmin, R1, R2;
  } rows[] = {{0.95, 0.15, 1.9}, {0.85, 0.0, 0.0}, {1.5, 0.7, 1.9}};
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    auto* fp = g->FootprintDef();
    // All five calculation flags are cleared, so Calculate works from the values written here
    // instead of replacing them with derived ones.
    fp->CalculateFootprintValuesFromFillets = false;
    fp->CalculateDefaultTolerances = false;
    fp->CalculateCompTolerances = false;
    fp->CalculateHeelSpacings = false;
    fp->CalculateFootprint = false;
    pk->JTmin = 0, pk->CS = 0, pk->F = 0, pk->P = 0, pk->Smax = r.Gmin;
    fp->Xmax = 1.3;  // 1.3 + 0.2 + 0.39 is not below 1.8
    g->Calculate();
    EXPECT_EQ(fp->Gmin, r.Gmin);
    EXPECT_NEAR(fp->R1ref, r.R1, 1e-12) << r.Gmin;
    EXPECT_EQ(fp->R2ref, r.R2) << r.Gmin;
  }
}

// ---------------------------------------------------------------- drawing

TEST(MoldedDrawing, DefaultCapacitorWithPin1GetsTheSmallDot) {
  // The default capacitor marked with pin 1 draws two silkscreen lines and a single small dot to
  // the left of the body.
  auto g = Fresh();
  g->FootprintDef()->Polarity = "1";
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_FLOAT_EQ(g->CentreX, 1.225f);
  EXPECT_FLOAT_EQ(g->CentreY, -0.6f);
  EXPECT_EQ(Silk(c).size(), 2u);  // 0.35 - 0.1 is not above 0.3: no short sides
  const auto dots = Silk(c, "arc");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_FLOAT_EQ(dots[0].X, -0.875f);
  EXPECT_FLOAT_EQ(dots[0].Y, 0.35f);
  EXPECT_EQ(dots[0].Radius, 0.05f);
  EXPECT_EQ(dots[0].Width, 0.1f);
  // Layer 69 gets one fill band. It starts at the body's left end (CentreX - 1.7) and is 0.1345 of
  // the body length 3.4 wide.
  const auto band = c.OnLayer("fill", 69);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_FLOAT_EQ(band[0].X, 1.225f - 1.7f);
  EXPECT_FLOAT_EQ(band[0].X2 - band[0].X, 0.1345f * 3.4f);
  // The body outline spans the 3.4 length from its first point to its third, at an overall height
  // of 1.8.
  const auto body = c.Of("body")[0];
  EXPECT_EQ(body.Overall, 1.8f);
  EXPECT_FLOAT_EQ(body.Points[2].X - body.Points[0].X, 3.4f);
}

// An inductor with Polarity "2" and a wider R2 of 3.0 gets broken sides (six lines), and its dot
// sits past the right end of the body.
TEST(MoldedDrawing, WideBodyGetsBrokenSidesAndALiftedDot) {
  auto g = Fresh();
  auto* fp = g->FootprintDef();
  fp->Polarity = "2", fp->CompSubType = 1, fp->R2ref = 3.0;
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  const auto lines = Silk(c);
  ASSERT_EQ(lines.size(), 6u);
  // ty is the expected Y end of the broken side pieces. It is built from CentreY plus the
  // additions the drawing is expected to make, and the dot's Y is checked against it as well.
  const float ty = -0.6f + 0.6f + 0.2f + 0.1f;
  EXPECT_FLOAT_EQ(lines[2].Y, -0.6f + 1.5f);
  EXPECT_FLOAT_EQ(lines[2].Y2, ty);
  EXPECT_FLOAT_EQ(lines[4].Y2, -ty - 1.2f);
  const auto dots = Silk(c, "arc");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_FLOAT_EQ(dots[0].X, 1.225f + 1.7f + 0.1f + 0.3f);
  EXPECT_FLOAT_EQ(dots[0].Y, ty + 0.1f - 0.1f);
  // A longer outline takes the larger dot and clearance.
  fp->R1ref = 3.5;
  TFillRecordingCanvas big;
  g->DrawFootprint(big);
  const auto d = Silk(big, "arc")[0];
  EXPECT_EQ(d.Radius, 0.125f);
  EXPECT_EQ(d.Width, 0.25f);
  const float ty3 = -0.6f + 0.6f + 0.3f + 0.1f;
  EXPECT_FLOAT_EQ(d.Y, ty3 + 0.25f - 0.1f);
  EXPECT_FLOAT_EQ(d.X, 1.225f + 1.75f + 0.1f + 0.55f);
}

// Diodes are drawn with each polarity value. An empty Polarity makes pol[0] the terminator, so the
// expected counts drop by the one bar line.
TEST(MoldedDrawing, NarrowOutlineOrNoneGivesTheBar) {
  for (const char* pol : {"1", "2", ""}) {
    auto g = Fresh();
    auto* fp = g->FootprintDef();
    fp->Polarity = pol, fp->CompSubType = 2;
    fp->R2ref = 1.7;  // not wider than 0.2 + 1.2 + 0.39
    TFillRecordingCanvas c;
    g->DrawFootprint(c);
    EXPECT_TRUE(Silk(c, "arc").empty());
    EXPECT_EQ(Silk(c).size(), pol[0] ? 3u : 2u) << pol;
    // With R1 at 0 no outline lines remain. A marked part keeps only its bar line and its layer 69
    // fill, and an unmarked part draws nothing on silkscreen.
    fp->R1ref = 0;
    TFillRecordingCanvas none;
    g->DrawFootprint(none);
    EXPECT_EQ(Silk(none).size(), pol[0] ? 1u : 0u) << pol;
    if (pol[0] == '1') {
      // Only the pin-1 case checks the bar's position, which lies left of the pad at 0.2 + 0.975 +
      // 0.1.
      EXPECT_FLOAT_EQ(Silk(none)[0].X, -0.2f - 0.975f - 0.1f);
    }
    EXPECT_EQ(none.OnLayer("fill", 69).size(), pol[0] ? 1u : 0u);
  }
}

TEST(MoldedDrawing, PadShapeFollowsTheRecord) {
  auto g = Fresh();
  // The shape set on the generator reaches both pads.
  g->SetPadShape(1);
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.PadNamed("1")->Shape, 1);
  EXPECT_EQ(c.PadNamed("2")->Shape, 1);
}

// ---------------------------------------------------------------- options store and library

class MoldedHost : public DualRowHostFixture {};

TEST_F(MoldedHost, KeysAndRoundTrip) {
  {
    // This generator is freed with SaveOnDestroy left as created. The lookups below find every
    // key, so Free has written both sections to the store.
    auto g = TFootprintGenerator::CreateGenerator<Gen>("Molded Component", nullptr, nullptr);
    g->FootprintDef()->CompSubType = 2;
    g->FootprintDef()->Polarity = "";
    g->PackageDef()->TWmax = 1.3;
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Lmin", "Lmax", "Wmin", "Wmax", "Smin", "Smax", "Tmin", "Tmax", "TWmin", "TWmax", "Amax",
                          "A1min", "F", "P", "JTmin", "JHmin", "JSmin", "CL", "CS", "CTW", "DensityLevel"})
    EXPECT_TRUE(Stored("Molded Component Package Data", key)) << key;
  // Footprint keys are listed exactly as they are stored, including the CYExess spelling.
  for (const char* key : {"Zmax", "CYExess", "Height", "Polarity", "CompSubType", "CalculateCourtyardExcess",
                          "CalculateFootprint", "AssemblyEnabled"})
    EXPECT_TRUE(Stored("Molded Component Footprint Data", key)) << key;
  // Nref is absent from the footprint section while the other listed keys are present.
  EXPECT_FALSE(Stored("Molded Component Footprint Data", "Nref"));
  // A second generator reads the stored section back. SaveOnDestroy is cleared so its destruction
  // writes nothing over what the first generator stored.
  auto g = TFootprintGenerator::CreateGenerator<Gen>("Molded Component", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->FootprintDef()->CompSubType, 2);
  // The diode keeps the empty Polarity it stored, rather than taking a default.
  EXPECT_EQ(g->FootprintDef()->Polarity, "");  // the pin-1 default of diodes is the page's
  EXPECT_EQ(g->PackageDef()->TWmax, 1.3);
}

}  // namespace
