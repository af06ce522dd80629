// Sections of key/value lines, the file form of the options store and the registry stand-in.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace pcbhost {

// Writes Content to a temporary file in Path's folder and renames it over Path, so an
// interrupted write never loses the previous file. False with Error on failure. Sync also
// flushes the data to the disk before the rename.
bool WriteFileAtomically(const std::string& Path, const std::string& Content, std::string* Error,
                         bool Sync = true);

// ASCII letter case ignored.
bool SameTextAscii(const std::string& A, const std::string& B);

class IniData {
 public:
  struct Entry {
    std::string Key;
    std::string Value;
  };
  struct Section {
    std::string Name;
    std::vector<Entry> Entries;
  };

  // A missing file gives an empty set and True; a file over the size limit or unreadable gives False.
  bool Load(const std::string& Path, std::string* Error);
  bool Save(const std::string& Path, std::string* Error, bool Sync = true) const;
  void Parse(const std::string& Text);
  std::string Format() const;

  const std::string* Find(const std::string& Section, const std::string& Key) const;
  void Set(const std::string& Section, const std::string& Key, const std::string& Value);
  bool EraseKey(const std::string& Section, const std::string& Key);
  bool HasSection(const std::string& Section) const;
  void AddSection(const std::string& Section);
  bool EraseSection(const std::string& Section);
  const std::vector<Section>& Sections() const { return sections_; }
  // Changes made through it are seen by the next lookup.
  std::vector<Section>& Sections() {
    indexed_ = false;
    return sections_;
  }
  bool Empty() const { return sections_.empty(); }

  // Largest file read; larger ones are refused.
  static constexpr size_t MaxFileSize = 64u << 20;

 private:
  Section* FindSection(const std::string& Name);
  const Section* FindSection(const std::string& Name) const;
  size_t SectionIndex(const std::string& Name) const;  // npos when absent
  size_t EntryIndex(size_t SectionIndex, const std::string& Key) const;
  void Reindex() const;
  std::vector<Section> sections_;
  // Lookups by upper-cased name, so reading and writing a large store stay linear: the
  // sections' positions, and per section its keys' positions. Rebuilt when stale.
  mutable std::unordered_map<std::string, size_t> sectionIndex_;
  mutable std::vector<std::unordered_map<std::string, size_t>> keyIndex_;
  mutable bool indexed_ = true;
};

}  // namespace pcbhost
