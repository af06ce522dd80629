// The registry stand-in: keys with values under two roots, kept in the settings folder's "registry.ini".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pcbhost/IniData.h"

namespace pcbhost {

enum class RegistryRoot { CurrentUser = 0, LocalMachine = 1 };

class Registry {
 public:
  explicit Registry(std::string FilePath);

  // Key paths use "\" (a leading one and doubled ones are ignored); letter case is ignored.
  bool KeyExists(RegistryRoot Root, const std::string& Key) const;
  bool CreateKey(RegistryRoot Root, const std::string& Key);
  bool DeleteKey(RegistryRoot Root, const std::string& Key);
  std::optional<std::string> ReadValue(RegistryRoot Root, const std::string& Key, const std::string& Name) const;
  bool WriteValue(RegistryRoot Root, const std::string& Key, const std::string& Name, const std::string& Value);
  bool DeleteValue(RegistryRoot Root, const std::string& Key, const std::string& Name);

  const std::string& FilePath() const { return path_; }
  // Reads the file again (another process may have changed it).
  void Reload();
  // Last save error; empty when the last save succeeded.
  const std::string& LastError() const { return error_; }

  static std::string NormalizeKey(RegistryRoot Root, const std::string& Key);

 private:
  bool Save();
  std::string path_;
  std::string error_;
  IniData data_;
};

}  // namespace pcbhost
