/*
 * Implements a label, a push button and a panel that paint through a device context, and the
 * message dialog built from them. Each control draws itself in Paint and handles dialog messages
 * in WndProc: CM_DIALOGCHAR moves focus by accelerator character, CM_DIALOGKEY passes Enter and
 * Escape to the default and cancel buttons, and CM_FOCUSCHANGED keeps the button drawn as default
 * in step with focus. CreateMessageDialog places an optional vector icon, a word-wrapped label and
 * a row of buttons, then sizes the form around them. MessageDlg and ShowMessage show that form
 * modally and free it.
 */
#include "vcl/StdCtrls.h"
#include "vcl/Dialogs.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace vcl {

// ---- TLabel ------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle |= csOpaque;
  ControlStyle &= ~csCaptureMouse;
  // 65 by 13 pixels is the starting size until AdjustBounds measures the caption.
  FWidth = 65;
  FHeight = 13;
}

// Builds the DrawText flags that both AdjustBounds and Paint use, so measuring and drawing wrap
// and truncate the text the same way. Word wrap and single-line are exclusive, and taLeftJustify
// adds no flag.
uint32_t TLabel::TextFlags() const {
  uint32_t f = WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  // Without ShowAccelChar an '&' is drawn literally instead of underlining the character after it.
  if (!ShowAccelChar) f |= DT_NOPREFIX;
  if (EllipsisPosition == TEllipsisPosition::epEndEllipsis) f |= DT_END_ELLIPSIS;
  else if (EllipsisPosition == TEllipsisPosition::epPathEllipsis) f |= DT_PATH_ELLIPSIS;
  else if (EllipsisPosition == TEllipsisPosition::epWordEllipsis) f |= DT_WORD_ELLIPSIS;
  if (Alignment == TAlignment::taCenter) f |= DT_CENTER;
  else if (Alignment == TAlignment::taRightJustify) f |= DT_RIGHT;
  // Vertical placement is added only in single-line mode; a wrapped label always starts at the
  // top.
  if (!WordWrap && Layout == TTextLayout::tlCenter) f |= DT_VCENTER;
  if (!WordWrap && Layout == TTextLayout::tlBottom) f |= DT_BOTTOM;
  return f;
}

// Resizes the label to fit its caption and keeps its left and top. A wrapped label wraps within
// its current width and gets the height of its lines. An unwrapped one is measured on a
// 32000-pixel line, so it never breaks and takes the text's own width.
void TLabel::AdjustBounds() {
  // A 1 by 1 scratch context is enough, because DT_CALCRECT only measures and draws nothing.
  TDC dc(1, 1);
  dc.SelectFont(Font().Data());
  TRect r{0, 0, WordWrap ? std::max(1, FWidth) : 32000, 0};
  dc.DrawText(FText, r, TextFlags() | DT_CALCRECT);
  // The height is at least one line of the font, so a label with an empty caption is still one
  // line tall.
  SetBounds(FLeft, FTop, r.Width(), std::max(r.Height(), dc.GetTextMetrics().tmHeight));
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  TDC* dc = c.Handle();
  TRect r = ClientRect();
  // A transparent label leaves what lies beneath it; an opaque one fills its client area first.
  if (!Transparent) dc->FillRect(r, Color());
  dc->SetBkMode(TRANSPARENT);
  if (IsEnabledChain()) {
    dc->SetTextColor(Font().Color());
    dc->DrawText(FText, r, TextFlags());
  } else {
    // A disabled label is drawn embossed: first the text in the highlight colour one pixel down
    // and right, then in the shadow colour at its own place, so the highlight shows as an edge.
    TRect s = r;
    OffsetRect(s, 1, 1);
    dc->SetTextColor(clBtnHighlight);
    dc->DrawText(FText, s, TextFlags());
    dc->SetTextColor(clBtnShadow);
    dc->DrawText(FText, r, TextFlags());
  }
}

// When the typed character matches the caption's '&'-marked character and FocusControl can take
// focus, focus moves there. Result 1 marks the key as used, and the message is not passed on.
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

// Stores the flag. Once a window exists, it sends the parent form CM_FOCUSCHANGED with the form's
// active control as LParam. That is the message WndProc answers by recomputing FActive, so the
// default outline follows the change.
void TButton::SetDefault(bool V) {
  FDefault = V;
  if (HandleAllocated())
    if (auto* f = GetParentForm()) f->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(f->ActiveControl()));
}

void TButton::CreateWnd() {
  TCustomControl::CreateWnd();
  // A new window starts drawn as default exactly when the button is the default one; focus changes
  // adjust FActive afterwards.
  FActive = FDefault;
}

// The form's modal result is set before the inherited Click runs.
void TButton::Click() {
  if (auto* f = GetParentForm()) f->SetModalResult(ModalResult);
  TCustomControl::Click();
}

void TButton::Paint() {
  TDC* dc = Canvas().Handle();
  TRect r = ClientRect();
  // A one-pixel frame marks the button that Enter would press, and the push frame is drawn inside
  // it.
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
  // The caption uses the full client rectangle, not the one shrunk for the frame, and shifts one
  // pixel down and right while the button is pressed.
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
    // Reports a default or a non-default push button, depending on FActive.
    case WM_GETDLGCODE: M.Result = FActive ? DLGC_DEFPUSHBUTTON | DLGC_BUTTON : DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON; return;
    case CM_DIALOGKEY:
      // Enter clicks the active button and Escape clicks a Cancel button. Either happens only with
      // no Shift, Alt or Ctrl held and only if the button can take focus.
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
        // Click follows only when focus actually arrived here.
        if (Focused()) Click();
        M.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      // LParam carries the newly focused control. If that is a button, only it is drawn active;
      // focus on any other control gives the active look back to the default button. Example:
      // focusing Cancel makes it active and the default OK button inactive.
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
      // While the left button is held, the pushed face follows the pointer: leaving the client
      // area shows the button raised, and coming back pushes it again.
      if (ControlState & csLButtonDown) {
        bool in = ClientRect().Contains(LParamToPoint(M.LParam));
        if (in != FPressed) { FPressed = in; Invalidate(); }
      }
      break;
    case WM_KEYDOWN:
      if (M.WParam == VK_SPACE) { FSpace = FPressed = true; Invalidate(); }
      break;
    case WM_KEYUP:
      // Only a release whose press was seen here, as recorded in FSpace, clicks, and that message
      // is not passed on.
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

// Combines the outer and inner bevel into DrawEdge border flags. bvNone adds nothing, so two
// bvNone bevels give 0 and no edge is drawn.
static uint32_t BevelEdge(TBevelCut outer, TBevelCut inner) {
  uint32_t e = 0;
  if (outer == TBevelCut::bvRaised) e |= BDR_RAISEDOUTER;
  if (outer == TBevelCut::bvLowered) e |= BDR_SUNKENOUTER;
  if (inner == TBevelCut::bvRaised) e |= BDR_RAISEDINNER;
  if (inner == TBevelCut::bvLowered) e |= BDR_SUNKENINNER;
  return e;
}

// Shrinks the area children are laid out in by one pixel for each bevel present. Example: a raised
// outer and a lowered inner bevel give b = 2, so a 185 by 41 client area leaves 181 by 37.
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
    // Only horizontal alignment can be chosen; the caption is always one vertically centred line.
    uint32_t a = Alignment == TAlignment::taCenter ? DT_CENTER : Alignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
    TRect t = ClientRect();
    dc->DrawText(FText, t, a | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---- Message forms -----------------------------------------------------------------------

TMessageForm::TMessageForm(TComponent* AOwner) : TForm(AOwner) {}

namespace {
// One dialog button: its set member, its caption with '&' marking the accelerator, its component
// name and the modal result it carries.
struct BtnInfo {
  TMsgDlgBtn Btn;
  const char* Caption;
  const char* Name;
  TModalResult Result;
};
// The table order is the left-to-right order of the dialog's buttons. It also decides which OK or
// Yes becomes default and which Cancel or No answers Escape.
const BtnInfo kButtons[] = {
    {mbYes, "&Yes", "Yes", mrYes}, {mbNo, "&No", "No", mrNo}, {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel}, {mbAbort, "&Abort", "Abort", mrAbort}, {mbRetry, "&Retry", "Retry", mrRetry},
    {mbIgnore, "&Ignore", "Ignore", mrIgnore}, {mbAll, "&All", "All", mrAll}, {mbNoToAll, "N&o to All", "NoToAll", mrNoToAll},
    {mbYesToAll, "Yes to &All", "YesToAll", mrYesToAll}, {mbHelp, "&Help", "Help", mrNone},
};
// The icon of a message kind, drawn in vectors: a yellow warning triangle with "!", a red
// error disc with a cross, a blue disc with "i" for information and "?" for a question.
class TMessageIcon : public TGraphicControl {
 public:
  TMessageIcon(TComponent* AOwner, TMsgDlgType Type) : TGraphicControl(AOwner), FType(Type) {
    SetBounds(0, 0, 32, 32);
  }
 protected:
  void Paint() override {
    TDC* dc = Canvas().Handle();
    cairo_t* cr = dc->BeginCairo(true);
    // Drawing uses a 32-unit square scaled to the smaller side, so the icon keeps its shape at any
    // size; a 48 by 40 control gives a scale of 1.25.
    const double s = std::min(Width(), Height()) / 32.0;
    cairo_scale(cr, s, s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Fills a disc of radius 14.5 at the centre and outlines it in the same colour at 60 percent.
    // It then leaves the source white for the sign drawn next.
    auto disc = [cr](double r, double g, double b) {
      cairo_new_path(cr);
      cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, r, g, b);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, r * 0.6, g * 0.6, b * 0.6);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
    };
    auto dot = [cr](double x, double y, double r) {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_fill(cr);
    };
    // Adds every segment to one path and strokes them together at one width; each array is x1, y1,
    // x2, y2.
    auto strokes = [cr](double Width, std::initializer_list<std::array<double, 4>> Lines) {
      cairo_set_line_width(cr, Width);
      for (const auto& l : Lines) {
        cairo_move_to(cr, l[0], l[1]);
        cairo_line_to(cr, l[2], l[3]);
      }
      cairo_stroke(cr);
    };
    switch (FType) {
      case TMsgDlgType::mtWarning:
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 2.5);
        cairo_line_to(cr, 30.5, 28.5);
        cairo_line_to(cr, 1.5, 28.5);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(cr, 0.98, 0.78, 0.10);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.40, 0.0);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        strokes(3.2, {{16, 11, 16, 19.5}});
        dot(16, 24.5, 1.9);
        break;
      case TMsgDlgType::mtError:
        disc(0.85, 0.16, 0.14);
        strokes(3.4, {{10.5, 10.5, 21.5, 21.5}, {21.5, 10.5, 10.5, 21.5}});
        break;
      case TMsgDlgType::mtInformation:
        disc(0.16, 0.44, 0.84);
        dot(16, 9.5, 2.1);
        strokes(3.4, {{16, 14.5, 16, 24}});
        break;
      case TMsgDlgType::mtConfirmation:
        disc(0.16, 0.44, 0.84);
        cairo_set_line_width(cr, 3.2);
        cairo_new_path(cr);
        // An arc from the left of the circle over the top to just past its right side (π to
        // 2.35π), then a line down to the stem, forms the hook of the question mark.
        cairo_arc(cr, 16, 12.5, 4.6, M_PI, 2.35 * M_PI);
        cairo_line_to(cr, 16, 19);
        cairo_stroke(cr);
        dot(16, 24, 1.9);
        break;
      default: break;
    }
    dc->EndCairo(cr);
  }
 private:
  TMsgDlgType FType;
};

}  // namespace

// Returns nullptr for mtCustom, which has no icon. Any other type yields a control owned by AOwner
// that is not yet parented or placed.
TGraphicControl* NewMessageIcon(TComponent* AOwner, TMsgDlgType DlgType) {
  if (DlgType == TMsgDlgType::mtCustom) return nullptr;
  return new TMessageIcon(AOwner, DlgType);
}

namespace {
// The window caption used when the caller gives none; mtCustom maps to an empty string.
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

// Builds the dialog without showing it, and the caller owns the returned form. On any exception
// the catch deletes the form and rethrows, so the caller gets either a finished form or the
// exception.
TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  const std::string& Caption) {
  auto* f = new TMessageForm(nullptr);
  try {
    f->BeginFormLoading();
    f->SetBorderStyle(TFormBorderStyle::bsDialog);
    f->SetBorderIcons(biSystemMenu);
    f->Position = TPosition::poScreenCenter;
    // An empty Caption falls back to the name of the kind; mtCustom with no caption leaves the
    // title empty.
    f->SetCaption(Caption.empty() ? std::string(TypeCaption(DlgType)) : Caption);
    f->DlgType = DlgType;
    int textLeft = 12;
    if (DlgType != TMsgDlgType::mtCustom) {
      f->Image = NewMessageIcon(f, DlgType);
      f->Image->SetName("Image");
      f->Image->SetParent(f);
      f->Image->SetBounds(12, 12, 32, 32);
      // The text starts 12 pixels right of the 32-pixel icon, at x = 56, instead of at 12.
      textLeft = 12 + 32 + 12;
    }
    f->Message = new TLabel(f);
    f->Message->SetName("Message");
    f->Message->SetParent(f);
    f->Message->SetCaption(Msg);
    f->Message->ShowAccelChar = false;
    f->Message->WordWrap = true;
    // 320 is the width the text wraps at; AdjustBounds below sets the height from the wrapped
    // lines.
    f->Message->SetBounds(textLeft, 12, 320, 13);
    f->EndFormLoading();
    f->Message->AdjustBounds();
    // A text shorter than the icon stands at its middle.
    if (f->Image && f->Message->Height() < f->Image->Height())
      f->Message->SetTop(f->Image->Top() + (f->Image->Height() - f->Message->Height()) / 2);
    std::vector<TButton*> buttons;
    bool haveDefault = false, haveCancel = false;
    for (const auto& b : kButtons) {
      // Buttons follow the table order, not the order in which their bits were requested.
      if (!(Buttons & b.Btn)) continue;
      auto* btn = new TButton(f);
      btn->SetName(b.Name);
      btn->SetParent(f);
      btn->SetCaption(b.Caption);
      btn->ModalResult = b.Result;
      // The first OK or Yes becomes default, and the first Cancel or No answers Escape. With Yes,
      // No and Cancel, Yes is default, and No takes Escape because it comes first in the table.
      if (!haveDefault && (b.Btn == mbOK || b.Btn == mbYes)) { btn->SetDefault(true); haveDefault = true; }
      if (!haveCancel && (b.Btn == mbCancel || b.Btn == mbNo)) { btn->Cancel = true; haveCancel = true; }
      buttons.push_back(btn);
    }
    // Without OK or Yes, as with Abort, Retry and Ignore, the leftmost button becomes default.
    if (!haveDefault && !buttons.empty()) buttons.front()->SetDefault(true);
    // Without Cancel or No, Escape answers OK: a message is never closed by Enter alone.
    if (!haveCancel)
      for (TButton* b : buttons)
        if (b->ModalResult == mrOk) {
          b->Cancel = true;
          break;
        }
    // Each button takes 75 pixels plus an 8-pixel gap, less the gap after the last one. Example:
    // three buttons give bw = 3 * 83 - 8 = 241.
    int bw = static_cast<int>(buttons.size()) * 83 - (buttons.empty() ? 0 : 8);
    // The client width is the wider of two options: the label plus a 12-pixel margin, or the
    // button row plus 12 on each side. Example: a label ending at 376 gives max(388, 265) = 388,
    // and the row then starts at x = (388 - 241) / 2 = 73.
    int cw = std::max(f->Message->Left() + f->Message->Width() + 12, bw + 24);
    int bottom = f->Message->Top() + f->Message->Height();
    if (f->Image) bottom = std::max(bottom, f->Image->Top() + f->Image->Height());
    int y = bottom + 16;
    int x = (cw - bw) / 2;
    for (TButton* b : buttons) {
      b->SetBounds(x, y, 75, 25);
      x += 83;
    }
    // A 12-pixel margin lies under the 25-pixel buttons, or under the text when there are no
    // buttons.
    f->SetClientSize(cw, y + (buttons.empty() ? 0 : 25) + 12);
    if (!buttons.empty()) {
      // The default button starts focused, so Enter and Space act on it at once.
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
  // The unique_ptr frees the form after ShowModal returns or throws; the function returns
  // ShowModal's result.
  std::unique_ptr<TMessageForm> f(CreateMessageDialog(Msg, DlgType, Buttons, Caption));
  return f->ShowModal();
}

void ShowMessage(const std::string& Msg) {
  // A plain message has no icon and one OK button, which is default and also answers Escape; the
  // form takes the application's title.
  MessageDlg(Msg, TMsgDlgType::mtCustom, mbOK, Application().Title);
}

}  // namespace vcl
