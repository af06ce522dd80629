// Bases of every family's package and footprint data, and the typed options-store access
// their Save and Load use (options name "Patternsmith", one read or write per value).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "hostapi/Client.h"

constexpr const char* PatternsmithOptionsName = "Patternsmith";

// Values of the "Patternsmith" options held in memory. While a TOptionsSnapshotScope is open
// on a thread, section writers write into the snapshot instead of the store, and section
// readers read from it first (keys it lacks come from the store). Values keep their type, so
// a Save into a snapshot and a Load from it give back exactly what was saved.
class TOptionsSnapshot {
 public:
  using TValue = std::variant<double, int32_t, bool, std::string>;
  bool Empty() const { return Live_ == 0; }
  // Forgets every value; the room stays, so the next save of the same keys allocates nothing.
  void Clear();
  const TValue* Find(const std::string& Section, const std::string& Key) const;
  void Set(const std::string& Section, const std::string& Key, TValue Value);
  // A section's index for SetIn; stays valid until the snapshot is destroyed.
  size_t SectionIndex(const std::string& Section);
  void SetIn(size_t Section, const std::string& Key, TValue Value);
  // Whether both hold the same keys with the same values (a NaN is the same as a NaN).
  bool SameValues(const TOptionsSnapshot& Other) const;

 private:
  // A save writes the same keys in the same order every time: each section remembers where
  // the last write went, so a value is set in place after one comparison of its key.
  struct TEntry {
    std::string Key;
    TValue Value;
    uint64_t Generation;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
    size_t Next = 0;
  };
  std::vector<TSection> Sections_;
  size_t LastSection_ = 0;
  uint64_t Generation_ = 1;  // entries of an older generation were cleared
  size_t Live_ = 0;
};

class TOptionsSnapshotScope {
 public:
  explicit TOptionsSnapshotScope(TOptionsSnapshot& Snapshot);
  ~TOptionsSnapshotScope();
  TOptionsSnapshotScope(const TOptionsSnapshotScope&) = delete;
  TOptionsSnapshotScope& operator=(const TOptionsSnapshotScope&) = delete;

 private:
  TOptionsSnapshot* Previous_;
};

// Reader of one section of the "Patternsmith" options. Without a client every read gives
// its default. A failing host call raises (EOleError).
// How many values section readers have taken from the store (this thread) that differ from
// their defaults.
uint64_t StoredValuesTaken();
// A stored value that a section reader found but could not read ("abc" for a number), a text
// too long to use, or a value the family could not start from: the reader gave its default.
// Each (Section, Key) is listed once on this thread, oldest first, marked Said once a page has
// said it (or found that nothing of it would have reached the footprint).
struct TUnreadStoredValue {
  std::string Section, Key, Text;
  bool Said = false;
  std::string Why;  // what is wrong with Text when it reads but is no value of the key
  bool TooLong = false;  // said even where no value of the key would have been used
};
std::vector<TUnreadStoredValue>& UnreadStoredValues();
// Lists a stored value that gives its default instead, with what is wrong with it (empty: it
// can't be read). The one way a stored value comes to be said.
void NoteUnreadStoredValue(const std::string& Section, const std::string& Key, const std::string& Text,
                           const std::string& Why = {});
// While one lives (on this thread), every stored value listed as not taken is also listed in it,
// once each: what one generator's construction could not take from the store.
class TUnreadStoredValuesFound {
 public:
  TUnreadStoredValuesFound();
  ~TUnreadStoredValuesFound();
  TUnreadStoredValuesFound(const TUnreadStoredValuesFound&) = delete;
  TUnreadStoredValuesFound& operator=(const TUnreadStoredValuesFound&) = delete;
  const std::vector<TUnreadStoredValue>& Values() const { return Values_; }
  void Add(const TUnreadStoredValue& Value);

 private:
  std::vector<TUnreadStoredValue> Values_;
  TUnreadStoredValuesFound* Previous_;
};
// A stored text longer than this is not used: it is no value any field holds.
constexpr size_t MostStoredTextLength = 65536;

struct TStoredKey {
  std::string Section, Key;
  std::string Text;  // as stored, where known
  bool operator==(const TStoredKey& O) const { return Section == O.Section && Key == O.Key; }
};
// While one lives (on this thread), section readers list in it every key they take from the
// store with a value other than their default, once each, with the text stored.
class TStoredKeysTaken {
 public:
  TStoredKeysTaken();
  ~TStoredKeysTaken();
  TStoredKeysTaken(const TStoredKeysTaken&) = delete;
  TStoredKeysTaken& operator=(const TStoredKeysTaken&) = delete;
  const std::vector<TStoredKey>& Keys() const { return Keys_; }
  void Add(const std::string& Section, const std::string& Key, const std::string& Text);

 private:
  std::vector<TStoredKey> Keys_;
  TStoredKeysTaken* Previous_;
};
// A family made from its defaults because its stored values could not start it, with the
// reason; marked Said once a page has said it.
struct TStoredValuesDropped {
  std::string Prefix, Why;
  bool Said = false;
};
std::vector<TStoredValuesDropped>& StoredValuesDropped();
// While one lives (on this thread), section readers read nothing: every value is its default.
// Given keys, only those read as their defaults (in the store only; a snapshot is read as it is).
class TIgnoreStoredValues {
 public:
  TIgnoreStoredValues();
  explicit TIgnoreStoredValues(std::vector<TStoredKey> Keys);
  ~TIgnoreStoredValues();
  TIgnoreStoredValues(const TIgnoreStoredValues&) = delete;
  TIgnoreStoredValues& operator=(const TIgnoreStoredValues&) = delete;

 private:
  bool Saved_;
  std::vector<TStoredKey> Keys_;
  const std::vector<TStoredKey>* SavedKeys_;
};

class TOptionsSectionReader {
 public:
  explicit TOptionsSectionReader(std::string Section);
  bool HasStore() const { return Reader_ || Snapshot_; }
  double ReadDouble(const std::string& Key, double Default) const;
  int32_t ReadInteger(const std::string& Key, int32_t Default) const;
  bool ReadBoolean(const std::string& Key, bool Default) const;
  std::string ReadString(const std::string& Key, const std::string& Default) const;
  // "DensityLevel": a stored value outside 0..2 counts as 1.
  int32_t ReadDensityLevel(const std::string& Key = "DensityLevel", int32_t Default = 1) const;
  void Read(const std::string& Key, double& Field) const { Field = ReadDouble(Key, Field); }
  void Read(const std::string& Key, int32_t& Field) const { Field = ReadInteger(Key, Field); }
  void Read(const std::string& Key, bool& Field) const { Field = ReadBoolean(Key, Field); }
  void Read(const std::string& Key, std::string& Field) const { Field = ReadString(Key, Field); }

 private:
  std::string Section_;
  IPtr<IOptionsReader> Reader_;
  const TOptionsSnapshot* Snapshot_ = nullptr;
};

// Writer of one section; without a client every write does nothing.
class TOptionsSectionWriter {
 public:
  explicit TOptionsSectionWriter(std::string Section);
  bool HasStore() const { return Writer_ || Snapshot_; }
  void WriteDouble(const std::string& Key, double Value) const;
  void WriteInteger(const std::string& Key, int32_t Value) const;
  void WriteBoolean(const std::string& Key, bool Value) const;  // -1 / 0
  void WriteString(const std::string& Key, const std::string& Value) const;
  void Write(const std::string& Key, double Value) const { WriteDouble(Key, Value); }
  void Write(const std::string& Key, int32_t Value) const { WriteInteger(Key, Value); }
  void Write(const std::string& Key, bool Value) const { WriteBoolean(Key, Value); }
  void Write(const std::string& Key, const std::string& Value) const { WriteString(Key, Value); }
  void Write(const std::string& Key, const char* Value) const { WriteString(Key, Value); }

 private:
  std::string Section_;
  IPtr<IOptionsWriter> Writer_;
  TOptionsSnapshot* Snapshot_ = nullptr;
  size_t SnapshotSection_ = 0;
};

// Section names of a family: Prefix + " Package Data" / " Footprint Data".
inline std::string PackageDataSection(const std::string& Prefix) { return Prefix + " Package Data"; }
inline std::string FootprintDataSection(const std::string& Prefix) { return Prefix + " Footprint Data"; }

// Density level 0, 1, 2: letters "M", "N", "L"; texts "IPC Low Density", "IPC Medium Density",
// "IPC High Density". Any other level counts as level 1 for both.
int32_t ValidDensityLevel(int32_t Level);  // outside 0..2 gives 1
std::string DensityLevelLetter(int32_t Level);
std::string DensityLevelText(int32_t Level);

class TPackageDefinition {
 public:
  virtual ~TPackageDefinition() = default;
  // Write every field to section Prefix + " Package Data"; empty in the base.
  virtual void Save(const std::string& Prefix) {}
  // Read the same keys back; a missing key gives the family's default. Empty in the base.
  virtual void Load(const std::string& Prefix) {}
};

class TFootprintDefinition {
 public:
  virtual ~TFootprintDefinition() = default;
  virtual void Save(const std::string& Prefix) {}  // section Prefix + " Footprint Data"
  virtual void Load(const std::string& Prefix) {}

  uint8_t AssemblyLayer = 0;
  double AssemblyLineWidth = 0;
  bool AssemblyEnabled = false;
  uint8_t CourtyardLayer = 0;
  double CourtyardLineWidth = 0;
  bool CourtyardEnabled = false;
  double SilkscreenLineWidth = 0;
  bool SilkscreenEnabled = false;
  bool ComponentBodyEnabled = false;
  double ComponentBodyWidth = 0;
  double ComponentBodyLength = 0;
  uint8_t ComponentBodyLayer = 0;
  uint8_t PadShape = 0;  // 1 rounded, 2 rectangular
  std::string FootprintName;
  std::string Description;
};
