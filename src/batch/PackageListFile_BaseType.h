// Package list files: row 0 the package type, row 1 the field names, then one package a row.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MessageManager.h"
#include "Package.h"

class TPackageListFile {
 public:
  virtual ~TPackageListFile() = default;

  std::string PackageType;
  std::vector<std::unique_ptr<TPackage>> Rows;

  // Reads the whole file; every problem is one fatal message in Messages and a False result.
  virtual bool Load(TMessageManager& Messages, const std::string& FileName) = 0;
  // Reads only as much as it takes to know the package type; a missing file gives False
  // without a message.
  virtual bool ReadPackageType(TMessageManager& Messages, const std::string& FileName,
                               std::string& PackageType) = 0;

  void Clear() { Rows.clear(); }
  int32_t Count() const { return static_cast<int32_t>(Rows.size()); }
  // Null when Index is out of range.
  TPackage* GetPackage(int32_t Index) const;

 protected:
  // The field-name row: no empty name, no name twice (case-sensitive). Adds the first
  // problem found as a fatal message.
  static bool CheckFieldNames(TMessageManager& Messages, const std::vector<std::string>& Names);
};

// Creates a reader; what a registry entry holds in place of a class.
using TPackageListFileClass = std::unique_ptr<TPackageListFile> (*)();

template <class T>
std::unique_ptr<TPackageListFile> NewPackageListFile() {
  return std::make_unique<T>();
}
