// The batch command's parameters and input-file collection.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Commands.h"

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
