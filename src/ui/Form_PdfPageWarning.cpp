/*
 * Builds the modal warning shown when the PDF viewer cannot open help at a given page: a
 * self-drawn warning sign, two word-wrapped labels naming the viewer and the viewers that can, a
 * "don't show again" check box and an OK button. ShowPdfPageWarningForm runs the dialog and
 * returns the check box state, and a static object installs it as PdfPageWarningHook when the
 * module loads.
 */
#include "Form_PdfPageWarning.h"

#include "Rt_Util.h"

using namespace vcl;

namespace {
// A warning sign: a yellow triangle with an exclamation mark.
class TWarningImage : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    TCanvas& C = Canvas();
    const int w = Width(), h = Height();
    C.Pen().SetColor(static_cast<TColor>(0x000000));
    C.Brush().SetColor(static_cast<TColor>(0x00D7FF));  // $00BBGGRR: yellow
    // Apex at top centre, base a few pixels above the bottom; for 40 by 40 the corners are (20,1),
    // (38,37) and (1,37).
    C.Polygon({{w / 2, 1}, {w - 2, h - 3}, {1, h - 3}});
    C.Brush().SetColor(static_cast<TColor>(0x000000));
    // The mark's bar, 4 pixels wide, from a third to two thirds of the height: rows 13 to 26 at a
    // height of 40.
    C.FillRect(Rect(w / 2 - 2, h / 3, w / 2 + 2, h * 2 / 3));
    // The mark's dot, a 4-pixel square centred at three quarters of the height: rows 28 to 32 at
    // 40.
    C.FillRect(Rect(w / 2 - 2, h * 3 / 4 - 2, w / 2 + 2, h * 3 / 4 + 2));
  }
};
}  // namespace

TPdfPageWarning::TPdfPageWarning(TComponent* AOwner, const std::string& ViewerName) : TForm(AOwner) {
  BeginFormLoading();
  SetName("PdfPageWarning");
  SetCaption("Warning");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(biSystemMenu);
  Position = TPosition::poScreenCenter;
  Constraints.MinWidth = 380;
  Constraints.MinHeight = 125;
  SetClientSize(402, 126);

  WarningImage = new TWarningImage(this);
  WarningImage->SetName("WarningImage");
  WarningImage->SetParent(this);
  WarningImage->SetBounds(12, 12, 40, 40);

  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->WordWrap = true;
  Label1->ShowAccelChar = false;
  Label1->SetBounds(64, 12, 326, 32);
  Label1->SetCaption("The PDF viewer found on this system (" + ViewerName +
                     ") cannot open a document at a given page, so the help opens at its first page.");

  Label2 = new TLabel(this);
  Label2->SetName("Label2");
  Label2->SetParent(this);
  Label2->WordWrap = true;
  Label2->ShowAccelChar = false;
  Label2->SetBounds(64, 48, 326, 32);
  Label2->SetCaption("To open help at the right page, install a viewer that can: " + PdfPageViewerNames() + ".");

  CheckBox1 = new ui::TXPCheckBox(this);
  CheckBox1->SetName("CheckBox1");
  CheckBox1->SetParent(this);
  CheckBox1->SetCaption("&Don't show this again");
  CheckBox1->SetBounds(64, 94, 200, 17);
  CheckBox1->SetTabOrder(1);

  ButtonOK = new TButton(this);
  ButtonOK->SetName("ButtonOK");
  ButtonOK->SetParent(this);
  ButtonOK->SetCaption("OK");
  ButtonOK->ModalResult = mrOk;
  ButtonOK->SetDefault(true);
  ButtonOK->Cancel = true;  // Escape closes it as Enter does
  ButtonOK->SetBounds(315, 90, 75, 25);
  // OK comes first in tab order, the check box second.
  ButtonOK->SetTabOrder(0);
  EndFormLoading();
  SetActiveControl(ButtonOK);
}

bool ShowPdfPageWarningForm(const std::string& ViewerName) {
  TPdfPageWarning Form(nullptr, ViewerName);
  Form.ShowModal();
  // Read once ShowModal has returned; the stack form is freed when the function returns.
  return Form.CheckBox1->Checked();
}

void InstallPdfPageWarningHook() { PdfPageWarningHook = ShowPdfPageWarningForm; }

namespace {
struct PdfPageWarningHookAtLoad {
  // Runs during static initialisation, so the hook is set before any code can ask for the warning.
  PdfPageWarningHookAtLoad() { InstallPdfPageWarningHook(); }
} g_PdfPageWarningHookAtLoad;
}  // namespace
