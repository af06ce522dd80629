/*
 * Exercises the smooth-text renderer through its public entry points: glyph rendering in
 * TSmoothSymbolSet, the global per-font cache in smoothtext, and the drawing and measuring
 * functions. Render draws a string in black on an opaque white device context and returns its
 * pixels row by row. InkCount counts the dark pixels in that vector, so most tests compare pixel
 * vectors or ink counts rather than exact glyph shapes. The fixture resets the cache and
 * GlyphBudget because both are shared state, and the slot and cursor checks depend on starting
 * empty.
 */
#include <gtest/gtest.h>

#include "SmoothText.h"

using namespace ui;
using namespace vcl;

namespace {
struct SmoothText : ::testing::Test {
  // Shutdown runs before and after each test so slots filled by one test, or a lowered budget,
  // cannot change the cursor or slots the next test observes.
  void SetUp() override { smoothtext::Shutdown(); smoothtext::GlyphBudget = 1000000; }
  void TearDown() override { smoothtext::Shutdown(); smoothtext::GlyphBudget = 1000000; }
};

// Every test builds its fonts here, so a glyph set made inside a test matches the one Render uses.
TFont MakeFont(const char* name = "Tahoma", int height = -13) {
  TFont f;
  f.SetName(name);
  f.SetHeight(height);
  f.SetColor(clBlack);
  return f;
}

std::vector<uint32_t> Render(const WideString& text, XPTextFlags flags, int ellipsis = xteNone, int width = 200,
                             TAlignment align = TAlignment::taLeftJustify, int height = 40) {
  // 0xFFFFFFFF is opaque white in ARGB, so afterwards any pixel with a low blue byte is ink.
  TDC dc(width, height, 0xFFFFFFFFu);
  TCanvas c(&dc);
  TFont f = MakeFont();
  // xtfSmooth is always added, so the caller's flags only choose prefix, wrap and similar
  // handling.
  DrawSmoothText(c, Rect(0, 0, width, height), text, f, clBlack, align, TTextLayout::tlTop, flags | xtfSmooth, ellipsis);
  std::vector<uint32_t> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) px.push_back(dc.GetPixelARGB(x, y));
  return px;
}

int InkCount(const std::vector<uint32_t>& px) {
  int n = 0;
  // Only the low (blue) byte is read; on white with black text, a value under 128 means the pixel
  // is at least half covered.
  for (uint32_t p : px) n += (p & 0xFF) < 128;
  return n;
}
}  // namespace

TEST_F(SmoothText, ScaleFactorFollowsTheHeightOfX) {
  // The boundaries show the factor halving once the argument passes 50 and again past 100, with
  // both ends of the 8 band checked.
  EXPECT_EQ(TSmoothSymbolSet::ScaleFactor(50), 16);
  EXPECT_EQ(TSmoothSymbolSet::ScaleFactor(51), 8);
  EXPECT_EQ(TSmoothSymbolSet::ScaleFactor(100), 8);
  EXPECT_EQ(TSmoothSymbolSet::ScaleFactor(101), 4);
  TSmoothSymbolSet set(MakeFont());
  // Before Glyph is called, Peek returns a record with -1 rows and width, marking the glyph as not
  // yet rendered.
  EXPECT_EQ(set.Peek(u'X').Rows, -1);
  EXPECT_EQ(set.Peek(u'X').Width, -1);
  const TSmoothGlyph& x = set.Glyph(u'X', false);
  TDC dc(1, 1);
  dc.SelectFont(MakeFont().Data());
  // A rendered glyph is as tall as the text extent of the same character measured in the same
  // font.
  EXPECT_EQ(x.Rows, dc.GetTextExtentPoint("X").cy);
  EXPECT_GT(x.Width, 4);
  EXPECT_GE(x.Width, x.Advance - 1);
  // Data holds one entry per pixel, Rows by Width, and a value of 0 marks full ink.
  EXPECT_EQ(static_cast<int>(x.Data.size()), x.Rows * x.Width);
  EXPECT_EQ(*std::min_element(x.Data.begin(), x.Data.end()), 0);  // some full ink
}

TEST_F(SmoothText, HotKeyIsUnderlinedAndDoubleAmpersandIsLiteral) {
  const auto marked = Render(u"&File", 0), plain = Render(u"File", xtfNoPrefix);
  // With xtfNoPrefix the ampersand is dropped from the text, so only the underline can account for
  // more than 3 extra ink pixels.
  EXPECT_GT(InkCount(marked), InkCount(plain) + 3);  // the underline under "F"
  EXPECT_EQ(Render(u"&&", 0), Render(u"&", xtfNoPrefix));
}

TEST_F(SmoothText, TheThousandAndFirstFontEvictsAtTheCursor) {
  std::vector<TFont> fonts(1001);
  for (int i = 0; i < 1001; ++i) {
    fonts[size_t(i)].SetName("Tahoma");
    // The fonts differ only in PixelsPerInch, which is enough for each to need its own slot.
    fonts[size_t(i)].PixelsPerInch = 1000 + i;
  }
  for (int i = 0; i < 1000; ++i) smoothtext::SetOf(fonts[size_t(i)]);
  EXPECT_EQ(smoothtext::UsedSlots(), 1000);
  EXPECT_EQ(smoothtext::Cursor(), 0);
  // The 1001st font moves the cursor from 0 to 1, and the test pins the slots SlotOf then reports
  // for the oldest, the newest and the second font.
  smoothtext::SetOf(fonts[1000]);
  EXPECT_EQ(smoothtext::Cursor(), 1);
  EXPECT_EQ(smoothtext::SlotOf(fonts[0]), 0);
  EXPECT_EQ(smoothtext::SlotOf(fonts[1000]), 1);
  EXPECT_EQ(smoothtext::SlotOf(fonts[1]), 2);
  // Asking again for fonts[0] advances the cursor to 2, and SlotOf then reports slot 2 for it.
  smoothtext::SetOf(fonts[0]);  // and round robin
  EXPECT_EQ(smoothtext::Cursor(), 2);
  EXPECT_EQ(smoothtext::SlotOf(fonts[0]), 2);
}

TEST_F(SmoothText, TheCacheCountsEverythingItHolds) {
  TSmoothSymbolSet set(MakeFont());
  const size_t empty = set.Memory();
  EXPECT_GT(empty, sizeof(TSmoothSymbolSet));  // the records count before any glyph is rendered
  const TSmoothGlyph& g = set.Glyph(u'W', false);
  // Rendering one glyph must add at least its Rows * Width pixel bytes to the reported memory.
  EXPECT_GT(set.Memory(), empty + size_t(g.Rows) * g.Width);
  // Over the budget, a new font evicts instead of growing the table.
  smoothtext::GlyphBudget = 1;
  TFont a = MakeFont("Tahoma", -13), b = MakeFont("Tahoma", -20), c = MakeFont("Tahoma", -30);
  smoothtext::SetOf(a);
  smoothtext::SetOf(b);
  smoothtext::SetOf(c);
  // With a budget of 1, the three heights still leave a single used slot, and c does not end up in
  // slot 0.
  EXPECT_EQ(smoothtext::UsedSlots(), 1);
  EXPECT_NE(smoothtext::SlotOf(c), 0);
}

TEST_F(SmoothText, RightAlignedWrappedLinesEndAtTheRightEdge) {
  const int W = 90, H = 80;
  const auto px = Render(u"aaaa bb cccccc d eeeee ff", xtfWordWrap, xteNone, W, TAlignment::taRightJustify, H);
  TSmoothSymbolSet set(MakeFont());
  const int lh = set.Glyph(u'X', false).Rows;
  int lines = 0;
  // With H = 80, the loop visits floor(80 / lh) bands one glyph row tall; bands with no ink are
  // skipped.
  for (int band = 0; band + lh <= H; band += lh) {
    int right = -1;
    for (int y = band; y < band + lh; ++y)
      for (int x = 0; x < W; ++x)
        if ((px[size_t(y) * W + x] & 0xFF) < 128) right = std::max(right, x);
    if (right < 0) continue;
    ++lines;
    // For W = 90 the rightmost ink pixel must lie at x >= 86.
    EXPECT_GE(right, W - 4) << "line at " << band;
  }
  // At least two inked bands prove that the text wrapped.
  EXPECT_GE(lines, 2);
}

TEST_F(SmoothText, PathEllipsisKeepsTheFolderStartAndTheName) {
  TDC probe(1, 1);
  TCanvas pc(&probe);
  pc.Font().Assign(&static_cast<const TFont&>(MakeFont()));
  const WideString expect = u"C:\\Pro...\\file.txt";
  // w is the exact width of the expected shortened path, so the long path must shorten to exactly
  // that text to give identical pixels.
  const int w = MeasureSmoothTextWidth(pc, expect, Rect(0, 0, 1000, 40), 0);
  EXPECT_EQ(Render(u"C:\\Program Files\\Vendor\\file.txt", xtfNoPrefix, xtePath, w),
            Render(expect, xtfNoPrefix, xteNone, w));
  // At worst "..." and the name remain.
  const int tiny = MeasureSmoothTextWidth(pc, u"...\\file.txt", Rect(0, 0, 1000, 40), 0);
  // tiny - 3 is narrower than even "...\file.txt", yet that text is still drawn rather than
  // cutting into the name.
  EXPECT_EQ(Render(u"C:\\Program Files\\file.txt", xtfNoPrefix, xtePath, tiny - 3),
            Render(u"...\\file.txt", xtfNoPrefix, xteNone, tiny - 3));
}

TEST_F(SmoothText, DisabledDrawsHighlightThenShadowAndMeasuresLines) {
  // The background is clBtnFace at full alpha, so exact shadow and highlight colours can only come
  // from the embossed text.
  TDC dc(100, 30, 0xFF000000u | ColorToRGB(clBtnFace));
  TCanvas c(&dc);
  TFont f = MakeFont();
  DrawXPText(c, Rect(0, 0, 100, 30), u"Off", f, clDefault, TAlignment::taLeftJustify, TTextLayout::tlTop,
             xtfSmooth | xtfDisabled, xteNone);
  bool shadow = false, highlight = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      const COLORREF p = dc.GetPixel(x, y);
      shadow |= p == ColorToRGB(clBtnShadow);
      highlight |= p == ColorToRGB(clBtnHighlight);
    }
  EXPECT_TRUE(shadow);
  EXPECT_TRUE(highlight);
  c.Font().Assign(&f);
  const int lh = smoothtext::SetOf(f).Glyph(u'X', false).Rows;
  // Three CRLF-separated lines measure exactly three glyph rows.
  EXPECT_EQ(MeasureSmoothTextHeight(c, u"one\r\ntwo\r\nthree", Rect(0, 0, 100, 100), xtfWordWrap), 3 * lh);
  // An empty string still measures one row.
  EXPECT_EQ(MeasureSmoothTextHeight(c, u"", Rect(0, 0, 100, 100), 0), lh);
  TSize s;
  // Vertical measuring swaps the axes: the width is one line height and the height is the
  // horizontal width of the caption without its & prefix.
  MeasureXPText(c, Rect(0, 0, 100, 100), u"&Wide", f, xtfSmooth | xtfVertical, xteNone, s);
  EXPECT_EQ(s.cx, lh);
  EXPECT_EQ(s.cy, MeasureSmoothTextWidth(c, u"Wide", Rect(0, 0, 100, 100), 0));
}
