// MELF family: definitions, calculation in extended precision, name, description, drawing,
// the options store and the library output.
#include <gtest/gtest.h>

#include "FootprintGenerator_MELFComponents.h"
#include "TwoTermTestSupport.h"

namespace {

using Gen = TFootprintGenerator_MELFComponents;

// The client is cleared first, so a generator made here never uses a client left set by a
// host-based test.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("MELF Component", nullptr, nullptr);
}

TEST(MELFGenerator, CreationKeepsTheLoadedValues) {
  auto g = Fresh();
  const auto* fp = g->FootprintDef();
  // The name and description come from the loaded values, without a calculation.
  EXPECT_EQ(g->GetFootprintName(), "DIOMELF3516N");
  EXPECT_EQ(g->GetPadShape(), 2);
  // No calculation at creation: the stored footprint defaults stand, no letter yet.
  EXPECT_EQ(fp->Xmax, 1.9);
  EXPECT_EQ(fp->Gmin, 2.0);
  EXPECT_EQ(fp->Polarity, "1");
  EXPECT_TRUE(fp->DensitySuffix.empty());
  EXPECT_EQ(g->PackageDef()->CS, 0.446);
  EXPECT_EQ(g->GetTypeName(), "MELF");
  EXPECT_EQ(g->GetTypeDescription(), "MELF Components, 2-Pins");
  EXPECT_EQ(g->GetIncludedPackages(), "Diode, Resistor");
  TFrameInfo info;
  // Page 1 has a title and a description; page 9 is out of range and leaves an empty title.
  g->GetPageInfo(1, info);
  EXPECT_EQ(info.Title, "MELF Component Package Heel Spacing");
  EXPECT_EQ(info.Description, "Enter the required heel spacing values.");
  g->GetPageInfo(9, info);
  EXPECT_TRUE(info.Title.empty());
}

// Expected goals and footprint values for one density level, with the name's last letter and the
// description's tail. In the rows for levels 0 and 1, Cref is (Zmax + Gmin) / 2 and Yref is (Zmax
// − Gmin) / 2, e.g. (4.5 + 2.0) / 2 = 3.25 and (4.5 − 2.0) / 2 = 1.25. In every row R2 equals
// Xmax.
struct LevelCase {
  int Level;
  double JT, JH, JS, Z, G, X, Y, C, R1, R2, CY, V1, V2;
  const char* Letter;
  const char* Density;
};

class MELFLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MELFLevels, DefaultPackage) {
  const auto& c = GetParam();
  auto g = Fresh();
  // Only the level changes from the loaded defaults before the calculation.
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // Tolerances and sums are compared loosely, within 1e-12 or to the last few bits, while values
  // the calculation must give exactly use EXPECT_EQ.
  EXPECT_NEAR(pk->CL, 0.4, 1e-12);
  EXPECT_NEAR(pk->CW, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(pk->Smin, 2.2);
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JSmin, c.JS);
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->Gmin, c.G);
  EXPECT_EQ(fp->Xmax, c.X);
  EXPECT_EQ(fp->Yref, c.Y);
  EXPECT_DOUBLE_EQ(fp->Cref, c.C);
  EXPECT_EQ(fp->R1ref, c.R1);
  EXPECT_EQ(fp->R2ref, c.R2);
  EXPECT_EQ(fp->CYExess, c.CY);
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(fp->Aref, 3.7);
  EXPECT_EQ(fp->Bref, 1.7);
  EXPECT_EQ(g->GetComponentBodyWidth(), 3.7);
  EXPECT_EQ(g->GetComponentBodyLength(), 1.7);
  // The name's last letter follows the level: M, N and L for levels 0, 1 and 2.
  EXPECT_EQ(g->GetFootprintName(), std::string("DIOMELF3516") + c.Letter);
  EXPECT_EQ(g->GetDescription(), std::string("MELF Diode, 2-Leads, Body 3.5x1.6mm, ") + c.Density);
}

INSTANTIATE_TEST_SUITE_P(
    AllLevels, MELFLevels,
    ::testing::Values(LevelCase{0, 0.6, 0.2, 0.1, 4.9, 1.8, 1.95, 1.55, 3.35, 1.1, 1.95, 0.5, 5.9, 2.95, "M",
                                "IPC Low Density"},
                      LevelCase{1, 0.4, 0.1, 0.05, 4.5, 2.0, 1.85, 1.25, 3.25, 1.2, 1.85, 0.25, 5.0, 2.35, "N",
                                "IPC Medium Density"},
                      LevelCase{2, 0.2, 0.02, 0.01, 4.1, 2.15, 1.8, 0.95, 3.1, 1.4, 1.8, 0.1, 4.3, 2.0, "L",
                                "IPC High Density"}));

TEST(MELFGenerator, SilkscreenTakesTheGapUpInExtendedPrecision) {
  struct {
    double Gmin, Xmax, R1, R2;
  } rows[] = {{1.8, 1.85, 1.1, 1.85}, {0.8, 1.85, 0, 0}, {0.75, 1.85, 0, 0}, {1.2, 0.75, 0.4, 0}, {2.0, 1.0, 1.2, 1.0}};
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    auto* fp = g->FootprintDef();
    // With every calculation flag off and JHmin, CS, F and P at zero, Gmin comes out equal to
    // Smax, and only the silkscreen values R1ref and R2ref are left to check against the gap.
    fp->CalculateFootprintValuesFromFillets = false;
    fp->CalculateDefaultTolerances = false;
    fp->CalculateCompTolerances = false;
    fp->CalculateHeelSpacings = false;
    fp->CalculateFootprint = false;
    pk->JHmin = 0, pk->CS = 0, pk->F = 0, pk->P = 0, pk->Smax = r.Gmin;
    fp->Xmax = r.Xmax;
    g->Calculate();
    EXPECT_EQ(fp->Gmin, r.Gmin);
    // Gmin is streamed so a failure shows which row it came from.
    EXPECT_EQ(fp->R1ref, r.R1) << r.Gmin;
    EXPECT_EQ(fp->R2ref, r.R2) << r.Gmin;
  }
  // In plain doubles 1.8 - 0.8 lies on 1.0 and is not taken up.
  volatile double g = 1.8, off = 0.8;
  EXPECT_EQ(g - off, 1.0);
}

TEST(MELFGenerator, ResistorAndClearedFlags) {
  auto g = Fresh();
  auto* fp = g->FootprintDef();
  fp->CompSubType = 1;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "RESMELF3516N");
  EXPECT_EQ(g->GetDescription(), "MELF Resistor, 2-Leads, Body 3.5x1.6mm, IPC Medium Density");
  // An unknown subtype keeps the previous name prefix but leaves the description's type text
  // empty.
  fp->CompSubType = 5;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "RESMELF3516N");  // the prefix stays
  EXPECT_EQ(g->GetDescription(), ", 2-Leads, Body 3.5x1.6mm, IPC Medium Density");

  fp->CompSubType = 0;
  // With fillet values off, level 0 keeps level 1's goals (JTmin 0.4, suffix N), yet the name's M,
  // CYExess 0.5 and the description follow level 0 itself.
  fp->CalculateFootprintValuesFromFillets = false;
  g->PackageDef()->DensityLevel = 0;
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.4);  // level 1 goals stay
  EXPECT_EQ(fp->DensitySuffix, "N");
  EXPECT_EQ(g->GetFootprintName(), "DIOMELF3516M");  // the name follows the level itself
  EXPECT_EQ(fp->CYExess, 0.5);
  EXPECT_EQ(g->GetDescription(), "MELF Diode, 2-Leads, Body 3.5x1.6mm, IPC Low Density");

  // With name and description calculation off, a typed name and NamePrefix survive the calculation
  // even though the subtype changed.
  fp->CalculateFootprintNameAndDescription = false;
  g->NamePrefix = "KEEP";
  fp->CompSubType = 1;
  g->SetFootprintName("Typed");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "Typed");
  EXPECT_EQ(g->NamePrefix, "KEEP");
}

// ---------------------------------------------------------------- drawing

TEST(MELFDrawing, DefaultDiodeWithPin1) {
  auto g = Fresh();
  g->Calculate();
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  // The centre is half of pad 2's x (3.25 / 2 = 1.625) and half of Xmax 1.85 below the axis
  // (−0.925).
  EXPECT_FLOAT_EQ(g->CentreX, 1.625f);
  EXPECT_FLOAT_EQ(g->CentreY, -0.925f);
  EXPECT_FLOAT_EQ(c.PadNamed("2")->X, 3.25f);
  const auto fills = Silk(c, "fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_FLOAT_EQ(fills[0].X, 1.625f - 0.6f);
  EXPECT_FLOAT_EQ(fills[0].X2, 1.625f - 0.6f + 0.55f);
  const auto lines = Silk(c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FLOAT_EQ(lines[2].X, 1.625f - 0.6f);
  const auto band = c.OnLayer("fill", 69);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_FLOAT_EQ(band[0].X, 1.625f - 1.85f);
  // The band's width is 0.1345 of the body length Aref 3.7.
  EXPECT_FLOAT_EQ(band[0].X2 - band[0].X, 0.1345f * 3.7f);
  EXPECT_EQ(c.Of("cross")[0].SizeX, 1.0f);
  const auto body = c.Of("body")[0];
  EXPECT_EQ(body.Overall, 1.7f);
  EXPECT_FLOAT_EQ(body.Points[0].X, 1.625f - 1.85f);
  EXPECT_FLOAT_EQ(body.Points[0].Y, -0.925f - 0.85f);
}

TEST(MELFDrawing, MarksByKindAndRoom) {
  struct {
    int Type;
    const char* Polarity;
    double Gmin, R1;
    const char* Silk;  // kinds on the overlay
    size_t Bands;
  } rows[] = {
      {0, "2", 2.0, 1.2, "track track fill track", 1},
      {0, "1", 1.5, 1.2, "track track track", 1},  // no room: 1.1 < 1.4, so the outer line
      {0, "1", 2.0, 0.5, "track track track", 1},  // 0.55 or less: edge line only
      {1, "1", 2.0, 1.2, "track track track track", 0},
      {0, "3", 2.0, 1.2, "track track", 0},
      {0, "1", 0.8, 0.0, "track", 1},
      {1, "1", 0.8, 0.0, "", 0},
  };
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* fp = g->FootprintDef();
    // No Calculate here: the values are set directly and drawn as they stand.
    fp->CompSubType = r.Type, fp->Polarity = r.Polarity, fp->Gmin = r.Gmin, fp->R1ref = r.R1;
    // R2ref is given Xmax's default whenever the row has a silkscreen offset, and 0 otherwise.
    fp->R2ref = r.R1 > 0 ? 1.85 : 0;
    TFillRecordingCanvas c;
    g->DrawFootprint(c);
    std::string kinds;
    for (const auto& d : c.Items)
      if (d.Layer == 33) kinds += (kinds.empty() ? "" : " ") + d.Kind;
    EXPECT_EQ(kinds, r.Silk) << r.Type << r.Polarity << r.Gmin << " " << r.R1;
    EXPECT_EQ(c.OnLayer("fill", 69).size(), r.Bands);
  }
  // The outer line lies 0.2 beyond pad 2's outer end.
  auto g = Fresh();
  g->FootprintDef()->Polarity = "2";
  g->FootprintDef()->R1ref = 0;
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_FLOAT_EQ(Silk(c)[0].X, 3.3f + 0.65f + 0.2f + 0.1f);
}

TEST(MELFDrawing, SmallAssemblyShrinksTheCrossAndFlagsSwitchOff) {
  auto g = Fresh();
  g->FootprintDef()->Aref = 0.9, g->FootprintDef()->Bref = 1.2;
  g->SetSilkscreenEnabled(false);
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  // A body length of 0.9, under the default cross size of 1.0, shrinks the cross to 0.9.
  EXPECT_EQ(c.Of("cross")[0].SizeX, 0.9f);
  EXPECT_TRUE(Silk(c).empty());
  // With silkscreen, courtyard, assembly and body all off, only the two pads are drawn.
  g->SetCourtyardEnabled(false), g->SetAssemblyEnabled(false), g->SetComponentBodyEnabled(false);
  TFillRecordingCanvas bare;
  g->DrawFootprint(bare);
  EXPECT_EQ(bare.Kinds(), "pad pad");
}

// ---------------------------------------------------------------- options store and library

class MELFHost : public DualRowHostFixture {};

TEST_F(MELFHost, KeysPrefixAndRoundTrip) {
  {
    // This generator keeps the default SaveOnDestroy, so its changed values are written under the
    // "MELF Component" sections when it is freed.
    auto g = TFootprintGenerator::CreateGenerator<Gen>("MELF Component", nullptr, nullptr);
    g->FootprintDef()->Polarity = "7";
    g->FootprintDef()->CompSubType = 1;
    g->PackageDef()->Lmax = 5.9;
    // Freed inside the block so the store is written before the keys are checked.
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Lmin", "Lmax", "Wmin", "Wmax", "Smin", "Smax", "Tmin", "Tmax", "Amax", "A1min", "F", "P",
                          "JTmin", "JHmin", "JSmin", "CL", "CS", "CW", "DensityLevel"})
    EXPECT_TRUE(Stored("MELF Component Package Data", key)) << key;
  for (const char* key : {"Zmax", "Gmin", "Xmax", "Yref", "Cref", "CYExess", "V1ref", "V2ref", "R1ref", "R2ref", "Aref",
                          "Bref", "Height", "Polarity", "CompSubType", "CalculateFootprint", "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("MELF Component Footprint Data", key)) << key;
  // The MELF package section stores no Nref.
  EXPECT_FALSE(Stored("MELF Component Package Data", "Nref"));
  auto g = TFootprintGenerator::CreateGenerator<Gen>("MELF Component", nullptr, nullptr);
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->FootprintDef()->Polarity, "7");
  EXPECT_EQ(g->FootprintDef()->CompSubType, 1);
  // A new generator with the same prefix reads back the values stored by the first.
  EXPECT_EQ(g->PackageDef()->Lmax, 5.9);
  // Another prefix reads other sections.
  auto other = TFootprintGenerator::CreateGenerator<Gen>("MELF Other", nullptr, nullptr);
  other->SaveOnDestroy = false;
  // Lmax 3.7 here shows that the value stored under the "MELF Component" prefix does not reach the
  // "MELF Other" sections.
  EXPECT_EQ(other->PackageDef()->Lmax, 3.7);
}

}  // namespace
