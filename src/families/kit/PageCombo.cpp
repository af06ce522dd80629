/*
 * Wraps the XP combo box in free functions so page code can create, fill, query and wire drop-down
 * lists through a pointer alone. NewPageCombo builds a drop-down list of fixed height.
 * SetComboItems refills a list while its change handler is detached, so a refill never looks like
 * a choice by the user.
 */
#include "PageCombo.h"

#include "XPCombo.h"

using namespace ui;

TXPComboBox* NewPageCombo(vcl::TComponent* Owner, vcl::TWinControl* Parent, const std::string& Name,
                          const std::vector<std::string>& Items, int Selected, int X, int Y, int W) {
  auto* c = new TXPComboBox(Owner);
  c->SetName(Name);
  c->SetParent(Parent);
  // Height is fixed at 21; only X, Y and the width come from the caller.
  c->SetBounds(X, Y, W, 21);
  c->SetStyle(csDropDownList);
  for (const auto& item : Items) c->Items().Add(item);
  c->SetItemIndex(Selected);
  return c;
}

vcl::TWinControl* ComboControl(TXPComboBox* Combo) { return Combo; }
TXPComboBox* AsCombo(vcl::TControl* Control) { return dynamic_cast<TXPComboBox*>(Control); }
int ComboItemIndex(TXPComboBox* Combo) { return Combo->GetItemIndex(); }
void SetComboItemIndex(TXPComboBox* Combo, int Index) { Combo->SetItemIndex(Index); }
int ComboItemCount(TXPComboBox* Combo) { return Combo->Items().Count(); }
std::string ComboItem(TXPComboBox* Combo, int Index) { return Combo->Items().Get(Index); }
void SetComboOnChange(TXPComboBox* Combo, vcl::TNotifyEvent Handler) { Combo->OnChange = std::move(Handler); }
void SetComboItems(TXPComboBox* Combo, const std::vector<std::string>& Items, int Selected) {
  // The handler is moved out and its slot set to nullptr, so Clear and the new SetItemIndex run
  // nothing. It is put back before the repaint.
  auto handler = std::move(Combo->OnChange);
  Combo->OnChange = nullptr;
  Combo->Items().Clear();
  for (const auto& item : Items) Combo->Items().Add(item);
  Combo->SetItemIndex(Selected);
  Combo->OnChange = std::move(handler);
  Combo->Invalidate();
}

void SetComboEditable(TXPComboBox* Combo) { Combo->SetStyle(csDropDown); }
std::string ComboText(TXPComboBox* Combo) { return Combo->GetText(); }
int ComboTextIndex(TXPComboBox* Combo) { return Combo->Items().IndexOf(Combo->GetText()); }
