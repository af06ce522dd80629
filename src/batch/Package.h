// One package row of a package list file: named text fields and the row's number.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MessageManager.h"

class TPackage {
 public:
  explicit TPackage(int32_t PackageNumber) : PackageNumber(PackageNumber) {}

  int32_t PackageNumber;
  // Sorted, names compared case-sensitively; values exactly as the file gave them.
  std::map<std::string, std::string> Fields;
  // Problems of the row as a whole found by the reader; the batch reports them as errors
  // of the package and leaves it out.
  std::vector<std::string> RowErrors;

  // Keeps the first value of a name.
  void AddField(const std::string& Name, const std::string& Value);
  bool HasField(const std::string& Name) const;
  std::unique_ptr<TPackage> Clone() const;

  bool ReadString(TMessageManager& Messages, const std::string& Name, std::string& Value) const;
  bool ReadInteger(TMessageManager& Messages, const std::string& Name, int32_t& Value) const;
  bool ReadReal(TMessageManager& Messages, const std::string& Name, double& Value) const;
  bool ReadBoolean(TMessageManager& Messages, const std::string& Name, bool& Value) const;

 private:
  // The field's text; null, with the error said, when the row has no such field.
  const std::string* Field(TMessageManager& Messages, const std::string& Name) const;
};

// Field names shared by the packed rows of one list.
using TFieldNames = std::vector<std::string>;

// What the packed rows of one list share: its field names, and blocks that hold the values of
// many rows each, so that a row takes no allocation of its own.
class TPackedRows {
 public:
  struct TBlock {
    std::shared_ptr<const TFieldNames> Names;
    std::string Values;  // per row, per field: name index, value length, value
  };
  explicit TPackedRows(std::shared_ptr<TFieldNames> Names = std::make_shared<TFieldNames>())
      : Names(std::move(Names)) {}
  std::shared_ptr<TFieldNames> Names;
  // The block to append Size bytes to: the last one while it has room for them and the same
  // names. Blocks grow with the list, so a short list keeps little room unused.
  const std::shared_ptr<TBlock>& Room(size_t Size);

 private:
  std::shared_ptr<TBlock> Block_;
  size_t NextBlockSize_ = 512;
};

// A row in little memory for as long as it waits to be built: the field names and the blocks
// of values are shared by the rows of a list. Unpack gives the row back as it was.
class TPackedPackage {
 public:
  TPackedPackage() = default;
  // Rows.Names: the list's table; a name it lacks is added.
  TPackedPackage(const TPackage& Package, TPackedRows& Rows);
  // A row given as cells: cell i is the value of (*Rows.Names)[i] (the names are distinct);
  // Order lists the indices of the names by name. Cells beyond the names are not kept.
  // Unpacks to the row the other constructor packs.
  TPackedPackage(int32_t PackageNumber, TPackedRows& Rows, const std::vector<size_t>& Order,
                 const std::vector<std::string>& Cells, std::vector<std::string> RowErrors);
  std::unique_ptr<TPackage> Unpack() const;
  // The same row into Package, which may hold another: the fields a row of the same list
  // shares with it take their new values in place, without new map nodes.
  void UnpackInto(TPackage& Package) const;
  int32_t PackageNumber = 0;

 private:
  std::shared_ptr<const TPackedRows::TBlock> Block_;
  size_t At_ = 0;    // where the row's values start in the block
  size_t Size_ = 0;  // and how many bytes they take
  std::shared_ptr<const std::vector<std::string>> RowErrors_;  // nearly always none
};

// Number syntax of package list cells; False for anything else (no message).
bool ParsePackageInteger(const std::string& Text, int32_t& Value);
bool ParsePackageReal(const std::string& Text, double& Value);
// "True" in any ASCII letter case.
bool IsTrueText(const std::string& Text);
// Equal without regard to ASCII letter case.
bool SameTextNoCase(const std::string& A, const std::string& B);
std::string UpperCaseAscii(std::string S);
