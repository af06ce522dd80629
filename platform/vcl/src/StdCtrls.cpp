#include "vcl/StdCtrls.h"
#include "vcl/Dialogs.h"

#include <algorithm>

namespace vcl {

// ---- TLabel ------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle |= csOpaque;
  ControlStyle &= ~csCaptureMouse;
  FWidth = 65;
  FHeight = 13;
}

uint32_t TLabel::TextFlags() const {
  uint32_t f = WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (!ShowAccelChar) f |= DT_NOPREFIX;
  if (Alignment == TAlignment::taCenter) f |= DT_CENTER;
  else if (Alignment == TAlignment::taRightJustify) f |= DT_RIGHT;
  if (!WordWrap && Layout == TTextLayout::tlCenter) f |= DT_VCENTER;
  if (!WordWrap && Layout == TTextLayout::tlBottom) f |= DT_BOTTOM;
  return f;
}

void TLabel::AdjustBounds() {
  TDC dc(1, 1);
  dc.SelectFont(Font().Data());
  TRect r{0, 0, WordWrap ? std::max(1, FWidth) : 32000, 0};
  dc.DrawText(FText, r, TextFlags() | DT_CALCRECT);
  SetBounds(FLeft, FTop, r.Width(), std::max(r.Height(), dc.GetTextMetrics().tmHeight));
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  TDC* dc = c.Handle();
  TRect r = ClientRect();
  if (!Transparent) dc->FillRect(r, Color());
  dc->SetBkMode(TRANSPARENT);
  if (IsEnabledChain()) {
    dc->SetTextColor(Font().Color());
    dc->DrawText(FText, r, TextFlags());
  } else {
    TRect s = r;
    OffsetRect(s, 1, 1);
    dc->SetTextColor(clBtnHighlight);
    dc->DrawText(FText, s, TextFlags());
    dc->SetTextColor(clBtnShadow);
    dc->DrawText(FText, r, TextFlags());
  }
}

void TLabel::WndProc(TMessage& M) {
  if (M.Msg == CM_DIALOGCHAR && FocusControl && ShowAccelChar && IsAccel(static_cast<char16_t>(M.WParam), FText) &&
      FocusControl->CanFocus()) {
    FocusControl->SetFocus();
    M.Result = 1;
    return;
  }
  TGraphicControl::WndProc(M);
}

// ---- TButton -----------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
  FTabStop = true;
  FParentColor = false;
  FColor = clBtnFace;
}

void TButton::SetDefault(bool V) {
  FDefault = V;
  if (HandleAllocated())
    if (auto* f = GetParentForm()) f->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(f->ActiveControl()));
}

void TButton::CreateWnd() {
  TCustomControl::CreateWnd();
  FActive = FDefault;
}

void TButton::Click() {
  if (auto* f = GetParentForm()) f->SetModalResult(ModalResult);
  TCustomControl::Click();
}

void TButton::Paint() {
  TDC* dc = Canvas().Handle();
  TRect r = ClientRect();
  if (FActive || Focused()) {
    dc->FrameRect(r, clWindowFrame);
    InflateRect(r, -1, -1);
  }
  uint32_t st = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
  if (FPressed) st |= DFCS_PUSHED;
  if (!IsEnabledChain()) st |= DFCS_INACTIVE;
  dc->DrawFrameControl(r, DFC_BUTTON, st);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(IsEnabledChain() ? Font().Color() : clGrayText);
  TRect t = ClientRect();
  if (FPressed) OffsetRect(t, 1, 1);
  dc->DrawText(FText, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) {
    TRect fr = ClientRect();
    InflateRect(fr, -4, -4);
    Canvas().DrawFocusRect(fr);
  }
}

void TButton::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_GETDLGCODE: M.Result = FActive ? DLGC_DEFPUSHBUTTON | DLGC_BUTTON : DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON; return;
    case CM_DIALOGKEY:
      if (((M.WParam == VK_RETURN && FActive) || (M.WParam == VK_ESCAPE && Cancel)) &&
          !(M.LParam & (ssShift | ssAlt | ssCtrl)) && CanFocus()) {
        Click();
        M.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char16_t>(M.WParam), FText) && CanFocus()) {
        SetFocus();
        if (Focused()) Click();
        M.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      auto* sender = reinterpret_cast<TWinControl*>(M.LParam);
      FActive = dynamic_cast<TButton*>(sender) ? sender == this : FDefault;
      Invalidate();
      return;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      if (CanFocus() && !Focused()) SetFocus();
      FPressed = true;
      Invalidate();
      break;
    case WM_LBUTTONUP: case WM_CAPTURECHANGED:
      FPressed = false;
      Invalidate();
      break;
    case WM_MOUSEMOVE:
      if (ControlState & csLButtonDown) {
        bool in = ClientRect().Contains(LParamToPoint(M.LParam));
        if (in != FPressed) { FPressed = in; Invalidate(); }
      }
      break;
    case WM_KEYDOWN:
      if (M.WParam == VK_SPACE) { FSpace = FPressed = true; Invalidate(); }
      break;
    case WM_KEYUP:
      if (M.WParam == VK_SPACE && FSpace) {
        FSpace = FPressed = false;
        Invalidate();
        Click();
        return;
      }
      break;
    case WM_SETFOCUS: case WM_KILLFOCUS: Invalidate(); break;
  }
  TCustomControl::WndProc(M);
}

// ---- TCustomPanel ------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle |= csAcceptsControls;
  FWidth = 185;
  FHeight = 41;
  FParentColor = false;
  FColor = clBtnFace;
}

static uint32_t BevelEdge(TBevelCut outer, TBevelCut inner) {
  uint32_t e = 0;
  if (outer == TBevelCut::bvRaised) e |= BDR_RAISEDOUTER;
  if (outer == TBevelCut::bvLowered) e |= BDR_SUNKENOUTER;
  if (inner == TBevelCut::bvRaised) e |= BDR_RAISEDINNER;
  if (inner == TBevelCut::bvLowered) e |= BDR_SUNKENINNER;
  return e;
}

void TCustomPanel::AdjustClientRect(TRect& R) {
  TCustomControl::AdjustClientRect(R);
  int b = (BevelOuter != TBevelCut::bvNone ? 1 : 0) + (BevelInner != TBevelCut::bvNone ? 1 : 0);
  InflateRect(R, -b, -b);
}

void TCustomPanel::Paint() {
  TDC* dc = Canvas().Handle();
  TRect r = ClientRect();
  dc->FillRect(r, Color());
  if (uint32_t e = BevelEdge(BevelOuter, BevelInner)) dc->DrawEdge(r, e, BF_RECT);
  if (!FText.empty()) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(Font().Color());
    uint32_t a = Alignment == TAlignment::taCenter ? DT_CENTER : Alignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
    TRect t = ClientRect();
    dc->DrawText(FText, t, a | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---- Message forms -----------------------------------------------------------------------

TMessageForm::TMessageForm(TComponent* AOwner) : TForm(AOwner) {}

namespace {
struct BtnInfo {
  TMsgDlgBtn Btn;
  const char* Caption;
  const char* Name;
  TModalResult Result;
};
const BtnInfo kButtons[] = {
    {mbYes, "&Yes", "Yes", mrYes}, {mbNo, "&No", "No", mrNo}, {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel}, {mbAbort, "&Abort", "Abort", mrAbort}, {mbRetry, "&Retry", "Retry", mrRetry},
    {mbIgnore, "&Ignore", "Ignore", mrIgnore}, {mbAll, "&All", "All", mrAll}, {mbNoToAll, "N&o to All", "NoToAll", mrNoToAll},
    {mbYesToAll, "Yes to &All", "YesToAll", mrYesToAll}, {mbHelp, "&Help", "Help", mrNone},
};
const char* TypeCaption(TMsgDlgType t) {
  switch (t) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    default: return "";
  }
}
}  // namespace

TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  const std::string& Caption) {
  auto* f = new TMessageForm(nullptr);
  try {
    f->BeginFormLoading();
    f->SetBorderStyle(TFormBorderStyle::bsDialog);
    f->SetBorderIcons(biSystemMenu);
    f->Position = TPosition::poScreenCenter;
    f->SetCaption(Caption.empty() ? std::string(TypeCaption(DlgType)) : Caption);
    f->Message = new TLabel(f);
    f->Message->SetName("Message");
    f->Message->SetParent(f);
    f->Message->SetCaption(Msg);
    f->Message->ShowAccelChar = false;
    f->Message->WordWrap = true;
    f->Message->SetBounds(12, 12, 320, 13);
    f->EndFormLoading();
    f->Message->AdjustBounds();
    std::vector<TButton*> buttons;
    bool haveDefault = false, haveCancel = false;
    for (const auto& b : kButtons) {
      if (!(Buttons & b.Btn)) continue;
      auto* btn = new TButton(f);
      btn->SetName(b.Name);
      btn->SetParent(f);
      btn->SetCaption(b.Caption);
      btn->ModalResult = b.Result;
      if (!haveDefault && (b.Btn == mbOK || b.Btn == mbYes)) { btn->SetDefault(true); haveDefault = true; }
      if (!haveCancel && (b.Btn == mbCancel || b.Btn == mbNo)) { btn->Cancel = true; haveCancel = true; }
      buttons.push_back(btn);
    }
    if (!haveDefault && !buttons.empty()) buttons.front()->SetDefault(true);
    int bw = static_cast<int>(buttons.size()) * 83 - (buttons.empty() ? 0 : 8);
    int cw = std::max(f->Message->Width() + 24, bw + 24);
    int y = f->Message->Top() + f->Message->Height() + 16;
    int x = (cw - bw) / 2;
    for (TButton* b : buttons) {
      b->SetBounds(x, y, 75, 25);
      x += 83;
    }
    f->SetClientSize(cw, y + (buttons.empty() ? 0 : 25) + 12);
    if (!buttons.empty()) {
      for (TButton* b : buttons)
        if (b->Default()) { f->SetActiveControl(b); break; }
    }
  } catch (...) {
    delete f;
    throw;
  }
  return f;
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, const std::string& Caption) {
  std::unique_ptr<TMessageForm> f(CreateMessageDialog(Msg, DlgType, Buttons, Caption));
  return f->ShowModal();
}

void ShowMessage(const std::string& Msg) {
  MessageDlg(Msg, TMsgDlgType::mtCustom, mbOK, Application().Title);
}

}  // namespace vcl
