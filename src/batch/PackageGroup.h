// The footprints that go into one library, in the order of adding.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "Package.h"

// One row waiting to be built: its name, its packed fields, and the list file and package
// type it shares with the other rows of its list (texts owned by the group list).
struct TPackageInfo {
  std::string FootprintName;
  const std::string& InputFile;
  const std::string& PackageTypeCode;
  TPackedPackage Row;
};

class TPackageGroup {
 public:
  // Addresses stay put as items are added.
  std::deque<TPackageInfo> Items;

  // InputFile and PackageTypeCode must outlive the group.
  void Add(std::string FootprintName, const std::string& InputFile, TPackedPackage Row,
           const std::string& PackageTypeCode);
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // Null when Index is out of range.
  TPackageInfo* GetItem(int32_t Index) const;
};
