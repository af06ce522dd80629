/*
 * Implements the extended panel: Paint switches on the panel kind to draw a framed background, a
 * bitmap, a gradient, or a plain fill with optional border sides. Other kinds give a row- or
 * column-wise wavy shade, or a wavy face with a bold caption and a rule under it. Setters store a
 * value and repaint only when the current kind draws with it. By default only the captioned kind
 * keeps a rounded region, built when the window is created or resized and dropped with the window.
 * For that kind, AdjustClientRect moves child controls below the caption area that Paint draws.
 */
#include "XPPanels.h"

#include <cmath>

using namespace vcl;

namespace ui {

// Adds a sine ripple of amplitude 3 to a lightness that falls by up to 20 across the n steps.
// Example: L 200, n 40, i 20 gives 0 + 200 - 10 = 190. An n of zero divides by 1 instead. Results
// outside 0..255 are clamped before rounding.
uint8_t WaveLightness(uint8_t L, int i, int n) {
  const double v = std::sin(i - n / 2.0) * 3 + (L - 20.0 * i / (n ? n : 1));
  if (v < 0) return 0;
  if (v > 255) return 255;
  return static_cast<uint8_t>(std::nearbyint(v));
}

// The bitmap exists before anything can paint, and any change to it repaints the panel. The panel
// accepts child controls and is not marked opaque.
TXPCustomExtPanel::TXPCustomExtPanel(TComponent* AOwner) : TXPCustomControl(AOwner), FBitmap(std::make_unique<TBitmap>()) {
  FBitmap->OnChange = [this](TObject*) { Invalidate(); };
  SetBounds(Left(), Top(), 185, 41);
  ControlStyle = (ControlStyle | csAcceptsControls) & ~csOpaque;
  FColor = 0x00D8E9EC;
  FParentColor = false;
  FTabStop = false;
  FColor = XPColorBtnFace;
}

TXPCustomExtPanel::~TXPCustomExtPanel() = default;

void TXPCustomExtPanel::SetKind(TXPExtPanelKind V) {
  // A new kind changes the region, the area children are aligned in and the face, so all three are
  // refreshed.
  if (V == FKind) return;
  FKind = V;
  UpdateRegion();
  Realign();
  Invalidate();
}

// Each generated setter ignores an unchanged value. It repaints only when the condition, evaluated
// after storing, says the current kind draws with that property; for example, SetStretch on a
// gradient panel stores the value silently.
#define XP_SETTER(Name, Type, Field, Uses) \
  void TXPCustomExtPanel::Set##Name(Type V) { if (V == Field) return; Field = V; if (Uses) Invalidate(); }
XP_SETTER(BeginColor, TColor, FBeginColor, UsesGradient())
XP_SETTER(EndColor, TColor, FEndColor, UsesGradient())
XP_SETTER(GradientStyle, TGradientPanelStyle, FGradientStyle, UsesGradient())
XP_SETTER(Alignment, TAlignment, FAlignment, UsesBitmap())
XP_SETTER(Layout, TTextLayout, FLayout, UsesBitmap())
XP_SETTER(Stretch, bool, FStretch, UsesBitmap())
XP_SETTER(BorderColor, TColor, FBorderColor, FKind == TXPExtPanelKind::epkSimple)
XP_SETTER(ShowBorder, bool, FShowBorder, FKind == TXPExtPanelKind::epkSimple)
#undef XP_SETTER

void TXPCustomExtPanel::SetSide(bool& F, bool V) {
  // Shared body of the four side setters. Only the simple kind draws the sides.
  if (V == F) return;
  F = V;
  if (FKind == TXPExtPanelKind::epkSimple) Invalidate();
}

void TXPCustomExtPanel::SetBitmapTransparent(bool V) {
  if (V == FBitmapTransparent) return;
  FBitmapTransparent = V;
  // The bitmap's own transparency is pushed to it only for the kinds that draw the bitmap.
  if (UsesBitmap()) {
    FBitmap->SetTransparent(V);
    Invalidate();
  }
}

void TXPCustomExtPanel::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  // For the bitmap kinds, an opaque panel sets csOpaque and a transparent one clears it. Other
  // kinds keep their style and only repaint.
  if (UsesBitmap()) {
    if (V) ControlStyle &= ~csOpaque;
    else ControlStyle |= csOpaque;
  }
  Invalidate();
}

void TXPCustomExtPanel::SetUseDefaultColor(bool V) {
  // Switching on resets the colour to the button face and tells child controls through
  // CM_PARENTCOLORCHANGED. Switching off keeps the current colour.
  if (V) {
    FColor = XPColorBtnFace;
    NotifyControls(CM_PARENTCOLORCHANGED);
  }
  FUseDefaultColor = V;
  Invalidate();
}

void TXPCustomExtPanel::Loaded() {
  TXPCustomControl::Loaded();
  // A colour streamed in while loading does not clear the flag (see WndProc). A panel still marked
  // default is therefore reset to the button face here.
  if (FUseDefaultColor) FColor = XPColorBtnFace;
}

std::unique_ptr<TRegion> TXPCustomExtPanel::CreatePanelRegion() {
  // A rounded rectangle with a 5 x 5 corner ellipse: the corner pixels are cut.
  auto r = std::make_unique<TRegion>(TRect{0, 0, ClientWidth() + 1, ClientHeight() + 1});
  // w and h match the region size. Each corner loses a 2x1 strip on the edge row and a 1x1 cell
  // beside it; for example, top-left loses (0,0), (1,0) and (0,1).
  const int w = ClientWidth() + 1, h = ClientHeight() + 1;
  for (TRect c : {TRect{0, 0, 2, 1}, TRect{0, 1, 1, 2}, TRect{w - 2, 0, w, 1}, TRect{w - 1, 1, w, 2},
                  TRect{0, h - 1, 2, h}, TRect{0, h - 2, 1, h - 1}, TRect{w - 2, h - 1, w, h}, TRect{w - 1, h - 2, w, h - 1}})
    r->Combine(TRegion(c), RGN_DIFF);
  return r;
}

void TXPCustomExtPanel::UpdateRegion() {
  // Without a window handle nothing is built; CreateWnd calls back here once the handle exists.
  if (!HandleAllocated()) return;
  if (HasRoundedRegion()) FRegion = CreatePanelRegion();
  else FRegion.reset();
}

void TXPCustomExtPanel::CreateWnd() {
  TXPCustomControl::CreateWnd();
  UpdateRegion();
}

void TXPCustomExtPanel::DestroyWnd() {
  FRegion.reset();
  TXPCustomControl::DestroyWnd();
}

void TXPCustomExtPanel::AdjustClientRect(TRect& R) {
  TXPCustomControl::AdjustClientRect(R);
  // The background kind keeps children 3 pixels inside the frame. The captioned kind keeps them 7
  // in on each side, 60 more on the left, and below a "Wj" line height plus 7, which clears the
  // caption and rule Paint draws. A 1x1 DC serves only to measure that height.
  if (FKind == TXPExtPanelKind::epkBackground) InflateRect(R, -3, -3);
  else if (FKind == TXPExtPanelKind::epkMSMoney) {
    InflateRect(R, -7, -7);
    R.Left += 60;
    TDC dc(1, 1);
    dc.SelectFont(Font().Data());
    R.Top += dc.GetTextExtentPoint(std::string("Wj")).cy + 7;
  }
}

void TXPCustomExtPanel::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_COLORCHANGED:
      TXPCustomControl::WndProc(M);
      // An explicit colour change at run time or in the designer turns off UseDefaultColor. During
      // loading, the flag is left for Loaded to decide.
      if (IsDesigning() || !IsLoading()) FUseDefaultColor = false;
      return;
    case CM_TEXTCHANGED:
      TXPCustomControl::WndProc(M);
      if (FKind == TXPExtPanelKind::epkMSMoney) Invalidate();
      return;
    case WM_SIZE:
      TXPCustomControl::WndProc(M);
      // The rounded region depends on the size, so it is rebuilt after each resize.
      if (HasRoundedRegion()) UpdateRegion();
      return;
    case WM_ERASEBKGND:
      // Erasing is reported as done without drawing, so the default erase does not run before
      // Paint.
      M.Result = 1;
      return;
  }
  TXPCustomControl::WndProc(M);
}

void TXPCustomExtPanel::PaintBackgroundKind(HDC DC) {
  const int W = ClientWidth(), H = ClientHeight();
  // Look mode 0 draws a plain push-button frame. Any other mode draws two outer frames, four inner
  // edge lines and a two-pen bevel, then fills the inside.
  switch (GetXPLookMode()) {
    case 0: {
      TRect r = ClientRect();
      DC->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH);
      return;
    }
    default: {
      auto line = [&](int x1, int y1, int x2, int y2, TColor c) {
        TPenData p;
        p.Color = c;
        DC->SelectPen(p);
        DC->MoveTo(x1, y1);
        DC->LineTo(x2, y2);
      };
      DC->FrameRect({0, 0, W, H}, 0x00F7F7FF);
      DC->FrameRect({1, 1, W - 1, H - 1}, 0x00F7F7FF);
      line(2, 2, W - 2, 2, 0x009C9FA0);
      line(2, H - 3, W - 2, H - 3, 0x009C9FA0);
      line(2, 3, 2, H - 3, 0x00B8BABB);
      line(W - 3, 3, W - 3, H - 3, 0x00B8BABB);
      TPenData p;
      p.Color = clWhite;
      DC->SelectPen(p);
      TPoint a[] = {{3, H - 4}, {3, 3}, {W - 3, 3}};
      DC->Polyline(a, 3);
      p.Color = 0x00D8D8D8;
      DC->SelectPen(p);
      TPoint b[] = {{W - 4, 4}, {W - 4, H - 4}, {3, H - 4}};
      DC->Polyline(b, 3);
      DC->FillRect({4, 4, W - 3, H - 3}, 0x00D8E9EC);
    }
  }
}

void TXPCustomExtPanel::PaintGradient(TCanvas& C) {
  HDC dc = C.Handle();
  const int W = ClientWidth(), H = ClientHeight();
  // The shadow style blends only the top four rows from BeginColor toward EndColor, at fractions
  // 0, 0.6, 0.8 and 0.95, and fills the rest with the panel colour. The other styles hand the
  // whole client rect to GradientRectProc, horizontal only for gsLeftToRight.
  if (FGradientStyle == TGradientPanelStyle::gsTopShadow) {
    const double t[] = {0, 0.6, 0.8, 0.95};
    for (int y = 0; y < 4; ++y) dc->FillRect({0, y, W, y + 1}, InterpolateColor(FBeginColor, FEndColor, t[y]));
    dc->FillRect({0, 4, W, H}, Color());
  } else {
    GradientRectProc(dc, ClientRect(), FBeginColor, FEndColor, FGradientStyle == TGradientPanelStyle::gsLeftToRight);
  }
}

// Full is true for the bitmap kind, which owns the whole face. The gradient-with-bitmap kind
// passes false, so only the picture is drawn over the gradient.
void TXPCustomExtPanel::PaintPicture(TCanvas& C, bool Full) {
  HDC dc = C.Handle();
  if (Full && FTransparent && !IsDesigning()) DrawParentBackground(this, dc, nullptr);
  // With no picture, or when a subclass skips content, the full face is just filled with the panel
  // colour.
  if (Full && (FBitmap->Empty() || SkipContentPaint())) {
    dc->FillRect(ClientRect(), Color());
    return;
  }
  if (FBitmap->Empty()) return;
  const int pw = FBitmap->Width(), ph = FBitmap->Height(), W = ClientWidth(), H = ClientHeight();
  TRect d = ClientRect();
  if (!FStretch) {
    // An unstretched picture is placed by Alignment and Layout. Example: in a 185-wide panel, a
    // 100-wide centred picture gets x = (185 - 100) / 2 = 42.
    int x = FAlignment == TAlignment::taRightJustify ? W - pw : FAlignment == TAlignment::taCenter ? (W - pw) / 2 : 0;
    int y = FLayout == TTextLayout::tlCenter ? (H - ph) / 2 : FLayout == TTextLayout::tlBottom ? H - ph + 1 : 0;
    d = Bounds(x, y, pw, ph);
  }
  // For an opaque picture on an opaque face, the colour is filled only around the picture. Its
  // rectangle is excluded from the clip between SaveDC and RestoreDC.
  if (!FBitmapTransparent && Full && (!FTransparent || IsDesigning())) {
    const int s = dc->SaveDC();
    dc->ExcludeClipRect(d);
    dc->FillRect(ClientRect(), Color());
    dc->RestoreDC(s);
  }
  if (FStretch) dc->StretchBlt(d.Left, d.Top, d.Width(), d.Height(), FBitmap->DC(), 0, 0, pw, ph, SRCCOPY);
  else if (FBitmapTransparent) {
    // The top-left pixel of the picture is the colour treated as transparent.
    TColor t = static_cast<TColor>(FBitmap->DC()->GetPixel(0, 0));
    DrawTransparentBitmap(dc, d.Left, d.Top, pw, ph, FBitmap->DC(), 0, 0, t);
  } else dc->BitBlt(d.Left, d.Top, pw, ph, FBitmap->DC(), 0, 0, SRCCOPY);
}

void TXPCustomExtPanel::PaintWavy(HDC DC, bool Vertical) {
  uint8_t h, s, l;
  ColorToHSL(Color(), h, s, l);
  const int W = ClientWidth(), H = ClientHeight();
  // Vertical shading varies per column across the width, otherwise per row down the height. Hue
  // and saturation stay fixed; only the lightness follows WaveLightness.
  const int n = Vertical ? W : H;
  for (int i = 0; i < n; ++i) {
    TColor c = HSLToColor(h, s, WaveLightness(l, i, n));
    if (Vertical) DC->FillRect({i, 0, i + 1, H}, c);
    else DC->FillRect({0, i, W, i + 1}, c);
  }
}

void TXPCustomExtPanel::Paint() {
  // An assigned OnPaint replaces all built-in drawing.
  if (OnPaint) {
    OnPaint(this);
    return;
  }
  TCanvas& c = Canvas();
  HDC dc = c.Handle();
  switch (FKind) {
    case TXPExtPanelKind::epkBackground: PaintBackgroundKind(dc); break;
    case TXPExtPanelKind::epkBitmap: PaintPicture(c, true); break;
    case TXPExtPanelKind::epkGradient: PaintGradient(c); break;
    case TXPExtPanelKind::epkSimple: {
      // The simple kind fills with its colour when opaque or in the designer, and otherwise copies
      // the parent background. Each enabled side then gets a 1-pixel line in BorderColor.
      if (!FTransparent || IsDesigning()) dc->FillRect(ClientRect(), Color());
      else DrawParentBackground(this, dc, nullptr);
      if (FShowBorder) {
        const TRect r = ClientRect();
        if (FShowTop) dc->FillRect({r.Left, r.Top, r.Right, r.Top + 1}, FBorderColor);
        if (FShowBottom) dc->FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, FBorderColor);
        if (FShowLeft) dc->FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, FBorderColor);
        if (FShowRight) dc->FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, FBorderColor);
      }
      break;
    }
    case TXPExtPanelKind::epkMSMoney: {
      PaintWavy(dc, false);
      if (SkipContentPaint()) break;
      uint8_t h, s, l;
      ColorToHSL(Color(), h, s, l);
      // The caption colour is the panel colour at two thirds of its lightness; lightness 180 gives
      // 120.
      const TColor cc = HSLToColor(h, s, static_cast<uint8_t>(l * 2 / 3));
      TFont bold;
      bold.Assign(&Font());
      bold.SetStyle(bold.Style() | fsBold);
      // The caption starts at x 67, the 7-pixel margin plus the 60 kept free in AdjustClientRect.
      // The rule below it is drawn one bold "Wj" height plus 7 down.
      DrawXPTextDC(dc, {67, 7, ClientWidth(), ClientHeight()}, Utf8ToUtf16(Caption()), bold, cc,
                   TAlignment::taLeftJustify, TTextLayout::tlCenter, xtfWordWrap, xteEnd);
      dc->SelectFont(bold.Data());
      const int y = dc->GetTextExtentPoint(std::string("Wj")).cy + 7;
      dc->FillRect({67, y, ClientWidth() - 7, y + 1}, cc);
      break;
    }
    case TXPExtPanelKind::epkWavy: PaintWavy(dc, false); break;
    // The gradient is drawn first, then the picture without its own backdrop, so the gradient
    // shows around it.
    case TXPExtPanelKind::epkGradientWithBitmap:
      PaintGradient(c);
      PaintPicture(c, false);
      break;
    case TXPExtPanelKind::epkVerticalWavy: PaintWavy(dc, true); break;
  }
}

}  // namespace ui
