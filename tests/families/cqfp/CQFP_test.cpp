// CQFP family: formed leads from the body, goal tables, calculation, name, description and
// the octagon drawing.
#include <gtest/gtest.h>

#include <memory>

#include "FootprintGenerator_CQFP.h"
#include "QuadTestSupport.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_CQFP;

// Clears the client before creating, as the chip helper does, so each test starts from the
// generator's built-in defaults.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("CQFP", nullptr, nullptr);
}

// Pads and spacing at the outer density levels, worked out by hand. Pitch 0.8 (side band 3:
// 0.04 at level 0, 0.02 at level 2), formed span D1 + 4.15 = 17.95 to 18.35 (mean 18.15, toe/heel
// row 2: 0.59/0.49 and 0.19/0.29), formed lead 0.7 to 1.1, B 0.3 to 0.45:
//   CDf 0.4, CS = sqrt(0.16 + 2 x 0.16) = 0.6928, Smin = 17.95 - 2.2 = 15.75, Smax 16.4428
//   M: Z = 17.95 + 1.18 + sqrt(0.16 + 0.02) = 19.5543 -> 19.6; G = 16.4428 - 0.98 - sqrt(0.48 + 0.02)
//      = 14.7557 -> 14.8; X = 0.3 + 0.08 + sqrt(0.0225 + 0.02) = 0.5862 -> 0.60; Y = 0.05 x 48 = 2.40
//   L: Z 18.7543 -> 18.8; G 15.1557 -> 15.2; X 0.5462 -> 0.55; Y = 0.05 x 36 = 1.80
TEST(CQFPGenerator, PadsAtDensityLevelsZeroAndTwo) {
  const struct {
    int Level;
    double Z, G, X, Y, C;
  } cases[] = {{0, 19.6, 14.8, 0.60, 2.40, 17.20}, {2, 18.8, 15.2, 0.55, 1.80, 17.00}};
  // Pin1 "S" with pitch 0.8 gives the 4.15 span offset from the formed-lead table below, which the
  // worked sums above assume.
  for (const auto& c : cases) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->DensityLevel = c.Level;
    pk->Pitch = 0.8;
    pk->D1min = 13.8, pk->D1max = 14.2, pk->Bmin = 0.3, pk->Bmax = 0.45;
    g->FootprintDef()->Pin1 = "S";
    g->Calculate();
    const auto* fp = g->FootprintDef();
    // Dfmin is D1min 13.8 + 4.15 = 17.95, confirming the formed span the sums start from.
    EXPECT_NEAR(pk->Dfmin, 17.95, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Zmax, c.Z, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Gmin, c.G, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Xmax, c.X, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Yref, c.Y, 1e-9) << c.Level;
    // C is Y + G in both cases: 2.40 + 14.8 = 17.2 and 1.80 + 15.2 = 17.0.
    EXPECT_NEAR(fp->Cref, c.C, 1e-9) << c.Level;
  }
}

// CreatePackageBitmap returns a new bitmap, held here in a unique_ptr. After Calculate, the name's
// 3375 is the mean formed span (33.5 + 34.0) / 2, and the description quotes the maximum 34.0.
// Smin is Dfmin - 2 x Lfmax = 33.5 - 2.54 = 30.96, and Cref 32.5 is Gmin + Yref (30.2 + 2.3).
TEST(CQFPGenerator, DefaultsReproduceTheStoredFootprint) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "CQFP127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "CQFP");
  EXPECT_EQ(g->GetTypeDescription(), "Ceramic Quad Flat Pack - Trimmed and formed Gullwing Leads");
  EXPECT_EQ(g->GetIncludedPackages(), "CQFP");
  EXPECT_EQ(g->GetPageCount(), 10);
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
  EXPECT_TRUE(picture);
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_DOUBLE_EQ(pk->Dfmin, 33.5);
  EXPECT_DOUBLE_EQ(pk->Dfmax, 34.0);
  EXPECT_EQ(pk->Lfmin, 1.02);
  EXPECT_EQ(pk->Lfmax, 1.27);
  EXPECT_DOUBLE_EQ(pk->Smin, 30.96);
  EXPECT_EQ(pk->JTmin, 0.39);
  EXPECT_EQ(pk->JHmin, 0.37);
  EXPECT_EQ(pk->JSmin, 0.02);
  EXPECT_EQ(fp->Zmax, 34.8);
  EXPECT_EQ(fp->Gmin, 30.2);
  EXPECT_EQ(fp->Xmax, 0.35);
  EXPECT_EQ(fp->Yref, 2.3);
  EXPECT_DOUBLE_EQ(fp->Cref, 32.5);
  EXPECT_EQ(fp->R1ref, 29.4);
  EXPECT_DOUBLE_EQ(fp->V1ref, 35.3);
  EXPECT_EQ(fp->Aref, 28.46);
  EXPECT_EQ(g->GetComponentBodyWidth(), 28.46);
  EXPECT_EQ(g->GetFootprintName(), "CQFP64P3375X3375X310-148N");
  EXPECT_EQ(g->GetDescription(), "CQFP, 148-Leads, Body 34.0x34.0mm (max), Pitch 0.64mm, IPC Medium Density");
}

// CalculateDf and CalculateLf are called alone. Each row expects Dfmin = D1min + A, Dfmax = D1max
// + B, and a lead length range, all chosen by pitch, pin-1 position and body size. The same pitch
// and pin-1 position give different offsets as D1 changes, for example 0.635 with S at 23.75 to
// 24.0 gives 3.2/3.4 and leads 0.7 to 1.1.
TEST(CQFPGenerator, FormedLeadsFollowPitchPinOneAndBody) {
  struct {
    double Pitch;
    const char* Pin1;
    double D1min, D1max;
    double A, B, Lfmin, Lfmax;
  } rows[] = {
      {0.635, "S", 28.21, 28.71, 5.29, 5.29, 1.02, 1.27}, {0.635, "C", 28.21, 28.71, 4.7, 4.7, 1.02, 1.27},
      {0.5, "S", 10, 10, 4.7, 4.7, 1.02, 1.27},           {0.51, "C", 20, 20, 4.7, 4.7, 1.02, 1.27},
      {0.635, "C", 19.431, 19.431, 4.69, 4.83, 1.02, 1.27}, {0.635, "C", 22.0, 22.0, 4.69, 5.46, 0.5, 0.76},
      {0.635, "S", 20.0, 20.0, 4.69, 4.83, 0.07, 1.1},     {0.635, "S", 23.75, 24.0, 3.2, 3.4, 0.7, 1.1},
      {0.635, "S", 24.0, 24.0, 3.2, 3.4, 0.07, 1.1},      {0.635, "S", 30.0, 30.0, 4.7, 4.7, 1.02, 1.27},
      {0.635, "S", 34.0, 34.0, 1.6, 1.82, 1.02, 1.27},    {0.635, "S", 36.0, 36.0, 1.58, 1.84, 1.02, 1.27},
      {0.635, "S", 40.0, 40.0, 4.7, 4.7, 1.02, 1.27},     {0.635, "S", 17.0, 17.0, 4.69, 4.83, 1.02, 1.27},
      {0.8, "S", 20.0, 20.0, 4.15, 4.15, 0.7, 1.1},       {1.0, "C", 11.35, 11.35, 5.35, 4.75, 1.02, 1.27},
      {1.27, "S", 12.0, 12.0, 5.46, 4.69, 1.02, 1.27},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->Pitch = r.Pitch, pk->D1min = r.D1min, pk->D1max = r.D1max;
    g->FootprintDef()->Pin1 = r.Pin1;
    g->CalculateDf();
    g->CalculateLf();
    // The expected span is itself a sum, so it is compared within 1e-12 instead of exactly.
    EXPECT_NEAR(pk->Dfmin, r.D1min + r.A, 1e-12) << r.Pitch << " " << r.Pin1 << " " << r.D1max;
    EXPECT_NEAR(pk->Dfmax, r.D1max + r.B, 1e-12) << r.Pitch << " " << r.Pin1 << " " << r.D1max;
    EXPECT_EQ(pk->Lfmin, r.Lfmin) << r.Pitch << " " << r.Pin1 << " " << r.D1max;
    EXPECT_EQ(pk->Lfmax, r.Lfmax) << r.Pitch << " " << r.Pin1 << " " << r.D1max;
  }
}

// Each row sets the pitch and a mean span, entered as equal Dfmin and Dfmax. The toe and heel
// goals follow the level and mean span, and the side goal follows the level and pitch, which is
// why its failure message prints the pitch. DensityLetter becomes M, N or L.
TEST(CQFPGenerator, GoalTables) {
  struct {
    int Level;
    double Pitch, Mean;
    double JT, JH, JS;
  } rows[] = {
      {1, 0.635, 33.75, 0.39, 0.37, 0.02}, {0, 0.5, 14.7, 0.54, 0.57, -0.04}, {1, 0.5, 14.69, 0.39, 0.32, -0.06},
      {2, 0.8, 20.0, 0.22, 0.26, 0.02},    {2, 1.27, 70.0, 0.18, -0.08, 0.0}, {0, 0.66, 64.4, 0.58, 0.12, -0.01},
      {0, 1.0, 46.4, 0.61, 0.27, 0.05},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->Pitch = r.Pitch;
    pk->Dfmin = pk->Dfmax = r.Mean;
    g->ApplyDensityLevel(r.Level);
    EXPECT_EQ(pk->JTmin, r.JT) << r.Mean;
    EXPECT_EQ(pk->JHmin, r.JH) << r.Mean;
    EXPECT_EQ(pk->JSmin, r.JS) << r.Pitch;
    EXPECT_EQ(g->FootprintDef()->DensityLetter, std::string(1, "MNL"[r.Level]));
  }
  // The open lower bound of the first row takes a negative mean span.
  auto g = Fresh();
  // A span of -1 still lands in the first row, so the lookup always has a row to start from.
  g->PackageDef()->Dfmin = g->PackageDef()->Dfmax = -1;
  g->ApplyDensityLevel(0);
  EXPECT_EQ(g->PackageDef()->JTmin, 0.59);
}

// With the fillet calculation cleared, the hand-set goals stay, while level 0 still sets courtyard
// excess 0.5 and the name suffix M.
TEST(CQFPGenerator, ClearedSwitchesKeepTheUsersValues) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = 0.5, pk->JHmin = 0.4, pk->JSmin = 0.03;
  pk->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JSmin, 0.03);
  EXPECT_EQ(fp->CYExess, 0.5);
  EXPECT_EQ(g->GetFootprintName(), "CQFP64P3375X3375X310-148M");

  fp->CalculateFootprint = false;
  fp->Xmax = 0.3, fp->Yref = 2.0, fp->Cref = 31.0;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 0.3);
  EXPECT_EQ(fp->Yref, 2.0);
  EXPECT_EQ(fp->Cref, 31.0);
  EXPECT_EQ(fp->Zmax, 35.0);  // 33.5 + 1.0 + 0.52, to the nearest 0.1

  // With CalculateDfandLf cleared, the hand-set formed span and lead length stay. Smin follows
  // them (30.0 - 2 x 1.0 = 28.0), and the name's 3020 is their mean span (30.0 + 30.4) / 2.
  fp->CalculateDfandLf = false;
  pk->Dfmin = 30.0, pk->Dfmax = 30.4, pk->Lfmin = 0.8, pk->Lfmax = 1.0;
  g->Calculate();
  EXPECT_EQ(pk->Dfmin, 30.0);
  EXPECT_EQ(pk->Lfmax, 1.0);
  EXPECT_DOUBLE_EQ(pk->Smin, 28.0);
  EXPECT_EQ(g->GetFootprintName(), "CQFP64P3020X3020X310-148M");
}

// ---------------------------------------------------------------- drawing

TEST(CQFPDrawing, DefaultFootprint) {
  // The default 148 leads give 37 pads per side. CentreX 16.25 is half of Cref 32.5, and pad 1
  // starts the left row at X 0. The assembly circle arcs[1] sits 0.95 inside the corner of the
  // assembly outline, whose half-size 14.23 is half of Aref 28.46.
  auto g = Fresh();
  g->Calculate();
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Summary(), "pad arc pad*147 track*8 poly rect cross rect arc body");
  EXPECT_FLOAT_EQ(g->CentreX, 16.25f);
  EXPECT_FLOAT_EQ(g->CentreY, -16.25f);
  const auto* p1 = c.PadNamed("1");
  EXPECT_NEAR(p1->X, 0, 1e-6);
  EXPECT_NEAR(p1->Y, -4.82f, 2e-5);
  const auto* first = c.PadNamed("112");  // first pad of the top row
  EXPECT_NEAR(first->X, 27.68f, 5e-5);
  EXPECT_NEAR(first->Y, 0, 1e-6);
  EXPECT_NEAR(c.PadNamed("148")->X, 4.82f, 5e-5);
  // Octagon: sides as long as one pad row (36 x 0.635 = 22.86).
  const auto tracks = c.Of("track");
  EXPECT_NEAR(tracks[0].X, 16.25f - 14.7f, 1e-5);
  EXPECT_NEAR(tracks[0].Y - tracks[0].Y2, 22.86f, 1e-4);
  EXPECT_NEAR(tracks[2].X2 - tracks[2].X, 22.86f, 1e-4);
  const auto& flag = c.Polylines[0];
  ASSERT_EQ(flag.size(), 4u);
  EXPECT_NEAR(flag[1].X - flag[0].X, 1.5f, 1e-5);
  EXPECT_NEAR(flag[1].Y - flag[2].Y, 0.5f, 1e-5);
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[1].X, 16.25f - 14.23f + 0.95f, 1e-5);
  EXPECT_NEAR(arcs[1].Y, -16.25f + 14.23f - 0.95f, 1e-5);
}

TEST(CQFPDrawing, CentreOfTopSide) {
  // Each tuple gives the pads per side, the pad drawn first and pin 1's position counted from the
  // left of the top row. With Pin1 "C", numbering starts at the middle of the top side: 37 per
  // side starts at pad 20, and pin 1 is 19th from the left.
  for (auto [perSide, first, fromLeft] : {std::tuple{37, 20, 19}, {10, 6, 5}}) {
    auto g = Fresh();
    g->PackageDef()->Nref = g->FootprintDef()->Nref = 4 * perSide;
    g->FootprintDef()->Pin1 = "C";
    g->Calculate();
    TQuadRecordingCanvas c;
    g->DrawFootprint(c);
    const auto names = c.PadNames();
    EXPECT_EQ(names.front(), std::to_string(first));
    const std::vector<std::string> top(names.end() - perSide, names.end());
    EXPECT_EQ(top[perSide - fromLeft], "1") << perSide;
    const auto* p1 = c.PadNamed("1");
    const auto arcs = c.Of("arc");
    // The first arc sits 0.55 beyond pin 1's outer pad edge (p1.Y + Yref/2). The notch starts 0.25
    // right of pin 1. The assembly circle lies on pin 1's X, inside the Bref outline by a quarter
    // line width plus 0.85.
    EXPECT_NEAR(arcs[0].Y, p1->Y + static_cast<float>(g->FootprintDef()->Yref) / 2 + 0.55f, 1e-5);
    // The notch under the top side and the assembly circle sit on pin 1.
    EXPECT_NEAR(c.Polylines[0][0].X, p1->X + 0.25f, 1e-5);
    const float w = static_cast<float>(g->GetAssemblyLineWidth());
    EXPECT_FLOAT_EQ(arcs[1].X, p1->X);
    EXPECT_NEAR(arcs[1].Y, g->CentreY + static_cast<float>(g->FootprintDef()->Bref) / 2 - (w / 4 + 0.85f), 1e-5);
  }
}

// Disabling silkscreen and body removes the tracks, the polyline and the body from the summary. A
// count of 146 makes DrawFootprint throw EFootprintBuildError before anything reaches the canvas.
TEST(CQFPDrawing, DisabledItemsAndRefusedCounts) {
  auto g = Fresh();
  g->Calculate();
  g->SetSilkscreenEnabled(false);
  g->SetComponentBodyEnabled(false);
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Summary(), "pad arc pad*147 rect cross rect arc");
  g->PackageDef()->Nref = 146;
  TQuadRecordingCanvas refused;
  EXPECT_THROW(g->DrawFootprint(refused), EFootprintBuildError);
  EXPECT_TRUE(refused.Rec.Items.empty());
}

// ---------------------------------------------------------------- options store and library

class CQFPHost : public QuadHostFixture {};

// The default package has 148 leads. Changes made to the first generator are written when it is
// freed.
TEST_F(CQFPHost, KeysRoundTrip) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("CQFP", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->Nref, 148);
    g->FootprintDef()->CalculateDfandLf = false;
    g->FootprintDef()->Pin1 = "C";
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Smin", "Smax", "Bmin", "Bmax", "Lfmin", "Lfmax", "Dfmin", "Dfmax", "D1min", "D1max",
                          "Amax", "A1min", "Nref", "Pitch", "F", "P", "JTmin", "JHmin", "JSmin", "CDf", "CS", "CB",
                          "DensityLevel"})
    EXPECT_TRUE(Stored("CQFP Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "Yref", "Cref", "Pref", "CYExess", "V1ref", "V2ref", "R1ref", "R2ref", "Aref",
        "Bref", "Height", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
        "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
        "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled", "CalculateDfandLf"})
    EXPECT_TRUE(Stored("CQFP Footprint Data", key)) << key;
  auto g = TFootprintGenerator::CreateGenerator<Gen>("CQFP", nullptr, nullptr);
  g->SaveOnDestroy = false;
  // CalculateDfandLf is stored as "0" yet starts true. Pin1 is not among the stored keys, so the
  // "C" set above comes back as the default "S".
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "CQFP Footprint Data", "CalculateDfandLf"), "0");
  // A package's "Use calculated" boxes are stored but start ticked at each run.
  EXPECT_TRUE(g->FootprintDef()->CalculateDfandLf);
  EXPECT_EQ(g->FootprintDef()->Pin1, "S");
}

}  // namespace
