/*
 * Draws anti-aliased text by rendering each character once per font at S times its size, averaging
 * S x S blocks down to a grey coverage mask (0 full ink, 255 paper), and caching that mask in a
 * per-font symbol set. A global table of up to kSlots sets hands out the set that FontsMatch finds
 * for a font, and frees sets in round-robin order once their total memory passes GlyphBudget.
 * DrawOnce breaks the text into lines, shortens it with an ellipsis when too wide, and pastes
 * glyph masks into one text mask. It then blends that mask, rotated when vertical, straight into
 * the canvas bits in the text colour. Drawing and measuring share BreakLines and Measure, so a
 * measured size matches the drawn layout.
 */
#include "SmoothText.h"

#include "RT_WindowUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {
using namespace vcl;

// ---- TFastBMP ----------------------------------------------------------------------------
TFastBMP::TFastBMP(int Width, int Height) : FWidth(std::max(0, Width)), FHeight(std::max(0, Height)), FDC(FWidth, FHeight, 0xFFFFFFFFu) {}

uint8_t TFastBMP::Blue(int X, int Y) const { return FDC.GetPixelARGB(X, Y) & 0xFF; }

void TFastBMP::FillRect(const TRect& R, TColor Color) { FDC.FillRect(R, Color); }

void TFastBMP::Downsample(int F, TFastBMP& Into) const {
  // Only the overlap of the target and the Width/F x Height/F result is written; source rows and
  // columns beyond a multiple of F are ignored. Channel sums stay small: at most 255*F*F, e.g.
  // 65280 for F = 16.
  const int w = std::min(Into.FWidth, FWidth / F), h = std::min(Into.FHeight, FHeight / F);
  uint32_t* out = Into.FDC.Bits();
  const int os = Into.FDC.StrideWords();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t r = 0, g = 0, b = 0;
      for (int j = 0; j < F; ++j)
        for (int i = 0; i < F; ++i) {
          const uint32_t p = FDC.GetPixelARGB(x * F + i, y * F + j);
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      const uint32_t n = uint32_t(F) * F;
      // Integer division truncates: with F = 2, three white pixels and one black give 765/4 = 191
      // per channel. Alpha is forced opaque.
      out[size_t(y) * os + x] = 0xFF000000u | ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  Into.FDC.Changed();
}

// ---- TSmoothSymbolSet --------------------------------------------------------------------
TSmoothSymbolSet::TSmoothSymbolSet(const TFont& Font) { FFont.Assign(&Font); }

// Looks up the bare code unit and never renders. Underlined variants carry 0x10000 in their key,
// so Peek only ever finds plain glyphs.
TSmoothGlyph TSmoothSymbolSet::Peek(char16_t Ch) const {
  auto it = FGlyphs.find(Ch);
  return it == FGlyphs.end() ? TSmoothGlyph{} : it->second;
}

const TSmoothGlyph& TSmoothSymbolSet::Glyph(char16_t Ch, bool Underlined) {
  // The underline flag sits above the 16-bit code unit, so a plain 'a' and an underlined 'a' are
  // cached as separate entries.
  const uint32_t key = Ch | (Underlined ? 0x10000u : 0u);
  auto it = FGlyphs.find(key);
  if (it != FGlyphs.end()) return it->second;
  // The returned reference stays valid after later inserts, because unordered_map keeps element
  // references across a rehash.
  return FGlyphs.emplace(key, Render(Ch, Underlined)).first->second;
}

size_t TSmoothSymbolSet::Memory() const {
  // Hash-table node and bucket overheads are counted as two pointers per glyph and per bucket.
  size_t m = sizeof(*this) + FFont.Name().size() + FGlyphs.bucket_count() * sizeof(void*);
  // Each glyph counts its key, its record, two pointers of node overhead and the capacity (not the
  // size) of its data.
  for (auto& [key, g] : FGlyphs) m += sizeof(key) + sizeof(g) + 2 * sizeof(void*) + g.Data.capacity();
  return m;
}

// Measures H as the height of "X" in the real font and takes S from ScaleFactor (H = 13 gives 16).
// It draws the character in black at S times the font height on a white bitmap, then averages down
// to columns x H.
TSmoothGlyph TSmoothSymbolSet::Render(char16_t Ch, bool Underlined) const {
  TDC scratch(1, 1);
  TFontData f = FFont.Data();
  if (Underlined) f.Style |= fsUnderline;
  scratch.SelectFont(f);
  // H becomes the Rows of every glyph of this font, so all glyphs of one set share one line
  // height.
  const int H = scratch.GetTextExtentPoint(u"X").cy;
  const int S = ScaleFactor(H);
  TFontData big = f;
  // A zero height is replaced by -11 before scaling so the big font never keeps height 0. The sign
  // is kept, e.g. -12 * 16 = -192.
  big.Height = (f.Height != 0 ? f.Height : -11) * S;
  scratch.SelectFont(big);
  const std::u16string ch(1, Ch);
  const int tw = scratch.GetTextExtentPoint(ch).cx;
  const int abc = scratch.GetTextInkExtent(ch).Right;
  // The ink extent can pass the advance, for example with an overhang; the wider value sets the
  // cell width.
  const int wide = std::max(tw, abc);
  // Rounds up unless the fraction is below 0.01: wide = 200 with S = 16 gives 12.5 + 0.99, so 13
  // columns.
  const int columns = static_cast<int>(wide / double(S) + 0.99);
  TSmoothGlyph g;
  g.Width = columns;
  g.Rows = H;
  g.Advance = static_cast<int>(tw / double(S) + 0.99);
  // An empty cell keeps Data empty, and Width is clamped to 0. Rows still holds H.
  if (columns <= 0 || H <= 0) {
    g.Width = std::max(0, columns);
    return g;
  }
  // TFastBMP starts all white, so pixels the text never touches average to 255, paper.
  TFastBMP image(S * columns, S * H);
  TDC* dc = image.DC();
  dc->SelectFont(big);
  dc->SetTextColor(clBlack);
  dc->SetBkMode(TRANSPARENT);
  // With underline, a space is drawn across the right edge so that its underline stroke runs on to
  // the edge of the cell.
  if (big.Style & fsUnderline) {
    const int sw = dc->GetTextExtentPoint(u" ").cx;
    dc->TextOut(image.Width() - sw / 2, 0, u" ");
  }
  dc->TextOut(0, 0, ch);
  TFastBMP small(columns, H);
  image.Downsample(S, small);
  g.Data.resize(size_t(columns) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < columns; ++x) {
      const uint32_t p = small.DC()->GetPixelARGB(x, y);
      // The grey level is the mean of the averaged red, green and blue, so black on white gives 0
      // for full ink.
      g.Data[size_t(y) * columns + x] = static_cast<uint8_t>((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3);
    }
  return g;
}

// ---- The font table ----------------------------------------------------------------------
namespace smoothtext {
// The byte total of Memory() above which SetOf starts evicting sets.
size_t GlyphBudget = 1000000;
namespace {
// Index 0 is never filled, so 0 can stand for "no slot" in SlotOf and in gCursor.
std::array<std::unique_ptr<TSmoothSymbolSet>, kSlots + 1> gSlots;
// The slot freed last; 0 until the first eviction.
int gCursor = 0;
std::vector<uint8_t> gTextImage;  // the working text image, grows only
}  // namespace

// A positive Height on A compares pixel heights; otherwise Size is compared. Only A's Height picks
// which test applies.
bool FontsMatch(const TFont& A, const TFont& B) {
  if (A.Name() != B.Name() || A.Pitch() != B.Pitch() || A.PixelsPerInch != B.PixelsPerInch || A.Style() != B.Style())
    return false;
  return A.Height() > 0 ? A.Height() == B.Height() : A.Size() == B.Size();
}

size_t Memory() {
  size_t m = 0;
  for (int i = 1; i <= kSlots; ++i)
    if (gSlots[size_t(i)]) m += gSlots[size_t(i)]->Memory();
  return m + gTextImage.capacity();
}

int Cursor() { return gCursor; }

int UsedSlots() {
  int n = 0;
  for (int i = 1; i <= kSlots; ++i) n += gSlots[size_t(i)] != nullptr;
  return n;
}

int SlotOf(const TFont& Font) {
  for (int i = 1; i <= kSlots; ++i)
    if (gSlots[size_t(i)] && FontsMatch(gSlots[size_t(i)]->Font(), Font)) return i;
  return 0;
}

// Returns the matching set, or else fills the first empty slot. A caller must not keep the
// returned reference across a later SetOf call, which may free that set.
TSmoothSymbolSet& SetOf(const TFont& Font) {
  if (int s = SlotOf(Font)) return *gSlots[size_t(s)];
  // Memory is measured before the new set exists.
  const size_t mem = Memory();
  int i = 1, take = 0;
  while (i <= kSlots && gSlots[size_t(i)]) {
    ++i;
    // Evicts when the scan runs past kSlots (table full), or when over budget and the scan reaches
    // the slot just after the cursor (any slot while the cursor is still 0). For example, with the
    // cursor at 0, slots 1 to 3 full and memory over budget, slot 1 is freed; the next over-budget
    // call frees slot 2.
    if (i > kSlots || ((gCursor == 0 || i == gCursor + 1) && mem > GlyphBudget)) {
      int c = gCursor;
      // Ends because the loop was entered only with slot 1 occupied, so some occupied slot exists.
      do c = c % kSlots + 1; while (!gSlots[size_t(c)]);
      gCursor = c;
      gSlots[size_t(c)].reset();
      take = c;
      break;
    }
  }
  if (!take) take = i;
  gSlots[size_t(take)] = std::make_unique<TSmoothSymbolSet>(Font);
  return *gSlots[size_t(take)];
}

void Shutdown() {
  for (auto& s : gSlots) s.reset();
  gCursor = 0;
  // Swapping with an empty vector releases the capacity, which clear() would keep.
  std::vector<uint8_t>().swap(gTextImage);
}

namespace {
// Its destructor runs at static destruction, so the table is emptied at program exit.
struct ShutdownAtExit {
  ~ShutdownAtExit() { Shutdown(); }
} gShutdown;
}  // namespace
}  // namespace smoothtext

// ---- Layout ------------------------------------------------------------------------------
namespace {

// ASCII letters, digits and underscore join words. Other ASCII characters, no-break space, the
// 0x2000 to 0x206F range and ideographic space break words. Every other character joins words.
bool IsWordChar(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') return true;
  if (c < 0x80 || c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000) return false;
  return true;
}

struct LaidLine {
  WideString Text;
  int Start = 0;  // 1-based position in the text of its first character
};

// Sums the advances of all characters but the last, plus the last one's ink width: for "ab" with
// an advance of 7 for 'a' and a width of 8 for 'b', the result is 15. Empty text gives 0.
int LineWidth(TSmoothSymbolSet& set, const WideString& s) {
  int w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const TSmoothGlyph& g = set.Glyph(s[i], false);
    w += i + 1 == s.size() ? g.Width : g.Advance;
  }
  return w;
}

// Strips trailing spaces and tabs only.
WideString TrimBlanks(const WideString& s) {
  size_t e = s.size();
  while (e > 0 && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.substr(0, e);
}

// Without wrap, the whole text is one line, CRLFs included. A width of 0 or less splits at CRLF
// only. Otherwise the line takes word runs or single non-word characters greedily while the
// trimmed width fits. Start counts from 1 and includes the two CRLF code units skipped, and empty
// text still yields one empty line.
std::vector<LaidLine> BreakLines(TSmoothSymbolSet& set, WideString text, bool wrap, int width) {
  std::vector<LaidLine> lines;
  int pos = 1;
  if (!wrap) {
    lines.push_back({text, 1});
    return lines;
  }
  do {
    LaidLine line{{}, pos};
    if (width <= 0) {
      size_t br = text.find(u"\r\n");
      line.Text = text.substr(0, br);
      pos += static_cast<int>(line.Text.size());
      text.erase(0, br == WideString::npos ? WideString::npos : br + 2);
      if (br != WideString::npos) pos += 2;
      lines.push_back(line);
      continue;
    }
    size_t used = 0;
    bool broken = false;
    while (used < text.size()) {
      if (text.compare(used, 2, u"\r\n") == 0) { broken = true; break; }
      size_t end = used + 1;
      if (IsWordChar(text[used]))
        while (end < text.size() && IsWordChar(text[end])) ++end;
      const WideString candidate = text.substr(0, end);
      // When used == 0, the first token is always taken, so a word wider than the line still moves
      // the text on. If that forced token overflows, the line ends right after it.
      if (LineWidth(set, TrimBlanks(candidate)) <= width || used == 0) {
        used = end;
        if (LineWidth(set, TrimBlanks(candidate)) > width) break;
      } else {
        break;
      }
    }
    line.Text = text.substr(0, used);
    text.erase(0, used + (broken ? 2 : 0));
    pos += static_cast<int>(used) + (broken ? 2 : 0);
    lines.push_back(line);
    // A CRLF at the very end adds an empty final line.
    if (broken && text.empty()) lines.push_back({{}, pos});
  } while (!text.empty());
  return lines;
}

struct Measured {
  int W = 0, H = 0;
};

// W is the widest untrimmed line. The line height is the rounded mean of Rows over all characters,
// or the Rows of 'X' when there are none, and it is multiplied by the line count only when
// wrapping: three wrapped lines of 13 rows give 39.
Measured Measure(TSmoothSymbolSet& set, const std::vector<LaidLine>& lines, bool wrap) {
  Measured m;
  long rows = 0, count = 0;
  for (const LaidLine& l : lines) {
    m.W = std::max(m.W, LineWidth(set, l.Text));
    for (char16_t c : l.Text) {
      rows += set.Glyph(c, false).Rows;
      ++count;
    }
  }
  const int lh = count ? static_cast<int>(std::lround(double(rows) / count)) : set.Glyph(u'X', false).Rows;
  m.H = lh * (wrap ? static_cast<int>(lines.size()) : 1);
  return m;
}

void DrawOnce(TCanvas& Canvas, const TRect& Rect, WideString Text, TFont& Font, TColor Color, TAlignment Alignment,
              TTextLayout Layout, XPTextFlags Flags, int Ellipsis) {
  HDC dc = Canvas.Handle();
  const int saved = dc->SaveDC();
  TRect clip = Rect;
  // The clip is one pixel larger on each side than Rect.
  InflateRect(clip, 1, 1);
  std::unique_ptr<TRegion> savedClip;
  PushClipRect(dc, clip, savedClip, false);
  Canvas.Font().Assign(&Font);
  TSmoothSymbolSet& set = smoothtext::SetOf(Font);
  int hot = 0;
  // hot is compared below with line.Start + i, so it is a 1-based character position; 0 means no
  // hotkey underline.
  if (!(Flags & xtfNoPrefix)) hot = DeleteHotkeyPrefixW(Text);
  const bool vertical = Flags & xtfVertical, cw = Flags & xtfClockwise;
  TAlignment placeAlign = Alignment;
  TTextLayout placeLayout = Layout;
  // The text is laid out horizontally and rotated afterwards, so placement on the canvas swaps the
  // roles of alignment and layout. For example, clockwise with taLeftJustify puts the image at
  // tlTop.
  if (vertical) {
    if (cw) {
      placeLayout = Alignment == TAlignment::taLeftJustify ? TTextLayout::tlTop : Alignment == TAlignment::taRightJustify ? TTextLayout::tlBottom : TTextLayout::tlCenter;
      placeAlign = Layout == TTextLayout::tlTop ? TAlignment::taRightJustify : Layout == TTextLayout::tlBottom ? TAlignment::taLeftJustify : TAlignment::taCenter;
    } else {
      placeLayout = Alignment == TAlignment::taLeftJustify ? TTextLayout::tlBottom : Alignment == TAlignment::taRightJustify ? TTextLayout::tlTop : TTextLayout::tlCenter;
      placeAlign = Layout == TTextLayout::tlTop ? TAlignment::taLeftJustify : Layout == TTextLayout::tlBottom ? TAlignment::taRightJustify : TAlignment::taCenter;
    }
  }
  const bool wrap = Flags & xtfWordWrap;
  // Available length is measured along the reading direction, so a vertical text uses the height.
  const int avail = vertical ? Rect.Height() : Rect.Width();
  auto measure = [&](const WideString& t) { return Measure(set, BreakLines(set, t, wrap, avail), wrap); };
  Measured m = measure(Text);
  // Candidates run from the least cut to the most; the first that fits wins, and the last is used
  // when none fits. Path style keeps everything from the last backslash: for "C:\dir\file" they
  // are "C:\dir...\file", "C:\di...\file", down to "...\file". End style for "abc" gives "abc...",
  // "ab...", "a...".
  if (Ellipsis != xteNone && m.W > avail) {
    const size_t slash = Text.rfind(u'\\');
    std::vector<WideString> candidates;
    if (Ellipsis == xtePath && slash != WideString::npos) {
      const WideString head = Text.substr(0, slash), tail = Text.substr(slash);
      for (size_t cut = 0; cut <= head.size(); ++cut) candidates.push_back(head.substr(0, head.size() - cut) + u"..." + tail);
    } else {
      for (size_t cut = 0; cut + 1 <= Text.size() && Text.size() - cut >= 1; ++cut)
        candidates.push_back(Text.substr(0, Text.size() - cut) + u"...");
    }
    for (size_t k = 0; k < candidates.size(); ++k) {
      Measured c = measure(candidates[k]);
      if (c.W <= avail || k + 1 == candidates.size()) {
        // The hotkey is dropped when its position lies past the shortened text.
        if (hot > 0 && static_cast<size_t>(hot) > candidates[k].size()) hot = 0;
        Text = candidates[k];
        m = c;
        break;
      }
    }
  }
  const int TW = m.W, TH = m.H;
  std::vector<uint8_t> mask(size_t(std::max(0, TW)) * std::max(0, TH), 255);
  const int LH = set.Glyph(u'X', false).Rows;
  std::vector<LaidLine> lines = BreakLines(set, Text, wrap, avail);
  for (size_t n = 0; n < lines.size(); ++n) {
    const LaidLine& line = lines[n];
    const int lw = LineWidth(set, TrimBlanks(line.Text));
    // The trimmed width is used, so trailing blanks do not push right-aligned or centred lines.
    // This uses the original Alignment, in text space, not placeAlign.
    int x = Alignment == TAlignment::taRightJustify ? TW - lw : Alignment == TAlignment::taCenter ? (TW - lw) / 2 : 0;
    const int y = static_cast<int>(n) * LH;
    for (size_t i = 0; i < line.Text.size(); ++i) {
      const bool underlined = hot > 0 && line.Start + static_cast<int>(i) == hot;
      const TSmoothGlyph& g = set.Glyph(line.Text[i], underlined);
      for (int gy = 0; gy < g.Rows; ++gy)
        for (int gx = 0; gx < g.Width; ++gx) {
          const uint8_t d = g.Data[size_t(gy) * g.Width + gx];
          const int px = x + gx, py = y + gy;
          // Paper pixels are skipped, so a previous glyph's overhang survives. Inked pixels
          // overwrite earlier values rather than combining with them.
          if (d != 255 && px >= 0 && py >= 0 && px < TW && py < TH) mask[size_t(py) * TW + px] = d;
        }
      x += g.Advance;
    }
  }
  const int iw = vertical ? TH : TW, ih = vertical ? TW : TH;
  const int X = placeAlign == TAlignment::taLeftJustify ? Rect.Left : placeAlign == TAlignment::taRightJustify ? Rect.Right - iw : (Rect.Left + Rect.Right - iw) / 2;
  const int Y = placeLayout == TTextLayout::tlTop ? Rect.Top : placeLayout == TTextLayout::tlCenter ? (Rect.Top + Rect.Bottom - ih) / 2 : Rect.Bottom - ih;
  // Blend the mask over what the canvas shows, in the text colour.
  const COLORREF c = ColorToRGB(Color);
  // Ordered blue, green, red to match byte k at shift 8*k of each pixel.
  const uint32_t C[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
  uint32_t* bits = dc->Bits();
  const int stride = dc->StrideWords();
  for (int ty = 0; ty < TH; ++ty)
    for (int tx = 0; tx < TW; ++tx) {
      const uint32_t D = mask[size_t(ty) * TW + tx];
      if (D == 255) continue;
      int ix = tx, iy = ty;
      if (vertical) {
        // Clockwise maps mask (tx, ty) to (TH-1-ty, tx): with TH = 10, the top-left text pixel
        // lands at x = 9, y = 0.
        if (cw) { ix = TH - 1 - ty; iy = tx; }
        else { ix = ty; iy = TW - 1 - tx; }
      }
      if (!dc->PtVisible(X + ix, Y + iy)) continue;
      const TPoint p = dc->LPtoDP(TPoint{X + ix, Y + iy});
      // Points outside the clip, or outside the bitmap after mapping to device coordinates, are
      // skipped before indexing the raw bits.
      if (p.X < 0 || p.Y < 0 || p.X >= dc->Width() || p.Y >= dc->Height()) continue;
      uint32_t& px = bits[size_t(p.Y) * stride + p.X];
      const uint32_t a = px >> 24;
      uint32_t out = 0;
      for (int k = 0; k < 3; ++k) {
        const uint32_t bg = (px >> (8 * k)) & 0xFF;
        // D = 0 gives the pure text colour. Otherwise the >> 8 divides by 256: background 255,
        // colour 0 and D = 128 give 127.
        const uint32_t v = D == 0 ? C[k] : (bg * D + (255 - D) * C[k]) >> 8;
        out |= std::min<uint32_t>(v, 255) << (8 * k);
      }
      // Opaque pixels stay opaque; other alpha is raised by coverage: a = 0 with D = 128 gives
      // 127.
      const uint32_t na = a == 255 ? 255 : std::min<uint32_t>(255, (255 * (255 - D) + a * D) / 255);
      px = (na << 24) | out;
    }
  dc->Changed();
  if (Flags & xtfFocusRect) {
    TRect f;
    // The focus rectangle frames the placed image clipped to Rect, one pixel larger on each side.
    IntersectRect(f, Bounds(X, Y, iw, ih), Rect);
    InflateRect(f, 1, 1);
    dc->SetTextColor(clWindowFrame);
    dc->SetBkColor(clBtnFace);
    dc->DrawFocusRect(f);
  }
  PopClipRect(dc, savedClip);
  dc->RestoreDC(saved);
}

}  // namespace

// When disabled, a highlight copy is drawn one pixel down and right without the focus rectangle,
// then a shadow copy in place over it. The Color argument is not used in that case.
void DrawSmoothText(TCanvas& Canvas, const TRect& Rect, const WideString& Text, TFont& Font, TColor Color,
                    TAlignment Alignment, TTextLayout Layout, XPTextFlags Flags, int Ellipsis) {
  if (Flags & xtfDisabled) {
    TRect moved = Rect;
    OffsetRect(moved, 1, 1);
    DrawOnce(Canvas, moved, Text, Font, clBtnHighlight, Alignment, Layout, Flags & ~xtfFocusRect, Ellipsis);
    DrawOnce(Canvas, Rect, Text, Font, clBtnShadow, Alignment, Layout, Flags, Ellipsis);
  } else {
    DrawOnce(Canvas, Rect, Text, Font, Color, Alignment, Layout, Flags, Ellipsis);
  }
}

// Uses the canvas font and the same available length as DrawOnce, but applies no ellipsis and
// strips no hotkey prefix.
static Measured MeasureSmooth(TCanvas& Canvas, const WideString& Text, const TRect& Rect, XPTextFlags Flags) {
  TSmoothSymbolSet& set = smoothtext::SetOf(Canvas.Font());
  const bool vertical = Flags & xtfVertical;
  const int avail = vertical ? Rect.Height() : Rect.Width();
  const bool wrap = Flags & xtfWordWrap;
  return Measure(set, BreakLines(set, Text, wrap, avail), wrap);
}

int MeasureSmoothTextWidth(TCanvas& Canvas, const WideString& Text, const TRect& Rect, XPTextFlags Flags) {
  return MeasureSmooth(Canvas, Text, Rect, Flags).W;
}

int MeasureSmoothTextHeight(TCanvas& Canvas, const WideString& Text, const TRect& Rect, XPTextFlags Flags) {
  return MeasureSmooth(Canvas, Text, Rect, Flags).H;
}

}  // namespace ui
