/*
 * Keeps named option sets as INI files in one folder, loading each on first access and caching it
 * under its upper-cased name. Every write changes the cached data and is also recorded as an
 * ordered change, so a later flush can apply it over whatever another process saved in the
 * meantime. Reader, Writer and Manager are reference-counted interface objects that forward to the
 * store through a raw pointer and turn any exception into E_UNEXPECTED, so they are only usable
 * while the store lives. Flush saves each dirty file under a folder lock. When the file's stat
 * stamp is unchanged since this store last touched it, the cached data is written directly;
 * otherwise the disk copy is reloaded and the recorded changes are replayed over it.
 */
#include "pcbhost/OptionsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "Com.h"
#include "hostapi/OptionsSections.h"

namespace pcbhost {

namespace fs = std::filesystem;

namespace {

// Strips every byte up to and including space (tabs, CR, other controls) from both ends. The
// unsigned cast keeps bytes of 0x80 and above from counting as whitespace.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Only ASCII a-z change, so cache keys fold case the same way in any locale; other bytes pass
// through unchanged.
std::string UpperAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Turns backslash separators into slashes so legacy paths written that way resolve here.
std::string LocalPath(std::string p) {
  for (auto& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Passes on f's own HRESULT and maps any exception to E_UNEXPECTED, so no exception crosses the
// interface boundary.
template <class F>
HRESULT Guard(F&& f) {
  try {
    return f();
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Bound to one options name and one legacy file path; every read goes through the store's cache.
class Reader final : public RefCounted<IOptionsReader> {
 public:
  Reader(OptionsStore* s, std::string name, std::string legacy)
      : store_(s), name_(std::move(name)), legacy_(std::move(legacy)) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IOptionsReader::IID) {
      *obj = static_cast<IOptionsReader*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // Value is set to Default before the lookup, so a missing key and unparseable text both give
  // Default with S_OK. A true value is reported as -1 and false as 0.
  HRESULT ReadBoolean(const std::string& Section, const std::string& Key, int32_t Default, int32_t* Value) override {
    if (!Value) return E_POINTER;
    return Guard([&] {
      *Value = Default;
      bool b = false;
      // legacy_ only matters if this is the first access to the name; once the name is cached, the
      // legacy path is not consulted again.
      if (auto raw = store_->ReadRaw(name_, Section, Key, legacy_); raw && OptionsStore::ParseBoolean(*raw, &b))
        *Value = b ? -1 : 0;
      return S_OK;
    });
  }
  HRESULT ReadDouble(const std::string& Section, const std::string& Key, double Default, double* Value) override {
    if (!Value) return E_POINTER;
    return Guard([&] {
      *Value = Default;
      double d = 0;
      if (auto raw = store_->ReadRaw(name_, Section, Key, legacy_); raw && OptionsStore::ParseDouble(*raw, &d))
        *Value = d;
      return S_OK;
    });
  }
  HRESULT ReadInteger(const std::string& Section, const std::string& Key, int32_t Default, int32_t* Value) override {
    if (!Value) return E_POINTER;
    return Guard([&] {
      *Value = Default;
      int32_t i = 0;
      if (auto raw = store_->ReadRaw(name_, Section, Key, legacy_); raw && OptionsStore::ParseInteger(*raw, &i))
        *Value = i;
      return S_OK;
    });
  }
  // A key that is present with an empty value yields the empty string, not Default.
  HRESULT ReadString(const std::string& Section, const std::string& Key, const std::string& Default,
                     std::string* Value) override {
    if (!Value) return E_POINTER;
    return Guard([&] {
      auto raw = store_->ReadRaw(name_, Section, Key, legacy_);
      *Value = raw ? *raw : Default;
      return S_OK;
    });
  }

 private:
  OptionsStore* store_;
  std::string name_, legacy_;
};

// One object serves both IOptionsWriter and IOptionsSectionWriter; every call records a change in
// the store.
class Writer final : public RefCounted<IOptionsWriter, IOptionsSectionWriter> {
 public:
  // What a writer writes is saved with everything else once, when the host ends (or is
  // flushed): a run that lets many writers go replaces the file once, not once each.
  Writer(OptionsStore* s, std::string name) : store_(s), name_(std::move(name)) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IOptionsWriter::IID) {
      *obj = static_cast<IOptionsWriter*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == IOptionsSectionWriter::IID) {
      *obj = static_cast<IOptionsSectionWriter*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // Any nonzero Value is stored as true.
  HRESULT WriteBoolean(const std::string& Section, const std::string& Key, int32_t Value) override {
    return Guard([&] {
      store_->WriteBoolean(name_, Section, Key, Value != 0);
      return S_OK;
    });
  }
  HRESULT WriteDouble(const std::string& Section, const std::string& Key, double Value) override {
    return Guard([&] {
      store_->WriteDouble(name_, Section, Key, Value);
      return S_OK;
    });
  }
  HRESULT WriteInteger(const std::string& Section, const std::string& Key, int32_t Value) override {
    return Guard([&] {
      store_->WriteInteger(name_, Section, Key, Value);
      return S_OK;
    });
  }
  HRESULT WriteString(const std::string& Section, const std::string& Key, const std::string& Value) override {
    return Guard([&] {
      store_->WriteString(name_, Section, Key, Value);
      return S_OK;
    });
  }
  HRESULT EraseSection(const std::string& Section) override {
    return Guard([&] {
      store_->EraseSection(name_, Section);
      return S_OK;
    });
  }

 private:
  OptionsStore* store_;
  std::string name_;
};

// Hands out readers and writers bound to this store.
class Manager final : public RefCounted<IOptionsManager> {
 public:
  explicit Manager(OptionsStore* s) : store_(s) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IOptionsManager::IID) {
      *obj = static_cast<IOptionsManager*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // A null LegacyIniFile becomes an empty path, which means no legacy fallback. *Out is cleared
  // first, so a failure leaves it null.
  HRESULT GetOptionsReader(const std::string& OptionsName, const char* LegacyIniFile,
                           IOptionsReader** Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    return Guard([&] { return HandOut(new Reader(store_, OptionsName, LegacyIniFile ? LegacyIniFile : ""), Out); });
  }
  HRESULT GetOptionsWriter(const std::string& OptionsName, IOptionsWriter** Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    return Guard([&] { return HandOut(new Writer(store_, OptionsName), Out); });
  }
  // Reports -1 when the options exist and 0 when they do not.
  HRESULT OptionsExist(const std::string& OptionsName, const char* LegacyIniFile, int32_t* Exists) override {
    if (!Exists) return E_POINTER;
    return Guard([&] {
      *Exists = store_->Exists(OptionsName, LegacyIniFile ? LegacyIniFile : "") ? -1 : 0;
      return S_OK;
    });
  }

 private:
  OptionsStore* store_;
};

}  // namespace

// Adds a trailing slash so FileOf can simply concatenate. An empty Folder stays empty, so files
// are then relative to the working directory.
OptionsStore::OptionsStore(std::string Folder) : folder_(std::move(Folder)) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

OptionsStore::~OptionsStore() { Flush(nullptr); }

// Replaces every character other than ASCII letters, digits, space, '_', '-' and '.' with '_' so
// the name cannot leave the folder; "a/b:c" becomes "a_b_c.ini". Because of this, "a/b" and "a:b"
// map to the same file.
std::string OptionsStore::FileOf(const std::string& OptionsName) const {
  std::string n;
  for (char c : OptionsName) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
              c == '-' || c == '.';
    n += ok ? c : '_';
  }
  // An empty name, or one made only of dots, gets a leading underscore: "" gives "_.ini" and ".."
  // gives "_...ini".
  if (n.empty() || n.find_first_not_of('.') == std::string::npos) n = "_" + n;
  return folder_ + n + ".ini";
}

namespace {
// Fingerprints a file by device, inode, size, and mtime and ctime with nanoseconds. Because lstat
// is used, a symlink, like any other non-regular file, gets no stamp, which sends Flush down its
// merge path.
std::optional<std::vector<long long>> StampOf(const std::string& Path) {
  struct stat st {};
  if (::lstat(Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return std::vector<long long>{static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
                                static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                                static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
                                static_cast<long long>(st.st_ctim.tv_nsec)};
}
}  // namespace

// Returns the cached entry for the name, matched case-insensitively, and loads it on first use;
// the entry keeps the spelling of the first call.
OptionsStore::File& OptionsStore::Get(const std::string& OptionsName, const std::string& LegacyIniFile) {
  std::string id = UpperAscii(OptionsName);
  auto it = files_.find(id);
  if (it != files_.end()) return it->second;
  File f;
  f.Name = OptionsName;
  std::string path = FileOf(OptionsName);
  std::error_code ec;
  // A dangling symlink still counts as present, so it goes through Load (which may refuse it)
  // instead of falling back to the legacy file.
  if (fs::exists(path, ec) || fs::is_symlink(path, ec)) {
    // Unreadable lines are skipped; a refused file reads as empty and is left as it is.
    auto before = StampOf(path);
    if (std::string err; !f.Data.Load(path, &err)) {
      f.Refused = err;
      std::fprintf(stderr, "pcbhost: the options file is refused: %s\n", err.c_str());
    } else {
      if (before && before == StampOf(path)) f.Stamp = before;  // nothing replaced it while it was read
      // Lines that are no options are dropped by the next save: said once, with what is kept.
      if (size_t bad = f.Data.UnreadableLines(); bad > 0) {
        const size_t kept = f.Data.SectionCount();
        std::fprintf(stderr,
                     "pcbhost: the options file \"%s\" could not be read in full: %zu line%s %s not options (the "
                     "first is line %zu); %s kept, and the rest is dropped when the options are saved\n",
                     path.c_str(), bad, bad == 1 ? "" : "s", bad == 1 ? "is" : "are", f.Data.FirstUnreadableLine(),
                     kept == 0 ? std::string("nothing could be read, so nothing is").c_str()
                               : ("the " + std::to_string(kept) + " section" + (kept == 1 ? "" : "s") +
                                  " that could be read " + (kept == 1 ? "is" : "are"))
                                     .c_str());
      }
    }
  } else if (!LegacyIniFile.empty() && fs::is_regular_file(LocalPath(LegacyIniFile), ec)) {
    // Legacy values go into Data but not into Changes. They reach disk only once a write makes the
    // entry dirty, and only if the options file still does not exist at flush time. Load errors
    // here are ignored.
    f.Data.Load(LocalPath(LegacyIniFile), nullptr);
  }
  return files_.emplace(id, std::move(f)).first->second;
}

bool OptionsStore::Exists(const std::string& OptionsName, const std::string& LegacyIniFile) {
  std::error_code ec;
  auto it = files_.find(UpperAscii(OptionsName));
  if (it != files_.end() && (it->second.Dirty || !it->second.Data.Empty())) return true;
  if (fs::exists(FileOf(OptionsName), ec)) return true;
  return !LegacyIniFile.empty() && fs::is_regular_file(LocalPath(LegacyIniFile), ec);
}

// A missing key gives nullopt, which is kept distinct from an empty value.
std::optional<std::string> OptionsStore::ReadRaw(const std::string& OptionsName, const std::string& Section,
                                                 const std::string& Key, const std::string& LegacyIniFile) {
  if (const std::string* v = Get(OptionsName, LegacyIniFile).Data.Find(Section, Key)) return *v;
  return std::nullopt;
}

void OptionsStore::WriteRaw(const std::string& OptionsName, const std::string& Section, const std::string& Key,
                            const std::string& Value) {
  // No legacy path is passed, so a name first touched by a write never picks up legacy values.
  File& f = Get(OptionsName, {});
  f.Data.Set(Section, Key, Value);
  // Section and key are joined by a newline after upper-casing, so differently cased spellings of
  // one key share one change. That change keeps the first spelling and the latest value.
  std::string id = UpperAscii(Section) + '\n' + UpperAscii(Key);
  if (auto it = f.ChangeIndex.find(id); it != f.ChangeIndex.end()) {
    f.Changes[it->second].Value = Value;
  } else {
    f.ChangeIndex.emplace(id, f.Changes.size());
    f.Changes.push_back({Section, Key, Value});
  }
  f.Dirty = true;
}

bool OptionsStore::ReadBoolean(const std::string& O, const std::string& S, const std::string& K, bool Default) {
  bool v = Default;
  // On failure Default is returned explicitly, whatever the parser may have done to v.
  if (auto raw = ReadRaw(O, S, K); !raw || !ParseBoolean(*raw, &v)) return Default;
  return v;
}
double OptionsStore::ReadDouble(const std::string& O, const std::string& S, const std::string& K, double Default) {
  double v = Default;
  if (auto raw = ReadRaw(O, S, K); !raw || !ParseDouble(*raw, &v)) return Default;
  return v;
}
int32_t OptionsStore::ReadInteger(const std::string& O, const std::string& S, const std::string& K,
                                  int32_t Default) {
  int32_t v = Default;
  if (auto raw = ReadRaw(O, S, K); !raw || !ParseInteger(*raw, &v)) return Default;
  return v;
}
std::string OptionsStore::ReadString(const std::string& O, const std::string& S, const std::string& K,
                                     const std::string& Default) {
  auto raw = ReadRaw(O, S, K);
  return raw ? *raw : Default;
}
void OptionsStore::WriteBoolean(const std::string& O, const std::string& S, const std::string& K, bool Value) {
  // Stored as -1 or 0, which ParseBoolean reads back through ParseInteger.
  WriteRaw(O, S, K, Value ? "-1" : "0");
}
void OptionsStore::WriteDouble(const std::string& O, const std::string& S, const std::string& K, double Value) {
  WriteRaw(O, S, K, FormatDouble(Value));
}
void OptionsStore::WriteInteger(const std::string& O, const std::string& S, const std::string& K, int32_t Value) {
  WriteRaw(O, S, K, std::to_string(Value));
}
void OptionsStore::WriteString(const std::string& O, const std::string& S, const std::string& K,
                               const std::string& Value) {
  WriteRaw(O, S, K, Value);
}

void OptionsStore::EraseSection(const std::string& OptionsName, const std::string& Section) {
  File& f = Get(OptionsName, {});
  f.Data.EraseSection(Section);
  // Values of the section written before are gone with it; the erasure itself is a change, so
  // that the section also leaves the file on disk.
  const std::string upper = UpperAscii(Section);
  std::vector<File::Change> kept;
  for (auto& c : f.Changes)
    if (UpperAscii(c.Section) != upper) kept.push_back(std::move(c));
  // The erase marker goes after the surviving changes. A later write to the same section is
  // appended after it, so the replay in Flush erases first and then sets.
  kept.push_back({Section, {}, {}, true});
  f.Changes = std::move(kept);
  f.ChangeIndex.clear();
  // The index is rebuilt because filtering shifted positions. Erase markers are left out, so a
  // later write can never overwrite one.
  for (size_t i = 0; i < f.Changes.size(); ++i)
    if (!f.Changes[i].EraseSection)
      f.ChangeIndex.emplace(UpperAscii(f.Changes[i].Section) + '\n' + UpperAscii(f.Changes[i].Key), i);
  f.Dirty = true;
}

namespace {

// An exclusive lock on the folder's lock file for as long as it lives; Fd < 0 when none could
// be taken (the save then goes on without it).
struct FolderLock {
  // Stays -1 when the file could not be opened, was not a regular file, or could not be locked.
  int Fd = -1;
  explicit FolderLock(const std::string& Folder) {
    // Beside the folder, so that the folder holds nothing but options files.
    std::string path = Folder.size() > 1 ? Folder.substr(0, Folder.size() - 1) + ".lock" : Folder + ".options.lock";
    // O_NOFOLLOW refuses a symlink at this path, and the fstat check below rejects any other
    // non-regular file.
    Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st {};
    if (Fd >= 0 && (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(Fd);
      Fd = -1;
    }
    // Held only while a file is written; a holder that never lets go (a stopped process) is
    // not waited for beyond ten seconds: the save then goes on without the lock.
    for (int tries = 0; Fd >= 0 && ::flock(Fd, LOCK_EX | LOCK_NB) != 0; ++tries) {
      // Only "would block" and an interrupted call are retried, at 10 ms intervals; the thousandth
      // retry gives up.
      if ((errno != EWOULDBLOCK && errno != EINTR) || tries == 1000) {
        ::close(Fd);
        Fd = -1;
        break;
      }
      ::usleep(10000);
    }
  }
  ~FolderLock() {
    if (Fd >= 0) ::close(Fd);
  }
};

}  // namespace

// Returns true only when every dirty file was saved. Error receives just the first failure
// message, and only if it was empty. A file that fails keeps its changes and stays dirty, so a
// later Flush tries again. When nothing is dirty, not even the folder is created.
bool OptionsStore::Flush(std::string* Error) {
  bool ok = true;
  auto fail = [&](const std::string& err) {
    ok = false;
    if (Error && Error->empty()) *Error = err;
  };
  bool any = false;
  for (auto& entry : files_) any = any || entry.second.Dirty;
  if (!any) return true;
  std::error_code ec;
  // The error from creating the folder is not checked here.
  fs::create_directories(folder_, ec);
  FolderLock lock(folder_);
  for (auto& [id, f] : files_) {
    if (!f.Dirty) continue;
    std::string path = FileOf(f.Name);
    // A file refused at load time is never written over.
    if (!f.Refused.empty()) {
      fail("not saved over a refused file: " + f.Refused);
      continue;
    }
    std::string err;
    // The cached stamp equals the file's current one, so no other writer has replaced or modified
    // it since.
    if (f.Stamp && f.Stamp == StampOf(path)) {
      // Nobody saved since this store read or wrote the file: its data, changes included, is
      // what the file is to become.
      if (f.Data.Save(path, &err, false)) {
        f.Stamp = StampOf(path);
        f.Changes.clear();
        f.ChangeIndex.clear();
        f.Dirty = false;
      } else {
        fail(err);
      }
      continue;
    }
    // What other hosts saved meanwhile, with this store's own changes on top.
    IniData merged;
    if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) {
      merged = f.Data;  // the first save, perhaps of values taken from a legacy file
    } else if (!merged.Load(path, &err)) {
      fail("not saved over a refused file: " + err);
      continue;
    }
    // Changes are replayed in recorded order, so an erase followed by a set leaves only the set.
    for (const auto& change : f.Changes) {
      if (change.EraseSection) merged.EraseSection(change.Section);
      else merged.Set(change.Section, change.Key, change.Value);
    }
    if (merged.Save(path, &err, false)) {
      f.Stamp = StampOf(path);
      // The merged data becomes the cache, so later reads also see values other processes saved.
      f.Data = std::move(merged);
      f.Changes.clear();
      f.ChangeIndex.clear();
      f.Dirty = false;
    } else {
      fail(err);
    }
  }
  return ok;
}

// Drops every cached entry, unsaved changes included, without saving; the next access reloads from
// disk.
void OptionsStore::Forget() { files_.clear(); }

// "class" is needed because this member function's name hides the class Manager. Each call makes a
// new object.
IPtr<IOptionsManager> OptionsStore::Manager() { return IPtr<IOptionsManager>(new class Manager(this)); }

// Seventeen significant digits let any double read back exactly; 0.1 is written as
// "0.10000000000000001".
std::string OptionsStore::FormatDouble(double Value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::general, 17);
  return std::string(buf, r.ptr);
}

// Surrounding whitespace is trimmed and one leading '+' is skipped, since from_chars rejects it.
// The whole text must be consumed: " +2 " gives 2, "1.5x" fails, and an out-of-range value fails.
bool OptionsStore::ParseDouble(const std::string& Text, double* Value) {
  std::string t = Trim(Text);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  *Value = v;
  return true;
}

// Parsed as 64-bit so the range check catches values just past int32: "2147483648" fails and
// "-2147483648" succeeds. Only decimal is accepted, so "0x10" fails.
bool OptionsStore::ParseInteger(const std::string& Text, int32_t* Value) {
  std::string t = Trim(Text);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  int64_t v = 0;
  auto r = std::from_chars(b, t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < INT32_MIN || v > INT32_MAX) return false;
  *Value = static_cast<int32_t>(v);
  return true;
}

// Accepts True and False in any case, then any integer, with nonzero meaning true: "-1" is true
// and "yes" fails.
bool OptionsStore::ParseBoolean(const std::string& Text, bool* Value) {
  std::string t = Trim(Text);
  if (SameTextAscii(t, "True")) {
    *Value = true;
    return true;
  }
  if (SameTextAscii(t, "False")) {
    *Value = false;
    return true;
  }
  int32_t i = 0;
  if (!ParseInteger(t, &i)) return false;
  *Value = i != 0;
  return true;
}

}  // namespace pcbhost
