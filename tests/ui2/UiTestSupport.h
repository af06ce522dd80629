// A dialog with panels, a group box, buttons, check boxes and radio buttons, built in code.
#pragma once
#include <filesystem>
#include <string>

#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPButton.h"
#include "XPGroups.h"
#include "XPPanels.h"
#include "vcl/TestDriver.h"
#include "../support/Artifacts.h"

namespace uitest {

// A server dialog whose whole layout is built in its constructor; the public pointers let tests
// reach each child control directly after construction.
class TSampleDialog : public ui::TServerDialog {
 public:
  // Buttons is aligned to the bottom and Main fills the rest, so these two panels hold every other
  // control of the dialog.
  ui::TXPExtPanel *Main = nullptr, *Buttons = nullptr;
  ui::TXPGroupBox* Group = nullptr;
  ui::TXPCheckBox *Check1 = nullptr, *Check2 = nullptr;
  ui::TXPRadioButton *Radio1 = nullptr, *Radio2 = nullptr, *Radio3 = nullptr;
  ui::TXPBitBtn *Ok = nullptr, *Cancel = nullptr;
  ui::TXPButton* Browse = nullptr;
  // All creation happens between BeginFormLoading and EndFormLoading, and each control is named so
  // it can be found by its name.
  explicit TSampleDialog(vcl::TComponent* Owner) : TServerDialog(Owner) {
    using namespace vcl;
    BeginFormLoading();
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetCaption("Package Options");
    SetClientSize(360, 250);
    // The bottom strip is 44 pixels high, which leaves Main the remaining 206 pixels of the
    // 250-pixel client height.
    Buttons = Make<ui::TXPExtPanel>(this, "Panel_Buttons", {0, 0, 360, 44});
    Buttons->SetKind(ui::TXPExtPanelKind::epkGradient);
    Buttons->SetAlign(TAlign::alBottom);
    Main = Make<ui::TXPExtPanel>(this, "Panel_Main", {0, 0, 360, 200});
    Main->SetKind(ui::TXPExtPanelKind::epkSimple);
    Main->SetTransparent(false);
    Main->SetShowBorder(true);
    // With ShowBorder on and the top, left and right edges off, only the bottom edge of the border
    // remains enabled.
    Main->SetShowTop(false);
    Main->SetShowLeft(false);
    Main->SetShowRight(false);
    Main->SetAlign(TAlign::alClient);
    // The group's rectangle is relative to Main, and the radio buttons' rectangles are relative to
    // the group.
    Group = Make<ui::TXPGroupBox>(Main, "GroupBox_Density", {10, 8, 170, 110});
    Group->SetCaption("&Density level");
    Radio1 = Make<ui::TXPRadioButton>(Group, "RadioButton_Most", {12, 22, 150, 39});
    Radio1->SetCaption("Most (M)");
    Radio2 = Make<ui::TXPRadioButton>(Group, "RadioButton_Nominal", {12, 44, 150, 61});
    Radio2->SetCaption("Nominal (N)");
    // The middle radio button is the initial choice; the group's other two start unchecked.
    Radio2->SetChecked(true);
    Radio3 = Make<ui::TXPRadioButton>(Group, "RadioButton_Least", {12, 66, 150, 83});
    Radio3->SetCaption("Least (L)");
    Check1 = Make<ui::TXPCheckBox>(Main, "CheckBox_Silkscreen", {190, 16, 350, 33});
    Check1->SetCaption("Add &silkscreen");
    Check1->SetChecked(true);
    Check2 = Make<ui::TXPCheckBox>(Main, "CheckBox_Courtyard", {190, 40, 350, 57});
    Check2->SetCaption("Add courtyard");
    Browse = Make<ui::TXPButton>(Main, "Button_Browse", {190, 70, 215, 91});
    Browse->SetCaption("...");
    // Rectangles are left, top, right, bottom, so OK is 75 by 25 pixels and Cancel sits 10 pixels
    // to its right.
    Ok = Make<ui::TXPBitBtn>(Buttons, "Button_OK", {190, 10, 265, 35});
    Ok->SetKind(ui::TBitBtnKind::bkOK);
    Cancel = Make<ui::TXPBitBtn>(Buttons, "Button_Cancel", {275, 10, 350, 35});
    Cancel->SetKind(ui::TBitBtnKind::bkCancel);
    EndFormLoading();
  }
  // Every control is owned by the dialog, whatever its parent, so the dialog's destruction frees
  // them all; the parent only decides where the control appears.
  template <class T> T* Make(vcl::TWinControl* parent, const char* name, vcl::TRect r) {
    auto* c = new T(this);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBoundsRect(r);
    return c;
  }
};

using testsupport::ArtifactPath;

}  // namespace uitest
