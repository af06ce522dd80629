// How a message quotes a text it was given (a value, a name, a path): host, editor and module
// quote alike, so that a huge or strange text never makes a huge or garbled message.
#pragma once
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace hostapi {

// Characters of an outside text that a message quotes at most.
inline constexpr size_t MostQuotedCharacters = 200;

// "\"" + Text + "\"": a longer text by its first Most characters (UTF-8, never cut within one),
// "..." and its length ("\"ABC...\" (15728640 characters)"); a quote inside as \" and control
// characters as \xHH, so the quoted text ends where its closing quote stands.
inline std::string QuotedText(std::string_view Text, size_t Most = MostQuotedCharacters) {
  // Counted in UTF-8 characters: the bytes that do not continue a character.
  size_t characters = 0, cut = Text.size();
  for (size_t i = 0; i < Text.size(); ++i) {
    if ((static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80) continue;
    if (characters == Most) cut = i;
    ++characters;
  }
  std::string r = "\"";
  r.reserve(cut + 40);
  for (size_t i = 0; i < cut; ++i) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c == '"') {
      r += "\\\"";
      continue;
    }
    if (c >= 0x20 && c != 0x7F) {
      r += static_cast<char>(c);
      continue;
    }
    static const char hex[] = "0123456789ABCDEF";
    r += "\\x";
    r += hex[c >> 4];
    r += hex[c & 15];
  }
  if (characters <= Most) return r + "\"";
  return r + "...\" (" + std::to_string(characters) + " characters)";
}

// A path quoted as a text is, unless a name on it is longer than a file name may be (NAME_MAX
// bytes): then that name alone, which the start of the path would not show, with its length.
inline std::string QuotedPath(std::string_view Path, size_t Most = MostQuotedCharacters) {
  size_t start = 0;
  while (start < Path.size()) {
    size_t end = Path.find('/', start);
    if (end == std::string_view::npos) end = Path.size();
    if (end - start > NAME_MAX) return QuotedText(Path.substr(start, end - start), Most);
    start = end + 1;
  }
  return QuotedText(Path, Most);
}

}  // namespace hostapi
