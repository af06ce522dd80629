// The headless batch command through the loaded module, for every naming method over the
// example lists, compared with golden files (PS_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

// The loop in EveryNamingMethodMatchesGolden walks indices 0 to 10, so this order fixes the golden
// folder names method00 to method10. Indices 0 to 2 are the methods that build into the focused
// library.
const char* const kMethods[] = {
    "eNamingMethod_CurrentPcbLib_FootprintName",       "eNamingMethod_CurrentPcbLib_CorvaneCode",
    "eNamingMethod_CurrentPcbLib_MfrCode",             "eNamingMethod_InputFile_FootprintName",
    "eNamingMethod_Footprint_FootprintName",           "eNamingMethod_LibNameAndOptionalIPC_CorvaneCode",
    "eNamingMethod_LibNameAndIPC_CorvaneCode",         "eNamingMethod_LibName_CorvaneCode",
    "eNamingMethod_PkgTypeAndFootprint_CorvaneCode",   "eNamingMethod_Mfr_MfrCode",
    "eNamingMethod_MfrAndFootprint_MfrCode",
};

// Reads the whole file as bytes. A file that can't be opened gives an empty string, so a missing
// golden file compares as empty text.
std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

void WriteAll(const fs::path& P, const std::string& Text) {
  // The parent folders are made first, so update mode can write the golden files of a folder that
  // does not exist yet.
  fs::create_directories(P.parent_path());
  std::ofstream(P, std::ios::binary) << Text;
}

// Report XML without what changes from run to run.
std::string NormalizeReport(std::string X, const std::string& Dir) {
  // Each pattern stops at the first '<', so only the text inside one element is replaced.
  X = std::regex_replace(X, std::regex("<date>[^<]*</date>"), "<date>DATE</date>");
  X = std::regex_replace(X, std::regex("<time>[^<]*</time>"), "<time>TIME</time>");
  X = std::regex_replace(X, std::regex("<elapsed_time>[^<]*</elapsed_time>"), "<elapsed_time>ELAPSED</elapsed_time>");
  X = std::regex_replace(X, std::regex("<resource_path>[^<]*</resource_path>"), "<resource_path>RESOURCES</resource_path>");
  // mkdtemp names the folder differently on every run, so each occurrence of it becomes "$DIR" in
  // the golden text.
  for (size_t p; (p = X.find(Dir)) != std::string::npos;) X.replace(p, Dir.size(), "$DIR");
  return X;
}

// A library as compact text: the header on one line, then one line per component, so that a
// difference shows which footprint changed.
std::string CanonicalLibrary(const std::string& Text) {
  // Text that is not JSON throws here, which fails the test.
  nlohmann::json J = nlohmann::json::parse(Text);
  nlohmann::json Components = J["components"];
  // The components are taken out before the dump, so the header line holds none of them. dump()
  // without indentation writes each object on a single line.
  J.erase("components");
  std::string R = J.dump() + "\n";
  for (const auto& C : Components) R += C.dump() + "\n";
  return R;
}

class BatchRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so the string's buffer is passed and T then
    // names the created folder.
    std::string T = (fs::temp_directory_path() / "ps-batch-road-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    // The host's home lies inside the temporary folder, so each test starts with an empty one and
    // TearDown removes it.
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    HostPtr->SetTestMode(true);
    HostPtr->LoadModule(std::string(PS_BINARY_DIR) + "/bin/libpatternsmith.so");
    fs::create_directories(Dir / "examples");
    for (const char* F : {"SOIC.csv", "SOP.csv"})
      fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / F, Dir / "examples" / F);
  }
  void TearDown() override {
    // The host is destroyed before its folder is removed. A failure of remove_all goes into Ec and
    // is ignored.
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }

  // The parameters are '|'-separated Key=Value pairs, as the tests build them.
  pcbhost::CommandResult Run(const std::string& Parameters) {
    return HostPtr->RunCommand("BatchPCBLibCreate", Parameters);
  }

  // Every file below Root, relative, sorted.
  static std::vector<std::string> FilesBelow(const fs::path& Root) {
    std::vector<std::string> R;
    // A golden folder that is not made yet lists no files.
    if (!fs::exists(Root)) return R;
    for (auto& E : fs::recursive_directory_iterator(Root))
      if (E.is_regular_file()) R.push_back(fs::relative(E.path(), Root).generic_string());
    std::sort(R.begin(), R.end());
    return R;
  }

  // Compares what Root holds with the golden folder of Name; the report by its XML.
  void CompareWithGolden(const fs::path& Root, const std::string& Name) {
    fs::path Golden = fs::path(PS_SOURCE_DIR) / "tests/batch/golden" / Name;
    // Update mode is on whenever the variable is set, whatever its value.
    const bool Update = getenv("PS_UPDATE_GOLDEN") != nullptr;
    std::vector<std::string> Got;
    for (const auto& F : FilesBelow(Root)) {
      std::string Text = ReadAll(Root / F);
      std::string Key = F;
      // The report's file name has a part that changes, so its golden file is kept under the fixed
      // key report.xml. Every other file is read as a library in JSON.
      if (F.find("IPC Patternsmith - Batch Report ") != std::string::npos) {
        EXPECT_EQ(fs::path(F).extension(), ".xml");
        Key = "report.xml";
        Text = NormalizeReport(Text, Dir.string());
      } else {
        Text = CanonicalLibrary(Text);
      }
      Got.push_back(Key);
      if (Update) {
        WriteAll(Golden / Key, Text);
      } else {
        EXPECT_EQ(Text, ReadAll(Golden / Key)) << Name << ": " << Key;
      }
    }
    std::sort(Got.begin(), Got.end());
    if (!Update) {
      // This checks the other way round: a golden file that no output file matched fails here.
      EXPECT_EQ(Got, FilesBelow(Golden)) << Name;
    }
  }

  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(BatchRoad, EveryNamingMethodMatchesGolden) {
  // 11 is the number of entries in kMethods.
  for (int M = 0; M < 11; ++M) {
    SCOPED_TRACE(kMethods[M]);
    fs::path Out = Dir / ("out" + std::to_string(M));
    fs::path Focused = Dir / ("focused" + std::to_string(M)) / "Focused.PcbLib";
    if (M <= 2) {
      // The first three methods build into the library that has the focus.
      fs::create_directories(Focused.parent_path());
      IPtr<IServerDocument> Doc;
      ASSERT_EQ(HostPtr->Client()->OpenDocument("PCBLIB", Focused.string(), Doc.put()), S_OK);
      ASSERT_EQ(HostPtr->Client()->ShowDocument(Doc.get()), S_OK);
    }
    // FileName is the examples folder, so both copied lists are read.
    auto R = Run("FileName=" + (Dir / "examples").string() + "/|OutputFolder=" + Out.string() +
                 "/|OpenReport=False|NamingMethod=" + kMethods[M]);
    ASSERT_TRUE(R.Ok()) << R.Description;
    if (M <= 2) {
      // The focused library stays open; the run saved it through the host.
      IPtr<IServerDocument> Doc;
      ASSERT_EQ(HostPtr->Client()->GetDocumentByPath(Focused.string(), Doc.put()), S_OK);
      ASSERT_TRUE(Doc);
      int32_t Modified = 1;
      ASSERT_EQ(Doc->GetModified(&Modified), S_OK);
      EXPECT_EQ(Modified, 0);
      EXPECT_TRUE(fs::exists(Focused));
      ASSERT_EQ(HostPtr->Client()->CloseDocument(Doc.get()), S_OK);
      // Moving the saved library into Out makes it part of the comparison with the golden folder.
      fs::rename(Focused, Out / "Focused.PcbLib");
    }
    // The number is padded to two digits: M = 3 gives "method03", and M = 10 gives "method10".
    CompareWithGolden(Out, std::string("method") + (M < 10 ? "0" : "") + std::to_string(M));
  }
}

TEST_F(BatchRoad, DefaultOutputFolderAndNoInput) {
  // FileName uses a backslash as its separator. With no OutputFolder given, the library is
  // expected in an Output folder beside the list.
  auto R = Run("FileName=" + (Dir / "examples").string() + "\\SOIC.csv|OpenReport=False");
  ASSERT_TRUE(R.Ok()) << R.Description;
  EXPECT_TRUE(fs::exists(Dir / "examples/Output/SOIC.PcbLib"));
  // No file found: an error naming the FileName value.
  R = Run("FileName=" + (Dir / "examples").string() + "|OpenReport=False");
  EXPECT_FALSE(R.Ok());
  EXPECT_NE(R.Description.find("FileName \"" + (Dir / "examples").string() + "\""), std::string::npos)
      << R.Description;
  R = Run("FileName=" + (Dir / "nothing").string() + "/*.csv");
  EXPECT_FALSE(R.Ok());
}

TEST_F(BatchRoad, WrittenReportIsOpened) {
  // OpenReport is not given here, so the run asks the host to open the written report, and the
  // host records exactly one process call.
  auto R = Run("FileName=" + (Dir / "examples").string() + "/SOIC.csv|OutputFolder=" + (Dir / "o").string() + "/");
  ASSERT_TRUE(R.Ok()) << R.Description;
  auto Calls = HostPtr->ProcessCalls();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Process, "WorkspaceManager:OpenObject");
  auto Files = FilesBelow(Dir / "o");
  auto Report = std::find_if(Files.begin(), Files.end(), [](const std::string& F) { return F.ends_with(".xml"); });
  ASSERT_NE(Report, Files.end());
  // The call must name the report's full path under the output folder.
  EXPECT_EQ(Calls[0].Parameters, "Filename=" + (Dir / "o" / *Report).string());
}

}  // namespace
