/*
 * Implements the group box: a control that holds child controls and paints its parent's
 * background, a frame, and a caption that breaks the frame's top edge. AdjustClientRect keeps
 * children below the caption height and inside the frame. Look mode 0 draws an etched two-line
 * frame with the caption in the font's colour. Other modes draw one polyline frame with cut
 * corners and a fixed caption colour. Enabled, text and 3D changes repaint, and a caption
 * accelerator focuses the first child.
 */
#include "XPGroups.h"

using namespace vcl;

namespace ui {

TXPCustomGroupBox::TXPCustomGroupBox(TComponent* AOwner) : TXPCustomControl(AOwner) {
  // The background style is cleared because Paint draws the parent's background itself.
  ControlStyle = (ControlStyle | csAcceptsControls | csDisplayDragImage) & ~csParentBackground;
  DoubleBuffered = true;
  SetParentColor(true);
  SetBounds(Left(), Top(), 185, 105);
}

// Measures on a private 1×1 DC, so it works even before the control has a window.
int TXPCustomGroupBox::TextHeightOf(const std::string& S) {
  TDC dc(1, 1);
  dc.SelectFont(Font().Data());
  return dc.GetTextExtentPoint(S).cy;
}

void TXPCustomGroupBox::AdjustClientRect(TRect& R) {
  TXPCustomControl::AdjustClientRect(R);
  // Children start below the height of "0", inset one pixel, or two with Ctl3D.
  R.Top += TextHeightOf("0");
  InflateRect(R, -1, -1);
  if (Ctl3D) InflateRect(R, -1, -1);
}

void TXPCustomGroupBox::Paint() {
  TCanvas& c = Canvas();
  HDC dc = c.Handle();
  const uint8_t look = GetXPLookMode();
  DrawParentBackground(this, dc, nullptr);
  c.Font().Assign(&Font());
  const std::string caption = StripHotkey(Caption());
  TRect capRect;
  int th = 0;
  if (!caption.empty()) {
    TSize s = dc->GetTextExtentPoint(caption);
    th = s.cy;
    capRect = {8, 0, 8 + s.cx, s.cy};
    // Example: a caption 50×13 gives (8,0,58,13), then 4 pixels of gap on each side: (4,0,62,13).
    InflateRect(capRect, 4, 0);
  }
  TRect r = ClientRect();
  const int saved = dc->SaveDC();
  // Excluding the caption box stops the frame lines at the caption; RestoreDC removes this clip
  // before the text is drawn.
  if (!caption.empty()) dc->ExcludeClipRect(capRect);
  if (look == 0) {
    // The frame's top edge runs through the middle of the caption; with no caption it sits at the
    // top. The highlight frame one pixel below and right of the shadow frame gives the etched
    // look.
    const int h = th / 2;
    dc->FrameRect({r.Left + 1, r.Top + h + 1, r.Right, r.Bottom}, clBtnHighlight);
    dc->FrameRect({r.Left, r.Top + h, r.Right - 1, r.Bottom - 1}, clBtnShadow);
  } else {
    // This look places the top edge from the height of "0", whether or not there is a caption.
    const int L = 0, T = TextHeightOf("0") / 2 - 1, R = Width(), B = Height();
    const TPoint pts[] = {{L + 2, T}, {R - 3, T}, {R - 3, T + 1}, {R - 2, T + 1}, {R - 2, T + 2}, {R - 1, T + 2},
                          {R - 1, B - 3}, {R - 2, B - 3}, {R - 2, B - 2}, {R - 3, B - 2}, {R - 3, B - 1}, {L + 2, B - 1},
                          {L + 2, B - 2}, {L + 1, B - 2}, {L + 1, B - 3}, {L, B - 3}, {L, T + 2}, {L + 1, T + 2},
                          {L + 1, T + 1}, {L + 2, T + 1}, {L + 2, T}};
    TPenData pen;
    pen.Color = XPColorBtnShadow;
    dc->SelectPen(pen);
    dc->Polyline(pts, static_cast<int>(std::size(pts)));
  }
  dc->RestoreDC(saved);
  if (!caption.empty()) {
    TRect t = capRect;
    // Shrinks the box back to the text itself, leaving the padding as the gap in the frame.
    InflateRect(t, -4, 0);
    TColor color = Font().Color();
    if (look != 0) color = IsEnabledChain() ? TColor(0x00D54600) : XPColorBtnShadow;
    XPTextFlags f = FSmoothDraw ? XPTextFlags(xtfSmooth) : 0u;
    if (look == 0 && !IsEnabledChain()) f |= xtfDisabled;
    // The unstripped caption is passed so DrawXPText can mark the hot key.
    DrawXPText(c, t, Utf8ToUtf16(Caption()), Font(), color, TAlignment::taLeftJustify, TTextLayout::tlCenter, f, xteNone);
  }
}

void TXPCustomGroupBox::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_ENABLEDCHANGED:
      TXPCustomControl::WndProc(M);
      Invalidate();
      // Children are told as well, so they can repaint for the new enabled state.
      NotifyControls(CM_ENABLEDCHANGED);
      return;
    case CM_DIALOGCHAR:
      // The accelerator moves focus to the first child in tab order; a Result of 1 marks the key
      // as handled.
      if (IsAccel(static_cast<char16_t>(M.WParam), Caption()) && CanFocus()) {
        if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
        M.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED: case CM_CTL3DCHANGED:
      TXPCustomControl::WndProc(M);
      Invalidate();
      // A new caption or 3D setting changes the client inset from AdjustClientRect, so the
      // children are laid out again.
      Realign();
      return;
    case WM_ERASEBKGND:
      // Erasing is skipped because Paint covers the whole area with the parent's background.
      M.Result = 1;
      return;
  }
  TXPCustomControl::WndProc(M);
}

}  // namespace ui
