// Scripted runs choose items of the module's lists and combo boxes and read check marks
// through these accessors, as a user's click would.
#include "FootprintTypeList.h"
#include "WinXPButtons.h"
#include "XPCombo.h"
#include "XPLists.h"
#include "vcl/ScriptAccess.h"

using namespace vcl;

namespace {

TScriptAnswer SelectItem(TControl& Control, const std::string& Item, std::string& Error) {
  if (auto* combo = dynamic_cast<ui::TXPCustomComboBox*>(&Control)) {
    const int index = combo->GetItems().IndexOf(Item);
    if (index < 0) {
      Error = "\"" + Item + "\" is not an item of " + Control.Name();
      return TScriptAnswer::saFailed;
    }
    combo->SetDroppedDown(true);
    combo->PopupRelease(index);
    return TScriptAnswer::saDone;
  }
  if (auto* list = dynamic_cast<ui::TCustomXPListBox*>(&Control)) {
    const int index = list->Items().IndexOf(Item);
    if (index < 0) {
      Error = "\"" + Item + "\" is not an item of " + Control.Name();
      return TScriptAnswer::saFailed;
    }
    list->SetItemIndex(index);
    list->Click();
    return TScriptAnswer::saDone;
  }
  if (auto* types = dynamic_cast<TFootprintTypeList*>(&Control)) {
    const int index = types->IndexOfFirstColumn(Item);
    if (index < 0) {
      Error = "no row \"" + Item + "\" in " + Control.Name();
      return TScriptAnswer::saFailed;
    }
    types->SetFocusedIndex(index);
    return TScriptAnswer::saDone;
  }
  return TScriptAnswer::saNotMine;
}

TScriptAnswer CheckMark(TControl& Control, bool& Checked) {
  if (auto* check = dynamic_cast<ui::TXPCheckControl*>(&Control)) {
    Checked = check->Checked();
    return TScriptAnswer::saDone;
  }
  return TScriptAnswer::saNotMine;
}

struct Registration {
  Registration() { RegisterScriptAccess(this, {SelectItem, CheckMark}); }
  ~Registration() { UnregisterScriptAccess(this); }
} gRegistration;

}  // namespace
