/*
 * Drawing and string helpers shared by the controls. Text goes through DrawXPText, which sends the
 * xtfSmooth case to the smooth-text renderer and all other cases to DrawXPTextDC. DrawXPTextDC
 * does its own GDI layout: it measures with DT_CALCRECT, places the measured box by alignment and
 * layout, and for vertical text draws inside a rotated world transform. GradientFillRect always
 * calls through the replaceable GradientRectProc pointer. The colour helpers pass every colour
 * through ColorToRGB first, so system colours are resolved before any arithmetic.
 */
#include "XPGraphics.h"

#include <cmath>

#include "SmoothText.h"

namespace ui {
using namespace vcl;

namespace {
// Removes every '&'. A doubled "&&" leaves one literal '&', which is stepped over, and the last
// single marker wins. Example: "&File &Open" becomes "File Open" with result 6, the position of
// 'O'; "&&x" gives "&x" and 0.
template <class Str>
int DeletePrefix(Str& S) {
  int result = 0;
  size_t i = 0;  // 0-based I - 1
  while (i < S.size()) {
    if (S[i] == '&') {
      S.erase(i, 1);
      if (i < S.size() && S[i] == '&') ++i;
      else result = static_cast<int>(i) + 1;
    } else {
      ++i;
    }
  }
  return result;
}

// Round to nearest, halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Signs are not counted as number characters; they are handled only at the start of a string.
bool IsNumChar(char c) { return c == '.' || (c >= '0' && c <= '9'); }
}  // namespace

int DeleteHotkeyPrefix(std::string& S) { return DeletePrefix(S); }
int DeleteHotkeyPrefixW(WideString& S) { return DeletePrefix(S); }

std::string StripHotkey(const std::string& S) {
  std::string r = S;
  DeleteHotkeyPrefix(r);
  return r;
}

WideString StripHotkeyW(const WideString& S) {
  WideString r = S;
  DeleteHotkeyPrefixW(r);
  return r;
}

// Any comparison with NaN fails both tests and so yields -1.
int CompareFloat(double A, double B) {
  if (A > B) return 1;
  if (A == B) return 0;
  return -1;
}

bool TryStrToNumber(const std::string& S, double& Value) {
  // An empty string is read as "0", so it parses as the number 0.
  const std::string s = S.empty() ? std::string("0") : S;
  const char c = s[0];
  // Strings starting with anything but a sign, a dot or a digit are refused before parsing.
  // Example: " 1" and "e5" are refused.
  if (!(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  try {
    return TryStrToFloat(s, Value);
  } catch (...) {
    return false;
  }
}

// Natural order. Two whole numbers compare by value ("10" after "9"); if either side has no digit
// or dot, plain text comparison is used. Otherwise spaces are dropped and both strings are split
// into alternating numeric and non-numeric runs, and the first differing pair decides. Example:
// "file10b" against "file9b" gives runs "file"=="file", then 10 against 9, so the result is 1. "a
// 1" against "a1" runs out of runs with all pairs equal, and both empty runs read as 0, so the
// result is 0.
int CompareAlphaNumeric(const std::string& S1, const std::string& S2) {
  if (S1 == S2) return 0;
  double a, b;
  if (TryStrToNumber(S1, a) && TryStrToNumber(S2, b)) return CompareFloat(a, b);
  auto hasNum = [](const std::string& s) {
    for (char c : s)
      if (IsNumChar(c)) return true;
    return false;
  };
  if (!hasNum(S1) || !hasNum(S2)) return CompareText(S1, S2);
  std::string t1, t2;
  for (char c : S1) if (c != ' ') t1 += c;
  for (char c : S2) if (c != ' ') t2 += c;
  size_t p1 = 0, p2 = 0;
  auto next = [](const std::string& s, size_t& p, bool first) {
    std::string tok;
    // A leading sign belongs only to the first run, so "-5" compares as a negative number, while a
    // later "-" starts a text run.
    if (first && p < s.size() && (s[p] == '+' || s[p] == '-')) tok += s[p++];
    if (p < s.size()) {
      const bool num = IsNumChar(s[p]);
      while (p < s.size() && IsNumChar(s[p]) == num) tok += s[p++];
    }
    return tok;
  };
  std::string k1, k2;
  bool first = true;
  do {
    k1 = next(t1, p1, first);
    k2 = next(t2, p2, first);
    first = false;
  } while (k1 == k2 && !k1.empty());
  int r;
  if (TryStrToNumber(k1, a) && TryStrToNumber(k2, b)) r = CompareFloat(a, b);
  else r = CompareText(k1, k2);
  // Normalizes any text comparison result to -1, 0 or 1.
  return (r > 0) - (r < 0);
}

// ---- Text --------------------------------------------------------------------------------
void DrawXPText(TCanvas& Canvas, const TRect& Rect, const WideString& Text, TFont& Font, TColor Color,
                TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, int Ellipsis) {
  // clDefault means the font's colour, for both the smooth and the GDI path.
  if (Color == clDefault) Color = Font.Color();
  if (Flags & xtfSmooth) {
    DrawSmoothText(Canvas, Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
    return;
  }
  DrawXPTextDC(Canvas.Handle(), Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
}

static uint32_t DrawTextFlags(XPTextFlags Flags, int Ellipsis) {
  // Lines break at words only with xtfWordWrap; otherwise everything stays on one line, so
  // ellipses apply to that line.
  uint32_t f = (Flags & xtfWordWrap) ? DT_WORDBREAK : DT_SINGLELINE;
  if (Ellipsis == xtePath) f |= DT_PATH_ELLIPSIS;
  else if (Ellipsis == xteEnd) f |= DT_END_ELLIPSIS;
  else if (Ellipsis == xteWord) f |= DT_WORD_ELLIPSIS;
  if (Flags & xtfNoPrefix) f |= DT_NOPREFIX;
  return f;
}

void DrawXPTextDC(HDC DC, const TRect& Rect, const WideString& Text, const TFont& Font, TColor Color,
                  TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, int Ellipsis) {
  // The saved state restores the font, clip, background mode and transform; the catch below
  // restores it too before rethrowing.
  const int saved = DC->SaveDC();
  try {
    DC->SelectFont(Font.Data());
    TRect clip = Rect;
    // The clip is one pixel larger than Rect, so the focus rectangle drawn one pixel outside the
    // text box is not cut off.
    InflateRect(clip, 1, 1);
    DC->IntersectClipRect(clip);
    TRect R = Rect;
    // Vertical text is laid out horizontally in a box with width and height swapped, then rotated
    // by the world transform.
    if (Flags & xtfVertical) R = vcl::Rect(Rect.Left, Rect.Top, Rect.Left + Rect.Height(), Rect.Top + Rect.Width());
    DC->SetBkMode(TRANSPARENT);
    const uint32_t F = DrawTextFlags(Flags, Ellipsis);
    TRect calc = R;
    // DT_CALCRECT only measures; calc comes back sized to the text.
    DC->DrawText(Text, calc, F | DT_CALCRECT);
    const int tw = calc.Width(), th = calc.Height();
    if (Flags & xtfVertical) {
      DC->SetGraphicsMode(GM_ADVANCED);
      XFORM x;
      if (Flags & xtfClockwise) {
        // Example: for Rect (10,20,40,120), R is (10,20,110,50), and clockwise maps (10,20) to
        // (40,20), the top right of Rect, so text reads downward. The other transform maps R's top
        // left to Rect's bottom left, so text reads upward.
        x = {0, 1, -1, 0, double(R.Left + R.Bottom), double(R.Top - R.Left)};
      } else {
        x = {0, -1, 1, 0, double(R.Left - R.Top), double(R.Top + R.Right)};
      }
      DC->SetWorldTransform(x);
    }
    const int W = R.Width(), H = R.Height();
    // Example: W=100, tw=40, centred: dx=30. The draw rectangle is exactly the text's measured
    // size at that offset.
    const int dx = Alignment == TAlignment::taRightJustify ? W - tw : Alignment == TAlignment::taCenter ? (W - tw) / 2 : 0;
    const int dy = Layout == TTextLayout::tlBottom ? H - th : Layout == TTextLayout::tlCenter ? (H - th) / 2 : 0;
    TRect T = vcl::Rect(R.Left + dx, R.Top + dy, R.Left + dx + tw, R.Top + dy + th);
    const uint32_t align = Alignment == TAlignment::taRightJustify ? DT_RIGHT : Alignment == TAlignment::taCenter ? DT_CENTER : DT_LEFT;
    // A disabled caption is drawn twice: once in the highlight colour one pixel down and right,
    // then in the shadow colour on top, giving an embossed look.
    if (Flags & xtfDisabled) {
      DC->SetTextColor(clBtnHighlight);
      TRect moved = T;
      OffsetRect(moved, 1, 1);
      DC->DrawText(Text, moved, F | align);
      DC->SetTextColor(clBtnShadow);
    } else {
      DC->SetTextColor(Color);
    }
    TRect t2 = T;
    DC->DrawText(Text, t2, F | align);
    // The focus rectangle surrounds the text clipped to the layout box; with empty text none is
    // drawn.
    if ((Flags & xtfFocusRect) && !Text.empty()) {
      TRect f;
      IntersectRect(f, T, R);
      InflateRect(f, 1, 1);
      DC->SetTextColor(clWindowFrame);
      DC->SetBkColor(clBtnFace);
      DC->DrawFocusRect(f);
    }
    if (Flags & xtfVertical) {
      DC->ResetWorldTransform();
      DC->SetGraphicsMode(GM_COMPATIBLE);
    }
  } catch (...) {
    DC->RestoreDC(saved);
    throw;
  }
  DC->RestoreDC(saved);
}

void MeasureXPText(TCanvas& Canvas, const TRect& Rect, const WideString& Text, TFont& Font, XPTextFlags Flags,
                   int Ellipsis, TSize& Size) {
  // The font is copied onto the canvas so both measuring paths use it.
  Canvas.Font().Assign(&Font);
  if (Flags & xtfSmooth) {
    // Hot-key markers add no width, so they are stripped before smooth measuring unless they are
    // to be shown.
    WideString t = (Flags & xtfNoPrefix) ? Text : StripHotkeyW(Text);
    // The smooth path measures horizontally, as the GDI path does; the final swap turns the size
    // for vertical text.
    const XPTextFlags f = Flags & ~(xtfVertical | xtfClockwise);
    Size.cx = MeasureSmoothTextWidth(Canvas, t, Rect, f);
    Size.cy = MeasureSmoothTextHeight(Canvas, t, Rect, f);
  } else {
    TRect r = Rect;
    Canvas.Handle()->DrawText(Text, r, DrawTextFlags(Flags, Ellipsis) | DT_CALCRECT);
    Size = {r.Width(), r.Height()};
  }
  if (Flags & xtfVertical) std::swap(Size.cx, Size.cy);
}

// ---- Gradients ---------------------------------------------------------------------------
// The platform offers GradientFill, so the start-up choice is the GDI routine.
TGradientRectProc GradientRectProc = GdiGradientRect;

// Every gradient fill goes through GradientRectProc, so replacing that pointer changes all of
// them.
void GradientFillRect(TCanvas& Canvas, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal) {
  GradientRectProc(Canvas.Handle(), Rect, BeginColor, EndColor, Horizontal);
}

void GdiGradientRect(HDC DC, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal) {
  const COLORREF b = ColorToRGB(BeginColor), e = ColorToRGB(EndColor);
  TRIVERTEX v[2];
  // TRIVERTEX channels are 16-bit, so each 8-bit channel is shifted into the high byte: 0xFF
  // becomes 0xFF00.
  v[0] = {Rect.Left, Rect.Top, uint16_t(GetRValue(b) << 8), uint16_t(GetGValue(b) << 8), uint16_t(GetBValue(b) << 8), 0};
  v[1] = {Rect.Right, Rect.Bottom, uint16_t(GetRValue(e) << 8), uint16_t(GetGValue(e) << 8), uint16_t(GetBValue(e) << 8), 0};
  // The pair names the two vertices that span the single rectangle.
  std::pair<int, int> r{0, 1};
  DC->GradientFill(v, 2, &r, 1, Horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

// Computes one row (horizontal) or one column (vertical) pixel by pixel, then copies it across the
// rest of the rectangle. Channel i is c0 + round(i·(c1−c0)/(n−1)), so both ends come out exact.
// Example: n=3 from 0 to 255 gives 0, 128, 255. A one-pixel run gets the begin colour, and an
// empty rectangle draws nothing.
void SoftGradientRect(HDC DC, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal) {
  const COLORREF b = ColorToRGB(BeginColor), e = ColorToRGB(EndColor);
  const int n = Horizontal ? Rect.Width() : Rect.Height();
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) {
    COLORREF c = b;
    if (n > 1) {
      auto ch = [&](int c0, int c1) { return c0 + RoundEven(double(i) * (c1 - c0) / (n - 1)); };
      c = RGB(ch(GetRValue(b), GetRValue(e)), ch(GetGValue(b), GetGValue(e)), ch(GetBValue(b), GetBValue(e)));
    }
    if (Horizontal) DC->SetPixel(Rect.Left + i, Rect.Top, static_cast<TColor>(c));
    else DC->SetPixel(Rect.Left, Rect.Top + i, static_cast<TColor>(c));
  }
  if (Horizontal) {
    // Each copy reads back the first row from the same DC, so the first row must be drawn before
    // the copying starts.
    for (int y = Rect.Top + 1; y < Rect.Bottom; ++y) DC->BitBlt(Rect.Left, y, n, 1, DC, Rect.Left, Rect.Top, SRCCOPY);
  } else {
    for (int x = Rect.Left + 1; x < Rect.Right; ++x) DC->BitBlt(x, Rect.Top, 1, n, DC, Rect.Left, Rect.Top, SRCCOPY);
  }
}

// ---- Copies ------------------------------------------------------------------------------
// Our platform behaves as the NT family: MaskBlt is available.
static constexpr bool kHasMaskBlt = true;

void DrawTransparentBitmap(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int SrcX, int SrcY,
                           TColor TransparentColor) {
  TDC mask(Width, Height, 0xFFFFFFFFu, true);
  // The transparent colour becomes the source's background only while the mask is made, because
  // the copy into the mask uses that colour to separate transparent pixels; the old colour is
  // restored at once.
  const COLORREF oldBk = SrcDC->SetBkColor(static_cast<TColor>(ColorToRGB(TransparentColor)));
  mask.BitBlt(0, 0, Width, Height, SrcDC, SrcX, SrcY, SRCCOPY);
  SrcDC->SetBkColor(static_cast<TColor>(oldBk));
  if (kHasMaskBlt) {
    DestDC->MaskBlt(X, Y, Width, Height, SrcDC, SrcX, SrcY, &mask, 0, 0, 0xCCAA0029u);
  } else {
    const COLORREF bk = DestDC->SetBkColor(clWhite), tx = DestDC->SetTextColor(clBlack);
    DestDC->BitBlt(X, Y, Width, Height, SrcDC, SrcX, SrcY, SRCINVERT);
    DestDC->BitBlt(X, Y, Width, Height, &mask, 0, 0, SRCAND);
    DestDC->BitBlt(X, Y, Width, Height, SrcDC, SrcX, SrcY, SRCINVERT);
    DestDC->SetBkColor(static_cast<TColor>(bk));
    DestDC->SetTextColor(static_cast<TColor>(tx));
  }
}

// Uses XOR, AND, XOR: XOR leaves the source on the destination, AND with the mask clears the
// opaque pixels, and the second XOR puts the source back into them while transparent pixels return
// to the original destination. The mask is already at destination size, so it is copied without
// stretching.
void StretchTransparentBitmap(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int SrcX, int SrcY,
                              int SrcWidth, int SrcHeight, TColor TransparentColor) {
  if (Width <= 0 || Height <= 0) return;
  TDC mask(Width, Height, 0xFFFFFFFFu, true);
  const COLORREF oldSrcBk = SrcDC->SetBkColor(static_cast<TColor>(ColorToRGB(TransparentColor)));
  mask.StretchBlt(0, 0, Width, Height, SrcDC, SrcX, SrcY, SrcWidth, SrcHeight, SRCCOPY);
  SrcDC->SetBkColor(static_cast<TColor>(oldSrcBk));
  const COLORREF bk = DestDC->SetBkColor(clWhite), tx = DestDC->SetTextColor(clBlack);
  // White background and black text colours fix how the monochrome mask expands into the
  // destination's colours during the AND.
  DestDC->StretchBlt(X, Y, Width, Height, SrcDC, SrcX, SrcY, SrcWidth, SrcHeight, SRCINVERT);
  DestDC->BitBlt(X, Y, Width, Height, &mask, 0, 0, SRCAND);
  DestDC->StretchBlt(X, Y, Width, Height, SrcDC, SrcX, SrcY, SrcWidth, SrcHeight, SRCINVERT);
  DestDC->SetBkColor(static_cast<TColor>(bk));
  DestDC->SetTextColor(static_cast<TColor>(tx));
}

bool AlphaBlt(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int SrcX, int SrcY, uint32_t) {
  BLENDFUNCTION bf;
  // AC_SRC_ALPHA blends with the source's own per-pixel alpha.
  bf.AlphaFormat = AC_SRC_ALPHA;
  return DestDC->AlphaBlend(X, Y, Width, Height, SrcDC, SrcX, SrcY, Width, Height, bf);
}

bool AlphaStretchBlt(HDC DestDC, int X, int Y, int Width, int Height, HDC SrcDC, int SrcX, int SrcY, int SrcWidth,
                     int SrcHeight, uint32_t) {
  BLENDFUNCTION bf;
  bf.AlphaFormat = AC_SRC_ALPHA;
  return DestDC->AlphaBlend(X, Y, Width, Height, SrcDC, SrcX, SrcY, SrcWidth, SrcHeight, bf);
}

// ---- Colours -----------------------------------------------------------------------------
TColor InterpolateColor(TColor Color1, TColor Color2, double T) {
  const COLORREF a = ColorToRGB(Color1), b = ColorToRGB(Color2);
  uint32_t r = 0;
  // Each of the four bytes is blended separately, the top byte included. Example: T=0.5 from 0 to
  // 255 gives 127.5, which rounds to 128.
  for (int k = 0; k < 4; ++k) {
    const int c1 = (a >> (8 * k)) & 0xFF, c2 = (b >> (8 * k)) & 0xFF;
    const int v = c1 + RoundEven((c2 - c1) * T);
    r |= uint32_t(v & 0xFF) << (8 * k);
  }
  return static_cast<TColor>(r);
}

// H, S and L are scaled to 0..255. Example: pure red gives H=0, S=255 and L=128 (127.5 rounded to
// even); pure green gives H=85.
void ColorToHSL(TColor Color, uint8_t& H, uint8_t& S, uint8_t& L) {
  const COLORREF c = ColorToRGB(Color);
  const double R = GetRValue(c) / 255.0, G = GetGValue(c) / 255.0, B = GetBValue(c) / 255.0;
  const double mx = std::max({R, G, B}), mn = std::min({R, G, B});
  const double l = (mx + mn) / 2;
  if (mx == mn) {
    S = 0;
    L = static_cast<uint8_t>(RoundEven(mn * 255));
    return;
  }
  // Saturation uses the standard HSL split at half lightness.
  const double s = l < 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
  double h;
  if (R == mx) h = (G - B) / (mx - mn);
  else if (G == mx) h = (B - R) / (mx - mn) + 2;
  else h = (R - G) / (mx - mn) + 4;
  h /= 6;
  // Hue falls in −1/6..0 when magenta outweighs yellow, so it is wrapped into 0..1.
  if (h < 0) h += 1;
  H = static_cast<uint8_t>(RoundEven(h * 255));
  S = static_cast<uint8_t>(RoundEven(s * 255));
  L = static_cast<uint8_t>(RoundEven(l * 255));
}

TColor HSLToColor(uint8_t H, uint8_t S, uint8_t L) {
  const double s = S / 255.0, l = L / 255.0;
  // Zero saturation is a grey whose three channels all equal L.
  if (s == 0) return static_cast<TColor>(RGB(L, L, L));
  const double m2 = l >= 0.5 ? l + s - l * s : l * (s + 1);
  const double m1 = 2 * l - m2;
  const double h = H / 255.0;
  // V returns one channel's value for a hue offset wrapped into 0..1. Red, green and blue read the
  // hue shifted by +1/3, 0 and −1/3.
  auto V = [&](double x) {
    if (x < 0) x += 1;
    if (x > 1) x -= 1;
    if (6 * x < 1) return m1 + (m2 - m1) * 6 * x;
    if (2 * x < 1) return m2;
    if (3 * x < 2) return m1 + (m2 - m1) * (2.0 / 3 - x) * 6;
    return m1;
  };
  return static_cast<TColor>(RGB(static_cast<uint8_t>(RoundEven(255 * V(h + 1.0 / 3))), static_cast<uint8_t>(RoundEven(255 * V(h))),
                                 static_cast<uint8_t>(RoundEven(255 * V(h - 1.0 / 3)))));
}

}  // namespace ui
