// The two pickers of a package type: one for opening its spreadsheet template, one for its
// help page. The batch dialog fills the list.
#pragma once
#include <string>

#include "Rt_forms.h"

namespace ui {
class TXPComboBox;
class TXPBitBtn;
class TXPGroupBox;
class TXPExtPanel;
}  // namespace ui

class TPackageTypeChoiceForm : public ui::TServerDialog {
 public:
  TPackageTypeChoiceForm(vcl::TComponent* AOwner, const char* Name, const char* Caption);
  // Selects the first item when there is one.
  void FormShow(vcl::TObject* Sender);
  // The selected item's index, -1 for none.
  int GetState();
  void AddItem(const std::string& Item);
  int ItemCount() const;
  // Opens centred on this form (the batch dialog) rather than where it was last placed.
  vcl::TCustomForm* CentreOn = nullptr;
  vcl::TBorderIcons GetDialogBorderIcons() override { return 0; }
  bool SavePlacement() override { return false; }

  ui::TXPExtPanel* TeThemeTabControl1 = nullptr;
  ui::TXPGroupBox* TeThemeGroupBox1 = nullptr;
  ui::TXPComboBox* TemplateCombo = nullptr;
  ui::TXPBitBtn* OKButton = nullptr;
  ui::TXPBitBtn* CancelBtn = nullptr;
};

class TOpenTemplateForm : public TPackageTypeChoiceForm {
 public:
  explicit TOpenTemplateForm(vcl::TComponent* AOwner) : TPackageTypeChoiceForm(AOwner, "OpenTemplateForm", "Open Template") {}
};

class THelpOnForm : public TPackageTypeChoiceForm {
 public:
  explicit THelpOnForm(vcl::TComponent* AOwner) : TPackageTypeChoiceForm(AOwner, "HelpOnForm", "Help On") {}
};
