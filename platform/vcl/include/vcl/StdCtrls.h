// Standard controls of the class library that message forms are built from (label, push
// button, panel, bevel) and the message forms themselves.
#pragma once
#include <string>

#include "vcl/Forms.h"

namespace vcl {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  TAlignment Alignment = TAlignment::taLeftJustify;
  TTextLayout Layout = TTextLayout::tlTop;
  bool WordWrap = false;
  bool Transparent = true;
  bool ShowAccelChar = true;
  // A text wider than the label (or, word-wrapped, with more lines than its height holds) ends
  // with "..." where it is cut.
  TEllipsisPosition EllipsisPosition = TEllipsisPosition::epNone;
  TWinControl* FocusControl = nullptr;
  // Sets the size to the text's extent (word-wrapped at the current width with WordWrap).
  void AdjustBounds();
 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
 private:
  uint32_t TextFlags() const;
};

// The class library's push button: Default answers Enter while the focus is not on another
// button, Cancel answers Escape; a click hands ModalResult to the parent form.
class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* AOwner);
  bool Default() const { return FDefault; }
  void SetDefault(bool V);
  bool Cancel = false;
  TModalResult ModalResult = mrNone;
  void Click() override;
  bool Active() const { return FActive; }
 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void CreateWnd() override;
 private:
  bool FDefault = false, FActive = false, FPressed = false, FSpace = false;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);
  TBevelCut BevelOuter = TBevelCut::bvRaised;
  TBevelCut BevelInner = TBevelCut::bvNone;
  TAlignment Alignment = TAlignment::taCenter;
 protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) override;
};
class TPanel : public TCustomPanel {
 public:
  using TCustomPanel::TCustomPanel;
};

// ---- Message forms ------------------------------------------------------------------------
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint32_t { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
                             mbAll = 128, mbNoToAll = 256, mbYesToAll = 512, mbHelp = 1024 };
using TMsgDlgButtons = uint32_t;

class TMessageForm : public TForm {
 public:
  explicit TMessageForm(TComponent* AOwner);
  TLabel* Message = nullptr;
  // The kind's icon left of the text ("Image"); none for mtCustom.
  TGraphicControl* Image = nullptr;
  TMsgDlgType DlgType = TMsgDlgType::mtCustom;
};

// The icon of a message kind as the message forms show it, 32 by 32; none for mtCustom.
TGraphicControl* NewMessageIcon(TComponent* AOwner, TMsgDlgType DlgType);

// A message form sized to its text, with the icon of its kind, its buttons named after their
// kind ("OK", "Cancel", ...); the first of OK and Yes is the default button, and Escape answers
// Cancel, else No, else OK, so every message closes with Escape. Captions and texts are UTF-8 as
// given, never passed through a code page.
TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  const std::string& Caption = "");
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, const std::string& Caption = "");

}  // namespace vcl
