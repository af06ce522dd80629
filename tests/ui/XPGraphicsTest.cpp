/*
 * Checks the drawing helpers in XPGraphics: hot-key prefix stripping, natural alphanumeric
 * comparison and number parsing, HSL conversion and colour interpolation, gradients, and
 * transparent, stretched and alpha copies. It also checks DrawXPText in vertical, disabled and
 * focus modes. At reads a TDC pixel as a COLORREF by splitting its ARGB value. Ink returns the
 * bounding box of dark pixels, so the text tests check position and shape rather than exact
 * glyphs.
 */
#include <gtest/gtest.h>

#include "XPGraphics.h"

using namespace ui;
using namespace vcl;

namespace {
COLORREF At(const TDC& dc, int x, int y) {
  const uint32_t p = dc.GetPixelARGB(x, y);
  // ARGB holds red in bits 16 to 23 and blue in the low byte; RGB rebuilds the colour without
  // alpha.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
TRect Ink(const TDC& dc, int threshold = 160) {
  // The box starts inverted (Left = width, Right = 0) so the first ink pixel sets all four edges;
  // with no ink it stays inverted.
  TRect r{dc.Width(), dc.Height(), 0, 0};
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x) {
      const uint32_t p = dc.GetPixelARGB(x, y);
      // With the default threshold, a pixel is ink when (r + g + b) / 3 < 160; for example, 150,
      // 160, 170 averages 160 and is not ink.
      if (static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3 < threshold) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
    }
  return r;
}
}  // namespace

TEST(HotkeyPrefix, MarkersAndPositions) {
  struct Case { std::string in, out; int pos; };
  // The position is the one-based index, in the stripped text, of the character after the last
  // single &, or 0 when there is none. For example, "Save && E&xit" gives 9, the x of "Save &
  // Exit", and "End&" gives 4, one past the end.
  for (const Case& c : {Case{"&File", "File", 1}, Case{"Save && E&xit", "Save & Exit", 9}, Case{"Plain", "Plain", 0},
                        Case{"End&", "End", 4}, Case{"&", "", 1}, Case{"&a&b", "ab", 2}, Case{"&&", "&", 0}}) {
    std::string s = c.in;
    EXPECT_EQ(DeleteHotkeyPrefix(s), c.pos) << c.in;
    EXPECT_EQ(s, c.out) << c.in;
    WideString w = Utf8ToUtf16(c.in);
    // The UTF-16 variant must report the same position for the same text.
    EXPECT_EQ(DeleteHotkeyPrefixW(w), c.pos) << c.in;
    EXPECT_EQ(StripHotkey(c.in), c.out);
  }
}

TEST(CompareAlphaNumeric, NaturalOrderCases) {
  struct Case { const char* a; const char* b; int r; };
  // Each pair is checked both ways, so the result must be antisymmetric; the cases include numbers
  // compared by value ("1.5" equals "1.50", "1e3" beats "999", "v1.2a" beats "v1.10a") and "A 1"
  // equal to "A1".
  for (const Case& c : {Case{"10", "9", 1}, Case{"1.5", "1.50", 0}, Case{"-5 mm", "3 mm", -1}, Case{"a10", "a9", 1},
                        Case{"A 1", "A1", 0}, Case{"abc1", "ABC2", 0}, Case{"abc", "ABD", -1}, Case{"", "0", 0},
                        Case{"pin2", "pin10", -1}, Case{"SOIC-8", "SOIC-14", -1}, Case{"x", "x", 0}, Case{"B", "a", 1},
                        Case{"1e3", "999", 1}, Case{"v1.2a", "v1.10a", 1}, Case{"v2a", "v10a", -1}}) {
    EXPECT_EQ(CompareAlphaNumeric(c.a, c.b), c.r) << c.a << " / " << c.b;
    EXPECT_EQ(CompareAlphaNumeric(c.b, c.a), -c.r) << c.b << " / " << c.a;
  }
  double v;
  // An empty string parses as 0, while a leading space or a comma separator is rejected; "-.5e1"
  // parses to -5.
  EXPECT_TRUE(TryStrToNumber("", v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(TryStrToNumber(" 1", v));
  EXPECT_FALSE(TryStrToNumber("1,5", v));
  EXPECT_TRUE(TryStrToNumber("-.5e1", v));
  EXPECT_EQ(v, -5);
  EXPECT_EQ(CompareFloat(1, 2), -1);
  EXPECT_EQ(CompareFloat(2, 2), 0);
}

TEST(Colors, HslRoundTripsAndInterpolation) {
  uint8_t h = 99, s = 0, l = 0;
  // Pure red gives hue 0, saturation 255 and lightness 128.
  ColorToHSL(clRed, h, s, l);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 255);
  EXPECT_EQ(l, 128);
  // The way back is not exact: hue 0, saturation 255, lightness 128 gives RGB(255, 1, 1).
  EXPECT_EQ(ColorToRGB(HSLToColor(0, 255, 128)), RGB(255, 1, 1));
  EXPECT_EQ(ColorToRGB(HSLToColor(17, 0, 77)), RGB(77, 77, 77));
  h = 42;
  ColorToHSL(static_cast<TColor>(RGB(80, 80, 80)), h, s, l);
  EXPECT_EQ(h, 42);  // a grey leaves the hue alone
  EXPECT_EQ(s, 0);
  EXPECT_EQ(l, 80);
  // Factor 0 yields the first colour and 1 the second, with system colours resolved through
  // ColorToRGB.
  EXPECT_EQ(ColorToRGB(InterpolateColor(clRed, clBtnFace, 0)), ColorToRGB(clRed));
  EXPECT_EQ(ColorToRGB(InterpolateColor(clRed, clBtnFace, 1)), ColorToRGB(clBtnFace));
  EXPECT_EQ(ColorToRGB(InterpolateColor(clBlack, clWhite, 0.5)), RGB(128, 128, 128));  // 127.5 to even
}

TEST(Gradients, SoftRoutineGivesPixelIGreyIAndGdiEndsMatch) {
  TDC dc(256, 3, 0xFFFFFFFFu);
  // Across 256 columns, black to white must give exactly grey i at column i, in the first and last
  // rows alike.
  SoftGradientRect(&dc, Rect(0, 0, 256, 3), clBlack, clWhite, true);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(At(dc, i, 0), RGB(i, i, i)) << i;
    ASSERT_EQ(At(dc, i, 2), RGB(i, i, i)) << i;
  }
  TDC v(2, 5, 0xFFFFFFFFu);
  // With false the gradient runs vertically: the top row is the first colour and the bottom row
  // the second.
  SoftGradientRect(&v, Rect(0, 0, 2, 5), clRed, clBlue, false);
  EXPECT_EQ(At(v, 1, 0), COLORREF(clRed));
  EXPECT_EQ(At(v, 0, 4), COLORREF(clBlue));
  TDC one(1, 1, 0xFFFFFFFFu);
  // A one-pixel rectangle takes the start colour.
  SoftGradientRect(&one, Rect(0, 0, 1, 1), clRed, clBlue, true);
  EXPECT_EQ(At(one, 0, 0), COLORREF(clRed));
  TDC g(100, 10, 0xFFFFFFFFu);
  TCanvas c(&g);
  GradientFillRect(c, Rect(0, 0, 100, 10), clBlack, clWhite, false);
  // The top row must be exact black, while the bottom row only needs red above 200.
  EXPECT_EQ(At(g, 50, 0), 0u);
  EXPECT_GT(GetRValue(At(g, 50, 9)), 200);
}

TEST(Copies, TransparentAndAlphaCopies) {
  TDC src(3, 1, 0xFFFFFFFFu);
  src.SetPixel(0, 0, clFuchsia);
  src.SetPixel(1, 0, clRed);
  src.SetPixel(2, 0, clFuchsia);
  TDC dst(3, 1, 0xFF102030u);
  // The clFuchsia source pixels are skipped, so the destination's 0x102030 shows at columns 0 and
  // 2.
  DrawTransparentBitmap(&dst, 0, 0, 3, 1, &src, 0, 0, clFuchsia);
  EXPECT_EQ(At(dst, 0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(At(dst, 1, 0), COLORREF(clRed));
  EXPECT_EQ(At(dst, 2, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(src.GetBkColor(), 0xFFFFFFu);  // the source's colours are restored
  TDC wide(6, 2, 0xFF102030u);
  // Stretching 3 x 1 to 6 x 2 doubles each pixel both ways: columns 2 and 3 come from the red
  // source pixel, and columns 0, 1, 4 and 5 keep the background.
  StretchTransparentBitmap(&wide, 0, 0, 6, 2, &src, 0, 0, 3, 1, clFuchsia);
  EXPECT_EQ(At(wide, 1, 1), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(At(wide, 2, 0), COLORREF(clRed));
  EXPECT_EQ(At(wide, 3, 1), COLORREF(clRed));
  EXPECT_EQ(At(wide, 5, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(wide.GetTextColor(), 0u);
  TDC a(2, 1, 0x80000080u);  // half-transparent blue, premultiplied
  TDC w(2, 1, 0xFFFFFFFFu);
  EXPECT_TRUE(AlphaBlt(&w, 0, 0, 2, 1, &a, 0, 0, SRCINVERT));  // the raster operation is ignored
  // Over white, alpha 0x80 with blue 0x80 gives red and green 255 * (255 - 128) / 255 = 127 (0x7F)
  // and blue 128 + 127 = 255.
  EXPECT_EQ(w.GetPixelARGB(1, 0), 0xFF7F7FFFu);
}

TEST(XPText, VerticalClockwiseStartsTopRightAndReadsDownwards) {
  TDC dc(40, 200, 0xFFFFFFFFu);
  TCanvas canvas(&dc);
  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(-13);
  font.SetColor(clBlack);
  // Clockwise text reads top to bottom; the 40-pixel width leaves room for one column of glyphs.
  DrawXPText(canvas, Rect(0, 0, 40, 200), u"Reading downwards", font, clDefault, TAlignment::taLeftJustify,
             TTextLayout::tlTop, xtfVertical | xtfClockwise, xteNone);
  const TRect ink = Ink(dc);
  EXPECT_GT(ink.Right, 30);          // hugs the right edge
  EXPECT_LT(ink.Top, 4);             // starts at the top
  // Ink more than three times as tall as it is wide shows the text was turned.
  EXPECT_GT(ink.Height(), 3 * ink.Width());
  TSize size;
  MeasureXPText(canvas, Rect(0, 0, 40, 200), u"Reading downwards", font, xtfVertical, xteNone, size);
  TSize flat;
  MeasureXPText(canvas, Rect(0, 0, 400, 200), u"Reading downwards", font, 0, xteNone, flat);
  // The vertical measure is the horizontal one with the axes swapped.
  EXPECT_EQ(size.cx, flat.cy);
  EXPECT_EQ(size.cy, flat.cx);
  // Counter-clockwise runs upwards from the bottom-left corner.
  TDC up(40, 200, 0xFFFFFFFFu);
  TCanvas uc(&up);
  DrawXPText(uc, Rect(0, 0, 40, 200), u"Upwards", font, clDefault, TAlignment::taLeftJustify, TTextLayout::tlTop,
             xtfVertical, xteNone);
  const TRect ui = Ink(up);
  // Counter-clockwise ink must start within 6 pixels of the left edge and reach below row 195.
  EXPECT_LT(ui.Left, 6);
  EXPECT_GT(ui.Bottom, 195);
}

TEST(XPText, DisabledIsEmbossedAndFocusIsDotted) {
  TDC dc(120, 30, 0xFF000000u | ColorToRGB(clBtnFace));
  TCanvas canvas(&dc);
  TFont font;
  DrawXPText(canvas, Rect(0, 0, 120, 30), u"Disabled", font, clDefault, TAlignment::taLeftJustify, TTextLayout::tlCenter,
             xtfDisabled, xteNone);
  bool shadow = false, highlight = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      // Only the exact shadow and highlight colours count, so anti-aliased edges cannot satisfy
      // the check.
      shadow |= At(dc, x, y) == ColorToRGB(clBtnShadow);
      highlight |= At(dc, x, y) == ColorToRGB(clBtnHighlight);
    }
  EXPECT_TRUE(shadow);
  EXPECT_TRUE(highlight);
  TDC f(120, 30, 0xFF000000u | ColorToRGB(clBtnFace));
  TCanvas fc(&f);
  font.SetColor(clNavy);
  // Navy text never produces pure black, so the black pixels counted below can only come from the
  // focus rectangle.
  DrawXPText(fc, Rect(10, 5, 110, 25), u"Focus", font, clDefault, TAlignment::taLeftJustify, TTextLayout::tlCenter,
             xtfFocusRect, xteNone);
  int dots = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) dots += At(f, x, y) == 0u;  // btnface xor btnface
  EXPECT_GT(dots, 5);
}
