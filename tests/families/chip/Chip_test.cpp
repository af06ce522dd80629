// Chip component family: definitions, goal tables, calculation, name, description, drawing,
// the options store and the library output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "FootprintGenerator_Chip2PinSM.h"
#include "TwoTermTestSupport.h"

namespace {

using Gen = TFootprintGenerator_Chip2PinSM;

TFootprintGeneratorPtrOf<Gen> Fresh() {
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<Gen>("Chip2PinSM", nullptr, nullptr);
}

// Before Calculate the name is the one set at creation. Afterwards it is derived as CAPC1005X06N,
// where 10 and 05 match the 1.0x0.5 body in the description and N is the medium-density suffix.
// Cref is Gmin + Yref (0.4 + 0.8 = 1.2) and is compared with EXPECT_DOUBLE_EQ. Table goals and
// rounded pad sizes are compared exactly. The body width and length getters return Aref and Bref.
TEST(ChipGenerator, FreshGeneratorIsTheDefaultCapacitor) {
  auto g = Fresh();
  EXPECT_EQ(g->GetFootprintName(), "Chip2PinSM127P600-8N");
  EXPECT_EQ(g->GetPadShape(), 2);
  EXPECT_EQ(g->GetTypeName(), "CHIP");
  EXPECT_EQ(g->GetTypeDescription(), "Chip Components, 2-Pins");
  EXPECT_EQ(g->GetIncludedPackages(), "Capacitor, Inductor, Resistor");
  EXPECT_EQ(g->GetPageCount(), 9);
  g->Calculate();
  const auto* pk = g->PackageDef();
  const auto* fp = g->FootprintDef();
  EXPECT_DOUBLE_EQ(pk->CL, 0.2);
  EXPECT_DOUBLE_EQ(pk->Smin, 0.3);
  EXPECT_EQ(pk->JSmin, -0.02);
  EXPECT_EQ(pk->JTmin, 0.43);
  EXPECT_EQ(pk->JHmin, -0.06);
  EXPECT_EQ(pk->Nref, 2);
  EXPECT_EQ(fp->Zmax, 2.0);
  EXPECT_EQ(fp->Gmin, 0.4);
  EXPECT_EQ(fp->Yref, 0.8);
  EXPECT_EQ(fp->Xmax, 0.6);
  EXPECT_DOUBLE_EQ(fp->Cref, 1.2);
  EXPECT_EQ(fp->R1ref, 0.0);
  EXPECT_EQ(fp->R2ref, 0.0);
  EXPECT_EQ(fp->CYExess, 0.25);
  EXPECT_DOUBLE_EQ(fp->V1ref, 2.5);
  EXPECT_DOUBLE_EQ(fp->V2ref, 1.1);
  EXPECT_EQ(fp->Aref, 1.1);
  EXPECT_EQ(fp->Bref, 0.6);
  EXPECT_EQ(g->GetComponentBodyWidth(), 1.1);
  EXPECT_EQ(g->GetComponentBodyLength(), 0.6);
  EXPECT_TRUE(fp->Polarity.empty());
  EXPECT_EQ(g->GetFootprintName(), "CAPC1005X06N");
  EXPECT_EQ(g->GetDescription(), "Chip Capacitor, 2-Leads, Body 1.0x0.5mm, IPC Medium Density");
}

// Page indices run from 0 to GetPageCount() - 1, which is 8. Both -1 and 9 give a record with a
// null frame and empty texts. A null frame makes ValidatePage and LoadPage return false.
TEST(ChipGenerator, PageListAndForeignFrames) {
  auto g = Fresh();
  TFrameInfo info;
  g->GetPageInfo(0, info);
  EXPECT_EQ(info.Title, "Chip Component Package Dimensions");
  g->GetPageInfo(3, info);
  EXPECT_EQ(info.Title, "Chip Component Component Tolerances");
  EXPECT_EQ(info.Description, "Enter the required package values.");
  g->GetPageInfo(8, info);
  EXPECT_EQ(info.Title, "Chip Component Footprint Description");
  EXPECT_EQ(info.Description,
            "The footprint values can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  for (int i : {-1, 9}) {
    g->GetPageInfo(i, info);
    EXPECT_TRUE(info.Frame == nullptr && info.Title.empty() && info.Description.empty()) << i;
  }
  EXPECT_FALSE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
}

// Level 0 sets excess 0.5, level 1 sets 0.25 and level 2 sets 0.1. Levels 3 and -1 change nothing,
// so the 0.1 left by level 2 remains.
TEST(ChipGenerator, CourtyardExcessByLevelAndOtherLevelsLeaveIt) {
  auto g = Fresh();
  for (auto [level, excess] : {std::pair{0, 0.5}, {1, 0.25}, {2, 0.1}}) {
    g->ApplyCourtyardExcess(level);
    EXPECT_EQ(g->FootprintDef()->CYExess, excess);
  }
  g->ApplyCourtyardExcess(3);
  g->ApplyCourtyardExcess(-1);
  EXPECT_EQ(g->FootprintDef()->CYExess, 0.1);
}

// One goal-table check. Type is the component subtype (0 capacitor, 1 inductor, 2 resistor, as the
// name prefix test shows). Level is the density level. Lmax, Wmax and Tmax select the table row.
// JT, JH and JS are the expected toe, heel and side goals.
struct GoalCase {
  int Type, Level;
  double Lmax, Wmax, Tmax;
  double JT, JH, JS;
};

class ChipGoals : public ::testing::TestWithParam<GoalCase> {};

// ApplyDensityLevel reads the subtype and body maxima, takes the first matching row of that type's
// table and writes the three goals into the package. It also sets DensitySuffix to the level's
// letter, indexing "MNL" (0 gives M, 2 gives L). It returns true for every case listed.
TEST_P(ChipGoals, FirstMatchingRowOfTheTypeTables) {
  const auto& c = GetParam();
  auto g = Fresh();
  auto* pk = g->PackageDef();
  g->FootprintDef()->CompSubType = c.Type;
  pk->Lmax = c.Lmax, pk->Wmax = c.Wmax, pk->Tmax = c.Tmax;
  EXPECT_TRUE(g->ApplyDensityLevel(c.Level));
  EXPECT_EQ(pk->JTmin, c.JT);
  EXPECT_EQ(pk->JHmin, c.JH);
  EXPECT_EQ(pk->JSmin, c.JS);
  EXPECT_EQ(g->FootprintDef()->DensitySuffix, std::string(1, "MNL"[c.Level]));
}

// The first two capacitor cases share one row but differ in level, so only the column changes: toe
// 0.63 at level 0 and 0.23 at level 2.
INSTANTIATE_TEST_SUITE_P(
    Tables, ChipGoals,
    ::testing::Values(
        // capacitor: the upper bound is exclusive, so 1.21 and 1.03 take the next rows
        GoalCase{0, 0, 1.1, 0.6, 0.3, 0.63, -0.06, 0.03}, GoalCase{0, 2, 1.1, 0.6, 0.3, 0.23, -0.06, -0.07},
        GoalCase{0, 1, 1.21, 1.03, 0.3, 0.42, -0.08, 0.01}, GoalCase{0, 1, 6.4, 6.5, 0.3, 0.43, -0.05, -0.01},
        GoalCase{0, 0, 4.1, 4.33, 0.3, 0.59, -0.05, 0.06},
        // inductor: side goal by level; heel forced by the length to band ratio
        GoalCase{1, 0, 1.0, 0.5, 0.1, 0.64, 0.03, 0.04}, GoalCase{1, 1, 2.0, 1.0, 1.0, 0.41, -0.2, -0.01},
        GoalCase{1, 2, 2.8, 1.0, 1.0, 0.24, -0.1, -0.06}, GoalCase{1, 1, 2.5, 1.0, 1.0, 0.41, -0.2, -0.01},
        GoalCase{1, 1, 3.1, 1.0, 1.0, 0.44, -0.06, -0.01}, GoalCase{1, 1, 6.0, 1.0, 0.5, 0.44, -0.25, -0.01},
        // resistor
        GoalCase{2, 1, 0.6, 0.3, 0.1, 0.43, -0.04, -0.02}, GoalCase{2, 0, 0.87, 0.47, 0.1, 0.61, -0.02, 0.07},
        GoalCase{2, 2, 6.4, 3.2, 0.5, 0.16, -0.08, -0.04}));

// Pads and spacing from the fillet goals at the outer density levels, worked out by hand: Z
// from the toe row, G from the heel row, X from the side row, each with the root-sum-square of
// the part's tolerance, F 0.1 and P 0.1; Y = Round((Z - G) / 0.1) x 0.05, C = Y + G.
struct LevelCase {
  // Label printed with each failed expectation, so the failing case can be told apart within the
  // loop.
  const char* What;
  int Type, Level;
  double Lmin, Lmax, Wmin, Wmax, Tmin, Tmax;
  // Expected pad values: Z and G are the outer and inner pad extents, Y and X the pad length and
  // width, and C the centre distance. C always equals Y + G, for example 1.35 + 1.9 = 3.25.
  double Z, G, Y, X, C;
};

TEST(ChipGenerator, PadsAtDensityLevelsZeroAndTwo) {
  // 3216 capacitor, Wmax 1.8 (side row 1.03-2.43) and Lmax 3.4 (toe/heel row 2.58-4.1);
  // CL 0.4, CS = sqrt(0.16 + 2 x 0.09) = 0.5831, Smin 1.8, Smax 2.3831:
  //   M (toe 0.59, heel -0.06, side 0.06): Z = 3.0 + 1.18 + sqrt(0.16 + 0.02) = 4.6043 -> 4.60;
  //     G = 2.3831 + 0.12 - sqrt(0.34 + 0.02) = 1.9031 -> 1.9; Y = Round(27) x 0.05 = 1.35;
  //     X = 1.4 + 0.12 + sqrt(0.18) = 1.9443 -> 1.95
  //   L (toe 0.19, side -0.04): Z 3.8043 -> 3.80; Y = Round(19) x 0.05 = 0.95; X 1.7443 -> 1.75
  // 2012 resistor, Wmax 1.35 (side row 1.18-1.58), Lmax 2.1 (row 1.4-3.43); CS 0.3464, Smax 1.3464:
  //   M (0.63, -0.06, 0.03): Z = 1.9 + 1.26 + sqrt(0.06) = 3.4049 -> 3.40;
  //     G = 1.3464 + 0.12 - sqrt(0.14) = 1.0922 -> 1.1; X = 1.15 + 0.06 + 0.2449 = 1.4549 -> 1.45
  //   L (0.23, -0.06, -0.07): Z 2.6049 -> 2.60; X = 1.15 - 0.14 + 0.2449 = 1.2549 -> 1.25
  const LevelCase cases[] = {
      {"capacitor M", 0, 0, 3.0, 3.4, 1.4, 1.8, 0.3, 0.6, 4.60, 1.9, 1.35, 1.95, 3.25},
      {"capacitor L", 0, 2, 3.0, 3.4, 1.4, 1.8, 0.3, 0.6, 3.80, 1.9, 0.95, 1.75, 2.85},
      {"resistor M", 2, 0, 1.9, 2.1, 1.15, 1.35, 0.25, 0.45, 3.40, 1.1, 1.15, 1.45, 2.25},
      {"resistor L", 2, 2, 1.9, 2.1, 1.15, 1.35, 0.25, 0.45, 2.60, 1.1, 0.75, 1.25, 1.85},
  };
  // Each case starts from a fresh generator so that fields not set here keep their defaults, such
  // as the F and P of 0.1 used in the sums above. No case sees values left by the previous one.
  for (const auto& c : cases) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    auto* fp = g->FootprintDef();
    fp->CompSubType = c.Type;
    // DensityLevel is set directly rather than through ApplyDensityLevel. Calculate then looks the
    // goals up itself, from this level and the sizes set on the next line.
    pk->DensityLevel = c.Level;
    pk->Lmin = c.Lmin, pk->Lmax = c.Lmax, pk->Wmin = c.Wmin, pk->Wmax = c.Wmax, pk->Tmin = c.Tmin, pk->Tmax = c.Tmax;
    g->Calculate();
    // Rounded results such as 4.60 are not exact in binary floating point, so they are compared
    // within 1e-9 instead of with EXPECT_EQ.
    EXPECT_NEAR(fp->Zmax, c.Z, 1e-9) << c.What;
    EXPECT_NEAR(fp->Gmin, c.G, 1e-9) << c.What;
    EXPECT_NEAR(fp->Yref, c.Y, 1e-9) << c.What;
    EXPECT_NEAR(fp->Xmax, c.X, 1e-9) << c.What;
    EXPECT_NEAR(fp->Cref, c.C, 1e-9) << c.What;
  }
}

// Subtype 7 is outside the three tables, so Calculate sets all three goals to 0 instead of keeping
// the creation's 0.43/-0.06/-0.02. The name keeps the prefix the previous naming left. The
// description has no type text in front, so it begins with ", 2-Leads,".
TEST(ChipGenerator, UnknownTypeHasNoTableNoPrefixAndNoTypeText) {
  auto g = Fresh();
  g->FootprintDef()->CompSubType = 7;
  g->Calculate();
  EXPECT_EQ(g->PackageDef()->JTmin, 0.0);
  EXPECT_EQ(g->PackageDef()->JHmin, 0.0);
  EXPECT_EQ(g->PackageDef()->JSmin, 0.0);
  // The prefix stays what the last name left.
  EXPECT_EQ(g->GetFootprintName().substr(0, 4), "CAPC");
  EXPECT_EQ(g->GetDescription().substr(0, 10), ", 2-Leads,");
}

// With the component tolerance calculation switched off, the zero Tmax reaches the inductor's heel
// lookup, which uses the length to band ratio. Calculate then throws std::domain_error instead of
// producing pads.
TEST(ChipGenerator, InductorWithoutBandWidthIsInvalidData) {
  auto g = Fresh();
  g->FootprintDef()->CompSubType = 1;
  g->PackageDef()->Tmax = 0;
  g->FootprintDef()->CalculateCompTolerances = false;
  EXPECT_THROW(g->Calculate(), std::domain_error);
}

// Any non-empty Polarity on a capacitor inserts P after CAPC; "1" and "x" act the same. The
// inductor and resistor prefixes ignore polarity. The description text depends only on the
// subtype.
TEST(ChipGenerator, NamePrefixByTypeAndPolarity) {
  struct {
    int Type;
    const char* Polarity;
    const char* Name;
    const char* Text;
  } rows[] = {{0, "", "CAPC1005X06N", "Chip Capacitor"},  {0, "1", "CAPCP1005X06N", "Chip Capacitor"},
              {0, "x", "CAPCP1005X06N", "Chip Capacitor"}, {1, "2", "INDC1005X06N", "Chip Inductor"},
              {2, "1", "RESC1005X06N", "Chip Resistor"}};
  for (const auto& r : rows) {
    auto g = Fresh();
    g->FootprintDef()->CompSubType = r.Type;
    g->FootprintDef()->Polarity = r.Polarity;
    // Tmax is set nonzero so the inductor row has a band width, avoiding the domain error shown
    // above. It is set for every row so the rows differ only in type and polarity.
    g->PackageDef()->Tmax = 0.3;
    g->Calculate();
    EXPECT_EQ(g->GetFootprintName(), r.Name) << r.Type << r.Polarity;
    EXPECT_EQ(g->GetDescription(), std::string(r.Text) + ", 2-Leads, Body 1.0x0.5mm, IPC Medium Density");
  }
}

// TwoDigitCode writes a length as tenths of a millimetre with at least two digits: 0.5 gives 05,
// 0.04 rounds to 00, and 12.5 takes three digits. MeanOf(1.6, 1.7) gives 16. A value too large to
// write throws EFootprintBuildError instead of returning text.
TEST(ChipGenerator, TwoDigitCodes) {
  EXPECT_EQ(TwoDigitCode("v", 12.5L), "125");
  EXPECT_EQ(TwoDigitCode("v", 0.04L), "00");
  EXPECT_EQ(TwoDigitCode("v", 0.5L), "05");
  EXPECT_EQ(TwoDigitCode("v", 0.25L), "02");  // an exact half goes to the even digit
  EXPECT_EQ(TwoDigitCode("v", MeanOf(1.6, 1.7)), "16");
  EXPECT_THROW(TwoDigitCode("v", 1e300L), EFootprintBuildError);
  auto g = Fresh();
  // The mean length (12.4 + 12.6) / 2 = 12.5 becomes 125, so the name carries a three-digit length
  // code.
  g->PackageDef()->Lmin = 12.4, g->PackageDef()->Lmax = 12.6;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "CAPC12505X06N");
}

// With CalculateFootprintValuesFromFillets cleared, Calculate keeps the hand-set goals and the
// suffix. The level still reaches the parts that read DensityLevel directly: the name's last
// letter, the courtyard excess and the description's density text.
TEST(ChipGenerator, ClearedFlagsKeepTheirValues) {
  auto g = Fresh();
  auto* pk = g->PackageDef();
  auto* fp = g->FootprintDef();
  fp->CalculateFootprintValuesFromFillets = false;
  pk->JTmin = 0.5, pk->JHmin = 0.1, pk->JSmin = 0.05;
  pk->DensityLevel = 2;
  g->Calculate();
  EXPECT_EQ(pk->JTmin, 0.5);
  EXPECT_EQ(pk->JHmin, 0.1);
  EXPECT_EQ(pk->JSmin, 0.05);
  EXPECT_EQ(fp->DensitySuffix, "N");  // left by the creation's calculation
  EXPECT_EQ(g->GetFootprintName().back(), 'L');  // the name follows the level itself
  EXPECT_EQ(fp->CYExess, 0.1);  // default tolerances still follow the level
  EXPECT_NE(g->GetDescription().find("IPC High Density"), std::string::npos);

  // With CalculateFootprint cleared, the hand-set X, Y and C survive, but Z is still derived from
  // the changed Lmin. The sum in the comment below is 2.92, rounded to 2.9.
  fp->CalculateFootprint = false;
  fp->Xmax = 3, fp->Yref = 4, fp->Cref = 5;
  pk->Lmin = 1.5;
  g->Calculate();
  EXPECT_EQ(fp->Xmax, 3);
  EXPECT_EQ(fp->Yref, 4);
  EXPECT_EQ(fp->Cref, 5);
  EXPECT_EQ(fp->Zmax, 2.9);  // still recalculated: 1.5 + 2 x 0.5 + 0.42

  // Clearing CalculateFootprintNameAndDescription keeps a name set by hand through a later
  // Calculate.
  fp->CalculateFootprintNameAndDescription = false;
  g->SetFootprintName("Mine");
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName(), "Mine");
}

// Gmin is the gap to produce and R1 the expected silkscreen line length. A gap of 0.5 gives no
// line. Gaps of 0.6, 0.8 and 1.5 give 0.2, 0.4 and 0.7.
TEST(ChipGenerator, SilkscreenLinesByGap) {
  struct {
    double Smax, Gmin, R1;
  } rows[] = {{0.0, 0.5, 0.0}, {0.0, 0.6, 0.2}, {0.0, 0.8, 0.4}, {0.0, 1.5, 0.7}};
  for (const auto& r : rows) {
    auto g = Fresh();
    auto* pk = g->PackageDef();
    // A gap of exactly Gmin: no fillet or tolerance in the way.
    g->FootprintDef()->CalculateFootprintValuesFromFillets = false;
    g->FootprintDef()->CalculateDefaultTolerances = false;
    g->FootprintDef()->CalculateCompTolerances = false;
    g->FootprintDef()->CalculateHeelSpacings = false;
    // The gap is Smax - 2 x JHmin - sqrt(CS² + F² + P²), as in the worked sums above. With all
    // those terms zero, Gmin equals Smax, so each row sets the gap exactly.
    pk->JHmin = 0, pk->CS = 0, pk->F = 0, pk->P = 0, pk->Smax = r.Gmin;
    g->Calculate();
    EXPECT_DOUBLE_EQ(g->FootprintDef()->Gmin, r.Gmin);
    EXPECT_DOUBLE_EQ(g->FootprintDef()->R1ref, r.R1) << r.Gmin;
    // R2ref follows R1ref: 0 when there is no line, otherwise Xmax - 0.2.
    EXPECT_DOUBLE_EQ(g->FootprintDef()->R2ref, r.R1 > 0 ? g->FootprintDef()->Xmax - 0.2 : 0.0);
  }
}

// ---------------------------------------------------------------- drawing

// A generator whose drawing values are set by hand.
TFootprintGeneratorPtrOf<Gen> Drawn(double Gmin, double Xmax, double R1, double R2, const char* Polarity, int Type) {
  auto g = Fresh();
  auto* fp = g->FootprintDef();
  fp->Gmin = Gmin, fp->Xmax = Xmax, fp->R1ref = R1, fp->R2ref = R2;
  // Cref is kept equal to Yref + Gmin, the relation Calculate keeps, so the pads drawn from these
  // values leave exactly the gap Gmin.
  fp->Yref = 0.8, fp->Cref = 0.8 + Gmin;
  fp->Polarity = Polarity, fp->CompSubType = Type;
  return g;
}

// The expected order is two pads, the silkscreen track, a rect, the cross, a rect and the body.
// Pad 1 sits at X 0 and pad 2 at Cref 1.2, so CentreX is half of Cref. Pad size X is Xmax and size
// Y is Yref, with the pad rotated 90 degrees. The bar's X of -0.7 is pad 1's outer edge at -Yref/2
// = -0.4, less 0.2, less half the 0.2 line width. The bar's Y span -0.1 to -0.5 is centred on pad
// 1's Y.
TEST(ChipDrawing, DefaultsWithPin1GetTheOuterBar) {
  auto g = Fresh();
  g->FootprintDef()->Polarity = "1";
  g->Calculate();
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad pad track rect cross rect body");
  EXPECT_FLOAT_EQ(g->CentreX, 0.6f);
  EXPECT_FLOAT_EQ(g->CentreY, -0.3f);
  const auto* p1 = c.PadNamed("1");
  const auto* p2 = c.PadNamed("2");
  EXPECT_EQ(p1->X, 0.0f);
  EXPECT_FLOAT_EQ(p1->Y, -0.3f);
  EXPECT_FLOAT_EQ(p2->X, 1.2f);
  EXPECT_EQ(p1->Shape, 2);
  EXPECT_EQ(p1->Rotation, 90.0f);
  EXPECT_FLOAT_EQ(p1->SizeX, 0.6f);
  EXPECT_FLOAT_EQ(p1->SizeY, 0.8f);
  const auto bar = Silk(c)[0];
  EXPECT_FLOAT_EQ(bar.X, -0.7f);
  EXPECT_FLOAT_EQ(bar.X2, -0.7f);
  EXPECT_NEAR(bar.Y, -0.1f, 1e-6);
  EXPECT_FLOAT_EQ(bar.Y2, -0.5f);
  EXPECT_EQ(bar.Width, 0.2f);
  EXPECT_EQ(c.Of("cross")[0].SizeX, 0.6f);  // the smallest of 1, Aref 1.1 and Bref 0.6
}

// With a 1.5 gap and 0.7 lines, polarity 1 or 2 adds one filled mark inside the gap, 0.55 wide.
// Its outer edge and the third line lie R1/2 = 0.35 from the centre, toward pad 1 for "1" and
// mirrored toward pad 2 for "2". The third line is R2 = 0.8 long.
TEST(ChipDrawing, MarkInsideTheGapWhenThereIsRoom) {
  for (const char* pol : {"1", "2"}) {
    auto g = Drawn(1.5, 1.0, 0.7, 0.8, pol, 0);
    TFillRecordingCanvas c;
    g->DrawFootprint(c);
    const auto fills = Silk(c, "fill");
    ASSERT_EQ(fills.size(), 1u) << pol;
    const auto lines = Silk(c);
    ASSERT_EQ(lines.size(), 3u);
    const float cx = g->CentreX;
    if (pol[0] == '1') {
      EXPECT_FLOAT_EQ(fills[0].X, cx - 0.35f);
      EXPECT_FLOAT_EQ(fills[0].X2, cx - 0.35f + 0.55f);
      EXPECT_FLOAT_EQ(lines[2].X, cx - 0.35f);
    } else {
      EXPECT_FLOAT_EQ(fills[0].X2, cx + 0.35f);
      EXPECT_FLOAT_EQ(fills[0].X, cx + 0.35f - 0.55f);
      EXPECT_FLOAT_EQ(lines[2].X, cx + 0.35f);
    }
    EXPECT_FLOAT_EQ(lines[2].Y - lines[2].Y2, 0.8f);
  }
  // Lines of 0.55 or less: the closing line only.
  auto g = Drawn(1.5, 1.0, 0.55, 0.8, "1", 0);
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_TRUE(Silk(c, "fill").empty());
  EXPECT_EQ(Silk(c).size(), 3u);
}

// With no room inside the gap, the mark becomes a bar outside pad 2: Cref 1.5 plus Yref/2 0.4,
// plus 0.2, plus half the line width 0.1. No fill is drawn.
TEST(ChipDrawing, NoRoomInTheGapGivesTheOuterBar) {
  auto g = Drawn(0.7, 1.0, 0.3, 0.8, "2", 1);  // 0.7 - 0.4 < 0.2 + 0.3
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  const auto lines = Silk(c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FLOAT_EQ(lines[2].X, 1.5f + 0.2f + 0.4f + 0.1f);
  EXPECT_TRUE(Silk(c, "fill").empty());
}

// Resistors, an empty polarity and the non-digit "x" all draw only the two lines. The last case,
// with R1 and R2 zero, draws no silkscreen at all.
TEST(ChipDrawing, ResistorsAndUnmarkedPartsGetNoMark) {
  for (auto [type, pol] : {std::pair{2, "2"}, {0, ""}, {0, "x"}}) {
    auto g = Drawn(1.5, 1.0, 0.7, 0.8, pol, type);
    TFillRecordingCanvas c;
    g->DrawFootprint(c);
    EXPECT_EQ(Silk(c).size(), 2u) << type << pol;
    EXPECT_TRUE(Silk(c, "fill").empty());
  }
  auto g = Drawn(0.4, 0.6, 0, 0, "1", 2);
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_TRUE(Silk(c).empty());
}

// The cross takes the smallest of 1, Aref and Bref, here Bref 0.3. The body outline has five
// points and its Overall height is 0.6. Switching the four layers off leaves only the pads.
// SetPadShape(1) does not change the drawn pad shape, which stays 2.
TEST(ChipDrawing, CrossShrinksWithTheAssemblyOutlineAndFlagsSwitchLayersOff) {
  auto g = Drawn(1.5, 1.0, 0.7, 0.8, "1", 0);
  g->FootprintDef()->Aref = 0.6, g->FootprintDef()->Bref = 0.3;
  TFillRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Of("cross")[0].SizeX, 0.3f);
  EXPECT_EQ(c.Of("cross")[0].Layer, 71);
  EXPECT_EQ(c.OnLayer("rect", 69).size(), 1u);
  const auto body = c.Of("body")[0];
  EXPECT_EQ(body.Points.size(), 5u);
  EXPECT_EQ(body.Standoff, 0.0f);
  EXPECT_EQ(body.Overall, 0.6f);
  g->SetSilkscreenEnabled(false);
  g->SetCourtyardEnabled(false);
  g->SetAssemblyEnabled(false);
  g->SetComponentBodyEnabled(false);
  g->SetPadShape(1);
  TFillRecordingCanvas bare;
  g->DrawFootprint(bare);
  EXPECT_EQ(bare.Kinds(), "pad pad");
  EXPECT_EQ(bare.Items[0].Shape, 2);  // rectangular whatever the record says
}

// ---------------------------------------------------------------- options store and library

class ChipHost : public DualRowHostFixture {};

// The first generator is freed with changed values, and the key loops check that both sections
// were written. DensitySuffix is never stored.
TEST_F(ChipHost, EmptyStoreGivesDefaultsAndSaveWritesEveryKey) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("Chip2PinSM", nullptr, nullptr);
    EXPECT_EQ(g->PackageDef()->Lmax, 1.1);
    EXPECT_TRUE(g->FootprintDef()->CalculateCourtyardExcess);
    g->FootprintDef()->Polarity = "x";
    g->FootprintDef()->CompSubType = 1;
    g->FootprintDef()->CalculateCourtyardExcess = false;
    g->FootprintDef()->CalculateFootprint = false;
    g->SetAssemblyEnabled(false);
    g->PackageDef()->Wmax = 0.7;
    // Free writes the generator's values to the store; the key checks below read them back.
    TFootprintGenerator::Free(std::move(g));
  }
  for (const char* key : {"Lmin", "Lmax", "Wmin", "Wmax", "Smin", "Smax", "Tmin", "Tmax", "Amax", "Amin", "Nref", "F",
                          "P", "JTmin", "JHmin", "JSmin", "CL", "CS", "CW", "DensityLevel"})
    EXPECT_TRUE(Stored("Chip2PinSM Package Data", key)) << key;
  for (const char* key :
       {"Nref", "Zmax", "Gmin", "Xmax", "Yref", "Cref", "CYExess", "V1ref", "V2ref", "R1ref", "R2ref", "Aref", "Bref",
        "Height", "Polarity", "CompSubType", "CalculateAssembly", "CalculateComponentBody", "CalculateCompTolerances",
        "CalculateHeelSpacings", "CalculateFootprintValuesFromFillets", "CalculateDefaultTolerances",
        "CalculateSilkscreen", "CalculateCourtyard", "CalculateCourtyardExcess",
        "CalculateFootprintNameAndDescription", "CalculateFootprint", "AssemblyEnabled", "CourtyardEnabled",
        "ComponentBodyEnabled"})
    EXPECT_TRUE(Stored("Chip2PinSM Footprint Data", key)) << key;
  EXPECT_FALSE(Stored("Chip2PinSM Footprint Data", "DensitySuffix"));
  auto g = TFootprintGenerator::CreateGenerator<Gen>("Chip2PinSM", nullptr, nullptr);
  // SaveOnDestroy is cleared so this generator does not write the store again when it goes away.
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->FootprintDef()->Polarity, "x");
  EXPECT_EQ(g->FootprintDef()->CompSubType, 1);
  EXPECT_FALSE(g->FootprintDef()->CalculateCourtyardExcess);
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "Chip2PinSM Footprint Data", "CalculateFootprint"), "0");
  // A package's "Use calculated" boxes are stored but start ticked at each run.
  EXPECT_TRUE(g->FootprintDef()->CalculateFootprint);
  // Stored package sizes, subtype, polarity and most flags come back. CalculateFootprint is stored
  // as "0" yet reads true, and assembly drawing is enabled again by the creation.
  EXPECT_EQ(g->PackageDef()->Wmax, 0.7);
  EXPECT_TRUE(g->GetAssemblyEnabled());  // the creation turns the drawings on again
}

// The stored package is one Calculate refuses: an inductor with Tmax and Lmax at 0. Creation must
// not throw and keeps its creation name.
TEST_F(ChipHost, AStoredPackageTheCalculationRefusesStillOpens) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("Chip2PinSM", nullptr, nullptr);
    g->FootprintDef()->CompSubType = 1;
    g->PackageDef()->Tmax = 0;
    g->PackageDef()->Lmax = 0;
    TFootprintGenerator::Free(std::move(g));
  }
  TFootprintGeneratorPtrOf<Gen> g;
  ASSERT_NO_THROW(g = TFootprintGenerator::CreateGenerator<Gen>("Chip2PinSM", nullptr, nullptr));
  g->SaveOnDestroy = false;
  EXPECT_EQ(g->GetFootprintName(), "Chip2PinSM127P600-8N");
  // The stored values are taken in the order they are read, each while the family can start from
  // it: the sizes stand, and the package type they make no footprint of (an inductor without
  // band width) takes its default alone, listed with the reason.
  EXPECT_NO_THROW(g->Calculate());
  // Both zero sizes stand. Only CompSubType falls back to 0, which lets the next Calculate
  // succeed. The refused value is listed in UnreadStoredValues with its text "1" and a reason
  // containing "cannot be built".
  EXPECT_EQ(g->PackageDef()->Tmax, 0.0);
  EXPECT_EQ(g->PackageDef()->Lmax, 0.0);
  EXPECT_EQ(g->FootprintDef()->CompSubType, 0);
  EXPECT_TRUE(std::any_of(UnreadStoredValues().begin(), UnreadStoredValues().end(), [](const TUnreadStoredValue& u) {
    return u.Key == "CompSubType" && u.Text == "1" && u.Why.find("cannot be built") != std::string::npos;
  }));
}

}  // namespace
