// A small reader of spreadsheet workbooks (BIFF5/BIFF8 in an OLE2 compound document).
// It keeps every cell of the active sheet as its canonical value text: numbers with "."
// and at most 15 significant digits, Booleans "True"/"False", a formula as its cached
// result, an error as an empty text. Damaged input gives an error text, never a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace xls {

// Bounds of what is read; anything larger is refused as damaged or too large.
constexpr size_t kMaxFileSize = 64u * 1024u * 1024u;
constexpr size_t kMaxStreamSize = 32u * 1024u * 1024u;
constexpr int32_t kMaxRows = 65536;
constexpr int32_t kMaxColumns = 256;

class TXlsSheet {
 public:
  std::string Name;

  // Extent of the cells that hold content (a non-empty value text), counted from row
  // and column 0.
  int32_t UsedRowCount() const {
    if (!FExtentKnown) MeasureExtent();
    return FUsedRows;
  }
  int32_t UsedColumnCount() const {
    if (!FExtentKnown) MeasureExtent();
    return FUsedColumns;
  }
  // Canonical value text of a cell; empty for an empty or missing cell.
  const std::string& CellText(int32_t Column, int32_t Row) const;
  size_t CellCount() const { return FCells.size(); }
  // Indexes of the rows that hold content, ascending.
  std::vector<int32_t> RowsWithContent() const;

  // An empty text removes the cell.
  void SetCell(int32_t Column, int32_t Row, std::string Text);
  // Texts of the workbook's string table are kept once, however many cells show them.
  uint32_t AddSharedText(std::string Text);
  void SetSharedCell(int32_t Column, int32_t Row, uint32_t TextIndex);
  void Clear();

 private:
  void MeasureExtent() const;

  std::vector<std::string> FTexts;
  std::unordered_map<uint32_t, uint32_t> FCells;  // row << 8 | column to an index of FTexts
  mutable int32_t FUsedRows = 0;
  mutable int32_t FUsedColumns = 0;
  mutable bool FExtentKnown = true;
};

class TXlsWorkbook {
 public:
  // False with a message in Error when the file is missing, unreadable or damaged.
  bool LoadFromFile(const std::string& FileName, std::string& Error);
  // A whole compound document held in memory.
  bool LoadFromMemory(const uint8_t* Data, size_t Size, std::string& Error);
  // A bare workbook stream (the "Workbook" or "Book" stream of the container).
  bool LoadFromStream(const uint8_t* Data, size_t Size, std::string& Error);

  void Clear();

  // Names of all sheets in tab order.
  const std::vector<std::string>& SheetNames() const { return FSheetNames; }
  int32_t ActiveSheetIndex() const { return FActiveSheet; }
  // The sheet the workbook was saved with in front; only this one is read.
  const TXlsSheet& ActiveSheet() const { return FSheet; }
  // 5 for BIFF5/BIFF7, 8 for BIFF8; 0 before a load.
  int BiffVersion() const { return FBiffVersion; }

 private:
  std::vector<std::string> FSheetNames;
  int32_t FActiveSheet = 0;
  TXlsSheet FSheet;
  int FBiffVersion = 0;
};

// Canonical text of a number cell: at most 15 significant digits, the shortest text that
// keeps them, "." as decimal separator, no decimals for integral values, an exponent
// ("1.5E-7", "1E+21") only for very small or very large magnitudes; empty for NaN and
// infinities.
std::string FormatCellNumber(double Value);

}  // namespace xls
