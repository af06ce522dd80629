/*
 * Tests xls::TXlsWorkbook, which reads a binary spreadsheet workbook into sheets of cell texts
 * from a file, from memory or from a bare workbook stream. It also tests xls::FormatCellNumber,
 * which turns numbers into that text. Loaded cells are checked against the values stored in the
 * file, not the text the sheet displays, including formula results, long strings and the choice of
 * active sheet. Damaged inputs must fail with an error text and leave an empty active sheet, and
 * truncated or mutated ones must either load or fail with an error.
 */
#include "XlsWorkbook.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

std::string Fixture(const std::string& Name) { return std::string(PS_SOURCE_DIR) + "/tests/fixtures/xls/" + Name; }

std::vector<uint8_t> ReadBytes(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(In), {});
}

std::string Repeat(const std::string& S, int N) {
  std::string Out;
  for (int i = 0; i < N; ++i) Out += S;
  return Out;
}

// Numbers get at most 15 significant digits and no trailing zeros, are written out in full within
// a middle range and in E notation beyond it.
TEST(FormatCellNumber, CanonicalText) {
  struct Case {
    double Value;
    const char* Text;
  };
  // 0.1 + 0.2 is 0.30000000000000004 in binary floating point and rounds at 15 digits to 0.3, and
  // 999999999999999.9 rounds up to 1000000000000000. 1e20 is still written out but 1e21 is not,
  // and 1e-7 is written out while 1.5e-8 is not. Negative zero prints as 0, and NaN and infinities
  // give empty text.
  const Case Cases[] = {
      {1.27, "1.27"},
      {0.1 + 0.2, "0.3"},
      {2.5400000000000005, "2.54"},
      {8, "8"},
      {-2.5, "-2.5"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {1234567, "1234567"},
      {123456789012345678.0, "123456789012346000"},
      {999999999999999.9, "1000000000000000"},
      {1e20, "100000000000000000000"},
      {1e21, "1E+21"},
      {1e-7, "0.0000001"},
      {1.5e-8, "1.5E-8"},
      {0.000123456789012345678, "0.000123456789012346"},
      {DBL_MAX, "1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {std::nan(""), ""},
      {-std::numeric_limits<double>::infinity(), ""},
  };
  // The value is streamed on failure to show which case broke.
  for (const Case& C : Cases) EXPECT_EQ(xls::FormatCellNumber(C.Value), C.Text) << C.Value;
}

// One expected cell: zero-based column, zero-based row and the exact text.
struct TCellCase {
  int Column, Row;
  std::string Text;
};

// CellText of an unset cell gives empty text, which lets the tables list blank cells as "".
void ExpectCells(const xls::TXlsSheet& Sheet, const std::vector<TCellCase>& Cases) {
  for (const TCellCase& C : Cases)
    EXPECT_EQ(Sheet.CellText(C.Column, C.Row), C.Text) << "column " << C.Column << " row " << C.Row;
}

TEST(XlsWorkbook, ReadsValuesNotDisplayedText) {
  xls::TXlsWorkbook Book;
  std::string Error;
  ASSERT_TRUE(Book.LoadFromFile(Fixture("basic.xls"), Error)) << Error;
  // basic.xls is a version 8 workbook with two sheets, the first one active.
  EXPECT_EQ(Book.BiffVersion(), 8);
  EXPECT_EQ(Book.SheetNames(), (std::vector<std::string>{"SOIC list", "Other"}));
  EXPECT_EQ(Book.ActiveSheetIndex(), 0);
  const xls::TXlsSheet& Sheet = Book.ActiveSheet();
  EXPECT_EQ(Sheet.Name, "SOIC list");
  // The used area covers rows 0 to 5 and columns 0 to 7, blank cells inside it included.
  EXPECT_EQ(Sheet.UsedRowCount(), 6);
  EXPECT_EQ(Sheet.UsedColumnCount(), 8);
  // Texts of 9000 characters, and of 5000 repeats of a two-byte sequence, check that long strings
  // arrive whole.
  ExpectCells(Sheet, {
                         {0, 0, "SOIC"},
                         {1, 0, ""},
                         {7, 1, "Wide"},
                         {0, 2, "SOIC-8"},
                         {1, 2, "1.27"},  // shown as 1.3
                         {2, 2, "8"},
                         {3, 2, "True"},
                         {4, 2, "0.3"},  // shown as 0
                         {5, 2, "plain text, with comma"},
                         {6, 2, std::string(9000, 'L')},
                         {7, 2, Repeat("\xCE\xA9", 5000)},
                         {1, 3, ""},
                         {3, 3, "False"},
                         {4, 3, ""},
                         {5, 3, ""},
                         {6, 3, "-2.5"},
                         {0, 4, ""},
                         {1, 5, "1234567"},
                         {4, 5, "123456789012346000"},
                     });
  // Row 4 lies inside the used area but holds nothing, so RowsWithContent leaves it out while
  // UsedRowCount counts it.
  EXPECT_EQ(Sheet.RowsWithContent(), (std::vector<int32_t>{0, 1, 2, 3, 5}));
}

TEST(XlsWorkbook, CraftedRecords) {
  xls::TXlsWorkbook Book;
  std::string Error;
  ASSERT_TRUE(Book.LoadFromFile(Fixture("crafted.xls"), Error)) << Error;
  const xls::TXlsSheet& Sheet = Book.ActiveSheet();
  EXPECT_EQ(Sheet.Name, "Crafted");
  // The embedded chart's cell in row 9 is not part of the sheet.
  EXPECT_EQ(Sheet.UsedRowCount(), 5);
  // Columns 0 to 20 are used, since Blank2 sits in column 20.
  EXPECT_EQ(Sheet.UsedColumnCount(), 21);
  ExpectCells(Sheet, {
                         {0, 0, "SOIC"},
                         {0, 1, "Split"},
                         {1, 1, "Rich"},
                         {20, 1, "Blank2"},
                         {0, 2, "ABCDEFGHIJ"},      // 8-bit, continued 16-bit
                         {1, 2, "Pitch"},           // rich-text runs cross a CONTINUE
                         {2, 2, "Phonetic"},        // phonetic data skipped
                         {3, 2, "HeaderEnd"},       // characters start the next record
                         {4, 2, "\u03A9\u03A9abc"},  // 16-bit, continued 8-bit
                         {5, 2, "2.54"},            // cached formula number
                         {6, 2, "Text result"},     // formula text from the STRING record
                         {7, 2, "True"},            // formula Boolean
                         {8, 2, ""},                // formula error
                         {9, 2, ""},                // formula empty text
                         {10, 2, "1.27"},           // RK integer / 100
                         {11, 2, "0.5"},            // RK float
                         {12, 2, "-3"},             // MULRK
                         {13, 2, "1000000"},
                         {14, 2, ""},  // error cell
                         {15, 2, "1E+21"},
                         {16, 2, "1.5E-8"},
                         {17, 2, "Rich label"},
                         {18, 2, "0"},
                         {19, 2, ""},
                         {20, 2, ""},
                         {0, 3, ""},
                         {0, 4, "second"},
                         {1, 4, "0.3"},
                         {2, 4, "1234567"},
                         {3, 4, "123456789012346000"},
                         {7, 4, "False"},
                         {0, 9, ""},
                     });
}

TEST(XlsWorkbook, ReadsTheActiveSheet) {
  struct Case {
    const char* File;
    int32_t Active;
    const char* Name;
    const char* A1;
  };
  const Case Cases[] = {
      {"active_second.xls", 1, "Second", "Molded Component"},
      {"crafted_active_second.xls", 1, "Second", "SOIC"},
      {"crafted.xls", 0, "Crafted", "SOIC"},
  };
  for (const Case& C : Cases) {
    xls::TXlsWorkbook Book;
    std::string Error;
    ASSERT_TRUE(Book.LoadFromFile(Fixture(C.File), Error)) << C.File << ": " << Error;
    // ActiveSheet follows ActiveSheetIndex, not the order of the sheets.
    EXPECT_EQ(Book.ActiveSheetIndex(), C.Active) << C.File;
    EXPECT_EQ(Book.ActiveSheet().Name, C.Name) << C.File;
    EXPECT_EQ(Book.ActiveSheet().CellText(0, 0), C.A1) << C.File;
  }
}

TEST(XlsWorkbook, Biff5BookStreamInItsCodePage) {
  xls::TXlsWorkbook Book;
  std::string Error;
  ASSERT_TRUE(Book.LoadFromFile(Fixture("biff5.xls"), Error)) << Error;
  // Version 5 files keep their texts in a code page; names and cells must still match the Unicode
  // literals below.
  EXPECT_EQ(Book.BiffVersion(), 5);
  EXPECT_EQ(Book.ActiveSheet().Name, "Bl\u00E4tter");
  ExpectCells(Book.ActiveSheet(), {
                                      {0, 0, "SOIC"},
                                      {4, 1, "Flag"},
                                      {0, 2, "R\u00B5m \u20AC"},
                                      {1, 2, "0.65"},
                                      {2, 2, "rich"},
                                      {3, 2, "calc\u00E9"},
                                      {4, 2, "True"},
                                  });
}

TEST(XlsWorkbook, DamagedFilesGiveAnError) {
  struct Case {
    const char* File;
    const char* Part;  // expected in the error text
  };
  const Case Cases[] = {
      {"damaged_sst_index.xls", "shared string index"},
      {"damaged_sst.xls", "past the end"},
      {"encrypted.xls", "password"},
      {"truncated_sheet.xls", "damaged workbook"},
      {"overlong_record.xls", "past the end of the stream"},
      {"bad_sheet_offset.xls", "outside"},
      {"no_workbook_stream.xls", "no workbook stream"},
      {"text_as.xls", "not a spreadsheet workbook"},
      {"no_such_file.xls", "cannot open"},
  };
  for (const Case& C : Cases) {
    xls::TXlsWorkbook Book;
    std::string Error;
    EXPECT_FALSE(Book.LoadFromFile(Fixture(C.File), Error)) << C.File;
    EXPECT_NE(Error.find(C.Part), std::string::npos) << C.File << ": " << Error;
    // ActiveSheet can still be called after a failed load and then shows an empty sheet.
    EXPECT_EQ(Book.ActiveSheet().UsedRowCount(), 0) << C.File;
  }
}

TEST(XlsWorkbook, BareStreams) {
  // Rec builds one record from a 16-bit type, a 16-bit data length (each low byte first) and then
  // the data, so Rec(0x000A, {}) is the four bytes 0A 00 00 00.
  auto Rec = [](uint16_t Type, std::vector<uint8_t> Data) {
    std::vector<uint8_t> R = {uint8_t(Type), uint8_t(Type >> 8), uint8_t(Data.size()), uint8_t(Data.size() >> 8)};
    R.insert(R.end(), Data.begin(), Data.end());
    return R;
  };
  // Cat joins records into one stream in the given order.
  auto Cat = [](std::initializer_list<std::vector<uint8_t>> Parts) {
    std::vector<uint8_t> Out;
    for (const auto& P : Parts) Out.insert(Out.end(), P.begin(), P.end());
    return Out;
  };
  // Bof8 opens each of the streams below that need a valid start.
  const auto Bof8 = Rec(0x0809, {0x00, 0x06, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const auto Eof = Rec(0x000A, {});
  struct Case {
    const char* Name;
    std::vector<uint8_t> Stream;
    const char* Part;
  };
  const std::vector<Case> Cases = {
      {"empty", {}, "truncated"},
      {"BIFF4", Cat({Rec(0x0409, {0, 0, 0x10, 0}), Eof}), "older than Excel 5.0"},
      {"unknown version", Cat({Rec(0x0809, {0x00, 0x07, 0x05, 0x00}), Eof}), "version"},
      {"no end", Bof8, "no end record"},
      {"no sheets", Cat({Bof8, Eof}), "no sheet"},
      {"short sheet entry", Cat({Bof8, Rec(0x0085, {0, 0, 0, 0}), Eof}), "sheet entry"},
      {"sheet offset to a non-BOF",
       Cat({Bof8, Rec(0x0085, {20, 0, 0, 0, 0, 0, 1, 0, 'S'}), Eof}), "does not point to a sheet"},
  };
  for (const Case& C : Cases) {
    xls::TXlsWorkbook Book;
    std::string Error;
    // LoadFromStream takes the workbook stream alone, with nothing around it, so each case can
    // reach a single check.
    EXPECT_FALSE(Book.LoadFromStream(C.Stream.data(), C.Stream.size(), Error)) << C.Name;
    EXPECT_NE(Error.find(C.Part), std::string::npos) << C.Name << ": " << Error;
  }
}

// Every truncation and many single-byte changes of a valid file load or fail cleanly.
TEST(XlsWorkbook, MutatedFilesNeverCrash) {
  const std::vector<uint8_t> Good = ReadBytes(Fixture("crafted.xls"));
  ASSERT_GT(Good.size(), 2048u);
  int Loaded = 0, Refused = 0;
  // Every 61st prefix length from 0 upward, the empty buffer included, cuts the file at many
  // different points.
  for (size_t Length = 0; Length < Good.size(); Length += 61) {
    xls::TXlsWorkbook Book;
    std::string Error;
    (Book.LoadFromMemory(Good.data(), Length, Error) ? Loaded : Refused)++;
  }
  // The workbook stream starts at the second sector.
  for (size_t At = 512; At < 512 + 1400 && At < Good.size(); ++At) {
    // Each byte is set to 0x00, to 0xFF and to itself with its lowest bit flipped.
    for (uint8_t Value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(Good[At] ^ 0x01)}) {
      std::vector<uint8_t> Bad = Good;
      Bad[At] = Value;
      xls::TXlsWorkbook Book;
      std::string Error;
      if (Book.LoadFromMemory(Bad.data(), Bad.size(), Error)) {
        ++Loaded;
        // A book that still loads must keep its column count within kMaxColumns.
        EXPECT_LE(Book.ActiveSheet().UsedColumnCount(), xls::kMaxColumns);
      } else {
        ++Refused;
        // A refusal must always say why.
        EXPECT_FALSE(Error.empty());
      }
    }
  }
  // Both outcomes must occur, so neither path goes untested.
  EXPECT_GT(Refused, 0);
  EXPECT_GT(Loaded, 0);
}

}  // namespace
