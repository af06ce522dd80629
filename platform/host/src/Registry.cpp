/*
 * Emulates a registry in one INI file, where each key is a section named by its root and its
 * normalized path and each value is an entry in that section. Every change is saved at once, and
 * the last load or save error is kept in error_.
 */
#include "pcbhost/Registry.h"

namespace pcbhost {

Registry::Registry(std::string FilePath) : path_(std::move(FilePath)) { Reload(); }

void Registry::Reload() { data_.Load(path_, &error_); }

// Any root other than LocalMachine maps to the current user. Empty parts are dropped and both
// separators count, so "Software//Foo\Bar/" gives "HKEY_CURRENT_USER\Software\Foo\Bar".
std::string Registry::NormalizeKey(RegistryRoot Root, const std::string& Key) {
  std::string r = Root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
  std::string part;
  auto flush = [&] {
    if (!part.empty()) r += "\\" + part;
    part.clear();
  };
  for (char c : Key) {
    if (c == '\\' || c == '/') flush();
    else part += c;
  }
  flush();
  return r;
}

namespace {
// Requires a backslash right after the prefix, so "...\Foo" does not match "...\FooBar".
bool StartsWithKey(const std::string& Name, const std::string& Prefix) {
  return Name.size() > Prefix.size() && Name[Prefix.size()] == '\\' &&
         SameTextAscii(Name.substr(0, Prefix.size()), Prefix);
}
}  // namespace

// A key exists if it or any subkey has a section.
bool Registry::KeyExists(RegistryRoot Root, const std::string& Key) const {
  std::string k = NormalizeKey(Root, Key);
  for (const auto& s : data_.Sections())
    if (SameTextAscii(s.Name, k) || StartsWithKey(s.Name, k)) return true;
  return false;
}

bool Registry::CreateKey(RegistryRoot Root, const std::string& Key) {
  std::string k = NormalizeKey(Root, Key);
  // A key that already exists returns true without saving.
  if (data_.HasSection(k)) return true;
  data_.AddSection(k);
  return Save();
}

// Removes the key and all of its subkeys; when nothing matched, it returns false and does not
// save.
bool Registry::DeleteKey(RegistryRoot Root, const std::string& Key) {
  std::string k = NormalizeKey(Root, Key);
  auto& secs = data_.Sections();
  size_t before = secs.size();
  for (auto it = secs.begin(); it != secs.end();)
    it = (SameTextAscii(it->Name, k) || StartsWithKey(it->Name, k)) ? secs.erase(it) : it + 1;
  if (secs.size() == before) return false;
  return Save();
}

std::optional<std::string> Registry::ReadValue(RegistryRoot Root, const std::string& Key,
                                               const std::string& Name) const {
  if (const std::string* v = data_.Find(NormalizeKey(Root, Key), Name)) return *v;
  return std::nullopt;
}

bool Registry::WriteValue(RegistryRoot Root, const std::string& Key, const std::string& Name,
                          const std::string& Value) {
  data_.Set(NormalizeKey(Root, Key), Name, Value);
  return Save();
}

bool Registry::DeleteValue(RegistryRoot Root, const std::string& Key, const std::string& Name) {
  if (!data_.EraseKey(NormalizeKey(Root, Key), Name)) return false;
  return Save();
}

bool Registry::Save() {
  // Cleared first so error_ reflects only this save.
  error_.clear();
  return data_.Save(path_, &error_);
}

}  // namespace pcbhost
