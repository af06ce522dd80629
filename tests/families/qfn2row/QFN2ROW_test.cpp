// QFN-2ROW family: definitions, pin counts, calculation with its near-ties, name, description
// and drawing of the two rows and the thermal land.
#include <gtest/gtest.h>

#include "FootprintGenerator_QFN2ROW.h"
#include "NoLeadTestSupport.h"

namespace {

using Gen = TFootprintGenerator_QFN2ROW;
using noleadtest::Recorder;

// Clears the options client before creating the generator, so each test starts from the
// generator's own default package rather than from a stored set; StoreRoundTrip installs a client
// to exercise that other path.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("QFN-2ROW", nullptr, nullptr);
}

// Replays the generator's drawing into a Recorder and returns it by value, so checks can pick
// items by kind, by pad name or by drawing order.
Recorder Draw(Gen& g) {
  Recorder r;
  g.DrawFootprint(r);
  return r;
}


// Both rows at the outer density levels, worked out by hand for D 6.95 to 7.15, L 0.3 to 0.5,
// B 0.18 to 0.3, Pitch1 0.65: CD 0.2, CS = sqrt(0.04 + 0.08) = 0.3464, S1min 5.95, S1max 6.2964.
//   Z1 = 0.05 x Round((6.95 + 2 JT + sqrt(0.06)) / 0.05): M (JT 0.41) 8.0149 -> 8.00, L (0.21) 7.6149 -> 7.60
//   G1 = down(6.2964 + 0.4 - sqrt(0.14), 0.1) = down(6.3222) = 6.3 (JH -0.2 at every level)
//   X = up(0.18 - 0.14 + sqrt(0.0344), 0.05) = up(0.2255) = 0.25
//   Y1 = (Z1 - G1) / 2: 0.85 and 0.65; C1 = Y1 + G1: 7.15 and 6.95; C2 = 7.05 - 0.4 - 1.3 = 5.35
//   Y1 + 0.2 reaches (C1 - C2) / 2 (1.05 >= 0.9, 0.85 >= 0.8), so Y2 = C1 - C2 - Y1 - 0.4 = 0.55;
//   G2 = C2 - Y2 = 4.8
TEST(QFN2ROWGenerator, PadsAtDensityLevelsZeroAndTwo) {
  // Only Z1, Y1 and C1 change between the two levels; G1, X, C2, Y2 and G2 come out the same at
  // both, as the hand trace above works out.
  const struct {
    int Level;
    double Z1, Y1, C1;
  } cases[] = {{0, 8.00, 0.85, 7.15}, {2, 7.60, 0.65, 6.95}};
  for (const auto& c : cases) {
    // A new generator for each level keeps the previous case's results out of the next
    // calculation.
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->DensityLevel = c.Level;
    pk->Dmin = 6.95, pk->Dmax = 7.15, pk->Lmin = 0.3, pk->Lmax = 0.5, pk->Bmin = 0.18, pk->Bmax = 0.3;
    pk->Pitch1 = 0.65;
    g->Calculate();
    const auto* fp = g->FootprintDef();
    EXPECT_NEAR(fp->Z1max, c.Z1, 1e-9) << c.Level;
    EXPECT_NEAR(fp->G1min, 6.3, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Xmax, 0.25, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Y1ref, c.Y1, 1e-9) << c.Level;
    EXPECT_NEAR(fp->C1ref, c.C1, 1e-9) << c.Level;
    EXPECT_NEAR(fp->C2ref, 5.35, 1e-9) << c.Level;
    EXPECT_NEAR(fp->Y2ref, 0.55, 1e-9) << c.Level;
    EXPECT_NEAR(fp->G2min, 4.8, 1e-9) << c.Level;
  }
}

TEST(QFN2ROWGenerator, FreshStore) {
  auto g = Fresh();
  // Before Calculate the name is still the placeholder; only afterwards does it describe the
  // 128-lead default package.
  EXPECT_EQ(g->GetFootprintName(), "QFN127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "QFN-2ROW");
  EXPECT_EQ(g->GetTypeDescription(), "Quad Flat Pack No-Lead, 2 Rows, Square");
  EXPECT_EQ(g->GetIncludedPackages(), "Double Row QFN");
  EXPECT_EQ(g->GetPageCount(), 9);
  TFrameInfo info;
  g->GetPageInfo(7, info);
  EXPECT_EQ(info.Title, "QFN-2ROW Courtyard, Assembly and Component Body Information");
  EXPECT_EQ(g->GetNextPage(9, 8), 9);
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "QFN50P1000X1000X120-128N");
  EXPECT_EQ(g->GetDescription(), "Double Row QFN, 128-Leads, Body 10.2x10.2mm (max), Pitch 0.50mm, IPC Medium Density");
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // Worked from these numbers: CS = sqrt(0.4 x 0.4 + 0.08) = sqrt(0.24) = 0.4899, and S1max =
  // S1min + CS = 8.6 + 0.4899, the same relation as 5.95 + 0.3464 in the hand trace above.
  EXPECT_NEAR(pk->CD, 0.4, 1e-12);
  EXPECT_NEAR(pk->CS, 0.4899, 5e-5);
  EXPECT_NEAR(pk->CB, 0.08, 1e-12);
  EXPECT_NEAR(pk->S1min, 8.6, 1e-12);
  EXPECT_NEAR(pk->S1max, 9.0899, 5e-5);
  EXPECT_DOUBLE_EQ(fp->Z1max, 10.85);
  EXPECT_DOUBLE_EQ(fp->G1min, 8.9);
  EXPECT_DOUBLE_EQ(fp->Xmax, 0.3);
  EXPECT_DOUBLE_EQ(fp->Y1ref, 0.97);  // 0.975 on paper
  EXPECT_DOUBLE_EQ(fp->C1ref, 9.85);
  EXPECT_DOUBLE_EQ(fp->C2ref, 7.5);
  EXPECT_DOUBLE_EQ(fp->Y2ref, 0.97);
  // G2min = C2ref - Y2ref = 7.5 - 0.97 = 6.53, the same G2 = C2 - Y2 rule as the hand trace.
  EXPECT_DOUBLE_EQ(fp->G2min, 6.53);
  EXPECT_DOUBLE_EQ(fp->D2tref, 4.3);
  // V1ref is Z1max 10.85 plus the level-one courtyard excess of 0.25 on each side: 10.85 + 0.5 =
  // 11.35.
  EXPECT_DOUBLE_EQ(fp->V1ref, 11.35);
  EXPECT_DOUBLE_EQ(fp->Aref, 10.2);
  EXPECT_DOUBLE_EQ(fp->R2ref, 10.2);
  EXPECT_DOUBLE_EQ(g->GetComponentBodyWidth(), 10.2);
  // The default counts satisfy 2 x (NE 16 + ND 20 + NE2 16 + ND2 12) = 128, the split that
  // PinCounts checks.
  EXPECT_EQ(fp->NDref, 20);
  EXPECT_EQ(fp->ND2ref, 12);
}

TEST(QFN2ROWGenerator, SmallPackageShortensTheInnerLands) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  pk->Dmin = 6.9, pk->Dmax = 7.1, pk->Lmin = 0.3, pk->Lmax = 0.5, pk->Bmin = 0.18, pk->Bmax = 0.3;
  pk->Pitch1 = 0.65, pk->D2max = 4.2;
  g->Calculate();
  const auto* fp = g->FootprintDef();
  EXPECT_DOUBLE_EQ(fp->Z1max, 7.75);
  EXPECT_DOUBLE_EQ(fp->G1min, 6.2);
  EXPECT_DOUBLE_EQ(fp->Xmax, 0.25);
  EXPECT_DOUBLE_EQ(fp->Y1ref, 0.77);
  EXPECT_DOUBLE_EQ(fp->C1ref, 6.95);
  // Y2 = C1 - C2 - Y1 - 0.4 = 6.95 - 5.3 - 0.77 - 0.4 = 0.48. It is chosen because Y1 + 0.2 = 0.97
  // reaches (C1 - C2) / 2 = 0.825. G2 then follows as 5.3 - 0.48 = 4.82.
  EXPECT_DOUBLE_EQ(fp->C2ref, 5.3);
  EXPECT_NEAR(fp->Y2ref, 0.48, 1e-12);  // not rounded
  EXPECT_DOUBLE_EQ(fp->G2min, 4.82);
  // Here the thermal land comes out 0.1 above the given D2max of 4.2.
  EXPECT_DOUBLE_EQ(fp->D2tref, 4.3);
}

// Each level sets its own toe goal, courtyard excess and name letter, while the side goal stays
// -0.07 at all three levels.
TEST(QFN2ROWGenerator, LevelsAndFlags) {
  const struct {
    int Level;
    double JT, CY;
    const char* Letter;
  } cases[] = {{0, 0.41, 0.5, "M"}, {1, 0.31, 0.25, "N"}, {2, 0.21, 0.1, "L"}};
  for (const auto& c : cases) {
    auto g = Fresh();
    g->PackageDef()->DensityLevel = c.Level;
    g->Calculate();
    EXPECT_EQ(g->PackageDef()->JTmin, c.JT);
    EXPECT_EQ(g->PackageDef()->JSmin, -0.07);
    EXPECT_EQ(g->FootprintDef()->CYExess, c.CY);
    EXPECT_EQ(g->GetFootprintName(), std::string("QFN50P1000X1000X120-128") + c.Letter);
  }
  // With CalculateFootprintValuesFromFillets off, a typed JTmin survives the level change. The
  // courtyard excess and the density words in the description still follow level 2.
  auto g = Fresh();
  g->FootprintDef()->CalculateFootprintValuesFromFillets = false;
  g->PackageDef()->JTmin = 0.5;
  g->PackageDef()->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.5);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.1);
  EXPECT_EQ(g->GetDescription(), "Double Row QFN, 128-Leads, Body 10.2x10.2mm (max), Pitch 0.50mm, IPC High Density");

  // With the assembly, footprint and name switches off, a typed name is kept, yet G2min is still
  // derived as C2ref 6.0 - Y2ref 1.0.
  auto k = Fresh();
  for (bool* flag : {&k->FootprintDef()->CalculateAssembly, &k->FootprintDef()->CalculateFootprint,
                     &k->FootprintDef()->CalculateFootprintNameAndDescription})
    *flag = false;
  k->FootprintDef()->C2ref = 6.0;
  k->FootprintDef()->Y2ref = 1.0;
  k->SetFootprintName("TYPED");
  k->Calculate();
  EXPECT_DOUBLE_EQ(k->FootprintDef()->G2min, 5.0);  // always recomputed
  EXPECT_EQ(k->GetFootprintName(), "TYPED");
}

// Every case keeps N = 2 x (NE + ND + NE2 + ND2): 64 = 2 x (8 + 12 + 8 + 4), and 16 = 2 x (2 + 6 +
// 2 - 2), where the inner D count is expected to go negative.
TEST(QFN2ROWGenerator, PinCounts) {
  const struct {
    int32_t N, NE, ND, NE2, ND2;
  } cases[] = {{64, 8, 12, 8, 4}, {16, 2, 6, 2, -2}, {128, 16, 20, 16, 12}};
  for (const auto& c : cases) {
    auto g = Fresh();
    g->PackageDef()->Nref = c.N;
    g->Calculate();
    const auto* fp = g->FootprintDef();
    EXPECT_EQ(fp->NEref, c.NE) << c.N;
    EXPECT_EQ(fp->NDref, c.ND) << c.N;
    EXPECT_EQ(fp->NE2ref, c.NE2) << c.N;
    EXPECT_EQ(fp->ND2ref, c.ND2) << c.N;
    EXPECT_EQ(fp->Nref, c.N);
  }
  // With CalculateNrefs off, the counts work the other way: the typed row counts give the total, 2
  // x (10 + 12 + 8 + 6) = 72, which is also copied to the footprint.
  auto g = Fresh();
  g->FootprintDef()->CalculateNrefs = false;
  auto* pk = g->PackageDef();
  pk->NEref = 10, pk->NDref = 12, pk->NE2ref = 8, pk->ND2ref = 6;
  g->Calculate();
  EXPECT_EQ(pk->Nref, 72);
  EXPECT_EQ(g->FootprintDef()->Nref, 72);
}

// An oversized D2max is cut to the inner gap less 0.4 (6.53 - 0.4 = 6.13). When that gap is 0.4 or
// less, as with a 4.9 pitch that pulls the inner lands inward, the land drops to 0.
TEST(QFN2ROWGenerator, ThermalLandLimits) {
  auto g = Fresh();
  g->PackageDef()->D2max = 6.5;  // wider than the inner lands allow
  g->Calculate();
  EXPECT_NEAR(g->FootprintDef()->D2tref, 6.53 - 0.4, 1e-12);
  auto h = Fresh();
  h->PackageDef()->Pitch1 = 4.9;  // inner lands close to the centre
  h->Calculate();
  EXPECT_LE(h->FootprintDef()->G2min, 0.4);
  EXPECT_EQ(h->FootprintDef()->D2tref, 0.0);
}

TEST(QFN2ROWDrawing, FreshStoreLands) {
  auto g = Fresh();
  g->Calculate();
  const Recorder r = Draw(*g);
  const float cx = g->CentreX, cy = g->CentreY;
  // cx is C1ref / 2 = 9.85 / 2, so land 1 lies on x = 0.
  EXPECT_FLOAT_EQ(cx, 4.925f);
  EXPECT_FLOAT_EQ(cy, -3.75f);
  const auto pads = r.Of("pad");
  ASSERT_EQ(pads.size(), 129u);
  EXPECT_EQ(pads[0].Name, "1");
  // The 20 outer lands of a side span 19 x 0.5 = 9.5, hence the 4.75 and -4.75 of lands 1 and 20.
  // Land 21 begins the next side, C1ref / 2 = 4.925 below the centre, unrotated.
  EXPECT_FLOAT_EQ(pads[0].X - cx, -4.925f);
  EXPECT_FLOAT_EQ(pads[0].Y - cy, 4.75f);
  EXPECT_FLOAT_EQ(pads[19].Y - cy, -4.75f);
  EXPECT_EQ(pads[20].Name, "21");
  EXPECT_FLOAT_EQ(pads[20].Y - cy, -4.925f);
  EXPECT_EQ(pads[20].Rotation, 0.0f);
  // Land 73 is on the inner ring, C2ref / 2 = 3.75 from the centre, with the inner length Y2ref of
  // 0.97. Land 129 is the 4.3 thermal land, drawn after all 128 leads.
  EXPECT_EQ(pads[72].Name, "73");
  EXPECT_FLOAT_EQ(pads[72].X - cx, -3.75f);
  EXPECT_FLOAT_EQ(pads[72].SizeY, 0.97f);
  EXPECT_EQ(pads[127].Name, "128");
  EXPECT_EQ(pads[128].Name, "129");
  EXPECT_EQ(pads[128].Shape, 2);
  EXPECT_FLOAT_EQ(pads[128].SizeX, 4.3f);
  // The dot right after land 1, 1.035 left of its centre.
  ASSERT_EQ(r.Items[1].Kind, "arc");
  // 1.035 = Y1ref / 2 + 0.55 = 0.485 + 0.55.
  EXPECT_FLOAT_EQ(r.Items[1].X, pads[0].X - 1.035f);
  const auto vias = r.Of("via");
  // The 16 vias form a 4 x 4 grid inside the land, with corners at plus and minus 1.8, which gives
  // a 1.2 step.
  ASSERT_EQ(vias.size(), 16u);
  EXPECT_FLOAT_EQ(vias[0].X - cx, -1.8f);
  EXPECT_FLOAT_EQ(vias[0].Y - cy, 1.8f);
  // The drawing order is fixed by this string. No polyline or track appears for this family.
  EXPECT_EQ(r.Kinds(), "pad arc pad via rect cross rect arc body");
  EXPECT_TRUE(r.Of("polyline").empty());
  EXPECT_TRUE(r.Of("track").empty());
}

// The land size alone decides the thermal pieces: 0 drops land 129, 0.65 gives the land without a
// via, 0.7 gives one via and 2.0 a 2 x 2 grid. With courtyard, assembly and body off, the only arc
// left is the pin-1 dot, and SetPadShape(2) reaches the lead lands.
TEST(QFN2ROWDrawing, ViaCountsAndDisabledParts) {
  const struct {
    double D2t;
    bool Pad;
    size_t Vias;
  } cases[] = {{0.0, false, 0}, {0.65, true, 0}, {0.7, true, 1}, {2.0, true, 4}};
  for (const auto& c : cases) {
    auto g = Fresh();
    g->Calculate();
    g->FootprintDef()->D2tref = c.D2t;
    g->SetCourtyardEnabled(false);
    g->SetAssemblyEnabled(false);
    g->SetComponentBodyEnabled(false);
    g->SetPadShape(2);
    const Recorder r = Draw(*g);
    EXPECT_EQ(r.PadNamed("129") != nullptr, c.Pad) << c.D2t;
    EXPECT_EQ(r.Of("via").size(), c.Vias) << c.D2t;
    EXPECT_EQ(r.Of("arc").size(), 1u);
    EXPECT_EQ(r.PadNamed("5")->Shape, 2);
  }
  auto g = Fresh();
  // Clearing ThermalPadExists removes land 129, although the default package has one.
  g->PackageDef()->ThermalPadExists = false;
  g->Calculate();
  EXPECT_EQ(Draw(*g).PadNamed("129"), nullptr);
}

TEST(QFN2ROWDrawing, InconsistentCountsEnd) {
  auto g = Fresh();
  // The 44 leads split into rows that do not add back up. The drawing then places 28 outer and 12
  // inner lands plus the thermal land, and a negative count typed by hand must not throw.
  g->PackageDef()->Nref = 44;  // no multiple of 8
  g->Calculate();
  const Recorder r = Draw(*g);
  EXPECT_EQ(r.Of("pad").size(), 28u + 12u + 1u);
  auto h = Fresh();
  h->FootprintDef()->CalculateNrefs = false;
  h->PackageDef()->NEref = -3;
  h->Calculate();
  EXPECT_NO_THROW(Draw(*h));
}

TEST(QFN2ROWDefinitions, StoreRoundTrip) {
  familytest::OptionsClient client;
  // The scope routes options to an in-memory client. Leaving the inner block destroys the
  // generator, and the key counts below check what it stored.
  familytest::ClientScope scope(&client);
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("QFN-2ROW", nullptr, nullptr);
    EXPECT_TRUE(g->PackageDef()->ThermalPadExists);
    EXPECT_EQ(g->PackageDef()->Nref, 128);
    g->PackageDef()->Nref = 64;
    g->SetAssemblyEnabled(false);
  }
  int pk = 0, fp = 0;
  for (const auto& [k, v] : client.Options.Store) {
    if (k.first == "QFN-2ROW Package Data") ++pk;
    if (k.first == "QFN-2ROW Footprint Data") ++fp;
  }
  EXPECT_EQ(pk, 29);
  EXPECT_EQ(fp, 39);
  auto g = TFootprintGenerator::CreateGenerator<Gen>("QFN-2ROW", nullptr, nullptr);
  // SaveOnDestroy off keeps this second generator from writing back. Nref 64 returns as NDref 12,
  // while the assembly layer reads enabled even though it was cleared before the save.
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->FootprintDef()->NDref, 12);
  EXPECT_TRUE(g->GetAssemblyEnabled());
}

TEST(QFN2ROWDefinitions, OpensWhenTheStoredPackageCannotBeCalculated) {
  noleadtest::OpensWithUncalculablePackage<Gen>("QFN-2ROW", "Amax");
}

}  // namespace
