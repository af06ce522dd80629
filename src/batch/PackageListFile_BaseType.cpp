/*
 * Holds a list file's rows packed and unpacks them on request: GetPackage caches each unpacked
 * row, TakePackage and UnpackPackage unpack afresh, and ReleasePackedPackage moves the packed row
 * out. SetFieldNames must come before rows are added as cells.
 */
#include "PackageListFile_BaseType.h"

#include <algorithm>
#include <numeric>
#include <set>

void TPackageListFile::Clear() {
  Rows.clear();
  Unpacked.clear();
  // A fresh TPackedRows gives a new name table and new blocks, so the next file's rows share
  // nothing with earlier ones.
  Packed = TPackedRows();
}

void TPackageListFile::AddRow(const TPackage& Package) { Rows.emplace_back(Package, Packed); }

void TPackageListFile::SetFieldNames(const std::vector<std::string>& FieldNames, size_t RowCount) {
  Packed.Names = std::make_shared<TFieldNames>(FieldNames);
  NameOrder.resize(FieldNames.size());
  std::iota(NameOrder.begin(), NameOrder.end(), size_t{0});
  // NameOrder holds the name indices sorted by name; names {"Pitch","Body"} give {1,0}.
  std::sort(NameOrder.begin(), NameOrder.end(), [&](size_t A, size_t B) { return FieldNames[A] < FieldNames[B]; });
  Rows.reserve(Rows.size() + RowCount);
}

void TPackageListFile::AddRow(int32_t PackageNumber, const std::vector<std::string>& Cells,
                              std::vector<std::string> RowErrors) {
  Rows.emplace_back(PackageNumber, Packed, NameOrder, Cells, std::move(RowErrors));
}

TPackage* TPackageListFile::GetPackage(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  // A null slot means the row was never unpacked, so each row is unpacked at most once and its
  // pointer stays valid until Clear.
  if (Unpacked.size() < Rows.size()) Unpacked.resize(Rows.size());
  auto& P = Unpacked[static_cast<size_t>(Index)];
  if (!P) P = Rows[static_cast<size_t>(Index)].Unpack();
  return P.get();
}

std::unique_ptr<TPackage> TPackageListFile::TakePackage(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return Rows[static_cast<size_t>(Index)].Unpack();
}

bool TPackageListFile::UnpackPackage(int32_t Index, TPackage& Package) const {
  if (Index < 0 || Index >= Count()) return false;
  Rows[static_cast<size_t>(Index)].UnpackInto(Package);
  return true;
}

TPackedPackage TPackageListFile::ReleasePackedPackage(int32_t Index) {
  if (Index < 0 || Index >= Count()) return {};
  // The moved-from slot stays in Rows, so Count does not change.
  return std::move(Rows[static_cast<size_t>(Index)]);
}

bool TPackageListFile::CheckFieldNames(TMessageManager& Messages, const std::vector<std::string>& Names,
                                       const std::function<std::string(size_t)>& WhereEmpty) {
  std::set<std::string> Seen;
  for (size_t i = 0; i < Names.size(); ++i) {
    const std::string& Name = Names[i];
    if (Name.empty()) {
      Messages.AddFatalError("Missing 1 or more field names: " + WhereEmpty(i), bmcMissingFieldName);
      return false;
    }
    // Names differing only in letter case both pass.
    if (!Seen.insert(Name).second) {
      Messages.AddFatalError("Found duplicate Field Name " + Quoted(Name), bmcDuplicateFieldName);
      return false;
    }
  }
  return true;
}
