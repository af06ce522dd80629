// The controllers of the package types "SOJ" and "CFP": the columns they read, their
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
#include "GeneratorController_CFP.h"
#include "GeneratorController_SOICJ.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

// Controllers made without a client load the family defaults and save nothing.
class ControllerTest : public ::testing::Test {
 protected:
  // The client is process-wide, so each test clears it before building any controller.
  void SetUp() override { SetClient(nullptr); }
  template <class T>
  std::unique_ptr<T> Make() {
    auto C = std::make_unique<T>();
    C->Create();
    return C;
  }
  // Every row in these tests is built with the same constructor argument, with only the columns
  // changing.
  TPackage Row(std::map<std::string, std::string> Fields) {
    TPackage P(1);
    P.Fields = std::move(Fields);
    return P;
  }
  // Pairs each message's code with its text, in the order the messages were added.
  std::vector<std::pair<int32_t, std::string>> Codes() const {
    std::vector<std::pair<int32_t, std::string>> R;
    for (const auto& M : Messages.Items) R.push_back({M.Code, M.Text});
    return R;
  }
  TMessageManager Messages;
};

// A valid SOJ row: 26 pins, of which 3 and 5 are absent, listed with a comma. The CFP row lists
// its absent pins with a space instead.
std::map<std::string, std::string> SOJRow() {
  return {{"Emin", "9.1"},  {"Emax", "9.4"},    {"Bmin", "0.38"},    {"Bmax", "0.46"},    {"Lmin", "1.5"},
          {"Lmax", "2.0"},  {"E1max", "8.0"},   {"Dmax", "17.2"},    {"Amax", "3.7"},     {"A1min", "0.6"},
          {"PinCount", "26"}, {"Pitch", "1.27"}, {"DensityLevel", "l"}, {"AbsentPins", "3,5"}};
}

// The CFP row sets the formed-lead switch, so it needs no Dfmin, Dfmax, Lfmin or Lfmax columns.
std::map<std::string, std::string> CFPRow() {
  return {{"Dmax", "9.91"},    {"E1max", "6.6"},      {"Pitch", "1.27"},          {"Amax", "2.3"},
          {"A1min", "0"},      {"Bmin", "0.38"},      {"Bmax", "0.48"},           {"PinCount", "14"},
          {"DensityLevel", "M"}, {"AbsentPins", "2 9"}, {"CalculateDfandLf", "TRUE"}};
}

TEST_F(ControllerTest, SOJRowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_SOICJ>();
  EXPECT_EQ(C->PackageTypeIndex(), 1);
  auto& G = static_cast<TFootprintGenerator_SOICJ&>(*C->Generator);
  // Cleared first, so the checks show ReadPackage turning both back on for a batch row.
  G.FootprintDef()->CalculateFootprint = false;
  G.SetAssemblyEnabled(false);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(SOJRow())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  EXPECT_EQ(P->Emin, 9.1);
  EXPECT_EQ(P->E1max, 8.0);
  EXPECT_EQ(P->Nref, 26);
  // Lower-case l gives density 2.
  EXPECT_EQ(P->DensityLevel, 2);
  EXPECT_EQ(F->Nref, 26);
  EXPECT_EQ(F->Pref, 1.27);
  EXPECT_EQ(F->Height, 3.7);
  EXPECT_TRUE(F->CalculateFootprint);
  EXPECT_TRUE(F->AssemblyEnabled);
  // With no fillet columns in the row, fillet values are calculated.
  EXPECT_TRUE(F->CalculateFootprintValuesFromFillets);
  // The absent-pin text is split into separate pin numbers, which are kept as text.
  EXPECT_EQ(G.AbsentPinList.Items(), (std::vector<std::string>{"3", "5"}));
  // Besides the width traced below, 127 is the pitch, 370 is the height 3.7, 26 is the pin count
  // and L is the density.
  G.Calculate();
  // The mean width 9.25 gives 925, an exact tie that goes to the even 920.
  EXPECT_EQ(G.GetFootprintName(), "SOJ127P920X370-26L");
}

TEST_F(ControllerTest, SOJMissingPitchIsAnErrorButReadingGoesOn) {
  auto C = Make<TGeneratorController_SOICJ>();
  auto F = SOJRow();
  // Two faults in one row: the bad Amax is reported first and the missing Pitch second, which is
  // the order the columns are read in.
  F.erase("Pitch");
  F["Amax"] = "x";
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 2u);
  EXPECT_EQ(Messages.Items[0].Code, bmcInvalidFieldValue);
  EXPECT_EQ(Messages.Items[1].Code, bmcFieldNotFound);
  EXPECT_NE(Messages.Items[1].Text.find("Pitch"), std::string::npos);
  // Columns after the missing one were still read.
  EXPECT_EQ(static_cast<TFootprintGenerator_SOICJ&>(*C->Generator).PackageDef()->DensityLevel, 2);
}

TEST_F(ControllerTest, SOJFilletGoalsFromTheRowAreKept) {
  auto C = Make<TGeneratorController_SOICJ>();
  auto F = SOJRow();
  // All three fillet goals are present, so they are stored as given and the switch stays off
  // through Calculate.
  F["JTmin"] = "-0.1", F["JHmin"] = "0.5", F["JSmin"] = "0.03";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
  auto& G = static_cast<TFootprintGenerator_SOICJ&>(*C->Generator);
  G.Calculate();
  EXPECT_FALSE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
  EXPECT_EQ(G.PackageDef()->JTmin, -0.1);
  EXPECT_EQ(G.PackageDef()->JHmin, 0.5);
  EXPECT_EQ(G.PackageDef()->JSmin, 0.03);
  EXPECT_EQ(G.GetFootprintName().back(), 'L');

  TMessageManager Partial;
  // A fresh controller is used, so nothing from the first read carries over. With JSmin missing
  // the row still passes, with one message, and fillets are calculated.
  auto C2 = Make<TGeneratorController_SOICJ>();
  F.erase("JSmin");
  EXPECT_TRUE(C2->ReadPackage(Partial, Row(F)));
  ASSERT_EQ(Partial.Items.size(), 1u);
  EXPECT_EQ(Partial.Items[0].Code, bmcCalculatedFilletValues);
  EXPECT_TRUE(static_cast<TFootprintGenerator_SOICJ&>(*C2->Generator).FootprintDef()->CalculateFootprintValuesFromFillets);
}

TEST_F(ControllerTest, CFPRowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_CFP>();
  EXPECT_EQ(C->PackageTypeIndex(), 18);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(CFPRow())));
  EXPECT_TRUE(Messages.Items.empty());
  auto& G = static_cast<TFootprintGenerator_CFP&>(*C->Generator);
  EXPECT_TRUE(G.PackageDef()->CalculateDfandLf);
  // CFP's M gives density 0, while SOJ's l gives 2.
  EXPECT_EQ(G.PackageDef()->DensityLevel, 0);
  EXPECT_EQ(G.FootprintDef()->Nref, 14);
  EXPECT_EQ(G.FootprintDef()->Height, 2.3);
  // Here the absent pins are separated by a space, and they split the same way.
  EXPECT_EQ(G.AbsentPinList.Items(), (std::vector<std::string>{"2", "9"}));
  G.Calculate();
  // 6.6 + 3.68 -/+ 0.3 rounded up to 0.1: 10.0 and 10.6, span 1030.
  EXPECT_EQ(G.PackageDef()->Dfmin, 10.0);
  EXPECT_EQ(G.GetFootprintName(), "CFP127P1030X230-14M");
  EXPECT_EQ(G.GetDescription(), "CFP, 14-Leads, Body 9.9x6.6mm (max), Pitch 1.27mm, IPC Low Density");
}

TEST_F(ControllerTest, CFPWithoutTheSwitchKeepsThePresetAndNeedsNoFormedLeads) {
  auto C = Make<TGeneratorController_CFP>();
  auto& G = static_cast<TFootprintGenerator_CFP&>(*C->Generator);
  // Cleared first, and the row below has no switch column.
  G.PackageDef()->CalculateDfandLf = false;
  auto F = CFPRow();
  F.erase("CalculateDfandLf");
  // Only the missing column is reported, and the switch reads true afterwards, so no formed-lead
  // columns are asked for.
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_EQ(Messages.Items[0].Code, bmcFieldNotFound);
  EXPECT_TRUE(G.PackageDef()->CalculateDfandLf);
}

TEST_F(ControllerTest, CFPEnteredFormedLeadsAreRequiredWhenTheSwitchIsOff) {
  auto C = Make<TGeneratorController_CFP>();
  auto F = CFPRow();
  F["CalculateDfandLf"] = "no";  // anything but True is False
  // With the switch off, the entered formed-lead values are needed. Lfmin is left out, so the one
  // message names it.
  F["Dfmin"] = "10.2", F["Dfmax"] = "10.8", F["Lfmax"] = "1.2";
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_NE(Messages.Items[0].Text.find("Lfmin"), std::string::npos);
  auto& G = static_cast<TFootprintGenerator_CFP&>(*C->Generator);
  EXPECT_FALSE(G.PackageDef()->CalculateDfandLf);
  // The same controller reads the row again, this time with Lfmin supplied.
  F["Lfmin"] = "0.9";
  TMessageManager Ok;
  ASSERT_TRUE(C->ReadPackage(Ok, Row(F)));
  G.Calculate();
  EXPECT_EQ(G.PackageDef()->Dfmin, 10.2);
  EXPECT_EQ(G.PackageDef()->Lfmax, 1.2);
  // 1050 is the mean of the entered Dfmin 10.2 and Dfmax 10.8, where the calculated pair gave
  // 1030.
  EXPECT_EQ(G.GetFootprintName(), "CFP127P1050X230-14M");
}

TEST_F(ControllerTest, BothTypesAreRegistered) {
  RegisterGeneratorControllers();
  // Matched without regard to case; soj gives the SOICJ controller.
  auto S = CreateGeneratorController(Messages, "soj");
  auto C = CreateGeneratorController(Messages, "CFP");
  ASSERT_TRUE(S && C);
  EXPECT_TRUE(dynamic_cast<TGeneratorController_SOICJ*>(S.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_CFP*>(C.get()));
  EXPECT_TRUE(Messages.Items.empty());
}

// ---------------------------------------------------------------- the example lists

class ExampleLists : public TExampleListsFixture {
 protected:
  // The fixture is given a name and the two example lists; the Dir and Load used below come from
  // it.
  ExampleLists() : TExampleListsFixture("sojcfp", {"SOJ.csv", "CFP.csv"}) {}
};

TEST_F(ExampleLists, BuildIntoLibraries) {
  TBatchOptions O;
  O.Files = {(Dir / "SOJ.csv").string(), (Dir / "CFP.csv").string()};
  O.OutputFolder = (Dir / "out").string() + "/";
  O.ReportEnabled = false;
  O.OpenReport = false;
  // The server is started before the run.
  StartPCBServer();
  TBatchResult R = RunBatch(O);
  EXPECT_EQ(R.Errors, 0);
  EXPECT_EQ(R.FatalErrors, 0);
  EXPECT_EQ(R.Warnings, 0);
  // Two input lists give two libraries.
  ASSERT_EQ(R.Libraries.size(), 2u);
  std::map<std::string, nlohmann::json> Components;
  for (const auto& Lib : R.Libraries) {
    const auto J = Load(Lib);
    for (const auto& C : J["components"]) Components[C["name"].get<std::string>()] = C;
  }
  ASSERT_EQ(Components.size(), 6u);
  for (const char* Name : {"SOJ127P870X356-20M", "SOJ127P870X356-26N", "SOJ28W-ACME", "CFP127P930X250-10N",
                           "CFP127P1030X230-14M", "CFP16-BOLT"})
    EXPECT_TRUE(Components.count(Name)) << Name;
  const auto& Soj28 = Components["SOJ28W-ACME"];
  EXPECT_EQ(Soj28["description"], "Acme SOJ-28, 400 mil body");
  // Each pad primitive adds 1 to the count.
  int Pads = 0;
  for (const auto& P : Soj28["primitives"]) Pads += P["kind"] == "pad";
  EXPECT_EQ(Pads, 26);  // 28 pins, 7 and 22 absent
  EXPECT_EQ(Components["CFP127P930X250-10N"]["description"],
            "CFP, 10-Leads, Body 7.4x5.1mm (max), Pitch 1.27mm, IPC Medium Density");
}

}  // namespace
