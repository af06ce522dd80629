// Renders one sheet of every drawing operation and text flag to a PNG for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "AlphaImage.h"
#include "ModuleResources.h"
#include "SmoothText.h"
#include "XPGraphics.h"

using namespace ui;
using namespace vcl;

namespace {
// Draws a grey heading with a transparent background so it leaves the paper behind its letters
// unpainted.
void Label(TDC& dc, int x, int y, const char* text) {
  TFontData f;
  f.Name = "Tahoma";
  f.Height = -10;
  dc.SelectFont(f);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(clGray);
  dc.TextOut(x, y, text);
}

void Cell(TDC& dc, int x, int y, int w, int h) {
  // A silver outline that marks the box a text sample is laid out in.
  dc.FrameRect(Bounds(x, y, w, h), clSilver);
}
}  // namespace

TEST(DrawingSheet, EveryOperationAndTextFlag) {
  const int W = 1080, H = 1280;
  // The sheet starts as opaque white paper, which the final probes expect where nothing is drawn.
  TDC dc(W, H, 0xFFFFFFFFu);
  TCanvas canvas(&dc);

  // Row 1: shapes with pens and brushes.
  int y = 10;
  // Row 1 starts at y = 10 and its shapes at y = 26, the Row1 value that the probes use at the
  // end.
  Label(dc, 10, y, "Rectangle / Ellipse / RoundRect / Polygon (alternate, winding) / Polyline styles / pixels / xor pen");
  y += 16;
  TPenData pen;
  pen.Color = clNavy;
  TBrushData brush;
  brush.Color = clSkyBlue;
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  dc.Rectangle(Bounds(10, y, 60, 40));
  dc.Ellipse(Bounds(80, y, 60, 40));
  dc.RoundRect(Bounds(150, y, 60, 40), 14, 14);
  const TPoint star[] = {{250, y}, {262, y + 40}, {230, y + 14}, {270, y + 14}, {238, y + 40}};
  // This star is drawn before the fill mode is changed; its crossing edges leave the centre
  // unfilled in alternate mode.
  dc.Polygon(star, 5);
  // With winding mode the second star's centre is filled, so the two stars side by side show the
  // difference.
  dc.SetPolyFillMode(WINDING);
  const TPoint star2[] = {{300, y}, {312, y + 40}, {280, y + 14}, {320, y + 14}, {288, y + 40}};
  dc.Polygon(star2, 5);
  int px = 340;
  // Five pen styles, each polyline 50 pixels to the right of the last: 340, 390, 440, 490, 540.
  for (TPenStyle s : {TPenStyle::psSolid, TPenStyle::psDash, TPenStyle::psDot, TPenStyle::psDashDot, TPenStyle::psDashDotDot}) {
    TPenData p = pen;
    p.Style = s;
    dc.SelectPen(p);
    const TPoint l[] = {{px, y}, {px + 30, y + 40}, {px + 40, y}};
    dc.Polyline(l, 3);
    px += 50;
  }
  TPenData wide = pen;
  wide.Width = 4;
  wide.Color = clMaroon;
  dc.SelectPen(wide);
  dc.MoveTo(600, y + 5);
  dc.LineTo(650, y + 35);
  // Sets every second pixel on a diagonal, 20 in all, from (670, 26); the probes read (670, 26)
  // and (672, 28) as red and (671, 27) as white paper between them.
  for (int i = 0; i < 40; i += 2) dc.SetPixel(670 + i, y + i, clRed);
  // The olive block spans x 720 to 779; the xor line below crosses it at y + 20, away from the
  // probe at y + 5.
  dc.FillRect(Bounds(720, y, 60, 40), clOlive);
  TPenData xp = pen;
  xp.Mode = TPenMode::pmXor;
  xp.Color = clWhite;
  xp.Width = 3;
  dc.SelectPen(xp);
  dc.MoveTo(710, y + 20);
  dc.LineTo(790, y + 20);
  // The plain pen is selected again so nothing after this draws in xor mode.
  dc.SelectPen(pen);

  // Row 2: blits with raster operations, stretch, transparent, mask, alpha, gradients.
  y += 60;
  Label(dc, 10, y, "BitBlt SRCCOPY SRCPAINT SRCAND SRCINVERT NOTSRCCOPY DSTINVERT PATCOPY PATINVERT | stretch | transparent | mask | alpha | gradients");
  y += 16;
  // A 30 x 30 source: left half red, top-right fuchsia, bottom-right blue. The fuchsia part is the
  // key colour for the transparent blits.
  TDC src(30, 30, 0xFFFFFFFFu);
  src.FillRect(Rect(0, 0, 15, 30), clRed);
  src.FillRect(Rect(15, 15, 30, 30), clBlue);
  src.FillRect(Rect(15, 0, 30, 15), clFuchsia);
  TBrushData pat;
  pat.Color = clYellow;
  dc.SelectBrush(pat);
  int bx = 10;
  // Each cell gets a green ground with a silver band at rows 10 to 19, so operations that mix
  // source and destination show two results; the yellow brush is the pattern for PATCOPY and
  // PATINVERT.
  for (uint32_t rop : {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY, DSTINVERT, PATCOPY, PATINVERT}) {
    dc.FillRect(Bounds(bx, y, 30, 30), clGreen);
    dc.FillRect(Bounds(bx, y + 10, 30, 10), clSilver);
    dc.BitBlt(bx, y, 30, 30, &src, 0, 0, rop);
    bx += 36;
  }
  // Eight cells of 36 pixels put the stretched copy at x = 298, twice the source width.
  dc.StretchBlt(bx, y, 60, 30, &src, 0, 0, 30, 30, SRCCOPY);
  bx += 66;
  dc.FillRect(Bounds(bx, y, 30, 30), clLime);
  DrawTransparentBitmap(&dc, bx, y, 30, 30, &src, 0, 0, clFuchsia);
  bx += 36;
  dc.FillRect(Bounds(bx, y, 60, 30), clLime);
  StretchTransparentBitmap(&dc, bx, y, 60, 30, &src, 0, 0, 30, 30, clFuchsia);
  bx += 66;
  TAlphaImage button("XPPUSHBUTTON");
  dc.FillRect(Bounds(bx, y, 100, 30), clTeal);
  // The 20 x 115 push-button skin holds 5 frames of 23 pixels, drawn side by side over teal so the
  // alpha edges show.
  for (int cell = 0; cell < 5; ++cell) AlphaBlt(&dc, bx + cell * 20, y + 4, 20, 23, button.Handle(), 0, cell * 23, SRCCOPY);
  bx += 106;
  TAlphaImage check("XPCHECKBOX"), radio("XPRADIOBUTTON");
  // The 13 x 156 check box skin holds 12 frames of 13 pixels, laid out 6 to a row; the radio skin
  // below holds 8, laid out 4 to a row.
  for (int cell = 0; cell < 12; ++cell) AlphaBlt(&dc, bx + (cell % 6) * 15, y + (cell / 6) * 15, 13, 13, check.Handle(), 0, cell * 13, SRCCOPY);
  bx += 92;
  for (int cell = 0; cell < 8; ++cell) AlphaBlt(&dc, bx + (cell % 4) * 15, y + (cell / 4) * 15, 13, 13, radio.Handle(), 0, cell * 13, SRCCOPY);
  bx += 64;
  GradientFillRect(canvas, Bounds(bx, y, 60, 30), clNavy, clAqua, true);
  GradientFillRect(canvas, Bounds(bx + 66, y, 30, 30), clMaroon, clYellow, false);
  SoftGradientRect(&dc, Bounds(bx + 102, y, 30, 30), clBlack, clWhite, true);

  // Row 3: classic frames.
  y += 50;
  Label(dc, 10, y, "DrawEdge raised/sunken/etched/bump/flat | frame controls: push, pushed, check, checked, inactive, radio, scroll arrows, caption | focus rect");
  y += 16;
  int fx = 10;
  // Each edge style gets its own 40 x 30 box, 46 pixels apart, with the middle filled.
  for (uint32_t e : {uint32_t(EDGE_RAISED), uint32_t(EDGE_SUNKEN), uint32_t(EDGE_ETCHED), uint32_t(EDGE_BUMP)}) {
    TRect r = Bounds(fx, y, 40, 30);
    dc.DrawEdge(r, e, BF_RECT | BF_MIDDLE);
    fx += 46;
  }
  TRect flat = Bounds(fx, y, 40, 30);
  dc.DrawEdge(flat, EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE);
  fx += 52;
  struct FC { uint32_t type, state; int w; };
  for (FC f : {FC{DFC_BUTTON, DFCS_BUTTONPUSH, 50}, FC{DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, 50},
               FC{DFC_BUTTON, DFCS_BUTTONCHECK, 13}, FC{DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 13},
               FC{DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, 13},
               FC{DFC_BUTTON, DFCS_BUTTONRADIO, 13}, FC{DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, 13},
               FC{DFC_SCROLL, DFCS_SCROLLUP, 17}, FC{DFC_SCROLL, DFCS_SCROLLDOWN, 17},
               FC{DFC_SCROLL, DFCS_SCROLLLEFT, 17}, FC{DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_PUSHED, 17},
               FC{DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE, 17}, FC{DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 17},
               FC{DFC_CAPTION, DFCS_CAPTIONCLOSE, 18}, FC{DFC_CAPTION, DFCS_CAPTIONMAX, 18},
               FC{DFC_CAPTION, DFCS_CAPTIONMIN, 18}, FC{DFC_CAPTION, DFCS_CAPTIONHELP, 18}}) {
    // Push buttons are 50 x 24; every other control is drawn in a square of its width.
    TRect r = Bounds(fx, y, f.w, f.w == 50 ? 24 : f.w);
    dc.FillRect(r, clBtnFace);
    dc.DrawFrameControl(r, f.type, f.state);
    fx += f.w + 8;
  }
  dc.FillRect(Bounds(fx, y, 60, 24), clBtnFace);
  dc.SetTextColor(clWindowFrame);
  dc.SetBkColor(clBtnFace);
  // The focus rectangle is drawn with the current text and background colours, so both are set
  // first.
  dc.DrawFocusRect(Bounds(fx + 2, y + 2, 56, 20));

  // Row 4: clipping, origins and transforms.
  y += 46;
  Label(dc, 10, y, "clip: intersect + exclude | window origin | rotated 30 degrees (world transform) | region fill");
  y += 16;
  {
    // The clip changes sit between SaveDC and RestoreDC so they do not clip the rest of the row or
    // the rows below.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(Bounds(10, y, 80, 40));
    dc.ExcludeClipRect(Bounds(30, y + 10, 20, 20));
    // The fill is larger than the clip, so only the 80 x 40 box shows, with a 20 x 20 hole where
    // the excluded rectangle is.
    dc.FillRect(Bounds(0, y - 10, 120, 60), clPurple);
    dc.RestoreDC(saved);
    // With the window origin at (-110, -y), logical (0, 0) lands at device (110, y); the old
    // origin is restored right after.
    const TPoint old = dc.SetWindowOrg(-110, -y);
    dc.FillRect(Rect(0, 0, 40, 40), clTeal);
    dc.SetWindowOrg(old.X, old.Y);
    // The advanced graphics mode is turned on before the world transform is set, and turned off
    // again once the transform is reset.
    dc.SetGraphicsMode(GM_ADVANCED);
    // The cosine and sine of 30 degrees; the transform turns the drawing by that angle and moves
    // its origin to (200, y).
    const double c = 0.8660254037844386, s = 0.5;
    dc.SetWorldTransform(XFORM{c, s, -s, c, 200, double(y)});
    dc.FillRect(Rect(0, 0, 60, 20), clMaroon);
    TFontData f;
    f.Name = "Tahoma";
    f.Height = -12;
    dc.SelectFont(f);
    dc.SetTextColor(clWhite);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 3, "turned");
    dc.ResetWorldTransform();
    dc.SetGraphicsMode(GM_COMPATIBLE);
    TRegion rgn(Bounds(300, y, 30, 30));
    // XOR of two 30 x 30 squares offset by (20, 15) fills both squares but leaves the overlap
    // empty.
    rgn.Combine(TRegion(Bounds(320, y + 15, 30, 30)), RGN_XOR);
    dc.FillRgn(rgn, clNavy);
  }

  // Row 5: DrawText flags on the device context.
  y += 70;
  Label(dc, 10, y, "DrawText: left, centre, right x top, vcenter, bottom | wordbreak | end, path, word ellipsis | prefix, noprefix | opaque");
  y += 16;
  TFontData tf;
  tf.Name = "MS Sans Serif";
  tf.Height = -11;
  int tx = 10;
  // A 3 x 3 grid of single-line cells, one for each pair of vertical and horizontal alignment,
  // each 70 x 36 and 74 pixels apart.
  for (uint32_t v : {uint32_t(DT_TOP), uint32_t(DT_VCENTER), uint32_t(DT_BOTTOM)})
    for (uint32_t h : {uint32_t(DT_LEFT), uint32_t(DT_CENTER), uint32_t(DT_RIGHT)}) {
      TRect r = Bounds(tx, y, 70, 36);
      Cell(dc, r.Left, r.Top, r.Width(), r.Height());
      dc.SelectFont(tf);
      dc.SetTextColor(clBlack);
      dc.SetBkMode(TRANSPARENT);
      dc.DrawText("Text", r, DT_SINGLELINE | v | h);
      tx += 74;
    }
  struct TT { const char* text; uint32_t fmt; };
  int ty = y + 44;
  tx = 10;
  // The ampersand sample is drawn twice: with prefixes "&" underlines the next letter and "&&"
  // shows one ampersand, while DT_NOPREFIX shows the text as written.
  for (TT t : {TT{"Word wrap breaks a long caption into lines", DT_WORDBREAK}, TT{"A caption too long for its box", DT_SINGLELINE | DT_END_ELLIPSIS},
               TT{"C:\\Program Files\\Vendor\\Library.PcbLib", DT_SINGLELINE | DT_PATH_ELLIPSIS},
               TT{"Several words that do not fit", DT_SINGLELINE | DT_WORD_ELLIPSIS}, TT{"&File && E&xit", DT_SINGLELINE},
               TT{"&File && E&xit", DT_SINGLELINE | DT_NOPREFIX}, TT{"Centred\r\ntwo lines", DT_CENTER}}) {
    TRect r = Bounds(tx, ty, 110, 40);
    Cell(dc, r.Left, r.Top, r.Width(), r.Height());
    dc.SelectFont(tf);
    dc.SetTextColor(clBlack);
    dc.DrawText(t.text, r, t.fmt);
    tx += 116;
  }
  // Seven cells of 116 pixels put the opaque sample at x = 826, on the info background colour; the
  // mode goes back to transparent afterwards.
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(clInfoBk);
  dc.TextOut(tx + 4, ty + 10, "Opaque");
  dc.SetBkMode(TRANSPARENT);
  int fy = ty + 48;
  int fx2 = 10;
  // Each font name is written in that font, with a bold italic underlined line and a strike-out
  // line below it, 140 pixels per column.
  for (const char* name : {"MS Sans Serif", "Tahoma", "Segoe UI", "Arial", "Verdana", "Courier New", "Times New Roman"}) {
    TFontData f;
    f.Name = name;
    f.Height = -13;
    dc.SelectFont(f);
    dc.TextOut(fx2, fy, name);
    f.Style = fsBold | fsItalic | fsUnderline;
    dc.SelectFont(f);
    dc.TextOut(fx2, fy + 16, "Bold italic");
    f.Style = fsStrikeOut;
    dc.SelectFont(f);
    dc.TextOut(fx2, fy + 32, "Strike out");
    fx2 += 140;
  }

  // Row 6 and 7: DrawXPText with every flag, plain and smooth.
  y = fy + 60;
  Label(dc, 10, y, "DrawXPText flags: 0, focus(1), disabled(2), wrap(4), noprefix(8), vertical ccw(32), vertical cw(32+64); then the same smooth(16)");
  y += 16;
  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(-12);
  font.SetColor(clNavy);
  // The same set of cells is drawn twice, first plain and then with the smooth flag, each pass 120
  // pixels below the last.
  for (int smooth = 0; smooth < 2; ++smooth) {
    int x = 10;
    for (XPTextFlags f : {0u, unsigned(xtfFocusRect), unsigned(xtfDisabled), unsigned(xtfWordWrap), unsigned(xtfNoPrefix),
                          unsigned(xtfVertical), unsigned(xtfVertical | xtfClockwise)}) {
      const bool vertical = f & xtfVertical;
      // Vertical cells are tall and narrow, 40 x 110, and also get the end ellipsis; the others
      // are 120 x 50.
      TRect r = Bounds(x, y, vertical ? 40 : 120, vertical ? 110 : 50);
      dc.FillRect(r, clBtnFace);
      Cell(dc, r.Left, r.Top, r.Width(), r.Height());
      DrawXPText(canvas, r, u"&Hot key caption that wraps", font, clDefault, TAlignment::taCenter,
                 TTextLayout::tlCenter, f | (smooth ? xtfSmooth : 0u), vertical ? xteEnd : xteNone);
      x += r.Width() + 8;
    }
    int e = x;
    // After the flag cells come two 100 x 24 cells, one for each ellipsis style, on a path too
    // long for them.
    for (int ell : {xteEnd, xtePath}) {
      TRect r = Bounds(e, y, 100, 24);
      Cell(dc, r.Left, r.Top, r.Width(), r.Height());
      DrawXPText(canvas, r, u"C:\\Program Files\\Vendor\\file.txt", font, clMaroon, TAlignment::taLeftJustify,
                 TTextLayout::tlCenter, smooth ? xtfSmooth : 0u, ell);
      e += 108;
    }
    y += 120;
  }

  // Row 8: the skins and glyph bitmaps of the control set.
  Label(dc, 10, y, "skins (alpha over teal) and glyph bitmaps");
  y += 16;
  // A teal band 190 pixels high sits behind the row so the alpha skins are seen blended and not on
  // white.
  dc.FillRect(Bounds(0, y, W, 190), clTeal);
  int sx = 10;
  for (const char* name : {"XPPUSHBUTTON", "XPCHECKBOX", "XPRADIOBUTTON", "XPSPINBTNUP", "XPSPINGLYPHUP", "XPSPINGLYPHLEFT",
                           "XPPROGRESSBARHORZ", "XPPROGRESSCHUNKHORZ", "CAPTIONBUTTON", "CLOSEBUTTON", "CLOSEBUTTONGLYPH",
                           "HELPBUTTONGLYPH", "MAXBUTTONGLYPH", "MINBUTTONGLYPH", "RESTOREBUTTONGLYPH", "FRAMECAPTION",
                           "FRAMELEFT", "FRAMEBOTTOM"}) {
    TAlphaImage img(name);
    // Each alpha skin is drawn whole, every frame of its strip, 8 pixels apart.
    AlphaBlt(&dc, sx, y + 4, img.Width(), img.Height(), img.Handle(), 0, 0, SRCCOPY);
    sx += img.Width() + 8;
  }
  for (const char* name : {"XPCOMBOBUTTON", "XPCOMBO", "STDCOMBO", "XPELLIPSIS", "XPDIR", "XPFILENAME", "SCROLLARROWS",
                           "SCROLLARROWGLYPHS", "SCROLLTHUMBVERTICAL", "STDARROWS", "BBOK", "BBCANCEL", "BBHELP", "BBCLOSE",
                           "BBRETRY"}) {
    TResourceStream rs(ModuleResources(), name, RT_BITMAP);
    TBitmap bmp;
    bmp.LoadFromStream(rs);
    // Plain bitmaps carry no alpha, so they are copied with BitBlt, continuing the same row after
    // the skins.
    dc.BitBlt(sx, y + 4, bmp.Width(), bmp.Height(), bmp.DC(), 0, 0, SRCCOPY);
    sx += bmp.Width() + 6;
  }

  // Row 9: the package pictures, at a third of their size.
  y += 200;
  Label(dc, 10, y, "package pictures");
  y += 16;
  int ppx = 10;
  // Every bitmap resource whose name holds "_PACKAGE_BITMAP" is drawn, in the order that Names
  // returns them.
  for (const std::string& name : ModuleResources()->Names(RT_BITMAP)) {
    if (name.find("_PACKAGE_BITMAP") == std::string::npos) continue;
    TResourceStream rs(ModuleResources(), name, RT_BITMAP);
    TBitmap bmp;
    bmp.LoadFromStream(rs);
    dc.SetStretchBltMode(HALFTONE);
    // Each 179 x 179 picture is shrunk to 56 x 56 in halftone mode, in steps of 58 pixels.
    dc.StretchBlt(ppx, y, 56, 56, bmp.DC(), 0, 0, bmp.Width(), bmp.Height(), SRCCOPY);
    ppx += 58;
  }

  std::filesystem::create_directories(PS_TEST_ARTIFACTS);
  const std::string path = std::string(PS_TEST_ARTIFACTS) + "/ui_drawing_sheet.png";
  dc.SaveToPNG(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  // A file over 10000 bytes shows that the sheet was drawn and saved, not only that a file was
  // created.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);

  // Row 1, where the sheet draws something known: the rectangle's pen and brush, the pixels
  // set one by one, the olive fill, and the paper beside the heading.
  const int Row1 = 26;
  const struct {
    int X, Y;
    COLORREF Color;
    const char* What;
  } probes[] = {{10, Row1, clNavy, "rectangle, top-left corner"},
                {69, Row1 + 39, clNavy, "rectangle, bottom-right corner"},
                {40, Row1 + 20, clSkyBlue, "rectangle, inside"},
                {110, Row1 + 20, clSkyBlue, "ellipse, centre"},
                {670, Row1, clRed, "first pixel set"},
                {671, Row1 + 1, 0xFFFFFFu, "between the pixels set"},
                {672, Row1 + 2, clRed, "second pixel set"},
                {730, Row1 + 5, clOlive, "olive fill"},
                {1070, 4, 0xFFFFFFu, "paper"}};
  // Each probe compares one pixel with the colour named for it and reports the part of the sheet
  // it sits in.
  for (const auto& p : probes) EXPECT_EQ(dc.GetPixel(p.X, p.Y), p.Color) << p.What;
}
