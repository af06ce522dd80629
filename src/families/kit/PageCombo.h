// The pages' drop-down lists, reached through these functions: the combo box header and the
// check box header of the control set each define their own TCheckBoxState, so no page
// source includes both.
#pragma once
#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {
class TControl;
class TWinControl;
}  // namespace vcl
namespace ui {
class TXPComboBox;
}

// A drop-down list owned by Owner on Parent with Items and item Selected (-1: none).
ui::TXPComboBox* NewPageCombo(vcl::TComponent* Owner, vcl::TWinControl* Parent, const std::string& Name,
                              const std::vector<std::string>& Items, int Selected, int X, int Y, int W);
vcl::TWinControl* ComboControl(ui::TXPComboBox* Combo);
// The control as a drop-down list; nullptr when it is none.
ui::TXPComboBox* AsCombo(vcl::TControl* Control);
int ComboItemIndex(ui::TXPComboBox* Combo);
// Runs the change handler when the index changes, as a choice by the user would.
void SetComboItemIndex(ui::TXPComboBox* Combo, int Index);
int ComboItemCount(ui::TXPComboBox* Combo);
std::string ComboItem(ui::TXPComboBox* Combo, int Index);
void SetComboOnChange(ui::TXPComboBox* Combo, vcl::TNotifyEvent Handler);
// Replaces the items and selects item Selected (-1: none); no change handler runs.
void SetComboItems(ui::TXPComboBox* Combo, const std::vector<std::string>& Items, int Selected = -1);

// Makes Combo editable: the user may type a text that names no item.
void SetComboEditable(ui::TXPComboBox* Combo);
std::string ComboText(ui::TXPComboBox* Combo);
// The item the combo's text names; -1 when it names none.
int ComboTextIndex(ui::TXPComboBox* Combo);
