// Scripted runs choose a tree-list row and read check marks through these accessors.
#include "WinXPButtons.h"
#include "vcl/ScriptAccess.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace {

TScriptAnswer SelectItem(TControl& Control, const std::string& Item, std::string& Error) {
  // A tree-list row by its first column, as a click on it would choose it.
  if (auto* tree = dynamic_cast<TdxTreeList*>(&Control)) {
    for (int row = 0; row < tree->RowCount(); ++row) {
      TdxTreeListNode* node = tree->RowNode(row);
      if (node && node->Strings(0) == Item) {
        tree->MakeNodeVisible(node);
        tree->SetFocusedNode(node);
        return TScriptAnswer::saDone;
      }
    }
    Error = "no row " + QuotedStepText(Item) + " in " + Control.Name();
    return TScriptAnswer::saFailed;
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
  Registration() { RegisterScriptAccess(this, {SelectItem, CheckMark, nullptr}); }
  ~Registration() { UnregisterScriptAccess(this); }
};

}  // namespace

void RegisterListScriptAccess();

void RegisterWizardScriptAccess() {
  static Registration registration;
  RegisterListScriptAccess();
}
