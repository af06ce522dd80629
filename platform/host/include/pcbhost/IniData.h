// Sections of key/value lines, the file form of the options store and the registry stand-in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pcbhost {

// Writes Content to a temporary file in Path's folder and renames it over Path, so an
// interrupted write never loses the previous file. False with Error on failure. Sync also
// flushes the data to the disk before the rename.
bool WriteFileAtomically(const std::string& Path, const std::string& Content, std::string* Error,
                         bool Sync = true);
// The same with the content given as pieces, written one after the other.
bool WriteFileAtomically(const std::string& Path, const std::vector<std::string_view>& Pieces, std::string* Error,
                         bool Sync = true);

// ASCII letter case ignored.
bool SameTextAscii(const std::string& A, const std::string& B);

// Sections of "key=value" lines. A file is read once into memory and only split into its
// sections; a section's lines are read into entries when it is first looked at, and one never
// looked at is written back from its lines as they were read (without comments, blank lines
// and lines that are no options). A large store of which a run touches a few sections is read
// and saved at about the speed of copying it.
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
  void Parse(std::string Text);
  std::string Format() const;

  const std::string* Find(const std::string& Section, const std::string& Key) const;
  void Set(const std::string& Section, const std::string& Key, const std::string& Value);
  bool EraseKey(const std::string& Section, const std::string& Key);
  bool HasSection(const std::string& Section) const;
  void AddSection(const std::string& Section);
  bool EraseSection(const std::string& Section);
  size_t SectionCount() const { return sections_.size(); }
  // Every section with its entries (each section is read first).
  const std::vector<Section>& Sections() const;
  // Changes made through it are seen by the next lookup.
  std::vector<Section>& Sections();
  bool Empty() const { return sections_.empty(); }
  // Lines of the last text parsed that were neither a section, a key with its value, a comment
  // nor blank (they are skipped), and the number of the first of them (from 1).
  size_t UnreadableLines() const { return unreadable_; }
  size_t FirstUnreadableLine() const { return firstUnreadable_; }

  // Largest file read; larger ones are refused.
  static constexpr size_t MaxFileSize = 64u << 20;

  // Keys that differ only in letter case are two keys (a language file's strings); section names
  // still compare without regard to case. Set before anything is read or set.
  void SetCaseSensitiveKeys(bool On) { caseSensitiveKeys_ = On; }

 private:
  // Where the lines of a section lie in text_ while they are not read yet; a section whose
  // name came again further down has more stretches, kept aside by section.
  struct Unread {
    size_t Begin = 0, End = 0;
    bool Pending = false;
    // Every line of the stretch is an option written as a save writes it (no blanks around the
    // key and the value, no comment, blank line or CR among them): saved by copying it whole.
    bool Clean = true;
  };
  void ReadSection(size_t Index) const;
  template <class F>
  void ForEachUnreadOption(size_t Index, F&& Fn) const;
  size_t KeyPosition(size_t Section, const std::string& Key) const;  // npos when absent
  void PutEntry(size_t Section, std::string Key, std::string Value) const;
  void ReadAll() const;
  size_t SectionIndex(const std::string& Name) const;  // npos when absent
  size_t EntryIndex(size_t SectionIndex, const std::string& Key) const;
  void Reindex() const;
  void IndexSection(size_t Index) const;
  void UnindexSection(size_t Index) const;  // its slot emptied; the section itself stays
  size_t NewSection(const std::string& Name) const;
  size_t FindOrAddSection(std::string Name) const;  // while parsing: the index is current
  void AppendUnread(std::string& Out, size_t Index) const;
  // The text a save writes, section by section, into a collector of pieces.
  template <class P>
  void Emit(P& Out) const;

  std::string text_;
  mutable std::vector<Section> sections_;
  mutable std::vector<Unread> unread_;
  mutable std::unordered_map<size_t, std::vector<std::pair<size_t, size_t>>> moreUnread_;
  // Lookups by name, letter case ignored: open addressing over the sections (a slot holds a
  // section's position + 1, 0 when free), and for a section of many keys its keys' positions
  // by upper-cased key (a short one is searched through). Rebuilt when stale.
  mutable std::vector<uint32_t> sectionSlots_;
  mutable std::unordered_map<size_t, std::unordered_map<std::string, size_t>> keyIndex_;
  mutable bool indexed_ = true;
  // Two sections share a name (only after changes through Sections()): the index holds the first.
  mutable bool sharedNames_ = false;
  size_t unreadable_ = 0, firstUnreadable_ = 0;
  bool caseSensitiveKeys_ = false;
  // A key as the key index holds it, and whether two keys are one.
  std::string KeyIndexOf(const std::string& Key) const;
  bool SameKey(const std::string& A, const std::string& B) const;
  static constexpr size_t kIndexedKeys = 8;
};

}  // namespace pcbhost
