// The picker's combo box lives in its own unit: the list and the button headers of the control
// set each declare their own check state.
#include "XPCombo.h"

namespace ui {

TXPComboBox* CreateTypeCombo(vcl::TComponent* Owner, vcl::TWinControl* Parent) {
  auto* c = new TXPComboBox(Owner);
  c->SetName("TemplateCombo");
  c->SetParent(Parent);
  c->SetBounds(12, 24, 212, 21);
  c->SetStyle(csDropDownList);
  c->AutoComplete = false;
  return c;
}
void AddTypeComboItem(TXPComboBox* Combo, const std::string& Item) { Combo->GetItems().Add(Item); }
int TypeComboCount(TXPComboBox* Combo) { return Combo->GetItems().Count(); }
int TypeComboIndex(TXPComboBox* Combo) { return Combo->GetItemIndex(); }
void SetTypeComboIndex(TXPComboBox* Combo, int Index) { Combo->SetItemIndex(Index); }

}  // namespace ui
