/*
 * Implements a flat push button. TXPCustomButton tracks the mouse through its message handler in
 * FMouseState (0 outside, 1 hovering, 2 pressed) and FPressing, and answers Enter and Escape as a
 * dialog button. Paint fills and frames the face in colours that follow that state, then passes
 * the inner rectangle to DrawBitmap, which picks a state bitmap and calls DrawCaption. TXPButton
 * adds six bitmaps, drawn greyed while disabled. FActive decides which button takes Enter: the
 * focused button, or else the default one.
 */
#include "XPButton.h"

#include <cmath>

using namespace vcl;

namespace ui {

TXPCustomButton::TXPCustomButton(TComponent* AOwner) : TXPCustomControl(AOwner) {
  ControlStyle |= csCaptureMouse;
  FColor = clBtnFace;
  FParentColor = false;
  DoubleBuffered = true;
  FTabStop = true;
}

// The form is sent CM_FOCUSCHANGED with its active control so that FActive is recomputed in the
// handler below; before the window exists, CreateWnd covers this.
void TXPCustomButton::SetDefault(bool V) {
  if (V == FDefault) return;
  FDefault = V;
  if (HandleAllocated())
    if (auto* f = GetParentForm()) f->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(f->ActiveControl()));
}

// Until the focus moves, a button takes Enter only if it is the default.
void TXPCustomButton::CreateWnd() {
  TXPCustomControl::CreateWnd();
  FActive = FDefault;
}

// The form's modal result is set only while IsEnabledChain holds; the base Click runs either way.
void TXPCustomButton::Click() {
  if (IsEnabledChain())
    if (auto* f = GetParentForm()) f->SetModalResult(ModalResult);
  TXPCustomControl::Click();
}

// The sum of the red, green and blue bytes runs from 0 to 765: below 150 counts as dark, above 600
// as light, and anything between as neither.
static int ColorSum(TColor C) {
  const COLORREF c = ColorToRGB(C);
  return GetRValue(c) + GetGValue(c) + GetBValue(c);
}
bool TXPCustomButton::IsDarkColor(TColor C) { return ColorSum(C) < 150; }
bool TXPCustomButton::IsLightColor(TColor C) { return ColorSum(C) > 600; }

// State 1 needs the cursor inside the client area and this button to be the control under the
// mouse; otherwise the state is 0.
void TXPCustomButton::UpdateMouseState() {
  const TPoint p = ScreenToClient(Application().CursorPos());
  SetMouseState(ClientRect().Contains(p) && Application().ControlUnderMouse() == this ? 1 : 0);
}

void TXPCustomButton::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_MOUSEENTER:
      TXPCustomControl::WndProc(M);
      SetMouseState(FPressing ? 2 : 1);
      DoMouseHover(TMouseState::msEntered);
      return;
    case CM_MOUSELEAVE:
      TXPCustomControl::WndProc(M);
      // The state is cleared only when it matches FPressing (1 without a press, 2 with one); other
      // combinations are kept.
      if ((FMouseState == 1 && !FPressing) || (FMouseState == 2 && FPressing)) SetMouseState(0);
      DoMouseHover(TMouseState::msLeaved);
      return;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      SetMouseState(2);
      FPressing = true;
      TXPCustomControl::WndProc(M);
      return;
    case WM_LBUTTONUP:
      // A toggle button flips on release before the base handler runs, so any click it fires sees
      // the new FDown. FPressing is cleared only afterwards.
      if (CanBeDown) SetDown(!FDown);
      UpdateMouseState();
      TXPCustomControl::WndProc(M);
      FPressing = false;
      return;
    case WM_RBUTTONUP: case WM_MBUTTONUP:
      TXPCustomControl::WndProc(M);
      FPressing = false;
      return;
    case WM_CANCELMODE:
      TXPCustomControl::WndProc(M);
      UpdateMouseState();
      return;
    case WM_CAPTURECHANGED:
      TXPCustomControl::WndProc(M);
      FPressing = false;
      return;
    case CM_ENABLEDCHANGED: case CM_TEXTCHANGED:
      TXPCustomControl::WndProc(M);
      Invalidate();
      return;
    case CM_FOCUSCHANGED: {
      auto* sender = reinterpret_cast<TWinControl*>(M.LParam);
      // A button taking focus becomes the one for Enter while the others drop it. Focus on any
      // other control, such as an edit, gives it back to whichever button is default.
      FActive = dynamic_cast<TXPCustomButton*>(sender) ? sender == this : FDefault;
      Invalidate();
      break;
    }
    case CM_DIALOGKEY:
      if ((M.WParam == VK_RETURN && FActive) || (M.WParam == VK_ESCAPE && Cancel)) {
        Click();
        M.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      // An Enter or Escape character first moves the focus here. Click runs only if the focus
      // actually arrived, but the key is marked handled either way.
      if (((M.WParam == 13 && FActive) || (M.WParam == 27 && Cancel)) && CanFocus()) {
        SetFocus();
        if (Focused()) Click();
        M.Result = 1;
        return;
      }
      break;
  }
  TXPCustomControl::WndProc(M);
}

void TXPCustomButton::Paint() {
  TCanvas& c = Canvas();
  HDC dc = c.Handle();
  if (FOnlyDrawBitmap) DrawParentBackground(this, dc, nullptr);
  TRect r = ClientRect();
  BeforePaint(r);
  TColor pen = FrameColor, brush = Color();
  // At rest a down toggle uses DownColor; hovering uses HotColor, or PressedColor when down;
  // pressing uses PressedColor. Every state but plain rest takes HotFrameColor.
  if (FMouseState == 0 && FDown) { pen = HotFrameColor; brush = DownColor; }
  else if (FMouseState == 1) { pen = HotFrameColor; brush = FDown ? PressedColor : HotColor; }
  else if (FMouseState == 2) { pen = HotFrameColor; brush = PressedColor; }
  // With FOnlyDrawBitmap the parent's background shows through, and no face or frame is drawn.
  if (!FOnlyDrawBitmap) {
    dc->FillRect(r, brush);
    dc->FrameRect(r, pen);
    // The default button gets a second frame one pixel inside, and the content then starts one
    // pixel further in.
    if (FDefault) {
      InflateRect(r, -1, -1);
      dc->FrameRect(r, pen);
    }
    InflateRect(r, -1, -1);
  }
  DrawBitmap(r);
}

void TXPCustomButton::DrawCaption(TRect Rect) {
  if (Caption().empty()) return;
  // While pressed, the text moves 1 px down and right if FShiftOnPress is set.
  if (FMouseState == 2 && FShiftOnPress) OffsetRect(Rect, 1, 1);
  XPTextFlags f = (FMultiline ? XPTextFlags(xtfWordWrap) : 0u) | (IsEnabledChain() ? 0u : XPTextFlags(xtfDisabled)) | (FSmoothDraw ? XPTextFlags(xtfSmooth) : 0u);
  DrawXPText(Canvas(), Rect, Utf8ToUtf16(Caption()), Font(), Font().Color(), FAlignment, TTextLayout::tlCenter, f,
             xteNone);
}

// ---- TXPButton ---------------------------------------------------------------------------

TXPButton::TXPButton(TComponent* AOwner) : TXPCustomButton(AOwner) {
  // The bitmaps by index are 0 normal, 1 down, 2 hover, 3 pressed, 4 for a dark face and 5 for a
  // light one. Only changes to 0 and 3 repaint the button.
  for (auto& b : FBitmaps) b = std::make_unique<TBitmap>();
  FBitmaps[0]->OnChange = [this](TObject*) { Invalidate(); };
  FBitmaps[3]->OnChange = [this](TObject*) { Invalidate(); };
}

TXPButton::~TXPButton() = default;

TBitmap* TXPButton::GetStateBitmap() {
  TBitmap* cand = nullptr;
  if (FDown) cand = FBitmaps[1].get();
  else if (FMouseState == 1) cand = FBitmaps[2].get();
  else if (FMouseState == 2) cand = FBitmaps[3].get();
  // An empty state bitmap falls back to the dark or light variant by face colour, then to bitmap
  // 0, so the result is never null but may be empty.
  if (!cand || cand->Empty()) {
    if (IsDarkColor(Color())) cand = FBitmaps[4].get();
    else if (IsLightColor(Color())) cand = FBitmaps[5].get();
  }
  return cand && !cand->Empty() ? cand : FBitmaps[0].get();
}

void TXPButton::MakeGrayBitmap(TBitmap& B, TColor Transparent) {
  const COLORREF t = ColorToRGB(Transparent);
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) {
      const COLORREF c = B.DC()->GetPixel(x, y);
      if (c == t) continue;
      // The luminance weights sum to 256. A value below 200 moves three quarters of the way toward
      // 200, so 100 becomes 175, and 198 becomes 200 because 1.5 rounds to even. Pixels of the
      // transparent colour are skipped so they stay transparent.
      int l = (77 * GetRValue(c) + 151 * GetGValue(c) + 28 * GetBValue(c)) / 256;
      if (l < 200) l += static_cast<int>(std::nearbyint((200 - l) * 0.75));  // ties to even
      B.DC()->SetPixel(x, y, static_cast<TColor>(RGB(l, l, l)));
    }
}

void TXPButton::DrawCenteredBitmap(TBitmap& B, const TRect& R) {
  if (B.Empty()) return;
  // Centring rounds up on an odd remainder and never goes left of or above R: for R from 0 to 20
  // and width 15, x = (20 - 15 + 1) / 2 = 3.
  const int x = std::max((R.Left + R.Right - B.Width() + 1) / 2, R.Left);
  const int y = std::max((R.Top + R.Bottom - B.Height() + 1) / 2, R.Top);
  // The top-left pixel of the bitmap is taken as its transparent colour.
  const TColor t = static_cast<TColor>(B.DC()->GetPixel(0, 0));
  if (IsEnabledChain()) {
    DrawTransparentBitmap(Canvas().Handle(), x, y, B.Width(), B.Height(), B.DC(), 0, 0, t);
  } else {
    // A grey copy is made at each paint, leaving the stored bitmap in colour.
    TBitmap grey;
    grey.Assign(&B);
    grey.SetPixelFormat(TPixelFormat::pf24bit);
    MakeGrayBitmap(grey, t);
    DrawTransparentBitmap(Canvas().Handle(), x, y, grey.Width(), grey.Height(), grey.DC(), 0, 0, t);
  }
}

void TXPButton::DrawBitmap(const TRect& Rect) {
  TBitmap* g = GetStateBitmap();
  // With both a bitmap and a caption, the bitmap takes a column of its own width at x = 3 and the
  // caption starts 3 px right of it. With FOnlyDrawBitmap, only the bitmap is drawn, at the
  // top-left, shifted 1 px while hovered or pressed.
  if (!g->Empty() && !Caption().empty()) {
    if (FOnlyDrawBitmap) {
      const int d = FMouseState != 0 ? 1 : 0;
      Canvas().Draw(Rect.Left + d, Rect.Top + d, *g);
      return;
    }
    TRect b{3, Rect.Top, 3 + g->Width(), Rect.Bottom};
    if (FMouseState == 2) OffsetRect(b, 1, 1);
    DrawCenteredBitmap(*g, b);
    DrawCaption({b.Right + 3, Rect.Top, Rect.Right, Rect.Bottom});
    return;
  }
  // Otherwise the bitmap is centred over the whole area, and the caption is drawn on top of it,
  // inset 3 px per side.
  TRect r = Rect;
  if (FMouseState == 2 && FShiftOnPress) OffsetRect(r, 1, 1);
  DrawCenteredBitmap(*g, r);
  DrawCaption({r.Left + 3, r.Top, r.Right - 3, r.Bottom});
}

}  // namespace ui
