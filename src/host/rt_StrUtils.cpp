/*
 * Byte-wise string helpers for paths, padding, tokens and comparison, plus UTF-16 to UTF-8
 * conversion and width-driven path shortening. CompareNatural puts a run-based comparison over a
 * plain byte comparison: texts split into digit and non-digit runs, digit runs compare by value,
 * and the plain order breaks the ties the runs leave. Case folding covers only A to Z.
 */
#include "rt_StrUtils.h"

#include <vector>

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Compares unsigned bytes up to the shorter length; on a common prefix the shorter text sorts
// first, so "ab" precedes "abc".
int PlainCompare(const std::string& a, const std::string& b, bool caseSensitive) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(caseSensitive ? a[i] : Lower(a[i]));
    unsigned char y = static_cast<unsigned char>(caseSensitive ? b[i] : Lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct Run {
  std::string Chars;  // without blanks
  bool Digits;
};

// Skips leading blanks, then splits into alternating digit and non-digit runs. Blanks inside a
// non-digit run are dropped, and a blank ends a digit run and starts a non-digit one, so "a 10b"
// gives "a", "10", "b".
std::vector<Run> Runs(const std::string& s) {
  std::vector<Run> r;
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  while (i < s.size()) {
    bool digits = IsDigit(s[i]);
    Run run{{}, digits};
    while (i < s.size() && (IsDigit(s[i]) == digits || (s[i] == ' ' && !digits))) {
      if (s[i] != ' ') run.Chars += s[i];
      ++i;
    }
    r.push_back(std::move(run));
  }
  return r;
}

int NaturalCompare(const std::string& a, const std::string& b, bool caseSensitive) {
  // An empty side sorts before a non-empty one, and two empty texts are equal.
  if (a.empty() || b.empty()) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  auto ra = Runs(a), rb = Runs(b);
  size_t n = std::max(ra.size(), rb.size());
  for (size_t k = 0; k < n; ++k) {
    if (k >= ra.size()) return -1;
    if (k >= rb.size()) return 1;
    const Run& x = ra[k];
    const Run& y = rb[k];
    const bool bothDigits = x.Digits && y.Digits;
    size_t len = std::max(x.Chars.size(), y.Chars.size());
    std::string px = x.Chars, py = y.Chars;
    if (bothDigits) {
      // Digit runs are left-padded with zeros to equal length, so "9" against "10" compares "09"
      // with "10" and sorts first; "007" and "7" tie here.
      px.insert(0, len - px.size(), '0');
      py.insert(0, len - py.size(), '0');
    } else {
      // Other runs are padded with zero bytes at the end, so a run that is a prefix of the other
      // sorts first.
      px.append(len - px.size(), '\0');
      py.append(len - py.size(), '\0');
    }
    for (size_t i = 0; i < len; ++i) {
      char cx = px[i], cy = py[i];
      if (!bothDigits && !caseSensitive) {
        cx = Lower(cx);
        cy = Lower(cy);
      }
      if (cx != cy) return static_cast<unsigned char>(cx) < static_cast<unsigned char>(cy) ? -1 : 1;
    }
  }
  return 0;
}
}  // namespace

bool SameTextEq(const std::string& S1, const std::string& S2) { return PlainCompare(S1, S2, false) == 0; }

std::string SanitizeFileName(const std::string& S) {
  std::string r = S;
  for (auto& c : r)
    switch (c) {
      case '"': case '*': case '.': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
        c = '_';
        break;
      default:
        break;
    }
  return r;
}

std::string AppendCharIfMissing(const std::string& S, char C) {
  return (!S.empty() && S.back() == C) ? S : S + C;
}
std::string RemoveTrailingChar(const std::string& S, char C) {
  return (!S.empty() && S.back() == C) ? S.substr(0, S.size() - 1) : S;
}
std::string PrependCharIfMissing(const std::string& S, char C) {
  // An empty text stays empty rather than becoming C.
  return (!S.empty() && S.front() != C) ? C + S : S;
}
std::string AddTrailingBackslash(const std::string& S) {
  if (S.empty() || S.back() == '/' || S.back() == '\\') return S;
  return S + '/';
}
// Cuts to the first 255 bytes before adding the separator, so the result holds at most 256.
std::string AddTrailingBackslashShort(const std::string& S) { return AddTrailingBackslash(S.substr(0, 255)); }
std::string RemoveTrailingBackslash(const std::string& S) {
  if (!S.empty() && (S.back() == '/' || S.back() == '\\')) return S.substr(0, S.size() - 1);
  return S;
}
std::string PadRightWithChar(const std::string& S, char C, size_t Length) {
  return S.size() >= Length ? S : S + std::string(Length - S.size(), C);
}
std::string PadRight(const std::string& S, size_t Length) { return PadRightWithChar(S, ' ', Length); }

std::string ExtractToken(std::string& S, char Separator) {
  auto p = S.find(Separator);
  std::string head;
  if (p == std::string::npos) {
    head = S;
    S.clear();
  } else {
    head = S.substr(0, p);
    S.erase(0, p + 1);
  }
  return head;
}
std::u16string ExtractTokenW(std::u16string& S, char16_t Separator) {
  auto p = S.find(Separator);
  std::u16string head;
  if (p == std::u16string::npos) {
    head = S;
    S.clear();
  } else {
    head = S.substr(0, p);
    S.erase(0, p + 1);
  }
  return head;
}
void SkipBlanks(const char*& P) {
  while (P && *P == ' ') ++P;
}

int CompareNatural(const std::string& S1, const std::string& S2, bool CaseSensitive) {
  // Equal bytes give 0 at once. Otherwise the run comparison decides, and the plain order decides
  // when the runs tie: "01" and "1" tie as runs, then '0' before '1' gives -1; "a 1" against "a1"
  // ties too, and the blank sorts first.
  int plain = PlainCompare(S1, S2, CaseSensitive);
  if (plain == 0) return 0;
  int natural = NaturalCompare(S1, S2, CaseSensitive);
  return Sign(natural != 0 ? natural : plain);
}

// Byte Index/8, bit Index%8 counted from the low end: index 13 tests bit 5 of byte 1.
bool BitInSet256(uint8_t Index, const uint8_t (&Set)[32]) { return (Set[Index >> 3] >> (Index & 7)) & 1; }

std::string WideToAnsi(const std::u16string& W) {
  std::string r;
  for (size_t i = 0; i < W.size(); ++i) {
    uint32_t cp = W[i];
    // A high surrogate followed by a low one combines into one code point: D83D DE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < W.size() && W[i + 1] >= 0xDC00 && W[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (W[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      r += static_cast<char>(cp);
    } else if (cp < 0x800) {
      r += static_cast<char>(0xC0 | (cp >> 6));
      r += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      r += static_cast<char>(0xE0 | (cp >> 12));
      r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      r += static_cast<char>(0xF0 | (cp >> 18));
      r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return r;
}

std::string ShortenPathToWidth(const std::string& Path, const std::function<int(const std::string&)>& Width,
                               int MaxWidth) {
  // The separator is "\" when the path holds any, else "/"; a path with no separator, or only a
  // leading one, comes back whole.
  const char sep = Path.find('\\') != std::string::npos ? '\\' : '/';
  auto last = Path.rfind(sep);
  if (last == std::string::npos || last == 0) return Path;
  std::string folder = Path.substr(0, last + 1);
  const std::string name = Path.substr(last + 1);
  std::string prefix;
  // A drive part, up to the colon and the separators after it, is held apart as prefix without its
  // last separator, and the folder restarts with one separator: "C:\a\b\c\f.txt" gives prefix
  // "C:", folder "\a\b\c\" and name "f.txt".
  if (auto colon = folder.find(':'); colon != std::string::npos) {
    size_t end = colon + 1;
    while (end < folder.size() && folder[end] == sep) ++end;
    prefix = folder.substr(0, end);
    if (!prefix.empty() && prefix.back() == sep) prefix.pop_back();
    folder = std::string(1, sep) + folder.substr(end);
  }
  const std::string ellipsisFolder = std::string(1, sep) + "..." + sep;
  const std::string ellipsis = std::string("...") + sep;
  std::string shown = Path;
  // Every step drops a folder or the prefix, so the steps are bounded by the path's length.
  for (size_t steps = 0; steps <= Path.size() + 2 && (!folder.empty() || !prefix.empty()) && Width(shown) > MaxWidth;
       ++steps) {
    // Once only the ellipsis folder is left, the prefix goes too: "C:\...\f.txt" becomes
    // "...\f.txt".
    if (folder == ellipsisFolder) {
      prefix.clear();
      folder = ellipsis;
    } else if (!folder.empty()) {
      bool lead = folder.front() == sep;
      std::string rest = lead ? folder.substr(1) : folder;
      // Each pass drops the first real folder behind an ellipsis: "\a\b\c\" becomes "\...\b\c\",
      // then "\...\c\", then "\...\". A folder with nothing left is cleared, leaving the bare
      // name.
      if (rest.rfind(ellipsis, 0) == 0) rest.erase(0, ellipsis.size());
      auto p = rest.find(sep);
      if (p == std::string::npos) {
        folder.clear();
      } else {
        rest = rest.substr(p + 1);
        folder = (lead ? std::string(1, sep) : std::string()) + ellipsis + rest;
      }
    } else {
      prefix.clear();
    }
    shown = prefix + folder + name;
  }
  return shown;
}
