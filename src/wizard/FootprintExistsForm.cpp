/*
 * Builds the duplicate-footprint dialog in code: a warning icon and three labels above a new-name
 * edit, with OK and Cancel in a bottom panel. The caller fills FootprintName, LibraryPath and the
 * owner's bounds before showing. FormShow then centres the dialog on those bounds, fills the
 * labels and seeds the edit with the clashing name. OK and Cancel close through their modal
 * results, Escape cancels through the form's key preview, and OK's click handler can hold the
 * dialog open while the shown edit is blank.
 */
#include "FootprintExistsForm.h"

#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPPanels.h"
#include "rt_StrUtils.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace ui;

namespace {
// Creates a control owned by Owner, shown inside Parent and placed, in one call; the owner frees
// it, while the parent only displays it.
template <class T>
T* Place(TComponent* Owner, TWinControl* Parent, const char* Name, int L, int T_, int W, int H) {
  auto* c = new T(Owner);
  c->SetName(Name);
  c->SetParent(Parent);
  c->SetBounds(L, T_, W, H);
  return c;
}
}  // namespace

TForm_FootprintExists::TForm_FootprintExists(TComponent* AOwner) : ui::TServerDialog(AOwner) {
  // Every control is made between BeginFormLoading and EndFormLoading, and the event handlers are
  // wired last, just before loading ends.
  BeginFormLoading();
  SetName("Form_FootprintExists");
  SetCaption("IPC Patternsmith - Duplicate Footprint Name");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetClientSize(567, 177);
  // KeyPreview lets FormKeyUp see Escape at form level even while the new-name edit has the focus.
  KeyPreview = true;

  // Drawn as the wizard's message boxes are: on the dialog face, with the warning icon beside the
  // text and "OK".
  Panel_Bottom = new TXPExtPanel(this);
  Panel_Bottom->SetName("Panel_Bottom");
  Panel_Bottom->SetParent(this);
  // The bottom panel takes its 41 pixels first; Panel_Top, aligned to the client, fills whatever
  // is left above it.
  Panel_Bottom->SetAlign(TAlign::alBottom);
  Panel_Bottom->SetHeight(41);
  Panel_Bottom->SetKind(TXPExtPanelKind::epkSimple);

  Panel_Top = new TPanel(this);
  Panel_Top->SetName("Panel_Top");
  Panel_Top->SetParent(this);
  Panel_Top->SetAlign(TAlign::alClient);
  Panel_Top->BevelOuter = TBevelCut::bvNone;
  Panel_Top->SetCaption("");

  Image = NewMessageIcon(this, TMsgDlgType::mtWarning);
  Image->SetName("Image");
  Image->SetParent(Panel_Top);
  Image->SetBounds(12, 12, 32, 32);
  Label_FootprintName = Place<TLabel>(this, Panel_Top, "Label_FootprintName", 56, 12, 501, 29);
  Label_FootprintName->WordWrap = true;
  Label_LibraryName = Place<TLabel>(this, Panel_Top, "Label_LibraryName", 56, 48, 497, 13);
  Label_NewFootprintName = Place<TLabel>(this, Panel_Top, "Label_NewFootprintName", 56, 88, 501, 13);
  Label_NewFootprintName->SetCaption("Please choose another footprint name");
  Edit_NewFootprintName = Place<TXPEdit>(this, Panel_Top, "Edit_NewFootprintName", 56, 108, 501, 21);

  Button_OK = Place<TXPBitBtn>(this, Panel_Bottom, "Button_OK", 404, 8, 75, 25);
  Button_OK->SetCaption("OK");
  Button_OK->SetDefault(true);
  // The button writes mrOk into the form's modal result before its OnClick runs, so Button_OKClick
  // can still reset it and keep the dialog open.
  Button_OK->ModalResult = mrOk;
  Button_OK->OnClick = [this](TObject* S) { Button_OKClick(S); };
  Button_Cancel = Place<TXPBitBtn>(this, Panel_Bottom, "Button_Cancel", 489, 8, 75, 25);
  Button_Cancel->SetCaption("Cancel");
  Button_Cancel->ModalResult = mrCancel;

  OnShow = [this](TObject* S) { FormShow(S); };
  OnKeyUp = [this](TObject* S, uint16_t& Key, TShiftState Shift) { FormKeyUp(S, Key, Shift); };
  EndFormLoading();
}

void TForm_FootprintExists::FormShow(TObject*) {
  // Centred on the wizard, whatever placement was stored for the dialog.
  SetBounds(OwnerLeft + (OwnerWidth - Width()) / 2, OwnerTop + (OwnerHeight - Height()) / 2, Width(), Height());
  Label_FootprintName->SetCaption("The PcbLib footprint " + QuotedText(FootprintName, 200) + " already exists in the library");
  // An off-screen bitmap canvas carries the label's font, so ShortenPathToWidth can measure
  // candidate strings against the label's width without drawing anything.
  TBitmap measure;
  TCanvas& canvas = measure.Canvas();
  canvas.Font().Assign(&Label_LibraryName->Font());
  Label_LibraryName->SetCaption(ShortenPathToWidth(
      LibraryPath, [&canvas](const std::string& s) { return canvas.TextWidth(s); }, Label_LibraryName->Width()));
  Edit_NewFootprintName->SetText(FootprintName);
  // The edit is hidden when renaming is not offered, and a hidden edit cannot take the focus.
  if (Edit_NewFootprintName->Visible() && Edit_NewFootprintName->CanFocus()) Edit_NewFootprintName->SetFocus();
}

void TForm_FootprintExists::FormKeyUp(TObject*, uint16_t& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    // Clearing Key stops Escape from being handled again further down the chain.
    Key = 0;
    SetModalResult(mrCancel);
  }
}

// Trim makes a name of only spaces count as blank; the check applies only while the edit is shown,
// so an inform-only dialog always closes with OK.
void TForm_FootprintExists::Button_OKClick(TObject*) {
  // A blank name would build an unnamed component: the dialog stays until one is typed.
  if (Edit_NewFootprintName->Visible() && Trim(Edit_NewFootprintName->GetText()).empty()) SetModalResult(mrNone);
}
