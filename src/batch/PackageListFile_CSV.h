// Comma-separated package lists (".CSV").
#pragma once
#include <string>
#include <vector>

#include "PackageListFile_BaseType.h"

class TPackageListFile_CSV : public TPackageListFile {
 public:
  bool Load(TMessageManager& Messages, const std::string& FileName) override;
  bool ReadPackageType(TMessageManager& Messages, const std::string& FileName, std::string& PackageType) override;
};

// Cuts the text into lines at CR, LF or CR LF; a NUL ends the text; a leading UTF-8 byte-order
// mark is skipped; a line end at the very end adds no empty line.
std::vector<std::string> SplitCsvLines(const std::string& Text);
// Cells separated by commas; blanks around a cell are trimmed; a cell may be quoted, with ""
// for one quote. An empty (or blank) line has no cells.
std::vector<std::string> SplitCsvCells(const std::string& Line);
