/*
 * Collects batch messages. Each Add call prefixes the text by kind, appends it and bumps the
 * matching counter, and Clear resets the list and all three counters together so they stay in
 * step.
 */
#include "MessageManager.h"

#include "vcl/SysUtils.h"

void TMessageManager::Clear() {
  Items.clear();
  ErrorCount = 0;
  FatalErrorCount = 0;
  WarningCount = 0;
}

const TMessageItem* TMessageManager::GetItem(int32_t Index) const {
  // Negative or past-the-end indexes give null rather than failing.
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

// Forwards to the library quoting, cutting S after Most characters.
std::string Quoted(const std::string& S, size_t Most) { return vcl::QuotedText(S, Most); }
