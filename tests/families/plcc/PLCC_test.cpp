// PLCC family: the IPC and row-spacing modes, the fillet rows by pin count, name, description
// and drawing.
#include <gtest/gtest.h>

#include <memory>

#include "FootprintGenerator_PLCCsq.h"
#include "QuadTestSupport.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_PLCCsq;

// Clearing the options client first keeps each test on the built-in defaults. The host tests below
// show that a generator created with a client reads back what an earlier one stored.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("PLCC", nullptr, nullptr);
}

// Both formula modes must reach the same default results. Before Calculate the name is still the
// placeholder "QFP127P600-8N". After it, the name and the description agree on pitch 1.27 ("127P",
// "1.270mm"), and the N suffix pairs with "Medium Density".
TEST(PLCCGenerator, DefaultsInBothModes) {
  for (bool ipc : {true, false}) {
    auto g = Fresh();
    EXPECT_EQ(g->GetFootprintName(), "QFP127P600-8N");
    g->FootprintDef()->CalculateUsingIPCFormula = ipc;
    g->Calculate();
    const auto* pk = g->PackageDef();
    const auto* fp = g->FootprintDef();
    EXPECT_DOUBLE_EQ(pk->CD, 0.25);
    // Smax − Smin is 6.53 − 5.78 = 0.75, the value checked for CS.
    EXPECT_DOUBLE_EQ(pk->CS, 0.75);
    EXPECT_NEAR(pk->CB, 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(pk->Smin, 5.78);
    EXPECT_DOUBLE_EQ(pk->Smax, 6.53);
    EXPECT_EQ(pk->JTmin, -0.22);
    EXPECT_EQ(pk->JHmin, 0.37);
    EXPECT_EQ(pk->JSmin, 0.01);
    // The span values hang together: Zmax − Gref = 10.8 − 6.2 = 4.6 = 2 × Yref, and Cref = Gref +
    // Yref = 8.5.
    EXPECT_EQ(fp->Zmax, 10.8);
    EXPECT_DOUBLE_EQ(fp->Gref, 6.2);
    EXPECT_DOUBLE_EQ(fp->Yref, 2.3);
    EXPECT_DOUBLE_EQ(fp->Cref, 8.5);
    EXPECT_EQ(fp->Xmax, 0.6);
    EXPECT_DOUBLE_EQ(fp->R1ref, 5.4);
    EXPECT_DOUBLE_EQ(fp->V1ref, 11.3);
    EXPECT_EQ(fp->Aref, 9.04);
    EXPECT_EQ(fp->Bref, 9.04);
    EXPECT_EQ(g->GetComponentBodyWidth(), 9.04);
    EXPECT_EQ(g->GetFootprintName(), "PLCC127P990X990X457-20N");
    EXPECT_EQ(g->GetDescription(), "PLCC, 20-Leads, Body 10.0x10.0mm (max), Pitch 1.270mm, IPC Medium Density");
  }
  // The fixed texts, the default pin-1 position "C" and the help page don't depend on the mode, so
  // one fresh generator covers them.
  auto g = Fresh();
  EXPECT_EQ(g->GetTypeName(), "PLCC");
  EXPECT_EQ(g->GetTypeDescription(), "Plastic Leaded Chip Carrier, Square - J Leads");
  EXPECT_EQ(g->GetIncludedPackages(), "PLCC");
  EXPECT_EQ(g->FootprintDef()->Pin1, "C");
  TFrameInfo info;
  g->GetPageInfo(9, info);
  EXPECT_EQ(info.Title, "PLCCsq Square Footprint Description");
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
  EXPECT_TRUE(picture);
}

// In IPC mode the row follows the pin count only: 24 and 25 straddle the first step, 112 and 113
// the last, and 44 pins with M 15.9 give row 3 where the other mode gives 6. Outside IPC mode M
// counts too: for 44 pins, 15.559 gives row 3 and 15.56 gives row 4. Row 17 is the top (200 pins)
// and row 0 the bottom (20 pins, even at M 99).
TEST(PLCCGenerator, FilletRows) {
  struct {
    int32_t N;
    double M;
    bool IPC;
    int Row;
  } rows[] = {
      {24, 0, true, 0},      {25, 0, true, 1},       {112, 0, true, 16},     {113, 0, true, 17},
      {44, 15.56, false, 4}, {44, 15.559, false, 3}, {44, 15.9, false, 6},   {44, 15.7, false, 5},
      {36, 10.55, false, 2}, {36, 10.5, false, 1},   {68, 23.3, false, 10},  {68, 30, false, 12},
      {84, 28.25, false, 14}, {84, 28.3, false, 15}, {52, 18.22, false, 8},  {20, 99, false, 0},
      {44, 15.9, true, 3},   {200, 1, false, 17},
  };
  for (const auto& r : rows) EXPECT_EQ(Gen::FilletRow(r.N, r.M, r.IPC), r.Row) << r.N << " " << r.M;
}

// Level 0 gives the wider fillet goals, a 0.5 courtyard excess, the M suffix and "Low Density".
// Level 2 goes back to JSmin 0.01 with a 0.1 excess.
TEST(PLCCGenerator, LevelsAndClearedSwitches) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  pk->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(pk->JSmin, 0.06);
  EXPECT_EQ(pk->JTmin, -0.12);
  EXPECT_EQ(fp->CYExess, 0.5);
  EXPECT_EQ(g->GetFootprintName(), "PLCC127P990X990X457-20M");
  EXPECT_EQ(g->GetDescription(), "PLCC, 20-Leads, Body 10.0x10.0mm (max), Pitch 1.270mm, IPC Low Density");
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JSmin, 0.01);
  EXPECT_EQ(fp->CYExess, 0.1);

  // With fillet calculation off, the fillets set by hand survive Calculate and the spans are
  // derived from them.
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = -0.1, pk->JHmin = 0.5, pk->JSmin = 0.02;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, -0.1);
  EXPECT_EQ(fp->Zmax, 11.05);  // 9.78 + 1.0 + 0.287
  EXPECT_EQ(fp->Gref, 5.95);   // 6.53 + 0.2 - 0.763

  fp->CalculateFootprint = false;
  fp->Xmax = 0.77, fp->Yref = 2.0, fp->Cref = 9.0;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 0.77);
  EXPECT_EQ(fp->Cref, 9.0);
  // Leaving IPC mode keeps Cref and Yref, but Gref is recomputed as 2 × Cref − Zmax.
  fp->CalculateUsingIPCFormula = false;
  g->Calculate();
  EXPECT_EQ(fp->Cref, 9.0);
  EXPECT_EQ(fp->Yref, 2.0);
  EXPECT_DOUBLE_EQ(fp->Gref, 18.0 - 11.05);  // recomputed from the kept spacing
}

// Pin 1 at the centre needs a middle pad. 20 pins give 5 per side, but 24 give 6, an even count
// with no middle pad. Pin1 "S" is accepted either way.
TEST(PLCCGenerator, PinOneAmbiguity) {
  auto g = Fresh();
  EXPECT_TRUE(g->IsPin1Unambiguous());  // 5 per side
  g->PackageDef()->Nref = 24;
  EXPECT_FALSE(g->IsPin1Unambiguous());
  g->FootprintDef()->Pin1 = "S";
  EXPECT_TRUE(g->IsPin1Unambiguous());
}

// ---------------------------------------------------------------- drawing

TEST(PLCCDrawing, StartValues) {
  // Pads are drawn from 4 to 20 and then 1 to 3, with the first arc, the pin-1 marker, right after
  // pad 1. The centre is Cref / 2 = 8.5 / 2 = 4.25 on each axis, with Y negative downwards.
  auto g = Fresh();
  g->Calculate();
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Summary(), "pad*18 arc pad*2 poly track arc rect cross poly track body");
  EXPECT_FLOAT_EQ(g->CentreX, 4.25f);
  EXPECT_FLOAT_EQ(g->CentreY, -4.25f);
  EXPECT_EQ(c.PadNames(), (std::vector<std::string>{"4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                                    "16", "17", "18", "19", "20", "1", "2", "3"}));
  // Pads 4 and 8 sit two pitches (2 × 1.27 = 2.54) above and below the centre, so pads 4 to 8 make
  // one side. Each pad is Xmax × Yref = 0.6 × 2.3.
  const auto* p4 = c.PadNamed("4");
  EXPECT_NEAR(p4->Y, -4.25f + 2.54f, 2e-5);
  EXPECT_NEAR(c.PadNamed("8")->Y, -4.25f - 2.54f, 2e-5);
  EXPECT_EQ(p4->SizeX, 0.6f);
  EXPECT_EQ(p4->SizeY, 2.3f);
  const auto* p1 = c.PadNamed("1");
  EXPECT_NEAR(p1->X, 4.25f, 2e-5);
  EXPECT_NEAR(p1->Y, 0, 1e-6);
  // The marker sits 1.7 above pad 1, which is half of Yref 2.3 plus 0.55.
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[0].X, 4.25f, 2e-5);
  EXPECT_NEAR(arcs[0].Y, 1.7f, 1e-5);
  // Silkscreen: cut corner, line across, dot under the line at the centre.
  const auto& silk = c.Polylines[0];
  ASSERT_EQ(silk.size(), 6u);
  // 2.7 is half of R1ref 5.4, and the first two points lie 1 mm in from that corner, cutting it.
  EXPECT_NEAR(silk[0].X, 4.25f - 2.7f + 1, 1e-5);
  EXPECT_NEAR(silk[1].Y, -4.25f + 2.7f - 1, 1e-5);
  // The dot lies on the centre column, 0.1 + 0.9 below the line across.
  EXPECT_NEAR(arcs[1].X, 4.25f, 1e-5);
  EXPECT_NEAR(arcs[1].Y, -4.25f + 2.7f - 1 - 0.1f - 0.9f, 1e-5);
  const auto& assembly = c.Polylines[1];
  // The second polyline is the assembly outline on layer 69; 4.52 is half of Aref 9.04.
  EXPECT_EQ(c.Of("poly")[1].Layer, 69);
  EXPECT_NEAR(assembly[0].Y, -4.25f + 4.52f - 1.1f, 1e-5);
  // The body has a six-point outline with standoff 0.58 and overall height 4.57, the 457 in the
  // name.
  const auto body = c.Of("body");
  ASSERT_EQ(body[0].Points.size(), 6u);
  EXPECT_EQ(body[0].Standoff, 0.58f);
  EXPECT_EQ(body[0].Overall, 4.57f);
}

// With Pin1 "S", pad 1 is drawn first and the dot moves off the centre column to centre − 2.7 +
// 0.1 + 0.9.
TEST(PLCCDrawing, SideAndSmallCounts) {
  auto g = Fresh();
  g->Calculate();
  g->FootprintDef()->Pin1 = "S";
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.PadNames().front(), "1");
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[1].X, 4.25f - 2.7f + 0.1f + 0.9f, 1e-5);

  // Four pins make one pad per side, still numbered from 2 with pad 1 last.
  g->PackageDef()->Nref = g->FootprintDef()->Nref = 4;
  g->FootprintDef()->Pin1 = "C";
  TQuadRecordingCanvas four;
  g->DrawFootprint(four);
  EXPECT_EQ(four.PadNames(), (std::vector<std::string>{"2", "3", "4", "1"}));

  // With silkscreen off, only the pin-1 marker arc is left.
  g->SetSilkscreenEnabled(false);
  TQuadRecordingCanvas dot;
  g->DrawFootprint(dot);
  EXPECT_EQ(dot.Of("arc").size(), 1u);

  // A count that can't be split over four equal sides (22, 3) or a negative one throws
  // EFootprintBuildError before anything reaches the canvas.
  for (int n : {22, 3, -4}) {
    g->PackageDef()->Nref = g->FootprintDef()->Nref = n;
    TQuadRecordingCanvas refused;
    EXPECT_THROW(g->DrawFootprint(refused), EFootprintBuildError) << n;
    EXPECT_TRUE(refused.Rec.Items.empty());
  }
}

// ---------------------------------------------------------------- options store and library

class PLCCHost : public QuadHostFixture {};

// Freeing the generator while the fixture's client is in place writes every listed key under the
// package and footprint sections.
TEST_F(PLCCHost, KeysRoundTrip) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("PLCC", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->Nref, 20);
    EXPECT_EQ(g->PackageDef()->D2min, 7.87);
    g->FootprintDef()->CalculateUsingIPCFormula = false;
    g->FootprintDef()->Pin1 = "S";
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Smin", "Smax", "Bmin", "Bmax", "Lmin", "Lmax", "Dmin", "Dmax", "D1min", "D1max", "D2min",
                          "D2max", "Amax", "A1min", "Nref", "Pitch", "F", "P", "JTmin", "JHmin", "JSmin", "CD", "CS",
                          "CB", "DensityLevel"})
    EXPECT_TRUE(Stored("PLCC Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gref", "Xmax", "Yref", "Cref", "Pref", "CYExess", "V1ref", "V2ref", "R1ref", "R2ref", "Aref",
        "Bref", "Height", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
        "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
        "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled", "CalculateUsingIPCFormula"})
    EXPECT_TRUE(Stored("PLCC Footprint Data", key)) << key;
  auto g = TFootprintGenerator::CreateGenerator<Gen>("PLCC", nullptr, nullptr);
  // Pin1 is not among the stored keys, so it comes back as "C" while the formula switch stays
  // false.
  g->SaveOnDestroy = false;
  EXPECT_FALSE(g->FootprintDef()->CalculateUsingIPCFormula);
  EXPECT_EQ(g->FootprintDef()->Pin1, "C");
}

}  // namespace
