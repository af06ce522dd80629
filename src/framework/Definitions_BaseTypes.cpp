/*
 * Reads and writes option values section by section through the client's options manager, with
 * thread-local scopes that change where they go. A TOptionsSnapshotScope sends writes to a
 * snapshot instead of the store, and reads take a snapshot value of the right type before asking
 * the store. TIgnoreStoredValues makes reads give their defaults for every key or for listed keys.
 * TStoredKeysTaken records keys whose stored value differed from the default, and
 * TUnreadStoredValuesFound together with a per-thread list gathers keys that are present but do
 * not read. Each scope saves the pointer it replaces and restores it when destroyed, so scopes
 * must end in the reverse order of their creation.
 */
#include "Definitions_BaseTypes.h"

#include <cstdint>
#include <cmath>
#include <functional>

#include "RT_ClientServerInterface.h"

namespace {
// Without a client there is no manager, so readers fall back to defaults and writers reach only a
// snapshot, if one is active.
IPtr<IOptionsManager> OptionsManager() {
  auto client = GetClient();
  if (!client) return {};
  IPtr<IOptionsManager> m;
  OleCheck(client->GetOptionsManager(m.put()), "GetOptionsManager");
  return m;
}
thread_local TOptionsSnapshot* ActiveSnapshot = nullptr;
thread_local bool t_IgnoreStored = false;
thread_local const std::vector<TStoredKey>* t_IgnoredKeys = nullptr;
thread_local TStoredKeysTaken* t_KeysTaken = nullptr;
thread_local TUnreadStoredValuesFound* t_UnreadFound = nullptr;
// Counts every store read that differed from its default on this thread, whether or not a
// TStoredKeysTaken is active.
thread_local uint64_t t_StoredTaken = 0;

// A key the store is not asked for while a TIgnoreStoredValues of keys lives.
bool IgnoredKey(const std::string& Section, const std::string& Key) {
  if (!t_IgnoredKeys) return false;
  for (const TStoredKey& k : *t_IgnoredKeys)
    if (k.Section == Section && k.Key == Key) return true;
  return false;
}

// A value taken from the store that differs from its default.
void Taken(IOptionsReader& Reader, const std::string& Section, const std::string& Key) {
  // The key is read again as text so that it is recorded in its stored form.
  ++t_StoredTaken;
  if (!t_KeysTaken) return;
  std::string Text;
  OleCheck(Reader.ReadString(Section, Key, {}, &Text), "ReadString");
  t_KeysTaken->Add(Section, Key, Text);
}

template <class T>
const T* SnapshotValue(const TOptionsSnapshot* Snapshot, const std::string& Section, const std::string& Key) {
  // A value stored in the snapshot under another type counts as absent, so the caller falls
  // through to the store.
  if (!Snapshot) return nullptr;
  const TOptionsSnapshot::TValue* V = Snapshot->Find(Section, Key);
  return V ? std::get_if<T>(V) : nullptr;
}
}  // namespace

uint64_t StoredValuesTaken() { return t_StoredTaken; }

std::vector<TUnreadStoredValue>& UnreadStoredValues() {
  thread_local std::vector<TUnreadStoredValue> Values;
  return Values;
}

std::vector<TStoredValuesDropped>& StoredValuesDropped() {
  thread_local std::vector<TStoredValuesDropped> Families;
  return Families;
}

void NoteUnreadStoredValue(const std::string& Section, const std::string& Key, const std::string& Text,
                           const std::string& Why) {
  // The active scope receives every note. The thread list keeps one entry per key, and a note with
  // new text or a new reason replaces the old entry and clears TooLong.
  if (t_UnreadFound) t_UnreadFound->Add(TUnreadStoredValue{Section, Key, Text, false, Why});
  auto& List = UnreadStoredValues();
  for (auto& U : List)
    if (U.Section == Section && U.Key == Key) {
      if (U.Text != Text || U.Why != Why) U = TUnreadStoredValue{Section, Key, Text, false, Why};
      return;
    }
  List.push_back(TUnreadStoredValue{Section, Key, Text, false, Why});
}

TUnreadStoredValuesFound::TUnreadStoredValuesFound() : Previous_(t_UnreadFound) { t_UnreadFound = this; }
TUnreadStoredValuesFound::~TUnreadStoredValuesFound() { t_UnreadFound = Previous_; }

void TUnreadStoredValuesFound::Add(const TUnreadStoredValue& Value) {
  for (TUnreadStoredValue& U : Values_)
    if (U.Section == Value.Section && U.Key == Value.Key) {
      U = Value;
      return;
    }
  Values_.push_back(Value);
}

TStoredKeysTaken::TStoredKeysTaken() : Previous_(t_KeysTaken) { t_KeysTaken = this; }
TStoredKeysTaken::~TStoredKeysTaken() { t_KeysTaken = Previous_; }

void TStoredKeysTaken::Add(const std::string& Section, const std::string& Key, const std::string& Text) {
  // Unlike the unread lists, a repeated key keeps the text it was first recorded with.
  for (const TStoredKey& k : Keys_)
    if (k.Section == Section && k.Key == Key) return;
  Keys_.push_back(TStoredKey{Section, Key, Text});
}

namespace {
void ListUnread(const std::string& Section, const std::string& Key, const std::string& Text,
                const std::string& Why = {}) {
  NoteUnreadStoredValue(Section, Key, Text, Why);
}

// A read that gave Default: when a second read with another default gives that one, the key is
// there but does not read, and is listed with its text.
void NoteIfUnread(IOptionsReader& Reader, const std::string& Section, const std::string& Key,
                  const std::function<bool()>& GivesOtherDefault) {
  // Example: ReadDouble(k, 2.5) gave 2.5. If a read with -2.5 gives -2.5, the key is missing or
  // does not parse. A text read with a one-character control sentinel then tells the two apart: a
  // missing key returns the sentinel, while anything else is stored text that would not read.
  if (!GivesOtherDefault()) return;
  // A key that is not there reads as the default of a text read too.
  const std::string Missing(1, '\x01');
  std::string Text = Missing;
  OleCheck(Reader.ReadString(Section, Key, Missing, &Text), "ReadString");
  if (Text == Missing) return;
  ListUnread(Section, Key, Text);
}

}  // namespace

// This form ignores every key. The key-list form leaves the all-keys flag as it was and points the
// thread at its own list; the destructor restores both settings.
TIgnoreStoredValues::TIgnoreStoredValues() : Saved_(t_IgnoreStored), SavedKeys_(t_IgnoredKeys) {
  t_IgnoreStored = true;
}
TIgnoreStoredValues::TIgnoreStoredValues(std::vector<TStoredKey> Keys)
    : Saved_(t_IgnoreStored), Keys_(std::move(Keys)), SavedKeys_(t_IgnoredKeys) {
  t_IgnoredKeys = &Keys_;
}
TIgnoreStoredValues::~TIgnoreStoredValues() {
  t_IgnoreStored = Saved_;
  t_IgnoredKeys = SavedKeys_;
}

// Raising the generation makes every entry stale without freeing it, so the next round of Set
// calls reuses the storage.
void TOptionsSnapshot::Clear() {
  ++Generation_;
  Live_ = 0;
  for (auto& S : Sections_) S.Next = 0;
}

// A key written in an earlier generation is treated as absent.
const TOptionsSnapshot::TValue* TOptionsSnapshot::Find(const std::string& Section, const std::string& Key) const {
  for (const auto& S : Sections_) {
    if (S.Name != Section) continue;
    for (const auto& E : S.Entries)
      if (E.Key == Key) return E.Generation == Generation_ ? &E.Value : nullptr;
    return nullptr;
  }
  return nullptr;
}

size_t TOptionsSnapshot::SectionIndex(const std::string& Section) {
  // The section used last is checked first, and an unknown section is appended.
  if (LastSection_ < Sections_.size() && Sections_[LastSection_].Name == Section) return LastSection_;
  for (size_t i = 0; i < Sections_.size(); ++i)
    if (Sections_[i].Name == Section) return LastSection_ = i;
  Sections_.push_back(TSection{Section, {}, 0});
  return LastSection_ = Sections_.size() - 1;
}

void TOptionsSnapshot::Set(const std::string& Section, const std::string& Key, TValue Value) {
  SetIn(SectionIndex(Section), Key, std::move(Value));
}

void TOptionsSnapshot::SetIn(size_t Section, const std::string& Key, TValue Value) {
  TSection& S = Sections_[Section];
  TEntry* E = nullptr;
  // Writes that repeat the previous generation's key order hit the entry at Next straight away.
  // Otherwise the section is searched, and a new key is appended. Live_ counts each entry once per
  // generation.
  if (S.Next < S.Entries.size() && S.Entries[S.Next].Key == Key) {
    E = &S.Entries[S.Next];
  } else {
    for (auto& Other : S.Entries)
      if (Other.Key == Key) {
        E = &Other;
        break;
      }
    if (!E) E = &S.Entries.emplace_back(TEntry{Key, TValue{}, 0});
  }
  S.Next = static_cast<size_t>(E - S.Entries.data()) + 1;
  if (E->Generation != Generation_) {
    E->Generation = Generation_;
    ++Live_;
  }
  E->Value = std::move(Value);
}

bool TOptionsSnapshot::SameValues(const TOptionsSnapshot& Other) const {
  // Equal live counts, plus every live entry here matching in Other, mean both hold the same keys,
  // because each key appears only once per section.
  if (Live_ != Other.Live_) return false;
  for (const auto& S : Sections_)
    for (const auto& E : S.Entries) {
      if (E.Generation != Generation_) continue;
      const TValue* V = Other.Find(S.Name, E.Key);
      if (!V || V->index() != E.Value.index()) return false;
      if (const double* a = std::get_if<double>(&E.Value)) {
        const double b = std::get<double>(*V);
        // NaN counts as equal to NaN, which plain == would not.
        if (!(*a == b || (std::isnan(*a) && std::isnan(b)))) return false;
      } else if (*V != E.Value) {
        return false;
      }
    }
  return true;
}

TOptionsSnapshotScope::TOptionsSnapshotScope(TOptionsSnapshot& Snapshot) : Previous_(ActiveSnapshot) {
  ActiveSnapshot = &Snapshot;
}
TOptionsSnapshotScope::~TOptionsSnapshotScope() { ActiveSnapshot = Previous_; }

// Ignoring stored values ignores a kept snapshot of them too: only the defaults remain.
TOptionsSectionReader::TOptionsSectionReader(std::string Section)
    : Section_(std::move(Section)), Snapshot_(t_IgnoreStored ? nullptr : ActiveSnapshot) {
  if (t_IgnoreStored) return;
  if (auto m = OptionsManager()) OleCheck(m->GetOptionsReader(PatternsmithOptionsName, nullptr, Reader_.put()));
}

double TOptionsSectionReader::ReadDouble(const std::string& Key, double Default) const {
  if (auto* V = SnapshotValue<double>(Snapshot_, Section_, Key)) return *V;
  if (!Reader_ || IgnoredKey(Section_, Key)) return Default;
  double v = Default;
  OleCheck(Reader_->ReadDouble(Section_, Key, Default, &v), "ReadDouble");
  if (v != Default) Taken(*Reader_.get(), Section_, Key);
  if (v == Default)
    NoteIfUnread(*Reader_.get(), Section_, Key, [&] {
      // The second default only has to differ from the first: 0 becomes 1, and 0.5 becomes -0.5.
      const double Other = Default == 0 ? 1 : -Default;
      double w = Other;
      OleCheck(Reader_->ReadDouble(Section_, Key, Other, &w), "ReadDouble");
      return w == Other;
    });
  return v;
}

int32_t TOptionsSectionReader::ReadInteger(const std::string& Key, int32_t Default) const {
  if (auto* V = SnapshotValue<int32_t>(Snapshot_, Section_, Key)) return *V;
  if (!Reader_ || IgnoredKey(Section_, Key)) return Default;
  int32_t v = Default;
  OleCheck(Reader_->ReadInteger(Section_, Key, Default, &v), "ReadInteger");
  if (v != Default) Taken(*Reader_.get(), Section_, Key);
  if (v == Default)
    NoteIfUnread(*Reader_.get(), Section_, Key, [&] {
      // INT32_MAX steps down instead of up, so the second default does not overflow.
      const int32_t Other = Default == INT32_MAX ? Default - 1 : Default + 1;
      int32_t w = Other;
      OleCheck(Reader_->ReadInteger(Section_, Key, Other, &w), "ReadInteger");
      return w == Other;
    });
  return v;
}

bool TOptionsSectionReader::ReadBoolean(const std::string& Key, bool Default) const {
  if (auto* V = SnapshotValue<bool>(Snapshot_, Section_, Key)) return *V;
  if (!Reader_ || IgnoredKey(Section_, Key)) return Default;
  // Booleans go through the store as -1 or 0, and any nonzero value reads as true.
  int32_t v = Default ? -1 : 0;
  OleCheck(Reader_->ReadBoolean(Section_, Key, v, &v), "ReadBoolean");
  if ((v != 0) != Default) Taken(*Reader_.get(), Section_, Key);
  if ((v != 0) == Default)
    NoteIfUnread(*Reader_.get(), Section_, Key, [&] {
      const int32_t Other = Default ? 0 : -1;
      int32_t w = Other;
      OleCheck(Reader_->ReadBoolean(Section_, Key, Other, &w), "ReadBoolean");
      return (w != 0) == (Other != 0);
    });
  return v != 0;
}

std::string TOptionsSectionReader::ReadString(const std::string& Key, const std::string& Default) const {
  if (auto* V = SnapshotValue<std::string>(Snapshot_, Section_, Key)) return *V;
  if (!Reader_ || IgnoredKey(Section_, Key)) return Default;
  std::string v = Default;
  OleCheck(Reader_->ReadString(Section_, Key, Default, &v), "ReadString");
  // A text that is too long is listed with its reason, flagged TooLong in the thread list only,
  // and replaced by the default without counting as taken.
  if (v.size() > MostStoredTextLength) {
    ListUnread(Section_, Key, v, "is too long (more than " + std::to_string(MostStoredTextLength) + " characters)");
    for (auto& U : UnreadStoredValues())
      if (U.Section == Section_ && U.Key == Key) U.TooLong = true;
    return Default;
  }
  // Any stored text reads as a string, so there is no unread check here.
  if (v != Default) Taken(*Reader_.get(), Section_, Key);
  return v;
}

int32_t TOptionsSectionReader::ReadDensityLevel(const std::string& Key, int32_t Default) const {
  const int32_t Level = ReadInteger(Key, Default);
  // Example: a stored 5 gives ValidDensityLevel(5) = 1, not 5, so it is listed (when there is a
  // store reader) and the read gives ValidDensityLevel(Default).
  if (Level == ValidDensityLevel(Level)) return Level;
  // A level no density has is the family's own default, said as any stored value not read.
  if (Reader_) ListUnread(Section_, Key, std::to_string(Level), "is no density level (0, 1 or 2)");
  return ValidDensityLevel(Default);
}

TOptionsSectionWriter::TOptionsSectionWriter(std::string Section)
    : Section_(std::move(Section)), Snapshot_(ActiveSnapshot) {
  // The section index is looked up once, so every write goes straight into that section of the
  // snapshot.
  if (Snapshot_) {
    SnapshotSection_ = Snapshot_->SectionIndex(Section_);
    return;  // the store is not touched
  }
  if (auto m = OptionsManager()) OleCheck(m->GetOptionsWriter(PatternsmithOptionsName, Writer_.put()));
}

void TOptionsSectionWriter::WriteDouble(const std::string& Key, double Value) const {
  // Each write goes to the snapshot, to the store, or to neither when there is no client.
  if (Snapshot_) Snapshot_->SetIn(SnapshotSection_, Key, Value);
  if (Writer_) OleCheck(Writer_->WriteDouble(Section_, Key, Value), "WriteDouble");
}
void TOptionsSectionWriter::WriteInteger(const std::string& Key, int32_t Value) const {
  if (Snapshot_) Snapshot_->SetIn(SnapshotSection_, Key, Value);
  if (Writer_) OleCheck(Writer_->WriteInteger(Section_, Key, Value), "WriteInteger");
}
void TOptionsSectionWriter::WriteBoolean(const std::string& Key, bool Value) const {
  if (Snapshot_) Snapshot_->SetIn(SnapshotSection_, Key, Value);
  if (Writer_) OleCheck(Writer_->WriteBoolean(Section_, Key, Value ? -1 : 0), "WriteBoolean");
}
void TOptionsSectionWriter::WriteString(const std::string& Key, const std::string& Value) const {
  if (Snapshot_) Snapshot_->SetIn(SnapshotSection_, Key, Value);
  if (Writer_) OleCheck(Writer_->WriteString(Section_, Key, Value), "WriteString");
}

// Any level outside 0 to 2 becomes 1.
int32_t ValidDensityLevel(int32_t Level) { return Level >= 0 && Level <= 2 ? Level : 1; }

std::string DensityLevelLetter(int32_t Level) {
  // The valid level indexes the letters: 0 gives "M", 1 gives "N" and 2 gives "L".
  static const char Letters[] = "MNL";
  return std::string(1, Letters[ValidDensityLevel(Level)]);
}

// Letter and text always tell the same level: an unknown level counts as 1 for both.
std::string DensityLevelText(int32_t Level) {
  // Only 0 reaches the default case, because the level has already been made valid.
  switch (ValidDensityLevel(Level)) {
    case 1: return "IPC Medium Density";
    case 2: return "IPC High Density";
    default: return "IPC Low Density";
  }
}
