// QFN family: definitions, calculation at every density level, thermal land, name,
// description, page skipping and drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "FootprintGenerator_QFN.h"
#include "NoLeadTestSupport.h"

namespace {

using Gen = TFootprintGenerator_QFN;
using noleadtest::Recorder;

// Starts from the built-in defaults with no options client; the store test at the end shows that a
// client feeds stored values back in.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("QFN", nullptr, nullptr);
}

// Returns the recording so its pads, arcs and vias can be checked after drawing.
Recorder Draw(Gen& g) {
  Recorder r;
  g.DrawFootprint(r);
  return r;
}

// The placeholder name changes only on Calculate. GetPageCount is 12 while page 12 gives an empty
// title, and ValidatePage returns false for a null page.
TEST(QFNGenerator, StartNameTextsAndPages) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "QFN127P600-8N");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "QFN50P400X400X80-14N");
  EXPECT_EQ(g->GetDescription(), "QFN, 14-Leads, Body 4.2x4.2mm (max), Pitch 0.50mm, IPC Medium Density");
  EXPECT_EQ(g->GetTypeName(), "QFN");
  EXPECT_EQ(g->GetTypeDescription(), "Quad Flat Pack No-Lead");
  EXPECT_EQ(g->GetIncludedPackages(), "QFN, LLP");
  EXPECT_EQ(g->GetPageCount(), 12);
  TFrameInfo info;
  g->GetPageInfo(8, info);
  EXPECT_EQ(info.Title, "QFN Power Pad Footprint Dimensions");
  EXPECT_EQ(info.Description,
            "The power pad footprint dimensions can now be inferred from the package dimensions. \n\r"
            "You can review and modify them here.");
  g->GetPageInfo(12, info);
  EXPECT_TRUE(info.Title.empty());
  EXPECT_FALSE(g->ValidatePage(nullptr));
}

// Without power bars, asking for page 10 from 9 lands on 11, and from 11 lands back on 9, so the
// power pad page is skipped both ways. Other pages pass through, and setting PowerBarsExist lets
// 10 through.
TEST(QFNGenerator, PowerPadPageIsSkippedWithoutBars) {
  auto g = Fresh();
  // Wizard page 10 is list entry 8 (start and family pages come first).
  EXPECT_EQ(g->GetNextPage(10, 9), 11);
  EXPECT_EQ(g->GetNextPage(10, 11), 9);
  EXPECT_EQ(g->GetNextPage(9, 8), 9);
  g->PackageDef()->PowerBarsExist = true;
  EXPECT_EQ(g->GetNextPage(10, 9), 10);
}

struct LevelCase {
  int Level;
  double JT, Z, Y, C, V, CY;
  const char* Name;
};

// Each level step changes the toe goal by 0.1 and so Z by 0.2; the rest follows. At level 0, Y =
// (Z − G1min) / 2 = (5.0 − 2.7) / 2 = 1.15, C = G1min + Y = 3.85, and V = Z + 2 × CY = 5.0 + 1.0 =
// 6.0. The heel and side goals, G1min and the pad width stay the same at every level.
TEST(QFNGenerator, DefaultPackageAtEachLevel) {
  const LevelCase cases[] = {
      {0, 0.42, 5.0, 1.15, 3.85, 6.0, 0.5, "QFN50P400X400X80-14M"},
      {1, 0.32, 4.8, 1.05, 3.75, 5.3, 0.25, "QFN50P400X400X80-14N"},
      {2, 0.22, 4.6, 0.95, 3.65, 4.8, 0.1, "QFN50P400X400X80-14L"},
  };
  for (const auto& c : cases) {
    auto g = Fresh();
    g->PackageDef()->DensityLevel = c.Level;
    g->Calculate();
    const auto* pk = g->PackageDef();
    const auto* fp = g->FootprintDef();
    EXPECT_DOUBLE_EQ(pk->JTmin, c.JT) << c.Level;
    EXPECT_EQ(pk->JHmin, -0.2);
    EXPECT_EQ(pk->JSmin, -0.06);
    EXPECT_DOUBLE_EQ(fp->Z1max, c.Z) << c.Level;
    EXPECT_DOUBLE_EQ(fp->Z2max, c.Z) << c.Level;
    EXPECT_DOUBLE_EQ(fp->G1min, 2.7);
    EXPECT_DOUBLE_EQ(fp->Yref, c.Y) << c.Level;
    EXPECT_DOUBLE_EQ(fp->Xmax, 0.25);
    EXPECT_DOUBLE_EQ(fp->C1ref, c.C) << c.Level;
    EXPECT_DOUBLE_EQ(fp->CYExess, c.CY);
    EXPECT_DOUBLE_EQ(fp->V1ref, c.V) << c.Level;
    EXPECT_DOUBLE_EQ(fp->R1ref, 4.2);
    EXPECT_DOUBLE_EQ(fp->Aref, 4.15);
    EXPECT_DOUBLE_EQ(g->GetComponentBodyWidth(), 4.15);
    EXPECT_DOUBLE_EQ(fp->RowSpanE, 1.0);
    EXPECT_DOUBLE_EQ(fp->RowSpanD, 1.5);
    EXPECT_NEAR(fp->E2tref, 2.3, 1e-12);  // limited by G1min - 0.4
    EXPECT_DOUBLE_EQ(fp->D2tref, 2.3);    // the exposed pad rounded up
    EXPECT_EQ(fp->DensityLetter, std::string(1, "MNL"[c.Level]));
    EXPECT_EQ(g->GetFootprintName(), c.Name);
    EXPECT_TRUE(g->GetSilkscreenEnabled());
  }
}

TEST(QFNGenerator, SideGoalByPitchAndBodyShape) {
  struct Case {
    double PitchE, PitchD, Dmin, Dmax;
    double JS;
  } cases[] = {
      {0.55, 0.6, 3.85, 4.15, -0.06},
      {0.56, 0.6, 3.85, 4.15, -0.04},
      {0.5, 0.65, 3.85, 4.15, -0.06},
      {0.5, 0.65, 4.85, 5.15, -0.03},  // mean D and mean E differ by 1
      {0.65, 0.5, 4.85, 5.15, -0.03},
  };
  for (const auto& c : cases) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->PitchE = c.PitchE, pk->PitchD = c.PitchD, pk->Dmin = c.Dmin, pk->Dmax = c.Dmax;
    g->Calculate();
    EXPECT_EQ(pk->JSmin, c.JS) << c.PitchE << " " << c.PitchD << " " << c.Dmax;
  }
}

// The second pitch stays out of the name, which follows PitchE (50P, then 40P), but adds "Pitch1"
// to the description.
TEST(QFNGenerator, TwoPitchesInNameAndDescription) {
  auto g = Fresh();
  g->PackageDef()->PitchD = 0.65;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "QFN50P400X400X80-14N");
  EXPECT_EQ(g->GetDescription(),
            "QFN, 14-Leads, Body 4.2x4.2mm (max), Pitch 0.50mm, Pitch1 0.65mm, IPC Medium Density");
  g->PackageDef()->PitchE = 0.4;
  g->PackageDef()->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "QFN40P400X400X80-14L");
  EXPECT_EQ(g->GetDescription(),
            "QFN, 14-Leads, Body 4.2x4.2mm (max), Pitch 0.40mm, Pitch1 0.65mm, IPC High Density");
}

// With fillet calculation off, the hand-set goals stay and the spans follow them. Raising the heel
// goal from −0.2 to 0 shrinks G1min by 2 × 0.2, from 2.7 to 2.3.
TEST(QFNGenerator, FlagsKeepUserValues) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = 0.5, pk->JHmin = 0.0, pk->JSmin = 0.0;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JSmin, 0.0);
  // The spans still follow the goals in force.
  EXPECT_DOUBLE_EQ(fp->Z1max, 5.1);
  EXPECT_DOUBLE_EQ(fp->G1min, 2.3);

  // With CalculateFootprint off, the typed pad size, spacing and land width survive, while Z1max
  // still follows level 0 (5.0). With the name flag off, the name set by hand stays.
  auto h = Fresh();
  h->FootprintDef()->CalculateFootprint = false;
  h->FootprintDef()->Xmax = 0.9;
  h->FootprintDef()->Yref = 2.0;
  h->FootprintDef()->C1ref = 7.0;
  h->FootprintDef()->E2tref = 1.0;
  h->FootprintDef()->CalculateFootprintNameAndDescription = false;
  h->SetFootprintName("MINE");
  h->PackageDef()->DensityLevel = 0;
  h->Calculate();
  EXPECT_EQ(h->FootprintDef()->Xmax, 0.9);
  EXPECT_EQ(h->FootprintDef()->Yref, 2.0);
  EXPECT_EQ(h->FootprintDef()->C1ref, 7.0);
  EXPECT_EQ(h->FootprintDef()->E2tref, 1.0);
  EXPECT_DOUBLE_EQ(h->FootprintDef()->Z1max, 5.0);
  EXPECT_EQ(h->GetFootprintName(), "MINE");

  // With default tolerances off, F and the courtyard excess keep their typed values at level 2,
  // which would otherwise give 0.1, and V1ref is built from that 1.0.
  auto t = Fresh();
  t->FootprintDef()->CalculateDefaultTolerances = false;
  t->PackageDef()->F = 0.3;
  t->FootprintDef()->CYExess = 1.0;
  t->PackageDef()->DensityLevel = 2;
  t->Calculate();
  EXPECT_EQ(t->PackageDef()->F, 0.3);
  EXPECT_EQ(t->FootprintDef()->CYExess, 1.0);
  EXPECT_DOUBLE_EQ(t->FootprintDef()->V1ref, t->FootprintDef()->Z1max + 2.0);
}

// With no exposed pad there is no land width, no land pad 15 and no vias.
TEST(QFNGenerator, ThermalLandLimits) {
  {
    auto g = Fresh();
    g->PackageDef()->E2max = 0;
    g->PackageDef()->D2max = 0;
    g->Calculate();
    EXPECT_EQ(g->FootprintDef()->E2tref, 0.0);
    const Recorder r = Draw(*g);
    EXPECT_TRUE(r.Of("via").empty());
    EXPECT_EQ(r.PadNamed("15"), nullptr);
  }
  {
    // A tiny package: G1min - 0.4 below zero gives no land.
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->Emin = pk->Dmin = 1.0, pk->Emax = pk->Dmax = 1.1;
    g->Calculate();
    EXPECT_LE(g->FootprintDef()->G1min, 0.4);
    EXPECT_EQ(g->FootprintDef()->E2tref, 0.0);
  }
  {
    auto g = Fresh();
    g->PackageDef()->PowerBarsExist = true;
    // With power bars the land is capped at 0.7 − 0.4 = 0.3 on each axis, the same 0.4 margin as
    // G1min − 0.4.
    g->Calculate();  // package G4min 0.7, G6min 0.7
    EXPECT_NEAR(g->FootprintDef()->E2tref, 0.3, 1e-12);
    EXPECT_NEAR(g->FootprintDef()->D2tref, 0.3, 1e-12);
  }
}

// The centre is C1ref / 2 = 3.75 / 2 = 1.875. Numbering runs down the left column, left to right
// along the bottom, up the right column and right to left along the top, then the land as 15. Pad
// 1 is Xmax × Yref = 0.25 × 1.05, turned 90 degrees.
TEST(QFNDrawing, SideOfDNumbering) {
  auto g = Fresh();
  g->Calculate();
  const Recorder r = Draw(*g);
  EXPECT_FLOAT_EQ(g->CentreX, 1.875f);
  EXPECT_FLOAT_EQ(g->CentreY, -1.875f);
  EXPECT_EQ(r.Names(), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
  const auto* p1 = r.PadNamed("1");
  EXPECT_FLOAT_EQ(p1->X, 0.0f);
  EXPECT_FLOAT_EQ(p1->Y, -1.125f);
  EXPECT_EQ(p1->Rotation, 90.0f);
  EXPECT_FLOAT_EQ(p1->SizeX, 0.25f);
  EXPECT_FLOAT_EQ(p1->SizeY, 1.05f);
  EXPECT_FLOAT_EQ(r.PadNamed("5")->X, 1.375f);  // bottom row, left to right
  EXPECT_FLOAT_EQ(r.PadNamed("5")->Y, -3.75f);
  EXPECT_FLOAT_EQ(r.PadNamed("8")->X, 3.75f);  // right column from the bottom
  EXPECT_FLOAT_EQ(r.PadNamed("8")->Y, -2.625f);
  EXPECT_FLOAT_EQ(r.PadNamed("12")->X, 2.375f);  // top row from the right
  EXPECT_FLOAT_EQ(r.PadNamed("12")->Y, 0.0f);
  // The dot follows pad 1, left of it, whether or not the silkscreen is on.
  ASSERT_EQ(r.Items[1].Kind, "arc");
  EXPECT_FLOAT_EQ(r.Items[1].X, -(1.05f / 2 + 0.55f));
  EXPECT_FLOAT_EQ(r.Items[1].Y, -1.125f);
  EXPECT_EQ(r.Items[1].Layer, 33);
  EXPECT_FLOAT_EQ(r.Items[1].Radius, 0.125f);
  // Thermal land 15 with 2 x 2 vias 0.6 from the centre.
  const auto* land = r.PadNamed("15");
  EXPECT_EQ(land->Shape, 2);
  EXPECT_FLOAT_EQ(land->X, 1.875f);
  const auto vias = r.Of("via");
  ASSERT_EQ(vias.size(), 4u);
  // The vias sit 0.6 either side of the centre: 1.875 − 0.6 = 1.275 and 1.875 + 0.6 = 2.475.
  EXPECT_FLOAT_EQ(vias[0].X, 1.275f);
  EXPECT_FLOAT_EQ(vias[0].Y, -1.275f);
  EXPECT_FLOAT_EQ(vias[3].X, 2.475f);
  EXPECT_FLOAT_EQ(vias[3].Y, -2.475f);
  EXPECT_EQ(vias[0].Layer, 74);
  EXPECT_FLOAT_EQ(vias[0].SizeX, 0.66f);
  EXPECT_FLOAT_EQ(vias[0].Hole, 0.33f);
  EXPECT_EQ(r.Kinds(), "pad arc pad via polyline rect cross rect arc body");
  // Silkscreen arms stop 0.3 mm plus half a line short of the outer pads.
  const auto silk = r.Of("polyline");
  ASSERT_EQ(silk.size(), 4u);
  // 2.1 is half of R1ref 4.2, so each arm starts that far from the centre.
  EXPECT_FLOAT_EQ(silk[0].Points[0].X, 1.875f - 2.1f);
  EXPECT_NEAR(silk[0].Points[2].X - silk[0].Points[1].X, 1.075f, 1e-5);
  EXPECT_NEAR(silk[0].Points[1].Y - silk[0].Points[0].Y, 0.825f, 1e-5);
}

// Pin1 "C1" puts pad 1 in the middle of the top row. With an even count of 4, the pad is half a
// pitch (0.25) left of centre, and a "Check Pin 1 Location" text is placed further out than the
// dot.
TEST(QFNDrawing, CentreOfEMark) {
  for (int ne : {5, 4}) {
    auto g = Fresh();
    g->PackageDef()->NEref = ne;
    g->FootprintDef()->NEref = ne;
    g->FootprintDef()->Pin1 = "C1";
    g->Calculate();
    const Recorder r = Draw(*g);
    const auto* p1 = r.PadNamed("1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->Y, 0.0f);  // top row
    // The centre pad of an odd row, the one just left of the centre line of an even row.
    EXPECT_FLOAT_EQ(p1->X, ne == 5 ? g->CentreX : g->CentreX - 0.25f) << ne;
    const auto arcs = r.Of("arc");
    EXPECT_FLOAT_EQ(arcs[0].X, p1->X);
    EXPECT_FLOAT_EQ(arcs[0].Y, 1.05f / 2 + 0.55f);
    const auto texts = r.Of("text");
    if (ne % 2 == 0) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].Name, "Check Pin 1 Location");
      EXPECT_FLOAT_EQ(texts[0].Y, 1.05f / 2 + 1.05f);
      EXPECT_FLOAT_EQ(texts[0].Height, 1.5f);
      EXPECT_FLOAT_EQ(texts[0].Width, 0.15f);
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
}

TEST(QFNDrawing, BarsThermalLandAndDisabledParts) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  pk->PowerBarsExist = true;
  pk->L2 = 0.3, pk->B2 = 1.0, pk->B3 = 0.8, pk->B4 = 1.2, pk->B5 = 0.6;
  pk->G4min = 3.2, pk->G6min = 3.2;
  g->Calculate();
  g->SetSilkscreenEnabled(false);
  g->SetCourtyardEnabled(false);
  const Recorder r = Draw(*g);
  for (int d = 15; d <= 23; ++d) EXPECT_NE(r.PadNamed(std::to_string(d)), nullptr) << d;
  const auto* left = r.PadNamed("15");
  EXPECT_FLOAT_EQ(left->X, 1.875f - (1.7f + 0.3f) / 2);
  EXPECT_FLOAT_EQ(left->SizeX, 1.0f);
  EXPECT_FLOAT_EQ(left->SizeY, 0.3f);
  EXPECT_EQ(left->Rotation, 90.0f);
  EXPECT_EQ(left->Shape, 2);
  const auto* bottomGround = r.PadNamed("22");
  EXPECT_FLOAT_EQ(bottomGround->Y, -1.875f - (3.2f + 0.3f) / 2);
  EXPECT_EQ(bottomGround->Rotation, 0.0f);
  EXPECT_EQ(r.PadNamed("23")->Shape, 2);  // thermal land after the bars
  EXPECT_TRUE(r.Of("polyline").empty());
  EXPECT_TRUE(r.Of("cross").empty());
  EXPECT_EQ(r.Of("arc").size(), 2u);  // pin-1 dot and assembly circle
}

TEST(QFNDrawing, NarrowLandGetsNoVias) {
  auto g = Fresh();
  g->Calculate();
  // A land 0.6 wide is too narrow: neither the land pad nor vias are drawn.
  g->FootprintDef()->E2tref = 0.6;
  const Recorder r = Draw(*g);
  EXPECT_EQ(r.PadNamed("15"), nullptr);
  EXPECT_TRUE(r.Of("via").empty());
}

// With NEref 0 the other pads still number 1 to 8 and the land follows as 9; pad 5 moves to the
// right column at X 3.75.
TEST(QFNDrawing, EmptySideKeepsNumbering) {
  auto g = Fresh();
  g->FootprintDef()->NEref = 0;
  g->PackageDef()->NEref = 0;
  g->Calculate();
  const Recorder r = Draw(*g);
  EXPECT_EQ(r.Names(), "1 2 3 4 5 6 7 8 9");
  EXPECT_FLOAT_EQ(r.PadNamed("5")->X, 3.75f);
}

// Each drawing is checked against the board range. 3000 pads per side, the vias of a 200 × 200
// land and a centre spacing of 1e9 each throw EFootprintBuildError.
TEST(QFNDrawing, RefusesTooManyPadsAndVias) {
  auto g = Fresh();
  g->Calculate();
  g->FootprintDef()->NEref = 3000;
  g->FootprintDef()->NDref = 3000;
  Recorder r;
  TBoardRangeCheck check;
  EXPECT_THROW(g->DrawFootprint(check), EFootprintBuildError);
  auto h = Fresh();
  h->Calculate();
  h->FootprintDef()->E2tref = 200;
  h->FootprintDef()->D2tref = 200;
  TBoardRangeCheck check2;
  EXPECT_THROW(h->DrawFootprint(check2), EFootprintBuildError);
  auto k = Fresh();
  k->Calculate();
  k->FootprintDef()->C1ref = 1e9;
  TBoardRangeCheck check3;
  EXPECT_THROW(k->DrawFootprint(check3), EFootprintBuildError);
}

// The ClientScope routes the store through the test client, and the first generator's keys are in
// the store once its block ends.
TEST(QFNDefinitions, StoreRoundTripAndEnabledFlags) {
  familytest::OptionsClient client;
  familytest::ClientScope scope(&client);
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("QFN", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->Emin, 3.85);
    EXPECT_EQ(g->FootprintDef()->Pin1, "S2");
    g->PackageDef()->Amax = 1.0;
    g->FootprintDef()->Pin1 = "XY";
    g->SetAssemblyEnabled(false);
    g->PackageDef()->PowerBarsExist = true;
    g->PackageDef()->B2 = 1.25;
    g->Calculate();
  }
  const auto& s = client.Options.Store;
  int pk = 0, fp = 0;
  for (const auto& [k, v] : s) {
    if (k.first == "QFN Package Data") ++pk;
    if (k.first == "QFN Footprint Data") ++fp;
  }
  // 45 package keys and 46 footprint keys are written, and X2 is stored as B2, 1.25.
  EXPECT_EQ(pk, 45);
  EXPECT_EQ(fp, 46);
  EXPECT_EQ(s.at({"QFN Footprint Data", "X2"}), "1.25");
  EXPECT_EQ(s.at({"QFN Footprint Data", "AssemblyEnabled"}), "0");
  EXPECT_TRUE(s.count({"QFN Footprint Data", "CYExess"}));
  // Some stored values are not taken back: DensityLevel 7 reads as 1, X2 follows B2 again, and
  // AssemblyEnabled comes back on though stored as 0. Amax and Pin1 do come back.
  client.Options.Store[{"QFN Package Data", "DensityLevel"}] = "7";
  client.Options.Store[{"QFN Footprint Data", "X2"}] = "9";
  auto g = TFootprintGenerator::CreateGenerator<Gen>("QFN", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->Amax, 1.0);
  EXPECT_EQ(g->FootprintDef()->Pin1, "XY");
  EXPECT_TRUE(g->GetAssemblyEnabled());
  EXPECT_EQ(g->PackageDef()->DensityLevel, 1);
  EXPECT_EQ(g->FootprintDef()->X2, 1.25);  // written only: follows the package again
}

// Shared check that the generator still opens when the stored Amax leaves a package that cannot be
// calculated.
TEST(QFNDefinitions, OpensWhenTheStoredPackageCannotBeCalculated) {
  noleadtest::OpensWithUncalculablePackage<Gen>("QFN", "Amax");
}

}  // namespace
