/*
 * Loads a package list from the active sheet of a spreadsheet workbook. Cell A1 gives the package
 * type, row 2 gives the field names, and each later row with content gives one package. Load
 * checks that the file exists and opens the workbook, then hands the sheet to LoadFromSheet, which
 * checks the names, caps the cell count and the text size, and builds the packages.
 * ReadPackageType opens the workbook the same way but reads only A1. The class registers itself
 * with the factory under ".XLS" during static initialisation.
 */
#include "PackageListFile_XLS.h"

#include <sys/stat.h>

#include <cerrno>

#include "PackageListFileFactory.h"

namespace {

// A file counts as missing only when stat fails with ENOENT or ENOTDIR. Other failures, such as a
// permission error, go on to the workbook load, which reports its own reason.
bool FileMissing(const std::string& FileName) {
  struct stat St {};
  return stat(FileName.c_str(), &St) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// A column as a spreadsheet names it: A to Z, then AA to IV.
std::string ColumnName(int32_t Column) {
  std::string Name;
  // This is bijective base 26 on the 1-based column c: each pass puts the letter for (c - 1) % 26
  // in front and moves to (c - 1) / 26. For example, Column 27 gives c = 28, which yields 'B',
  // then c = 1 yields 'A', so the result is "AB".
  for (int32_t c = Column + 1; c > 0; c = (c - 1) / 26) Name.insert(Name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return Name;
}

// Takes a zero-based column and row; for example, CellName(0, 1) is "A2".
std::string CellName(int32_t Column, int32_t Row) { return ColumnName(Column) + std::to_string(Row + 1); }

std::string LoadFailure(const std::string& FileName, const std::string& Detail) {
  return "Can't read file " + QuotedPath(FileName) + ": " + Detail;
}

}  // namespace

bool TPackageListFile_XLS::Load(TMessageManager& Messages, const std::string& FileName) {
  // Clearing first means a failed load keeps nothing from an earlier file.
  Clear();
  PackageType.clear();
  if (FileMissing(FileName)) {
    Messages.AddFatalError("File " + QuotedPath(FileName) + " not found", bmcFileNotFound);
    return false;
  }
  xls::TXlsWorkbook Book;
  std::string Error;
  if (!Book.LoadFromFile(FileName, Error)) {
    Messages.AddFatalError(LoadFailure(FileName, Error), bmcLoadException);
    return false;
  }
  return LoadFromSheet(Messages, FileName, Book.ActiveSheet());
}

bool TPackageListFile_XLS::LoadFromSheet(TMessageManager& Messages, const std::string& FileName,
                                         const xls::TXlsSheet& Sheet) {
  Clear();
  PackageType.clear();
  const int32_t UsedRows = Sheet.UsedRowCount();
  const int32_t UsedColumns = Sheet.UsedColumnCount();
  // The type row, the names row and at least one package row are needed, so a sheet used down to
  // row 2 or less has no packages.
  if (UsedRows <= 2) {
    Messages.AddFatalError("No packages found in file", bmcNoPackages);
    return false;
  }
  PackageType = Sheet.CellText(0, 0);
  if (PackageType.empty()) {
    Messages.AddFatalError("No package type found in file", bmcNoPackageType);
    return false;
  }
  std::vector<std::string> Names;
  Names.reserve(static_cast<size_t>(UsedColumns));
  // The names come from row 2 (index 1) across every used column. Empty cells stay as empty
  // strings here and are judged by CheckFieldNames.
  for (int32_t Column = 0; Column < UsedColumns; ++Column) Names.push_back(Sheet.CellText(Column, 1));
  // A name is wanted in every used column: the cell that makes the farthest one used is said.
  const auto WhereEmpty = [&](size_t i) {
    // Names the empty cell, then the first row (in sheet order) holding text in the last used
    // column, since that cell is what makes the columns count as used. For example, if B2 is empty
    // and C2 holds a name, the text is "cell B2 is empty, and the sheet's data reach column C
    // (cell C2)".
    const int32_t Empty = static_cast<int32_t>(i), Last = UsedColumns - 1;
    std::string Where = "cell " + CellName(Empty, 1) + " is empty";
    for (int32_t Row : Sheet.RowsWithContent()) {
      if (Sheet.CellText(Last, Row).empty()) continue;
      return Where + (Last == Empty ? ", and its column holds data"
                                    : ", and the sheet's data reach column " + ColumnName(Last)) +
             " (cell " + CellName(Last, Row) + ")";
    }
    return Where;
  };
  // WhereEmpty is passed to CheckFieldNames for describing an empty name; a false result ends the
  // load with packages still empty.
  if (!CheckFieldNames(Messages, Names, WhereEmpty)) return false;

  // Blank rows are skipped but keep their place in the numbering.
  std::vector<int32_t> PackageRows;
  // RowsWithContent is sorted and unique, so packages keep sheet order and a blank row is simply
  // absent.
  for (int32_t Row : Sheet.RowsWithContent())
    if (Row >= 2) PackageRows.push_back(Row);
  // Checked before any package is built. For example, 1000 rows by 5000 columns is 5,000,000
  // cells, which exceeds the cap of 4,194,304.
  if (PackageRows.size() * Names.size() > kMaxPackageListCells) {
    Messages.AddFatalError(LoadFailure(FileName, "the sheet holds too many cells (" +
                                                     std::to_string(PackageRows.size()) + " rows by " +
                                                     std::to_string(Names.size()) + " columns)"),
                           bmcLoadException);
    return false;
  }
  // A short text shown in many cells must not grow into gigabytes of package fields.
  size_t NamesText = 0;
  for (const std::string& Name : Names) NamesText += Name.size();
  size_t Text = 0;
  for (int32_t Row : PackageRows) {
    // The package number is the sheet row index minus one, so the first package row (index 2) is 1
    // and any blank row leaves a gap.
    auto Package = std::make_unique<TPackage>(Row - 1);
    // Each package stores every field name again, so the names' length counts once per row, on top
    // of the values.
    Text += NamesText;
    for (int32_t Column = 0; Column < UsedColumns; ++Column) {
      const std::string& Value = Sheet.CellText(Column, Row);
      Text += Value.size();
      if (Text > kMaxPackageListText) {
        // Drops the packages already added, so this failure also leaves the list empty.
        Clear();
        Messages.AddFatalError(LoadFailure(FileName, "the sheet holds too much text"), bmcLoadException);
        return false;
      }
      // Every used column gives a field, and empty values are included.
      Package->AddField(Names[static_cast<size_t>(Column)], Value);
    }
    AddRow(*Package);
  }
  return true;
}

bool TPackageListFile_XLS::ReadPackageType(TMessageManager& Messages, const std::string& FileName,
                                           std::string& Type) {
  // A missing file gives false with no message here, unlike Load.
  if (FileMissing(FileName)) return false;
  xls::TXlsWorkbook Book;
  std::string Error;
  if (!Book.LoadFromFile(FileName, Error)) {
    Messages.AddFatalError(LoadFailure(FileName, Error), bmcLoadException);
    return false;
  }
  const xls::TXlsSheet& Sheet = Book.ActiveSheet();
  // Applies the same row and A1 rules as LoadFromSheet but reads neither names nor packages.
  if (Sheet.UsedRowCount() <= 2) {
    Messages.AddFatalError("No packages found in file", bmcNoPackages);
    return false;
  }
  const std::string& T = Sheet.CellText(0, 0);
  if (T.empty()) {
    Messages.AddFatalError("No package type found in file", bmcNoPackageType);
    return false;
  }
  Type = T;
  return true;
}

// Runs during static initialisation; the constant exists only so that the registration call
// happens.
static const bool KnownXls = AddKnownPackageListFileClass(2, ".XLS", NewPackageListFile<TPackageListFile_XLS>);
