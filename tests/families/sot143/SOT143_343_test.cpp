// SOT143/343 family: stored values, calculation at every density level, the secondary pitch,
// the Calculate flags, name, description and the large-lead arrangements of the drawing.
#include <gtest/gtest.h>

#include <memory>

#include "DualRowTestSupport.h"
#include "FootprintGenerator_SOT143_343.h"
#include "PackageCheck.h"
#include "vcl/Graphics.h"

namespace {

using Gen = TFootprintGenerator_SOT143_343;

// Every test not run under the host fixture gets its generator here: the client is set to null
// first, then the generator is created under the "SOT143_343" key with both further arguments
// null.
TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("SOT143_343", nullptr, nullptr);
}

// The drawing cases are worked out at pitches of 1.9 and 1.7 mm; the pads follow the
// package's pitches, so the package is given those.
TFootprintGeneratorPtrOf<Gen> FreshDrawing() {
  auto g = Fresh();
  g->PackageDef()->Pitch = 1.9;
  // The secondary-pitch flag is cleared so that the Calculate each drawing test runs leaves Pitch1
  // at 1.7 and does not derive it; the calculation test shows Pitch1 untouched while this flag is
  // clear.
  g->FootprintDef()->CalculateSecondaryPitch = false;
  g->PackageDef()->Pitch1 = 1.7;
  return g;
}

// Checks the texts a generator gives before any Calculate, with the default package: the name ends
// in N and the secondary-pitch flag starts clear.
TEST(SOT143Generator, FreshGeneratorTextsAndPages) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "SOT143_343127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "SOT143/343");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Transistor");
  EXPECT_EQ(g->GetIncludedPackages(), "SOT143, SOT343");
  EXPECT_EQ(g->GetPageCount(), 10);
  TFrameInfo info;
  g->GetPageInfo(3, info);
  EXPECT_EQ(info.Title, "SOT143/343 Solder Fillets");
  EXPECT_EQ(info.Description, "Enter the required fillet values.");
  // Page 3 is in range; page 10, equal to the page count, is out of range and gives an empty
  // title.
  g->GetPageInfo(10, info);
  EXPECT_TRUE(info.Title.empty());
  // ValidatePage returns false when given a null page.
  EXPECT_FALSE(g->ValidatePage(nullptr));
  // The caller owns the returned bitmap, and the unique_ptr frees it at the end of the test.
  std::unique_ptr<vcl::TBitmap> picture(g->CreatePackageBitmap());
  EXPECT_FALSE(g->FootprintDef()->CalculateSecondaryPitch);
}

// Each row holds only the values that differ between density levels: Z, G, Y, C, CY, V1 and V2 are
// compared with Zmax, Gmin, Yref, Cref, CYExess, V1ref and V2ref, Letter with the density suffix
// and Density with the end of the description.
struct LevelCase {
  int Level;
  double Z, G, Y, C, CY, V1, V2;
  const char* Letter;
  const char* Density;
};

class SOT143Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SOT143Levels, DefaultPackage) {
  const auto& c = GetParam();
  auto g = Fresh();
  g->PackageDef()->DensityLevel = c.Level;
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  // CE is a derived double, so it is compared within 1e-12, while the pad widths and outline sizes
  // match exactly.
  EXPECT_NEAR(pk->CE, 0.54, 1e-12);
  EXPECT_DOUBLE_EQ(pk->Smin, 1.0);
  // Every row keeps Zmax = Cref + Yref and Gmin = Cref − Yref; at level 0 these are 2.2 + 1.6 =
  // 3.8 and 2.2 − 1.6 = 0.6.
  EXPECT_EQ(fp->Zmax, c.Z);
  EXPECT_EQ(fp->Gmin, c.G);
  EXPECT_EQ(fp->Xmax, 0.6);
  EXPECT_EQ(fp->X2max, 1.0);
  EXPECT_EQ(fp->Yref, c.Y);
  EXPECT_DOUBLE_EQ(fp->Cref, c.C);
  EXPECT_EQ(fp->R1ref, 1.4);
  EXPECT_EQ(fp->R2ref, 3.0);
  EXPECT_EQ(fp->Aref, 1.4);
  EXPECT_EQ(fp->Bref, 3.04);
  EXPECT_EQ(fp->CYExess, c.CY);
  // V1ref is Zmax plus twice CYExess in every row (3.8 + 2·0.5 = 4.8 at level 0), and V2ref sits
  // just above Bref plus twice CYExess (3.04 + 1.0 = 4.04 against 4.1).
  EXPECT_DOUBLE_EQ(fp->V1ref, c.V1);
  EXPECT_DOUBLE_EQ(fp->V2ref, c.V2);
  EXPECT_EQ(g->GetComponentBodyWidth(), 1.4);
  EXPECT_EQ(g->GetComponentBodyLength(), 3.04);
  EXPECT_EQ(fp->DensitySuffix, c.Letter);
  // The name carries the 1.92 mm primary pitch as 192, and only its final letter changes with the
  // level.
  EXPECT_EQ(g->GetFootprintName(), std::string("SOT192P237X120-4") + c.Letter);
  EXPECT_EQ(g->GetDescription(), std::string("SOT143, 4-Leads, Body 3.0x2.6mm (max), Pitch 1.92mm, ") + c.Density);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, SOT143Levels,
                         ::testing::Values(LevelCase{0, 3.8, 0.6, 1.6, 2.2, 0.5, 4.8, 4.1, "M", "IPC Low Density"},
                                           LevelCase{1, 3.4, 0.8, 1.3, 2.1, 0.25, 3.9, 3.6, "N", "IPC Medium Density"},
                                           LevelCase{2, 3.0, 1.0, 1.0, 2.0, 0.1, 3.2, 3.3, "L", "IPC High Density"}));

TEST(SOT143Calculation, SecondaryPitchSubTypeAndFlags) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  pk->E2 = 0.2;
  g->Calculate();
  EXPECT_EQ(pk->Pitch1, 1.72);  // not calculated while the flag is clear
  fp->CalculateSecondaryPitch = true;
  g->Calculate();
  // Setting the flag with E2 at 0.2 leaves Pitch1 at 1.72.
  EXPECT_DOUBLE_EQ(pk->Pitch1, 1.72);
  pk->E2 = 0.3;
  g->Calculate();
  // With the flag set, the derived pitch matches Pitch − E2 for the default 1.92 mm pitch: 1.92 −
  // 0.2 = 1.72 before, and 1.92 − 0.3 = 1.62 now.
  EXPECT_DOUBLE_EQ(pk->Pitch1, 1.62);
  // With two large leads e1 is taken as it stands, and the offset is not checked.
  pk->PinDIsLarge = true;
  pk->Pitch1 = 1.3;
  // E2 is pushed far out of range so that any use of it would show in Pitch1 or in the package
  // check.
  pk->E2 = -1e9;
  g->Calculate();
  EXPECT_EQ(pk->Pitch1, 1.3);
  TPackageCheck check;
  g->CheckPackage(check);
  // On failure the check's own text is printed, so the messages it produced are visible.
  EXPECT_TRUE(check.Empty()) << check.Text();
  pk->PinDIsLarge = false;
  pk->E2 = 0.3;
  g->Calculate();
  // Clearing pin D and restoring E2 brings the derivation back to 1.62.
  EXPECT_DOUBLE_EQ(pk->Pitch1, 1.62);
  // Sub-type 1 selects SOT343 in the description; 5 is out of range and falls back to SOT143
  // instead of failing.
  pk->CompSubType = 1;
  g->Calculate();
  // rfind from position 0 only matches at the start, so this tests the description's first words.
  EXPECT_EQ(g->GetDescription().rfind("SOT343, ", 0), 0u);
  pk->CompSubType = 5;  // hand-edited store
  g->Calculate();
  EXPECT_EQ(g->GetDescription().rfind("SOT143, ", 0), 0u);

  fp->CalculateFootprint = false;
  // With CalculateFootprint cleared, the typed Xmax, X2max, Yref and Cref must survive Calculate.
  fp->Xmax = 0.7, fp->X2max = 1.1, fp->Yref = 1.4, fp->Cref = 2.5;
  pk->Emin = 2.5;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 0.7);
  EXPECT_EQ(fp->X2max, 1.1);
  EXPECT_EQ(fp->Yref, 1.4);
  EXPECT_EQ(fp->Cref, 2.5);
  // Zmax is not among the kept values: with Emin raised to 2.5 it reads 3.45, which is neither the
  // default 3.4 nor Cref + Yref = 3.9.
  EXPECT_EQ(fp->Zmax, 3.45);

  fp->CalculateDefaultTolerances = false;
  fp->CalculateFootprintValuesFromFillets = false;
  // With both flags cleared, the typed fillet goals, CYExess and JTmin must survive a change to
  // density level 2, whose table values differ.
  pk->F = 0.3, pk->P = 0.2, fp->CYExess = 0.6, pk->JTmin = 0.9;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->F, 0.3);
  EXPECT_EQ(pk->P, 0.2);
  EXPECT_EQ(fp->CYExess, 0.6);
  EXPECT_EQ(pk->JTmin, 0.9);
  // The density suffix still follows the new level even though its goals were not applied.
  EXPECT_EQ(g->GetFootprintName().back(), 'L');
}

// ---------------------------------------------------------------- drawing

struct PadAt {
  // Expected pad: its designator, its centre and its SizeX width. SizeY is checked apart, being
  // the same for every pad.
  const char* Name;
  float X, Y, W;
};

// A missing pad records a failure naming it and yields a default TDrawn, so the caller's
// comparisons fail rather than dereferencing null.
TDrawn PadOf(const TRecordingCanvas& c, const char* Name) {
  const TDrawn* d = c.PadNamed(Name);
  EXPECT_TRUE(d) << Name;
  return d ? *d : TDrawn{};
}

TEST(SOT143Drawing, DefaultFootprint) {
  auto g = FreshDrawing();
  g->Calculate();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  // The items come in a fixed order: four pads, the pin-1 dot, two tracks, then the rects, the
  // cross and the body.
  EXPECT_EQ(c.Kinds(), "pad pad pad pad arc track track rect cross rect body");
  // The centre lies midway between columns and rows: 2.1 / 2 = 1.05 across and −1.9 / 2 = −0.95
  // down.
  EXPECT_FLOAT_EQ(g->CentreX, 1.05f);
  EXPECT_FLOAT_EQ(g->CentreY, -0.95f);
  // Pad 1 is the 1.0 mm wide pad, and its column is spaced at P1, so it sits 1.7 above pad 2: −1.9
  // + 1.7 = −0.2. Pads 3 and 4 stand 1.9 apart, the columns are 2.1 (Cref) apart, and every pad is
  // 1.3 (Yref) long.
  const PadAt want[] = {{"1", 0, -0.2f, 1.0f}, {"2", 0, -1.9f, 0.6f}, {"3", 2.1f, -1.9f, 0.6f}, {"4", 2.1f, 0, 0.6f}};
  for (const auto& w : want) {
    const TDrawn p = PadOf(c, w.Name);
    EXPECT_NEAR(p.X, w.X, 1e-6) << w.Name;
    EXPECT_NEAR(p.Y, w.Y, 1e-6) << w.Name;
    EXPECT_FLOAT_EQ(p.SizeX, w.W) << w.Name;
    EXPECT_FLOAT_EQ(p.SizeY, 1.3f) << w.Name;
    EXPECT_EQ(p.Shape, 2);
    EXPECT_EQ(p.Rotation, 90.0f);
  }
  const auto dot = c.Of("arc")[0];
  EXPECT_FLOAT_EQ(dot.X, 0);
  // The dot lies beyond pad 1 by half of pad 1's 1.0 width plus 0.55: −0.2 + 0.5 + 0.55 = 0.85.
  EXPECT_FLOAT_EQ(dot.Y, 0.85f);
  const auto t = c.Of("track");
  // The tracks span R1ref 1.4 across and R2ref 3.0 down about the centre: −0.95 ± 1.5 gives 0.55
  // and −2.45.
  EXPECT_FLOAT_EQ(t[0].Y, 0.55f);
  EXPECT_FLOAT_EQ(t[1].Y, -2.45f);
  EXPECT_FLOAT_EQ(t[0].X, 0.35f);
  EXPECT_FLOAT_EQ(t[0].X2, 1.75f);
  const auto r = c.Of("rect");
  // The first rect is 3.9 × 3.6, the level-1 V1ref × V2ref, centred on (1.05, −0.95): 1.05 ± 1.95
  // and −0.95 ± 1.8.
  EXPECT_FLOAT_EQ(r[0].X, -0.9f);
  EXPECT_FLOAT_EQ(r[0].Y, 0.85f);
  EXPECT_FLOAT_EQ(r[0].X2, 3.0f);
  EXPECT_FLOAT_EQ(r[0].Y2, -2.75f);
  // The second rect is the 1.4 × 3.04 outline (Aref × Bref): −0.95 ± 1.52 gives 0.57 and −2.47.
  EXPECT_FLOAT_EQ(r[1].X, 0.35f);
  EXPECT_FLOAT_EQ(r[1].Y, 0.57f);
  EXPECT_FLOAT_EQ(r[1].X2, 1.75f);
  EXPECT_FLOAT_EQ(r[1].Y2, -2.47f);
}

// A row gives the large-lead flags for pins A to D and the four pads expected with them.
struct ArrangementCase {
  bool A, B, C, D;
  PadAt Pads[4];
};

class SOT143Arrangements : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(SOT143Arrangements, PadsOfEachLargeLeadArrangement) {
  const auto& c = GetParam();
  auto g = FreshDrawing();
  g->Calculate();
  auto* pk = g->PackageDef();
  // The flags are set after Calculate and read by the drawing directly, with no recalculation in
  // between.
  pk->PinAIsLarge = c.A, pk->PinBIsLarge = c.B, pk->PinCIsLarge = c.C, pk->PinDIsLarge = c.D;
  TRecordingCanvas canvas;
  g->DrawFootprint(canvas);
  for (const auto& w : c.Pads) {
    const TDrawn p = PadOf(canvas, w.Name);
    EXPECT_NEAR(p.X, w.X, 1e-6) << w.Name;
    EXPECT_NEAR(p.Y, w.Y, 1e-6) << w.Name;
    EXPECT_FLOAT_EQ(p.SizeX, w.W) << w.Name;
  }
}

// Pt 1.9, P1 1.7, C 2.1, X 0.6, X2 1.0.
INSTANTIATE_TEST_SUITE_P(
    Arrangements, SOT143Arrangements,
    ::testing::Values(
        ArrangementCase{false, false, false, false, {{"1", 0, -0.2f, 1}, {"2", 0, -1.9f, .6f}, {"3", 2.1f, -1.9f, .6f}, {"4", 2.1f, 0, .6f}}},
        ArrangementCase{false, true, false, false, {{"1", 0, 0, .6f}, {"2", 0, -1.7f, 1}, {"3", 2.1f, -1.9f, .6f}, {"4", 2.1f, 0, .6f}}},
        ArrangementCase{false, false, true, false, {{"1", 0, 0, .6f}, {"2", 0, -1.9f, .6f}, {"3", 2.1f, -1.7f, 1}, {"4", 2.1f, 0, .6f}}},
        ArrangementCase{false, false, false, true, {{"1", 0, 0, .6f}, {"2", 0, -1.9f, .6f}, {"3", 2.1f, -1.9f, .6f}, {"4", 2.1f, -0.2f, 1}}},
        // Two large leads: both columns at P1, the pitch drawn nowhere.
        ArrangementCase{true, false, false, true,
                        {{"1", 0, 0, 1}, {"2", 0, -1.7f, .6f}, {"3", 2.1f, -1.7f, .6f}, {"4", 2.1f, 0, 1}}},
        ArrangementCase{false, true, true, false,
                        {{"1", 0, 0, .6f}, {"2", 0, -1.7f, 1}, {"3", 2.1f, -1.7f, 1}, {"4", 2.1f, 0, .6f}}},
        // Three large leads: drawn as A large.
        ArrangementCase{true, true, true, false, {{"1", 0, -0.2f, 1}, {"2", 0, -1.9f, .6f}, {"3", 2.1f, -1.9f, .6f}, {"4", 2.1f, 0, .6f}}}));

// The name, the description and the centre (the reference point) give the pitch the lands are
// drawn with: the secondary pitch once both columns stand at it.
TEST(SOT143Drawing, NameDescriptionAndCentreFollowTheDrawnPitch) {
  // Each case gives the large-lead flags, the expected name, the pitch text in the description and
  // CentreY.
  struct {
    bool A, B, C, D;
    const char* Name;
    const char* Pitch;
    float CentreY;
  } cases[] = {{true, false, false, false, "SOT192P237X120-4N", "Pitch 1.92mm", -0.96f},
               {false, false, true, false, "SOT192P237X120-4N", "Pitch 1.92mm", -0.96f},
               {true, false, false, true, "SOT130P237X120-4N", "Pitch 1.30mm", -0.65f},
               {false, true, true, false, "SOT130P237X120-4N", "Pitch 1.30mm", -0.65f}};
  for (const auto& c : cases) {
    // Each case starts from a fresh generator, so no flag carries over from the case before.
    auto g = Fresh();
    auto* pk = g->PackageDef();
    pk->Pitch = 1.92;
    // The secondary-pitch flag starts clear, so Pitch1 stays at 1.3 through Calculate.
    pk->Pitch1 = 1.3;
    pk->PinAIsLarge = c.A, pk->PinBIsLarge = c.B, pk->PinCIsLarge = c.C, pk->PinDIsLarge = c.D;
    g->Calculate();
    EXPECT_EQ(g->GetFootprintName(), c.Name) << c.Name;
    EXPECT_NE(g->GetDescription().find(c.Pitch), std::string::npos) << g->GetDescription();
    TRecordingCanvas canvas;
    g->DrawFootprint(canvas);
    // One large lead keeps the 1.92 pitch (−1.92 / 2 = −0.96). Two large leads, A with D or B with
    // C, switch to 1.30 (−1.3 / 2 = −0.65).
    EXPECT_FLOAT_EQ(g->CentreY, c.CentreY) << c.Name;
  }
}

TEST(SOT143Drawing, DotFollowsDesignatorOneAndSwitches) {
  auto g = FreshDrawing();
  g->Calculate();
  auto* pk = g->PackageDef();
  pk->PinAIsLarge = false, pk->PinCIsLarge = true;
  // Designator 1 is moved to pin C, now the large lead. The dot follows pad C at (2.1, −1.7) and
  // goes below it by half the 1.0 width plus 0.55, giving −2.75.
  pk->PinANumber = 3, pk->PinCNumber = 1;
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_FLOAT_EQ(c.Of("arc")[0].X, 2.1f);
  EXPECT_FLOAT_EQ(c.Of("arc")[0].Y, -1.7f - 0.5f - 0.55f);
  // Once no pin carries number 1, the dot falls to (−1, −1).
  pk->PinCNumber = 7;
  g->SetAssemblyEnabled(false);
  g->SetCourtyardEnabled(false);
  // With assembly, courtyard and body off, the rects, cross and body drop out; the tracks and the
  // dot remain.
  g->SetComponentBodyEnabled(false);
  TRecordingCanvas none;
  g->DrawFootprint(none);
  EXPECT_EQ(none.Kinds(), "pad pad pad pad arc track track");
  EXPECT_EQ(none.Of("arc")[0].X, -1.0f);
  EXPECT_EQ(none.Of("arc")[0].Y, -1.0f);
}

// ---------------------------------------------------------------- options store and library

class SOT143Host : public DualRowHostFixture {};

TEST_F(SOT143Host, ValuesAreSavedUnderTheirKeysAndLoadedByTheNextGenerator) {
  {
    // The block ends in Free, so the values are in the store before the checks below read it.
    auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT143_343", nullptr, nullptr);
    g->PackageDef()->PinDIsLarge = true;
    g->PackageDef()->LargePinCount = 2;
    g->FootprintDef()->CalculateSecondaryPitch = true;
    g->FootprintDef()->CalculateAssembly = false;
    g->FootprintDef()->Aref = 1.23;
    g->FootprintDef()->Bref = 2.34;
    TFootprintGenerator::Free(std::move(g));
  }
  // Every listed package key must be present under the package section.
  for (const char* key : {"Smin", "Smax", "Bmin", "Bmax", "B2min", "B2max", "Lmin", "Lmax", "Emin", "Emax", "Dmin",
                          "Dmax", "E1min", "E1max", "E2", "Amax", "A1min", "Nref", "Pitch", "Pitch1", "PinANumber",
                          "PinBNumber", "PinCNumber", "PinDNumber", "PinAIsLarge", "PinBIsLarge", "PinCIsLarge",
                          "PinDIsLarge", "F", "P", "JTmin", "JHmin", "JSmin", "CE", "CS", "CB", "CB2",
                          "DensityLevel", "CompSubType", "LargePinCount"})
    EXPECT_TRUE(Stored("SOT143_343 Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "X2max", "Yref", "Cref", "Pref", "P1ref", "CYExess", "V1ref", "V2ref",
        "R1ref", "R2ref", "Aref", "Bref", "Height", "CalculateAssembly", "CalculateComponentBody",
        "CalculateCompTolerances", "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets",
        "CalculateDefaultTolerances", "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled", "CalculateSecondaryPitch"})
    EXPECT_TRUE(Stored("SOT143_343 Footprint Data", key)) << key;
  // A raw "7" written for PinBIsLarge is read back by the next generator as true.
  Options().WriteRaw("Patternsmith", "SOT143_343 Package Data", "PinBIsLarge", "7");
  auto g = TFootprintGenerator::CreateGenerator<Gen>("SOT143_343", nullptr, nullptr);
  // SaveOnDestroy is cleared so that this generator does not write its values back over the store.
  g->SaveOnDestroy = false;
  EXPECT_TRUE(g->PackageDef()->PinDIsLarge);
  EXPECT_TRUE(g->PackageDef()->PinBIsLarge);
  // The large-lead flags, LargePinCount and the secondary-pitch flag load as they were saved.
  EXPECT_EQ(g->PackageDef()->LargePinCount, 2);
  EXPECT_TRUE(g->FootprintDef()->CalculateSecondaryPitch);
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "SOT143_343 Footprint Data", "Aref"), "1.23");
  // A package's "Use calculated" boxes are stored but start ticked at each run: the assembly
  // outline is this package's own.
  EXPECT_TRUE(g->FootprintDef()->CalculateAssembly);
  EXPECT_NE(g->FootprintDef()->Aref, 1.23);
  EXPECT_NE(g->FootprintDef()->Bref, 2.34);
}

}  // namespace
