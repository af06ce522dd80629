// The controllers of the package types "QFP", "BQFP", "CQFP" and "PLCC": the columns they
// read, the pin-1 checks, their batch defaults, and the example lists built into libraries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "BatchHost.h"
#include "BatchManager.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_BQFP.h"
#include "GeneratorController_CQFP.h"
#include "GeneratorController_PLCC.h"
#include "GeneratorController_QFP.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

// Controllers made without a client load the family defaults and save nothing.
class QuadControllerTest : public ::testing::Test {
 protected:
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
  std::vector<std::string> Texts() const {
    std::vector<std::string> R;
    for (const auto& M : Messages.Items) R.push_back(M.Text);
    return R;
  }
  TMessageManager Messages;
};

std::map<std::string, std::string> QFPRow() {
  return {{"Bmin", "0.17"},  {"Bmax", "0.27"},  {"Lmin", "0.45"},  {"Lmax", "0.75"}, {"Emin", "11.8"},
          {"Emax", "12.2"},  {"Dmin", "11.8"},  {"Dmax", "12.2"},  {"E1min", "9.9"}, {"E1max", "10.1"},
          {"D1min", "9.9"},  {"D1max", "10.1"}, {"Amax", "1.2"},   {"A1min", "0.05"}, {"NEref", "16"},
          {"NDref", "16"},   {"Pitch", "0.5"},  {"DensityLevel", "n"}, {"ThermalPadExists", "TRUE"},
          {"D2min", "5.0"},  {"D2max", "5.5"},  {"E2min", "5.0"},  {"E2max", "5.5"}, {"Pin1", "S2"}};
}

std::map<std::string, std::string> BQFPRow() {
  return {{"Bmin", "0.2"},    {"Bmax", "0.3"},    {"Lmin", "0.51"}, {"Lmax", "0.76"}, {"Dmin", "13.35"},
          {"Dmax", "13.58"},  {"D1min", "10.23"}, {"D1max", "10.23"}, {"Amax", "2.54"}, {"A1min", "0.1"},
          {"Nref", "44"},     {"Pitch", "0.635"}, {"DensityLevel", "M"}, {"Pin1", "S"}};
}

std::map<std::string, std::string> CQFPRow() {
  return {{"Bmin", "0.12"}, {"Bmax", "0.25"}, {"D1min", "28.21"}, {"D1max", "28.71"}, {"Amax", "3.1"},
          {"A1min", "0.25"}, {"Nref", "148"}, {"Pitch", "0.635"}, {"DensityLevel", "N"}, {"Pin1", "S"}};
}

std::map<std::string, std::string> PLCCRow() {
  return {{"Bmin", "0.33"},  {"Bmax", "0.53"},  {"Lmin", "1.5"},   {"Lmax", "2.0"},  {"Dmin", "9.78"},
          {"Dmax", "10.03"}, {"D1min", "8.89"}, {"D1max", "9.04"}, {"Amax", "4.57"}, {"A1min", "0.58"},
          {"Nref", "20"},    {"Pitch", "1.27"}, {"DensityLevel", "N"}, {"Pin1", "C"}};
}

// The QFP generator is reached through a cast, which holds because Make built a QFP controller
// above.
TEST_F(QuadControllerTest, QFPRowFillsTheDefinitions) {
  auto C = Make<TGeneratorController_QFP>();
  EXPECT_EQ(C->PackageTypeIndex(), 3);
  auto& G = static_cast<TFootprintGenerator_QFP&>(*C->Generator);
  // These switches are turned off first, so the checks below show ReadPackage turning them back on
  // for a batch row, whatever was set before.
  G.FootprintDef()->CalculateFootprint = false;
  G.FootprintDef()->CalculateCourtyardExcess = false;
  G.SetAssemblyEnabled(false);
  ASSERT_TRUE(C->ReadPackage(Messages, Row(QFPRow())));
  EXPECT_TRUE(Messages.Items.empty());
  const auto* P = G.PackageDef();
  const auto* F = G.FootprintDef();
  // The lead counts go into both definitions. Pitch and Amax are copied into the footprint
  // definition as Pref and Height.
  EXPECT_EQ(P->NEref, 16);
  EXPECT_EQ(F->NEref, 16);
  EXPECT_EQ(F->NDref, 16);
  EXPECT_EQ(F->Pref, 0.5);
  EXPECT_EQ(F->Height, 1.2);
  EXPECT_TRUE(P->ThermalPadExists);
  EXPECT_EQ(P->E2max, 5.5);
  // The density letter is read without regard to case: lower-case n gives 1 here, and l gives 2
  // further down.
  EXPECT_EQ(P->DensityLevel, 1);
  EXPECT_TRUE(F->CalculateFootprint);
  EXPECT_TRUE(F->CalculateCourtyardExcess);
  EXPECT_TRUE(F->AssemblyEnabled);
  G.Calculate();
  // Traced from the row: pitch 0.5 gives 50, and the mean span (11.8 + 12.2) / 2 = 12.0 gives 1200
  // on both axes. Height 1.2 gives 120, and 16 leads on each of four sides give 64.
  EXPECT_EQ(G.GetFootprintName(), "TSQFP50P1200X1200X120_HS-64N");

  // Without the exposed pad none of its columns is needed.
  auto Fields = QFPRow();
  // The same controller reads a second row, so these checks also show the second row's values
  // replacing those of the first.
  Fields["ThermalPadExists"] = "False";
  for (const char* K : {"D2min", "D2max", "E2min", "E2max"}) Fields.erase(K);
  // QFP takes a pin-1 code such as C1 as well as S2. The pin-1 test shows which spellings pass.
  Fields["Pin1"] = "C1";
  Fields["DensityLevel"] = "l";
  TMessageManager None;
  ASSERT_TRUE(C->ReadPackage(None, Row(Fields)));
  EXPECT_TRUE(None.Items.empty());
  EXPECT_FALSE(G.PackageDef()->ThermalPadExists);
  EXPECT_EQ(G.FootprintDef()->Pin1, "C1");
  EXPECT_EQ(G.PackageDef()->DensityLevel, 2);
}

TEST_F(QuadControllerTest, PinOneChecks) {
  struct {
    int Type;  // 0 QFP, 1 BQFP, 2 CQFP, 3 PLCC
    const char* Value;  // nullptr: no column
    bool Accepted;
    const char* Stored;
    // Error holds only the part of the last message that follows its "Error: " prefix.
    const char* Error;
  } cases[] = {
      {0, "s2", false, "", "Illegal value \"s2\" in field \"Pin1\""},
      {0, "C1", true, "C1", nullptr},
      {0, nullptr, false, "", "Illegal value \"\" in field \"Pin1\""},
      {1, "c", true, "C", nullptr},
      {1, "s", true, "S", nullptr},
      {1, "X", false, "", "Field \"Pin1\" is \"X\". It must be S or C"},
      {2, nullptr, false, "", "Field \"Pin1\" is \"\". It must be S or C"},
      {3, " C", false, "", "Field \"Pin1\" is \" C\". It must be S or C"},
      {3, "c", true, "C", nullptr},
  };
  // QFP codes are matched as written, so s2 fails where S2 passes. The single-letter types take s
  // or c in either case and store the upper-case letter. A leading space is not trimmed, so " C"
  // fails.
  for (const auto& c : cases) {
    TMessageManager M;
    std::unique_ptr<TGeneratorController> C;
    std::map<std::string, std::string> Fields;
    switch (c.Type) {
      case 0: C = Make<TGeneratorController_QFP>(), Fields = QFPRow(); break;
      case 1: C = Make<TGeneratorController_BQFP>(), Fields = BQFPRow(); break;
      case 2: C = Make<TGeneratorController_CQFP>(), Fields = CQFPRow(); break;
      default: C = Make<TGeneratorController_PLCCsq>(), Fields = PLCCRow(); break;
    }
    // A null value removes the column entirely, which the reader treats differently from an empty
    // value.
    if (c.Value)
      Fields["Pin1"] = c.Value;
    else
      Fields.erase("Pin1");
    // The streamed type and value name the failing case in the test output.
    EXPECT_EQ(C->ReadPackage(M, Row(Fields)), c.Accepted) << c.Type << " " << (c.Value ? c.Value : "-");
    if (c.Accepted) {
      EXPECT_TRUE(M.Items.empty());
      std::string Pin1;
      // Each generator type needs its own cast, so Pin1 is read through the type the first switch
      // built.
      switch (c.Type) {
        case 0: Pin1 = static_cast<TFootprintGenerator_QFP&>(*C->Generator).FootprintDef()->Pin1; break;
        case 1: Pin1 = static_cast<TFootprintGenerator_BQFP&>(*C->Generator).FootprintDef()->Pin1; break;
        case 2: Pin1 = static_cast<TFootprintGenerator_CQFP&>(*C->Generator).FootprintDef()->Pin1; break;
        default: Pin1 = static_cast<TFootprintGenerator_PLCCsq&>(*C->Generator).FootprintDef()->Pin1; break;
      }
      EXPECT_EQ(Pin1, c.Stored);
    } else {
      ASSERT_FALSE(M.Items.empty());
      // On rejection, the last message is the pin-1 check's own error, carrying the invalid-value
      // code.
      EXPECT_EQ(M.Items.back().Text, std::string("Error: ") + c.Error);
      EXPECT_EQ(M.Items.back().Code, bmcInvalidFieldValue);
      // With the column absent, the reader first reports it missing and the check then reports the
      // empty text, so the first and last messages differ.
      if (!c.Value) { EXPECT_EQ(M.Items.front().Code, bmcFieldNotFound); }
    }
  }
}

TEST_F(QuadControllerTest, LowerCaseCentreCodeNamesAndDrawsTheCentre) {
  auto C = Make<TGeneratorController_BQFP>();
  auto Fields = BQFPRow();
  // Lower-case c is stored as C. The C right after BQFP in the expected name comes from it, 44 is
  // the Nref and 254 is the height 2.54.
  Fields["Pin1"] = "c";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  auto& G = static_cast<TFootprintGenerator_BQFP&>(*C->Generator);
  G.Calculate();
  EXPECT_EQ(G.GetFootprintName(), "BQFPC64P1346X1346X254-44M");
}

// The lists have no columns for CQFP's formed leads or PLCC's other formulas: a row is built as
// the wizard builds it with those boxes ticked, whatever a wizard run left.
TEST_F(QuadControllerTest, SquareTypesTickTheSwitchesTheirListsCannotSeeAndCopyTheCounts) {
  auto Q = Make<TGeneratorController_CQFP>();
  auto& CQ = static_cast<TFootprintGenerator_CQFP&>(*Q->Generator);
  // Both switches are cleared first, so ReadPackage must set them, because the CQFP list has no
  // column for them.
  CQ.FootprintDef()->CalculateDfandLf = false;
  CQ.FootprintDef()->CalculateSilkscreen = false;
  ASSERT_TRUE(Q->ReadPackage(Messages, Row(CQFPRow())));
  EXPECT_TRUE(CQ.FootprintDef()->CalculateDfandLf);
  EXPECT_TRUE(CQ.FootprintDef()->CalculateSilkscreen);
  // CQFP gives a single Nref count, copied into the footprint definition, and Amax becomes Height
  // as for QFP.
  EXPECT_EQ(CQ.FootprintDef()->Nref, 148);
  EXPECT_EQ(CQ.FootprintDef()->Height, 3.1);
  EXPECT_EQ(Q->PackageTypeIndex(), 4);

  auto P = Make<TGeneratorController_PLCCsq>();
  auto& PL = static_cast<TFootprintGenerator_PLCCsq&>(*P->Generator);
  // Cleared first for the same reason: the PLCC list has no column for this formula switch.
  PL.FootprintDef()->CalculateUsingIPCFormula = false;
  ASSERT_TRUE(P->ReadPackage(Messages, Row(PLCCRow())));
  EXPECT_TRUE(PL.FootprintDef()->CalculateUsingIPCFormula);
  EXPECT_EQ(PL.FootprintDef()->Pref, 1.27);
  EXPECT_EQ(P->PackageTypeIndex(), 13);
  PL.Calculate();
  // Pitch 1.27 gives 127, height 4.57 gives 457, there are 20 leads, and density N gives the final
  // N.
  EXPECT_EQ(PL.GetFootprintName(), "PLCC127P990X990X457-20N");

  // A third type is built without reading anything. The shared manager must still be empty after
  // both reads above.
  auto B = Make<TGeneratorController_BQFP>();
  EXPECT_EQ(B->PackageTypeIndex(), 5);
  EXPECT_TRUE(Messages.Items.empty());
}

TEST_F(QuadControllerTest, FilletGroupAndMissingColumns) {
  auto C = Make<TGeneratorController_PLCCsq>();
  auto& G = static_cast<TFootprintGenerator_PLCCsq&>(*C->Generator);
  auto Fields = PLCCRow();
  // All three fillet columns are given, including a negative JTmin, so the row's goals are used
  // and the switch stays off through Calculate.
  Fields["JTmin"] = "-0.1", Fields["JHmin"] = "0.5", Fields["JSmin"] = "0.02";
  ASSERT_TRUE(C->ReadPackage(Messages, Row(Fields)));
  G.Calculate();
  EXPECT_FALSE(G.FootprintDef()->CalculateFootprintValuesFromFillets);
  EXPECT_EQ(G.PackageDef()->JTmin, -0.1);
  EXPECT_EQ(G.PackageDef()->JHmin, 0.5);

  TMessageManager Bad;
  // An unreadable fillet value does not reject the row. It is reported, a warning follows, and the
  // generator falls back to calculated fillets.
  Fields["JHmin"] = "abc";
  EXPECT_TRUE(C->ReadPackage(Bad, Row(Fields)));
  ASSERT_EQ(Bad.Items.size(), 2u);
  EXPECT_EQ(Bad.Items[0].Code, bmcInvalidFieldValue);
  EXPECT_EQ(Bad.Items[1].Text,
            "Warning: Has one or more invalid Solder Fillet values.  Using calculated Solder Fillet values.");
  EXPECT_TRUE(G.FootprintDef()->CalculateFootprintValuesFromFillets);

  TMessageManager Missing;
  auto Q = Make<TGeneratorController_QFP>();
  auto QF = QFPRow();
  // Two required columns are missing. Reading does not stop at the first, so both are reported,
  // NDref before DensityLevel, and the row is rejected.
  QF.erase("NDref");
  QF.erase("DensityLevel");
  EXPECT_FALSE(Q->ReadPackage(Missing, Row(QF)));
  ASSERT_EQ(Missing.Items.size(), 2u);
  EXPECT_EQ(Missing.Items[0].Code, bmcFieldNotFound);
  EXPECT_NE(Missing.Items[0].Text.find("NDref"), std::string::npos);
  EXPECT_NE(Missing.Items[1].Text.find("DensityLevel"), std::string::npos);
}

TEST_F(QuadControllerTest, AllFourTypesAreRegistered) {
  RegisterGeneratorControllers();
  // Type names are matched without regard to case, and PLCC is served by the PLCCsq controller.
  auto Q = CreateGeneratorController(Messages, "qfp");
  auto B = CreateGeneratorController(Messages, "BQFP");
  auto C = CreateGeneratorController(Messages, "Cqfp");
  auto P = CreateGeneratorController(Messages, "PLCC");
  ASSERT_TRUE(Q && B && C && P);
  EXPECT_TRUE(dynamic_cast<TGeneratorController_QFP*>(Q.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_BQFP*>(B.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_CQFP*>(C.get()));
  EXPECT_TRUE(dynamic_cast<TGeneratorController_PLCCsq*>(P.get()));
  EXPECT_TRUE(Messages.Items.empty());
}

// ---------------------------------------------------------------- the example lists

class QuadExampleLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each run gets its own temporary folder. mkdtemp replaces the XXXXXX in place, so the string
    // must stay writable, and it returns null if no folder could be made.
    std::string T = (fs::temp_directory_path() / "ps-quad-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    // The host keeps its home inside that folder, and its client is made current so the batch run
    // can reach it.
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    SetClient(HostPtr->Client());
    // The example lists are copied in, so the lists, the host home and the output all sit in the
    // one temporary folder.
    for (const char* F : {"QFP.csv", "BQFP.csv", "CQFP.csv", "PLCC.csv"})
      fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / F, Dir / F);
  }
  void TearDown() override {
    // Undoes SetUp in reverse order: the client is cleared before the host that supplied it is
    // destroyed, then the folder is removed. The error_code overload keeps a failed removal from
    // throwing.
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
  static nlohmann::json Load(const fs::path& P) {
    std::ifstream In(P);
    return nlohmann::json::parse(In);
  }
  TBatchOptions Options(std::vector<std::string> Files) {
    TBatchOptions O;
    for (const auto& F : Files) O.Files.push_back((Dir / F).string());
    // The output folder is given with a trailing slash, and the report is switched off so none is
    // written or opened.
    O.OutputFolder = (Dir / "out").string() + "/";
    O.ReportEnabled = false;
    O.OpenReport = false;
    return O;
  }
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(QuadExampleLists, BuildIntoLibraries) {
  // The server is started before RunBatch, as in every batch test here.
  StartPCBServer();
  TBatchResult R = RunBatch(Options({"QFP.csv", "BQFP.csv", "CQFP.csv", "PLCC.csv"}));
  EXPECT_EQ(R.Errors, 0);
  EXPECT_EQ(R.FatalErrors, 0);
  EXPECT_EQ(R.Warnings, 0);
  std::map<std::string, nlohmann::json> Components;
  // Components from all four libraries are pooled by name, so a repeated name would overwrite an
  // earlier one and show up as a smaller count.
  for (const auto& Lib : R.Libraries) {
    const auto J = Load(Lib);
    for (const auto& C : J["components"]) Components[C["name"].get<std::string>()] = C;
  }
  // Nine components in all; the loop below checks eight of them by name.
  ASSERT_EQ(Components.size(), 9u);
  for (const char* Name : {"QFP65P1720X2320X245-100N", "TSQFP50P1200X1200X120_HS-64N", "QFP44-ACME",
                           "BQFP64P1346X1346X254-44M", "BQFPC64P2744X2744X457-132N", "CQFP64P3375X3375X310-148N",
                           "CQFP68-BOLT", "PLCC127P990X990X457-20N"})
    EXPECT_TRUE(Components.count(Name)) << Name;
  auto pads = [&](const std::string& Name) {
    int N = 0, V = 0;
    // Pads and vias are counted in one pass, with each comparison adding 1 or 0.
    for (const auto& P : Components[Name]["primitives"]) N += P["kind"] == "pad", V += P["kind"] == "via";
    return std::pair{N, V};
  };
  // 64 leads plus the exposed pad make 65 pads, and that footprint alone of those counted has
  // vias.
  EXPECT_EQ(pads("TSQFP50P1200X1200X120_HS-64N"), (std::pair{65, 25}));
  EXPECT_EQ(pads("QFP44-ACME"), (std::pair{44, 0}));
  EXPECT_EQ(pads("BQFPC64P2744X2744X457-132N"), (std::pair{132, 0}));
  EXPECT_EQ(pads("CQFP68-BOLT"), (std::pair{68, 0}));
  EXPECT_EQ(Components["QFP44-ACME"]["description"], "Acme QFP-44, pin 1 at the centre of the top side");
  EXPECT_EQ(Components["PLCC127P990X990X457-20N"]["description"],
            "PLCC, 20-Leads, Body 10.0x10.0mm (max), Pitch 1.270mm, IPC Medium Density");
}

TEST_F(QuadExampleLists, LeadCountTheSidesCannotHoldIsAnErrorOfThatPackage) {
  {
    // The block closes the file, so its lines are on disk before the batch reads it.
    std::ofstream Out(Dir / "BAD.csv");
    // Both rows share every value except Nref. 22 leads cannot be split evenly over four sides,
    // while 20 can, at five per side.
    Out << "PLCC\n"
           "FootprintName,Bmin,Bmax,Lmin,Lmax,Dmin,Dmax,D1min,D1max,Amax,A1min,Nref,Pitch,DensityLevel,Pin1\n"
           "ODD,0.33,0.53,1.5,2.0,9.78,10.03,8.89,9.04,4.57,0.58,22,1.27,N,C\n"
           "EVEN,0.33,0.53,1.5,2.0,9.78,10.03,8.89,9.04,4.57,0.58,20,1.27,N,C\n";
  }
  StartPCBServer();
  TBatchResult R = RunBatch(Options({"BAD.csv"}));
  // The bad row counts as one error, not a fatal one, so the batch goes on to the next row.
  EXPECT_EQ(R.Errors, 1);
  EXPECT_EQ(R.FatalErrors, 0);
  std::set<std::string> Names;
  for (const auto& Lib : R.Libraries) {
    const auto J = Load(Lib);
    for (const auto& C : J["components"]) Names.insert(C["name"].get<std::string>());
  }
  // Only EVEN reaches a library; ODD leaves nothing behind.
  EXPECT_EQ(Names, (std::set<std::string>{"EVEN"}));
}

}  // namespace
