// The controllers of the package types "Chip2PinSM", "Molded Component", "MELF Component" and
// "Precision Wire Wound": the columns they read, their checks and batch defaults, and the
// example lists built into libraries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "BatchHost.h"
#include "BatchManager.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_Chip2PinSM.h"
#include "GeneratorController_MELFComponents.h"
#include "GeneratorController_MoldedComponents.h"
#include "GeneratorController_PrecisionWireWound.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

using TRow = std::map<std::string, std::string>;

// Controllers made without a client load the family defaults and save nothing.
class ControllerTest : public ::testing::Test {
 protected:
  // Each test starts with no client, so the client that ExampleLists sets for its host cannot
  // reach these controllers.
  void SetUp() override { SetClient(nullptr); }
  template <class T>
  std::unique_ptr<T> Make() {
    // Create must run before the controller is handed out: every test casts and uses C->Generator
    // right after Make.
    auto C = std::make_unique<T>();
    C->Create();
    return C;
  }
  static TPackage Row(TRow Fields) {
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

// A valid capacitor row written in lower case ("c", "l"), so ChipRowFillsTheDefinitions also shows
// that type and density letters are read case-blind.
TRow ChipRow() {
  return {{"Tmin", "0.25"}, {"Tmax", "0.75"}, {"Lmin", "1.8"},         {"Lmax", "2.2"},
          {"Wmin", "1.1"},  {"Wmax", "1.4"},  {"Amax", "1.0"},         {"DensityLevel", "l"},
          {"PackageType", "c"}, {"PositivePin", "1"}};
}
// A diode row that names its cathode pin; TWmin and TWmax are columns this family reads and
// Chip2PinSM does not.
TRow MoldedRow() {
  return {{"Tmin", "0.75"}, {"Tmax", "1.6"}, {"Lmin", "4.8"}, {"Lmax", "5.6"},         {"Wmin", "2.3"},
          {"Wmax", "2.9"},  {"TWmin", "1.25"}, {"TWmax", "1.65"}, {"Amax", "2.4"}, {"DensityLevel", "M"},
          {"PackageType", "D"}, {"Cathode", "2"}};
}
// No "Amax" column: a MELF body's height is taken from "Wmax".
TRow MELFRow() {
  return {{"Tmin", "0.4"}, {"Tmax", "0.7"}, {"Lmin", "5.7"},         {"Lmax", "6.1"},      {"Wmin", "2.1"},
          {"Wmax", "2.3"}, {"DensityLevel", "n"}, {"PackageType", "D"}, {"Cathode", "1"}};
}
// No "PackageType" column, and "X" is no density letter, so the density stays at 1.
TRow WireWoundRow() {
  return {{"Tmin", "0.5"},  {"Tmax", "0.9"},  {"Lmin", "4.2"},  {"Lmax", "4.8"}, {"Wmin", "3.8"},
          {"Wmax", "4.2"},  {"TWmin", "2.0"}, {"TWmax", "2.4"}, {"Amax", "3.0"}, {"DensityLevel", "X"},
          {"PositivePin", "2"}};
}

TEST_F(ControllerTest, ChipRowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_Chip2PinSM>();
  EXPECT_EQ(C->PackageTypeIndex(), 7);
  auto& G = static_cast<TFootprintGenerator_Chip2PinSM&>(*C->Generator);
  // Each preset is the opposite of what the batch defaults give, and Nref 9 is not the two pins of
  // the family, so the checks below prove that ReadPackage overwrites them all.
  G.FootprintDef()->CalculateFootprint = false;
  G.FootprintDef()->CalculateCourtyardExcess = false;
  G.SetComponentBodyEnabled(false);
  G.PackageDef()->Nref = 9;
  ASSERT_TRUE(C->ReadPackage(Messages, Row(ChipRow())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  EXPECT_EQ(P->Tmin, 0.25);
  EXPECT_EQ(P->Wmax, 1.4);
  // "l" gives 2 here, "M" gives 0 for the molded row, and an unknown letter such as "X" leaves 1.
  EXPECT_EQ(P->DensityLevel, 2);
  EXPECT_EQ(P->Nref, 2);
  EXPECT_EQ(F->Nref, 2);
  // The height comes from "Amax" (1.0).
  EXPECT_EQ(F->Height, 1.0);
  EXPECT_EQ(F->CompSubType, 0);
  EXPECT_EQ(F->Polarity, "1");
  EXPECT_TRUE(F->CalculateFootprint);
  EXPECT_TRUE(F->CalculateCourtyardExcess);
  EXPECT_TRUE(F->ComponentBodyEnabled);
  EXPECT_TRUE(F->CalculateFootprintValuesFromFillets);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "CAPCP2012X10L");
}

TEST_F(ControllerTest, ChipPackageTypesAndPositivePin) {
  // Pin nullptr drops the column, unlike "" (a blank value); an expected message with empty text
  // has only its code compared.
  struct {
    const char* Type;
    const char* Pin;  // nullptr: no column
    bool Ok;
    int SubType;
    const char* Polarity;
    std::vector<std::pair<int32_t, std::string>> Messages;
  } rows[] = {
      {"r", "9", true, 2, "", {}},  // a resistor reads no positive pin
      {"I", "2", true, 1, "2", {}},
      {"C", "", true, 0, "", {}},
      {"C", nullptr, false, 0, "", {{1, ""}}},
      {"C", "3", false, 0, "", {{0, "Field \"PositivePin\" is \"3\". It must be blank, 1 or 2"}}},
      {"", "1", false, -1, "", {{0, "Field \"PackageType\" is blank.  It must be C, I, R"}}},
      {nullptr, "1", false, -1, "", {{1, ""}, {0, "Field \"PackageType\" is blank.  It must be C, I, R"}}},
      {"Cap", "1", false, -1, "", {{0, "Field \"PackageType\" is \"Cap\". It must be C, I or R"}}},
  };
  for (const auto& r : rows) {
    auto C = Make<TGeneratorController_Chip2PinSM>();
    auto& G = static_cast<TFootprintGenerator_Chip2PinSM&>(*C->Generator);
    // Sentinels: rows whose package type is rejected expect -1 back, which shows the sub type is
    // never written when that check fails.
    G.FootprintDef()->CompSubType = -1;
    G.FootprintDef()->Polarity = "old";
    auto F = ChipRow();
    F.erase("PackageType");
    F.erase("PositivePin");
    if (r.Type) F["PackageType"] = r.Type;
    if (r.Pin) F["PositivePin"] = r.Pin;
    TMessageManager M;
    // The row's type and pin, with "-" for a missing column, name the failing row in the output.
    EXPECT_EQ(C->ReadPackage(M, Row(F)), r.Ok) << (r.Type ? r.Type : "-") << (r.Pin ? r.Pin : "-");
    ASSERT_EQ(M.Items.size(), r.Messages.size()) << (r.Type ? r.Type : "-");
    for (size_t i = 0; i < M.Items.size(); ++i) {
      EXPECT_EQ(M.Items[i].Code, r.Messages[i].first);
      if (!r.Messages[i].second.empty()) {
        // Every error text is prefixed with "Error: ", so the table stores only the part after it.
        EXPECT_EQ(M.Items[i].Text, "Error: " + r.Messages[i].second);
      }
    }
    EXPECT_EQ(G.FootprintDef()->CompSubType, r.SubType);
    // Polarity is compared only where the sub type was set and either the read passed or the first
    // message is code 1 (the missing-column code). For example, {"C", nullptr} must leave "" in
    // place of "old", while {"C", "3"} is not checked.
    if (r.SubType >= 0 && (r.Ok || r.Messages[0].first == 1)) {
      EXPECT_EQ(G.FootprintDef()->Polarity, r.Polarity);
    }
  }
}

// A rejected positive pin ("+") stops the read before the batch defaults and the density:
// CalculateSilkscreen stays false, and the density stays 1 instead of the 2 that "l" gives.
TEST_F(ControllerTest, ACheckFailureSkipsTheBatchDefaults) {
  auto C = Make<TGeneratorController_Chip2PinSM>();
  auto& G = static_cast<TFootprintGenerator_Chip2PinSM&>(*C->Generator);
  G.FootprintDef()->CalculateSilkscreen = false;
  auto F = ChipRow();
  F["PositivePin"] = "+";
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  EXPECT_FALSE(G.FootprintDef()->CalculateSilkscreen);
  EXPECT_EQ(G.PackageDef()->DensityLevel, 1);
}

TEST_F(ControllerTest, MoldedDiodeNeedsACathode) {
  struct {
    const char* Type;
    const char* Column;
    const char* Value;
    bool Ok;
    const char* Polarity;
    const char* Error;
  } rows[] = {
      {"D", "Cathode", "2", true, "2", nullptr},
      {"d", "Cathode", "3", false, "", "Field \"Cathode\" is \"3\". It must be 1 or 2"},
      {"D", "Cathode", "", false, "", "Field \"Cathode\" is blank. It must be 1 or 2"},
      {"I", "PositivePin", "", true, "", nullptr},
      {"C", "PositivePin", "1", true, "1", nullptr},
      {"C", "PositivePin", "x", false, "", "Field \"PositivePin\" is \"x\". It must be blank, 1 or 2"},
      {"R", "Cathode", "1", false, "", "Field \"PackageType\" is \"R\". It must be C, I or D"},
      {"", "Cathode", "1", false, "", "Field \"PackageType\" is blank.  It must be C, I or D"},
  };
  for (const auto& r : rows) {
    auto C = Make<TGeneratorController_MoldedComponents>();
    // The molded family takes its polarity from "Cathode" for diodes ("d" counts as "D") and from
    // "PositivePin" for C and I, where a blank pin is allowed.
    EXPECT_EQ(C->PackageTypeIndex(), 15);
    auto& G = static_cast<TFootprintGenerator_MoldedComponents&>(*C->Generator);
    auto F = MoldedRow();
    // Cathode is removed first so that the rows setting PositivePin have no cathode column at all.
    F.erase("Cathode");
    F["PackageType"] = r.Type;
    F[r.Column] = r.Value;
    TMessageManager M;
    EXPECT_EQ(C->ReadPackage(M, Row(F)), r.Ok) << r.Type << r.Value;
    if (r.Error) {
      ASSERT_EQ(M.Items.size(), 1u);
      // The texts must match exactly, including the two spaces after "blank." in the PackageType
      // message and the single space in the Cathode one.
      EXPECT_EQ(M.Items[0].Text, std::string("Error: ") + r.Error);
      EXPECT_EQ(M.Items[0].Code, bmcInvalidFieldValue);
    } else {
      EXPECT_TRUE(M.Items.empty());
      EXPECT_EQ(G.FootprintDef()->Polarity, r.Polarity);
    }
  }
  // The full row: TWmax is carried into the package, "Amax" 2.4 becomes the height, and "M" gives
  // density 0.
  auto C = Make<TGeneratorController_MoldedComponents>();
  ASSERT_TRUE(C->ReadPackage(Messages, Row(MoldedRow())));
  auto& G = static_cast<TFootprintGenerator_MoldedComponents&>(*C->Generator);
  EXPECT_EQ(G.PackageDef()->TWmax, 1.65);
  EXPECT_EQ(G.FootprintDef()->Height, 2.4);
  EXPECT_EQ(G.PackageDef()->DensityLevel, 0);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "DIOM5226X24M");
}

// For a resistor ("r", sub type 1) the Cathode column can be missing and the polarity stays blank.
// Amax is set to Wmax (2.3) and the footprint height follows it.
TEST_F(ControllerTest, MELFHeightIsTheDiameterAndResistorsNeedNoCathode) {
  auto C = Make<TGeneratorController_MELFComponents>();
  EXPECT_EQ(C->PackageTypeIndex(), 16);
  auto& G = static_cast<TFootprintGenerator_MELFComponents&>(*C->Generator);
  auto F = MELFRow();
  F["PackageType"] = "r";
  F.erase("Cathode");
  ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_EQ(G.FootprintDef()->CompSubType, 1);
  EXPECT_EQ(G.FootprintDef()->Polarity, "");
  EXPECT_EQ(G.PackageDef()->Amax, 2.3);
  EXPECT_EQ(G.FootprintDef()->Height, 2.3);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "RESMELF5922N");

  TMessageManager M;
  F["PackageType"] = "D";
  // For a diode the missing column is reported twice: first as not found (bmcFieldNotFound), then
  // as a blank value failing the 1-or-2 check.
  EXPECT_FALSE(C->ReadPackage(M, Row(F)));  // a diode without the column
  ASSERT_EQ(M.Items.size(), 2u);
  EXPECT_EQ(M.Items[0].Code, bmcFieldNotFound);
  EXPECT_EQ(M.Items[1].Text, "Error: Field \"Cathode\" is blank. It must be 1 or 2");

  TMessageManager T;
  F["PackageType"] = "C";
  EXPECT_FALSE(C->ReadPackage(T, Row(F)));
  EXPECT_EQ(T.Items[0].Text, "Error: Field \"PackageType\" is \"C\". It must be D or R");
  // Without the column, the blank-type error comes after the not-found message, so only the last
  // message is compared.
  F.erase("PackageType");
  TMessageManager B;
  EXPECT_FALSE(C->ReadPackage(B, Row(F)));
  EXPECT_EQ(B.Items.back().Text, "Error: Field \"PackageType\" is blank.  It must be D or R");
}

// MELF reads no height: an "Amax" column other than "Wmax" would have given another body, so its
// row is warned about and built as high as it is wide; one that agrees, or no number, is not.
TEST_F(ControllerTest, AMELFHeightColumnIsNotRead) {
  // "2.30" agrees with Wmax 2.3 as a number, though not as text, so it draws no warning; a blank
  // cell has no number and draws none either.
  const std::pair<const char*, std::string> Cases[] = {
      {"3", "Warning: Value \"3\" in field \"Amax\" is not used: a MELF component is as high as it is wide; the "
            "footprint's height is \"Wmax\" \"2.3\""},
      {"2.30", ""},
      {"", ""},
  };
  for (const auto& [Height, Said] : Cases) {
    auto C = Make<TGeneratorController_MELFComponents>();
    auto F = MELFRow();
    F["Amax"] = Height;
    TMessageManager M;
    ASSERT_TRUE(C->ReadPackage(M, Row(F))) << Height;
    std::vector<std::string> Texts;
    for (const auto& I : M.Items) Texts.push_back(I.Text);
    EXPECT_EQ(Texts, Said.empty() ? std::vector<std::string>{} : std::vector<std::string>{Said}) << Height;
    // Whatever Amax holds, the height stays the diameter, Wmax 2.3.
    EXPECT_EQ(static_cast<TFootprintGenerator_MELFComponents&>(*C->Generator).FootprintDef()->Height, 2.3);
  }
}

TEST_F(ControllerTest, WireWoundPositivePinAndFilletGroup) {
  auto C = Make<TGeneratorController_PrecisionWireWound>();
  EXPECT_EQ(C->PackageTypeIndex(), 19);
  auto& G = static_cast<TFootprintGenerator_PrecisionWireWound&>(*C->Generator);
  auto F = WireWoundRow();
  // With all three fillet columns JTmin, JHmin and JSmin given (the commas here are the comma
  // operator), the footprint uses them as read, and CalculateFootprintValuesFromFillets is false.
  F["JTmin"] = "0.2", F["JHmin"] = "0.5", F["JSmin"] = "0";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_EQ(G.PackageDef()->DensityLevel, 1);  // "X" is no level letter
  EXPECT_EQ(G.FootprintDef()->Polarity, "2");
  EXPECT_FALSE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
  G.Calculate();
  EXPECT_EQ(G.PackageDef()->JHmin, 0.5);
  EXPECT_EQ(G.GetFootprintName(), "INDP4540X30N");

  // With one fillet column missing, the read still passes, warns with bmcCalculatedFilletValues
  // and switches back to calculated values.
  F.erase("JSmin");
  TMessageManager Partial;
  EXPECT_TRUE(C->ReadPackage(Partial, Row(F)));
  ASSERT_EQ(Partial.Items.size(), 1u);
  EXPECT_EQ(Partial.Items[0].Code, bmcCalculatedFilletValues);
  EXPECT_TRUE(G.FootprintDef()->CalculateFootprintValuesFromFillets);

  // This family has no package type, so a missing PositivePin column fails the read, just as in
  // Chip2PinSM.
  F = WireWoundRow();
  F.erase("PositivePin");
  TMessageManager Missing;
  EXPECT_FALSE(C->ReadPackage(Missing, Row(F)));
  ASSERT_EQ(Missing.Items.size(), 1u);
  EXPECT_EQ(Missing.Items[0].Code, bmcFieldNotFound);
  F["PositivePin"] = "12";
  TMessageManager Bad;
  EXPECT_FALSE(C->ReadPackage(Bad, Row(F)));
  EXPECT_EQ(Bad.Items[0].Text, "Error: Field \"PositivePin\" is \"12\". It must be blank, 1 or 2");
}

// Names are matched without regard to case, but spaces are not collapsed: a doubled space is an
// unsupported type, reported with the name in upper case.
TEST_F(ControllerTest, TypesAreRegisteredByTheirNames) {
  RegisterGeneratorControllers();
  auto A = CreateGeneratorController(Messages, "chip2pinsm");
  auto B = CreateGeneratorController(Messages, "molded component");
  auto C = CreateGeneratorController(Messages, "MELF COMPONENT");
  auto D = CreateGeneratorController(Messages, "Precision Wire Wound");
  EXPECT_TRUE(dynamic_cast<TGeneratorController_Chip2PinSM*>(A.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_MoldedComponents*>(B.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_MELFComponents*>(C.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_PrecisionWireWound*>(D.get()));
  EXPECT_TRUE(Messages.Items.empty());
  EXPECT_FALSE(CreateGeneratorController(Messages, "molded  component"));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_EQ(Messages.Items[0].Code, bmcUnsupportedPackageType);
  EXPECT_NE(Messages.Items[0].Text.find("\"MOLDED  COMPONENT\""), std::string::npos);
}

// ---------------------------------------------------------------- the example lists

class ExampleLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, hence the writable T.data(). The host's home and the
    // copied example lists all live in this folder, so nothing is written outside it.
    std::string T = (fs::temp_directory_path() / "ps-twoterm-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    SetClient(HostPtr->Client());
    for (const char* F : Files)
      fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / F, Dir / F);
  }
  void TearDown() override {
    // The client is cleared before the host that supplied it is destroyed. The error_code keeps a
    // failed removal from throwing during teardown.
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
  static nlohmann::json Load(const fs::path& P) {
    std::ifstream In(P);
    // nlohmann::json::parse throws on a file that is not valid JSON, which fails the test at that
    // point.
    return nlohmann::json::parse(In);
  }
  static constexpr const char* Files[] = {"Chip2PinSM.csv", "MoldedComponent.csv", "MELFComponent.csv",
                                          "PrecisionWireWound.csv"};
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(ExampleLists, BuildIntoLibraries) {
  TBatchOptions O;
  for (const char* F : Files) O.Files.push_back((Dir / F).string());
  // The output folder is given with a trailing slash.
  O.OutputFolder = (Dir / "out").string() + "/";
  O.ReportEnabled = false;
  O.OpenReport = false;
  // The PCB server is started before RunBatch, here and in the bad-list test.
  StartPCBServer();
  TBatchResult R = RunBatch(O);
  EXPECT_EQ(R.Errors, 0);
  EXPECT_EQ(R.FatalErrors, 0);
  EXPECT_EQ(R.Warnings, 0);
  // Four lists give four libraries, one per file.
  ASSERT_EQ(R.Libraries.size(), 4u);
  std::map<std::string, nlohmann::json> Components;
  for (const auto& Lib : R.Libraries) {
    const auto J = Load(Lib);
    // Keyed by name in a std::map, so Names below comes out sorted, and a name repeated across
    // libraries would appear only once.
    for (const auto& C : J["components"]) Components[C["name"].get<std::string>()] = C;
  }
  std::string Names;
  for (const auto& [Name, C] : Components) Names += Name + " ";
  EXPECT_EQ(Names,
            "CAPC1005X06N CAPMP3216X18N DIOMELF3516N DO214AC-ACME INDC2012X10M INDM3225X20M INDP2523X23N "
            "INDP4540X30M LL41-ACME RESC3216X07L RESMELF5922M TANT-A-ACME WW1008-ACME ");
  EXPECT_EQ(Components["TANT-A-ACME"]["description"], "Acme tantalum, case A");
  EXPECT_EQ(Components["DIOMELF3516N"]["description"], "MELF Diode, 2-Leads, Body 3.5x1.6mm, IPC Medium Density");
  EXPECT_EQ(Components["LL41-ACME"]["height"].get<int64_t>(),
            std::llround(2.6L * 10000.0L / 0.0254L));  // the diameter
  int Pads = 0;
  // The bool comparison adds 1 for each primitive whose kind is "pad".
  for (const auto& P : Components["WW1008-ACME"]["primitives"]) Pads += P["kind"] == "pad";
  EXPECT_EQ(Pads, 2);
}

TEST_F(ExampleLists, AnInductorWithoutBandWidthFailsAloneAndTheWizardStillOpens) {
  const fs::path List = Dir / "bad.csv";
  {
    std::ofstream Out(List);
    // The first line names the family and the second the columns. The inductor row has Tmin and
    // Tmax both 0, while the capacitor row leaves FootprintName blank.
    Out << "Chip2PinSM\n"
        << "FootprintName,Tmin,Tmax,Lmin,Lmax,Wmin,Wmax,Amax,DensityLevel,PackageType,PositivePin\n"
        << ",0.1,0.3,0.9,1.1,0.4,0.6,0.6,N,C,\n"
        << "IND-FLAT,0,0,1.8,2.2,1.1,1.4,1.0,N,I,\n";
  }
  TBatchOptions O;
  O.Files = {List.string()};
  O.OutputFolder = (Dir / "out").string() + "/";
  O.ReportEnabled = false;
  O.OpenReport = false;
  StartPCBServer();
  TBatchResult R = RunBatch(O);
  // The inductor is one error and does not stop the list: the library is still written, holding
  // only the capacitor.
  EXPECT_EQ(R.Errors, 1);
  ASSERT_EQ(R.Libraries.size(), 1u);
  const auto J = Load(R.Libraries[0]);
  ASSERT_EQ(J["components"].size(), 1u);
  EXPECT_EQ(J["components"][0]["name"], "CAPC1005X06N");
  // Whatever the batch left in the store, the family's generator can still be made.
  EXPECT_NO_THROW(
      TFootprintGenerator::Free(TFootprintGenerator::CreateGenerator<TFootprintGenerator_Chip2PinSM>(
          "Chip2PinSM", nullptr, nullptr)));
}

}  // namespace
