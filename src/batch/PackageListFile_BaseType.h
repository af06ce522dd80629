// Package list files: row 0 the package type, row 1 the field names, then one package a row.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MessageManager.h"
#include "Package.h"

class TPackageListFile {
 public:
  virtual ~TPackageListFile() = default;

  std::string PackageType;

  // Reads the whole file; every problem is one fatal message in Messages and a False result.
  virtual bool Load(TMessageManager& Messages, const std::string& FileName) = 0;
  // Reads only as much as it takes to know the package type; a missing file gives False
  // without a message.
  virtual bool ReadPackageType(TMessageManager& Messages, const std::string& FileName,
                               std::string& PackageType) = 0;

  void Clear();
  int32_t Count() const { return static_cast<int32_t>(Rows.size()); }
  // Null when Index is out of range. The reader keeps the row it hands out.
  TPackage* GetPackage(int32_t Index) const;
  // The row, handed over; the reader keeps only its packed form.
  std::unique_ptr<TPackage> TakePackage(int32_t Index) const;
  // The row into Package (see TPackedPackage::UnpackInto); False when out of range.
  bool UnpackPackage(int32_t Index, TPackage& Package) const;
  // The row's packed form (it shares the list's field names), handed over: the reader no
  // longer has the row. An empty one when out of range.
  TPackedPackage ReleasePackedPackage(int32_t Index);

 protected:
  // The field-name row: no empty name, no name twice (case-sensitive). Adds the first
  // problem found as a fatal message; WhereEmpty(i) says where the empty name i is, and why
  // a name is wanted there.
  static bool CheckFieldNames(TMessageManager& Messages, const std::vector<std::string>& Names,
                              const std::function<std::string(size_t)>& WhereEmpty);
  // Keeps a row read from the file, packed.
  void AddRow(const TPackage& Package);
  // The field names of the rows that follow (distinct, checked), for AddRow with cells; Rows
  // expected, to take room once.
  void SetFieldNames(const std::vector<std::string>& FieldNames, size_t Rows);
  // Keeps a row given as cells under the field names set (see TPackedPackage).
  void AddRow(int32_t PackageNumber, const std::vector<std::string>& Cells, std::vector<std::string> RowErrors);

 private:
  TPackedRows Packed;
  std::vector<TPackedPackage> Rows;
  std::vector<size_t> NameOrder;  // indices of Names, by name
  mutable std::vector<std::unique_ptr<TPackage>> Unpacked;  // rows handed out by GetPackage
};

// Creates a reader; what a registry entry holds in place of a class.
using TPackageListFileClass = std::unique_ptr<TPackageListFile> (*)();

template <class T>
std::unique_ptr<TPackageListFile> NewPackageListFile() {
  return std::make_unique<T>();
}
