// Packages grouped by target library; library paths compared without regard to case, the
// spelling met first kept.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "BatchReport.h"
#include "PackageGroup.h"

class TPackageGroupList {
 public:
  void Add(const std::string& LibraryPath, std::string FootprintName, TPackedPackage Row,
           const std::string& PackageTypeCode, const std::string& InputFile);
  int32_t Count() const { return static_cast<int32_t>(Groups.size()); }
  // Empty when Index is out of range.
  std::string GetLibraryPath(int32_t Index) const;
  // Null when Index is out of range.
  TPackageGroup* GetGroup(int32_t Index) const;
  void Clear();

 private:
  void Reindex() const;
  std::map<std::string, std::unique_ptr<TPackageGroup>, TCaseInsensitiveLess> Groups;
  // Input file names and package type codes, held once for all the rows that name them.
  std::set<std::string> Texts;
  // Groups in sorted order for access by index; rebuilt after a group was added.
  mutable std::vector<std::pair<const std::string*, TPackageGroup*>> Order;
  mutable bool Dirty = false;
  // The group, file name and type code of the last row added (entries above, never removed
  // but by Clear).
  const std::string* LastPath = nullptr;
  TPackageGroup* Last = nullptr;
  const std::string* LastFile = nullptr;
  const std::string* LastCode = nullptr;
};
