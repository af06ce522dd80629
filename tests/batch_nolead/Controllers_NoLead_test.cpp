// The controllers of the no-lead and grid-array package types: the columns they read, their
// checks and batch defaults, and the example lists built into libraries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "BatchHost.h"
#include "BatchManager.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_BGA.h"
#include "GeneratorController_LeadlessCC.h"
#include "GeneratorController_QFN.h"
#include "GeneratorController_QFN2ROW.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

namespace fs = std::filesystem;

namespace {

// Shared setup for the controller tests, which run without a host; the client is cleared in case
// an earlier test left one set.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClient(nullptr); }
  // Create is called before any use, and the tests then reach the generator through C->Generator.
  template <class T>
  std::unique_ptr<T> Make() {
    auto C = std::make_unique<T>();
    C->Create();
    return C;
  }
  // Every row is package 1, with its fields given whole as the map.
  TPackage Row(std::map<std::string, std::string> Fields) {
    TPackage P(1);
    P.Fields = std::move(Fields);
    return P;
  }
  std::vector<std::pair<int32_t, std::string>> Codes() const {
    std::vector<std::pair<int32_t, std::string>> R;
    for (const auto& M : Messages.Items) R.push_back({M.Code, M.Text});
    return R;
  }
  TMessageManager Messages;
};

// A complete valid QFN row. Pitch and Pitch1 differ, so the test can see which pitch goes to each
// side.
std::map<std::string, std::string> QFNRow() {
  return {{"Bmin", "0.18"}, {"Bmax", "0.3"},   {"Lmin", "0.35"},  {"Lmax", "0.75"}, {"Emin", "3.85"},
          {"Emax", "4.15"}, {"Dmin", "4.85"},  {"Dmax", "5.15"},  {"E2min", "2.0"}, {"E2max", "2.1"},
          {"D2min", "3.0"}, {"D2max", "3.1"},  {"Amax", "0.9"},   {"A1min", "0.02"}, {"A3min", "0.2"},
          {"A3max", "0.2"}, {"NEref", "3"},    {"NDref", "5"},    {"Pitch", "0.5"}, {"Pitch1", "0.65"},
          {"DensityLevel", "l"}, {"Pin1", "C1"}, {"PowerBarsExist", "False"}};
}

std::map<std::string, std::string> LCCRow() {
  return {{"Emin", "8.69"},  {"Emax", "9.09"}, {"Dmin", "8.69"},  {"Dmax", "9.09"}, {"Bmin", "0.56"},
          {"Bmax", "1.04"},  {"Lmin", "1.15"}, {"Lmax", "1.39"},  {"L1min", "1.96"}, {"L1max", "2.36"},
          {"A2max", "2.0"},  {"Amax", "3.1"},  {"NEref", "5"},    {"NDref", "5"},   {"Pitch", "1.27"},
          {"DensityLevel", "M"}, {"Pin1", "S2"}};
}

// The test first turns off footprint calculation and the courtyard; ReadPackage must turn both
// back on as batch defaults. The name follows the row: pitch 0.5 gives 50P, body midpoints 4.0 and
// 5.0 give 400X500, Amax 0.9 gives X90, 2 × (3 + 5) gives 16 pins, and density "l" gives L.
TEST_F(ControllerTest, QFNRowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_QFN>();
  EXPECT_EQ(C->PackageTypeIndex(), 6);
  auto& G = static_cast<TFootprintGenerator_QFN&>(*C->Generator);
  G.FootprintDef()->CalculateFootprint = false;
  G.SetCourtyardEnabled(false);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(QFNRow())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  EXPECT_EQ(P->PitchE, 0.5);
  EXPECT_EQ(P->PitchD, 0.65);
  EXPECT_EQ(P->NDref, 5);
  EXPECT_FALSE(P->PowerBarsExist);
  EXPECT_EQ(P->DensityLevel, 2);
  EXPECT_EQ(F->Pin1, "C1");
  EXPECT_EQ(F->NEref, 3);
  EXPECT_EQ(F->NDref, 5);
  EXPECT_EQ(F->PEref, 0.5);
  EXPECT_EQ(F->PDref, 0.65);
  EXPECT_EQ(F->Height, 0.9);
  EXPECT_TRUE(F->CalculateFootprint);
  EXPECT_TRUE(F->CourtyardEnabled);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "QFN50P400X500X90-16L");
}

// With bars switched on, each of the nine bar columns is needed, and each missing one adds its own
// message.
TEST_F(ControllerTest, QFNBarsNeedTheirColumns) {
  auto C = Make<TGeneratorController_QFN>();
  auto Fields = QFNRow();
  Fields["PowerBarsExist"] = "true";
  EXPECT_FALSE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_EQ(Messages.Items.size(), 9u);  // L2, B2 to B5, G3 to G6
  Messages.Clear();
  for (const char* K : {"L2", "B2", "B3", "B4", "B5", "G3", "G4", "G5", "G6"}) Fields[K] = "0.5";
  Fields["G4"] = "1.75";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  const auto& P = *static_cast<TFootprintGenerator_QFN&>(*C->Generator).PackageDef();
  EXPECT_TRUE(P.PowerBarsExist);
  // The G4 column fills G4min, and L2 fills L2.
  EXPECT_EQ(P.G4min, 1.75);
  EXPECT_EQ(P.L2, 0.5);
  EXPECT_TRUE(C->CheckPlausible(Messages));
  // Bars without a size are refused by their fields, as the wizard's bar page refuses them; a
  // spacing of 0 is taken.
  Fields["L2"] = "0";
  Fields["B4"] = "0";
  Fields["G3"] = "0";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  // ReadPackage takes the zero sizes; it is CheckPlausible that refuses them, with one message
  // naming both L2 and B4, while G3 at 0 is accepted.
  EXPECT_FALSE(C->CheckPlausible(Messages));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_EQ(Messages.Items[0].Text, "Error: Package not built: no real part has L2 0 and B4 0");
  Fields["L2"] = Fields["B4"] = "0.5";
  // A later row without bars and without their columns is fine.
  Fields = QFNRow();
  Fields["PowerBarsExist"] = "Yes";
  Messages.Clear();
  EXPECT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  // P refers to the generator's own package definition, so it shows the latest row: "Yes" is not
  // read as true here, and the row passes without the bar columns.
  EXPECT_FALSE(P.PowerBarsExist);
}

// Each refused Pin1 value gives exactly one message with code 0 that quotes the value and the
// field.
TEST_F(ControllerTest, PinOneMustBeKnown) {
  for (const char* Bad : {"s2", "C2", ""}) {
    auto Q = Make<TGeneratorController_QFN>();
    auto Fields = QFNRow();
    Fields["Pin1"] = Bad;
    Messages.Clear();
    EXPECT_FALSE(Q->ReadPackage(Messages, Row(Fields)));
    ASSERT_EQ(Messages.Items.size(), 1u);
    EXPECT_EQ(Messages.Items[0].Code, 0);
    EXPECT_NE(Messages.Items[0].Text.find(std::string("Illegal value \"") + Bad + "\" in field \"Pin1\""),
              std::string::npos)
        << Messages.Items[0].Text;
  }
  auto L = Make<TGeneratorController_LeadlessCC>();
  auto Fields = LCCRow();
  Fields.erase("Pin1");
  Messages.Clear();
  EXPECT_FALSE(L->ReadPackage(Messages, Row(Fields)));
  // A missing Pin1 column first adds a message with code 1, and is then checked as an empty value.
  ASSERT_EQ(Messages.Items.size(), 2u);  // the missing column, then the empty value
  EXPECT_EQ(Messages.Items[0].Code, 1);
  EXPECT_NE(Messages.Items[1].Text.find("Illegal value \"\" in field \"Pin1\""), std::string::npos);
}

// The columns map to other member names: A2max fills the package's Amax, while Amax fills A1max
// and the height. Density "M" is 0. The name takes body midpoint 8.89 as 889, height 3.1 as 310
// and 4 × 5 as 20 pins.
TEST_F(ControllerTest, LCCHeightsComeFromTheirColumns) {
  auto C = Make<TGeneratorController_LeadlessCC>();
  EXPECT_EQ(C->PackageTypeIndex(), 8);
  auto& G = static_cast<TFootprintGenerator_LeadlessCC&>(*C->Generator);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(LCCRow())));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_EQ(G.PackageDef()->A1max, 3.1);
  EXPECT_EQ(G.PackageDef()->Amax, 2.0);
  EXPECT_EQ(G.FootprintDef()->Height, 3.1);
  EXPECT_EQ(G.FootprintDef()->Pref, 1.27);
  EXPECT_EQ(G.FootprintDef()->Pin1, "S2");
  EXPECT_EQ(G.PackageDef()->DensityLevel, 0);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "LCCS127P889X889X310-20M");
  // A column named after the options key is not read.
  auto Fields = LCCRow();
  Fields.erase("A2max");
  Fields["A1max"] = "4";
  Messages.Clear();
  // Without A2max the row fails with one message, and the A1max column is not taken in its place.
  EXPECT_FALSE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_EQ(Messages.Items.size(), 1u);
}

// Two of the three fillet values still read but add one message with code 3. With JSmin also
// given, no message is added, fillet-driven calculation stays off, and the values are kept through
// Calculate.
TEST_F(ControllerTest, FilletGroup) {
  auto C = Make<TGeneratorController_LeadlessCC>();
  auto Fields = LCCRow();
  Fields["JTmin"] = "-0.1";
  Fields["JHmin"] = "0.7";
  EXPECT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_EQ(Messages.Items[0].Code, 3);
  Fields["JSmin"] = "-0.2";
  Messages.Clear();
  auto& G = static_cast<TFootprintGenerator_LeadlessCC&>(*C->Generator);
  EXPECT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_FALSE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
  G.Calculate();
  EXPECT_EQ(G.PackageDef()->JHmin, 0.7);
  EXPECT_EQ(G.PackageDef()->JSmin, -0.2);
}

// CalculateNrefs true asks for the rows to be worked out from PinCount.
std::map<std::string, std::string> QFN2ROWRow() {
  return {{"Dmin", "6.9"},   {"Dmax", "7.1"},  {"Pitch1", "0.65"}, {"Bmin", "0.18"},         {"Bmax", "0.3"},
          {"Lmin", "0.3"},   {"Lmax", "0.5"},  {"Amax", "0.9"},    {"A1min", "0"},           {"Pitch", "0.5"},
          {"DensityLevel", "N"}, {"ThermalPadExists", "True"}, {"D2min", "4.0"}, {"D2max", "4.2"},
          {"CalculateNrefs", "true"}, {"PinCount", "64"}};
}

// From the total of 64, Calculate gives 12 on each D side of the outer row. The name takes D
// 6.9–7.1 as 700 and height 0.9 as 90.
TEST_F(ControllerTest, QFN2ROWCountsFromTotalOrRows) {
  auto C = Make<TGeneratorController_QFN2ROW>();
  EXPECT_EQ(C->PackageTypeIndex(), 20);
  auto& G = static_cast<TFootprintGenerator_QFN2ROW&>(*C->Generator);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(QFN2ROWRow())));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_EQ(G.FootprintDef()->Nref, 64);
  EXPECT_EQ(G.FootprintDef()->P1ref, 0.65);
  EXPECT_EQ(G.FootprintDef()->Height, 0.9);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "QFN50P700X700X90-64N");
  EXPECT_EQ(G.FootprintDef()->NDref, 12);
  EXPECT_DOUBLE_EQ(G.FootprintDef()->D2tref, 4.3);

  // Rows given: the four counts are needed, the total is not.
  auto Fields = QFN2ROWRow();
  // With the counts given by row, all four are needed, and each missing one adds its own message.
  Fields["CalculateNrefs"] = "False";
  Fields.erase("PinCount");
  Messages.Clear();
  EXPECT_FALSE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_EQ(Messages.Items.size(), 4u);
  for (auto [K, V] : {std::pair{"NE-OuterRow", "10"}, {"ND-OuterRow", "12"}, {"NE-InnerRow", "8"}, {"ND-InnerRow", "6"}})
    Fields[K] = V;
  Messages.Clear();
  ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  G.Calculate();
  // The total is worked out from the rows: 2 × (10 + 12) + 2 × (8 + 6) = 72.
  EXPECT_EQ(G.PackageDef()->Nref, 72);
  EXPECT_EQ(G.FootprintDef()->ND2ref, 6);

  // Without a thermal pad its columns are not needed.
  Fields = QFN2ROWRow();
  Fields["ThermalPadExists"] = "no";
  Fields.erase("D2min");
  Fields.erase("D2max");
  Messages.Clear();
  // Without a thermal pad, the row passes without D2min and D2max.
  EXPECT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_FALSE(G.PackageDef()->ThermalPadExists);
}

// A full 9 × 9 grid whose two ball counts, Nm and Np, both equal 81.
std::map<std::string, std::string> BGARow() {
  return {{"Dmin", "11"},  {"Dmax", "11"},  {"D1ave", "8"}, {"Emin", "11"},   {"Emax", "11"},
          {"E1ave", "8"},  {"A1min", "0.3"}, {"Amax", "2"},  {"Bnom", "0.45"}, {"Pitch", "1.0"},
          {"Rows", "9"},   {"Columns", "9"}, {"Nm", "81"},   {"Np", "81"}};
}

// The test sets a cavity and turns off footprint calculation first. ReadPackage clears the cavity
// and turns calculation back on, but leaves the tolerance choice as the test set it, and the
// generator does not save on destroy. The name follows 81 balls, pitch 100, 9X9, body 1100 and
// height 2.0 as 200.
TEST_F(ControllerTest, BGARowAndChoices) {
  auto C = Make<TGeneratorController_BGA>();
  EXPECT_EQ(C->PackageTypeIndex(), 9);
  auto& G = static_cast<TFootprintGenerator_BGA&>(*C->Generator);
  G.PackageDef()->CavityD = 3;
  G.FootprintDef()->CalculateDefaultFAndPTolerances = false;
  G.FootprintDef()->CalculateFootprint = false;
  ASSERT_TRUE(C->ReadPackage(Messages, Row(BGARow())));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_FALSE(G.SaveOnDestroy);
  EXPECT_EQ(G.PackageDef()->CavityD, 0);
  EXPECT_EQ(G.FootprintDef()->GridType, bgaPlainGrid);
  EXPECT_EQ(G.FootprintDef()->MatrixType, bgaFullMatrix);
  EXPECT_FALSE(G.FootprintDef()->CalculateDefaultFAndPTolerances);
  EXPECT_TRUE(G.FootprintDef()->CalculateFootprint);
  EXPECT_EQ(G.FootprintDef()->Height, 2.0);
  EXPECT_EQ(G.BallCount(), 81);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "BGA81C100P9X9_1100X1100X200");
  // The reduction is the one of the row's 0.45 ball (10 %), not of the stored 0.6 ball (17 %).
  EXPECT_EQ(G.PackageDef()->ReductionPercent, 10);

  const struct {
    const char* Grid;
    const char* Matrix;
    uint8_t GridType, MatrixType;
    int64_t Balls;
  } cases[] = {{"s", "F", bgaStaggeredGrid, bgaFullMatrix, 41},
               {"P", "te", bgaPlainGrid, bgaThermallyEnhanced, 81},
               {"X", "sd", bgaPlainGrid, bgaSelectivelyDepopulated, 81},
               {"P", "Q", bgaPlainGrid, bgaFullMatrix, 81}};
  // Grid and matrix letters are read without regard to case. A staggered 9 × 9 grid holds 41
  // balls, and an unknown letter such as "X" or "Q" silently falls back to plain or full.
  for (const auto& c : cases) {
    auto Fields = BGARow();
    Fields["GridType"] = c.Grid;
    Fields["MatrixType"] = c.Matrix;
    Messages.Clear();
    ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
    EXPECT_TRUE(Messages.Items.empty());
    EXPECT_EQ(G.FootprintDef()->GridType, c.GridType) << c.Grid;
    EXPECT_EQ(G.FootprintDef()->MatrixType, c.MatrixType) << c.Matrix;
    EXPECT_EQ(G.BallCount(), c.Balls) << c.Grid << c.Matrix;
  }
  auto Fields = BGARow();
  Fields.erase("Np");
  Messages.Clear();
  // Without Np the row fails with one message.
  EXPECT_FALSE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_EQ(Messages.Items.size(), 1u);
}

// Values the footprint does not follow are taken as the row gives them, each with a warning
// naming its field: a place count other than rows x columns, a grid length of 0.
TEST_F(ControllerTest, BGAValuesTheFootprintDoesNotFollowAreWarnedAbout) {
  auto C = Make<TGeneratorController_BGA>();
  auto& G = static_cast<TFootprintGenerator_BGA&>(*C->Generator);
  const std::string NotPlaces = " ball places of 9 rows x 9 columns; it is not used: the balls follow \"Rows\", "
                                "\"Columns\" and \"Np\"";
  const struct {
    const char* Field;
    const char* Value;
    std::string Said;  // empty: no message
  } cases[] = {
      {"Nm", "81", ""},
      {"Nm", "0", "Warning: Value \"0\" in field \"Nm\" is not the 81" + NotPlaces},
      {"Nm", "-4", "Warning: Value \"-4\" in field \"Nm\" is not the 81" + NotPlaces},
      {"Nm", "100000", "Warning: Value \"100000\" in field \"Nm\" is not the 81" + NotPlaces},
      {"D1ave", "0", "Warning: Value \"0\" in field \"D1ave\" is no row grid length (first to last ball row); the "
                     "ball rows are centred on the origin instead of starting from ball A1 there"},
      {"E1ave", "0.0", "Warning: Value \"0.0\" in field \"E1ave\" is no column grid width (first to last ball "
                       "column); the ball columns are centred on the origin instead of starting from ball A1 there"},
  };
  // In every case the ball count stays 81, the number that Rows, Columns and Np give. A warning
  // quotes the value exactly as written, "0.0" included.
  for (const auto& c : cases) {
    auto Fields = BGARow();
    Fields[c.Field] = c.Value;
    Messages.Clear();
    ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields))) << c.Field << " " << c.Value;
    EXPECT_EQ(G.BallCount(), 81);
    if (c.Said.empty()) {
      EXPECT_TRUE(Messages.Items.empty());
      continue;
    }
    ASSERT_EQ(Messages.Items.size(), 1u) << c.Field << " " << c.Value;
    EXPECT_EQ(Messages.Items[0].Kind, mkWarning);
    EXPECT_EQ(Messages.Items[0].Text, c.Said);
  }
  // A row the plausibility check refuses for its rows says nothing of its place count.
  auto Fields = BGARow();
  Fields["Rows"] = "0";
  Fields["Nm"] = "0";
  Messages.Clear();
  // With 0 rows the Nm warning is left out, and the row is refused later by CheckPlausible.
  ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_FALSE(C->CheckPlausible(Messages));
}

// More balls than the grid has places: the row is refused, and the error says how many places
// the grid has, as the warning for "Nm" does.
TEST_F(ControllerTest, BGABallsBeyondTheGridAreRefusedSayingItsPlaces) {
  auto C = Make<TGeneratorController_BGA>();
  const struct {
    const char* Rows;
    const char* Np;
    const char* Said;  // a piece of the error
  } cases[] = {
      {"9", "90", "Error: Package not built: no real part has Np 90 (more than the 81 ball places of 9 rows x 9 "
                  "columns)"},
      {"2", "10000", "no real part has Np 10000 (more than the 18 ball places of 2 rows x 9 columns)"},
      {"0", "5", "Np 5 (more than the ball places of 0 rows x 9 columns)"},
  };
  for (const auto& c : cases) {
    auto Fields = BGARow();
    Fields["Rows"] = c.Rows;
    Fields["Nm"] = "0";
    Fields["Np"] = c.Np;
    Messages.Clear();
    // Only CheckPlausible's message is counted, so whatever ReadPackage said is cleared. Two rows
    // of nine give 18 places, and with 0 rows the place count is left out of the text.
    C->ReadPackage(Messages, Row(Fields));
    Messages.Clear();
    EXPECT_FALSE(C->CheckPlausible(Messages)) << c.Np;
    ASSERT_EQ(Messages.Items.size(), 1u) << c.Np;
    EXPECT_NE(Messages.Items[0].Text.find(c.Said), std::string::npos) << Messages.Items[0].Text;
  }
}

// Each row's land comes from the reduction of its own ball: 0.4 takes 13 %, 0.75 20 % and 0.45
// 10 % (0.9 as a single is just below 0.9, so 0.405 rounds to 0.40), whatever ball the generator
// was made with; a row that names its reduction keeps it.
TEST_F(ControllerTest, BGALandFollowsTheRowsOwnBall) {
  // The generator is first set up as if the store held a 0.75 ball, giving 20 %. Each row must
  // then use its own ball: 0.4 × 0.87 = 0.348 rounds to 0.35, and 0.6 takes 17 %, so 0.498 rounds
  // to 0.50.
  auto C = Make<TGeneratorController_BGA>();
  auto& G = static_cast<TFootprintGenerator_BGA&>(*C->Generator);
  // As after a store that held a 0.75 mm ball.
  G.PackageDef()->Bnom = 0.75;
  G.PackageDef()->RecalculateReduction = true;
  G.Calculate();
  ASSERT_EQ(G.PackageDef()->ReductionPercent, 20);
  const struct {
    const char* Ball;
    const char* Percent;  // the ReductionPercent column, or none
    double Land;
  } cases[] = {{"0.4", nullptr, 0.35}, {"0.75", nullptr, 0.60}, {"0.45", nullptr, 0.40},
               {"0.6", nullptr, 0.50}, {"0.6", "25", 0.45},      {"0.45", nullptr, 0.40},
               // A sign is read as written: 5 % of 0.6, and no reduction at all.
               {"0.6", "+5", 0.57},    {"0.6", "-0", 0.60}};
  for (const auto& c : cases) {
    auto Fields = BGARow();
    Fields["Bnom"] = c.Ball;
    if (c.Percent) Fields["ReductionPercent"] = c.Percent;
    Messages.Clear();
    ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields))) << c.Ball;
    G.Calculate();
    EXPECT_NEAR(G.FootprintDef()->Xref, c.Land, 1e-6) << c.Ball << " " << (c.Percent ? c.Percent : "");
  }
  auto Fields = BGARow();
  Fields["ReductionPercent"] = "many";
  Messages.Clear();
  // A reduction that is not a number fails the row.
  EXPECT_FALSE(C->ReadPackage(Messages, Row(Fields)));
}

// Type names are matched without regard to case, "qfn-2row" included.
TEST_F(ControllerTest, TypesAreRegistered) {
  RegisterGeneratorControllers();
  auto Q = CreateGeneratorController(Messages, "qfn");
  auto L = CreateGeneratorController(Messages, "LCC");
  auto D = CreateGeneratorController(Messages, "qfn-2row");
  auto B = CreateGeneratorController(Messages, "Bga");
  ASSERT_TRUE(Q && L && D && B);
  EXPECT_TRUE(dynamic_cast<TGeneratorController_BGA*>(B.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_QFN2ROW*>(D.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_QFN*>(Q.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_LeadlessCC*>(L.get()));
  EXPECT_TRUE(Messages.Items.empty());
}

// ---------------------------------------------------------------- the example lists

class ExampleLists : public ::testing::Test {
 protected:
  // Each test gets a new folder and a host whose home is inside it, so stored options start empty
  // and are not shared between tests.
  void SetUp() override {
    std::string T = (fs::temp_directory_path() / "ps-nolead-batch-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the string's own buffer is passed.
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    SetClient(HostPtr->Client());
  }
  void TearDown() override {
    // The client is cleared before the host is destroyed, so no pointer into the host stays set.
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
  // Copies an example list into the test folder so the batch reads and writes only there.
  std::string Fixture(const char* F) {
    fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / F, Dir / F);
    return (Dir / F).string();
  }
  // Runs the batch over Files and returns every component by name.
  std::map<std::string, nlohmann::json> Run(std::vector<std::string> Files) {
    TBatchOptions O;
    O.Files = std::move(Files);
    O.OutputFolder = (Dir / "out").string() + "/";
    O.ReportEnabled = false;
    O.OpenReport = false;
    StartPCBServer();
    TBatchResult R = RunBatch(O);
    EXPECT_EQ(R.Errors, 0);
    EXPECT_EQ(R.FatalErrors, 0);
    EXPECT_EQ(R.Warnings, 0);
    std::map<std::string, nlohmann::json> Components;
    for (const auto& Lib : R.Libraries) {
      std::ifstream In(Lib);
      // Each library is read as JSON text; a component name met twice keeps the later one.
      const auto J = nlohmann::json::parse(In);
      for (const auto& C : J["components"]) Components[C["name"].get<std::string>()] = C;
    }
    return Components;
  }
  // Each matching primitive adds 1, since the comparison gives a bool.
  static int Count(const nlohmann::json& C, const char* Kind) {
    int N = 0;
    for (const auto& P : C["primitives"]) N += P["kind"] == Kind;
    return N;
  }
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(ExampleLists, QFNAndLCCBuildIntoLibraries) {
  auto Components = Run({Fixture("QFN.csv"), Fixture("LCC.csv")});
  ASSERT_EQ(Components.size(), 6u);
  for (const char* Name : {"QFN50P400X400X80-14N", "QFN50P500X500X100-32M", "QFN24-BARS", "LCC127P889X889X254-20N",
                           "LCCS127P1143X1143X254-28M", "LCC44-BOLT"})
    EXPECT_TRUE(Components.count(Name)) << Name;
  const auto& Bars = Components["QFN24-BARS"];
  EXPECT_EQ(Bars["description"], "QFN-24 with power and ground bars");
  EXPECT_EQ(Count(Bars, "pad"), 24 + 8);  // no exposed pad
  // 14 lands plus the exposed pad make 15.
  EXPECT_EQ(Count(Components["QFN50P400X400X80-14N"], "pad"), 15);
  EXPECT_EQ(Count(Components["LCC44-BOLT"], "pad"), 44);
  EXPECT_EQ(Components["LCC127P889X889X254-20N"]["description"],
            "LCC, 20-Pins, Body 9.1x9.1mm (max), Pitch 1.27mm, IPC Medium Density");
}

TEST_F(ExampleLists, BGABuildsAndLeavesTheStoredValues) {
  auto Components = Run({Fixture("BGA.csv")});
  ASSERT_EQ(Components.size(), 3u);
  for (const char* Name : {"BGA81C100P9X9_1100X1100X350", "BGAS41C100P9X9_700X700X140", "BGA256-BOLT"})
    EXPECT_TRUE(Components.count(Name)) << Name;
  EXPECT_EQ(Count(Components["BGAS41C100P9X9_700X700X140"], "pad"), 41);
  EXPECT_EQ(Count(Components["BGA256-BOLT"], "pad"), 256);
  EXPECT_EQ(Components["BGA81C100P9X9_1100X1100X350"]["description"], "BGA, 81-Leads, Body 11.0x11.0mm,  Pitch 1.00mm");
  // No BGA Rows value reached the stored options, so the batch left the store as it was.
  EXPECT_FALSE(HostPtr->GetOptions().ReadRaw("Patternsmith", "BGA Package Data", "Rows").has_value());
}

// The same list gives the same library whatever BGA ball the store held before.
TEST_F(ExampleLists, BGALandsDoNotDependOnTheStoredBall) {
  const std::string List = (Dir / "balls.csv").string();
  std::ofstream(List) << "BGA\nFootprintName,Dmin,Dmax,D1ave,Emin,Emax,E1ave,A1min,Amax,Bnom,Pitch,Rows,Columns,Nm,Np\n"
                         "B40,11,11,8,11,11,8,0.3,2,0.4,1.0,9,9,81,81\n"
                         "B75,11,11,8,11,11,8,0.3,2,0.75,1.0,9,9,81,81\n"
                         "B45,11,11,8,11,11,8,0.3,2,0.45,1.0,9,9,81,81\n";
  auto Lands = [&] {
    std::map<std::string, double> R;
    for (auto& [Name, C] : Run({List}))
      for (const auto& P : C["primitives"])
        if (P["kind"] == "pad") R[Name] = P["size"]["top"][0].get<double>() * 0.0254 / 10000;
    return R;
  };
  const std::map<std::string, double> Expected{{"B40", 0.35}, {"B45", 0.40}, {"B75", 0.60}};
  auto Near = [&](const std::map<std::string, double>& Got) {
    ASSERT_EQ(Got.size(), Expected.size());
    for (const auto& [Name, Land] : Expected) EXPECT_NEAR(Got.at(Name), Land, 1e-5) << Name;
  };
  Near(Lands());
  // The store now holds a 0.75 ball, and the old output is removed so the second run writes its
  // libraries afresh; its lands must match the first run's.
  HostPtr->GetOptions().WriteDouble("Patternsmith", "BGA Package Data", "Bnom", 0.75);
  fs::remove_all(Dir / "out");
  Near(Lands());
}

// A total the two rows can't hold is taken as the wizard takes it: the name, the description,
// the lands and the thermal land's number all give the rounded count, and a warning says so.
TEST_F(ExampleLists, QFN2ROWTotalsTheRowsCannotHoldAreRounded) {
  const struct {
    int Read, Built;
  } cases[] = {{68, 64}, {76, 72}, {100, 96}, {20, 32}};
  const std::string List = (Dir / "totals.csv").string();
  {
    std::ofstream Out(List);
    Out << "QFN-2ROW\nFootprintName,Dmin,Dmax,Pitch1,Bmin,Bmax,Lmin,Lmax,Amax,A1min,Pitch,DensityLevel,"
           "ThermalPadExists,D2min,D2max,CalculateNrefs,PinCount\n";
    for (const auto& c : cases)
      Out << ",9.8,10.2,1.0,0.25,0.33,0.4,0.6,1.2,0,0.5,N,True,4.04,4.24,True," << c.Read << "\n";
  }
  TBatchOptions O;
  O.Files = {List};
  O.OutputFolder = (Dir / "out").string() + "/";
  // With FootprintName left empty, the components take their calculated names, and all four go
  // into a library named after the input file, totals.PcbLib.
  O.NamingMethod = eNamingMethod_InputFile_FootprintName;
  O.ReportEnabled = false;
  StartPCBServer();
  // The manager is driven directly, not through RunBatch, so its report can be read afterwards.
  TBatchManager M(O);
  M.ReadInputFiles();
  M.GenerateAll();

  std::map<std::string, nlohmann::json> Components;
  std::ifstream In(Dir / "out/totals.PcbLib");
  const auto Library = nlohmann::json::parse(In);
  for (const auto& C : Library["components"]) Components[C["name"].get<std::string>()] = C;
  const auto& File = M.Report.InputFiles.at(List);
  EXPECT_EQ(File.Warnings, 4);
  EXPECT_EQ(File.Errors, 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string N = std::to_string(c.Built);
    SCOPED_TRACE(c.Read);
    // Body 9.8–10.2 gives 1000 and height 1.2 gives 120.
    const auto It = Components.find("QFN50P1000X1000X120-" + N + "N");
    ASSERT_NE(It, Components.end());
    EXPECT_EQ(It->second["description"].get<std::string>().rfind("Double Row QFN, " + N + "-Leads,", 0), 0u);
    // Lands 1 to N once each, the thermal land N + 1.
    std::vector<int> Names;
    for (const auto& P : It->second["primitives"])
      if (P["kind"] == "pad") Names.push_back(std::stoi(P["name"].get<std::string>()));
    std::sort(Names.begin(), Names.end());
    std::vector<int> Want(c.Built + 1);
    // The expected names are 1 to Built for the leads, plus Built + 1 for the thermal land.
    for (int k = 0; k <= c.Built; ++k) Want[k] = k + 1;
    EXPECT_EQ(Names, Want);
    char Label[32];
    // Labels are built the way the report builds them, such as "Package #   1".
    std::snprintf(Label, sizeof Label, "Package #%4d", static_cast<int>(i + 1));
    const auto D = File.Details.find(Label);
    ASSERT_NE(D, File.Details.end());
    ASSERT_EQ(D->second.Texts.size(), 1u);
    EXPECT_EQ(D->second.Texts[0], "Warning: Pin count " + std::to_string(c.Read) +
                                      " in field \"PinCount\" is rounded to " + N +
                                      ": the rows hold a multiple of 8 pins, at least 32");
  }
}

TEST_F(ExampleLists, QFN2ROWBuildsIntoALibrary) {
  auto Components = Run({Fixture("QFN-2ROW.csv")});
  ASSERT_EQ(Components.size(), 3u);
  for (const char* Name : {"QFN50P1000X1000X120-128N", "QFN50P700X700X90-64M", "DRQFN72-BOLT"})
    EXPECT_TRUE(Components.count(Name)) << Name;
  // 128 leads plus the thermal land make 129.
  EXPECT_EQ(Count(Components["QFN50P1000X1000X120-128N"], "pad"), 129);
  EXPECT_EQ(Count(Components["QFN50P700X700X90-64M"], "pad"), 64);
  EXPECT_EQ(Count(Components["DRQFN72-BOLT"], "pad"), 73);
}

}  // namespace
