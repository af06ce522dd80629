// What a scripted run needs of controls the class library does not know: choosing an item of a
// list-like control and reading a check mark. Control sets register an accessor; the script
// runner asks each in turn.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

enum class TScriptAnswer { saNotMine, saDone, saFailed };

struct TScriptControlAccess {
  // Chooses Item (by its text) as a user would; saFailed with Error when the control has no such item.
  std::function<TScriptAnswer(TControl& Control, const std::string& Item, std::string& Error)> Select;
  // The check mark of a check box or radio button.
  std::function<TScriptAnswer(TControl& Control, bool& Checked)> Checked;
  // Opens the control's drop-down menu and picks the item of that caption (without "&").
  std::function<TScriptAnswer(TControl& Control, const std::string& Item, std::string& Error)> PickMenuItem;
};

// Text from a script step quoted in a message: "\"" + Text + "\"", a longer one by its first 200
// characters (UTF-8, never cut within one), "..." and its length ("\"ABC...\" (15728640
// characters)"), so a huge argument never makes a huge message; control characters as \xHH.
std::string QuotedStepText(const std::string& Text);
inline constexpr size_t kQuotedStepCharacters = 200;

void RegisterScriptAccess(const void* Owner, TScriptControlAccess Access);
void UnregisterScriptAccess(const void* Owner);
// In registration order.
std::vector<TScriptControlAccess> ScriptAccessors();

}  // namespace vcl
