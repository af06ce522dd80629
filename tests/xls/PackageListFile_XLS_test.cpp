/*
 * Tests TPackageListFile_XLS, which turns the active sheet of a spreadsheet workbook into a
 * package type and a list of packages. Cell A1 holds the type and row 2 holds the field names.
 * Each later row with content becomes one package, whose fields map each name to that cell's value
 * text. Load reads a file from disk, LoadFromSheet takes an xls::TXlsSheet built in memory, and
 * ReadPackageType reports only the type. Each failure checked here leaves exactly one fatal
 * message in the TMessageManager and no packages, and a later Load starts again from an empty
 * state.
 */
#include "PackageListFile_XLS.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PackageListFileFactory.h"

namespace {

// Builds the absolute path of a fixture workbook from the PS_SOURCE_DIR macro, so the tests do not
// depend on the working folder.
std::string Fixture(const std::string& Name) { return std::string(PS_SOURCE_DIR) + "/tests/fixtures/xls/" + Name; }

// Creates a fresh, uniquely named folder under the system temp folder for the test's lifetime, and
// deletes it with all its contents on destruction.
struct TTempDir {
  std::string Path;
  TTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "xls_test_XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in Pattern's buffer in place, which is why Path is copied from
    // Pattern afterwards; it returns null if no folder could be made.
    char* P = mkdtemp(Pattern.data());
    EXPECT_NE(P, nullptr);
    Path = Pattern;
  }
  ~TTempDir() { std::filesystem::remove_all(Path); }
};

// Returns the marker "<missing>" when the package has no such field, so an absent field can't pass
// for the empty text that a blank cell gives.
std::string FieldOf(const TPackage& Package, const std::string& Name) {
  auto It = Package.Fields.find(Name);
  return It == Package.Fields.end() ? std::string("<missing>") : It->second;
}

TEST(PackageListFile_XLS, LoadsTheActiveSheetAsValues) {
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  ASSERT_TRUE(Reader.Load(Messages, Fixture("basic.xls")));
  EXPECT_EQ(Messages.Count(), 0);
  EXPECT_EQ(Reader.PackageType, "SOIC");
  // Only rows with content become packages; the sheet's blank row gives none.
  ASSERT_EQ(Reader.Count(), 3);
  // The blank row 4 is skipped but keeps its number.
  EXPECT_EQ(Reader.GetPackage(0)->PackageNumber, 1);
  EXPECT_EQ(Reader.GetPackage(1)->PackageNumber, 2);
  // Package numbers follow the sheet rows, not the package order: data rows at indexes 2, 3 and 5
  // give the numbers 1, 2 and 4.
  EXPECT_EQ(Reader.GetPackage(2)->PackageNumber, 4);
  // Asking past the last package gives null rather than failing.
  EXPECT_EQ(Reader.GetPackage(3), nullptr);

  const TPackage& First = *Reader.GetPackage(0);
  // There is one field per used column of the sheet, eight here, whatever cells the row fills.
  EXPECT_EQ(First.Fields.size(), 8u);
  // Emax starts at 1 so the check below shows that ReadReal really wrote 0.3.
  double Pitch = 0, Emax = 1;
  int32_t Pins = 0;
  bool Thermal = false;
  EXPECT_TRUE(First.ReadReal(Messages, "Pitch", Pitch));
  EXPECT_EQ(Pitch, 1.27);  // the stored value, not the displayed 1.3
  EXPECT_TRUE(First.ReadInteger(Messages, "PinCount", Pins));
  EXPECT_EQ(Pins, 8);
  EXPECT_TRUE(First.ReadBoolean(Messages, "Thermal", Thermal));
  EXPECT_TRUE(Thermal);
  EXPECT_TRUE(First.ReadReal(Messages, "Emax", Emax));
  EXPECT_EQ(Emax, 0.3);
  EXPECT_EQ(Messages.Count(), 0);

  // Every used column is a field; an empty cell is an empty text.
  const TPackage& Second = *Reader.GetPackage(1);
  EXPECT_EQ(Second.Fields.size(), 8u);
  EXPECT_EQ(FieldOf(Second, "Pitch"), "");
  // An empty field is not a valid Real: ReadReal returns false and adds exactly one error that
  // names the text and the field.
  EXPECT_FALSE(Second.ReadReal(Messages, "Pitch", Pitch));
  ASSERT_EQ(Messages.Count(), 1);
  EXPECT_EQ(Messages.GetItem(0)->Text, "Error: Invalid quantity \"\" in Real field \"Pitch\"");
  // This row's cell holds the Boolean False, which reads back as a successful false, unlike the
  // empty Pitch.
  EXPECT_TRUE(Second.ReadBoolean(Messages, "Thermal", Thermal));
  EXPECT_FALSE(Thermal);
  // A large number keeps 15 significant digits and is written out in full rather than in E
  // notation.
  EXPECT_EQ(FieldOf(*Reader.GetPackage(2), "Emax"), "123456789012346000");
}

TEST(PackageListFile_XLS, FormulasGiveTheirStoredResults) {
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  ASSERT_TRUE(Reader.Load(Messages, Fixture("crafted.xls")));
  ASSERT_EQ(Reader.Count(), 2);
  const TPackage& P = *Reader.GetPackage(0);
  // Formula cells give the result the file stored for them: a number, a text, a Boolean as "True",
  // and an error as empty text.
  EXPECT_EQ(FieldOf(P, "FNum"), "2.54");
  EXPECT_EQ(FieldOf(P, "FStr"), "Text result");
  EXPECT_EQ(FieldOf(P, "FBool"), "True");
  EXPECT_EQ(FieldOf(P, "FErr"), "");
  EXPECT_EQ(FieldOf(P, "Blank2"), "");
  // The second package comes from the row at index 4, so its number is 3.
  EXPECT_EQ(Reader.GetPackage(1)->PackageNumber, 3);
}

// Sheets built in memory: the rules of the list layout.
TEST(PackageListFile_XLS, ListLayout) {
  using TCells = std::vector<std::tuple<int, int, std::string>>;  // column, row, text
  // Each case gives the cells to set, whether LoadFromSheet should succeed, and, on failure, the
  // message code and the full text expected.
  struct Case {
    const char* Name;
    TCells Cells;
    bool Ok;
    int32_t Code;
    std::string Text;
  };
  // A type in A1 and two field names in row 2 that differ only in letter case; With appends a
  // case's extra cells to these.
  const TCells Names = {{0, 0, "SOIC"}, {0, 1, "Pitch"}, {1, 1, "pitch"}};
  auto With = [&](TCells More) {
    TCells All = Names;
    All.insert(All.end(), More.begin(), More.end());
    return All;
  };
  // Messages name columns by letter from index 0 = A, so index 2 is C and index 27 is AB, and they
  // give rows one-based, so row index 65535 is cell F65536. When the first empty name cell's own
  // column holds data, the message cites that cell rather than the farthest column reached.
  const std::vector<Case> Cases = {
      {"two used rows", Names, false, bmcNoPackages, "Fatal Error: No packages found in file"},
      {"no type", {{1, 0, "x"}, {0, 1, "A"}, {0, 2, "1"}}, false, bmcNoPackageType,
       "Fatal Error: No package type found in file"},
      {"unnamed column right of the names", With({{0, 2, "1"}, {3, 4, "x"}}), false, bmcMissingFieldName,
       "Fatal Error: Missing 1 or more field names: cell C2 is empty, and the sheet's data reach column D (cell D5)"},
      {"one stray cell far below", With({{0, 2, "1"}, {5, 65535, "x"}}), false, bmcMissingFieldName,
       "Fatal Error: Missing 1 or more field names: cell C2 is empty, and the sheet's data reach column F (cell F65536)"},
      {"stray cell in the first unnamed column", With({{0, 2, "1"}, {2, 65535, "x"}}), false, bmcMissingFieldName,
       "Fatal Error: Missing 1 or more field names: cell C2 is empty, and its column holds data (cell C65536)"},
      {"gap among names", {{0, 0, "SOIC"}, {0, 1, "A"}, {2, 1, "C"}, {0, 2, "1"}}, false, bmcMissingFieldName,
       "Fatal Error: Missing 1 or more field names: cell B2 is empty, and the sheet's data reach column C (cell C2)"},
      {"columns past Z", {{0, 0, "SOIC"}, {0, 1, "A"}, {0, 2, "1"}, {27, 3, "x"}}, false, bmcMissingFieldName,
       "Fatal Error: Missing 1 or more field names: cell B2 is empty, and the sheet's data reach column AB (cell AB4)"},
      {"duplicate name", {{0, 0, "SOIC"}, {0, 1, "A"}, {1, 1, "B"}, {2, 1, "A"}, {0, 2, "1"}}, false,
       bmcDuplicateFieldName, "Fatal Error: Found duplicate Field Name \"A\""},
      {"names differing in case", With({{0, 2, "1"}}), true, 0, ""},
  };
  // Each case gets a fresh sheet, reader and message list, so no state carries from one case to
  // the next.
  for (const Case& C : Cases) {
    xls::TXlsSheet Sheet;
    for (const auto& [Column, Row, Text] : C.Cells) Sheet.SetCell(Column, Row, Text);
    TPackageListFile_XLS Reader;
    TMessageManager Messages;
    // The case name is streamed into each failure so that a broken case can be told apart.
    EXPECT_EQ(Reader.LoadFromSheet(Messages, "list.xls", Sheet), C.Ok) << C.Name;
    if (C.Ok) {
      EXPECT_EQ(Messages.Count(), 0) << C.Name;
      continue;
    }
    ASSERT_EQ(Messages.Count(), 1) << C.Name;
    EXPECT_EQ(Messages.GetItem(0)->Kind, mkFatalError) << C.Name;
    EXPECT_EQ(Messages.GetItem(0)->Code, C.Code) << C.Name;
    EXPECT_EQ(Messages.GetItem(0)->Text, C.Text) << C.Name;
    // A refused sheet leaves no packages behind.
    EXPECT_EQ(Reader.Count(), 0) << C.Name;
  }
}

// Rows at indexes 2, 3, 4 and 6 hold data and row 5 stays empty; each name cell is P followed by
// the package number that row should get.
TEST(PackageListFile_XLS, BlankRowKeepsNumbering) {
  xls::TXlsSheet Sheet;
  Sheet.SetCell(0, 0, "SOIC");
  Sheet.SetCell(0, 1, "Name");
  Sheet.SetCell(1, 1, "Pitch");
  for (int Row : {2, 3, 4, 6}) Sheet.SetCell(0, Row, "P" + std::to_string(Row - 1));
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  ASSERT_TRUE(Reader.LoadFromSheet(Messages, "list.xls", Sheet));
  // Package 2 is row index 4 and keeps number 3; package 3 is row index 6 and gets number 5, past
  // the gap.
  ASSERT_EQ(Reader.Count(), 4);
  EXPECT_EQ(Reader.GetPackage(2)->PackageNumber, 3);
  EXPECT_EQ(Reader.GetPackage(3)->PackageNumber, 5);
  EXPECT_EQ(FieldOf(*Reader.GetPackage(3), "Name"), "P5");
  // Pitch was never set in that row, yet it still exists as an empty field.
  EXPECT_EQ(FieldOf(*Reader.GetPackage(3), "Pitch"), "");
}

TEST(PackageListFile_XLS, HugeSheetIsRefused) {
  xls::TXlsSheet Sheet;
  Sheet.SetCell(0, 0, "SOIC");
  // Naming every possible column means no missing-name error can come first.
  for (int Column = 0; Column < xls::kMaxColumns; ++Column) Sheet.SetCell(Column, 1, "F" + std::to_string(Column));
  // Rows is one more than the cap divided by the column count, so Rows times kMaxColumns passes
  // kMaxPackageListCells. Since every used column becomes a field, the packages would hold more
  // fields than the cap, although only column A holds data. With a cap of 1000 and 256 columns,
  // for instance, Rows is 4 and 4 × 256 = 1024.
  const int Rows = static_cast<int>(kMaxPackageListCells / xls::kMaxColumns) + 1;
  for (int Row = 2; Row < 2 + Rows; ++Row) Sheet.SetCell(0, Row, "1");
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  EXPECT_FALSE(Reader.LoadFromSheet(Messages, "big.xls", Sheet));
  ASSERT_EQ(Messages.Count(), 1);
  // The size limit is reported as a load failure, under the same code a damaged file gets.
  EXPECT_EQ(Messages.GetItem(0)->Code, bmcLoadException);
  EXPECT_EQ(Reader.Count(), 0);
}

// One long shared text shown in many cells: refused before it fills memory.
TEST(PackageListFile_XLS, TextAmplificationIsRefused) {
  xls::TXlsSheet Sheet;
  Sheet.SetCell(0, 0, "SOIC");
  Sheet.SetCell(0, 1, "Comment");
  // The one-MiB text is stored once, and each cell refers to it by the returned index.
  const uint32_t Long = Sheet.AddSharedText(std::string(1 << 20, 'x'));
  // kMaxPackageListText >> 20 is the cap in whole MiB, rounded down; one row more makes the total
  // pass it, so a cap of 8.5 MiB gives 9 rows and 9 MiB.
  const int Rows = static_cast<int>(kMaxPackageListText >> 20) + 1;
  for (int Row = 2; Row < 2 + Rows; ++Row) Sheet.SetSharedCell(0, Row, Long);
  // The sheet itself still yields the full text for a shared cell, so the refusal has to come from
  // the reader.
  EXPECT_EQ(Sheet.CellText(0, 2).size(), size_t{1} << 20);
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  EXPECT_FALSE(Reader.LoadFromSheet(Messages, "big.xls", Sheet));
  ASSERT_EQ(Messages.Count(), 1);
  EXPECT_EQ(Messages.GetItem(0)->Text, "Fatal Error: Can't read file \"big.xls\": the sheet holds too much text");
  EXPECT_EQ(Reader.Count(), 0);
}

TEST(PackageListFile_XLS, DamagedAndMissingFiles) {
  // Removed at the end of the test together with everything written into it.
  TTempDir Temp;
  // A valid workbook cut short.
  const std::string Cut = Temp.Path + "/cut.xls";
  {
    std::ifstream In(Fixture("basic.xls"), std::ios::binary);
    std::string Bytes(std::istreambuf_iterator<char>(In), {});
    // Only the first third of a valid file is written, so the workbook ends partway through.
    std::ofstream(Cut, std::ios::binary) << Bytes.substr(0, Bytes.size() / 3);
  }
  std::vector<std::string> Files = {Cut, Temp.Path};  // a folder is no workbook either
  for (const char* Name : {"damaged_sst_index.xls", "damaged_sst.xls", "encrypted.xls", "truncated_sheet.xls",
                           "overlong_record.xls", "bad_sheet_offset.xls", "no_workbook_stream.xls", "text_as.xls"})
    Files.push_back(Fixture(Name));
  for (const std::string& File : Files) {
    TPackageListFile_XLS Reader;
    TMessageManager Messages;
    EXPECT_FALSE(Reader.Load(Messages, File)) << File;
    ASSERT_EQ(Messages.Count(), 1) << File;
    EXPECT_EQ(Messages.FatalErrorCount, 1);
    EXPECT_EQ(Messages.GetItem(0)->Code, bmcLoadException) << File;
    // rfind starting at 0 can match only at position 0, so this checks that the text begins with
    // the prefix that names the file; what follows differs from file to file.
    EXPECT_EQ(Messages.GetItem(0)->Text.rfind("Fatal Error: Can't read file \"" + File + "\": ", 0), 0u)
        << Messages.GetItem(0)->Text;
    EXPECT_EQ(Reader.Count(), 0);

    std::string Type = "unchanged";
    TMessageManager TypeMessages;
    // ReadPackageType fails the same way and must leave Type as it was.
    EXPECT_FALSE(Reader.ReadPackageType(TypeMessages, File, Type)) << File;
    ASSERT_EQ(TypeMessages.Count(), 1) << File;
    EXPECT_EQ(TypeMessages.GetItem(0)->Code, bmcLoadException) << File;
    EXPECT_EQ(Type, "unchanged");
  }

  const std::string Missing = Temp.Path + "/missing.xls";
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  // A missing file is told apart from a damaged one by its own code and text.
  EXPECT_FALSE(Reader.Load(Messages, Missing));
  ASSERT_EQ(Messages.Count(), 1);
  EXPECT_EQ(Messages.GetItem(0)->Code, bmcFileNotFound);
  EXPECT_EQ(Messages.GetItem(0)->Text, "Fatal Error: File \"" + Missing + "\" not found");
  std::string Type;
  Messages.Clear();
  // Unlike Load, ReadPackageType returns false for a missing file without adding any message.
  EXPECT_FALSE(Reader.ReadPackageType(Messages, Missing, Type));
  EXPECT_EQ(Messages.Count(), 0);
}

TEST(PackageListFile_XLS, ReadPackageType) {
  struct Case {
    const char* File;
    bool Ok;
    std::string Type;
    int32_t Code;
  };
  const Case Cases[] = {
      {"basic.xls", true, "SOIC", 0},
      {"active_second.xls", true, "Molded Component", 0},
      {"biff5.xls", true, "SOIC", 0},
      {"crafted_active_second.xls", false, "", bmcNoPackages},  // its front sheet has one row
  };
  for (const Case& C : Cases) {
    TPackageListFile_XLS Reader;
    TMessageManager Messages;
    std::string Type;
    // ReadPackageType reads the active sheet, not the first one, and reads biff5.xls as well.
    EXPECT_EQ(Reader.ReadPackageType(Messages, Fixture(C.File), Type), C.Ok) << C.File;
    // A type in A1 is not enough: crafted_active_second.xls has SOIC in its active sheet's A1 yet
    // is refused, leaving Type empty.
    EXPECT_EQ(Type, C.Type) << C.File;
    if (C.Ok) {
      EXPECT_EQ(Messages.Count(), 0) << C.File;
    } else {
      ASSERT_EQ(Messages.Count(), 1) << C.File;
      EXPECT_EQ(Messages.GetItem(0)->Code, C.Code) << C.File;
    }
  }
}

TEST(PackageListFile_XLS, RegisteredForItsExtension) {
  // Registration must run before CreatePackageListFile can return this reader.
  RegisterPackageListFileClasses();
  // The extension matches in any letter case.
  for (const char* Ext : {".XLS", ".xls", ".Xls"}) {
    TMessageManager Messages;
    std::unique_ptr<TPackageListFile> Reader = CreatePackageListFile(Messages, Ext);
    ASSERT_NE(Reader, nullptr) << Ext;
    EXPECT_NE(dynamic_cast<TPackageListFile_XLS*>(Reader.get()), nullptr) << Ext;
    EXPECT_EQ(Messages.Count(), 0);
  }
  // A reload starts from no rows.
  std::unique_ptr<TPackageListFile> Reader = std::make_unique<TPackageListFile_XLS>();
  TMessageManager Messages;
  ASSERT_TRUE(Reader->Load(Messages, Fixture("basic.xls")));
  // The failed second load must drop the rows and the type left by the first.
  EXPECT_FALSE(Reader->Load(Messages, Fixture("encrypted.xls")));
  EXPECT_EQ(Reader->Count(), 0);
  EXPECT_EQ(Reader->PackageType, "");
}

}  // namespace
