// QFP family: definitions, calculation at every density level, thermal land, name,
// description and drawing.
#include <gtest/gtest.h>

#include <memory>

#include "FootprintGenerator_QFP.h"
#include "QuadTestSupport.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_QFP;

// Clears the options client before creating the generator, so each test starts from the
// generator's default 100-lead package; the QFPHost tests install a store instead.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("QFP", nullptr, nullptr);
}

// A 64-lead package, 16 leads a side at 0.5 mm pitch on a 12 mm span, with a 5.0 to 5.5 mm
// exposed pad.
void SetSmallPackage(Gen& g) {
  // The row counts are written to both the package and the footprint, because the drawing refuses
  // footprint rows that do not hold the package's leads.
  auto* pk = g.PackageDef();
  pk->NEref = pk->NDref = 16;
  g.FootprintDef()->NEref = g.FootprintDef()->NDref = 16;
  pk->Emin = pk->Dmin = 11.8, pk->Emax = pk->Dmax = 12.2;
  pk->E1min = pk->D1min = 9.9, pk->E1max = pk->D1max = 10.1;
  pk->Lmin = 0.45, pk->Lmax = 0.75, pk->Bmin = 0.17, pk->Bmax = 0.27;
  pk->Pitch = 0.5, pk->Amax = 1.2;
  pk->ThermalPadExists = true;
  pk->E2min = pk->D2min = 5.0, pk->E2max = pk->D2max = 5.5;
}

TEST(QFPGenerator, TextsPagesAndStartName) {
  auto g = Fresh();
  // Before any calculation the name is still the placeholder, and the default pin 1 is "S2".
  EXPECT_EQ(g->GetFootprintName(), "QFP127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "PQFP");
  EXPECT_EQ(g->GetTypeDescription(), "Plastic Quad Flat Pack");
  EXPECT_EQ(g->GetIncludedPackages(), "PQFP, PQFP Exposed Pad");
  EXPECT_EQ(g->GetPageCount(), 11);
  TFrameInfo info;
  g->GetPageInfo(2, info);
  EXPECT_EQ(info.Title, "PQFP Package Thermal Pad Dimensions");
  g->GetPageInfo(9, info);
  EXPECT_EQ(info.Title, "PQFP Courtyard, Assembly and Component Body Information");
  EXPECT_EQ(info.Description,
            "The mechanical dimensions can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  // Indices -1 and 11 fall outside the 11 pages 0 to 10 and come back blank, with no frame.
  for (int i : {-1, 11}) {
    g->GetPageInfo(i, info);
    EXPECT_TRUE(info.Title.empty() && info.Description.empty() && !info.Frame) << i;
  }
  // Given no frame, validating or loading a page reports failure.
  EXPECT_FALSE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
  // The caller owns the returned bitmap, hence the unique_ptr.
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
  EXPECT_TRUE(picture);
  EXPECT_EQ(g->FootprintDef()->Pin1, "S2");
}

TEST(QFPGenerator, DefaultPackageAtLevelOne) {
  auto g = Fresh();
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_DOUBLE_EQ(pk->CE, 0.5);
  EXPECT_DOUBLE_EQ(pk->CD, 0.5);
  EXPECT_NEAR(pk->CSE, 0.70356, 5e-6);
  EXPECT_NEAR(pk->CSD, 0.70356, 5e-6);
  EXPECT_DOUBLE_EQ(pk->SEmin, 14.85);
  EXPECT_DOUBLE_EQ(pk->SDmin, 20.85);
  // At level one and a 0.65 pitch the fillet goals are toe 0.39, heel 0.34 and side 0.01, matching
  // the level-one 0.7 row of the band table below.
  EXPECT_EQ(pk->JTmin, 0.39);
  EXPECT_EQ(pk->JHmin, 0.34);
  EXPECT_EQ(pk->JSmin, 0.01);
  EXPECT_EQ(fp->Z1max, 18.2);
  EXPECT_EQ(fp->Z2max, 24.2);
  EXPECT_EQ(fp->G1min, 14.1);
  EXPECT_EQ(fp->G2min, 20.1);
  EXPECT_EQ(fp->Xmax, 0.45);
  // Worked: Yref = (18.2 - 14.1) / 2 = 2.05 and C1ref = (18.2 + 14.1) / 2 = 16.15. The courtyard
  // adds 0.25 a side: V1ref = 18.2 + 0.5 = 18.7 and V2ref = 24.2 + 0.5 = 24.7.
  EXPECT_EQ(fp->Yref, 2.05);
  EXPECT_DOUBLE_EQ(fp->C1ref, 16.15);
  EXPECT_DOUBLE_EQ(fp->C2ref, 22.15);
  EXPECT_EQ(fp->R1ref, 13.3);
  EXPECT_EQ(fp->R2ref, 19.3);
  EXPECT_DOUBLE_EQ(fp->V1ref, 18.7);
  EXPECT_DOUBLE_EQ(fp->V2ref, 24.7);
  EXPECT_EQ(fp->Aref, 14.0);
  EXPECT_EQ(fp->Bref, 20.0);
  EXPECT_EQ(g->GetComponentBodyWidth(), 14.0);
  EXPECT_EQ(g->GetComponentBodyLength(), 20.0);
  EXPECT_EQ(fp->E2tref, 0.0);
  EXPECT_EQ(fp->CYExess, 0.25);
  EXPECT_EQ(fp->DensityLetter, "N");
  // The name gives the smaller span first, while the description lists the larger body size first.
  EXPECT_EQ(g->GetFootprintName(), "QFP65P1720X2320X245-100N");
  EXPECT_EQ(g->GetDescription(), "QFP, 100-Leads, Body 23.4x17.4mm (max), Pitch 0.65mm, IPC Medium Density");
  // Calculating again changes nothing.
  const double z = fp->Z1max, c = fp->C1ref;
  g->Calculate();
  EXPECT_EQ(fp->Z1max, z);
  EXPECT_EQ(fp->C1ref, c);
}

TEST(QFPGenerator, DensityLevels) {
  auto g = Fresh();
  // Level 0 widens the lands: Yref = (18.6 - 13.9) / 2 = 2.35, the courtyard excess becomes 0.5
  // and the description reads Low Density for letter M.
  g->PackageDef()->DensityLevel = 0;
  g->Calculate();
  const auto* fp = g->FootprintDef();
  EXPECT_EQ(fp->CYExess, 0.5);
  EXPECT_EQ(fp->Z1max, 18.6);
  EXPECT_EQ(fp->G1min, 13.9);
  EXPECT_EQ(fp->Yref, 2.35);
  EXPECT_EQ(g->GetFootprintName(), "QFP65P1720X2320X245-100M");
  EXPECT_EQ(g->GetDescription(), "QFP, 100-Leads, Body 23.4x17.4mm (max), Pitch 0.65mm, IPC Low Density");

  // The same generator continues at level 2 with a 0.4 pitch, which brings the finer fillet goals
  // and the S prefix. Only the start and the letter of the name are checked.
  g->PackageDef()->DensityLevel = 2;
  g->PackageDef()->Pitch = 0.4;
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.21);
  EXPECT_EQ(g->PackageDef()->JHmin, 0.32);
  EXPECT_EQ(g->PackageDef()->JSmin, -0.04);
  EXPECT_EQ(fp->CYExess, 0.1);
  EXPECT_EQ(g->GetFootprintName().rfind("SQFP40P", 0), 0u) << g->GetFootprintName();
  EXPECT_EQ(g->GetFootprintName().back(), 'L');
  EXPECT_EQ(g->GetDescription().rfind("SQFP, 100-Leads", 0), 0u);
}

// Rows come in pairs that straddle a pitch band edge at one level, showing the JT, JH and JS goals
// of each band. Amax picks the T prefix at 1.6 or below, and pitches of 0.625 or less add an S.
TEST(QFPGenerator, FilletTableBandsAndNamePrefixes) {
  struct {
    int Level;
    double Pitch, Amax;
    double JT, JH, JS;
    const char* Prefix;
  } rows[] = {
      {0, 0.8, 2.45, 0.59, 0.44, 0.05, "QFP"},     {0, 0.7, 2.45, 0.59, 0.44, 0.01, "QFP"},
      {0, 0.6, 2.45, 0.54, 0.54, -0.02, "SQFP"},   {0, 0.4, 2.45, 0.54, 0.54, 0.0, "SQFP"},
      {1, 0.8, 2.45, 0.39, 0.34, 0.02, "QFP"},     {1, 0.7, 2.45, 0.39, 0.34, 0.01, "QFP"},
      {1, 0.45, 2.45, 0.34, 0.44, -0.02, "SQFP"},  {1, 0.44, 2.45, 0.34, 0.44, -0.03, "SQFP"},
      {2, 1.0, 2.45, 0.19, 0.24, 0.02, "QFP"},     {2, 0.65, 1.6, 0.19, 0.24, 0.01, "TQFP"},
      // 1.6001 as stored lies just above the extended constant it is compared with.
      {2, 0.5, 1.6001, 0.21, 0.32, -0.045, "SQFP"}, {2, 0.0, 1.7, 0.21, 0.32, -0.04, "SQFP"},
      {1, 0.625, 1.61, 0.39, 0.34, 0.01, "SQFP"}, {2, 0.5, 1.2, 0.21, 0.32, -0.045, "TSQFP"},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    g->PackageDef()->Pitch = r.Pitch;
    g->PackageDef()->Amax = r.Amax;
    // ApplyDensityLevel reports success for every level from 0 to 2.
    EXPECT_TRUE(g->ApplyDensityLevel(r.Level));
    EXPECT_EQ(g->PackageDef()->JTmin, r.JT) << r.Pitch << " level " << r.Level;
    EXPECT_EQ(g->PackageDef()->JHmin, r.JH) << r.Pitch << " level " << r.Level;
    EXPECT_EQ(g->PackageDef()->JSmin, r.JS) << r.Pitch << " level " << r.Level;
    EXPECT_EQ(g->NamePrefix, r.Prefix) << r.Pitch << " " << r.Amax;
  }
  // A negative pitch or a level outside 0..2 keeps the goals.
  auto g = Fresh();
  g->PackageDef()->Pitch = -0.5;
  g->PackageDef()->JTmin = 0.77;
  g->ApplyDensityLevel(0);
  EXPECT_EQ(g->PackageDef()->JTmin, 0.77);
  g->PackageDef()->Pitch = 0.65;
  g->ApplyDensityLevel(7);
  EXPECT_EQ(g->PackageDef()->JTmin, 0.77);
  // An out-of-range level for the courtyard excess likewise leaves the fresh 0.25 in place.
  g->ApplyCourtyardExcess(7);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.25);
}

TEST(QFPGenerator, SmallPackageWithThermalPad) {
  auto g = Fresh();
  SetSmallPackage(*g);
  g->Calculate();
  const auto* fp = g->FootprintDef();
  // Worked: Yref = (12.9 - 9.4) / 2 = 1.75 and C1ref = (12.9 + 9.4) / 2 = 11.15. The 5.8 land is
  // E2max 5.5 plus 0.3.
  EXPECT_EQ(fp->Z1max, 12.9);
  EXPECT_EQ(fp->Z2max, 12.9);
  EXPECT_EQ(fp->G1min, 9.4);
  EXPECT_EQ(fp->G2min, 9.4);
  EXPECT_EQ(fp->Xmax, 0.3);
  EXPECT_EQ(fp->Yref, 1.75);
  EXPECT_DOUBLE_EQ(fp->C1ref, 11.15);
  EXPECT_DOUBLE_EQ(fp->E2tref, 5.8);
  EXPECT_DOUBLE_EQ(fp->D2tref, 5.8);
  // T comes from Amax 1.2, S from the 0.5 pitch and _HS from the exposed pad; 1200 is the mean of
  // 11.8 and 12.2.
  EXPECT_EQ(g->GetFootprintName(), "TSQFP50P1200X1200X120_HS-64N");
  EXPECT_EQ(g->GetDescription(), "TSQFP, 64-Leads, Body 12.2x12.2mm (max), Pitch 0.50mm, IPC Medium Density");
}

// Each land is the package size plus 0.3, capped at its gap less 0.6, which is 9.4 - 0.6 = 8.8. So
// 8.0 gives 8.3, 8.5 gives exactly 8.8, and 8.55 or 12.0 stay at 8.8; each axis is capped
// separately.
TEST(QFPGenerator, ThermalLandLimits) {
  struct {
    bool Exists;
    double E2max, D2max;
    double E2t, D2t;
  } rows[] = {
      {false, 5.5, 5.5, 0, 0},
      {true, 0.01, 5.5, 0, 0},     // a size of 0.01 or less is no pad
      {true, 5.5, -0.005, 0, 0},
      {true, 8.5, 5.5, 8.8, 5.8},  // 9.4 - 0.9 = 8.5 still fits
      {true, 8.55, 5.5, 8.8, 5.8},  // too large: cut back to 9.4 - 0.6
      {true, 8.0, 5.5, 8.3, 5.8},
      {true, 12.0, 12.0, 8.8, 8.8},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    SetSmallPackage(*g);
    g->PackageDef()->ThermalPadExists = r.Exists;
    g->PackageDef()->E2max = r.E2max;
    g->PackageDef()->D2max = r.D2max;
    g->Calculate();
    EXPECT_NEAR(g->FootprintDef()->E2tref, r.E2t, 1e-12) << r.E2max;
    EXPECT_NEAR(g->FootprintDef()->D2tref, r.D2t, 1e-12) << r.D2max;
  }
  // A gap that leaves nothing: the land becomes 0.
  auto g = Fresh();
  SetSmallPackage(*g);
  auto* fp = g->FootprintDef();
  g->Calculate();
  // Shrinking only the E span pulls G1min below 0.6, so E2tref goes to 0 while the D side keeps
  // its 5.8.
  g->PackageDef()->Emin = 1.0, g->PackageDef()->Emax = 1.2;
  g->Calculate();
  EXPECT_LT(fp->G1min - 0.6, 0);
  EXPECT_EQ(fp->E2tref, 0.0);
  EXPECT_DOUBLE_EQ(fp->D2tref, 5.8);
}

TEST(QFPGenerator, ClearedSwitchesKeepTheUsersValues) {
  auto g = Fresh();
  SetSmallPackage(*g);
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  // With CalculateFootprint off, the typed land size, centres and thermal lands are kept, while
  // the outer span Z1max and the gap G2min are still worked out.
  fp->CalculateFootprint = false;
  fp->Xmax = 0.77, fp->Yref = 1.11, fp->C1ref = 9.99, fp->C2ref = 8.88, fp->E2tref = 4.4, fp->D2tref = 3.3;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 0.77);
  EXPECT_EQ(fp->Yref, 1.11);
  EXPECT_EQ(fp->C1ref, 9.99);
  EXPECT_EQ(fp->C2ref, 8.88);
  EXPECT_EQ(fp->E2tref, 4.4);
  EXPECT_EQ(fp->D2tref, 3.3);
  EXPECT_EQ(fp->Z1max, 12.9);
  EXPECT_EQ(fp->G2min, 9.4);

  // With fillet values off, the typed goals stay even at level 2. Amax 2.0 is above 1.6, so the T
  // is dropped and the prefix reads SQFP.
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = 0.5, pk->JHmin = 0.4, pk->JSmin = 0.03;
  pk->DensityLevel = 2;
  pk->Amax = 2.0;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JHmin, 0.4);
  EXPECT_EQ(pk->JSmin, 0.03);
  EXPECT_EQ(g->NamePrefix, "SQFP");
  EXPECT_EQ(fp->DensityLetter, "L");
  EXPECT_EQ(g->GetFootprintName(), "SQFP50P1200X1200X200_HS-64L");

  // With the name switch off, the typed name and description are kept, yet Calculate turns the
  // silkscreen back on.
  fp->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("MINE");
  g->SetDescription("typed");
  g->SetSilkscreenEnabled(false);
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "MINE");
  EXPECT_EQ(g->GetDescription(), "typed");
  EXPECT_TRUE(g->GetSilkscreenEnabled());
}

TEST(QFPGenerator, NameNumbersTieToEven) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  // Mean spans 12.125 and 12.375 are exact binary ties of the name's hundredths.
  pk->Emin = 12.0, pk->Emax = 12.25;
  pk->Dmin = 12.25, pk->Dmax = 12.5;
  pk->Amax = 1.125;
  g->Calculate();
  // Ties at the half go to the even hundredth: 1212.5 gives 1212, 1237.5 gives 1238 and 112.5
  // gives 112. T comes from Amax 1.125.
  EXPECT_EQ(g->GetFootprintName(), "TQFP65P1212X1238X112-100N");
}

TEST(QFPGenerator, PinOneAmbiguity) {
  auto g = Fresh();
  // "S2" fixes pin 1 by itself. "C1" names the centre of an E side, which has a single land only
  // when that side's count is odd, as 21 is.
  EXPECT_TRUE(g->IsPin1Unambiguous());
  g->FootprintDef()->Pin1 = "C1";
  EXPECT_FALSE(g->IsPin1Unambiguous());  // 20 leads per E side
  g->PackageDef()->NEref = 21;
  EXPECT_TRUE(g->IsPin1Unambiguous());
}

// ---------------------------------------------------------------- drawing

TEST(QFPDrawing, DefaultFootprintSideOfD) {
  auto g = Fresh();
  g->Calculate();
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Summary(), "pad arc pad*99 track*4 arc rect cross rect arc body");
  // The centre is (C1ref / 2, -C2ref / 2) = (8.075, -11.075).
  EXPECT_FLOAT_EQ(g->CentreX, 8.075f);
  EXPECT_FLOAT_EQ(g->CentreY, -11.075f);
  const auto pads = c.Of("pad");
  ASSERT_EQ(pads.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(pads[i].Name, std::to_string(i + 1));
  auto at = [&](int pin, float x, float y, float rot) {
    const auto* p = c.PadNamed(std::to_string(pin));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->X, x, 2e-5) << pin;
    EXPECT_NEAR(p->Y, y, 2e-5) << pin;
    EXPECT_EQ(p->Rotation, rot) << pin;
    EXPECT_EQ(p->SizeX, 0.45f);
    EXPECT_EQ(p->SizeY, 2.05f);
    EXPECT_EQ(p->Shape, 1);
    EXPECT_EQ(p->Layer, 1);
  };
  // The left column runs down from pin 1 at (0, -1.65) in 0.65 steps, 29 of them, to -20.5. The
  // bottom row sits at -C2ref = -22.15 and the right column at C1ref = 16.15; columns are rotated
  // 90 and rows 0.
  at(1, 0, -1.65f, 90), at(30, 0, -20.5f, 90);
  at(31, 1.9f, -22.15f, 0), at(50, 14.25f, -22.15f, 0);
  at(51, 16.15f, -20.5f, 90), at(80, 16.15f, -1.65f, 90);
  at(81, 14.25f, 0, 0), at(100, 1.9f, 0, 0);
  const auto arcs = c.Of("arc");
  // The dot beyond pin 1, the silkscreen corner dot, the assembly circle.
  ASSERT_EQ(arcs.size(), 3u);
  // The pin-1 dot on layer 33 sits 0.55 beyond the pad's half width of 0.225. The silkscreen
  // corner dot is inset 1 from the outline corner at half of R1ref 13.3 and R2ref 19.3, that is
  // 6.65 and 9.65. The assembly circle sits 0.95 inside the body's half width of 7.
  EXPECT_EQ(arcs[0].Layer, 33);
  EXPECT_EQ(arcs[0].Radius, 0.125f);
  EXPECT_NEAR(arcs[0].Y, -1.65f + 0.225f + 0.55f, 1e-5);
  EXPECT_NEAR(arcs[1].X, 8.075f - 6.65f + 1, 1e-5);
  EXPECT_NEAR(arcs[1].Y, -11.075f + 9.65f - 1, 1e-5);
  EXPECT_EQ(arcs[1].Radius, 0.3f);
  EXPECT_EQ(arcs[2].Layer, 69);
  EXPECT_NEAR(arcs[2].X, 8.075f - 7 + 0.95f, 1e-5);
  const auto rects = c.Of("rect");
  // The courtyard on layer 71 spans V1ref 18.7 by V2ref 24.7. The body takes the 0.25 standoff,
  // the 2.45 height and the Aref width of 14.
  EXPECT_EQ(rects[0].Layer, 71);
  EXPECT_NEAR(rects[0].X2 - rects[0].X, 18.7f, 1e-5);
  EXPECT_NEAR(rects[0].Y - rects[0].Y2, 24.7f, 1e-5);
  const auto body = c.Of("body");
  EXPECT_EQ(body[0].Standoff, 0.25f);
  EXPECT_EQ(body[0].Overall, 2.45f);
  EXPECT_NEAR(body[0].Points[2].X - body[0].Points[0].X, 14.0f, 1e-5);
}

TEST(QFPDrawing, CentreOfTopSideNumbering) {
  // With pin 1 at the centre of the top side, the walk starts at land 11 (20 a side) or 12 (21 a
  // side) and ends with the top row. Pin 1 is the 10th or 11th land from the left, and the names
  // to its left climb from 2 beside it up to pin1FromLeft at the corner.
  for (auto [ne, first, pin1FromLeft] : {std::tuple{20, 11, 10}, {21, 12, 11}}) {
    auto g = Fresh();
    g->PackageDef()->NEref = g->FootprintDef()->NEref = ne;
    g->FootprintDef()->Pin1 = "C1";
    g->Calculate();
    TQuadRecordingCanvas c;
    g->DrawFootprint(c);
    const auto names = c.PadNames();
    EXPECT_EQ(names.front(), std::to_string(first));
    // The top row is the last of the walk and runs from the right.
    const int total = 2 * ne + 60;
    std::vector<std::string> top(names.end() - ne, names.end());
    EXPECT_EQ(top[ne - pin1FromLeft], "1") << ne;
    for (int k = 1; k < pin1FromLeft; ++k) EXPECT_EQ(top[ne - k], std::to_string(pin1FromLeft - k + 1)) << ne;
    EXPECT_EQ(names.size(), static_cast<size_t>(total));
    // Dot above pin 1, silkscreen dot and assembly circle on its x.
    const auto* p1 = c.PadNamed("1");
    const auto arcs = c.Of("arc");
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_FLOAT_EQ(arcs[0].X, p1->X);
    // The dot lies 0.55 beyond the pad's half length Yref / 2, and all three arcs share pin 1's x.
    EXPECT_NEAR(arcs[0].Y, p1->Y + 2.05f / 2 + 0.55f, 1e-5);
    EXPECT_FLOAT_EQ(arcs[1].X, p1->X);
    EXPECT_FLOAT_EQ(arcs[2].X, p1->X);
  }
}

// The 5.8 land holds a 5 x 5 via grid from -2.4 to 2.4, a 1.2 step, on layer 74. The land itself
// is drawn as shape 2 after SetPadShape(1).
TEST(QFPDrawing, ThermalLandAndVias) {
  auto g = Fresh();
  SetSmallPackage(*g);
  g->SetPadShape(1);
  g->Calculate();
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  const auto* land = c.PadNamed("65");
  ASSERT_TRUE(land);
  EXPECT_EQ(land->Shape, 2);
  EXPECT_FLOAT_EQ(land->SizeX, 5.8f);
  EXPECT_FLOAT_EQ(land->X, g->CentreX);
  const auto vias = c.Of("via");
  ASSERT_EQ(vias.size(), 25u);
  EXPECT_EQ(vias[0].Layer, 74);
  EXPECT_EQ(vias[0].SizeX, 0.66f);
  EXPECT_NEAR(vias[0].X, g->CentreX - 2.4f, 1e-5);
  EXPECT_NEAR(vias[0].Y, g->CentreY + 2.4f, 1e-5);
  EXPECT_NEAR(vias[24].Y, g->CentreY - 2.4f, 1e-5);
  // Pads, land, vias, then the silkscreen.
  EXPECT_EQ(c.Summary().rfind("pad arc pad*64 via*25 track*4", 0), 0u) << c.Summary();

  // A typed 3.0 land gets only a 2 x 2 grid.
  g->FootprintDef()->CalculateFootprint = false;
  g->FootprintDef()->E2tref = g->FootprintDef()->D2tref = 3.0;
  TQuadRecordingCanvas small;
  g->DrawFootprint(small);
  EXPECT_EQ(small.Of("via").size(), 4u);
}

TEST(QFPDrawing, SilkscreenMakesRoomForTheLand) {
  auto g = Fresh();
  SetSmallPackage(*g);
  auto* fp = g->FootprintDef();
  fp->CalculateSilkscreen = false;
  // With CalculateSilkscreen off, the typed R1ref and R2ref drive the outline. Each call
  // recalculates and redraws, then counts the outline tracks on layer 33 and the 0.3 corner dots.
  auto silk = [&](double R1, double R2) {
    fp->R1ref = R1, fp->R2ref = R2;
    g->Calculate();
    TQuadRecordingCanvas c;
    g->DrawFootprint(c);
    int tracks = 0, dots = 0;
    for (const auto& d : c.Rec.Items) {
      tracks += d.Kind == "track" && d.Layer == 33;
      dots += d.Kind == "arc" && d.Radius == 0.3f;
    }
    return std::pair{tracks, dots};
  };
  EXPECT_EQ(silk(12.0, 12.0), (std::pair{4, 1}));
  EXPECT_EQ(silk(8.6, 8.6), (std::pair{4, 0}));  // no room for the corner dot on either axis
  EXPECT_EQ(silk(6.6, 10.0), (std::pair{2, 1}));  // 5.8 leaves no room for the sides
  EXPECT_EQ(silk(10.0, 6.6), (std::pair{2, 1}));
  EXPECT_EQ(silk(6.6, 6.6), (std::pair{0, 0}));
  EXPECT_EQ(silk(9.5, 9.7), (std::pair{4, 1}));  // only the E axis lacks room for the dot
  EXPECT_EQ(silk(9.5, 9.5), (std::pair{4, 0}));
  fp->Pin1 = "C1";
  EXPECT_EQ(silk(9.7, 9.5), (std::pair{4, 0}));  // "C1" needs room on D only
  EXPECT_EQ(silk(9.5, 9.7), (std::pair{4, 1}));
}

TEST(QFPDrawing, DisabledLayersLeaveThePinOneDot) {
  auto g = Fresh();
  g->Calculate();
  g->SetSilkscreenEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetAssemblyEnabled(false);
  g->SetComponentBodyEnabled(false);
  TQuadRecordingCanvas c;
  g->DrawFootprint(c);
  // With every optional layer off, only the lands and the pin-1 dot remain.
  EXPECT_EQ(c.Summary(), "pad arc pad*99");
}

TEST(QFPDrawing, PadRowsThatDoNotHoldTheLeadsAreRefused) {
  auto g = Fresh();
  g->Calculate();
  // The rows are checked against the lead count before anything is placed, so the canvas stays
  // empty. 2501 a side is refused as well, even when the package and footprint counts agree.
  g->FootprintDef()->NEref = g->FootprintDef()->NDref = 0;
  TQuadRecordingCanvas c;
  try {
    g->DrawFootprint(c);
    FAIL();
  } catch (const EFootprintBuildError& e) {
    EXPECT_STREQ(e.what(), "The pad rows hold 0 pads but the package has 100 leads");
  }
  EXPECT_TRUE(c.Rec.Items.empty());
  g->FootprintDef()->NEref = g->FootprintDef()->NDref = 2501;
  g->PackageDef()->NEref = g->PackageDef()->NDref = 2501;
  EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError);
  EXPECT_TRUE(c.Rec.Items.empty());
}

TEST(QFPDrawing, HugeThermalLandIsRefusedBeforeDrawing) {
  auto g = Fresh();
  SetSmallPackage(*g);
  g->Calculate();
  g->FootprintDef()->CalculateFootprint = false;
  // A 200 land is refused the same way, before any item is drawn.
  g->FootprintDef()->E2tref = g->FootprintDef()->D2tref = 200.0;
  TQuadRecordingCanvas c;
  EXPECT_THROW(g->DrawFootprint(c), EFootprintBuildError);
  EXPECT_TRUE(c.Rec.Items.empty());
}

// ---------------------------------------------------------------- options store and library

class QFPHost : public QuadHostFixture {};

TEST_F(QFPHost, EmptyStoreGivesTheDefaultsAndValuesRoundTrip) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("QFP", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->NEref, 20);
    EXPECT_EQ(g->PackageDef()->NDref, 30);
    EXPECT_FALSE(g->PackageDef()->ThermalPadExists);
    EXPECT_EQ(g->PackageDef()->DensityLevel, 1);
    g->PackageDef()->Emin = 16.9;
    g->FootprintDef()->Pin1 = "C1";
    g->FootprintDef()->CalculateCourtyardExcess = false;
    g->FootprintDef()->CalculateFootprint = false;
    g->FootprintDef()->NEref = 7;
    g->SetAssemblyEnabled(false);
    // Freeing the generator leaves its values in the store, which the loops below read back.
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"SEmin", "SEmax", "SDmin", "SDmax", "Bmin", "Bmax", "Lmin", "Lmax", "Emin", "Emax", "Dmin",
                          "Dmax", "E1min", "E1max", "D1min", "D1max", "E2min", "E2max", "D2min", "D2max", "Amax",
                          "A1min", "NEref", "NDref", "Pitch", "F", "P", "JTmin", "JHmin", "JSmin", "CD", "CE", "CSD",
                          "CSE", "CB", "DensityLevel", "ThermalPadExists"})
    EXPECT_TRUE(Stored("QFP Package Data", key)) << key;
  for (const char* key :
       {"NEref", "NDref", "Z1max", "Z2max", "G1min", "G2min", "Xmax", "Yref", "C1ref", "C2ref", "Pref", "CYExess",
        "V1ref", "V2ref", "R1ref", "R2ref", "D2tref", "E2tref", "Aref", "Bref", "Height", "CalculateAssembly",
        "CalculateComponentBody", "CalculateCompTolerances", "CalculateHeelSpacings",
        "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances", "CalculateSilkscreen",
        "CalculateCourtyard", "CalculateCourtyardExcess", "CalculateFootprintNameAndDescription",
        "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled", "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("QFP Footprint Data", key)) << key;
  // The courtyard excess key is spelled CYExess, like the field. Pin 1 is not stored at all, so it
  // reads "S2" again below.
  EXPECT_FALSE(Stored("QFP Footprint Data", "CYExcess"));
  EXPECT_FALSE(Stored("QFP Footprint Data", "Pin1"));
  auto g = TFootprintGenerator::CreateGenerator<Gen>("QFP", nullptr, nullptr);
  g->SaveOnDestroy = false;
  // The typed Emin and the cleared courtyard-excess switch come back from the store.
  EXPECT_EQ(g->PackageDef()->Emin, 16.9);
  // The footprint's count is a copy of the package's: the stored 7 follows it on creation.
  EXPECT_EQ(g->FootprintDef()->NEref, 20);
  EXPECT_EQ(g->PackageDef()->NEref, 20);
  EXPECT_FALSE(g->FootprintDef()->CalculateCourtyardExcess);
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "QFP Footprint Data", "CalculateFootprint"), "0");
  // A package's "Use calculated" boxes are stored but start ticked at each run.
  EXPECT_TRUE(g->FootprintDef()->CalculateFootprint);
  EXPECT_EQ(g->FootprintDef()->Pin1, "S2");
  EXPECT_TRUE(g->GetAssemblyEnabled());
  // AssemblyEnabled is stored as "0", yet the new generator starts with assembly on.
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "QFP Footprint Data", "AssemblyEnabled").value_or(""), "0");
}

}  // namespace
