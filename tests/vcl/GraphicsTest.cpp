/*
 * Checks the software device context TDC and its helpers pixel by pixel. The areas covered are
 * colour names and system colours, coordinate origins and clipping, raster operations, monochrome
 * conversion, stretching, alpha and gradient blits, world transforms, pen-and-brush shapes, edges
 * and frame controls, regions, and PNG output. Argb and At convert between the COLORREF values the
 * drawing calls take and the 32-bit ARGB pixels TDC stores, so each case can state its expectation
 * as a COLORREF. Surfaces are built with a fill colour, drawn on, then read back. The
 * system-colour table is the one global state, and the colour case resets it after changing it.
 */
#include <gtest/gtest.h>

#include "vcl/Graphics.h"

using namespace vcl;

namespace {
// Packs a COLORREF, whose low byte is red, into opaque ARGB with red in bits 16-23; for example
// RGB(1,2,3) becomes 0xFF010203.
uint32_t Argb(COLORREF c) { return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }
COLORREF At(const TDC& dc, int x, int y) {
  uint32_t p = dc.GetPixelARGB(x, y);
  // Drops the alpha byte and rebuilds a COLORREF, so that results compare against RGB values.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
constexpr uint32_t kWhite = 0xFFFFFFFFu;
}  // namespace

TEST(Colors, SystemColoursNamesAndConversion) {
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  // A COLORREF keeps red in its low byte, so clRed reads as 0x0000FF.
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
  SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
  // Restores the system-colour table so that later cases see the defaults.
  ResetSysColors();
  // Named, special and plain colours all survive a round trip through text.
  for (TColor c : {clBtnFace, clRed, clWindowText, clNone, clDefault, clHotLight, TColor(0x123456)})
    EXPECT_EQ(StringToColor(ColorToString(c)), c) << ColorToString(c);
  // A colour with no name is written as $ followed by eight hex digits.
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  // Names match without case, and an unknown name throws rather than returning a default.
  EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
  EXPECT_THROW(StringToColor("clNoSuch"), EConvertError);
}

TEST(DC, FillClipOriginAndSavedState) {
  TDC dc(10, 10, kWhite);
  // With the window origin at (2,2), logical (2,2)-(4,4) lands on device pixels (0,0)-(2,2); right
  // and bottom edges are exclusive, so (2,2) stays white.
  dc.SetWindowOrg(2, 2);
  dc.FillRect(Rect(2, 2, 4, 4), clRed);
  EXPECT_EQ(At(dc, 0, 0), 0x0000FFu);
  EXPECT_EQ(At(dc, 1, 1), 0x0000FFu);
  EXPECT_EQ(At(dc, 2, 2), 0xFFFFFFu);
  dc.SetWindowOrg(0, 0);
  // Saves the state, including the clip set next, so that RestoreDC can undo it.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(Rect(5, 5, 8, 8));
  // The clip is now the 3x3 block at (5,5) minus pixel (6,6), so the fill covers only those eight
  // pixels.
  dc.ExcludeClipRect(Rect(6, 6, 7, 7));
  dc.FillRect(Rect(0, 0, 10, 10), clBlue);
  EXPECT_EQ(At(dc, 5, 5), 0xFF0000u);
  EXPECT_EQ(At(dc, 6, 6), 0xFFFFFFu);  // the hole
  EXPECT_EQ(At(dc, 8, 8), 0xFFFFFFu);
  TRect box;
  // A block with a hole is not one rectangle, hence COMPLEXREGION, while the box is still its
  // bounds.
  EXPECT_EQ(dc.GetClipBox(box), COMPLEXREGION);
  EXPECT_EQ(box, Rect(5, 5, 8, 8));
  // GetPixel reports CLR_INVALID for a point outside the clip, even though the point is on the
  // surface.
  EXPECT_EQ(dc.GetPixel(9, 9), CLR_INVALID);  // outside the clip
  // After restoring, the clip is gone and (9,9) can be painted again.
  dc.RestoreDC(saved);
  dc.FillRect(Rect(9, 9, 10, 10), clBlue);
  EXPECT_EQ(At(dc, 9, 9), 0xFF0000u);
  // No saved state has the number 5, so restoring to it fails.
  EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(DC, RasterOperationsOnEveryPixelOfTheBlock) {
  // Source, destination and brush-pattern colours; each expected value below is its raster
  // operation's bitwise formula applied to them.
  const COLORREF S = RGB(0x0F, 0x33, 0x55), D = RGB(0xF0, 0x35, 0xAA), P = RGB(0x3C, 0xC3, 0x99);
  struct Case { uint32_t rop; uint32_t expect; };
  const uint32_t s = S, d = D, p = P;
  // Negation also sets the top byte, which the check removes with the 0xFFFFFF mask.
  const Case cases[] = {
      {SRCCOPY, s}, {SRCPAINT, s | d}, {SRCAND, s & d}, {SRCINVERT, s ^ d}, {SRCERASE, s & ~d},
      {NOTSRCCOPY, ~s}, {NOTSRCERASE, ~(s | d)}, {MERGECOPY, p & s}, {MERGEPAINT, ~s | d}, {PATCOPY, p},
      {PATPAINT, p | ~s | d}, {PATINVERT, p ^ d}, {DSTINVERT, ~d}, {BLACKNESS, 0}, {WHITENESS, 0xFFFFFF},
  };
  TDC src(3, 2, Argb(S));
  for (const Case& c : cases) {
    // A fresh destination for each operation means no case sees another's output.
    TDC dst(5, 4, Argb(D));
    TBrushData brush;
    brush.Color = static_cast<TColor>(P);
    // The brush colour P is the pattern for the operations that use one.
    dst.SelectBrush(brush);
    ASSERT_TRUE(dst.BitBlt(1, 1, 3, 2, &src, 0, 0, c.rop));
    // The 3x2 block at (1,1) covers x 1..3 and y 1..2; (0,0) and (4,3) lie just outside it and
    // must keep D.
    for (int y = 1; y < 3; ++y)
      for (int x = 1; x < 4; ++x) EXPECT_EQ(At(dst, x, y), c.expect & 0xFFFFFF) << std::hex << c.rop;
    EXPECT_EQ(At(dst, 0, 0), D) << std::hex << c.rop;  // outside the block
    EXPECT_EQ(At(dst, 4, 3), D) << std::hex << c.rop;
  }
}

TEST(DC, MonochromeConversionsAndMaskBlt) {
  // Colour to one bit: the source's background colour becomes white, all else black.
  TDC src(2, 1, kWhite);
  src.SetPixel(0, 0, clRed);
  src.SetPixel(1, 0, clLime);
  src.SetBkColor(clLime);
  // The last argument makes this a one-bit surface.
  TDC mask(2, 1, kWhite, true);
  // Pixel (1,0) matches src's lime background and becomes white; the red at (0,0) becomes black.
  mask.BitBlt(0, 0, 2, 1, &src, 0, 0, SRCCOPY);
  EXPECT_EQ(At(mask, 0, 0), 0u);
  EXPECT_EQ(At(mask, 1, 0), 0xFFFFFFu);
  // One bit to colour: white takes the destination's background colour, black its text colour.
  TDC col(2, 1, kWhite);
  col.SetBkColor(clYellow);
  col.SetTextColor(clNavy);
  // Black mask pixel (0,0) takes navy, and white pixel (1,0) takes yellow.
  col.BitBlt(0, 0, 2, 1, &mask, 0, 0, SRCCOPY);
  EXPECT_EQ(At(col, 0, 0), COLORREF(clNavy));
  EXPECT_EQ(At(col, 1, 0), COLORREF(clYellow));
  // MaskBlt: source where the mask is black, destination kept where white.
  TDC dst(2, 1, Argb(RGB(9, 9, 9)));
  dst.MaskBlt(0, 0, 2, 1, &src, 0, 0, &mask, 0, 0, 0xCCAA0029u);
  EXPECT_EQ(At(dst, 0, 0), COLORREF(clRed));
  EXPECT_EQ(At(dst, 1, 0), RGB(9, 9, 9));
}

// A plain copy takes a quicker road than the other blits; it must put the same pixels where the
// pixel-by-pixel road puts them (a transparent blit whose key colour the source lacks is the
// same copy), with origins, clips, stretching and a source block that runs off its surface.
TEST(DC, APlainCopyPutsThePixelsTheGeneralBlitPuts) {
  // One blit scenario: destination viewport origin, source window origin, optional clip,
  // destination block and source block.
  struct Case {
    TPoint ViewportOrg, SrcWindowOrg;
    TRect Clip;  // empty: none
    int X, Y, W, H, SX, SY, SW, SH;
  };
  // The cases mix shifted origins, clips that cut the block, negative destinations, and source
  // blocks larger, smaller or partly outside the 9x7 source.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {}, 2, 3, 6, 5, 1, 1, 6, 5},
      {{3, -2}, {0, 0}, {}, 0, 0, 12, 12, 0, 0, 12, 12},
      {{0, 0}, {2, 1}, Rect(1, 1, 7, 6), -3, -1, 12, 9, 0, 0, 12, 9},
      {{-1, 4}, {-2, 0}, Rect(4, 0, 9, 10), 1, -2, 9, 8, 3, 2, 9, 8},
      {{0, 0}, {0, 0}, {}, 5, 5, 8, 8, 6, 6, 8, 8},  // source block beyond its right and bottom
      {{0, 0}, {0, 0}, {}, 0, 0, 10, 10, 0, 0, 9, 7},  // stretched
      {{2, 1}, {1, 0}, Rect(0, 2, 8, 9), -1, 0, 7, 13, 2, 1, 4, 5},
      {{0, 0}, {0, 0}, {}, 1, 1, 4, 3, 0, 0, 9, 7},  // shrunk
      {{0, 0}, {0, 0}, {}, 0, 0, 10, 10, 5, 4, 9, 7},  // stretched off the source
  };
  TDC src(9, 7, kWhite);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) src.SetPixel(x, y, static_cast<TColor>(RGB(x * 25, y * 30, (x * y) % 256)));
  // Red in the source never exceeds 8*25 = 200, so this key with red 255 is indeed absent.
  const COLORREF key = RGB(255, 0, 255);  // no source pixel has it
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    // The one shared source surface gets its origin reset for each case.
    src.SetWindowOrg(c.SrcWindowOrg.X, c.SrcWindowOrg.Y);
    // Both destinations start from the same colour and state, so any difference comes from the two
    // blit paths.
    TDC fast(10, 10, Argb(RGB(1, 2, 3))), general(10, 10, Argb(RGB(1, 2, 3)));
    for (TDC* d : {&fast, &general}) {
      d->SetViewportOrg(c.ViewportOrg.X, c.ViewportOrg.Y);
      if (!c.Clip.IsEmpty()) d->IntersectClipRect(c.Clip);
    }
    ASSERT_TRUE(fast.StretchBlt(c.X, c.Y, c.W, c.H, &src, c.SX, c.SY, c.SW, c.SH, SRCCOPY));
    ASSERT_TRUE(general.TransparentBlt(c.X, c.Y, c.W, c.H, &src, c.SX, c.SY, c.SW, c.SH, key));
    // All 100 pixels are compared, including those outside the block, which must keep RGB(1,2,3)
    // in both.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) ASSERT_EQ(fast.GetPixelARGB(x, y), general.GetPixelARGB(x, y)) << x << "," << y;
  }
}

TEST(DC, StretchTransparentAndAlphaBlits) {
  TDC src(2, 1, kWhite);
  src.SetPixel(0, 0, clRed);
  src.SetPixel(1, 0, clBlue);
  TDC dst(4, 1, kWhite);
  // Doubling the width repeats each source pixel twice: pixels 0-1 are red and 2-3 are blue.
  dst.StretchBlt(0, 0, 4, 1, &src, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(At(dst, 1, 0), COLORREF(clRed));
  EXPECT_EQ(At(dst, 2, 0), COLORREF(clBlue));
  TDC t(2, 1, Argb(RGB(7, 7, 7)));
  // Blue is the key, so only the red pixel is copied and (1,0) keeps its grey.
  t.TransparentBlt(0, 0, 2, 1, &src, 0, 0, 2, 1, ColorToRGB(clBlue));
  EXPECT_EQ(At(t, 0, 0), COLORREF(clRed));
  EXPECT_EQ(At(t, 1, 0), RGB(7, 7, 7));
  // Per-pixel alpha: half-transparent red (premultiplied) over white.
  TDC a(1, 1, 0x80800000u);
  TDC w(1, 1, kWhite);
  BLENDFUNCTION bf;
  bf.AlphaFormat = AC_SRC_ALPHA;
  ASSERT_TRUE(w.AlphaBlend(0, 0, 1, 1, &a, 0, 0, 1, 1, bf));
  // Premultiplied blending gives src + dst*(255-128)/255 per channel: red is 128+127 = 255, and
  // green and blue are 0+127 = 0x7F.
  EXPECT_EQ(w.GetPixelARGB(0, 0), 0xFFFF7F7Fu);
  // Constant alpha only: opaque blue at 128 over white.
  TDC b(1, 1, 0xFF0000FFu);
  TDC w2(1, 1, kWhite);
  BLENDFUNCTION cf;
  cf.SourceConstantAlpha = 128;
  ASSERT_TRUE(w2.AlphaBlend(0, 0, 1, 1, &b, 0, 0, 1, 1, cf));
  // Constant alpha 128 scales both terms: blue is 255*128/255 + 255*127/255 = 255, and red and
  // green are 0+127.
  EXPECT_EQ(w2.GetPixelARGB(0, 0), 0xFF7F7FFFu);
  // A source rectangle outside the source fails, as on the platform.
  EXPECT_FALSE(w2.AlphaBlend(0, 0, 1, 1, &b, 0, 0, 2, 1, cf));
}

TEST(DC, GradientFillRunsBetweenTheCorners) {
  TDC dc(256, 2, kWhite);
  TRIVERTEX v[2];
  v[0] = {0, 0, 0, 0, 0, 0};
  // TRIVERTEX channels are 16-bit, so 0xFF00 is 255 once reduced to 8 bits.
  v[1] = {256, 2, 0xFF00, 0xFF00, 0xFF00, 0};
  std::pair<int, int> r{0, 1};
  // Mesh entry {0,1} pairs the two vertices as the rectangle's corners.
  ASSERT_TRUE(dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(At(dc, 0, 0), 0u);
  int last = -1;
  // Red must never fall from left to right and must reach at least 250 at the right edge.
  for (int x = 0; x < 256; ++x) {
    const int g = GetRValue(At(dc, x, 1));
    EXPECT_GE(g, last);
    last = g;
  }
  EXPECT_GE(last, 250);
  TDC vdc(2, 10, kWhite);
  // The second corner is blue only, so the vertical gradient leaves red at 0.
  v[1] = {2, 10, 0, 0, 0xFF00, 0};
  vdc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V);
  EXPECT_EQ(At(vdc, 1, 0), 0u);
  EXPECT_GT(GetBValue(At(vdc, 0, 9)), 200);
  EXPECT_EQ(GetRValue(At(vdc, 0, 9)), 0);
}

TEST(DC, WorldTransformTurnsFillsAndBlits) {
  TDC dc(10, 10, kWhite);
  dc.SetGraphicsMode(GM_ADVANCED);
  XFORM cw{0, 1, -1, 0, 10, 0};  // x' = 10 - y, y' = x
  ASSERT_TRUE(dc.SetWorldTransform(cw));
  // The 5x1 strip along the top maps to column 9, rows 0..4, since x' = 10 - y spans 9..10 and y'
  // = x spans 0..5.
  dc.FillRect(Rect(0, 0, 5, 1), clRed);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(At(dc, 9, y), COLORREF(clRed)) << y;
  EXPECT_EQ(At(dc, 9, 5), 0xFFFFFFu);
  TDC src(3, 1, kWhite);
  src.SetPixel(0, 0, clRed);
  src.SetPixel(1, 0, clLime);
  src.SetPixel(2, 0, clBlue);
  // Row y=2 with x 0..3 maps to column 7 (10-3 to 10-2), and source pixels 0, 1 and 2 land at rows
  // 0, 1 and 2.
  dc.BitBlt(0, 2, 3, 1, &src, 0, 0, SRCCOPY);
  EXPECT_EQ(At(dc, 7, 0), COLORREF(clRed));
  EXPECT_EQ(At(dc, 7, 1), COLORREF(clLime));
  EXPECT_EQ(At(dc, 7, 2), COLORREF(clBlue));
  // Outside advanced mode, the world transform is refused.
  dc.SetGraphicsMode(GM_COMPATIBLE);
  EXPECT_FALSE(dc.SetWorldTransform(cw));
}

TEST(DC, ShapesWithPenAndBrush) {
  TDC dc(10, 10, kWhite);
  TPenData pen;
  pen.Color = clBlack;
  TBrushData brush;
  brush.Color = clRed;
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  // The pen draws the one-pixel border at 1 and 5, because the right and bottom edge 6 is
  // excluded; the brush fills the inside.
  dc.Rectangle(Rect(1, 1, 6, 6));
  EXPECT_EQ(At(dc, 1, 1), 0u);
  EXPECT_EQ(At(dc, 5, 5), 0u);
  EXPECT_EQ(At(dc, 3, 3), COLORREF(clRed));
  EXPECT_EQ(At(dc, 6, 6), 0xFFFFFFu);
  // The last point of a line is not drawn.
  TDC l(10, 10, kWhite);
  l.SelectPen(pen);
  l.MoveTo(0, 5);
  l.LineTo(5, 5);
  EXPECT_EQ(At(l, 0, 5), 0u);
  EXPECT_EQ(At(l, 4, 5), 0u);
  EXPECT_EQ(At(l, 5, 5), 0xFFFFFFu);
  // LineTo still moves the current position to the end point it did not draw.
  EXPECT_EQ(l.GetCurrentPosition(), Point(5, 5));
  const TPoint tri[] = {{1, 1}, {8, 1}, {1, 8}};
  TDC p(10, 10, kWhite);
  p.SelectBrush(brush);
  p.SelectPen(pen);
  // (3,3) lies inside the triangle with legs along x=1 and y=1; (8,8) is beyond its hypotenuse.
  p.Polygon(tri, 3);
  EXPECT_EQ(At(p, 3, 3), COLORREF(clRed));
  EXPECT_EQ(At(p, 8, 8), 0xFFFFFFu);
  // Exclusive-or pen twice gives the picture back.
  TDC x(10, 10, Argb(RGB(10, 20, 30)));
  TPenData xp = pen;
  xp.Mode = TPenMode::pmXor;
  // A white xor pen inverts each channel, so RGB(10,20,30) becomes (245,235,225).
  xp.Color = clWhite;
  x.SelectPen(xp);
  const TPoint line[] = {{0, 2}, {9, 2}};
  x.Polyline(line, 2);
  EXPECT_EQ(At(x, 3, 2), RGB(245, 235, 225));
  x.Polyline(line, 2);
  EXPECT_EQ(At(x, 3, 2), RGB(10, 20, 30));
}

TEST(DC, FocusRectEdgesAndFrameControls) {
  TDC dc(8, 8, kWhite);
  dc.SetTextColor(clBlack);
  dc.SetBkColor(clWhite);
  // The focus rectangle's border alternates pixels; drawing it a second time removes it, and every
  // top-row pixel returns to white.
  dc.DrawFocusRect(Rect(0, 0, 8, 8));
  EXPECT_EQ(At(dc, 1, 0), 0u);           // odd: exclusive-or with white
  EXPECT_EQ(At(dc, 2, 0), 0xFFFFFFu);    // even: exclusive-or with black
  EXPECT_EQ(At(dc, 3, 3), 0xFFFFFFu);    // inside untouched
  dc.DrawFocusRect(Rect(0, 0, 8, 8));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(dc, i, 0), 0xFFFFFFu);

  TDC e(10, 10, kWhite);
  TRect r = Rect(0, 0, 10, 10);
  // EDGE_RAISED draws two rings: light then highlight at top-left, dark shadow then shadow at
  // bottom-right. BF_MIDDLE fills the rest with the face colour.
  e.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
  EXPECT_EQ(At(e, 0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(At(e, 9, 9), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(At(e, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(e, 8, 8), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(e, 5, 5), ColorToRGB(clBtnFace));
  // BF_ADJUST shrinks the rectangle by the two rings, so 0..10 becomes 2..8.
  EXPECT_EQ(r, Rect(2, 2, 8, 8));

  // Counts window-text pixels in the 7x7 middle of a 13x13 check box, which tells an empty box
  // from a checked one.
  auto ink = [](uint32_t state) {
    TDC c(13, 13, kWhite);
    TRect b = Rect(0, 0, 13, 13);
    c.DrawFrameControl(b, DFC_BUTTON, DFCS_BUTTONCHECK | state);
    int n = 0;
    for (int y = 3; y < 10; ++y)
      for (int x = 3; x < 10; ++x) n += At(c, x, y) == ColorToRGB(clWindowText);
    return n;
  };
  EXPECT_EQ(ink(0), 0);
  EXPECT_GT(ink(DFCS_CHECKED), 10);
  TDC pb(20, 10, kWhite);
  TRect pr = Rect(0, 0, 20, 10);
  pb.DrawFrameControl(pr, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  // DFCS_ADJUSTRECT likewise moves each side of a push button in by 2.
  EXPECT_EQ(pr, Rect(2, 2, 18, 8));
  EXPECT_EQ(At(pb, 10, 5), ColorToRGB(clBtnFace));
}

TEST(Region, CombineModes) {
  TRegion a(Rect(0, 0, 10, 10));
  // The two squares overlap in the single rectangle (5,5)-(10,10).
  EXPECT_EQ(a.Combine(TRegion(Rect(5, 5, 15, 15)), RGN_AND), SIMPLEREGION);
  EXPECT_EQ(a.Box(), Rect(5, 5, 10, 10));
  // Removing that whole rectangle leaves nothing.
  EXPECT_EQ(a.Combine(TRegion(Rect(5, 5, 10, 10)), RGN_DIFF), NULLREGION);
  TRegion b(Rect(0, 0, 2, 2));
  // Two separate squares with a gap at x 2..4 make a complex region, and (3,1) is in the gap.
  EXPECT_EQ(b.Combine(TRegion(Rect(4, 0, 6, 2)), RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(b.Contains(5, 1));
  EXPECT_FALSE(b.Contains(3, 1));
}

TEST(DC, PngOfTheSurface) {
  TDC dc(3, 2, kWhite);
  std::vector<uint8_t> png = dc.EncodePNG();
  ASSERT_GT(png.size(), 8u);
  // A PNG file begins with one byte followed by the letters PNG.
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
}

TEST(DC, HalftoneShrinkAveragesAndExtTextOutFillsItsRectangle) {
  TDC src(4, 1, 0xFFFFFFFFu);
  src.SetPixel(0, 0, clBlack);
  src.SetPixel(2, 0, clBlack);
  TDC near(2, 1, 0xFF00FF00u), half(2, 1, 0xFF00FF00u);
  // The source row is black, white, black, white; shrinking to the nearest pixel keeps pixel 0,
  // which is black.
  near.StretchBlt(0, 0, 2, 1, &src, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(At(near, 0, 0), 0u);
  // HALFTONE averages each black and white pair into mid-grey 128.
  half.SetStretchBltMode(HALFTONE);
  half.StretchBlt(0, 0, 2, 1, &src, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(At(half, 0, 0), RGB(128, 128, 128));
  EXPECT_EQ(At(half, 1, 0), RGB(128, 128, 128));
  TDC t(40, 20, 0xFFFFFFFFu);
  t.SetBkColor(clYellow);
  TRect r = Rect(5, 5, 30, 15);
  // ETO_OPAQUE fills r with the background colour, and ETO_CLIPPED keeps the text inside r even
  // though the text starts at y=0, above it.
  t.ExtTextOut(5, 0, ETO_OPAQUE | ETO_CLIPPED, &r, u"Wide text");
  EXPECT_EQ(At(t, 29, 14), COLORREF(clYellow));
  // r's right edge at 30 is exclusive, so (30,14) stays white.
  EXPECT_EQ(At(t, 30, 14), 0xFFFFFFu);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(At(t, x, 2), 0xFFFFFFu);  // clipped above the rectangle
}
