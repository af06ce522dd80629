// The controllers of the package types "TO" (DPAK) and "SOT89": the columns they read, their
// batch defaults, and the example lists built into libraries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../support/ExampleListsFixture.h"
#include "BatchHost.h"
#include "BatchManager.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_DPAK.h"
#include "GeneratorController_SOT89.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

namespace fs = std::filesystem;

namespace {

// Controllers made without a client load the family defaults and save nothing.
class ControllerTest : public ::testing::Test {
 protected:
  // Runs before every test, so each controller a test makes sees no client and starts from the
  // family defaults.
  void SetUp() override { SetClient(nullptr); }
  template <class T>
  std::unique_ptr<T> Make() {
    auto C = std::make_unique<T>();
    C->Create();
    return C;
  }
  // Wraps a column-name-to-text map into one package row; the fields are moved in, and every row
  // here is built with the same constructor argument.
  TPackage Row(std::map<std::string, std::string> Fields) {
    TPackage P(1);
    P.Fields = std::move(Fields);
    return P;
  }
  // Shared by all reads within one test and only emptied by an explicit Clear, so tests that read
  // several rows either clear it or use their own manager.
  TMessageManager Messages;
};

// A complete TO row whose columns use the drawing's letters; the first test shows B1min landing in
// Bmin, L2max in D1max, L1min in Lmin and B2min in B3min.
std::map<std::string, std::string> TORow() {
  return {{"Hmin", "14.61"}, {"Hmax", "15.88"},  {"B1min", "0.51"},  {"B1max", "0.99"},    {"Dmax", "9.65"},
          {"L2min", "7.9"},  {"L2max", "8.4"},   {"Emax", "10.67"},  {"L1min", "1.78"},    {"L1max", "2.79"},
          {"B2min", "6.86"}, {"B2max", "8.5"},   {"L3min", "1.14"},  {"Amax", "4.83"},     {"A1min", "0.1"},
          {"PinCount", "5"}, {"TabNumber", "6"}, {"TrimmedPins", "2,4"}, {"Pitch", "1.7"}, {"DensityLevel", "m"}};
}

// A complete SOT89 row; "L" gives density level 2 and "true" sets ReversePins.
std::map<std::string, std::string> SOT89Row() {
  return {{"Hmin", "4.0"},  {"Hmax", "4.2"},   {"H1min", "2.6"},  {"H1max", "2.85"}, {"Lmin", "0.89"},
          {"Lmax", "1.2"},  {"Bmin", "0.36"},  {"Bmax", "0.48"},  {"B1min", "0.44"}, {"B1max", "0.56"},
          {"Dmin", "4.4"},  {"Dmax", "4.6"},   {"D1min", "1.62"}, {"D1max", "1.83"}, {"Emin", "2.29"},
          {"Emax", "2.6"},  {"Amax", "1.5"},   {"Pitch", "1.5"},  {"DensityLevel", "L"}, {"ReversePins", "true"}};
}

TEST_F(ControllerTest, TORowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_DPAK>();
  EXPECT_EQ(C->PackageTypeIndex(), 14);
  auto& G = static_cast<TFootprintGenerator_DPAK&>(*C->Generator);
  EXPECT_EQ(G.OptionsPrefix, "TO");
  // These three flags are cleared before reading so the later checks show ReadPackage sets them
  // back to true instead of keeping them.
  G.FootprintDef()->CalculateFootprint = false;
  G.FootprintDef()->CalculateCourtyardExcess = false;
  G.SetComponentBodyEnabled(false);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(TORow())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  // Columns named after the drawing's letters land in the keys of the same meaning.
  EXPECT_EQ(P->Bmin, 0.51);
  EXPECT_EQ(P->D1max, 8.4);
  EXPECT_EQ(P->Lmin, 1.78);
  EXPECT_EQ(P->B3min, 6.86);
  EXPECT_EQ(P->B3max, 8.5);
  EXPECT_EQ(P->A1min, 0.1);
  EXPECT_EQ(P->Nref, 5);
  EXPECT_EQ(P->TabNumber, 6);
  EXPECT_EQ(P->TrimmedPins, "2,4");
  // Lower-case "m" gives level 0, as upper-case "M" does in the density test.
  EXPECT_EQ(P->DensityLevel, 0);
  EXPECT_EQ(F->Nref, 5);
  EXPECT_EQ(F->TabNumber, 6);
  EXPECT_EQ(F->TrimmedPins, "2,4");
  EXPECT_EQ(F->Pref, 1.7);
  EXPECT_EQ(F->Height, 4.83);
  EXPECT_TRUE(F->CalculateFootprint);
  EXPECT_TRUE(F->CalculateCourtyardExcess);
  EXPECT_TRUE(F->ComponentBodyEnabled);
  // No fillet columns are in this row, so values come from fillets and no warning is raised.
  EXPECT_TRUE(F->CalculateFootprintValuesFromFillets);
  G.Calculate();
  // 170 matches pitch 1.7, 1525 the midpoint of Hmin 14.61 and Hmax 15.88, 483 Amax 4.83, and 4
  // the five pins plus tab less the two trimmed.
  EXPECT_EQ(G.GetFootprintName(), "TO170P1525X483-4M");
  EXPECT_EQ(G.GetDescription(), "D2-PAK, 4-Pads, Body 9.7x10.7mm (max), IPC Low Density");
}

TEST_F(ControllerTest, TOColumnsNamedAfterTheKeysAreNotRead) {
  auto C = Make<TGeneratorController_DPAK>();
  auto F = TORow();
  F.erase("B2min");
  F["B3min"] = "1.0";  // the options key, not a column of this type
  F["Amax"] = "tall";
  // B3min in the row is ignored since only B2min feeds that key; the missing B2min and the
  // unparsable Amax each add a message and make the read fail.
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 2u);
  EXPECT_EQ(Messages.Items[0].Code, bmcFieldNotFound);
  EXPECT_NE(Messages.Items[0].Text.find("B2min"), std::string::npos);
  EXPECT_EQ(Messages.Items[1].Code, bmcInvalidFieldValue);
  auto& G = static_cast<TFootprintGenerator_DPAK&>(*C->Generator);
  EXPECT_EQ(G.PackageDef()->B3min, 6.22);  // left as loaded
  // Reading goes on past a bad column, so TabNumber, which follows both faults, still takes the
  // row's 6.
  EXPECT_EQ(G.PackageDef()->TabNumber, 6);  // later columns still read
}

// "TrimmedPins" items that are no lead position 1 to "PinCount" trim nothing: the row is built as
// given, with a warning naming the field, its value and each such item.
TEST_F(ControllerTest, TOTrimmedPinsThatAreNoPinOfThePackageAreWarnedAbout) {
  // Each case pairs a TrimmedPins value with the quoted items the warning must name; "6" is named
  // though TabNumber is 6, "02" is named though it reads as 2, an empty item is named as "", and
  // past ten items the rest are counted as "and 2 more".
  const struct {
    const char* Value;
    std::string Named;  // empty: no message
  } cases[] = {
      {"2,4", ""},
      {"1,5", ""},
      {"", ""},
      {"0", "\"0\""},
      {"-4", "\"-4\""},
      {"6", "\"6\""},
      {"2,02,10", "\"02\", \"10\""},
      {"1,,abc", "\"\", \"abc\""},
      {"9,8,7,6,0,-1,-2,-3,-4,-5,-6,-7",
       "\"9\", \"8\", \"7\", \"6\", \"0\", \"-1\", \"-2\", \"-3\", \"-4\", \"-5\" and 2 more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    auto C = Make<TGeneratorController_DPAK>();
    auto F = TORow();
    F["TrimmedPins"] = c.Value;
    // A bad item only warns: the read succeeds and the value is stored verbatim.
    ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
    auto& G = static_cast<TFootprintGenerator_DPAK&>(*C->Generator);
    EXPECT_EQ(G.FootprintDef()->TrimmedPins, c.Value);
    if (c.Named.empty()) {
      EXPECT_TRUE(Messages.Items.empty());
    } else {
      ASSERT_EQ(Messages.Items.size(), 1u);
      EXPECT_EQ(Messages.Items[0].Kind, mkWarning);
      // rfind from position 0 checks that the text starts with this prefix; only the part after
      // "trimmed for " varies.
      EXPECT_EQ(Messages.Items[0].Text.rfind("Warning: Value \"" + std::string(c.Value) +
                                                 "\" in field \"TrimmedPins\" names what is no pin of the package "
                                                 "(its pins are 1 to 5): " + c.Named + "; no pad is trimmed for ",
                                             0),
                0u)
          << Messages.Items[0].Text;
    }
    // Cleared so the next case's message count starts from zero.
    Messages.Clear();
  }
  // Lead 3 is trimmed, "0" trims nothing, yet the name counts six pads less two.
  auto C = Make<TGeneratorController_DPAK>();
  auto F = TORow();
  F["TrimmedPins"] = "0,3";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
  EXPECT_EQ(Messages.Items[0].Text.substr(Messages.Items[0].Text.find("; ")),
            "; no pad is trimmed for it, but the footprint's name and description count it as trimmed");
  auto& G = static_cast<TFootprintGenerator_DPAK&>(*C->Generator);
  EXPECT_TRUE(G.TrimmedPinList.Contains(3));
  EXPECT_FALSE(G.TrimmedPinList.Contains(1));
  G.Calculate();
  // Same name as the "2,4" row: both lists hold two items, whichever of them are real pins.
  EXPECT_EQ(G.GetFootprintName(), "TO170P1525X483-4M");
}

TEST_F(ControllerTest, TOFilletGroupOfFive) {
  auto F = TORow();
  // All five fillet columns are given here; the comma operator just chains the assignments.
  F["JTmin"] = "0.5", F["JH1min"] = "0.4", F["JH2min"] = "0.3", F["JS1min"] = "0.02", F["JS2min"] = "0.01";
  {
    auto C = Make<TGeneratorController_DPAK>();
    ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
    EXPECT_TRUE(Messages.Items.empty());
    auto& G = static_cast<TFootprintGenerator_DPAK&>(*C->Generator);
    G.Calculate();
    // With the whole group present and valid, Calculate keeps the row's fillets instead of
    // computing them.
    EXPECT_FALSE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
    EXPECT_EQ(G.PackageDef()->JTmin, 0.5);
    EXPECT_EQ(G.PackageDef()->JH2min, 0.3);
    EXPECT_EQ(G.PackageDef()->JS2min, 0.01);
  }
  {
    TMessageManager M;
    auto C = Make<TGeneratorController_DPAK>();
    auto Partial = F;
    Partial.erase("JH2min");
    // One missing member of the group does not fail the read; it switches the whole group to
    // calculated values with one warning.
    EXPECT_TRUE(C->ReadPackage(M, Row(Partial)));
    ASSERT_EQ(M.Items.size(), 1u);
    EXPECT_EQ(M.Items[0].Code, bmcCalculatedFilletValues);
    EXPECT_EQ(M.Items[0].Text,
              "Warning: One or more Solder Fillet value fields don't exist.  Using calculated Solder Fillet values.");
  }
  {
    TMessageManager M;
    auto C = Make<TGeneratorController_DPAK>();
    auto Bad = F;
    Bad["JS1min"] = "wide";
    EXPECT_TRUE(C->ReadPackage(M, Row(Bad)));
    // An unparsable member reports the bad value first, then the same fall-back warning as a
    // missing one.
    ASSERT_EQ(M.Items.size(), 2u);
    EXPECT_EQ(M.Items[0].Code, bmcInvalidFieldValue);
    EXPECT_EQ(M.Items[1].Code, bmcCalculatedFilletValues);
    EXPECT_TRUE(static_cast<TFootprintGenerator_DPAK&>(*C->Generator).FootprintDef()->CalculateFootprintValuesFromFillets);
  }
}

TEST_F(ControllerTest, SOT89RowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_SOT89>();
  EXPECT_EQ(C->PackageTypeIndex(), 17);
  auto& G = static_cast<TFootprintGenerator_SOT89&>(*C->Generator);
  // SOT89 rows have no Nref or A1min column, so what is set here survives the read.
  G.PackageDef()->Nref = 4;  // no column: stays as it was
  G.PackageDef()->A1min = 0.05;
  // Cleared beforehand to show the read sets it back to true.
  G.FootprintDef()->CalculateSilkscreen = false;
  ASSERT_TRUE(C->ReadPackage(Messages, Row(SOT89Row())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  EXPECT_TRUE(P->ReversePins);
  EXPECT_EQ(P->DensityLevel, 2);
  EXPECT_EQ(P->Nref, 4);
  EXPECT_EQ(P->A1min, 0.05);
  EXPECT_EQ(F->Pref, 1.5);
  EXPECT_EQ(F->Height, 1.5);
  EXPECT_TRUE(F->CalculateSilkscreen);
  G.Calculate();
  // R comes from ReversePins, 150 from pitch 1.5, 410 from the midpoint of Hmin 4.0 and Hmax 4.2,
  // 150 from Amax, 4 from the Nref set above, L from level 2.
  EXPECT_EQ(G.GetFootprintName(), "SOT89R-150P410X150-4L");
  // No fillet columns, so Calculate fills JTmin itself.
  EXPECT_EQ(G.PackageDef()->JTmin, 0.16);
}

TEST_F(ControllerTest, SOT89ReversePinsIsRequiredAndReadAsText) {
  // Only "true" in any case sets the flag; "1", "Yes" and an empty text read as false without
  // failing the read.
  for (auto [text, reverse] : {std::pair{"TRUE", true}, {"1", false}, {"Yes", false}, {"", false}}) {
    auto C = Make<TGeneratorController_SOT89>();
    auto F = SOT89Row();
    F["ReversePins"] = text;
    TMessageManager M;
    EXPECT_TRUE(C->ReadPackage(M, Row(F))) << text;
    EXPECT_EQ(static_cast<TFootprintGenerator_SOT89&>(*C->Generator).PackageDef()->ReversePins, reverse) << text;
  }
  auto C = Make<TGeneratorController_SOT89>();
  auto F = SOT89Row();
  F.erase("ReversePins");
  F.erase("DensityLevel");
  // Both missing columns are reported as not found and the read fails, leaving the defaults of
  // false and level 1.
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 2u);
  for (const auto& M : Messages.Items) EXPECT_EQ(M.Code, bmcFieldNotFound);
  auto& G = static_cast<TFootprintGenerator_SOT89&>(*C->Generator);
  EXPECT_FALSE(G.PackageDef()->ReversePins);
  EXPECT_EQ(G.PackageDef()->DensityLevel, 1);
}

TEST_F(ControllerTest, DensityTextsOfARow) {
  // "l" and "M" match in any case; any other text, a leading space included, gives level 1 without
  // failing.
  for (auto [text, level] : {std::pair{"l", 2}, {"M", 0}, {"X", 1}, {" N", 1}, {"", 1}}) {
    auto C = Make<TGeneratorController_SOT89>();
    auto F = SOT89Row();
    F["DensityLevel"] = text;
    TMessageManager M;
    EXPECT_TRUE(C->ReadPackage(M, Row(F)));
    EXPECT_EQ(static_cast<TFootprintGenerator_SOT89&>(*C->Generator).PackageDef()->DensityLevel, level) << text;
  }
}

TEST_F(ControllerTest, BothTypesAreRegistered) {
  // Must run before the lookups; the lookup matches the type name in any case, and the class's own
  // name "DPAK" is not registered.
  RegisterGeneratorControllers();
  auto T = CreateGeneratorController(Messages, "to");
  auto S = CreateGeneratorController(Messages, "Sot89");
  ASSERT_TRUE(T && S);
  EXPECT_TRUE(dynamic_cast<TGeneratorController_DPAK*>(T.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_SOT89*>(S.get()));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_FALSE(CreateGeneratorController(Messages, "DPAK"));
}

// ---------------------------------------------------------------- the example lists

class ExampleLists : public TExampleListsFixture {
 protected:
  // Hands the fixture the "power" folder and the two example lists it provides in Dir.
  ExampleLists() : TExampleListsFixture("power", {"TO.csv", "SOT89.csv"}) {}
};

TEST_F(ExampleLists, BuildIntoLibraries) {
  TBatchOptions O;
  O.Files = {(Dir / "TO.csv").string(), (Dir / "SOT89.csv").string()};
  // A trailing slash is appended to the output folder.
  O.OutputFolder = (Dir / "out").string() + "/";
  O.ReportEnabled = false;
  O.OpenReport = false;
  // Started before RunBatch, which builds the libraries through it.
  StartPCBServer();
  TBatchResult R = RunBatch(O);
  EXPECT_EQ(R.Errors, 0);
  EXPECT_EQ(R.FatalErrors, 0);
  EXPECT_EQ(R.Warnings, 0);
  // One library for each of the two input lists.
  ASSERT_EQ(R.Libraries.size(), 2u);
  std::map<std::string, nlohmann::json> Components;
  for (const auto& Lib : R.Libraries) {
    const auto J = Load(Lib);
    // Keyed by component name, so a repeated name would keep only the last component.
    for (const auto& C : J["components"]) Components[C["name"].get<std::string>()] = C;
  }
  ASSERT_EQ(Components.size(), 6u);
  // Returns the names of a component's pad primitives in their stored order.
  auto Pads = [&](const std::string& Name) {
    std::vector<std::string> R;
    for (const auto& P : Components[Name]["primitives"])
      if (P["kind"] == "pad") R.push_back(P["name"]);
    return R;
  };
  // Lead 2 is trimmed, so pads 1, 3 and the tab 4 remain.
  EXPECT_EQ(Pads("TO228P970X238-3N"), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(Components["TO228P970X238-3N"]["description"], "D-PAK, 3-Pads, Body 6.2x6.7mm (max), IPC Medium Density");
  EXPECT_EQ(Components["D2PAK3-ACME"]["description"], "Acme D2PAK, 3 leads, centre lead trimmed");
  EXPECT_EQ(Pads("TO170P1525X483-6L"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // Reversed pins list 3, 2, 1, then the tab as a second pad 2.
  EXPECT_EQ(Pads("SOT89R-ACME"), (std::vector<std::string>{"3", "2", "1", "2"}));
  EXPECT_TRUE(Components.count("SOT89-150P409X160-3N"));
  EXPECT_TRUE(Components.count("SOT89-150P410X160-3M"));
  // The options store keeps the last row of each family for the wizard.
  auto& Store = HostPtr->GetOptions();
  // The last TO row trims nothing, so an empty text is stored; "?" would show only if the key were
  // absent.
  EXPECT_EQ(Store.ReadString("Patternsmith", "TO Package Data", "TrimmedPins", "?"), "");
  EXPECT_EQ(Store.ReadInteger("Patternsmith", "TO Footprint Data", "TabNumber", 0), 6);
  EXPECT_EQ(Store.ReadDouble("Patternsmith", "SOT89 Package Data", "Hmin", 0), 4.0);
}

}  // namespace
