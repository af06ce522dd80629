// The controllers of the package types "SOT23", "SOT143_343" and "SOT223": the columns they
// read, their checks and batch defaults, and the example lists built into libraries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "BatchHost.h"
#include "BatchManager.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_SOT143_343.h"
#include "GeneratorController_SOT223.h"
#include "GeneratorController_SOT23.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

// Controllers made without a client load the family defaults and save nothing.
class SOTControllerTest : public ::testing::Test {
 protected:
  // The client is process-wide, so each test starts with none, whatever an earlier test set.
  void SetUp() override { SetClient(nullptr); }
  template <class T>
  std::unique_ptr<T> Make() {
    auto C = std::make_unique<T>();
    C->Create();
    return C;
  }
  static TPackage Row(std::map<std::string, std::string> Fields) {
    TPackage P(1);
    P.Fields = std::move(Fields);
    return P;
  }
  // Pairs code and text, so checks can compare codes alone where the wording belongs to the
  // reader.
  std::vector<std::pair<int32_t, std::string>> Codes() const {
    std::vector<std::pair<int32_t, std::string>> R;
    for (const auto& M : Messages.Items) R.push_back({M.Code, M.Text});
    return R;
  }
  TMessageManager Messages;
};

// The pin order is given with padding and comma-space separators, so the row also shows that they
// are trimmed.
std::map<std::string, std::string> SOT23Row() {
  return {{"Bmin", "0.3"},  {"Bmax", "0.5"},  {"Lmin", "0.3"},    {"Lmax", "0.6"},  {"Emin", "2.6"},
          {"Emax", "3.0"},  {"Dmin", "2.8"},  {"Dmax", "3.05"},   {"E1min", "1.5"}, {"E1max", "1.75"},
          {"Amax", "1.45"}, {"A1min", "0"},   {"Pitch", "0.95"},  {"PinCount", "3"}, {"DensityLevel", "l"},
          {"PinOrder", "  3, 1, 2 "}};
}

// A SOT343 row with one large lead at the bottom right, a secondary pitch calculated from
// PitchOffset, and pins ordered 4,3,2,1.
std::map<std::string, std::string> SOT143Row() {
  return {{"Bmin", "0.15"},   {"Bmax", "0.3"},    {"B2min", "0.55"},   {"B2max", "0.7"},
          {"Lmin", "0.26"},   {"Lmax", "0.46"},   {"Emin", "2.0"},     {"Emax", "2.2"},
          {"Dmin", "1.8"},    {"Dmax", "2.2"},    {"E1min", "1.15"},   {"E1max", "1.35"},
          {"Amax", "1.1"},    {"A1min", "0"},     {"Pitch", "1.3"},    {"LargePinCount", "1"},
          {"PackageType", "343"}, {"CalculatePitch1", "true"}, {"PinOrder", "4,3,2,1"},
          {"DensityLevel", "M"}, {"PitchOffset", "0.15"}, {"LargePinLocation", "br"}};
}

// A SOT223 row with five leads, a second lead width B2 and a second pitch Pitch1.
std::map<std::string, std::string> SOT223Row() {
  return {{"E1min", "3.3"}, {"E1max", "3.7"}, {"Dmin", "6.3"},  {"Dmax", "6.7"},   {"Bmin", "0.6"},
          {"Bmax", "0.88"}, {"B2min", "3.1"}, {"B2max", "3.38"}, {"Lmin", "0.9"},  {"Lmax", "1.3"},
          {"Emin", "6.7"},  {"Emax", "7.3"},  {"Amax", "1.6"},  {"A1min", "0.02"}, {"Nref", "5"},
          {"Pitch", "1.5"}, {"Pitch1", "4.5"}, {"DensityLevel", "N"}};
}

// ---------------------------------------------------------------- SOT23

TEST_F(SOTControllerTest, SOT23RowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_SOT23>();
  EXPECT_EQ(C->PackageTypeIndex(), 11);
  auto& G = static_cast<TFootprintGenerator_SOT23&>(*C->Generator);
  // Cleared first, so the checks show ReadPackage turning both back on.
  G.FootprintDef()->CalculateAssembly = false;
  G.SetCourtyardEnabled(false);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(SOT23Row())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  EXPECT_EQ(P->Nref, 3);
  // Three leads give subtype 0; the next test shows that 5 gives 1 and 6 gives 2.
  EXPECT_EQ(F->CompSubType, 0);
  // The padded text is split and trimmed. The first number goes to lead A, then B, then C, and the
  // controller keeps the same list.
  EXPECT_EQ(P->PinANumber, 3);
  EXPECT_EQ(P->PinBNumber, 1);
  EXPECT_EQ(P->PinCNumber, 2);
  EXPECT_EQ(C->PinOrder, (std::vector<std::string>{"3", "1", "2"}));
  EXPECT_EQ(P->DensityLevel, 2);
  EXPECT_EQ(F->Nref, 3);
  EXPECT_EQ(F->Pref, 0.95);
  EXPECT_EQ(F->Height, 1.45);
  EXPECT_TRUE(F->CalculateAssembly);
  EXPECT_TRUE(F->CourtyardEnabled);
  EXPECT_TRUE(F->CalculateFootprintValuesFromFillets);
  G.Calculate();
  // 95 is the pitch 0.95, 280 is the mean of Emin 2.6 and Emax 3.0, 145 is the height 1.45, and
  // the last letter is the density l.
  EXPECT_EQ(G.GetFootprintName(), "SOT95P280X145-3L");
}

TEST_F(SOTControllerTest, SOT23FiveAndSixLeadsReadNoPinOrder) {
  for (const char* N : {"5", "6"}) {
    auto C = Make<TGeneratorController_SOT23>();
    auto F = SOT23Row();
    F["PinCount"] = N;
    // With five or six leads the PinOrder column is not read, so removing it produces no message.
    F.erase("PinOrder");
    TMessageManager M;
    ASSERT_TRUE(C->ReadPackage(M, Row(F))) << N;
    EXPECT_TRUE(M.Items.empty());
    auto& G = static_cast<TFootprintGenerator_SOT23&>(*C->Generator);
    EXPECT_EQ(G.FootprintDef()->CompSubType, N[0] == '5' ? 1 : 2);
    // N[0] - '0' turns the one-digit count into 5 or 6.
    EXPECT_EQ(G.PackageDef()->Nref, N[0] - '0');
  }
}

TEST_F(SOTControllerTest, SOT23ChecksRejectTheRow) {
  struct {
    const char* Count;
    const char* Order;  // nullptr: no column
    // Expected code and text pairs; text is compared only for entries with code 0.
    std::vector<std::pair<int32_t, std::string>> Want;
  } cases[] = {
      {"4", "1 2 3", {{0, "Error: Field \"PinCount\" is 4. It must be 3, 5 or 6"}}},
      {nullptr, "1 2 3",
       {{1, "Error: Field \"PinCount\" not found"}, {0, "Error: Field \"PinCount\" is 0. It must be 3, 5 or 6"}}},
      {"3", "", {{0, "Error: Field \"PinOrder\" is blank"}}},
      {"3", "3;1;2", {{0, "Error: Field \"PinOrder\" requires 3 pin numbers"}}},
      {"3", "1,2", {{0, "Error: Field \"PinOrder\" requires 3 pin numbers"}}},
      {"3", "1,x,3", {{0, "Error: Invalid pin number \"x\" in field \"PinOrder\""}}},
  };
  // The cases are: a count outside 3, 5 or 6; no count column, read as 0; a blank order;
  // semicolons, which do not separate numbers; two numbers; and a token that is not a number.
  for (const auto& c : cases) {
    auto C = Make<TGeneratorController_SOT23>();
    auto F = SOT23Row();
    if (c.Count) F["PinCount"] = c.Count; else F.erase("PinCount");
    if (c.Order) F["PinOrder"] = c.Order; else F.erase("PinOrder");
    // Messages belongs to the fixture, so it is cleared before each case.
    Messages.Items.clear();
    EXPECT_FALSE(C->ReadPackage(Messages, Row(F))) << (c.Count ? c.Count : "-") << " " << (c.Order ? c.Order : "-");
    auto Got = Codes();
    // The reader's own wording of a missing field is its business: compare codes there.
    ASSERT_EQ(Got.size(), c.Want.size()) << (c.Order ? c.Order : "-");
    for (size_t i = 0; i < Got.size(); ++i) {
      EXPECT_EQ(Got[i].first, c.Want[i].first);
      if (c.Want[i].first == 0) { EXPECT_EQ(Got[i].second, c.Want[i].second); }
    }
  }
  // A missing "PinOrder" column with three leads: the reader's error and the blank check.
  auto C = Make<TGeneratorController_SOT23>();
  auto F = SOT23Row();
  F.erase("PinOrder");
  Messages.Items.clear();
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 2u);
  EXPECT_EQ(Messages.Items[0].Code, 1);
  EXPECT_EQ(Messages.Items[1].Text, "Error: Field \"PinOrder\" is blank");
}

TEST_F(SOTControllerTest, SOT23DensityAndFilletColumns) {
  auto C = Make<TGeneratorController_SOT23>();
  auto& G = static_cast<TFootprintGenerator_SOT23&>(*C->Generator);
  auto F = SOT23Row();
  // A leading space before the density letter is accepted here, unlike the pin-1 code of the quad
  // types.
  F["DensityLevel"] = " N";
  F["JTmin"] = "0.5", F["JHmin"] = "0.1", F["JSmin"] = "0.02";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
  EXPECT_EQ(G.PackageDef()->DensityLevel, 1);
  EXPECT_FALSE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
  G.Calculate();
  EXPECT_EQ(G.PackageDef()->JTmin, 0.5);
  // Same controller and manager. The first read left no messages, so the single message now is the
  // one caused by the missing JSmin.
  F.erase("JSmin");
  ASSERT_TRUE(C->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_EQ(Messages.Items[0].Code, 3);
  EXPECT_TRUE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
  // Without DensityLevel the row is rejected.
  F.erase("DensityLevel");
  Messages.Items.clear();
  EXPECT_FALSE(C->ReadPackage(Messages, Row(F)));
}

// ---------------------------------------------------------------- SOT143/343

TEST_F(SOTControllerTest, SOT143RowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_SOT143_343>();
  EXPECT_EQ(C->PackageTypeIndex(), 12);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(SOT143Row())));
  EXPECT_TRUE(Messages.Items.empty());
  auto& G = static_cast<TFootprintGenerator_SOT143_343&>(*C->Generator);
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  // 343 in PackageType gives subtype 1.
  EXPECT_EQ(P->CompSubType, 1);
  // The true CalculatePitch1 text turns on the secondary-pitch calculation, and PitchOffset 0.15
  // is stored as E2.
  EXPECT_TRUE(F->CalculateSecondaryPitch);
  EXPECT_EQ(P->E2, 0.15);
  EXPECT_FALSE(P->PinAIsLarge || P->PinBIsLarge || P->PinDIsLarge);
  // br marks lead C as the large one.
  EXPECT_TRUE(P->PinCIsLarge);
  // PinOrder 4,3,2,1 puts 4 on lead A and 1 on lead D.
  EXPECT_EQ(P->PinANumber, 4);
  EXPECT_EQ(P->PinDNumber, 1);
  EXPECT_EQ(P->Nref, 4);
  EXPECT_EQ(F->Nref, 4);
  EXPECT_EQ(F->Pref, 1.3);
  // The drawing's secondary pitch is the calculated one, not the one stored before.
  EXPECT_DOUBLE_EQ(F->P1ref, 1.15);
  EXPECT_EQ(F->Height, 1.1);
  EXPECT_EQ(P->DensityLevel, 0);
  G.Calculate();
  // 1.15 is the row pitch 1.3 minus the 0.15 offset.
  EXPECT_DOUBLE_EQ(P->Pitch1, 1.15);
  // 210 is the mean of Emin 2.0 and Emax 2.2, and the description starts with SOT343 because of
  // PackageType.
  EXPECT_EQ(G.GetFootprintName(), "SOT130P210X110-4M");
  EXPECT_EQ(G.GetDescription().rfind("SOT343, 4-Leads", 0), 0u);
}

TEST_F(SOTControllerTest, SOT143LargePinsAndConditionalColumns) {
  struct {
    const char* Count;
    const char* Location;
    bool A, B, C, D;
  } cases[] = {{"1", "TL", true, false, false, false}, {"1", "bl", false, true, false, false},
               {"1", "Tr", false, false, false, true},  {"1", "middle", false, false, false, false},
               {"0", "BR", true, false, false, true},   {"2", nullptr, true, false, false, true}};
  // Location text is matched without regard to case, and unknown text marks no lead. For any count
  // but 1 the location is ignored, and the test expects leads A and D both large for 0 as for 2.
  for (const auto& c : cases) {
    auto Ctl = Make<TGeneratorController_SOT143_343>();
    auto F = SOT143Row();
    F["LargePinCount"] = c.Count;
    // Each case switches off the calculated pitch and gives Pitch1 as 1.2 instead of an offset.
    F["CalculatePitch1"] = "no";
    F.erase("PitchOffset");
    F["Pitch1"] = "1.2";
    if (c.Location) F["LargePinLocation"] = c.Location; else F.erase("LargePinLocation");
    TMessageManager M;
    EXPECT_TRUE(Ctl->ReadPackage(M, Row(F))) << c.Count << " " << (c.Location ? c.Location : "-");
    EXPECT_TRUE(M.Items.empty());
    const auto* P = static_cast<TFootprintGenerator_SOT143_343&>(*Ctl->Generator).PackageDef();
    EXPECT_EQ(P->PinAIsLarge, c.A) << c.Count << " " << (c.Location ? c.Location : "-");
    EXPECT_EQ(P->PinBIsLarge, c.B);
    EXPECT_EQ(P->PinCIsLarge, c.C);
    EXPECT_EQ(P->PinDIsLarge, c.D);
    // Two large leads: both columns stand at the row's one pitch; its "Pitch1" is not read.
    EXPECT_EQ(P->Pitch1, std::string(c.Count) == "1" ? 1.2 : 1.3) << c.Count;
  }
  // Nor is an offset: a calculated secondary pitch would come from an earlier package.
  {
    auto Ctl = Make<TGeneratorController_SOT143_343>();
    auto& G = static_cast<TFootprintGenerator_SOT143_343&>(*Ctl->Generator);
    // An old offset of 0.5 is left in the definition. Had it been used, Calculate would give 1.3 -
    // 0.5 = 0.8 instead of 1.3.
    G.PackageDef()->E2 = 0.5;
    auto F = SOT143Row();
    F["LargePinCount"] = "2";
    F["CalculatePitch1"] = "True";
    TMessageManager M;
    ASSERT_TRUE(Ctl->ReadPackage(M, Row(F)));
    G.Calculate();
    EXPECT_EQ(G.PackageDef()->Pitch1, 1.3);
    EXPECT_EQ(G.FootprintDef()->P1ref, 1.3);
    EXPECT_EQ(G.GetFootprintName(), "SOT130P210X110-4M");
  }
  // One large lead with a calculated pitch needs "PitchOffset".
  auto Ctl = Make<TGeneratorController_SOT143_343>();
  auto F = SOT143Row();
  F.erase("PitchOffset");
  // One message, with code 1, naming PitchOffset.
  EXPECT_FALSE(Ctl->ReadPackage(Messages, Row(F)));
  ASSERT_EQ(Messages.Items.size(), 1u);
  EXPECT_EQ(Messages.Items[0].Code, 1);
  EXPECT_NE(Messages.Items[0].Text.find("PitchOffset"), std::string::npos);
}

TEST_F(SOTControllerTest, SOT143ChecksRejectTheRow) {
  struct {
    const char* Column;
    const char* Value;
    const char* Error;
  } cases[] = {
      {"PackageType", "223", "Error: Unknow package type \"223\" in field \"PackageType\""},
      {"PackageType", " 143", "Error: Unknow package type \" 143\" in field \"PackageType\""},
      {"PinOrder", "", "Error: Field \"PinOrder\" is blank"},
      {"PinOrder", "1 2 3", "Error: Field \"PinOrder\" requires 4 pin numbers"},
      {"PinOrder", "1 2 3 4.5", "Error: Invalid pin number \"4.5\" in field \"PinOrder\""},
  };
  // Each case changes one column of a valid row. The type text is not trimmed, so " 143" fails;
  // four leads need four numbers; and a decimal such as 4.5 is not a pin number.
  for (const auto& c : cases) {
    auto Ctl = Make<TGeneratorController_SOT143_343>();
    auto F = SOT143Row();
    F[c.Column] = c.Value;
    TMessageManager M;
    EXPECT_FALSE(Ctl->ReadPackage(M, Row(F))) << c.Value;
    ASSERT_EQ(M.Items.size(), 1u) << c.Value;
    EXPECT_EQ(M.Items[0].Code, 0);
    EXPECT_EQ(M.Items[0].Text, c.Error);
  }
}

// ---------------------------------------------------------------- SOT223

TEST_F(SOTControllerTest, SOT223RowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_SOT223>();
  EXPECT_EQ(C->PackageTypeIndex(), 10);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(SOT223Row())));
  EXPECT_TRUE(Messages.Items.empty());
  auto& G = static_cast<TFootprintGenerator_SOT223&>(*C->Generator);
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  // B2min and B2max are stored in the b2 fields.
  EXPECT_EQ(P->b2min, 3.1);
  EXPECT_EQ(P->b2max, 3.38);
  EXPECT_EQ(P->Nref, 5);
  EXPECT_EQ(F->Nref, 5);
  EXPECT_EQ(F->Pref, 1.5);
  // Pitch1 is stored as P1ref.
  EXPECT_EQ(F->P1ref, 4.5);
  EXPECT_EQ(F->Height, 1.6);
  G.Calculate();
  // 700 is the mean of Emin 6.7 and Emax 7.3, 160 is the height 1.6, and 5 is the lead count.
  EXPECT_EQ(G.GetFootprintName(), "SOT150P700X160-5N");
  EXPECT_DOUBLE_EQ(F->X2max, 3.5);
  auto R = SOT223Row();
  R.erase("B2max");
  // The comma decimal makes Pitch unreadable. The messages come in the order the columns are read:
  // code 1 first, then code 0.
  R["Pitch"] = "1,5";
  TMessageManager M;
  EXPECT_FALSE(C->ReadPackage(M, Row(R)));
  ASSERT_EQ(M.Items.size(), 2u);
  EXPECT_EQ(M.Items[0].Code, 1);
  EXPECT_EQ(M.Items[1].Code, 0);
}

TEST_F(SOTControllerTest, AllThreeTypesAreRegistered) {
  RegisterGeneratorControllers();
  // Type names are matched without regard to case.
  auto A = CreateGeneratorController(Messages, "sot23");
  auto B = CreateGeneratorController(Messages, "Sot143_343");
  auto C = CreateGeneratorController(Messages, "SOT223");
  ASSERT_TRUE(A && B && C);
  EXPECT_TRUE(dynamic_cast<TGeneratorController_SOT23*>(A.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_SOT143_343*>(B.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_SOT223*>(C.get()));
  EXPECT_TRUE(Messages.Items.empty());
}

// ---------------------------------------------------------------- the example lists

class SOTExampleLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh temporary folder for each run. mkdtemp fills in the XXXXXX in place and returns null
    // on failure.
    std::string T = (fs::temp_directory_path() / "ps-sot-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    // The host's home lives inside the folder, and its client is made current for the batch.
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    SetClient(HostPtr->Client());
    for (const char* F : {"SOT23.csv", "SOT143_343.csv", "SOT223.csv"})
      fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / F, Dir / F);
  }
  void TearDown() override {
    // The client is cleared before its host is destroyed. The folder is removed with the
    // error_code overload, so a failed removal does not throw.
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
  static nlohmann::json Load(const fs::path& P) {
    std::ifstream In(P);
    return nlohmann::json::parse(In);
  }
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(SOTExampleLists, BuildIntoLibraries) {
  TBatchOptions O;
  // One library per list, three in all.
  O.Files = {(Dir / "SOT23.csv").string(), (Dir / "SOT143_343.csv").string(), (Dir / "SOT223.csv").string()};
  O.OutputFolder = (Dir / "out").string() + "/";
  O.ReportEnabled = false;
  O.OpenReport = false;
  // The server is started before the run.
  StartPCBServer();
  TBatchResult R = RunBatch(O);
  EXPECT_EQ(R.Errors, 0);
  EXPECT_EQ(R.FatalErrors, 0);
  EXPECT_EQ(R.Warnings, 0);
  ASSERT_EQ(R.Libraries.size(), 3u);
  std::map<std::string, nlohmann::json> Components;
  for (const auto& Lib : R.Libraries) {
    const auto J = Load(Lib);
    for (const auto& C : J["components"]) Components[C["name"].get<std::string>()] = C;
  }
  // Eight components in all, each one checked by name below.
  ASSERT_EQ(Components.size(), 8u);
  for (const char* Name : {"SOT95P245X110-3N", "SOT95P280X145-5M", "SOT23-6-BOLT", "SOT192P237X120-4N",
                           "SOT130P210X110-4M", "SOT143-AD-BOLT", "SOT230P700X180-4N", "SOT223-6-BOLT"})
    EXPECT_TRUE(Components.count(Name)) << Name;
  // Counts only pad primitives, with each comparison adding 1 or 0.
  auto pads = [&](const char* Name) {
    int N = 0;
    for (const auto& P : Components[Name]["primitives"]) N += P["kind"] == "pad";
    return N;
  };
  EXPECT_EQ(pads("SOT95P280X145-5M"), 5);
  EXPECT_EQ(pads("SOT23-6-BOLT"), 6);
  EXPECT_EQ(pads("SOT143-AD-BOLT"), 4);
  // Six pads, matching the description's five leads and a tab.
  EXPECT_EQ(pads("SOT223-6-BOLT"), 6);
  EXPECT_EQ(Components["SOT223-6-BOLT"]["description"], "Five leads and tab");
  EXPECT_EQ(Components["SOT230P700X180-4N"]["description"],
            "SOT223, 4-Leads, Body 6.7x7.3mm (max), Pitch 2.30mm, IPC Medium Density");
}

}  // namespace
