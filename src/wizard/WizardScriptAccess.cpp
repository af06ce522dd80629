// Scripted runs choose a row of the family list and read check marks through these accessors.
#include "FootprintTypeList.h"
#include "WinXPButtons.h"
#include "vcl/ScriptAccess.h"

using namespace vcl;

namespace {

TScriptAnswer SelectItem(TControl& Control, const std::string& Item, std::string& Error) {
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
};

}  // namespace

void RegisterListScriptAccess();

void RegisterWizardScriptAccess() {
  static Registration registration;
  RegisterListScriptAccess();
}
