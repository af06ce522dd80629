/*
 * Keeps the process-wide table of system colors and converts TColor values to RGB values, to names
 * and to strings and back. It also holds the font point-size arithmetic, the Assign copies for
 * fonts, pens and brushes, and a region class built on a cairo region. System colors start from a
 * fixed default scheme. GetSysColor and SetSysColor read and write a mutable copy of it, and
 * ResetSysColors restores the defaults. ColorToRGB resolves any TColor with its high bit set
 * through that copy, so changing a system color changes what every such TColor yields. Each
 * TRegion owns one cairo region and copies it on copy and assignment.
 */
#include <cairo.h>

#include <array>
#include <cstdio>

#include "vcl/Graphics.h"

namespace vcl {

namespace {
// The scheme every machine gets, so that drawings compare alike everywhere.
constexpr std::array<COLORREF, COLOR_ENDCOLORS + 1> kDefaultSysColors = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // background
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // app workspace
    RGB(51, 153, 255),   // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // gray text
    RGB(0, 0, 0),        // button text
    RGB(67, 78, 84),     // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3D dark shadow
    RGB(227, 227, 227),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // (unused)
    RGB(0, 102, 204),    // hot light
    RGB(185, 209, 234),  // gradient active caption
    RGB(215, 228, 242),  // gradient inactive caption
    RGB(51, 153, 255),   // menu highlight
    RGB(240, 240, 240),  // menu bar
};
// Mutable copy of the defaults. GetSysColor reads it, SetSysColor writes single entries, and
// ResetSysColors copies every default back over it.
std::array<COLORREF, COLOR_ENDCOLORS + 1> gSysColors = kDefaultSysColors;

struct NamedColor { TColor Color; const char* Name; };
// Searched linearly in both directions: by value in ColorToIdent and by name in IdentToColor. If
// two entries share a value, the one listed first is the name that value gets.
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"}, {clNavy, "clNavy"},
    {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"}, {clSilver, "clSilver"}, {clRed, "clRed"},
    {clLime, "clLime"}, {clYellow, "clYellow"}, {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"}, {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"}, {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"}, {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
    {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"},
    {clNone, "clNone"}, {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
};
}  // namespace

// Any index outside 0..COLOR_ENDCOLORS returns 0 instead of failing.
COLORREF GetSysColor(int Index) {
  if (Index < 0 || Index > COLOR_ENDCOLORS) return 0;
  return gSysColors[static_cast<size_t>(Index)];
}

// Out-of-range indexes are ignored. Only the low 24 bits of the value are stored, so a stored
// entry never carries the high bit that marks a system-color TColor.
void SetSysColor(int Index, COLORREF Value) {
  if (Index >= 0 && Index <= COLOR_ENDCOLORS) gSysColors[static_cast<size_t>(Index)] = Value & 0xFFFFFF;
}

void ResetSysColors() { gSysColors = kDefaultSysColors; }

// clNone and clDefault are tested before the high-bit rule. A value with bit 31 set names a system
// color by its low byte: a low byte of 5 gives GetSysColor(5), and a low byte above
// COLOR_ENDCOLORS gives 0. Any other value keeps only its low 24 bits.
COLORREF ColorToRGB(TColor Color) {
  if (Color == clNone) return 0;
  if (Color == clDefault) return GetSysColor(COLOR_WINDOW);
  if (static_cast<uint32_t>(Color) & 0x80000000u) return GetSysColor(Color & 0xFF);
  return static_cast<COLORREF>(Color) & 0xFFFFFF;
}

bool ColorToIdent(TColor Color, std::string& Ident) {
  for (auto& n : kNames)
    if (n.Color == Color) { Ident = n.Name; return true; }
  return false;
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
  for (auto& n : kNames)
    if (SameText(n.Name, Ident)) { Color = n.Color; return true; }
  return false;
}

// A known name wins. Otherwise the result is '$' followed by eight upper-case hex digits of the
// 32-bit value.
std::string ColorToString(TColor Color) {
  std::string s;
  if (ColorToIdent(Color, s)) return s;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(Color));
  return buf;
}

// Names are tried first, then an integer in the range INT32_MIN..UINT32_MAX, which is kept as its
// 32-bit pattern, so -1 becomes 0xFFFFFFFF. Anything else throws EConvertError.
TColor StringToColor(const std::string& S) {
  TColor c;
  if (IdentToColor(S, c)) return c;
  int64_t v;
  if (TryStrToInt64(S, v) && v >= INT32_MIN && v <= UINT32_MAX) return static_cast<TColor>(static_cast<uint32_t>(v));
  throw EConvertError("'" + S + "' is not a valid color value");
}

// ---- TFont, TPen, TBrush -----------------------------------------------------------------
int TFont::Size() const {
  // -MulDiv(Height, 72, PixelsPerInch), rounded as MulDiv does
  long long h = -FData.Height;
  // Rounds half away from zero. At 96 pixels per inch, Height -16 gives 16*72 = 1152; adding 48
  // gives 1200, and 1200/96 is point size 12.
  long long num = h * 72;
  long long q = (num >= 0 ? num + PixelsPerInch / 2 : num - PixelsPerInch / 2) / PixelsPerInch;
  return static_cast<int>(q);
}

void TFont::SetSize(int V) {
  long long num = static_cast<long long>(V) * PixelsPerInch;
  // The inverse, rounding with half of 72. Size 12 at 96 pixels per inch gives 1152; adding 36
  // gives 1188, and 1188/72 is 16, so Height is set to -16.
  long long q = (num >= 0 ? num + 36 : num - 36) / 72;
  SetHeight(static_cast<int>(-q));
}

// Copies the whole font state, including the resolution used by Size, and raises a single Changed.
// A source that is not a TFont goes to the base class.
void TFont::Assign(const TPersistent* Source) {
  if (auto* f = dynamic_cast<const TFont*>(Source)) {
    FData = f->FData;
    FColor = f->FColor;
    PixelsPerInch = f->PixelsPerInch;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TPen::Assign(const TPersistent* Source) {
  if (auto* p = dynamic_cast<const TPen*>(Source)) {
    FData = p->FData;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::Assign(const TPersistent* Source) {
  if (auto* b = dynamic_cast<const TBrush*>(Source)) {
    FData = b->FData;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// ---- TRegion -----------------------------------------------------------------------------
TRegion::TRegion() : FRegion(cairo_region_create()) {}

// Negative widths and heights are clamped to 0, so an inverted rectangle gives an empty region.
TRegion::TRegion(const TRect& R) {
  cairo_rectangle_int_t r{R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height())};
  FRegion = cairo_region_create_rectangle(&r);
}

TRegion::TRegion(const TRegion& Other) : FRegion(cairo_region_copy(Other.FRegion)) {}

// Copies before destroying, and skips self-assignment, which would otherwise destroy the very
// region it is about to copy.
TRegion& TRegion::operator=(const TRegion& Other) {
  if (this != &Other) {
    cairo_region_t* r = cairo_region_copy(Other.FRegion);
    cairo_region_destroy(FRegion);
    FRegion = r;
  }
  return *this;
}

TRegion::~TRegion() { cairo_region_destroy(FRegion); }

// Changes this region in place and returns its new Kind. RGN_COPY replaces it with a copy of
// Other. An unknown Mode leaves it untouched and returns RGN_ERROR.
int TRegion::Combine(const TRegion& Other, int Mode) {
  switch (Mode) {
    case RGN_AND: cairo_region_intersect(FRegion, Other.FRegion); break;
    case RGN_OR: cairo_region_union(FRegion, Other.FRegion); break;
    case RGN_XOR: cairo_region_xor(FRegion, Other.FRegion); break;
    case RGN_DIFF: cairo_region_subtract(FRegion, Other.FRegion); break;
    case RGN_COPY: *this = Other; break;
    default: return RGN_ERROR;
  }
  return Kind();
}

void TRegion::Offset(int dx, int dy) { cairo_region_translate(FRegion, dx, dy); }
bool TRegion::Contains(int x, int y) const { return cairo_region_contains_point(FRegion, x, y); }
bool TRegion::IsEmpty() const { return cairo_region_is_empty(FRegion); }

// cairo gives position and size; the result is Left, Top, Right, Bottom.
TRect TRegion::Box() const {
  cairo_rectangle_int_t r;
  cairo_region_get_extents(FRegion, &r);
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

std::vector<TRect> TRegion::Rects() const {
  std::vector<TRect> v;
  int n = cairo_region_num_rectangles(FRegion);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(FRegion, i, &r);
    v.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
  }
  return v;
}

// Uses cairo's rectangle count: 0 is NULLREGION, 1 is SIMPLEREGION, and more is COMPLEXREGION.
int TRegion::Kind() const {
  int n = cairo_region_num_rectangles(FRegion);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool TRegion::operator==(const TRegion& Other) const { return cairo_region_equal(FRegion, Other.FRegion); }

}  // namespace vcl
