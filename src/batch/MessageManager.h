// Batch messages: what went wrong with a package or file, collected instead of raised.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum TBatchMessageCode : int32_t {
  bmcInvalidFieldValue = 0,
  bmcFieldNotFound = 1,
  bmcNameConflict = 2,
  bmcCalculatedFilletValues = 3,
  bmcLoadException = 4,
  bmcNoPackages = 5,
  bmcNoPackageType = 6,
  bmcMissingFieldName = 7,
  bmcDuplicateFieldName = 8,
  bmcFileNotFound = 9,
  bmcUnsupportedExtension = 10,
  bmcUnsupportedPackageType = 11,
  // A package row that can't be read as a whole (more cells than field names, unsafe names).
  bmcInvalidRow = 12,
  // A footprint or library that could not be built.
  bmcBuildFailed = 13,
  // Naming methods of the focused library without a focused library.
  bmcNoTargetLibrary = 14,
  // A library an interrupted earlier run set aside, restored under a visible name.
  bmcRecoveredLibrary = 15,
};

constexpr uint8_t mkError = 1;
constexpr uint8_t mkWarning = 2;
constexpr uint8_t mkFatalError = 3;

struct TMessageItem {
  uint8_t Kind = 0;
  std::string Text;  // carries its prefix "Error: ", "Warning: " or "Fatal Error: "
  int32_t Code = 0;
};

class TMessageManager {
 public:
  std::vector<TMessageItem> Items;
  int32_t ErrorCount = 0;
  int32_t FatalErrorCount = 0;
  int32_t WarningCount = 0;

  void Clear();
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // Null when Index is out of range.
  const TMessageItem* GetItem(int32_t Index) const;
  void AddError(const std::string& Text, int32_t Code);
  void AddWarning(const std::string& Text, int32_t Code);
  void AddFatalError(const std::string& Text, int32_t Code);
};

// Characters of a value, and of a path, that a message quotes at most: any real path is
// quoted whole.
constexpr size_t kQuotedCharacters = 200;
constexpr size_t kQuotedPathCharacters = 4096;
// "\"" + S + "\"", the quoting every message uses. A longer S is quoted by its first Most
// characters, "..." and its length, "\"ABC...\" (52428800 characters)", so a huge cell never
// makes a huge message; a UTF-8 character is never cut.
std::string Quoted(const std::string& S, size_t Most = kQuotedCharacters);
// A path, which a cell's value may have made long.
inline std::string QuotedPath(const std::string& Path) { return Quoted(Path, kQuotedPathCharacters); }
