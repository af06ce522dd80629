// The batch command's parameters and input-file collection.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "BatchManager.h"
#include "Commands.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "../support/ExampleListsFixture.h"

namespace fs = std::filesystem;

namespace {

TEST(BatchCommandParameters, DefaultsAndValues) {
  auto P = ReadBatchCommandParameters("");
  EXPECT_FALSE(P.HasFileName);
  EXPECT_EQ(P.FootprintMode, 0);
  EXPECT_EQ(P.NamingMethod, eNamingMethod_InputFile_FootprintName);
  EXPECT_TRUE(P.ReportEnabled);
  EXPECT_TRUE(P.OpenReport);
  EXPECT_FALSE(P.ConfirmPcbLibDeletion);
  EXPECT_FALSE(P.OpenGeneratedPcbLibs);

  P = ReadBatchCommandParameters(
      "footprintmode=corvanecode|NamingMethod=enamingmethod_mfr_mfrcode|ReportEnabled=yes|OpenReport=TRUE|"
      "ConfirmPcbLibDeletion=true|OpenGeneratedPcbLibs=1| FileName = /a/b.csv |OutputFolder=o");
  EXPECT_TRUE(P.HasFileName);
  EXPECT_EQ(P.FileName, "/a/b.csv");
  EXPECT_EQ(P.OutputFolder, "o");
  EXPECT_EQ(P.FootprintMode, 2);
  EXPECT_EQ(P.NamingMethod, eNamingMethod_Mfr_MfrCode);
  EXPECT_FALSE(P.ReportEnabled);
  EXPECT_TRUE(P.OpenReport);
  EXPECT_TRUE(P.ConfirmPcbLibDeletion);
  EXPECT_FALSE(P.OpenGeneratedPcbLibs);

  EXPECT_EQ(ReadBatchCommandParameters("NamingMethod=9").NamingMethod, eNamingMethod_InputFile_FootprintName);
  EXPECT_EQ(ReadBatchCommandParameters("FootprintMode=ManufPkgCode").FootprintMode, 1);
  EXPECT_EQ(ReadBatchCommandParameters("FootprintMode=other").FootprintMode, 0);
}

// A value the command does not know takes the default as before, and is warned of once: the
// parameter, the value (quoted as every message quotes it) and what is used.
TEST(BatchCommandParameters, UnknownValuesAreWarnedOfWithWhatIsUsed) {
  const std::string Huge(100000, 'M');
  const struct {
    std::string Parameters;
    std::vector<std::pair<std::string, std::string>> Warned;  // name, text
  } Cases[] = {
      {"NamingMethod=eNamingMethod_Mfr",
       {{"NamingMethod", "NamingMethod \"eNamingMethod_Mfr\" names no naming method; "
                         "eNamingMethod_InputFile_FootprintName is used (one library per list file)"}}},
      {"NamingMethod=9",
       {{"NamingMethod", "NamingMethod \"9\" names no naming method; eNamingMethod_InputFile_FootprintName is used "
                         "(one library per list file)"}}},
      {"NamingMethod=" + Huge,
       {{"NamingMethod", "NamingMethod \"" + Huge.substr(0, 200) +
                             "...\" (100000 characters) names no naming method; "
                             "eNamingMethod_InputFile_FootprintName is used (one library per list file)"}}},
      {"ReportEnabled=Maybe|OpenReport=yes|ConfirmPcbLibDeletion=1|OpenGeneratedPcbLibs=",
       {{"ReportEnabled", "ReportEnabled \"Maybe\" is neither True nor False; False is used"},
        {"OpenReport", "OpenReport \"yes\" is neither True nor False; False is used"},
        {"ConfirmPcbLibDeletion", "ConfirmPcbLibDeletion \"1\" is neither True nor False; False is used"},
        {"OpenGeneratedPcbLibs", "OpenGeneratedPcbLibs \"\" is neither True nor False; False is used"}}},
      {"FootprintMode=Corvane\x01" "Code",
       {{"FootprintMode", "FootprintMode \"Corvane\\x01Code\" is none of EndUserCode, ManufPkgCode and CorvaneCode; "
                          "EndUserCode is used"}}},
      // A run without the dialog has no mode to use instead.
      {"FileName=x|FootprintMode=Corvane",
       {{"FootprintMode", "FootprintMode \"Corvane\" is none of EndUserCode, ManufPkgCode and CorvaneCode; a run "
                          "without the batch dialog uses no footprint mode (NamingMethod chooses the libraries)"}}},
      // Known values in any letter case, and parameters not given, say nothing.
      {"FootprintMode=endusercode|NamingMethod=ENAMINGMETHOD_MFR_MFRCODE|ReportEnabled=false|OpenReport=TRUE|"
       "ConfirmPcbLibDeletion=False|OpenGeneratedPcbLibs=true|FileName=x|OutputFolder=y",
       {}},
      {"", {}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Parameters.substr(0, 80));
    const TBatchCommandParameters P = ReadBatchCommandParameters(C.Parameters);
    std::vector<std::pair<std::string, std::string>> Warned;
    for (const auto& U : P.UnknownValues) Warned.emplace_back(U.Name, U.Text);
    EXPECT_EQ(Warned, C.Warned);
  }
  // What is used stays what it was.
  const TBatchCommandParameters P = ReadBatchCommandParameters("NamingMethod=eNamingMethod_Mfr|ReportEnabled=Maybe");
  EXPECT_EQ(P.NamingMethod, eNamingMethod_InputFile_FootprintName);
  EXPECT_FALSE(P.ReportEnabled);
}

// The command in process: a warning of its parameters is the run's, counted with its warnings and
// told in the report, or on standard error when there is none; the dialog road, and a command
// that finds no list, say theirs on standard error. A given file name is quoted by the rule.
class BatchCommandRun : public TExampleListsFixture {
 protected:
  BatchCommandRun() : TExampleListsFixture("command", {}) {}
  void SetUp() override {
    TExampleListsFixture::SetUp();
    HostPtr->SetTestMode(true);
    std::ofstream(Dir / "soic.csv")
        << "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,"
           "AbsentPins,ThermalPadExists\nA,5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False\n";
  }
  // The report written into Out (XML in test mode); empty when none was.
  std::string Report() {
    std::error_code Ec;
    for (const auto& E : fs::directory_iterator(Dir / "out", Ec))
      if (E.path().filename().string().rfind("IPC Patternsmith - Batch Report", 0) == 0) {
        std::ifstream In(E.path());
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
      }
    return {};
  }
  std::string Params(const std::string& Extra) {
    return "FileName=" + (Dir / "soic.csv").string() + "|OutputFolder=" + (Dir / "out").string() +
           "/|OpenReport=False|" + Extra;
  }
};

TEST_F(BatchCommandRun, ParameterWarningsGoWhereTheRunsProblemsGo) {
  const std::string Naming = "Warning: NamingMethod \"eNamingMethod_Mfr\" names no naming method; "
                             "eNamingMethod_InputFile_FootprintName is used (one library per list file)";
  const std::string Confirm = "Warning: ConfirmPcbLibDeletion \"yes\" is neither True nor False; False is used";
  const std::string Mode = "Warning: FootprintMode \"Corvane\" is none of EndUserCode, ManufPkgCode and CorvaneCode; a "
                           "run without the batch dialog uses no footprint mode (NamingMethod chooses the libraries)";
  // With a report: in its own section, nothing on standard error; an unknown FootprintMode too,
  // which this road does not use.
  testing::internal::CaptureStderr();
  BatchPCBLibCreate(0, Params("FootprintMode=Corvane|NamingMethod=eNamingMethod_Mfr|ConfirmPcbLibDeletion=yes"));
  std::string Err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Err.find("Warning"), std::string::npos) << Err;
  const std::string Xml = Report();
  const size_t Section = Xml.find("<title>Command Parameters</title>");
  ASSERT_NE(Section, std::string::npos) << Xml;
  EXPECT_LT(Xml.find("<text>" + Mode + "</text>", Section), Xml.find("<text>" + Naming + "</text>", Section));
  EXPECT_LT(Xml.find("<text>" + Naming + "</text>", Section), Xml.find("<text>" + Confirm + "</text>", Section));
  EXPECT_NE(Xml.find("<text>" + Confirm + "</text>", Section), std::string::npos);
  fs::remove_all(Dir / "out");
  // Counted with the run's warnings (the summary line's).
  TBatchOptions O;
  O.Files = {(Dir / "soic.csv").string()};
  O.OutputFolder = (Dir / "out").string();
  O.ReportEnabled = false;
  O.RunWarnings = {"one", "two"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunBatch(O).Warnings, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: one\nWarning: two\n");
  // Without a report: on standard error, once each.
  testing::internal::CaptureStderr();
  BatchPCBLibCreate(0, Params("NamingMethod=eNamingMethod_Mfr|ReportEnabled=Maybe"));
  Err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Err, Naming + "\nWarning: ReportEnabled \"Maybe\" is neither True nor False; False is used\n");
  EXPECT_EQ(Report(), "");
  // No list found: the warnings, then the failure, which quotes the file name by the rule.
  const std::string Huge(100000, 'F');
  testing::internal::CaptureStderr();
  try {
    BatchPCBLibCreate(0, "FileName=" + Huge + "|OpenReport=yes");
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& E) {
    EXPECT_EQ(std::string(E.what()), "No package list file (.CSV or .XLS) found for FileName \"" + Huge.substr(0, 200) +
                                         "...\" (100000 characters)");
  }
  Err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Err, "Warning: OpenReport \"yes\" is neither True nor False; False is used\n");
}

class CollectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string T = (fs::temp_directory_path() / "ps-collect-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    for (const char* F : {"b.xls", "a.CSV", "notes.txt", "c.csv"}) std::ofstream(Dir / F) << "x";
    fs::create_directories(Dir / "sub.csv");
  }
  void TearDown() override {
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
  fs::path Dir;
};

TEST_F(CollectFiles, FolderPatternAndFile) {
  std::string D = Dir.string();
  std::vector<std::string> Files;
  std::string Out;
  ASSERT_TRUE(CollectInputFiles(D + "/", Out, Files));
  EXPECT_EQ(Files, (std::vector<std::string>{D + "/a.CSV", D + "/b.xls", D + "/c.csv"}));
  EXPECT_EQ(Out, D + "/Output/");
  // Backslashes are separators too; a given output folder is kept as written.
  Out = "given";
  ASSERT_TRUE(CollectInputFiles(D + "\\*.csv", Out, Files));
  EXPECT_EQ(Files, (std::vector<std::string>{D + "/a.CSV", D + "/c.csv"}));
  EXPECT_EQ(Out, "given");
  Out.clear();
  ASSERT_TRUE(CollectInputFiles(D + "/b.xls", Out, Files));
  EXPECT_EQ(Files, (std::vector<std::string>{D + "/b.xls"}));
  // The folder without its final separator names the folder itself: nothing.
  Out.clear();
  EXPECT_FALSE(CollectInputFiles(D, Out, Files));
  EXPECT_TRUE(Files.empty());
  EXPECT_EQ(Out, "");
  EXPECT_FALSE(CollectInputFiles(D + "/notes.txt", Out, Files));
  EXPECT_FALSE(CollectInputFiles(D + "/none/", Out, Files));
  EXPECT_FALSE(CollectInputFiles("", Out, Files));
}

}  // namespace
