#include "PackageGroup.h"

void TPackageGroup::Add(const std::string& FootprintName, const std::string& InputFile,
                        std::unique_ptr<TPackage> Package, const std::string& PackageTypeCode) {
  auto Info = std::make_unique<TPackageInfo>();
  Info->FootprintName = FootprintName;
  Info->InputFile = InputFile;
  Info->PackageTypeCode = PackageTypeCode;
  Info->Package = std::move(Package);
  Items.push_back(std::move(Info));
}

TPackageInfo* TPackageGroup::GetItem(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return Items[static_cast<size_t>(Index)].get();
}
