#include "MessageManager.h"

void TMessageManager::Clear() {
  Items.clear();
  ErrorCount = 0;
  FatalErrorCount = 0;
  WarningCount = 0;
}

const TMessageItem* TMessageManager::GetItem(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return &Items[static_cast<size_t>(Index)];
}

void TMessageManager::AddError(const std::string& Text, int32_t Code) {
  Items.push_back({mkError, "Error: " + Text, Code});
  ++ErrorCount;
}

void TMessageManager::AddWarning(const std::string& Text, int32_t Code) {
  Items.push_back({mkWarning, "Warning: " + Text, Code});
  ++WarningCount;
}

void TMessageManager::AddFatalError(const std::string& Text, int32_t Code) {
  Items.push_back({mkFatalError, "Fatal Error: " + Text, Code});
  ++FatalErrorCount;
}

namespace {
// Control characters would reach the report raw: each is shown as \xHH.
std::string ShownText(const std::string& S, size_t Length) {
  std::string R;
  R.reserve(Length + 2);
  for (size_t i = 0; i < Length; ++i) {
    const unsigned char c = static_cast<unsigned char>(S[i]);
    if (c < 0x20 || c == 0x7F) {
      static const char Hex[] = "0123456789ABCDEF";
      R += "\\x";
      R += Hex[c >> 4];
      R += Hex[c & 15];
    } else {
      R += static_cast<char>(c);
    }
  }
  return R;
}
}  // namespace

std::string Quoted(const std::string& S, size_t Most) {
  // Counted in UTF-8 characters: the bytes that do not continue a character.
  auto Starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  size_t Characters = 0, Cut = S.size();
  for (size_t i = 0; i < S.size(); ++i) {
    if (!Starts(S[i])) continue;
    if (Characters == Most) Cut = i;
    ++Characters;
  }
  if (Characters <= Most) return "\"" + ShownText(S, S.size()) + "\"";
  return "\"" + ShownText(S, Cut) + "...\" (" + std::to_string(Characters) + " characters)";
}
