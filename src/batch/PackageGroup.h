// The footprints that go into one library, in the order of adding.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Package.h"

struct TPackageInfo {
  std::string FootprintName;
  std::string InputFile;
  std::string PackageTypeCode;
  std::unique_ptr<TPackage> Package;  // the row's clone
};

class TPackageGroup {
 public:
  std::vector<std::unique_ptr<TPackageInfo>> Items;

  // Takes over Package.
  void Add(const std::string& FootprintName, const std::string& InputFile, std::unique_ptr<TPackage> Package,
           const std::string& PackageTypeCode);
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // Null when Index is out of range.
  TPackageInfo* GetItem(int32_t Index) const;
};
