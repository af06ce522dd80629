#include "PackageListFile_BaseType.h"

#include <set>

TPackage* TPackageListFile::GetPackage(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return Rows[static_cast<size_t>(Index)].get();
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
