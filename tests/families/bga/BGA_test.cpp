// BGA family: definitions and layout steps, land sizes by ball, calculation, name,
// description, ball matrix and drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "FootprintGenerator_BGA.h"
#include "NoLeadTestSupport.h"

namespace {

using Gen = TFootprintGenerator_BGA;
using noleadtest::Recorder;

// SetClient(nullptr) runs first so that a client left by another test cannot feed stored options
// into the new generator. Each test therefore starts from the family's defaults.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("BGA", nullptr, nullptr);
}

// Every drawing call goes into a fresh Recorder, which is returned by value. A test can then keep
// several drawings of one generator side by side, as DefaultGridSilkscreenAndOrder does with the
// default, tight and bare drawings.
Recorder Draw(Gen& g) {
  Recorder r;
  g.DrawFootprint(r);
  return r;
}

TEST(BGAGenerator, DefaultsAndTexts) {
  auto g = Fresh();
  // Before Calculate the generator shows its start name. After Calculate the name is built from
  // the package: 81 balls, pitch 100, a 9 x 9 grid, body 1100 x 1100 and height 350.
  EXPECT_EQ(g->GetFootprintName(), "BGA100P9X9-81A");
  EXPECT_EQ(g->GetTypeName(), "BGA");
  EXPECT_EQ(g->GetTypeDescription(), "Ball Grid Array");
  EXPECT_EQ(g->GetIncludedPackages(), "BGA, CGA");
  EXPECT_EQ(g->GetPageCount(), 6);
  TFrameInfo info;
  g->GetPageInfo(2, info);
  EXPECT_EQ(info.Title, "BGA Pads Diameter");
  // Index 6 equals the page count, so it lies outside the page list and gives an empty title.
  g->GetPageInfo(6, info);
  EXPECT_TRUE(info.Title.empty());
  EXPECT_FALSE(g->ApplyDensityLevel(0));  // no density operations in this family
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // C1 is the span between the outer ball centres: (9 - 1) x 1.0 pitch = 8.0. It matches pad J9
  // being drawn at X 8 in DefaultGridSilkscreenAndOrder.
  EXPECT_EQ(fp->C1, 8.0);
  EXPECT_DOUBLE_EQ(fp->Aref, 11.0);
  EXPECT_DOUBLE_EQ(fp->R2ref, 11.0);
  EXPECT_DOUBLE_EQ(fp->V1ref, 13.0);
  EXPECT_DOUBLE_EQ(g->GetComponentBodyWidth(), 11.0);
  // These land values and the 17 percent equal the 0.74 row of LandsByBallSize. The pad width Xref
  // then takes LandMMC, 0.5.
  EXPECT_FLOAT_EQ(pk->LandMMC, 0.5f);
  EXPECT_FLOAT_EQ(pk->LandLMC, 0.4f);
  EXPECT_EQ(pk->ReductionPercent, 17);
  EXPECT_DOUBLE_EQ(fp->Xref, 0.5);
  EXPECT_EQ(g->GetFootprintName(), "BGA81C100P9X9_1100X1100X350");
  EXPECT_EQ(g->GetDescription(), "BGA, 81-Leads, Body 11.0x11.0mm,  Pitch 1.00mm");
  // A staggered grid adds S after BGA in the computed name.
  g->FootprintDef()->GridType = bgaStaggeredGrid;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "BGAS81C100P9X9_1100X1100X350");
  // With the name switch cleared, Calculate keeps a name that was set by hand.
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MINE");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MINE");
}

// The static LandsForBall gives MMC, LMC and K for a ball diameter. In every row Percent is (1 -
// K) x 100 rounded: for example 0.875 gives 12.5, which becomes 13. The rows 0.745 and 0.74 land
// in different bands, so a band edge lies between them.
TEST(BGAGenerator, LandsByBallSize) {
  const struct {
    double B;
    float MMC, LMC, K;
    int Percent;
  } cases[] = {
      {0.745, 0.6f, 0.5f, 0.8f, 20},   {0.74, 0.5f, 0.4f, 0.833f, 17}, {0.45, 0.4f, 0.3f, 0.9f, 10},
      {0.4, 0.35f, 0.25f, 0.875f, 13}, {0.2, 0.15f, 0.12f, 0.75f, 25}, {0.12, 0.108f, 0.096f, 0.667f, 33},
  };
  for (const auto& c : cases) {
    float mmc = 0, lmc = 0, k = 0;
    Gen::LandsForBall(c.B, mmc, lmc, k);
    EXPECT_FLOAT_EQ(mmc, c.MMC) << c.B;
    EXPECT_FLOAT_EQ(lmc, c.LMC) << c.B;
    EXPECT_FLOAT_EQ(k, c.K) << c.B;
    auto g = Fresh();
    g->PackageDef()->Bnom = c.B;
    // Without RecalculateReduction, Calculate would keep the stored percent instead of deriving it
    // from Bnom.
    g->PackageDef()->RecalculateReduction = true;
    g->Calculate();
    EXPECT_EQ(g->PackageDef()->ReductionPercent, c.Percent) << c.B;
  }
}

TEST(BGAGenerator, PadMethods) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  pk->Bnom = 0.45;
  pk->UseMMC = true;
  pk->ReductionPercent = 50;
  // The entered 50 percent is kept, but while UseMMC or UseLMC is set the pad width takes that
  // land value. The land values are floats, hence the float casts in the checks.
  pk->RecalculateReduction = false;
  g->Calculate();
  EXPECT_DOUBLE_EQ(g->FootprintDef()->Xref, static_cast<double>(0.4f));
  pk->UseMMC = false;
  pk->UseLMC = true;
  g->Calculate();
  EXPECT_DOUBLE_EQ(g->FootprintDef()->Xref, static_cast<double>(0.3f));
  pk->UseLMC = false;
  pk->Bnom = 0.5;
  pk->ReductionPercent = 20;
  // With both land flags off the reduction applies: 0.5 x (1 - 20 / 100) = 0.4. It is compared
  // within 1e-7 because the product is not exact in binary.
  g->Calculate();
  EXPECT_NEAR(g->FootprintDef()->Xref, 0.4, 1e-7);
  pk->UseReduction = false;
  g->Calculate();
  EXPECT_DOUBLE_EQ(g->FootprintDef()->Xref, 0.45);  // 0.5 x 0.9 on the 0.05 grid
}

TEST(BGADefinitions, LayoutSteps) {
  TBGAPackageDefinition pk;
  const int odd[] = {0, 1, 3, 5, 7, 9};
  const int even[] = {0, 2, 4, 6, 8, 10};
  // SetCavityD turns a step into a cavity count with the same parity as Rows. Step 0 gives 0; step
  // s gives 2s - 1 for 9 rows and 2s for 10 rows. For example, step 3 gives 5 and 6.
  for (int s = 0; s <= 5; ++s) {
    pk.Rows = 9;
    pk.SetCavityD(s);
    EXPECT_EQ(pk.CavityD, odd[s]);
    pk.Rows = 10;
    pk.SetCavityD(s);
    EXPECT_EQ(pk.CavityD, even[s]);
  }
  // A negative step gives 0, the same as step 0.
  pk.SetCavityD(-1);
  EXPECT_EQ(pk.CavityD, 0);
  // SetEdgeCorD stores the 3 as given, with no parity mapping.
  pk.SetEdgeCorD(3);
  EXPECT_EQ(pk.EdgeCorD, 3);
  // BallCountToSteps maps a count back to its step. A full 9 or 10 reaches the last step, 5, of
  // each table above.
  EXPECT_EQ(TBGAPackageDefinition::BallCountToSteps(9, 9), 5);
  EXPECT_EQ(TBGAPackageDefinition::BallCountToSteps(10, 10), 5);
  EXPECT_EQ(TBGAPackageDefinition::BallCountToSteps(9, 0), 0);
}

TEST(BGAMatrix, LayoutsAndStagger) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  // A 9 x 9 full matrix holds 81 balls. A 5 x 5 perimeter cavity removes 25, leaving 56, and index
  // [2][2] lies inside the cavity, which spans indexes 2 to 6.
  EXPECT_EQ(g->BallCount(), 81);
  fp->MatrixType = bgaPerimeter;
  pk->CavityD = pk->CavityE = 5;
  g->BuildBallMatrix();
  EXPECT_EQ(g->BallCount(), 56);
  EXPECT_EQ(fp->BallMatrix[2][2], 0);
  EXPECT_EQ(fp->BallMatrix[1][2], 1);
  // A 1 x 1 centre adds the middle ball [4][4] back into the cavity, giving 57.
  fp->MatrixType = bgaThermallyEnhanced;
  pk->CenterD = pk->CenterE = 1;
  g->BuildBallMatrix();
  EXPECT_EQ(g->BallCount(), 57);
  EXPECT_EQ(fp->BallMatrix[4][4], 1);
  fp->MatrixType = bgaSelectivelyDepopulated;
  // EdgeMidD 1 adds two balls, on the middle row at the cavity's left and right edges, giving 59.
  // EdgeCorE 2 then adds eight corner balls, such as [2][3] and [6][5].
  pk->EdgeMidD = 1;
  g->BuildBallMatrix();
  EXPECT_EQ(g->BallCount(), 59);
  EXPECT_EQ(fp->BallMatrix[4][2], 1);
  EXPECT_EQ(fp->BallMatrix[4][6], 1);
  pk->EdgeCorE = 2;
  g->BuildBallMatrix();
  EXPECT_EQ(fp->BallMatrix[2][3], 1);
  EXPECT_EQ(fp->BallMatrix[6][5], 1);
  EXPECT_EQ(g->BallCount(), 59 + 8);
  // Both cavity counts must be positive.
  fp->MatrixType = bgaPerimeter;
  pk->CavityD = 0;
  g->BuildBallMatrix();
  EXPECT_EQ(g->BallCount(), 81);

  fp->MatrixType = bgaFullMatrix;
  // The staggered grid keeps every other position in a checkerboard starting at A1: 41 of 81 on 9
  // x 9 and 50 of 100 on 10 x 10.
  fp->GridType = bgaStaggeredGrid;
  g->BuildBallMatrix();
  EXPECT_EQ(g->BallCount(), 41);
  pk->Rows = pk->Columns = 10;
  g->BuildBallMatrix();
  EXPECT_EQ(g->BallCount(), 50);
  // A matrix no package has is not kept, and the drawing refuses it.
  pk->Rows = pk->Columns = 100000;
  g->BuildBallMatrix();
  EXPECT_TRUE(fp->BallMatrix.empty());
  Recorder r;
  EXPECT_THROW(g->DrawFootprint(r), EFootprintBuildError);
  // A 101 x 101 matrix is kept, unlike the 100000 one.
  pk->Rows = pk->Columns = 101;
  g->BuildBallMatrix();
  // The grid is switched to plain so that the rebuilt matrix holds all 101 x 101 balls rather than
  // the staggered half. TBoardRangeCheck then refuses the drawing.
  fp->GridType = bgaPlainGrid;
  g->BuildBallMatrix();
  TBoardRangeCheck check;
  EXPECT_THROW(g->DrawFootprint(check), EFootprintBuildError);  // 10201 pads
}

TEST(BGADrawing, RowLabels) {
  // The labels use 20 letters, with H at 7 and J at 8. One letter covers rows 0 to 19 and two
  // letters cover the next 400 rows, 20 to 419, ending at YY. Row 420 is the first with three
  // letters.
  const std::pair<int64_t, const char*> cases[] = {{0, "A"},   {7, "H"},   {8, "J"},    {19, "Y"},
                                                   {20, "AA"}, {39, "AY"}, {40, "BA"}, {419, "YY"},
                                                   {420, "AAA"}};
  for (const auto& [row, label] : cases) EXPECT_EQ(Gen::RowLabel(row), label) << row;
}

TEST(BGADrawing, DefaultGridSilkscreenAndOrder) {
  auto g = Fresh();
  g->Calculate();
  const Recorder r = Draw(*g);
  const auto pads = r.Of("pad");
  // Pads go row by row, nine to a row: pad 72 opens row J. Rows step down in Y and columns step
  // right in X, so J9 sits at (8, -8).
  ASSERT_EQ(pads.size(), 81u);
  EXPECT_EQ(pads[0].Name, "A1");
  EXPECT_FLOAT_EQ(pads[0].X, 0.0f);
  EXPECT_FLOAT_EQ(pads[0].Y, 0.0f);
  EXPECT_EQ(pads[80].Name, "J9");
  EXPECT_FLOAT_EQ(pads[80].X, 8.0f);
  EXPECT_FLOAT_EQ(pads[80].Y, -8.0f);
  EXPECT_EQ(pads[72].Name, "J1");
  EXPECT_EQ(pads[0].Shape, 1);
  EXPECT_FLOAT_EQ(pads[0].SizeX, 0.5f);
  EXPECT_EQ(r.Kinds(), "pad track rect region arc rect cross body");  // runs of one kind count once
  EXPECT_EQ(r.Of("rect").size(), 3u);
  // The outline corner is at (-1.5, 1.5): the 11 mm body less the 8 mm ball span leaves 1.5 on
  // each side. The chamfer joins the points 1.0 from that corner along each edge, and the
  // outline's lower edge is at -8 - 1.5 = -9.5.
  const auto chamfer = r.Of("track")[0];
  EXPECT_FLOAT_EQ(chamfer.X, -0.5f);  // chamfer 1.0
  EXPECT_FLOAT_EQ(chamfer.Y, 1.5f);
  EXPECT_FLOAT_EQ(chamfer.X2, -1.5f);
  EXPECT_FLOAT_EQ(chamfer.Y2, 0.5f);
  const auto outline = r.Of("rect")[0];
  EXPECT_FLOAT_EQ(outline.X, -1.5f);
  EXPECT_FLOAT_EQ(outline.Y2, -9.5f);
  const auto dot = r.Of("arc")[0];
  EXPECT_FLOAT_EQ(dot.X, -2.15f);
  EXPECT_FLOAT_EQ(dot.Y, 0.0f);
  EXPECT_EQ(r.Of("region")[0].Points.size(), 3u);

  // A tight outline shortens the chamfer to keep 0.3 mm from ball A1.
  g->FootprintDef()->R1ref = g->FootprintDef()->R2ref = 8.6;
  const Recorder tight = Draw(*g);
  const auto t = tight.Of("track")[0];
  // The outline corner lies 0.2 mm from ball A1's centre along each axis: 0.2 x sqrt(2) - 0.1
  // (half the line) - 0.25 (the ball's pad) = -0.0672 mm of clearance; the chamfer's end moves
  // in by (0.3 + 0.0672) x sqrt(2) = 0.5192, so it starts at -0.3 + 1.0 - 0.5192 = 0.1808.
  EXPECT_NEAR(t.X, 0.1808, 1e-4);

  g->SetSilkscreenEnabled(false);
  g->SetAssemblyEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetComponentBodyEnabled(false);
  // With every layer off only pads are drawn. SetPadShape(2) leaves the drawn BGA pad at shape 1.
  g->SetPadShape(2);
  const Recorder bare = Draw(*g);
  EXPECT_EQ(bare.Kinds(), "pad");
  EXPECT_EQ(bare.Of("pad")[0].Shape, 1);
}

TEST(BGADrawing, StaggeredAndDepopulated) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  pk->Rows = pk->Columns = 3;
  fp->GridType = bgaStaggeredGrid;
  g->BuildBallMatrix();
  g->Calculate();
  Recorder r = Draw(*g);
  EXPECT_EQ(r.Names(), "A1 A3 B2 C1 C3");
  const auto* a1 = r.PadNamed("A1");
  const auto* b2 = r.PadNamed("B2");
  // In the staggered grid B2 sits 0.5 from A1 along each axis. In the plain grid, pitch 1.0 puts
  // the outer ball J9 at 8.
  EXPECT_FLOAT_EQ(b2->X - a1->X, 0.5f);
  EXPECT_FLOAT_EQ(a1->Y - b2->Y, 0.5f);

  fp->GridType = bgaPlainGrid;
  fp->MatrixType = bgaPerimeter;
  // A 1 x 1 cavity in a 3 x 3 perimeter matrix removes only B2.
  pk->CavityD = pk->CavityE = 1;
  g->BuildBallMatrix();
  r = Draw(*g);
  EXPECT_EQ(r.Names(), "A1 A2 A3 B1 B3 C1 C2 C3");

  pk->Rows = 25;
  pk->Columns = 1;
  fp->MatrixType = bgaFullMatrix;
  g->BuildBallMatrix();
  r = Draw(*g);
  const auto pads = r.Of("pad");
  ASSERT_EQ(pads.size(), 25u);
  EXPECT_EQ(pads[19].Name, "Y1");
  // A single column of 25 rows shows the label change from Y (row 19) to AE (row 24), using 20 +
  // 4.
  EXPECT_EQ(pads[24].Name, "AE1");
  // Rows added after the matrix was built hold no ball until it is rebuilt.
  pk->Rows = 30;
  EXPECT_EQ(Draw(*g).Of("pad").size(), 25u);
}

TEST(BGADefinitions, StoreRoundTrip) {
  familytest::OptionsClient client;
  familytest::ClientScope scope(&client);
  // The stored Matrix string loads as given but leaves MatrixType at full matrix. The key spelled
  // CYExess does not load into CYExcess, which keeps 1.0; it stays in the store as the extra
  // footprint key counted below.
  client.Options.Store[{"BGA Footprint Data", "Matrix"}] = "SD";
  client.Options.Store[{"BGA Footprint Data", "CYExess"}] = "7";
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("BGA", nullptr, nullptr);
    EXPECT_EQ(g->FootprintDef()->Matrix, "SD");
    EXPECT_EQ(g->FootprintDef()->MatrixType, bgaFullMatrix);
    EXPECT_EQ(g->FootprintDef()->CYExcess, 1.0);
    // At the end of this scope the generator is destroyed and writes its values to the client's
    // store. That produces the 25 package keys and 28 footprint keys counted below.
    g->PackageDef()->Rows = 12;
  }
  int pk = 0, fp = 0;
  for (const auto& [k, v] : client.Options.Store) {
    if (k.first == "BGA Package Data") ++pk;
    if (k.first == "BGA Footprint Data") ++fp;
  }
  EXPECT_EQ(pk, 25);
  EXPECT_EQ(fp, 28 + 1);  // and the foreign key put there above
  EXPECT_EQ(client.Options.Store.at({"BGA Footprint Data", "Matrix"}), "SD");
  EXPECT_TRUE(client.Options.Store.count({"BGA Footprint Data", "CalculateDefaultFAndPTolerances"}));
  auto g = TFootprintGenerator::CreateGenerator<Gen>("BGA", nullptr, nullptr);
  // The second generator does not write back, so the store stays as the first one left it.
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->Rows, 12);
  // The loaded matrix has 12 rows, matching the stored Rows of 12, so the matrix is rebuilt from
  // the stored package on load.
  EXPECT_EQ(g->FootprintDef()->BallMatrix.size(), 12u);
}

TEST(BGADefinitions, OpensWhenTheStoredPackageCannotBeCalculated) {
  noleadtest::OpensWithUncalculablePackage<Gen>("BGA", "Amax");
}

}  // namespace
