/*
 * Sorts rows into groups keyed by library path, keeps each file name and type code once in a set,
 * and caches the last group, file and code so that runs of alike rows skip the lookups. Access by
 * index goes through Order, a vector of map entries rebuilt only after a new group was added.
 */
#include "PackageGroupList.h"

void TPackageGroupList::Add(const std::string& LibraryPath, std::string FootprintName,
                            TPackedPackage Row, const std::string& PackageTypeCode,
                            const std::string& InputFile) {
  // Rows come in runs of the same library, file and package type: the last ones are tried first.
  if (!Last || *LastPath != LibraryPath) {
    auto It = Groups.find(LibraryPath);
    if (It == Groups.end()) {
      It = Groups.emplace(LibraryPath, std::make_unique<TPackageGroup>()).first;
      Dirty = true;
    }
    LastPath = &It->first;
    Last = It->second.get();
  }
  // A std::set node never moves, so the pointer kept here and the references held by items stay
  // valid until Clear.
  if (!LastFile || *LastFile != InputFile) LastFile = &*Texts.insert(InputFile).first;
  if (!LastCode || *LastCode != PackageTypeCode) LastCode = &*Texts.insert(PackageTypeCode).first;
  Last->Add(std::move(FootprintName), *LastFile, std::move(Row), *LastCode);
}

void TPackageGroupList::Reindex() const {
  if (!Dirty) return;
  Order.clear();
  Order.reserve(Groups.size());
  for (auto& [Path, Group] : Groups) Order.emplace_back(&Path, Group.get());
  Dirty = false;
}

std::string TPackageGroupList::GetLibraryPath(int32_t Index) const {
  // Count reads Groups directly, so the range check is right even while Order is stale.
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
  LastPath = LastFile = LastCode = nullptr;
  Last = nullptr;
  Dirty = false;
}
