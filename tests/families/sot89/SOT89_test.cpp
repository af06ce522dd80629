// SOT89 family: stored values, calculation at every density level, the Calculate flags,
// reverse pinning, name, description, drawing and library output.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "FootprintGenerator_SOT89.h"
#include "PowerTestSupport.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_SOT89;

// The prefix can be overridden; NameKeepsItsWordWhateverThePrefix passes "Power89" to see what
// follows it.
TFootprintGeneratorPtrOf<Gen> Fresh(const char* Prefix = "SOT89") {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>(Prefix, nullptr, nullptr);
}

// Before Calculate, the name is the placeholder also seen in the SOT23 tests. The nine pages run
// from 0 to 8.
TEST(SOT89Generator, FreshGeneratorCarriesThePlaceholderName) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "SOT89127P600-8N");
  EXPECT_EQ(g->NamePrefix, "SOT89");
  EXPECT_EQ(g->GetTypeName(), "SOT89");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Transistor");
  EXPECT_EQ(g->GetIncludedPackages(), "SOT89");
  EXPECT_EQ(g->GetPageCount(), 9);
  EXPECT_EQ(g->GetPadShape(), 2);
  g->Calculate();
  // The mean span 4.095 lies just below its half in binary: 409.
  EXPECT_EQ(g->GetFootprintName(), "SOT89-150P409X160-3N");
  EXPECT_EQ(g->GetDescription(),
            "SOT89, 3-Leads, Body 4.6x2.6mm (max), Pitch 1.50mm, Lead Span 4.1mm, IPC Medium Density");
}

// Spot-checks six of the nine pages. Indexes -1 and 9 lie just outside the range and must leave
// the info empty.
TEST(SOT89Generator, PageList) {
  auto g = Fresh();
  const std::tuple<int, const char*, const char*> pages[] = {
      {0, "SOT89 Package Overall Dimensions", "Enter the required package values."},
      {2, "SOT89 Solder Fillets", "Enter the required fillet values."},
      {3, "SOT89 Component Tolerances", "Enter the required package values."},
      {4, "SOT89 IPC Tolerances", "Enter the required tolerance values."},
      {6, "SOT89 Silkscreen Dimensions",
       "The silkscreen dimensions can now be inferred from the package dimensions. \n\rYou can review and modify them "
       "here."},
      {8, "SOT89 Footprint Description",
       "The footprint values can now be inferred from the package dimensions. \n\rYou can review and modify them "
       "here."}};
  TFrameInfo info;
  for (const auto& [i, title, text] : pages) {
    g->GetPageInfo(i, info);
    EXPECT_EQ(info.Title, title) << i;
    EXPECT_EQ(info.Description, text) << i;
  }
  for (int i : {-1, 9}) {
    g->GetPageInfo(i, info);
    EXPECT_TRUE(info.Frame == nullptr && info.Title.empty() && info.Description.empty()) << i;
  }
  EXPECT_FALSE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
}

// Holds one level's expected fillet goals, Zmax, pad sizes, centre distances, courtyard excess and
// the two outline sizes V1 and V2.
struct LevelCase {
  int Level;
  double JT, JH, JS1, JS2, JS3, Z, X1, X2, X3, Y1, YX2, YX3, C1, C2, CY, V1, V2;
  const char* Letter;
  const char* Density;
};

class SOT89Levels : public ::testing::TestWithParam<LevelCase> {};

// CH is computed as Hmax - Hmin, so it is compared exactly against the same expression. The name's
// "410" is the mean span 4.1.
TEST_P(SOT89Levels, GoalsAndLandPattern) {
  const auto& c = GetParam();
  auto g = Fresh();
  auto* pk = g->PackageDef();
  pk->Hmin = 4.0, pk->Hmax = 4.2;  // a mean span of 4.1 (Z moves by the same 0.06)
  pk->DensityLevel = c.Level;
  g->Calculate();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JS1min, c.JS1);
  EXPECT_EQ(pk->JS2min, c.JS2);
  EXPECT_EQ(pk->JS3min, c.JS3);
  EXPECT_EQ(pk->CH, 4.2 - 4.0);
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->X1max, c.X1);
  EXPECT_EQ(fp->X2max, c.X2);
  EXPECT_EQ(fp->X3max, c.X3);
  EXPECT_EQ(fp->Y1ref, c.Y1);
  EXPECT_DOUBLE_EQ(fp->Y_X2, c.YX2);
  EXPECT_EQ(fp->Y_X3, c.YX3);
  EXPECT_NEAR(fp->C1ref, c.C1, 1e-12);
  EXPECT_DOUBLE_EQ(fp->C2ref, c.C2);
  EXPECT_EQ(fp->CYExess, c.CY);
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(fp->R1ref, 2.6);
  EXPECT_EQ(fp->R2ref, 4.6);
  EXPECT_EQ(fp->Aref, 2.6);
  EXPECT_EQ(fp->Bref, 4.6);
  EXPECT_EQ(g->GetComponentBodyWidth(), 2.6);
  EXPECT_EQ(g->GetComponentBodyLength(), 4.6);
  EXPECT_EQ(fp->DensitySuffix, c.Letter);
  EXPECT_EQ(g->GetFootprintName(), std::string("SOT89-150P410X160-3") + c.Letter);
  EXPECT_EQ(g->GetDescription(),
            std::string("SOT89, 3-Leads, Body 4.6x2.6mm (max), Pitch 1.50mm, Lead Span 4.1mm, ") + c.Density);
}

// H 4.0 .. 4.2: CH 0.2, T(CH) 0.2449.
INSTANTIATE_TEST_SUITE_P(
    AllLevels, SOT89Levels,
    ::testing::Values(LevelCase{0, 0.56, 0.18, 0.03, 0.04, 0.06, 5.4, 0.6, 0.7, 2.0, 1.6, 2.0, 3.4, 0.2, 2.9, 0.5, 6.4,
                                5.6, "M", "IPC Low Density"},
                      LevelCase{1, 0.36, 0.09, 0.03, -0.01, 0.01, 5.0, 0.6, 0.6, 1.9, 1.4, 1.8, 3.2, 0.2, 2.7, 0.25,
                                5.5, 5.1, "N", "IPC Medium Density"},
                      LevelCase{2, 0.16, -0.02, -0.02, -0.06, -0.04, 4.6, 0.5, 0.5, 1.8, 1.2, 1.6, 3.0, 0.2, 2.5, 0.1,
                                4.8, 4.8, "L", "IPC High Density"}));

// With the default package, Zmax is recalculated to 5.0, and the tab pad comes out 1.9 wide and
// 3.2 long.
TEST(SOT89Generator, DefaultPackageGivesTheCalculatedPattern) {
  auto g = Fresh();
  g->Calculate();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(fp->Zmax, 5.0);  // not the stored 5.2
  EXPECT_EQ(fp->X3max, 1.9);
  EXPECT_EQ(fp->Y1ref, 1.4);
  EXPECT_DOUBLE_EQ(fp->Y_X2, 1.8);
  EXPECT_EQ(fp->Y_X3, 3.2);
  EXPECT_DOUBLE_EQ(fp->C2ref, 2.7);
  EXPECT_EQ(fp->V1ref, 5.5);
  EXPECT_EQ(fp->V2ref, 5.1);
  EXPECT_EQ(fp->CYExess, 0.25);
  // Stored only: a quarter of the tab width added to the centre pad, taken off Zmax.
  EXPECT_DOUBLE_EQ(fp->Y2ref, 1.9 / 4 + 1.8);
  EXPECT_DOUBLE_EQ(fp->Y3ref, 5.0 - 1.9 / 4);
  EXPECT_TRUE(g->GetSilkscreenEnabled());
}

// Reverse pinning puts "R" straight after SOT89 in the name and adds " - Reverse Pinning" to the
// description before the density words.
TEST(SOT89Generator, ReversePinsMarkNameAndDescription) {
  auto g = Fresh();
  g->PackageDef()->Hmin = 4.0, g->PackageDef()->Hmax = 4.2;
  g->PackageDef()->ReversePins = true;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOT89R-150P410X160-3N");
  EXPECT_EQ(g->GetDescription(),
            "SOT89, 3-Leads, Body 4.6x2.6mm (max), Pitch 1.50mm, Lead Span 4.1mm - Reverse Pinning, IPC Medium "
            "Density");
}

// The description starts with the generator's prefix, but the name keeps "SOT89". Five leads give
// "-5".
TEST(SOT89Generator, NameKeepsItsWordWhateverThePrefix) {
  auto g = Fresh("Power89");
  g->PackageDef()->Nref = 5;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "SOT89-150P409X160-5N");
  EXPECT_EQ(g->GetDescription().substr(0, 18), "Power89, 5-Leads, ");
}

// With fillet defaults off, level 2 leaves the level-1 goals and Zmax as they were. The courtyard
// excess becomes 0.1, so V1ref is 5.0 + 2 x 0.1 = 5.2.
TEST(SOT89Generator, EnteredGoalsSurviveALevelChange) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.36);
  EXPECT_EQ(pk->JS2min, -0.01);
  EXPECT_EQ(fp->Zmax, 5.0);
  // The name takes its letter from the level, not from this stored suffix, which is why the name
  // shows L while the suffix stays N.
  EXPECT_EQ(fp->DensitySuffix, "N");  // left from the creation's calculation
  EXPECT_EQ(fp->CYExess, 0.1);
  EXPECT_DOUBLE_EQ(fp->V1ref, 5.2);
  // The name's letter and the description follow the level.
  EXPECT_EQ(g->GetFootprintName(), "SOT89-150P409X160-3L");
  EXPECT_NE(g->GetDescription().find("IPC High Density"), std::string::npos);
  // Once default tolerances are also off, moving to level 0 no longer resets the excess.
  fp->CalculateDefaultTolerances = false;
  pk->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(fp->CYExess, 0.1);
}

// With the footprint flag clear, the typed pads stay, while Zmax follows the new span. The stored
// Y2ref and Y3ref use a quarter of X3max, 2.0 / 4 = 0.5.
TEST(SOT89Generator, EnteredPadValuesSurviveWhileZmaxFollows) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprint = false;
  fp->X1max = 0.77, fp->X3max = 2.0, fp->Y1ref = 1.11, fp->Y_X2 = 2.22, fp->Y_X3 = 3.33, fp->C1ref = 0.44,
  fp->C2ref = 2.88;
  pk->Hmin = 4.5, pk->Hmax = 4.6;
  g->Calculate();
  EXPECT_EQ(fp->X1max, 0.77);
  EXPECT_EQ(fp->Y1ref, 1.11);
  EXPECT_EQ(fp->Y_X2, 2.22);
  EXPECT_EQ(fp->Y_X3, 3.33);
  EXPECT_EQ(fp->C1ref, 0.44);
  EXPECT_EQ(fp->C2ref, 2.88);
  EXPECT_EQ(fp->Zmax, 5.4);  // 4.5 + 0.72 + 0.1732
  EXPECT_DOUBLE_EQ(fp->Y2ref, 0.5 + 2.22);
  EXPECT_DOUBLE_EQ(fp->Y3ref, 5.4 - 0.5);
}

// Every tolerance and outline flag is cleared and the tolerances are zeroed. Calculate must keep
// them, and Zmax drops to the bare span sum.
TEST(SOT89Generator, EnteredTolerancesAndOutlinesSurvive) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  for (TCalcFlag f : {TCalcFlag::CompTolerances, TCalcFlag::DefaultTolerances, TCalcFlag::Silkscreen,
                      TCalcFlag::Courtyard, TCalcFlag::Assembly, TCalcFlag::ComponentBody})
    fp->Flag(f) = false;
  pk->CH = pk->CL = pk->CB = pk->CB1 = pk->CD1 = 0;
  pk->F = pk->P = 0;
  fp->R1ref = 1.0, fp->V1ref = 9.0, fp->Aref = 3.0, fp->CYExess = 0.33;
  g->SetComponentBodyWidth(1.5);
  g->Calculate();
  EXPECT_EQ(pk->CH, 0.0);
  EXPECT_EQ(fp->Zmax, 4.7);  // 3.94 + 0.72 without tolerances
  // Y_X3 still takes the tab's own range: 2.6 + 0.36 + 0.25.
  EXPECT_EQ(fp->Y_X3, 3.2);
  EXPECT_EQ(fp->R1ref, 1.0);
  EXPECT_EQ(fp->V1ref, 9.0);
  EXPECT_EQ(fp->Aref, 3.0);
  EXPECT_EQ(fp->CYExess, 0.33);
  EXPECT_EQ(g->GetComponentBodyWidth(), 1.5);
}

// With the name flag clear, the typed name and description survive Calculate.
TEST(SOT89Generator, NameAndDescriptionStayAsTyped) {
  auto g = Fresh();
  g->FootprintDef()->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MINE");
  g->SetDescription("typed");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MINE");
  EXPECT_EQ(g->GetDescription(), "typed");
}

// ApplyDensityLevel(5) reports true and acts as level 1. A courtyard excess for level -1 leaves
// the typed 0.3.
TEST(SOT89Generator, LevelOutsideTheTableCountsAsOne) {
  auto g = Fresh();
  EXPECT_TRUE(g->ApplyDensityLevel(5));
  EXPECT_EQ(g->PackageDef()->JTmin, 0.36);
  EXPECT_EQ(g->FootprintDef()->DensitySuffix, "N");
  g->FootprintDef()->CYExess = 0.3;
  g->ApplyCourtyardExcess(-1);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.3);
}

// The pitch is restored between the two throws, so the second throw comes from the infinite Dmax
// alone.
TEST(SOT89Generator, NumbersThatCannotBeNamedAreAClearError) {
  auto g = Fresh();
  g->PackageDef()->Pitch = -1e300;
  EXPECT_THROW(g->Calculate(), EFootprintBuildError);
  g->PackageDef()->Pitch = 1.5;
  g->PackageDef()->Dmax = std::numeric_limits<double>::infinity();
  EXPECT_THROW(g->Calculate(), EFootprintBuildError);
}

// ---------------------------------------------------------------- drawing

TEST(SOT89Drawing, DefaultFootprint) {
  // The drawing order adds a second arc after the second rect. CentreX 1.35 is half of Zmax's 5.0
  // less the 1.15 that the lead pads reach left of x = 0.
  auto g = Fresh();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad pad pad track track track track arc rect cross rect arc body");
  EXPECT_FLOAT_EQ(g->CentreX, 1.35f);
  EXPECT_FLOAT_EQ(g->CentreY, -1.5f);
  const auto pads = c.Of("pad");
  struct {
    const char* Name;
    float X, Y, SX, SY;
    uint8_t Shape;
  } want[] = {{"1", -0.45f, 0.0f, 0.6f, 1.4f, 2},
              {"2", -0.25f, -1.5f, 0.6f, 1.8f, 2},
              {"3", -0.45f, -3.0f, 0.6f, 1.4f, 2},
              {"2", 2.25f, -1.5f, 1.9f, 3.2f, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pads[i].Name, want[i].Name) << i;
    EXPECT_NEAR(pads[i].X, want[i].X, 1e-5) << i;
    EXPECT_NEAR(pads[i].Y, want[i].Y, 1e-5) << i;
    EXPECT_FLOAT_EQ(pads[i].SizeX, want[i].SX) << i;
    EXPECT_FLOAT_EQ(pads[i].SizeY, want[i].SY) << i;
    EXPECT_EQ(pads[i].Shape, want[i].Shape) << i;
    EXPECT_EQ(pads[i].Rotation, 90.0f);
    EXPECT_EQ(pads[i].Layer, 1);
  }
  // The land pattern spans Zmax round the centre.
  EXPECT_NEAR(pads[0].X - pads[0].SizeY / 2, -1.15f, 1e-5);
  EXPECT_NEAR(pads[3].X + pads[3].SizeY / 2, 3.85f, 1e-5);
  // Silkscreen: top and bottom lines, each turning down short of the tab pad.
  const auto t = c.Of("track");
  // The silkscreen runs CentreX plus or minus 1.3 in x (half of R1ref 2.6) and reaches 0.8 in y,
  // which is half of R2ref 4.6 above CentreY -1.5.
  EXPECT_NEAR(t[0].X, 0.05f, 1e-5);
  EXPECT_NEAR(t[0].Y, 0.8f, 1e-5);
  EXPECT_NEAR(t[0].X2, 2.65f, 1e-5);
  EXPECT_NEAR(t[1].X, 2.65f, 1e-5);
  // The turn stops at half the tab width 0.95, plus 0.3, plus 0.1 from CentreY.
  EXPECT_NEAR(t[1].Y2, -1.5f + 0.95f + 0.3f + 0.1f, 1e-5);
  EXPECT_NEAR(t[2].Y, -3.8f, 1e-5);
  EXPECT_NEAR(t[3].Y2, -1.5f - 0.95f - 0.3f - 0.1f, 1e-5);
  for (const auto& s : t) EXPECT_EQ(s.Layer, 33);
  // The dot moves away from the outline end to keep 0.3 mm.
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[0].X, -0.6f, 1e-5);
  EXPECT_NEAR(arcs[0].Y, 0.85f, 1e-5);
  EXPECT_EQ(arcs[0].Radius, 0.125f);
  EXPECT_EQ(arcs[0].Layer, 33);
  const auto rects = c.Of("rect");
  EXPECT_EQ(rects[0].Layer, 71);
  // The courtyard adds the 0.25 excess round the pad extents in x (-1.15 to 3.85) and round the
  // outline in y (0.8 to -3.8).
  EXPECT_NEAR(rects[0].X, -1.4f, 1e-5);
  EXPECT_NEAR(rects[0].Y, 1.05f, 1e-5);
  EXPECT_NEAR(rects[0].X2, 4.1f, 1e-5);
  EXPECT_NEAR(rects[0].Y2, -4.05f, 1e-5);
  EXPECT_EQ(rects[1].Layer, 69);
  EXPECT_NEAR(rects[1].X, 0.05f, 1e-5);
  EXPECT_NEAR(rects[1].Y, 0.8f, 1e-5);
  EXPECT_NEAR(arcs[1].X, 1.0f, 1e-5);
  EXPECT_NEAR(arcs[1].Y, -0.15f, 1e-5);
  EXPECT_EQ(arcs[1].Radius, 0.5f);
  EXPECT_EQ(arcs[1].Width, 0.1f);
  const auto body = c.Of("body")[0];
  EXPECT_NEAR(body.Points[0].X, 0.05f, 1e-5);
  EXPECT_NEAR(body.Points[0].Y, -3.8f, 1e-5);
  EXPECT_NEAR(body.Points[2].X, 2.65f, 1e-5);
  EXPECT_NEAR(body.Points[2].Y, 0.8f, 1e-5);
  // The body height 1.6 is the "160" in the name.
  EXPECT_EQ(body.Overall, 1.6f);
}

// Designators 1 and 3 swap places while the pads stay put. Both arcs mirror about CentreY -1.5:
// 0.85 goes to -3.85 and -0.15 goes to -2.85.
TEST(SOT89Drawing, ReversePinsMoveOnlyTheMarks) {
  auto g = Fresh();
  g->PackageDef()->ReversePins = true;
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  const auto pads = c.Of("pad");
  EXPECT_EQ(pads[0].Name, "3");
  EXPECT_EQ(pads[0].Y, 0.0f);
  EXPECT_EQ(pads[2].Name, "1");
  EXPECT_NEAR(pads[2].Y, -3.0f, 1e-5);
  const auto arcs = c.Of("arc");
  EXPECT_NEAR(arcs[0].X, -0.6f, 1e-5);
  EXPECT_NEAR(arcs[0].Y, -3.85f, 1e-5);
  EXPECT_NEAR(arcs[1].X, 1.0f, 1e-5);
  EXPECT_NEAR(arcs[1].Y, -2.85f, 1e-5);
}

// With silkscreen calculation off, the typed R1ref 1.0 puts the outline end at 1.35 - 0.5 = 0.85,
// so the dot keeps pad 1's x. Turning off all four switches leaves only the pads.
TEST(SOT89Drawing, DotWithRoomStaysAndSwitchesLeaveThePads) {
  auto g = Fresh();
  g->FootprintDef()->CalculateSilkscreen = false;
  g->FootprintDef()->R1ref = 1.0;  // outline end at X 0.85, far from the dot
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_NEAR(c.Of("arc")[0].X, -0.45f, 1e-5);
  g->SetSilkscreenEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetAssemblyEnabled(false);
  g->SetComponentBodyEnabled(false);
  TRecordingCanvas bare;
  g->DrawFootprint(bare);
  EXPECT_EQ(bare.Kinds(), "pad pad pad pad");
}

// ---------------------------------------------------------------- options store and library

class SOT89Host : public PowerHostFixture {};

// A default-constructed record has a zero span and level 1. Loading from the fresh store gives the
// default values, and the suffix stays empty until something is calculated.
TEST_F(SOT89Host, FreshStoreAndUnloadedRecords) {
  TSOT89PackageDefinition blank;
  EXPECT_EQ(blank.Hmin, 0.0);
  EXPECT_EQ(blank.DensityLevel, 1);
  EXPECT_FALSE(blank.ReversePins);
  TSOT89PackageDefinition pk;
  TSOT89FootprintDefinition fp;
  pk.Load("SOT89");
  fp.Load("SOT89");
  EXPECT_EQ(pk.H1max, 2.85);
  EXPECT_EQ(pk.JS2min, -0.01);
  EXPECT_EQ(pk.Nref, 3);
  EXPECT_FALSE(pk.ReversePins);
  EXPECT_EQ(fp.Zmax, 5.2);
  EXPECT_EQ(fp.Y3ref, 4.35);
  EXPECT_EQ(fp.CYExess, 0.25);
  EXPECT_TRUE(fp.CalculateHeelSpacings && fp.CalculateFootprint && fp.ComponentBodyEnabled);
  EXPECT_TRUE(fp.DensitySuffix.empty());
}

// The inner scope frees the generator, which saves it, before the keys are read back from the file
// in the order the store wrote them.
TEST_F(SOT89Host, SaveAndLoadRoundTripInKeyOrder) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT89", nullptr, nullptr);
    g->PackageDef()->ReversePins = true;
    g->PackageDef()->A1min = 0.05;
    g->FootprintDef()->CalculateFootprintNameAndDescription = false;
    g->FootprintDef()->CYExess = 0.375;
    g->SetCourtyardEnabled(false);
    TFootprintGenerator::Free(std::move(g));
  }
  EXPECT_EQ(KeysOf("SOT89 Package Data"),
            (std::vector<std::string>{"Hmin", "Hmax",  "H1min", "H1max", "Lmin",   "Lmax",   "Bmin",
                                      "Bmax", "B1min", "B1max", "Dmin",  "Dmax",   "D1min",  "D1max",
                                      "Emin", "Emax",  "Amax",  "A1min", "Nref",   "Pitch",  "F",
                                      "P",    "CH",    "CL",    "CB",    "CB1",    "CD1",    "JTmin",
                                      "JHmin", "JS1min", "JS2min", "JS3min", "DensityLevel", "ReversePins"}));
  EXPECT_EQ(KeysOf("SOT89 Footprint Data"),
            (std::vector<std::string>{
                "Nref", "Zmax", "X1max", "X2max", "X3max", "Y1ref", "Y2ref", "Y3ref", "Y_X2", "Y_X3", "C1ref", "C2ref",
                "Pref", "CYExess", "V1ref", "V2ref", "R1ref", "R2ref", "Aref", "Bref", "Height", "CalculateAssembly",
                "CalculateComponentBody", "CalculateCompTolerances", "CalculateHeelSpacings",
                "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances", "CalculateSilkscreen",
                "CalculateCourtyard", "CalculateCourtyardExcess", "CalculateFootprintNameAndDescription",
                "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled", "ComponentBodyEnabled"}));
  // True is stored as "-1".
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "SOT89 Package Data", "ReversePins"), "-1");
  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT89", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_TRUE(g->PackageDef()->ReversePins);
  EXPECT_EQ(g->PackageDef()->A1min, 0.05);
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "SOT89 Footprint Data", "CalculateFootprintNameAndDescription"), "0");
  // A package's "Use calculated" boxes are stored but start ticked at each run.
  EXPECT_TRUE(g->FootprintDef()->CalculateFootprintNameAndDescription);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.25);  // the level's excess, recalculated at creation
  // Courtyard drawing is enabled again on load even though it was saved off, and the name is back
  // to the placeholder.
  EXPECT_TRUE(g->GetCourtyardEnabled());
  EXPECT_EQ(g->GetFootprintName(), "SOT89127P600-8N");
}

}  // namespace
