#include "PackageListFile_BaseType.h"

#include <set>

void TPackageListFile::Clear() {
  Rows.clear();
  Unpacked.clear();
  Names = std::make_shared<TFieldNames>();
}

void TPackageListFile::AddRow(const TPackage& Package) { Rows.emplace_back(Package, Names); }

TPackage* TPackageListFile::GetPackage(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  if (Unpacked.size() < Rows.size()) Unpacked.resize(Rows.size());
  auto& P = Unpacked[static_cast<size_t>(Index)];
  if (!P) P = Rows[static_cast<size_t>(Index)].Unpack();
  return P.get();
}

std::unique_ptr<TPackage> TPackageListFile::TakePackage(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return Rows[static_cast<size_t>(Index)].Unpack();
}

TPackedPackage TPackageListFile::ReleasePackedPackage(int32_t Index) {
  if (Index < 0 || Index >= Count()) return {};
  return std::move(Rows[static_cast<size_t>(Index)]);
}

bool TPackageListFile::CheckFieldNames(TMessageManager& Messages, const std::vector<std::string>& Names) {
  std::set<std::string> Seen;
  for (const auto& Name : Names) {
    if (Name.empty()) {
      Messages.AddFatalError("Missing 1 or more field names", bmcMissingFieldName);
      return false;
    }
    if (!Seen.insert(Name).second) {
      Messages.AddFatalError("Found duplicate Field Name " + Quoted(Name), bmcDuplicateFieldName);
      return false;
    }
  }
  return true;
}
