/*
 * Keeps a process-wide list of script control accessors, one per owner pointer, and returns copies
 * of them in registration order.
 */
#include "vcl/ScriptAccess.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <utility>

namespace vcl {
namespace {
std::vector<std::pair<const void*, TScriptControlAccess>>& Accessors() {
  static std::vector<std::pair<const void*, TScriptControlAccess>> list;
  return list;
}
}  // namespace

std::string QuotedStepText(const std::string& Text) { return QuotedText(Text, kQuotedStepCharacters); }

void RegisterScriptAccess(const void* Owner, TScriptControlAccess Access) {
  // Removing first means registering an owner again replaces its accessor and moves it to the end.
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
