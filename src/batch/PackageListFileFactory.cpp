/*
 * Keeps one registry of reader creators by extension inside a function-local static, so
 * announcements from reader units' static objects find it constructed whatever order they run in.
 */
#include "PackageListFileFactory.h"

#include "KnownClassRegistry.h"

namespace {
TKnownClassRegistry<TPackageListFileClass>& Registry() {
  static TKnownClassRegistry<TPackageListFileClass> R;
  return R;
}
}  // namespace

// The true result only lets the call initialise a static constant.
bool AddKnownPackageListFileClass(int Order, const std::string& Extension, TPackageListFileClass ReaderClass) {
  Registry().AddKnown(Order, Extension, ReaderClass);
  return true;
}

void RegisterPackageListFileClass(const std::string& Extension, TPackageListFileClass ReaderClass) {
  Registry().Register(Extension, ReaderClass);
}

void RegisterPackageListFileClasses() { Registry().RegisterKnown(); }

void ClearPackageListFileClasses() { Registry().Clear(); }

std::unique_ptr<TPackageListFile> CreatePackageListFile(TMessageManager& Messages, const std::string& Extension) {
  // Registration happens on first use, after every reader unit has announced itself.
  std::string Ext = UpperCaseAscii(Extension);
  // Looking up the upper-cased text lets any letter case match.
  if (auto ReaderClass = Registry().Find(Ext)) return ReaderClass();
  Messages.AddFatalError("Unsupported file extension " + Quoted(Ext), bmcUnsupportedExtension);
  return nullptr;
}
