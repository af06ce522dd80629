// Registry of package list readers by file extension (upper case, with its leading ".").
#pragma once
#include <memory>
#include <string>

#include "MessageManager.h"
#include "PackageListFile_BaseType.h"

// When an entry of that extension exists nothing changes (the first registration stays).
void RegisterPackageListFileClass(const std::string& Extension, TPackageListFileClass ReaderClass);
// A new reader for the extension (".csv" finds ".CSV"), or null with the fatal message
// "Unsupported file extension" (code 10).
std::unique_ptr<TPackageListFile> CreatePackageListFile(TMessageManager& Messages, const std::string& Extension);
// Empties the registry and registers the readers this module knows, in their order
// (".CSV", then ".XLS" when the spreadsheet reader is linked in).
void RegisterPackageListFileClasses();
void ClearPackageListFileClasses();

// A reader unit announces itself with one static object, e.g.
//   static const bool Known = AddKnownPackageListFileClass(2, ".XLS", NewPackageListFile<TPackageListFile_XLS>);
// Order decides the place in the registry.
bool AddKnownPackageListFileClass(int Order, const std::string& Extension, TPackageListFileClass ReaderClass);
