#include "PackageGroupList.h"

void TPackageGroupList::Add(const std::string& LibraryPath, std::string FootprintName,
                            TPackedPackage Row, const std::string& PackageTypeCode,
                            const std::string& InputFile) {
  auto It = Groups.find(LibraryPath);
  if (It == Groups.end()) {
    It = Groups.emplace(LibraryPath, std::make_unique<TPackageGroup>()).first;
    Dirty = true;
  }
  const std::string& File = *Texts.insert(InputFile).first;
  const std::string& Code = *Texts.insert(PackageTypeCode).first;
  It->second->Add(std::move(FootprintName), File, std::move(Row), Code);
}

void TPackageGroupList::Reindex() const {
  if (!Dirty) return;
  Order.clear();
  Order.reserve(Groups.size());
  for (auto& [Path, Group] : Groups) Order.emplace_back(&Path, Group.get());
  Dirty = false;
}

std::string TPackageGroupList::GetLibraryPath(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return {};
  Reindex();
  return *Order[static_cast<size_t>(Index)].first;
}

TPackageGroup* TPackageGroupList::GetGroup(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  Reindex();
  return Order[static_cast<size_t>(Index)].second;
}

void TPackageGroupList::Clear() {
  Order.clear();
  Groups.clear();
  Texts.clear();
  Dirty = false;
}
