#include "pcbhost/IniData.h"

#include "hostapi/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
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
// as structure), so any text survives a write and a read.
std::string Escape(const std::string& s, bool isKey, bool isSection) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    bool esc = c < 0x20 || c == 0x7F || c == '\\' || (isKey && c == '=') || (isSection && c == ']') ||
               ((isKey || isSection) && i == 0 && (c == '[' || c == ';' || c == '#')) ||
               ((i == 0 || i + 1 == s.size()) && c == ' ');
    if (esc) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      r += buf;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Upper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Blanks around a raw key, value or section name are layout, not content.
std::string TrimRaw(const std::string& s) {
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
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

}  // namespace

bool SameTextAscii(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (Upper(A[i]) != Upper(B[i])) return false;
  return true;
}

bool WriteFileAtomically(const std::string& Path, const std::string& Content, std::string* Error, bool Sync) {
  auto fail = [&](const std::string& what) {
    if (Error) *Error = what + " (" + Path + "): " + std::strerror(errno);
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
  std::string tmpl = (dir == "/" ? std::string() : dir) + "/." + name + ".XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0) return fail("Cannot create a temporary file");
  std::string tmp(buf.data());
  const char* p = Content.data();
  size_t left = Content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = e;
      return fail("Cannot write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Readable like any new file once complete.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  mode_t mode = (::stat(Path.c_str(), &st) == 0) ? (st.st_mode & 07777) : (0666 & ~mask);
  if (::fchmod(fd, mode) != 0 || (Sync && ::fsync(fd) != 0) || ::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return fail("Cannot write");
  }
  if (::rename(tmp.c_str(), Path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return fail("Cannot replace");
  }
  return true;
}

bool IniData::Load(const std::string& Path, std::string* Error) {
  sections_.clear();
  // Opened without blocking and checked to be a file first: a FIFO in place of a settings
  // file must not hang the host.
  hostapi::FileOpenResult result{};
  std::string text, why;
  if (!hostapi::ReadRegularFile(Path, text, MaxFileSize, &why, &result)) {
    if (result == hostapi::FileOpenResult::Missing) return true;  // a missing file is an empty one
    if (Error) *Error = why;
    return false;
  }
  Parse(text);
  return true;
}

void IniData::Parse(const std::string& Text) {
  sections_.clear();
  sectionIndex_.clear();
  keyIndex_.clear();
  indexed_ = true;
  size_t cur = std::string::npos;
  size_t pos = 0;
  std::string line;
  while (pos < Text.size()) {
    size_t end = Text.find('\n', pos);
    if (end == std::string::npos) end = Text.size();
    line.assign(Text, pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    line.erase(0, first);
    if (line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      auto close = line.rfind(']');
      if (close == std::string::npos || close == 0) {
        cur = std::string::npos;  // malformed header: its lines are skipped
        continue;
      }
      std::string name = Unescape(TrimRaw(line.substr(1, close - 1)));
      cur = SectionIndex(name);
      if (cur == std::string::npos) {
        cur = sections_.size();
        sectionIndex_.emplace(UpperAscii(name), cur);
        keyIndex_.emplace_back();
        sections_.push_back({name, {}});
      }
      continue;
    }
    if (cur == std::string::npos) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Unescape(TrimRaw(line.substr(0, eq)));
    std::string value = Unescape(TrimRaw(line.substr(eq + 1)));
    if (key.empty()) continue;
    auto& entries = sections_[cur].Entries;
    auto [it, added] = keyIndex_[cur].emplace(UpperAscii(key), entries.size());
    if (added)
      entries.push_back({std::move(key), std::move(value)});
    else
      entries[it->second].Value = std::move(value);  // a later line of the same key wins
  }
}

std::string IniData::Format() const {
  std::string out;
  for (const auto& s : sections_) {
    if (!out.empty()) out += '\n';
    out += '[';
    out += Escape(s.Name, false, true);
    out += "]\n";
    // Appended piece by piece: a large store is formatted on every save.
    for (const auto& e : s.Entries) {
      out += Escape(e.Key, true, false);
      out += '=';
      out += Escape(e.Value, false, false);
      out += '\n';
    }
  }
  return out;
}

bool IniData::Save(const std::string& Path, std::string* Error, bool Sync) const {
  return WriteFileAtomically(Path, Format(), Error, Sync);
}

void IniData::Reindex() const {
  sectionIndex_.clear();
  keyIndex_.assign(sections_.size(), {});
  for (size_t i = 0; i < sections_.size(); ++i) {
    sectionIndex_.emplace(UpperAscii(sections_[i].Name), i);  // the first of a name wins
    const auto& entries = sections_[i].Entries;
    for (size_t j = 0; j < entries.size(); ++j) keyIndex_[i].emplace(UpperAscii(entries[j].Key), j);
  }
  indexed_ = true;
}

size_t IniData::SectionIndex(const std::string& Name) const {
  if (!indexed_) Reindex();
  auto it = sectionIndex_.find(UpperAscii(Name));
  return it == sectionIndex_.end() ? std::string::npos : it->second;
}

size_t IniData::EntryIndex(size_t Section, const std::string& Key) const {
  if (!indexed_) Reindex();
  auto it = keyIndex_[Section].find(UpperAscii(Key));
  return it == keyIndex_[Section].end() ? std::string::npos : it->second;
}

IniData::Section* IniData::FindSection(const std::string& Name) {
  size_t i = SectionIndex(Name);
  return i == std::string::npos ? nullptr : &sections_[i];
}
const IniData::Section* IniData::FindSection(const std::string& Name) const {
  size_t i = SectionIndex(Name);
  return i == std::string::npos ? nullptr : &sections_[i];
}

const std::string* IniData::Find(const std::string& Section, const std::string& Key) const {
  size_t s = SectionIndex(Section);
  if (s == std::string::npos) return nullptr;
  size_t e = EntryIndex(s, Key);
  return e == std::string::npos ? nullptr : &sections_[s].Entries[e].Value;
}

void IniData::Set(const std::string& SectionName, const std::string& Key, const std::string& Value) {
  size_t s = SectionIndex(SectionName);
  if (s == std::string::npos) {
    s = sections_.size();
    sections_.push_back({SectionName, {}});
    sectionIndex_.emplace(UpperAscii(SectionName), s);
    keyIndex_.emplace_back();
  }
  auto& entries = sections_[s].Entries;
  auto [it, added] = keyIndex_[s].emplace(UpperAscii(Key), entries.size());
  if (added)
    entries.push_back({Key, Value});
  else
    entries[it->second].Value = Value;
}

bool IniData::EraseKey(const std::string& SectionName, const std::string& Key) {
  size_t s = SectionIndex(SectionName);
  if (s == std::string::npos) return false;
  size_t e = EntryIndex(s, Key);
  if (e == std::string::npos) return false;
  sections_[s].Entries.erase(sections_[s].Entries.begin() + static_cast<std::ptrdiff_t>(e));
  indexed_ = false;
  return true;
}

bool IniData::HasSection(const std::string& SectionName) const { return FindSection(SectionName) != nullptr; }

void IniData::AddSection(const std::string& SectionName) {
  if (FindSection(SectionName)) return;
  sectionIndex_.emplace(UpperAscii(SectionName), sections_.size());
  keyIndex_.emplace_back();
  sections_.push_back({SectionName, {}});
}

bool IniData::EraseSection(const std::string& SectionName) {
  size_t s = SectionIndex(SectionName);
  if (s == std::string::npos) return false;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(s));
  indexed_ = false;
  return true;
}

}  // namespace pcbhost
