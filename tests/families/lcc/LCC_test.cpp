// LCC family: definitions, goal tables, calculation at every density level, name,
// description and drawing.
#include <gtest/gtest.h>

#include "FootprintGenerator_LeadlessCC.h"
#include "NoLeadTestSupport.h"

namespace {

using Gen = TFootprintGenerator_LeadlessCC;
using noleadtest::Recorder;

// Tests the leadless chip carrier generator. A fresh generator holds a placeholder name until
// Calculate derives goals, pad sizes, extents, name and description from the package and the
// density level. Draw records what DrawFootprint emits, with pins running around four sides. With
// Pin1 C1, pin 1 sits in the middle of the top row with a longer pad; with S2, the dot moves to
// the left side and pads are drawn in order from 1. The store test uses an options client to count
// written keys and check which values a new generator reloads.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("LCC", nullptr, nullptr);
}

// Returns a new recorder for each call, so every drawing is checked on its own.
Recorder Draw(Gen& g) {
  Recorder r;
  g.DrawFootprint(r);
  return r;
}

// The placeholder's 762 and 16 differ from the 889 and 20 that Calculate produces; GetNextPage(5,
// 4) returns 5.
TEST(LCCGenerator, StartNameTextsAndPages) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "LCC127P762X762X223-16N");
  EXPECT_EQ(g->GetDescription(), "LCC, 20-Pins, Body 9.1x9.1mm (max), Pitch 1.27mm, IPC Medium Density");
  EXPECT_EQ(g->GetTypeName(), "LCC");
  EXPECT_EQ(g->GetTypeDescription(), "Leadless Chip Carrier");
  EXPECT_EQ(g->GetIncludedPackages(), "LCC");
  EXPECT_EQ(g->GetPageCount(), 10);
  TFrameInfo info;
  g->GetPageInfo(8, info);
  EXPECT_EQ(info.Title, "Leadless Chip Carrier Courtyard, Assembly and Component Body Information");
  g->GetPageInfo(-1, info);
  EXPECT_TRUE(info.Title.empty());
  EXPECT_EQ(g->FootprintDef()->Pin1, "C1");
  EXPECT_EQ(g->GetNextPage(5, 4), 5);
}

// Expected JHmin, JSmin, CYExcess, both Z extents, Xmax, Yref, Y1ref, C1ref and V1ref for one
// level, plus the expected name.
struct LevelCase {
  int Level;
  double JH, JS, CY, Z, X, Y, Y1, C, V;
  const char* Name;
};

TEST(LCCGenerator, DefaultPackageAtEachLevel) {
  // JH falls by 0.1 per level while JT stays at -0.15. Z shrinks by 0.2 per level, the pin-1 pad
  // stays 0.8 longer than Yref, and the suffix runs M, N, L.
  const LevelCase cases[] = {
      {0, 0.74, -0.13, 0.5, 10.6, 0.8, 2.2, 3.0, 8.4, 11.6, "LCC127P889X889X254-20M"},
      {1, 0.64, -0.13, 0.25, 10.4, 0.8, 2.1, 2.9, 8.3, 10.9, "LCC127P889X889X254-20N"},
      {2, 0.54, -0.18, 0.1, 10.2, 0.7, 2.0, 2.8, 8.2, 10.4, "LCC127P889X889X254-20L"},
  };
  for (const auto& c : cases) {
    auto g = Fresh();
    g->PackageDef()->DensityLevel = c.Level;
    g->Calculate();
    const auto* pk = g->PackageDef();
    const auto* fp = g->FootprintDef();
    EXPECT_EQ(pk->JHmin, c.JH) << c.Level;
    EXPECT_EQ(pk->JTmin, -0.15);
    EXPECT_EQ(pk->JSmin, c.JS) << c.Level;
    EXPECT_EQ(fp->CYExcess, c.CY);
    EXPECT_DOUBLE_EQ(fp->Z1max, c.Z) << c.Level;
    EXPECT_DOUBLE_EQ(fp->Z2max, c.Z);
    EXPECT_DOUBLE_EQ(fp->G1min, 6.2);
    EXPECT_DOUBLE_EQ(fp->G2min, 6.2);
    EXPECT_DOUBLE_EQ(fp->Xmax, c.X) << c.Level;
    EXPECT_DOUBLE_EQ(fp->Yref, c.Y) << c.Level;
    EXPECT_DOUBLE_EQ(fp->Y1ref, c.Y1) << c.Level;
    EXPECT_DOUBLE_EQ(fp->C1ref, c.C) << c.Level;
    EXPECT_DOUBLE_EQ(fp->V1ref, c.V) << c.Level;
    EXPECT_NEAR(pk->CSD, 0.52, 0.005);
    EXPECT_NEAR(pk->E1max, 6.43, 0.005);
    EXPECT_DOUBLE_EQ(fp->T1ref, 5.08);
    EXPECT_DOUBLE_EQ(fp->R1ref, 9.1);
    EXPECT_DOUBLE_EQ(fp->Aref, 8.89);
    EXPECT_DOUBLE_EQ(g->GetComponentBodyLength(), 8.89);
    EXPECT_EQ(g->GetFootprintName(), c.Name);
  }
  // Pin1 S2 adds S after LCC in the name but leaves the description unchanged.
  auto g = Fresh();
  g->FootprintDef()->Pin1 = "S2";
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "LCCS127P889X889X254-20N");
  EXPECT_EQ(g->GetDescription(), "LCC, 20-Pins, Body 9.1x9.1mm (max), Pitch 1.27mm, IPC Medium Density");
}

TEST(LCCGenerator, GoalTableBoundaries) {
  // Up to 16 pins is class 0, 17 to 20 is class 1, 41 starts class 6, and 125 or a negative count
  // falls to class 15.
  const std::pair<int64_t, int> classes[] = {{0, 0},    {16, 0},   {17, 1},   {20, 1},   {40, 5},  {41, 6},
                                             {64, 9},   {84, 11},  {100, 13}, {124, 14}, {125, 15}, {-4, 15}};
  for (const auto& [pins, cls] : classes) EXPECT_EQ(Gen::PinCountClass(pins), cls) << pins;
  // SideGoalRow gives row 0 at 0.78, row 1 at 0.95 and row 2 above that; a negative value gives
  // row 1.
  EXPECT_EQ(Gen::SideGoalRow(0.78f), 0);
  EXPECT_EQ(Gen::SideGoalRow(0.95f), 1);
  EXPECT_EQ(Gen::SideGoalRow(0.96f), 2);
  EXPECT_EQ(Gen::SideGoalRow(-0.1f), 1);
  // Through the package: B 0.56 .. 1.0 has the mean 0.78.
  auto g = Fresh();
  g->PackageDef()->Bmax = 1.0;
  g->PackageDef()->NDref = 8;
  g->PackageDef()->NEref = 8;  // 32 pins: class 4
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JSmin, -0.05);
  EXPECT_EQ(g->PackageDef()->JHmin, 0.55);
  EXPECT_EQ(g->PackageDef()->JTmin, -0.15);
}

// Y1ref depends on how far the pin-1 range L1 reaches beyond the ordinary L range.
TEST(LCCGenerator, PinOnePadLength) {
  struct Case {
    double L1min, L1max;
    double Y1;
  } cases[] = {
      {1.96, 1.39, 2.1},  // L1max equal to Lmax: no longer pad
      {1.5, 2.0, 2.45},   // L1min - Lmin 0.35: grid of L1min + Yref - Lmin
      {2.0, 2.4, 2.9},    // 0.85 or more: Yref + 0.8
  };
  for (const auto& c : cases) {
    auto g = Fresh();
    g->PackageDef()->L1min = c.L1min;
    g->PackageDef()->L1max = c.L1max;
    g->Calculate();
    EXPECT_DOUBLE_EQ(g->FootprintDef()->Y1ref, c.Y1) << c.L1min;
  }
}

// With fillet-based calculation off, the entered goals stay, but level 2 still sets the excess and
// the suffix, and Z1max is recomputed from Dmin 8.69 and the goals.
TEST(LCCGenerator, FlagsKeepUserValues) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JHmin = 0.5, pk->JTmin = 0.0, pk->JSmin = 0.0;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JHmin, 0.5);
  EXPECT_EQ(fp->CYExcess, 0.1);
  EXPECT_EQ(g->GetFootprintName(), "LCC127P889X889X254-20L");
  EXPECT_DOUBLE_EQ(fp->Z1max, 10.1);  // 8.69 + 1.0 + 0.4243

  // With footprint calculation off, the pad values stay, yet V1ref follows level 0's 11.6.
  auto h = Fresh();
  h->FootprintDef()->CalculateFootprint = false;
  h->FootprintDef()->Xmax = 1.5, h->FootprintDef()->Yref = 3.0, h->FootprintDef()->C1ref = 9.0;
  h->PackageDef()->DensityLevel = 0;
  h->SetSilkscreenEnabled(false);
  h->Calculate();
  EXPECT_EQ(h->FootprintDef()->Xmax, 1.5);
  EXPECT_EQ(h->FootprintDef()->Yref, 3.0);
  EXPECT_EQ(h->FootprintDef()->C1ref, 9.0);
  EXPECT_DOUBLE_EQ(h->FootprintDef()->V1ref, 11.6);  // follows the recalculated outer extent
  EXPECT_FALSE(h->GetSilkscreenEnabled());           // left as it was

  // With the name flag off, even level 2 keeps the placeholder with suffix N.
  auto k = Fresh();
  k->FootprintDef()->CalculateFootprintNameAndDescription = false;
  k->PackageDef()->DensityLevel = 2;
  k->Calculate();
  EXPECT_EQ(k->GetFootprintName(), "LCC127P762X762X223-16N");
}

// Pin 1 sits at the top middle, 3.75 above the centre, and is 2.9 long against 2.1 for the other
// pads; its dot is 2.0 further out. Drawing starts from pad 4 on the left side.
TEST(LCCDrawing, CentreOfEWithLongerPinOne) {
  auto g = Fresh();
  g->Calculate();
  const Recorder r = Draw(*g);
  EXPECT_FLOAT_EQ(g->CentreX, 4.15f);
  EXPECT_FLOAT_EQ(g->CentreY, -4.15f);
  EXPECT_EQ(r.Names(), "4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 1 2 3");
  const auto at = [&](const char* n) { return std::make_pair(r.PadNamed(n)->X - 4.15f, r.PadNamed(n)->Y + 4.15f); };
  EXPECT_FLOAT_EQ(at("4").first, -4.15f);
  EXPECT_FLOAT_EQ(at("4").second, 2.54f);
  EXPECT_FLOAT_EQ(at("8").second, -2.54f);
  EXPECT_FLOAT_EQ(at("9").first, -2.54f);
  EXPECT_FLOAT_EQ(at("9").second, -4.15f);
  EXPECT_FLOAT_EQ(at("14").second, -2.54f);
  EXPECT_FLOAT_EQ(at("19").first, 2.54f);
  const auto* p1 = r.PadNamed("1");
  EXPECT_NEAR(p1->X - 4.15f, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(p1->Y + 4.15f, 3.75f);
  EXPECT_FLOAT_EQ(p1->SizeY, 2.9f);
  EXPECT_EQ(p1->Rotation, 0.0f);
  EXPECT_FLOAT_EQ(r.PadNamed("2")->SizeY, 2.1f);
  const auto dots = r.Of("arc");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_NEAR(dots[0].X - 4.15f, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(dots[0].Y + 4.15f, 5.75f);
  EXPECT_EQ(dots[0].Layer, 33);
  EXPECT_EQ(r.Kinds(), "pad arc pad track rect cross polyline body");
}

// With S2, numbering starts at 1, every pad has the ordinary length, and the dot goes on the left,
// 5.75 out at Y 2.54.
TEST(LCCDrawing, SideOfDAndEvenRow) {
  {
    auto g = Fresh();
    g->FootprintDef()->Pin1 = "S2";
    g->Calculate();
    const Recorder r = Draw(*g);
    EXPECT_EQ(r.Names(), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
    for (const auto& p : r.Of("pad")) EXPECT_FLOAT_EQ(p.SizeY, 2.1f);
    const auto dot = r.Of("arc")[0];
    EXPECT_FLOAT_EQ(dot.X - 4.15f, -5.75f);
    EXPECT_FLOAT_EQ(dot.Y + 4.15f, 2.54f);
  }
  {
    // An even top row of four places pin 1 half a 1.27 pitch left of the centre.
    auto g = Fresh();
    g->PackageDef()->NEref = 4;
    g->FootprintDef()->NEref = 4;
    g->Calculate();
    const Recorder r = Draw(*g);
    // Top row from the right: 17, 18, 1, 2 - pin 1 is the third, just left of the centre.
    EXPECT_EQ(r.Names(), "3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 1 2");
    EXPECT_FLOAT_EQ(r.PadNamed("1")->X, g->CentreX - 0.635f);
  }
}

// Nine silkscreen tracks trace corners at ±4.55 with a 1.21 / 2 chamfer. The six-point outline
// follows the 8.89 body (±4.445) with the same chamfer, and the body rises 2.54.
TEST(LCCDrawing, CornersChamferAndDisabledParts) {
  auto g = Fresh();
  g->Calculate();
  Recorder r = Draw(*g);
  const auto tracks = r.Of("track");
  ASSERT_EQ(tracks.size(), 9u);
  const float L = 4.15f - 4.55f, T = -4.15f + 4.55f;
  const float a = 1.21f / 2, d1 = 1.21f;
  EXPECT_FLOAT_EQ(tracks[0].X, L);
  EXPECT_NEAR(tracks[0].Y, T - a, 1e-5);
  EXPECT_NEAR(tracks[0].Y2, T - d1, 1e-5);
  EXPECT_NEAR(tracks[2].X2, L + a, 1e-5);  // the chamfer
  EXPECT_FLOAT_EQ(tracks[2].Y2, T);
  const auto outline = r.Of("polyline")[0];
  ASSERT_EQ(outline.Points.size(), 6u);
  EXPECT_NEAR(outline.Points[0].Y, -4.15f + 4.445f - a, 1e-5);
  EXPECT_NEAR(outline.Points[4].X, 4.15f - 4.445f + a, 1e-5);
  const auto body = r.Of("body")[0];
  EXPECT_EQ(body.Points.size(), 6u);
  EXPECT_FLOAT_EQ(body.Standoff, 0.0f);
  EXPECT_FLOAT_EQ(body.Overall, 2.54f);

  // The outline polyline remains because only silkscreen, courtyard and body are switched off.
  g->SetSilkscreenEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetComponentBodyEnabled(false);
  r = Draw(*g);
  EXPECT_EQ(r.Kinds(), "pad arc pad polyline");
}

// Drawing follows the footprint's side counts, so a larger package NDref still gives 20 pads. A
// footprint NDref of 6000 fails the board range check.
TEST(LCCDrawing, InconsistentCountsStopAtFourSides) {
  auto g = Fresh();
  g->Calculate();
  g->PackageDef()->NDref = 50;  // more pins than the footprint's sides hold
  const Recorder r = Draw(*g);
  EXPECT_EQ(r.Of("pad").size(), 20u);
  g->FootprintDef()->NDref = 6000;
  TBoardRangeCheck check;
  EXPECT_THROW(g->DrawFootprint(check), EFootprintBuildError);
}

TEST(LCCDefinitions, StoreRoundTrip) {
  familytest::OptionsClient client;
  familytest::ClientScope scope(&client);
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("LCC", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->Dmin, 8.69);
    g->PackageDef()->A1max = 3.1;
    g->PackageDef()->Amax = 2.0;
    g->FootprintDef()->Pin1 = "S2";
    g->SetSilkscreenEnabled(false);
  }
  // The counts show 31 package keys and 37 footprint keys written.
  int pk = 0, fp = 0;
  for (const auto& [k, v] : client.Options.Store) {
    if (k.first == "LCC Package Data") ++pk;
    if (k.first == "LCC Footprint Data") ++fp;
  }
  EXPECT_EQ(pk, 31);
  EXPECT_EQ(fp, 37);
  EXPECT_EQ(client.Options.Store.at({"LCC Footprint Data", "SilkscreenEnabled"}), "0");
  EXPECT_TRUE(client.Options.Store.count({"LCC Footprint Data", "CYExcess"}));
  // After reloading, the package values come back, but Pin1 and the silkscreen switch return to C1
  // and on.
  auto g = TFootprintGenerator::CreateGenerator<Gen>("LCC", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->PackageDef()->A1max, 3.1);
  EXPECT_EQ(g->PackageDef()->Amax, 2.0);
  EXPECT_EQ(g->FootprintDef()->Pin1, "C1");
  EXPECT_TRUE(g->GetSilkscreenEnabled());
  EXPECT_EQ(g->GetFootprintName(), "LCC127P762X762X223-16N");
}

// A shared helper checks that the generator still opens when a stored A1max leaves the package
// impossible to calculate.
TEST(LCCDefinitions, OpensWhenTheStoredPackageCannotBeCalculated) {
  noleadtest::OpensWithUncalculablePackage<Gen>("LCC", "A1max");
}

}  // namespace
