#include "pcbhost/IniData.h"

#include "hostapi/RegularFile.h"
#include "hostapi/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace pcbhost {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = Upper(c);
  return r;
}

// Control characters and the backslash become \xHH (and "=" / "[" / "]" where they would be read
// as structure), so any text survives a write and a read. Appended to Out; a text that needs
// nothing escaped is appended whole.
bool NeedsEscape(unsigned char c, size_t i, size_t n, bool isKey, bool isSection) {
  return c < 0x20 || c == 0x7F || c == '\\' || (isKey && c == '=') || (isSection && c == ']') ||
         ((isKey || isSection) && i == 0 && (c == '[' || c == ';' || c == '#')) ||
         ((i == 0 || i + 1 == n) && c == ' ');
}

// Characters that need escaping wherever they stand in a key (1), a section name (2) or a
// value (4); the first and last characters are looked at on their own.
struct EscapeTable {
  uint8_t Mask[256] = {};
  EscapeTable() {
    for (int c = 0; c < 0x20; ++c) Mask[c] = 7;
    Mask[0x7F] = Mask[static_cast<unsigned char>('\\')] = 7;
    Mask[static_cast<unsigned char>('=')] |= 1;
    Mask[static_cast<unsigned char>(']')] |= 2;
  }
};
const EscapeTable kEscape;

void AppendEscaped(std::string& out, const std::string& s, bool isKey, bool isSection) {
  const size_t n = s.size();
  const uint8_t bit = isKey ? 1 : isSection ? 2 : 4;
  size_t i = 0;
  if (n > 0 && !NeedsEscape(static_cast<unsigned char>(s[0]), 0, n, isKey, isSection) &&
      !NeedsEscape(static_cast<unsigned char>(s[n - 1]), n - 1, n, isKey, isSection)) {
    i = 1;
    while (i + 1 < n && !(kEscape.Mask[static_cast<unsigned char>(s[i])] & bit)) ++i;
    if (i + 1 >= n) {
      out += s;
      return;
    }
  }
  while (i < n && !NeedsEscape(static_cast<unsigned char>(s[i]), i, n, isKey, isSection)) ++i;
  if (i == n) {
    out += s;
    return;
  }
  out.append(s, 0, i);
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (NeedsEscape(c, i, n, isKey, isSection)) {
      static const char hex[] = "0123456789ABCDEF";
      const char esc[4] = {'\\', 'x', hex[c >> 4], hex[c & 15]};
      out.append(esc, 4);
    } else {
      out += static_cast<char>(c);
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Upper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      int h = HexDigit(s[i + 2]), l = HexDigit(s[i + 3]);
      if (h >= 0 && l >= 0) {
        r += static_cast<char>(h * 16 + l);
        i += 3;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// One line of text_: its stretch without the line end, and where the next begins.
struct Line {
  size_t Begin, End, Next;
};
Line LineAt(const std::string& text, size_t pos, size_t limit) {
  size_t end = text.find('\n', pos);
  if (end == std::string::npos || end > limit) end = limit;
  Line l{pos, end, end + 1};
  if (l.End > l.Begin && text[l.End - 1] == '\r') --l.End;
  while (l.Begin < l.End && (text[l.Begin] == ' ' || text[l.Begin] == '\t')) ++l.Begin;
  return l;
}

// The raw key and value of an option line (blanks around them removed); False for a line that
// is no option.
bool SplitOption(const std::string& text, const Line& l, size_t& keyBegin, size_t& keyEnd, size_t& valueBegin,
                 size_t& valueEnd) {
  const void* eq = std::memchr(text.data() + l.Begin, '=', l.End - l.Begin);
  if (!eq) return false;
  const size_t at = static_cast<size_t>(static_cast<const char*>(eq) - text.data());
  auto blank = [&](size_t i) { return text[i] == ' ' || text[i] == '\t'; };
  keyBegin = l.Begin;
  keyEnd = at;
  while (keyEnd > keyBegin && blank(keyEnd - 1)) --keyEnd;
  valueBegin = at + 1;
  valueEnd = l.End;
  while (valueBegin < valueEnd && blank(valueBegin)) ++valueBegin;
  while (valueEnd > valueBegin && blank(valueEnd - 1)) --valueEnd;
  return keyEnd > keyBegin;
}

bool IsComment(char c) { return c == ';' || c == '#'; }

}  // namespace

std::string IniData::KeyIndexOf(const std::string& Key) const { return caseSensitiveKeys_ ? Key : UpperAscii(Key); }

bool IniData::SameKey(const std::string& A, const std::string& B) const {
  return caseSensitiveKeys_ ? A == B : SameTextAscii(A, B);
}

bool SameTextAscii(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (Upper(A[i]) != Upper(B[i])) return false;
  return true;
}

namespace {

// Temporary files an earlier save of Name left in Dir when its process was killed: the target
// was never touched, so they go, unless a running save (of any process) still holds them.
// Looked for once per file and process.
void RemoveStaleTemporaries(const std::string& Dir, const std::string& Name) {
  static std::mutex lock;
  static std::set<std::string> done;
  {
    std::lock_guard<std::mutex> g(lock);
    if (!done.insert(Dir + "/" + Name).second) return;
  }
  const std::string prefix = "." + Name + ".";
  DIR* d = ::opendir(Dir.c_str());
  if (!d) return;
  while (struct dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = (Dir == "/" ? std::string() : Dir) + "/" + entry;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

bool WriteFileAtomically(const std::string& Path, const std::string& Content, std::string* Error, bool Sync) {
  return WriteFileAtomically(Path, std::vector<std::string_view>{Content}, Error, Sync);
}

bool WriteFileAtomically(const std::string& Path, const std::vector<std::string_view>& Pieces, std::string* Error,
                         bool Sync) {
  auto fail = [&](const std::string& what) {
    if (Error) *Error = what + " " + hostapi::QuotedPath(Path) + ": " + std::strerror(errno);
    return false;
  };
  if (std::string why; !hostapi::CheckWriteTarget(Path, &why)) {
    if (Error) *Error = why;
    return false;
  }
  std::string dir = ".";
  std::string name = Path;
  if (auto p = Path.rfind('/'); p != std::string::npos) {
    dir = p == 0 ? "/" : Path.substr(0, p);
    name = Path.substr(p + 1);
  }
  RemoveStaleTemporaries(dir, name);
  std::string tmpl = (dir == "/" ? std::string() : dir) + "/." + name + ".XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return fail("Cannot create a temporary file beside");
  std::string tmp(buf.data());
  // Taken away by a signal that stops the process; marked as in use, so that another process's
  // clean-up leaves it alone until it is renamed (the copy of the descriptor holds the mark
  // past the close that reports the write's errors).
  hostapi::LiveTempFile live(tmp);
  ::flock(fd, LOCK_EX);
  int held = ::dup(fd);
  auto drop = [&] {
    int e = errno;
    ::unlink(tmp.c_str());
    if (held >= 0) ::close(held);
    errno = e;
  };
  // The pieces go out in batches of one call each; a short write goes on where it stopped.
  size_t next = 0, done = 0;  // the piece the batch starts with, and the bytes of it written
  while (next < Pieces.size()) {
    struct iovec iov[256];
    int count = 0;
    for (size_t i = next; i < Pieces.size() && count < 256; ++i) {
      const size_t skip = i == next ? done : 0;
      if (Pieces[i].size() == skip) continue;
      iov[count++] = {const_cast<char*>(Pieces[i].data() + skip), Pieces[i].size() - skip};
    }
    if (count == 0) break;
    ssize_t n = ::writev(fd, iov, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      drop();
      return fail("Cannot write");
    }
    size_t left = static_cast<size_t>(n);
    while (next < Pieces.size() && left >= Pieces[next].size() - done) {
      left -= Pieces[next].size() - done;
      ++next;
      done = 0;
    }
    done += left;
  }
  // Readable like any new file once complete.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  mode_t mode = (::stat(Path.c_str(), &st) == 0) ? (st.st_mode & 07777) : (0666 & ~mask);
  if (::fchmod(fd, mode) != 0 || (Sync && ::fsync(fd) != 0)) {
    int e = errno;
    ::close(fd);
    errno = e;
    drop();
    return fail("Cannot write");
  }
  if (::close(fd) != 0) {
    drop();
    return fail("Cannot write");
  }
  if (::rename(tmp.c_str(), Path.c_str()) != 0) {
    drop();
    return fail("Cannot replace");
  }
  if (held >= 0) ::close(held);
  return true;
}

bool IniData::Load(const std::string& Path, std::string* Error) {
  Parse(std::string());
  // Opened without blocking and checked to be a file first: a FIFO in place of a settings
  // file must not hang the host.
  hostapi::FileOpenResult result{};
  std::string text, why;
  if (!hostapi::ReadRegularFile(Path, text, MaxFileSize, &why, &result)) {
    if (result == hostapi::FileOpenResult::Missing) return true;  // a missing file is an empty one
    if (Error) *Error = why;
    return false;
  }
  Parse(std::move(text));
  return true;
}

namespace {

uint64_t NameHash(const std::string& Name) {
  uint64_t h = 1469598103934665603ull;
  for (char c : Name) h = (h ^ static_cast<unsigned char>(Upper(c))) * 1099511628211ull;
  return h;
}

}  // namespace

void IniData::IndexSection(size_t Index) const {
  if ((Index + 1) * 2 > sectionSlots_.size()) {
    // Grown to twice the sections, and every section placed again.
    sectionSlots_.assign(std::max<size_t>(64, sectionSlots_.size() * 2), 0);
    while (sectionSlots_.size() < (Index + 1) * 2) sectionSlots_.resize(sectionSlots_.size() * 2);
    for (size_t i = 0; i < Index; ++i) IndexSection(i);
  }
  const size_t mask = sectionSlots_.size() - 1;
  for (size_t at = NameHash(sections_[Index].Name) & mask;; at = (at + 1) & mask) {
    if (sectionSlots_[at] == 0) {
      sectionSlots_[at] = static_cast<uint32_t>(Index + 1);
      return;
    }
    if (SameTextAscii(sections_[sectionSlots_[at] - 1].Name, sections_[Index].Name)) {
      sharedNames_ = true;  // the first of a name wins
      return;
    }
  }
}

void IniData::UnindexSection(size_t Index) const {
  const size_t mask = sectionSlots_.size() - 1;
  size_t gap = NameHash(sections_[Index].Name) & mask;
  while (sectionSlots_[gap] != Index + 1) gap = (gap + 1) & mask;
  // Sections further along the run move into the hole where their own slot allows, so that
  // every lookup still finds its section before a free slot.
  for (size_t j = (gap + 1) & mask; sectionSlots_[j] != 0; j = (j + 1) & mask) {
    const size_t home = NameHash(sections_[sectionSlots_[j] - 1].Name) & mask;
    const bool staysAfterGap = gap <= j ? (home > gap && home <= j) : (home > gap || home <= j);
    if (!staysAfterGap) {
      sectionSlots_[gap] = sectionSlots_[j];
      gap = j;
    }
  }
  sectionSlots_[gap] = 0;
}

size_t IniData::FindOrAddSection(std::string Name) const {
  // One probe finds the section or the free slot a new one takes.
  if (!indexed_ || (sections_.size() + 1) * 2 > sectionSlots_.size()) {
    const size_t found = SectionIndex(Name);
    return found != std::string::npos ? found : NewSection(Name);
  }
  const size_t mask = sectionSlots_.size() - 1;
  size_t at = NameHash(Name) & mask;
  for (; sectionSlots_[at] != 0; at = (at + 1) & mask)
    if (SameTextAscii(sections_[sectionSlots_[at] - 1].Name, Name)) return sectionSlots_[at] - 1;
  const size_t s = sections_.size();
  sections_.push_back({std::move(Name), {}});
  unread_.emplace_back();
  sectionSlots_[at] = static_cast<uint32_t>(s + 1);
  return s;
}

size_t IniData::NewSection(const std::string& Name) const {
  const size_t s = sections_.size();
  sections_.push_back({Name, {}});
  unread_.emplace_back();
  IndexSection(s);
  return s;
}

void IniData::Parse(std::string Text) {
  text_ = std::move(Text);
  sections_.clear();
  unread_.clear();
  moreUnread_.clear();
  sectionSlots_.clear();
  keyIndex_.clear();
  indexed_ = true;
  sharedNames_ = false;
  unreadable_ = firstUnreadable_ = 0;
  // Room for the sections of the text and a few more that a run adds.
  size_t headers = 0;
  for (const char *p = text_.data(), *e = p + text_.size(); (p = static_cast<const char*>(std::memchr(p, '[', e - p))); ++p)
    if (p == text_.data() || p[-1] == '\n') ++headers;
  const size_t room = headers + headers / 8 + 16;
  sections_.reserve(room);
  unread_.reserve(room);
  const size_t slots = std::max<size_t>(64, std::bit_ceil(room * 2));
  sectionSlots_.reserve(slots);
  hostapi::PrefaultForWrite(sections_.data(), room * sizeof(Section));
  hostapi::PrefaultForWrite(unread_.data(), room * sizeof(Unread));
  hostapi::PrefaultForWrite(sectionSlots_.data(), slots * sizeof(uint32_t));
  sectionSlots_.assign(slots, 0);
  size_t number = 0;
  auto unreadable = [&] {
    if (unreadable_++ == 0) firstUnreadable_ = number;
  };
  // Only split into sections here: a section's lines are read when it is first looked at.
  size_t cur = std::string::npos;
  size_t* end = nullptr;  // the end of the current stretch of the current section
  bool* clean = nullptr;  // whether the current stretch is clean so far (null: it has more stretches)
  bool gap = false;       // a line that is no option since the stretch's last option
  size_t pos = 0;
  const char* const d = text_.data();
  const size_t size = text_.size();
  while (pos < size) {
    // The common line, "key=value" as a save writes it, in a clean stretch: taken at once.
    if (clean && *clean && !gap && d[pos] != '[' && d[pos] != ' ' && d[pos] != '\t' && d[pos] != '\n' &&
        d[pos] != '\r' && !IsComment(d[pos])) {
      const char* nl = static_cast<const char*>(std::memchr(d + pos, '\n', size - pos));
      const size_t lineEnd = nl ? static_cast<size_t>(nl - d) : size;
      if (const char* eq = static_cast<const char*>(std::memchr(d + pos, '=', lineEnd - pos)); eq && eq != d + pos) {
        const size_t at = static_cast<size_t>(eq - d);
        const char before = d[at - 1], after = at + 1 < lineEnd ? d[at + 1] : '\0', last = d[lineEnd - 1];
        if (before != ' ' && before != '\t' && after != ' ' && after != '\t' && last != ' ' && last != '\t' &&
            last != '\r') {
          ++number;
          pos = lineEnd + 1;
          *end = std::min(pos, size);
          continue;
        }
      }
    }
    const size_t lineStart = pos;
    const Line l = LineAt(text_, pos, text_.size());
    ++number;
    pos = l.Next;
    if (l.Begin == l.End || IsComment(text_[l.Begin])) {
      gap = true;
      continue;
    }
    if (text_[l.Begin] == '[') {
      const size_t close = text_.rfind(']', l.End - 1);
      if (close == std::string::npos || close <= l.Begin) {
        cur = std::string::npos;  // malformed header: its lines are skipped
        end = nullptr;
        clean = nullptr;
        unreadable();
        continue;
      }
      // Most names need neither trimming nor unescaping: taken as they stand.
      size_t nb = l.Begin + 1, ne = close;
      while (nb < ne && (text_[nb] == ' ' || text_[nb] == '\t')) ++nb;
      while (ne > nb && (text_[ne - 1] == ' ' || text_[ne - 1] == '\t')) --ne;
      std::string name = std::memchr(text_.data() + nb, '\\', ne - nb) ? Unescape(text_.substr(nb, ne - nb))
                                                                       : text_.substr(nb, ne - nb);
      cur = FindOrAddSection(std::move(name));
      // The lines that follow, up to the next header, are this section's.
      Unread& u = unread_[cur];
      gap = false;
      if (!u.Pending) {
        u = {pos, pos, true, true};
        end = &u.End;
        clean = &u.Clean;
      } else {
        auto& more = moreUnread_[cur];
        more.emplace_back(pos, pos);
        end = &more.back().second;
        clean = nullptr;
        u.Clean = false;
      }
      continue;
    }
    size_t kb, ke, vb, ve;
    if (cur == std::string::npos || !SplitOption(text_, l, kb, ke, vb, ve)) {
      unreadable();
      gap = true;
      continue;
    }
    if (clean && *clean && (gap || l.Begin != lineStart || ke + 1 != vb || ve != l.End || l.End != l.Next - 1))
      *clean = false;
    gap = false;
    *end = std::min(l.Next, text_.size());
  }
}

namespace {

// Calls Fn(keyBegin, keyEnd, valueBegin, valueEnd) for each option line in [Begin, End) of Text.
template <class F>
void ForEachOption(const std::string& Text, size_t Begin, size_t End, F&& Fn) {
  for (size_t pos = Begin; pos < End;) {
    const Line l = LineAt(Text, pos, End);
    pos = l.Next;
    size_t kb, ke, vb, ve;
    if (l.Begin != l.End && !IsComment(Text[l.Begin]) && SplitOption(Text, l, kb, ke, vb, ve)) Fn(kb, ke, vb, ve);
  }
}

}  // namespace

template <class F>
void IniData::ForEachUnreadOption(size_t Index, F&& Fn) const {
  ForEachOption(text_, unread_[Index].Begin, unread_[Index].End, Fn);
  if (auto m = moreUnread_.find(Index); m != moreUnread_.end())
    for (const auto& [begin, end] : m->second) ForEachOption(text_, begin, end, Fn);
}

void IniData::ReadSection(size_t Index) const {
  if (!unread_[Index].Pending) return;
  ForEachUnreadOption(Index, [&](size_t kb, size_t ke, size_t vb, size_t ve) {
    PutEntry(Index, Unescape(text_.substr(kb, ke - kb)), Unescape(text_.substr(vb, ve - vb)));
  });
  unread_[Index].Pending = false;
  moreUnread_.erase(Index);
}

size_t IniData::KeyPosition(size_t Section, const std::string& Key) const {
  if (auto k = keyIndex_.find(Section); k != keyIndex_.end()) {
    auto it = k->second.find(KeyIndexOf(Key));
    return it == k->second.end() ? std::string::npos : it->second;
  }
  const auto& entries = sections_[Section].Entries;
  for (size_t j = 0; j < entries.size(); ++j)
    if (SameKey(entries[j].Key, Key)) return j;
  return std::string::npos;
}

void IniData::PutEntry(size_t Section, std::string Key, std::string Value) const {
  auto& entries = sections_[Section].Entries;
  // A later value of a key wins, in the place of the first.
  if (size_t at = KeyPosition(Section, Key); at != std::string::npos) {
    entries[at].Value = std::move(Value);
    return;
  }
  entries.push_back({std::move(Key), std::move(Value)});
  if (auto k = keyIndex_.find(Section); k != keyIndex_.end()) {
    k->second.emplace(KeyIndexOf(entries.back().Key), entries.size() - 1);
  } else if (entries.size() > kIndexedKeys) {
    auto& keys = keyIndex_[Section];
    for (size_t j = 0; j < entries.size(); ++j) keys.emplace(KeyIndexOf(entries[j].Key), j);
  }
}

void IniData::ReadAll() const {
  for (size_t i = 0; i < sections_.size(); ++i) ReadSection(i);
}

const std::vector<IniData::Section>& IniData::Sections() const {
  ReadAll();
  return sections_;
}

std::vector<IniData::Section>& IniData::Sections() {
  ReadAll();
  indexed_ = false;
  return sections_;
}

namespace {

// The text of a save as pieces: stretches of the text that was read, which are written from
// where they lie, and what was made anew, kept in one buffer. Neighbouring pieces are joined.
class Pieces {
 public:
  explicit Pieces(const std::string& Read) : read_(Read) {}
  std::string& Own() { return own_; }
  // Text made anew was appended to Own() since the last call: recorded as a piece.
  void TakeOwn() {
    if (own_.size() == ownTaken_) return;
    if (!list_.empty() && list_.back().Own && list_.back().Begin + list_.back().Length == ownTaken_)
      list_.back().Length += own_.size() - ownTaken_;
    else
      list_.push_back({true, ownTaken_, own_.size() - ownTaken_});
    ownTaken_ = own_.size();
  }
  void Read(size_t Begin, size_t Length) {
    TakeOwn();
    if (Length == 0) return;
    if (!list_.empty() && !list_.back().Own && list_.back().Begin + list_.back().Length == Begin)
      list_.back().Length += Length;
    else
      list_.push_back({false, Begin, Length});
  }
  bool Empty() const { return list_.empty() && own_.empty(); }
  std::vector<std::string_view> Views() {
    TakeOwn();
    std::vector<std::string_view> v;
    v.reserve(list_.size());
    for (const Piece& p : list_) v.emplace_back((p.Own ? own_.data() : read_.data()) + p.Begin, p.Length);
    return v;
  }

 private:
  struct Piece {
    bool Own;
    size_t Begin, Length;
  };
  const std::string& read_;
  std::string own_;
  size_t ownTaken_ = 0;
  std::vector<Piece> list_;
};

}  // namespace

void IniData::AppendUnread(std::string& Out, size_t Index) const {
  ForEachUnreadOption(Index, [&](size_t kb, size_t ke, size_t vb, size_t ve) {
    Out.append(text_, kb, ke - kb);
    Out += '=';
    Out.append(text_, vb, ve - vb);
    Out += '\n';
  });
}

template <class P>
void IniData::Emit(P& Out) const {
  bool first = true;
  for (size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    const Unread& u = unread_[i];
    std::string& own = Out.Own();
    // A header as the save writes it that stands so in the text, with its clean lines after it,
    // is written from there.
    if (u.Pending && u.Clean) {
      const size_t at = own.size();
      if (!first) own += '\n';
      own += '[';
      AppendEscaped(own, s.Name, false, true);
      own += "]\n";
      const size_t header = own.size() - at;
      if (u.Begin >= header && text_.compare(u.Begin - header, header, own, at, header) == 0) {
        own.resize(at);
        Out.Read(u.Begin - header, u.End - u.Begin + header);
      } else {
        Out.Read(u.Begin, u.End - u.Begin);
      }
      if (u.End > u.Begin && text_[u.End - 1] != '\n') Out.Own() += '\n';
      first = false;
      continue;
    }
    if (!first) own += '\n';
    first = false;
    own += '[';
    AppendEscaped(own, s.Name, false, true);
    own += "]\n";
    // Lines never read go out as they came, option lines only.
    if (u.Pending) {
      AppendUnread(own, i);
      continue;
    }
    for (const auto& e : s.Entries) {
      AppendEscaped(own, e.Key, true, false);
      own += '=';
      AppendEscaped(own, e.Value, false, false);
      own += '\n';
    }
  }
}

std::string IniData::Format() const {
  Pieces p(text_);
  Emit(p);
  std::string out;
  const std::vector<std::string_view> views = p.Views();
  size_t size = 0;
  for (const auto& v : views) size += v.size();
  out.reserve(size);
  for (const auto& v : views) out += v;
  return out;
}

bool IniData::Save(const std::string& Path, std::string* Error, bool Sync) const {
  // Written from the pieces: a large store is not copied into one text first.
  Pieces p(text_);
  Emit(p);
  return WriteFileAtomically(Path, p.Views(), Error, Sync);
}

void IniData::Reindex() const {
  sectionSlots_.clear();
  keyIndex_.clear();
  sharedNames_ = false;
  unread_.resize(sections_.size());
  for (size_t i = 0; i < sections_.size(); ++i) {
    IndexSection(i);
    const auto& entries = sections_[i].Entries;
    if (entries.size() > kIndexedKeys) {
      auto& keys = keyIndex_[i];
      for (size_t j = 0; j < entries.size(); ++j) keys.emplace(KeyIndexOf(entries[j].Key), j);
    }
  }
  indexed_ = true;
}

size_t IniData::SectionIndex(const std::string& Name) const {
  if (!indexed_) Reindex();
  if (sectionSlots_.empty()) return std::string::npos;
  const size_t mask = sectionSlots_.size() - 1;
  for (size_t at = NameHash(Name) & mask; sectionSlots_[at] != 0; at = (at + 1) & mask)
    if (SameTextAscii(sections_[sectionSlots_[at] - 1].Name, Name)) return sectionSlots_[at] - 1;
  return std::string::npos;
}

size_t IniData::EntryIndex(size_t Section, const std::string& Key) const {
  if (!indexed_) Reindex();
  ReadSection(Section);
  return KeyPosition(Section, Key);
}

const std::string* IniData::Find(const std::string& Section, const std::string& Key) const {
  size_t s = SectionIndex(Section);
  if (s == std::string::npos) return nullptr;
  size_t e = EntryIndex(s, Key);
  return e == std::string::npos ? nullptr : &sections_[s].Entries[e].Value;
}

void IniData::Set(const std::string& SectionName, const std::string& Key, const std::string& Value) {
  size_t s = SectionIndex(SectionName);
  if (s == std::string::npos) s = NewSection(SectionName);
  ReadSection(s);
  PutEntry(s, Key, Value);
}

bool IniData::EraseKey(const std::string& SectionName, const std::string& Key) {
  size_t s = SectionIndex(SectionName);
  if (s == std::string::npos) return false;
  size_t e = EntryIndex(s, Key);
  if (e == std::string::npos) return false;
  auto& entries = sections_[s].Entries;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(e));
  // Only this section's keys moved.
  if (auto k = keyIndex_.find(s); k != keyIndex_.end()) {
    k->second.clear();
    for (size_t j = 0; j < entries.size(); ++j) k->second.emplace(KeyIndexOf(entries[j].Key), j);
  }
  return true;
}

bool IniData::HasSection(const std::string& SectionName) const { return SectionIndex(SectionName) != std::string::npos; }

void IniData::AddSection(const std::string& SectionName) {
  if (SectionIndex(SectionName) == std::string::npos) NewSection(SectionName);
}

bool IniData::EraseSection(const std::string& SectionName) {
  size_t s = SectionIndex(SectionName);
  if (s == std::string::npos) return false;
  // The lookup follows the sections down by one instead of being built again: a large store
  // of which a run erases and writes a section is not hashed anew.
  if (sharedNames_) {
    indexed_ = false;  // a name further down, hidden by this one, is found after a rebuild
  } else {
    UnindexSection(s);
    for (uint32_t& slot : sectionSlots_)
      if (slot > s + 1) --slot;
  }
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(s));
  unread_.erase(unread_.begin() + static_cast<std::ptrdiff_t>(s));
  // What is kept by section moves with its section.
  auto shift = [s](auto& bySection) {
    std::remove_reference_t<decltype(bySection)> moved;
    for (auto& [i, kept] : bySection)
      if (i != s) moved.emplace(i > s ? i - 1 : i, std::move(kept));
    bySection = std::move(moved);
  };
  shift(moreUnread_);
  shift(keyIndex_);
  return true;
}

}  // namespace pcbhost
