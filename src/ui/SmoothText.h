// Anti-aliased text of the control set: glyphs rendered once per font at a multiple of their
// size, averaged down to grey coverage masks, cached, and blended over the canvas.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "XPGraphics.h"

namespace ui {

// A 24-bit picture with its own device context (rows top-down, blue, green, red).
class TFastBMP {
 public:
  TFastBMP(int Width, int Height);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  vcl::TDC* DC() { return &FDC; }
  uint8_t Blue(int X, int Y) const;
  // Each pixel of the Width/F x Height/F result is the integer mean of an F x F block, per channel.
  void Downsample(int F, TFastBMP& Into) const;
  void FillRect(const TRect& R, TColor Color);
 private:
  int FWidth, FHeight;
  vcl::TDC FDC;
};

struct TSmoothGlyph {
  std::vector<uint8_t> Data;  // row after row; 0 full ink, 255 paper
  int Rows = -1, Width = -1, Advance = 0;
};

class TSmoothSymbolSet {
 public:
  explicit TSmoothSymbolSet(const vcl::TFont& Font);
  const vcl::TFont& Font() const { return FFont; }
  // Renders on first use.
  const TSmoothGlyph& Glyph(char16_t Ch, bool Underlined);
  // A record that is not rendered yet answers Rows and Width -1.
  TSmoothGlyph Peek(char16_t Ch) const;
  // Everything the set holds: its own record, the font copy, every glyph record and its data.
  size_t Memory() const;
  static int ScaleFactor(int XHeight) { return XHeight <= 50 ? 16 : XHeight <= 100 ? 8 : 4; }
 private:
  TSmoothGlyph Render(char16_t Ch, bool Underlined) const;
  vcl::TFont FFont;
  std::unordered_map<uint32_t, TSmoothGlyph> FGlyphs;  // key: code unit, plus 0x10000 when underlined
};

void DrawSmoothText(vcl::TCanvas& Canvas, const TRect& Rect, const WideString& Text, vcl::TFont& Font, TColor Color,
                    vcl::TAlignment Alignment, vcl::TTextLayout Layout, XPTextFlags Flags, int Ellipsis);
int MeasureSmoothTextWidth(vcl::TCanvas& Canvas, const WideString& Text, const TRect& Rect, XPTextFlags Flags);
int MeasureSmoothTextHeight(vcl::TCanvas& Canvas, const WideString& Text, const TRect& Rect, XPTextFlags Flags);

// The font table: slots 1 to 1000, round-robin eviction once the memory exceeds the budget.
namespace smoothtext {
inline constexpr int kSlots = 1000;
extern size_t GlyphBudget;  // 1 000 000 bytes
// The set of a font (made when none matches).
TSmoothSymbolSet& SetOf(const vcl::TFont& Font);
// Slot (1..1000) of the font's set, 0 when it has none.
int SlotOf(const vcl::TFont& Font);
int Cursor();
size_t Memory();
int UsedSlots();
// Frees every set and the working bitmaps (the unit's shut-down).
void Shutdown();
bool FontsMatch(const vcl::TFont& A, const vcl::TFont& B);
}  // namespace smoothtext

}  // namespace ui
