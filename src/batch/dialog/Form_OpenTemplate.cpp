/*
 * Builds the type-picker dialog in code: a panel with a group box holding a drop-down-list combo,
 * plus OK and Cancel buttons whose modal results close the form. The combo is reached only through
 * the ui helper functions declared below, so this unit never includes the combo's own header. The
 * caller adds items before ShowModal, FormShow selects the first one, and GetState reads the
 * chosen index after the form closes.
 */
#include "Form_OpenTemplate.h"

#include "Form_AddFile_Messages.h"
#include "WinXPButtons.h"
#include "XPGroups.h"
#include "XPPanels.h"

using namespace vcl;
using namespace ui;

namespace ui {
// Defined in the combo's own unit; each simply forwards to the combo's item list or index.
TXPComboBox* CreateTypeCombo(vcl::TComponent* Owner, vcl::TWinControl* Parent);
void AddTypeComboItem(TXPComboBox* Combo, const std::string& Item);
int TypeComboCount(TXPComboBox* Combo);
int TypeComboIndex(TXPComboBox* Combo);
void SetTypeComboIndex(TXPComboBox* Combo, int Index);
}  // namespace ui

TPackageTypeChoiceForm::TPackageTypeChoiceForm(TComponent* AOwner, const char* Name, const char* Caption)
    : TServerDialog(AOwner) {
  BeginFormLoading();
  SetName(Name);
  SetCaption(Caption);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetClientSize(268, 129);

  TeThemeTabControl1 = new TXPExtPanel(this);
  TeThemeTabControl1->SetName("TeThemeTabControl1");
  TeThemeTabControl1->SetParent(this);
  TeThemeTabControl1->SetBounds(8, 8, 252, 77);
  TeThemeGroupBox1 = new TXPGroupBox(this);
  TeThemeGroupBox1->SetName("TeThemeGroupBox1");
  TeThemeGroupBox1->SetParent(TeThemeTabControl1);
  TeThemeGroupBox1->SetBounds(8, 6, 236, 63);
  TeThemeGroupBox1->SetCaption("Template Type");
  // The combo is created owned by this form, so the form frees it.
  TemplateCombo = CreateTypeCombo(this, TeThemeGroupBox1);

  OKButton = new TXPBitBtn(this);
  OKButton->SetName("OKButton");
  OKButton->SetParent(this);
  OKButton->SetBounds(104, 96, 75, 25);
  OKButton->SetCaption("OK");
  OKButton->SetDefault(true);
  OKButton->ModalResult = mrOk;
  CancelBtn = new TXPBitBtn(this);
  CancelBtn->SetName("CancelBtn");
  CancelBtn->SetParent(this);
  CancelBtn->SetBounds(185, 96, 75, 25);
  CancelBtn->SetCaption("Cancel");
  CancelBtn->Cancel = true;
  CancelBtn->ModalResult = mrCancel;
  // Runs on each showing, after the caller has filled the list.
  OnShow = [this](TObject* S) { FormShow(S); };
  EndFormLoading();
}

void TPackageTypeChoiceForm::FormShow(TObject*) {
  CentreFormOn(*this, CentreOn);
  // An empty list leaves nothing selected, and GetState then reports no choice.
  if (TypeComboCount(TemplateCombo) > 0) SetTypeComboIndex(TemplateCombo, 0);
}

int TPackageTypeChoiceForm::GetState() { return TypeComboIndex(TemplateCombo); }
void TPackageTypeChoiceForm::AddItem(const std::string& Item) { AddTypeComboItem(TemplateCombo, Item); }
int TPackageTypeChoiceForm::ItemCount() const { return TypeComboCount(TemplateCombo); }
