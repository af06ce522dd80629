#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PackageListFileFactory.h"
#include "PackageListFile_CSV.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own, so files written by one test never reach another.
class CsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep folders of concurrent test processes and of separate tests
    // apart; remove_all first clears whatever an earlier run left under the same name.
    Dir = fs::path(::testing::TempDir()) / ("csv_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Write(const std::string& Name, const std::string& Text) {
    auto P = (Dir / Name).string();
    // Binary mode writes the text byte for byte, so CR, NUL and two-byte characters reach the
    // reader unchanged. The temporary stream is flushed and closed at the end of the statement,
    // before the path is returned and read.
    std::ofstream(P, std::ios::binary) << Text;
    return P;
  }
  fs::path Dir;
};

// Cells are trimmed, each comma opens a new cell even at the end of the line, and a line that is
// empty or blank yields no cells at all rather than one empty cell.
TEST(CsvCells, Rules) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitCsvCells(""), V{});
  EXPECT_EQ(SplitCsvCells("   "), V{});
  // Two commas after the text give two more empty cells, three in all.
  EXPECT_EQ(SplitCsvCells("Molded Component,,"), (V{"Molded Component", "", ""}));
  EXPECT_EQ(SplitCsvCells(" a , b ,c"), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitCsvCells("a,"), (V{"a", ""}));
  // The space after the last comma is trimmed away, so the last cell is empty rather than blank.
  EXPECT_EQ(SplitCsvCells("a, "), (V{"a", ""}));
  EXPECT_EQ(SplitCsvCells(",,"), (V{"", "", ""}));
  // Inside quotes a comma does not split, and a doubled quote is kept as one quote: "x, ""y"""
  // becomes x, "y".
  EXPECT_EQ(SplitCsvCells("\"x, \"\"y\"\"\",z"), (V{"x, \"y\"", "z"}));
  // The splitter itself accepts an unclosed quote and takes the rest of the line as one cell; it
  // is Load that reports this as a problem.
  EXPECT_EQ(SplitCsvCells("\"open, cell"), (V{"open, cell"}));
  // Spaces between a closing quote and the next comma are dropped.
  EXPECT_EQ(SplitCsvCells("\"3,5\"  ,4"), (V{"3,5", "4"}));
}

TEST(CsvLines, EndsBomAndNul) {
  using V = std::vector<std::string>;
  // CRLF, a lone CR and a lone LF each end a line, and a final line break adds no empty line.
  EXPECT_EQ(SplitCsvLines("a\r\nb\rc\nd\n"), (V{"a", "b", "c", "d"}));
  // A blank line in the middle is kept as an empty string, so row positions stay as they are in
  // the file.
  EXPECT_EQ(SplitCsvLines("a\n\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitCsvLines("\xEF\xBB\xBFSOIC\nx"), (V{"SOIC", "x"}));
  // The length argument is needed because a plain literal would stop at the NUL. The text ends at
  // that NUL, so "c" and the line "d" after it are never returned.
  EXPECT_EQ(SplitCsvLines(std::string("a\nb\0c\nd", 7)), (V{"a", "b"}));
  EXPECT_EQ(SplitCsvLines(""), V{});
}

TEST_F(CsvFile, LoadsTypeNamesAndRows) {
  auto F = Write("l.csv", "\"Molded Component\",,\nA,B,C\n1,2,3\n\n4,5\n");
  TPackageListFile_CSV R;
  TMessageManager M;
  ASSERT_TRUE(R.Load(M, F));
  EXPECT_EQ(M.Count(), 0);
  EXPECT_EQ(R.PackageType, "Molded Component");
  ASSERT_EQ(R.Count(), 3);
  // Packages are numbered from 1 in row order with blank rows counted: "1,2,3" is 1, the blank
  // line is 2 and "4,5" is 3.
  EXPECT_EQ(R.GetPackage(0)->PackageNumber, 1);
  EXPECT_EQ(R.GetPackage(0)->Fields.at("C"), "3");
  EXPECT_TRUE(R.GetPackage(1)->Fields.empty());  // blank line: a package without fields
  EXPECT_EQ(R.GetPackage(1)->PackageNumber, 2);
  // The short row "4,5" has no cell for the third name, so no C key is stored, not even an empty
  // one.
  EXPECT_FALSE(R.GetPackage(2)->HasField("C"));
  // Indexes past either end give null instead of throwing.
  EXPECT_EQ(R.GetPackage(3), nullptr);
  EXPECT_EQ(R.GetPackage(-1), nullptr);
}

TEST_F(CsvFile, ExtraCellsAndUnclosedQuotesAreRowErrors) {
  // The rows are, in order: three cells against two names; two extra cells that are both empty; an
  // unclosed quote in cell 2; and a cell 2 that closes properly, followed by an unclosed quote in
  // cell 3. The last row therefore carries both errors, with the quote error first.
  auto F = Write("l.csv", "SOIC\nA,B\n1,2,3\n1,2,,\n1,\"2,3\n1,\"2\"\"\",\"3\n");
  TPackageListFile_CSV R;
  TMessageManager M;
  ASSERT_TRUE(R.Load(M, F));
  EXPECT_EQ(M.Count(), 0);
  using V = std::vector<std::string>;
  const V Expected[] = {
      {"Row has 3 cells, more than the 2 field names"},
      {},  // empty extra cells lose nothing
      {"The quote that opens cell 2 (field \"B\") is never closed, so the rest of the line would be one cell"},
      {"The quote that opens cell 3 (beyond the field names) is never closed, so the rest of the line would be one cell",
       "Row has 3 cells, more than the 2 field names"},
  };
  ASSERT_EQ(R.Count(), 4);
  for (int32_t i = 0; i < R.Count(); ++i) EXPECT_EQ(R.GetPackage(i)->RowErrors, Expected[i]) << i;
}

struct FileCase {
  std::string Text;
  int32_t Code;
  const char* Message;
};

// Every case below must fail Load with exactly one fatal message. Where a line has two faults, the
// earlier rule wins: "A,,B,B" reports the empty field 2, not the duplicate B. The NUL offset is
// one-based: the three CRLF lines before it take 16 bytes, "3" is byte 17 and the NUL is byte 18.
TEST_F(CsvFile, FatalProblems) {
  const FileCase Cases[] = {
      {"", bmcNoPackages, "Fatal Error: No packages found in file"},
      {"SOIC\nA,B\n", bmcNoPackages, "Fatal Error: No packages found in file"},
      {",x\nA\n1\n", bmcNoPackageType, "Fatal Error: No package type found in file"},
      {"SOIC\nFootprintName,Pitch,\n1,2\n", bmcMissingFieldName,
       "Fatal Error: Missing 1 or more field names: field 3 of line 2 is empty"},
      {"SOIC\nA,,B,B\n1\n", bmcMissingFieldName, "Fatal Error: Missing 1 or more field names: field 2 of line 2 is empty"},
      {"SOIC\nA,B,A\n1\n", bmcDuplicateFieldName, "Fatal Error: Found duplicate Field Name \"A\""},
      {"\"SOIC,x\nA\n1\n", bmcLoadException,
       "Fatal Error: The quote that opens cell 1 of line 1 (the package type) is never closed, so the rest of the line "
       "would be one cell"},
      {"SOIC\nA,\"B\",\"C\n1\n", bmcLoadException,
       "Fatal Error: The quote that opens cell 3 of line 2 (the field names) is never closed, so the rest of the line "
       "would be one cell"},
      // Rows after a NUL would be lost; UTF-16 text holds a NUL in every other byte.
      {std::string("SOIC\r\nA,B\r\n1,2\r\n3\0,4\n5,6\n", 25), bmcLoadException,
       "Fatal Error: The file holds a NUL byte at line 4 (byte 18), which would end the text: what follows it would "
       "not be read"},
      {std::string("\0SOIC\nA\n1\n", 10), bmcLoadException,
       "Fatal Error: The file holds a NUL byte at line 1 (byte 1), which would end the text: what follows it would not "
       "be read"},
      {std::string("\xFF\xFES\0O\0I\0C\0", 10), bmcLoadException,
       "Fatal Error: The file is UTF-16 text (two bytes a character), which is not read: save it as CSV in UTF-8 or "
       "ANSI"},
  };
  for (const auto& C : Cases) {
    auto F = Write("f.csv", C.Text);
    TPackageListFile_CSV R;
    TMessageManager M;
    EXPECT_FALSE(R.Load(M, F)) << C.Text;
    ASSERT_EQ(M.Count(), 1) << C.Text;
    EXPECT_EQ(M.GetItem(0)->Code, C.Code) << C.Text;
    EXPECT_EQ(M.GetItem(0)->Text, C.Message) << C.Text;
    EXPECT_EQ(M.FatalErrorCount, 1);
    if (C.Text.find('\0') != std::string::npos) {  // the batch dialog reads the type and says the same
      TMessageManager TypeMessages;
      std::string Type;
      // ReadPackageType runs the same NUL and encoding check, so it fails with the same text
      // instead of returning a type taken from cut-off text.
      EXPECT_FALSE(R.ReadPackageType(TypeMessages, F, Type));
      ASSERT_EQ(TypeMessages.Count(), 1);
      EXPECT_EQ(TypeMessages.GetItem(0)->Text, C.Message);
    }
  }
  // Pitch and pitch are two fields.
  auto F = Write("g.csv", "SOIC\nPitch,pitch\n1,2\n");
  TPackageListFile_CSV R;
  TMessageManager M;
  // Field names are compared with case, so Pitch and pitch do not count as duplicates.
  EXPECT_TRUE(R.Load(M, F));
  // NULs that only pad the end of a file lose nothing: the text ends at the first.
  auto Padded = Write("p.csv", std::string("SOIC\nA\n1\n\0\0\0", 12));
  TPackageListFile_CSV P;
  TMessageManager PM;
  ASSERT_TRUE(P.Load(PM, Padded));
  EXPECT_EQ(PM.Count(), 0);
  // The text ends at the first NUL. Because only more NULs follow it, nothing is lost, and the one
  // row is read.
  EXPECT_EQ(P.Count(), 1);
}

// Load reports a missing file or a folder as fatal; ReadPackageType only reports problems in files
// it could open.
TEST_F(CsvFile, MissingAndUnreadableFiles) {
  TPackageListFile_CSV R;
  TMessageManager M;
  auto Missing = (Dir / "none.csv").string();
  EXPECT_FALSE(R.Load(M, Missing));
  ASSERT_EQ(M.Count(), 1);
  EXPECT_EQ(M.GetItem(0)->Text, "Fatal Error: File \"" + Missing + "\" not found");
  EXPECT_EQ(M.GetItem(0)->Code, bmcFileNotFound);
  // Messages build up across calls, so the manager is cleared before each check.
  M.Clear();
  EXPECT_FALSE(R.Load(M, Dir.string()));  // a folder
  ASSERT_EQ(M.Count(), 1);
  EXPECT_EQ(M.GetItem(0)->Code, bmcLoadException);
  M.Clear();
  std::string T;
  EXPECT_FALSE(R.ReadPackageType(M, Missing, T));
  // Unlike Load, ReadPackageType adds no message for a missing file and only returns false.
  EXPECT_EQ(M.Count(), 0);
  auto F = Write("t.csv", "soic,x\nA\n");
  EXPECT_FALSE(R.ReadPackageType(M, F, T));
  // A type with no package rows after it still counts as a failure here.
  EXPECT_EQ(M.GetItem(0)->Code, bmcNoPackages);
  F = Write("t.csv", "\"soic\nA\n1\n");
  M.Clear();
  EXPECT_FALSE(R.ReadPackageType(M, F, T));
  EXPECT_EQ(M.GetItem(0)->Code, bmcLoadException);
  F = Write("t.csv", "soic,x\nA\n1\n");
  M.Clear();
  EXPECT_TRUE(R.ReadPackageType(M, F, T));
  // Only the first cell is returned, with its case kept as written.
  EXPECT_EQ(T, "soic");
}

// Extensions are matched without regard to case, and a refused extension is shown upper-cased in
// the message.
TEST(PackageListFileFactory, ExtensionsWithoutCase) {
  RegisterPackageListFileClasses();
  TMessageManager M;
  EXPECT_NE(CreatePackageListFile(M, ".csv"), nullptr);
  EXPECT_NE(CreatePackageListFile(M, ".Csv"), nullptr);
  EXPECT_EQ(M.Count(), 0);
  EXPECT_EQ(CreatePackageListFile(M, ".txt"), nullptr);
  ASSERT_EQ(M.Count(), 1);
  EXPECT_EQ(M.GetItem(0)->Text, "Fatal Error: Unsupported file extension \".TXT\"");
  EXPECT_EQ(M.GetItem(0)->Code, bmcUnsupportedExtension);
  // The first registration of an extension stays.
  RegisterPackageListFileClass(".csv", nullptr);
  // Registering ".csv" again, even with null, leaves the first reader in place.
  EXPECT_NE(CreatePackageListFile(M, ".CSV"), nullptr);
}

}  // namespace
