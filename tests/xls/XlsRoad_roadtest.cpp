// The headless batch through the loaded module: the spreadsheet form of every example list
// gives the same libraries and report as its comma-separated form.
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

// Reads a whole file as raw bytes, with no newline translation.
std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// Lists each regular file under Root as a path relative to it with forward slashes, sorted so that
// two output folders line up entry by entry; a missing Root gives an empty list.
std::vector<std::string> FilesBelow(const fs::path& Root) {
  std::vector<std::string> R;
  if (!fs::exists(Root)) return R;
  for (auto& E : fs::recursive_directory_iterator(Root))
    if (E.is_regular_file()) R.push_back(fs::relative(E.path(), Root).generic_string());
  std::sort(R.begin(), R.end());
  return R;
}

void ReplaceAll(std::string& S, const std::string& From, const std::string& To) {
  // The search resumes after the inserted text, so a replacement that contains From is not
  // replaced again.
  for (size_t P = 0; (P = S.find(From, P)) != std::string::npos; P += To.size()) S.replace(P, From.size(), To);
}

class XlsRoad : public ::testing::Test {
 protected:
  // Each test gets its own temp folder holding the host's home, and the host loads the built
  // module before any command runs.
  void SetUp() override {
    std::string T = (fs::temp_directory_path() / "ps-xls-road-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    HostPtr->SetTestMode(true);
    HostPtr->LoadModule(std::string(PS_BINARY_DIR) + "/bin/libpatternsmith.so");
  }
  void TearDown() override {
    // The host is released before its home folder is deleted.
    HostPtr.reset();
    std::error_code Ec;
    // The error_code overload keeps a failed removal from throwing during teardown.
    fs::remove_all(Dir, Ec);
  }

  // Libraries as JSON text, the report without what changes from run to run or from form
  // to form (folder names and the list files' extensions).
  std::vector<std::pair<std::string, std::string>> Results(const fs::path& Out, const std::string& In) {
    // Each output file is paired with its normalised text; the report is keyed as "report"
    // whatever its file name, so the keys of the two runs can match.
    std::vector<std::pair<std::string, std::string>> R;
    for (const std::string& F : FilesBelow(Out)) {
      std::string Text = ReadAll(Out / F);
      std::string Key = F;
      if (F.find("Batch Report") != std::string::npos) {
        Key = "report";
        for (const char* Tag : {"date", "time", "elapsed_time"})
          Text = std::regex_replace(Text, std::regex(std::string("<") + Tag + ">[^<]*</" + Tag + ">"), Tag);
        ReplaceAll(Text, (Dir / In).string(), "IN");
        ReplaceAll(Text, Out.string(), "OUT");
        // An extension is rewritten only where a < or " follows it, so x.csv< and x.xls< both
        // become x.LIST<.
        Text = std::regex_replace(Text, std::regex(R"(\.(csv|xls)([<"]))"), ".LIST$2");
      } else {
        // Library files are parsed and dumped again with a one-space indent, and nlohmann::json
        // keeps object keys sorted, so layout and key order don't count, only content.
        Text = nlohmann::json::parse(Text).dump(1);
      }
      R.emplace_back(Key, Text);
    }
    return R;
  }

  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(XlsRoad, SpreadsheetAndTextListsGiveTheSameResults) {
  const fs::path Examples = fs::path(PS_SOURCE_DIR) / "examples";
  const fs::path Forms = fs::path(PS_SOURCE_DIR) / "tests/fixtures/xls/examples";
  fs::create_directories(Dir / "csv");
  fs::create_directories(Dir / "xls");
  int Pairs = 0;
  for (const std::string& F : FilesBelow(Examples)) {
    fs::path Csv = Examples / F;
    // The spreadsheet form is looked up by the CSV file's stem in the fixture folder; examples
    // without one are skipped.
    fs::path Xls = Forms / (Csv.stem().string() + ".xls");
    if (Csv.extension() != ".csv" || !fs::exists(Xls)) continue;
    fs::copy_file(Csv, Dir / "csv" / Csv.filename());
    fs::copy_file(Xls, Dir / "xls" / Xls.filename());
    ++Pairs;
  }
  // At least one pair must exist, or the comparison would pass with nothing compared.
  ASSERT_GT(Pairs, 0);
  // The methods that build into files of their own (the first three use the focused library).
  for (const char* Method :
       {"eNamingMethod_InputFile_FootprintName", "eNamingMethod_Footprint_FootprintName",
        "eNamingMethod_LibNameAndOptionalIPC_CorvaneCode", "eNamingMethod_LibNameAndIPC_CorvaneCode",
        "eNamingMethod_LibName_CorvaneCode", "eNamingMethod_PkgTypeAndFootprint_CorvaneCode",
        "eNamingMethod_Mfr_MfrCode", "eNamingMethod_MfrAndFootprint_MfrCode"}) {
    SCOPED_TRACE(Method);
    std::vector<std::pair<std::string, std::string>> Got[2];
    const char* Ins[2] = {"csv", "xls"};
    for (int i = 0; i < 2; ++i) {
      fs::path Out = Dir / (std::string("out-") + Ins[i] + "-" + Method);
      // Parameters are joined with |, and the two runs differ only in their input folder and
      // output folder.
      auto R = HostPtr->RunCommand("BatchPCBLibCreate", "FileName=" + (Dir / Ins[i]).string() +
                                                            "/|OutputFolder=" + Out.string() +
                                                            "/|OpenReport=False|NamingMethod=" + Method);
      ASSERT_TRUE(R.Ok()) << Ins[i] << ": " << R.Description;
      Got[i] = Results(Out, Ins[i]);
    }
    // Guards against both runs producing nothing, which would compare as equal.
    ASSERT_FALSE(Got[0].empty());
    // The files are compared by index, which relies on the sorting in FilesBelow.
    ASSERT_EQ(Got[0].size(), Got[1].size());
    for (size_t k = 0; k < Got[0].size(); ++k) {
      EXPECT_EQ(Got[1][k].first, Got[0][k].first);
      EXPECT_EQ(Got[1][k].second, Got[0][k].second) << Got[0][k].first;
    }
    // Nothing went wrong in either form: the report lists no problem.
    for (const auto& [Key, Text] : Got[1])
      if (Key == "report") { EXPECT_EQ(Text.find("Error: "), std::string::npos) << Text; }
  }
}

}  // namespace
