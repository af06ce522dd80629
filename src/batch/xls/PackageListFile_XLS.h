// Spreadsheet package lists (".XLS"): only the active sheet is read, each cell as its value.
#pragma once
#include <string>

#include "PackageListFile_BaseType.h"
#include "XlsWorkbook.h"

class TPackageListFile_XLS : public TPackageListFile {
 public:
  bool Load(TMessageManager& Messages, const std::string& FileName) override;
  bool ReadPackageType(TMessageManager& Messages, const std::string& FileName, std::string& PackageType) override;

  // The rows of an already loaded sheet; FileName only names the file in messages.
  bool LoadFromSheet(TMessageManager& Messages, const std::string& FileName, const xls::TXlsSheet& Sheet);
};

// Largest number of package cells (package rows times used columns) one sheet may give,
// and the most text (field names and values) its packages may hold together.
constexpr size_t kMaxPackageListCells = size_t{1} << 22;
constexpr size_t kMaxPackageListText = size_t{64} << 20;
