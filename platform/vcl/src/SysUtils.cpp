/*
 * Provides ASCII string helpers, UTF-8 and UTF-16 conversion, and strict conversion between text
 * and numbers. Case mapping and case-blind comparison touch only A–Z and a–z, so UTF-8 bytes pass
 * through unchanged. The number parsers trim blanks and accept only the whole string. The Try
 * forms return false and leave the output untouched on failure, and the StrTo forms turn that into
 * EConvertError.
 */
#include "vcl/SysUtils.h"

#include "hostapi/Quoting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <system_error>

namespace vcl {

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

// Maps any comparison result to -1, 0 or 1.
static int Sign(int v) { return (v > 0) - (v < 0); }

int CompareStr(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  // When all compared bytes are equal, the shorter string sorts first, so "abc" comes before
  // "ABCD".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

std::string QuotedText(std::string_view Text, size_t Most) { return hostapi::QuotedText(Text, Most); }

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The code point stays U+FFFD with len 1 unless a branch below matches a whole sequence. A
    // stray byte therefore costs one replacement, and decoding resumes at the next byte. An
    // overlong C0 80 is consumed as two bytes but still gives U+FFFD; C3 A9 gives 0xE9.
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0 && cont(1)) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; if (cp < 0x80) cp = 0xFFFD; }
    else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F); len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    // A code point above U+FFFF becomes a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and
    // then 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    // A high surrogate followed by a low one joins into one code point; any unpaired surrogate
    // becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) { out.push_back(static_cast<char>(0xC0 | (cp >> 6))); out.push_back(static_cast<char>(0x80 | (cp & 0x3F))); }
    else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

// Accepts an optional sign, then decimal digits, '$' hex or 0x hex. The sign is applied after the
// unsigned parse, so -9223372036854775808 fits: its magnitude is INT64_MAX + 1, and 0 - u wraps to
// INT64_MIN.
bool TryStrToInt64(std::string_view s, int64_t& v) {
  std::string t = Trim(s);
  std::string_view p = t;
  bool neg = false;
  if (!p.empty() && (p[0] == '+' || p[0] == '-')) { neg = p[0] == '-'; p.remove_prefix(1); }
  if (p.empty()) return false;
  int base = 10;
  if (p[0] == '$') { base = 16; p.remove_prefix(1); }
  else if (p.size() > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) { base = 16; p.remove_prefix(2); }
  if (p.empty()) return false;
  uint64_t u = 0;
  auto r = std::from_chars(p.data(), p.data() + p.size(), u, base);
  // Everything left must be digits; from_chars rejects a second sign, as in "--5".
  if (r.ec != std::errc() || r.ptr != p.data() + p.size()) return false;
  if (neg) {
    if (u > uint64_t(INT64_MAX) + 1) return false;
    v = static_cast<int64_t>(0 - u);
  } else {
    if (u > uint64_t(INT64_MAX)) return false;
    v = static_cast<int64_t>(u);
  }
  return true;
}

bool TryStrToInt(std::string_view s, int& v) {
  int64_t w;
  // Values outside the 32-bit range fail instead of being cut.
  if (!TryStrToInt64(s, w) || w < INT32_MIN || w > INT32_MAX) return false;
  v = static_cast<int>(w);
  return true;
}

int StrToInt(std::string_view s) {
  int v;
  if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

// Checks the shape: blanks, sign, digits with at most one '.', at least one digit, optional
// exponent, blanks. Only then is the text converted, so no reader's extensions (hex, inf, nan) pass.
static bool NumberShape(std::string_view s, std::string& clean) {
  std::string t = Trim(s);
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  bool dot = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') ++digits;
    else if (t[i] == '.' && !dot) dot = true;
    else break;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t ed = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++ed; }
    if (ed == 0) return false;
  }
  if (i != t.size()) return false;
  // from_chars does not take a leading '+', so it is removed. Example: " +1.5e3 " becomes "1.5e3".
  // ".5" and "1." pass; "e5", "1e" and "0x10" do not.
  clean = t[0] == '+' ? t.substr(1) : t;
  return true;
}

bool TryStrToFloat(std::string_view s, double& v) {
  std::string c;
  if (!NumberShape(s, c)) return false;
  double d = 0;
  auto r = std::from_chars(c.data(), c.data() + c.size(), d);
  // Out-of-range and infinite results fail.
  if (r.ec != std::errc() || r.ptr != c.data() + c.size() || !std::isfinite(d)) return false;
  v = d;
  return true;
}

bool TryStrToFloat(std::string_view s, long double& v) {
  std::string c;
  if (!NumberShape(s, c)) return false;
  // strtold under the "C" locale; the shape check has already refused anything else.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  long double d = strtold_l(c.c_str(), &end, cLocale);
  if (end != c.c_str() + c.size() || !std::isfinite(d)) return false;
  v = d;
  return true;
}

double StrToFloat(std::string_view s) {
  double v;
  if (!TryStrToFloat(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
  return v;
}

std::string FloatToStr(double v) {
  char buf[64];
  // Shortest text that reads back as the same double, so 0.1 gives "0.1".
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FloatToStrF(double v, int digits) {
  char buf[400];
  // Fixed notation with digits clamped to 0..60, so (3.14159, 2) gives "3.14". If the text does
  // not fit in 400 characters, the shortest form is returned instead.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::max(0, std::min(digits, 60)));
  if (r.ec != std::errc()) return FloatToStr(v);
  return std::string(buf, r.ptr);
}

}  // namespace vcl
