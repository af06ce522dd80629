// Scripted runs choose items of the module's list boxes and combo boxes as a user's click would.
// (Apart from the button accessors: the two control units cannot share a translation unit.)
#include "XPCombo.h"
#include "XPLists.h"
#include "vcl/ScriptAccess.h"

using namespace vcl;

namespace {

TScriptAnswer SelectItem(TControl& Control, const std::string& Item, std::string& Error) {
  if (auto* combo = dynamic_cast<ui::TXPCustomComboBox*>(&Control)) {
    const int index = combo->GetItems().IndexOf(Item);
    if (index < 0) {
      Error = QuotedStepText(Item) + " is not an item of " + Control.Name();
      return TScriptAnswer::saFailed;
    }
    combo->SetDroppedDown(true);
    combo->PopupRelease(index);
    return TScriptAnswer::saDone;
  }
  if (auto* list = dynamic_cast<ui::TCustomXPListBox*>(&Control)) {
    const int index = list->Items().IndexOf(Item);
    if (index < 0) {
      Error = QuotedStepText(Item) + " is not an item of " + Control.Name();
      return TScriptAnswer::saFailed;
    }
    list->SetItemIndex(index);
    return TScriptAnswer::saDone;
  }
  return TScriptAnswer::saNotMine;
}

struct Registration {
  Registration() { RegisterScriptAccess(this, {SelectItem, nullptr, nullptr}); }
  ~Registration() { UnregisterScriptAccess(this); }
};

}  // namespace

void RegisterListScriptAccess() { static Registration registration; }
