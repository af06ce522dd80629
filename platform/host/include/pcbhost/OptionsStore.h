// The host's options store: one file per options name in the settings folder's "Options" folder.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hostapi/Client.h"
#include "pcbhost/IniData.h"

namespace pcbhost {

class OptionsStore {
 public:
  explicit OptionsStore(std::string Folder);
  ~OptionsStore();

  // File of an options name (characters other than letters, digits, blank, "_", "-" and "."
  // become "_", so a name never leaves the folder).
  std::string FileOf(const std::string& OptionsName) const;
  // True when the options file exists or LegacyIniFile (may be empty) names an existing file.
  bool Exists(const std::string& OptionsName, const std::string& LegacyIniFile);

  std::optional<std::string> ReadRaw(const std::string& OptionsName, const std::string& Section,
                                     const std::string& Key, const std::string& LegacyIniFile = {});
  void WriteRaw(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                const std::string& Value);

  // Typed access; a missing or unparsable value gives Default.
  bool ReadBoolean(const std::string& OptionsName, const std::string& Section, const std::string& Key, bool Default);
  double ReadDouble(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                    double Default);
  int32_t ReadInteger(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                      int32_t Default);
  std::string ReadString(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                         const std::string& Default);
  void WriteBoolean(const std::string& OptionsName, const std::string& Section, const std::string& Key, bool Value);
  void WriteDouble(const std::string& OptionsName, const std::string& Section, const std::string& Key, double Value);
  void WriteInteger(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                    int32_t Value);
  void WriteString(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                   const std::string& Value);
  // Removes a section with all its keys (also from the file on disk at the next save).
  void EraseSection(const std::string& OptionsName, const std::string& Section);

  // Saves every changed file atomically; False with Error when one could not be written.
  // Under a lock shared by every host on the folder, the file is read again and only the
  // values this store changed are written into it: two hosts sharing one settings folder
  // keep each other's sections.
  bool Flush(std::string* Error = nullptr);
  // Drops what is held in memory (unsaved changes included), so the next read comes from disk.
  void Forget();

  // The host's IOptionsManager over this store (a new reference).
  IPtr<IOptionsManager> Manager();

  // Value texts as stored.
  static std::string FormatDouble(double Value);
  static bool ParseDouble(const std::string& Text, double* Value);
  static bool ParseInteger(const std::string& Text, int32_t* Value);
  static bool ParseBoolean(const std::string& Text, bool* Value);

 private:
  struct File {
    std::string Name;
    IniData Data;
    bool Dirty = false;
    // Values written since the last save, in the order first written (the order of keys in a
    // new section), and where each is in that list, by upper-cased section and key.
    struct Change {
      std::string Section, Key, Value;
      bool EraseSection = false;  // the whole section goes; Key and Value unused
    };
    std::vector<Change> Changes;
    std::map<std::string, size_t> ChangeIndex;
    // Why the file on disk was refused (not a regular file, too large, unreadable); such a
    // file is never overwritten.
    std::string Refused;
    // The file on disk as this store last read or wrote it (device, inode, size, change
    // times); while the disk still shows it, a save need not read it back to merge.
    std::optional<std::vector<long long>> Stamp;
  };
  File& Get(const std::string& OptionsName, const std::string& LegacyIniFile);
  std::string folder_;
  std::map<std::string, File> files_;  // by upper-cased options name
};

}  // namespace pcbhost
