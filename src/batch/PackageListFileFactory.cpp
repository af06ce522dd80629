#include "PackageListFileFactory.h"

#include <algorithm>
#include <vector>

namespace {
struct TEntry {
  std::string Extension;
  TPackageListFileClass ReaderClass;
};
struct TKnown {
  int Order;
  std::string Extension;
  TPackageListFileClass ReaderClass;
};

std::vector<TEntry>& Registry() {
  static std::vector<TEntry> R;
  return R;
}
std::vector<TKnown>& Known() {
  static std::vector<TKnown> K;
  return K;
}
bool& Filled() {
  static bool F = false;
  return F;
}
}  // namespace

bool AddKnownPackageListFileClass(int Order, const std::string& Extension, TPackageListFileClass ReaderClass) {
  Known().push_back({Order, Extension, ReaderClass});
  return true;
}

void RegisterPackageListFileClass(const std::string& Extension, TPackageListFileClass ReaderClass) {
  std::string Ext = UpperCaseAscii(Extension);
  auto& R = Registry();
  if (std::any_of(R.begin(), R.end(), [&](const TEntry& E) { return E.Extension == Ext; })) return;
  R.push_back({Ext, ReaderClass});
  Filled() = true;
}

void RegisterPackageListFileClasses() {
  ClearPackageListFileClasses();
  auto K = Known();
  std::stable_sort(K.begin(), K.end(), [](const TKnown& a, const TKnown& b) { return a.Order < b.Order; });
  for (const auto& E : K) RegisterPackageListFileClass(E.Extension, E.ReaderClass);
  Filled() = true;
}

void ClearPackageListFileClasses() {
  Registry().clear();
  Filled() = false;
}

std::unique_ptr<TPackageListFile> CreatePackageListFile(TMessageManager& Messages, const std::string& Extension) {
  // Registration happens on first use, after every reader unit has announced itself.
  if (!Filled()) RegisterPackageListFileClasses();
  std::string Ext = UpperCaseAscii(Extension);
  for (const auto& E : Registry())
    if (E.Extension == Ext && E.ReaderClass) return E.ReaderClass();
  Messages.AddFatalError("Unsupported file extension " + Quoted(Ext), bmcUnsupportedExtension);
  return nullptr;
}
