// BQFP family: definitions, calculation at every density level, goal table rows, name,
// description and the drawing with its bumper corners.
#include <gtest/gtest.h>

#include <memory>

#include "FootprintGenerator_BQFP.h"
#include "QuadTestSupport.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_BQFP;

// The client is cleared before creation so no stored options reach the generator. Each test starts
// from the BQFP defaults.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("BQFP", nullptr, nullptr);
}

TEST(BQFPGenerator, TextsPagesAndStartName) {
  auto g = Fresh();
  // The start name is shown until Calculate runs. It differs from the BQFP names that Calculate
  // builds.
  EXPECT_EQ(g->GetFootprintName(), "QFP127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "BQFP");
  EXPECT_EQ(g->GetTypeDescription(), "Bumpered Quad Flat Pack");
  EXPECT_EQ(g->GetIncludedPackages(), "BQFP");
  EXPECT_EQ(g->GetPageCount(), 10);
  TFrameInfo info;
  g->GetPageInfo(2, info);
  EXPECT_EQ(info.Title, "BQFP Package Heel Spacing");
  g->GetPageInfo(10, info);
  EXPECT_TRUE(info.Title.empty());
  // CreatePackageBitmap returns a new picture that the caller owns; the unique_ptr frees it.
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
  EXPECT_TRUE(picture);
  EXPECT_EQ(g->FootprintDef()->Pin1, "S");
  EXPECT_EQ(g->PackageDef()->DensityLevel, 0);
  // With the name switch cleared the start name stands.
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "QFP127P600-8N");
}

// Each row gives one density level's fillet goals, courtyard excess, land pattern, outline and
// courtyard values, and the expected name. The name's last letter follows the level: 0 is M, 1 is
// N and 2 is L.
struct LevelCase {
  int Level;
  double JT, JH, JS, CY, Z, G, X, Y, C, R, V;
  const char* Name;
};

class BQFPLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BQFPLevels, DefaultPackage) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JSmin, c.JS);
  EXPECT_EQ(fp->CYExess, c.CY);
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->Gmin, c.G);
  EXPECT_EQ(fp->Xmax, c.X);
  EXPECT_EQ(fp->Yref, c.Y);
  // In every row Cref is the mean of Zmax and Gmin, and Yref is half their difference. At level 0:
  // (14.8 + 10.9) / 2 = 12.85 and (14.8 - 10.9) / 2 = 1.95.
  EXPECT_DOUBLE_EQ(fp->Cref, c.C);
  EXPECT_EQ(fp->R1ref, c.R);
  EXPECT_EQ(fp->R2ref, c.R);
  // V1ref is Zmax plus twice CYExess. At level 0 that is 14.8 + 2 x 0.5 = 15.8, and at level 2 it
  // is 14.0 + 2 x 0.1 = 14.2.
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V);
  EXPECT_EQ(g->GetFootprintName(), c.Name);
  EXPECT_NEAR(pk->CD, 0.23, 1e-12);
  EXPECT_NEAR(pk->CS, 0.421782, 1e-6);  // sqrt(0.23^2 + 2 x 0.25^2) = sqrt(0.1779)
  EXPECT_DOUBLE_EQ(pk->Smin, 11.83);
  // Smax is Smin plus CS: 11.83 + 0.421782 = 12.251782, which falls within the 5e-5 tolerance.
  EXPECT_NEAR(pk->Smax, 12.2518, 5e-5);
  EXPECT_EQ(fp->Aref, 10.23);
  EXPECT_EQ(fp->Bref, 10.23);
  EXPECT_EQ(g->GetComponentBodyWidth(), 10.23);
  EXPECT_EQ(g->GetComponentBodyLength(), 10.23);
}

INSTANTIATE_TEST_SUITE_P(
    AllLevels, BQFPLevels,
    ::testing::Values(LevelCase{0, 0.62, 0.43, 0.01, 0.5, 14.8, 10.9, 0.4, 1.95, 12.85, 10.1, 15.8, "BQFP64P1346X1346X254-44M"},
                      LevelCase{1, 0.42, 0.33, 0.01, 0.25, 14.4, 11.1, 0.4, 1.65, 12.75, 10.3, 14.9, "BQFP64P1346X1346X254-44N"},
                      LevelCase{2, 0.22, 0.23, 0.01, 0.1, 14.0, 11.3, 0.4, 1.35, 12.65, 10.5, 14.2, "BQFP64P1346X1346X254-44L"}));

TEST(BQFPGenerator, DescriptionAndPinCode) {
  auto g = Fresh();
  g->Calculate();
  EXPECT_EQ(g->GetDescription(), "BQFP, 44-Leads, Body 13.6x13.6mm (max), Pitch 0.635mm, IPC Low Density");
  // Pin1 C puts a C after BQFP in the name and leaves the description unchanged.
  g->FootprintDef()->Pin1 = "C";
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "BQFPC64P1346X1346X254-44M");
  EXPECT_EQ(g->GetDescription(), "BQFP, 44-Leads, Body 13.6x13.6mm (max), Pitch 0.635mm, IPC Low Density");
}

TEST(BQFPGenerator, GoalRowsByMaximumLeadSpan) {
  // Each pair is a Dmax and the JTmin that level 0 picks for it. The pairs 14.09/14.095 and
  // 41.52/41.53 pin the edges between rows, and a negative Dmax takes the same row as 14.09.
  for (auto [dmax, jt] : {std::pair{14.095, 0.56}, {14.09, 0.62}, {41.53, 0.58}, {41.52, 0.59}, {-1.0, 0.62},
                         {20.0, 0.59}, {24.89, 0.56}}) {
    auto g = Fresh();
    g->PackageDef()->Dmax = dmax;
    g->ApplyDensityLevel(0);
    EXPECT_EQ(g->PackageDef()->JTmin, jt) << dmax;
  }
}

TEST(BQFPGenerator, PinOneAmbiguity) {
  auto g = Fresh();
  EXPECT_TRUE(g->IsPin1Unambiguous());
  g->FootprintDef()->Pin1 = "C";
  EXPECT_TRUE(g->IsPin1Unambiguous());
  // With 44 leads each side has 11, an odd count with a centre lead for C to name. With 48 leads
  // each side has 12 and no centre lead, so C is expected to be ambiguous.
  g->PackageDef()->Nref = 48;
  EXPECT_FALSE(g->IsPin1Unambiguous());
}

TEST(BQFPGenerator, ClearedSwitchesKeepTheUsersValues) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = 0.5, pk->JHmin = 0.4, pk->JSmin = 0.02;
  // With the fillet switch cleared the entered goals are kept. The level still sets the courtyard
  // excess to 0.1 and the letter to L.
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JHmin, 0.4);
  EXPECT_EQ(pk->JSmin, 0.02);
  EXPECT_EQ(fp->CYExess, 0.1);
  EXPECT_EQ(fp->DensityLetter, "L");
  EXPECT_EQ(g->GetFootprintName().back(), 'L');

  fp->CalculateFootprint = false;
  fp->Xmax = 0.7, fp->Yref = 2.2, fp->Cref = 13.3;
  pk->Dmin = 13.0;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 0.7);
  EXPECT_EQ(fp->Yref, 2.2);
  EXPECT_EQ(fp->Cref, 13.3);
  EXPECT_EQ(fp->Zmax, 14.5);  // 13.0 + 1.0 + 0.597, down to the 0.1 grid
  // V1ref is Zmax plus twice CYExess: 14.5 + 2 x 0.1 = 14.7.
  EXPECT_DOUBLE_EQ(fp->V1ref, 14.7);
}

// ---------------------------------------------------------------- drawing

TEST(BQFPDrawing, DefaultFootprintAtLevelZero) {
  auto g = Fresh();
  g->Calculate();
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  // The arc between pad 1 and the other 43 pads is the mark beside pin 1. CentreX is half of Cref:
  // 12.85 / 2 = 6.425.
  EXPECT_EQ(c.Summary(), "pad arc pad*43 arc poly track*4 poly*3 rect cross poly arc body");
  EXPECT_FLOAT_EQ(g->CentreX, 6.425f);
  EXPECT_FLOAT_EQ(g->CentreY, -6.425f);
  auto at = [&](int pin, float x, float y, float rot) {
    const auto* p = c.PadNamed(std::to_string(pin));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->X, x, 2e-5) << pin;
    EXPECT_NEAR(p->Y, y, 2e-5) << pin;
    EXPECT_EQ(p->Rotation, rot) << pin;
  };
  // Pins run anticlockwise from the top of the left side, 0.635 apart. Pin 11 lies 10 x 0.635 =
  // 6.35 below pin 1 at -3.25, so at -9.6. The bottom side starts at pin 12, the right side climbs
  // to pin 34, and the top side ends at pin 44.
  at(1, 0, -3.25f, 90), at(11, 0, -9.6f, 90), at(12, 3.25f, -12.85f, 0), at(23, 12.85f, -9.6f, 90);
  at(34, 9.6f, 0, 0), at(44, 3.25f, 0, 0);
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[0].X, 0, 1e-6);
  EXPECT_NEAR(arcs[0].Y, -2.5f, 1e-5);
  EXPECT_NEAR(arcs[1].X, 6.425f - 4.05f, 1e-5);
  EXPECT_NEAR(arcs[1].Y, -3.25f, 1e-5);
  EXPECT_EQ(arcs[1].Radius, 0.3f);
  // Assembly circle beside pin 1, inside the body's left edge.
  EXPECT_NEAR(arcs[2].X, 6.425f - 5.115f + 0.05f + 0.85f, 1e-5);
  EXPECT_NEAR(arcs[2].Y, -3.25f, 1e-5);

  // P holds the corner points from P[0] to P[5], where P[5] is P[0] with its offsets from the
  // centre swapped. Q is the same corner taken out to the body's half width, 10.23 / 2 = 5.115.
  const auto corner = g->CornerGeometry();
  const float cx = g->CentreX, cy = g->CentreY;
  EXPECT_NEAR(corner.P[0].X, cx - 5.05f, 1e-5);
  EXPECT_NEAR(corner.P[0].Y, cy + 3.82f, 1e-5);
  EXPECT_NEAR(corner.P[5].X, cx - 3.82f, 1e-5);
  EXPECT_NEAR(corner.P[5].Y, cy + 5.05f, 1e-5);
  EXPECT_NEAR(corner.Q[0].X, cx - 5.115f, 5e-4);
  EXPECT_NEAR(corner.Q[0].Y, cy + 3.862f, 5e-4);
  EXPECT_NEAR(corner.Q[5].X, cx - 3.862f, 5e-4);
  EXPECT_NEAR(corner.Q[5].Y, cy + 5.115f, 5e-4);

  // Inner silkscreen lines 0.4 mm inside the inner pad ends (at 5.45 from the centre).
  const auto tracks = c.Of("track");
  EXPECT_NEAR(tracks[0].X, cx - 5.05f, 1e-5);
  EXPECT_NEAR(tracks[0].Y2, cy - 3.82f, 1e-5);
  EXPECT_NEAR(tracks[1].X, cx + 5.05f, 1e-5);
  EXPECT_NEAR(tracks[3].Y, cy - 5.05f, 1e-5);
  // Five polylines are expected: one before the four tracks, the three corner polylines, and the
  // closed outline.
  ASSERT_EQ(c.Polylines.size(), 5u);
  EXPECT_NEAR(c.Polylines[1][0].X, cx + 5.05f, 1e-5);  // top right
  EXPECT_NEAR(c.Polylines[2][0].Y, cy - 3.82f, 1e-5);  // bottom right
  EXPECT_NEAR(c.Polylines[3][0].X, cx - 5.05f, 1e-5);  // bottom left

  const auto& outline = c.Polylines[4];
  ASSERT_EQ(outline.size(), 25u);
  // The outline closes on itself with its last point equal to the first. The body record carries
  // the same 25-point shape.
  EXPECT_EQ(outline.front().X, outline.back().X);
  EXPECT_EQ(outline.front().Y, outline.back().Y);
  const auto body = c.Of("body");
  EXPECT_EQ(body[0].Points.size(), 25u);
  EXPECT_EQ(body[0].Standoff, 0.1f);
  EXPECT_EQ(body[0].Overall, 2.54f);
}

TEST(BQFPDrawing, CentreOfTopSide) {
  auto g = Fresh();
  g->FootprintDef()->Pin1 = "C";
  g->Calculate();
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  const auto names = c.PadNames();
  // Numbering starts at the centre of the top side. The top row is drawn last, as 40 to 44 and
  // then 1 to 6, so drawing begins at pin 7.
  EXPECT_EQ(names.front(), "7");
  const std::vector<std::string> top(names.end() - 11, names.end());
  EXPECT_EQ(top, (std::vector<std::string>{"40", "41", "42", "43", "44", "1", "2", "3", "4", "5", "6"}));
  const auto* p1 = c.PadNamed("1");
  EXPECT_NEAR(p1->X, 6.425f, 1e-5);
  EXPECT_NEAR(p1->Y, 0, 1e-6);
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[0].X, 6.425f, 1e-5);
  EXPECT_NEAR(arcs[0].Y, 1.525f, 1e-5);
  EXPECT_NEAR(arcs[1].X, 6.425f, 1e-5);  // silkscreen disc below the inner line of the top side
  EXPECT_NEAR(arcs[1].Y, -6.425f + 5.05f - 1.0f, 1e-5);

  // Twelve leads a side: pin 1 half a pitch left of the centre.
  g->PackageDef()->Nref = g->FootprintDef()->Nref = 48;
  g->Calculate();
  TQuadRecordingCanvas c48;
  g->DrawFootprint(c48);
  EXPECT_EQ(c48.PadNames().front(), "7");
  // With no centre lead, pin 1 sits half a pitch left of the centre: 6.425 - 0.3175.
  EXPECT_NEAR(c48.PadNamed("1")->X, g->CentreX - 0.635f / 2, 2e-5);
}

TEST(BQFPDrawing, BodyFollowsTheBumpersAlsoWithoutAssembly) {
  auto g = Fresh();
  g->Calculate();
  g->SetAssemblyEnabled(false);
  g->SetSilkscreenEnabled(false);
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  // Without the assembly and silkscreen layers the body still takes the 25-point bumpered outline.
  EXPECT_EQ(c.Summary(), "pad arc pad*43 rect cross body");
  EXPECT_EQ(c.Of("body")[0].Points.size(), 25u);
}

TEST(BQFPDrawing, LargeAssemblyBodyKeepsTheTenfoldCorner) {
  auto g = Fresh();
  g->Calculate();
  // With the assembly fixed at 20 x 20, Q no longer lies at the body's half width. Q[0] and Q[5]
  // are expected at ten times the steps P[1] to P[0] and P[4] to P[5], measured from P[1] and
  // P[4].
  g->FootprintDef()->CalculateAssembly = false;
  g->FootprintDef()->Aref = g->FootprintDef()->Bref = 20.0;
  const auto corner = g->CornerGeometry();
  EXPECT_NEAR(corner.Q[0].X, corner.P[1].X + 10 * (corner.P[0].X - corner.P[1].X), 1e-4);
  EXPECT_NEAR(corner.Q[5].Y, corner.P[4].Y + 10 * (corner.P[5].Y - corner.P[4].Y), 1e-4);
}

TEST(BQFPDrawing, LeadCountsTheSidesCannotHoldAreRefused) {
  // Each pair is refused: 45 and 2 do not split into four equal sides, 0 has no leads, and in
  // 48/44 and 44/3 the package and footprint counts differ. The refusal comes before any drawing,
  // so the canvas stays empty.
  for (auto [pkN, fpN] : {std::pair{45, 45}, {2, 2}, {0, 0}, {48, 44}, {44, 3}}) {
    auto g = Fresh();
    g->Calculate();
    g->PackageDef()->Nref = pkN;
    g->FootprintDef()->Nref = fpN;
    TQuadRecordingCanvas c;
    EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError) << pkN << " " << fpN;
    EXPECT_TRUE(c.Rec.Items.empty());
  }
}

// ---------------------------------------------------------------- options store and library

class BQFPHost : public QuadHostFixture {};

TEST_F(BQFPHost, KeysRoundTripAndDrawingFlagsStartOn) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("BQFP", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->Nref, 44);
    EXPECT_EQ(g->PackageDef()->DensityLevel, 0);
    g->PackageDef()->Dmin = 13.4;
    g->FootprintDef()->CalculateCourtyardExcess = false;
    g->FootprintDef()->Pin1 = "C";
    g->SetAssemblyEnabled(false);
    // Free writes the generator's values to the fixture's store before the keys are checked.
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Smin", "Smax", "Bmin", "Bmax", "Lmin", "Lmax", "Dmin", "Dmax", "D1min", "D1max", "Amax",
                          "A1min", "Nref", "Pitch", "F", "P", "JTmin", "JHmin", "JSmin", "CD", "CS", "CB",
                          "DensityLevel"})
    EXPECT_TRUE(Stored("BQFP Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "Yref", "Cref", "Pref", "CYExess", "V1ref", "V2ref", "R1ref", "R2ref", "Aref",
        "Bref", "Height", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
        "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
        "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("BQFP Footprint Data", key)) << key;
  auto g = TFootprintGenerator::CreateGenerator<Gen>("BQFP", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->Dmin, 13.4);
  EXPECT_FALSE(g->FootprintDef()->CalculateCourtyardExcess);
  // Pin1 and the assembly flag do not carry over. The new generator starts at S with the assembly
  // on, while Dmin and the courtyard switch load as saved.
  EXPECT_EQ(g->FootprintDef()->Pin1, "S");
  EXPECT_TRUE(g->GetAssemblyEnabled());
}

}  // namespace
