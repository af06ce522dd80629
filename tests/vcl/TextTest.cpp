#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/TestDriver.h"

using namespace vcl;

namespace {
TFontData Font(const char* name, int height, TFontStyles style = 0) {
  TFontData f;
  f.Name = name;
  f.Height = height;
  f.Style = style;
  return f;
}

// The bounding box of pixels darker than mid-grey.
TRect Ink(const TDC& dc, int threshold = 128) {
  TRect r{dc.Width(), dc.Height(), 0, 0};
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x)
      if (static_cast<int>((dc.GetPixelARGB(x, y) >> 8) & 0xFF) < threshold) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r;
}
}  // namespace

TEST(Fonts, FormNamesResolveToOurDejaVuSet) {
  struct Case { const char* asked; const char* got; };
  for (Case c : {Case{"MS Sans Serif", "DejaVu Sans"}, Case{"Tahoma", "DejaVu Sans"}, Case{"Segoe UI", "DejaVu Sans"},
                 Case{"Arial", "DejaVu Sans"}, Case{"Verdana", "DejaVu Sans"}, Case{"Courier New", "DejaVu Sans Mono"},
                 Case{"Times New Roman", "DejaVu Serif"}, Case{"No Such Font", "DejaVu Sans"}})
    EXPECT_EQ(ResolveFontFamily(c.asked), c.got) << c.asked;
}

TEST(Text, ExtentsAreStableAndConsistent) {
  TDC dc(1, 1);
  dc.SelectFont(Font("Tahoma", -11));
  const TSize a = dc.GetTextExtentPoint("Package dimensions");
  const TSize b = dc.GetTextExtentPoint("Package dimensions");
  EXPECT_EQ(a, b);
  EXPECT_GT(a.cx, 50);
  const TEXTMETRIC tm = dc.GetTextMetrics();
  EXPECT_EQ(a.cy, tm.tmHeight);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 11);
  EXPECT_LE(tm.tmHeight, 15);
  // A monospaced face: n characters are n times one.
  dc.SelectFont(Font("Courier New", -13));
  EXPECT_EQ(dc.GetTextExtentPoint("MMMMMMMMMM").cx, 10 * dc.GetTextExtentPoint("M").cx);
  std::vector<int> ext = dc.GetTextExtentExPoint(u"abc");
  ASSERT_EQ(ext.size(), 3u);
  EXPECT_EQ(ext[2], dc.GetTextExtentPoint("abc").cx);
  // Bold is wider; a larger font is taller; a positive height is the cell height.
  dc.SelectFont(Font("Tahoma", -11, fsBold));
  EXPECT_GT(dc.GetTextExtentPoint("Package dimensions").cx, a.cx);
  dc.SelectFont(Font("Tahoma", 20));
  EXPECT_NEAR(dc.GetTextMetrics().tmHeight, 20, 1);
}

TEST(Text, DrawTextCalcRectWrapAndEllipsis) {
  TDC dc(300, 200, 0xFFFFFFFFu);
  dc.SelectFont(Font("MS Sans Serif", -11));
  const TSize one = dc.GetTextExtentPoint("alpha beta gamma");
  TRect r = Rect(0, 0, 1000, 0);
  int h = dc.DrawText("alpha beta gamma", r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(r.Width(), one.cx);
  EXPECT_EQ(h, one.cy);
  TRect w = Rect(0, 0, one.cx / 2, 0);
  dc.DrawText("alpha beta gamma", w, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GE(w.Height(), 2 * one.cy);
  EXPECT_LE(w.Width(), one.cx / 2 + 1);
  TRect lines = Rect(0, 0, 1000, 0);
  dc.DrawText("one\r\ntwo\nthree", lines, DT_CALCRECT);
  EXPECT_EQ(lines.Height(), 3 * one.cy);
  // An end ellipsis keeps the ink inside the rectangle even without clipping.
  dc.SetBkMode(TRANSPARENT);
  TRect box = Rect(10, 10, 60, 30);
  dc.DrawText("A long caption that does not fit", box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  TRect ink = Ink(dc);
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 60);
  EXPECT_GT(ink.Right, 30);
}

// A word-wrapped text asked for an ellipsis keeps to its rectangle's height: the lines below it
// are left out and the last one shown ends with "...", cut further where "..." would not fit;
// a word wider than the rectangle is cut on its own line; measuring without a height leaves out
// nothing.
TEST(Text, WrappedTextEndsWithAnEllipsisWhereItsRectangleEnds) {
  TDC dc(400, 200, 0xFFFFFFFFu);
  dc.SelectFont(Font("Tahoma", -11));
  const int lh = dc.GetTextMetrics().tmHeight;
  const std::string phrase = "Breite der Anschlussbeinchen";
  const int wide = dc.GetTextExtentPoint(phrase).cx;
  struct Case {
    std::string Text;
    int Width, Lines;  // the rectangle, its height in lines (0: none)
    size_t Shown;      // lines drawn
    bool Ellipsis;     // the last one ends with "..."
  };
  const Case cases[] = {
      {phrase + " " + phrase + " " + phrase, wide + 2, 2, 2, true},
      {phrase + " " + phrase, wide + 2, 2, 2, false},
      {phrase + " Breite", wide + 2, 1, 1, true},
      {"Bestueckungszeichnungslinienbreite", wide / 2, 1, 1, true},
      {phrase + " " + phrase + " Breite", wide + 2, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text + " in " + std::to_string(c.Lines) + " lines");
    std::vector<std::string> shown;
    TextRunHook = [&shown](const TTextRun& Run) { shown.push_back(Utf16ToUtf8(Run.Text)); };
    TRect r = Rect(0, 0, c.Width, c.Lines * lh);
    dc.DrawText(c.Text, r, DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
    TextRunHook = nullptr;
    ASSERT_EQ(shown.size(), c.Shown);
    // The lines shown are the text's start, each within the width.
    std::string joined;
    for (const std::string& line : shown) {
      EXPECT_LE(dc.GetTextExtentPoint(line).cx, c.Width) << line;
      joined += (joined.empty() ? "" : " ") + line;
    }
    const bool ellipsis = joined.size() >= 3 && joined.compare(joined.size() - 3, 3, "...") == 0;
    EXPECT_EQ(ellipsis, c.Ellipsis) << joined;
    if (ellipsis) joined.resize(joined.size() - 3);
    EXPECT_EQ(c.Text.compare(0, joined.size(), joined), 0) << joined;
    if (!c.Ellipsis) {
      EXPECT_EQ(joined, c.Text);
    }
    // Measuring gives what drawing shows.
    TRect measured = Rect(0, 0, c.Width, c.Lines * lh);
    dc.DrawText(c.Text, measured, DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(measured.Height(), static_cast<int>(c.Shown) * lh);
    EXPECT_LE(measured.Width(), c.Width);
  }
}

TEST(Text, AlignmentAndClipping) {
  auto inkOf = [](uint32_t fmt) {
    TDC dc(200, 40, 0xFFFFFFFFu);
    dc.SelectFont(Font("Tahoma", -11));
    dc.SetBkMode(TRANSPARENT);
    TRect r = Rect(0, 0, 200, 40);
    dc.DrawText("Text", r, fmt | DT_SINGLELINE);
    return Ink(dc);
  };
  const TRect left = inkOf(DT_LEFT), right = inkOf(DT_RIGHT), centre = inkOf(DT_CENTER | DT_VCENTER), bottom = inkOf(DT_BOTTOM);
  EXPECT_LT(left.Left, 3);
  EXPECT_GT(right.Right, 195);
  EXPECT_NEAR((centre.Left + centre.Right) / 2, 100, 3);
  EXPECT_NEAR((centre.Top + centre.Bottom) / 2, 20, 4);
  EXPECT_GT(bottom.Bottom, 35);
  // Clipped to the rectangle unless DT_NOCLIP.
  TDC dc(100, 20, 0xFFFFFFFFu);
  dc.SetBkMode(TRANSPARENT);
  TRect narrow = Rect(0, 0, 10, 20);
  dc.DrawText("Wide wide text", narrow, DT_SINGLELINE);
  EXPECT_LE(Ink(dc).Right, 10);
}

TEST(Text, PrefixUnderlinesTheHotKey) {
  auto bottomInk = [](const char* text, uint32_t fmt) {
    TDC dc(100, 30, 0xFFFFFFFFu);
    dc.SelectFont(Font("Tahoma", -11));
    dc.SetBkMode(TRANSPARENT);
    TRect r = Rect(0, 0, 100, 30);
    dc.DrawText(text, r, fmt | DT_SINGLELINE);
    return Ink(dc, 224);
  };
  const TRect plain = bottomInk("File", DT_NOPREFIX);
  const TRect marked = bottomInk("&File", 0);
  EXPECT_GT(marked.Bottom, plain.Bottom);        // the underline lies below the glyphs
  EXPECT_EQ(bottomInk("&&", 0), bottomInk("&", DT_NOPREFIX));
}

TEST(Text, OpaqueBackgroundAndTextColour) {
  TDC dc(60, 20, 0xFFFFFFFFu);
  dc.SelectFont(Font("Tahoma", -11));
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(clYellow);
  dc.SetTextColor(clBlue);
  dc.TextOut(0, 0, "ii");
  EXPECT_EQ(dc.GetPixel(dc.GetTextExtentPoint("ii").cx - 1, 1), COLORREF(clYellow) & 0xFFFFFF);
  bool blue = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      blue |= GetBValue(c) > GetRValue(c) + 100;
    }
  EXPECT_TRUE(blue);
}
