/*
 * Appends rows to a deque of items and hands them out by index, each item referring to shared
 * texts.
 */
#include "PackageGroup.h"

void TPackageGroup::Add(std::string FootprintName, const std::string& InputFile, TPackedPackage Row,
                        const std::string& PackageTypeCode) {
  Items.push_back(TPackageInfo{std::move(FootprintName), InputFile, PackageTypeCode, std::move(Row)});
}

TPackageInfo* TPackageGroup::GetItem(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  // The const_cast lets a const group return a writable item.
  return const_cast<TPackageInfo*>(&Items[static_cast<size_t>(Index)]);
}
