#include "vcl/ScriptAccess.h"

#include <algorithm>
#include <utility>

namespace vcl {
namespace {
std::vector<std::pair<const void*, TScriptControlAccess>>& Accessors() {
  static std::vector<std::pair<const void*, TScriptControlAccess>> list;
  return list;
}
}  // namespace

std::string QuotedStepText(const std::string& Text) {
  // Counted in UTF-8 characters: the bytes that do not continue a character.
  size_t characters = 0, cut = Text.size();
  for (size_t i = 0; i < Text.size(); ++i) {
    if ((static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80) continue;
    if (characters == kQuotedStepCharacters) cut = i;
    ++characters;
  }
  std::string r = "\"";
  r.reserve(std::min(cut, Text.size()) + 40);
  for (size_t i = 0; i < cut; ++i) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c >= 0x20 && c != 0x7F) {
      r += static_cast<char>(c);
      continue;
    }
    static const char hex[] = "0123456789ABCDEF";
    r += "\\x";
    r += hex[c >> 4];
    r += hex[c & 15];
  }
  if (characters <= kQuotedStepCharacters) return r + "\"";
  return r + "...\" (" + std::to_string(characters) + " characters)";
}

void RegisterScriptAccess(const void* Owner, TScriptControlAccess Access) {
  UnregisterScriptAccess(Owner);
  Accessors().emplace_back(Owner, std::move(Access));
}

void UnregisterScriptAccess(const void* Owner) {
  auto& l = Accessors();
  l.erase(std::remove_if(l.begin(), l.end(), [Owner](const auto& e) { return e.first == Owner; }), l.end());
}

std::vector<TScriptControlAccess> ScriptAccessors() {
  std::vector<TScriptControlAccess> r;
  for (const auto& e : Accessors()) r.push_back(e.second);
  return r;
}

}  // namespace vcl
