// Graphics of the class library on cairo and pango: colours, fonts, pens, brushes, regions,
// device contexts over ARGB32 image surfaces (premultiplied, bytes blue, green, red, alpha),
// canvases, graphics, bitmaps and pictures with a format registry.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Types.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_region cairo_region_t;

namespace vcl {

// ---- Colours ---------------------------------------------------------------------------
using TColor = int32_t;  // $00BBGGRR, or clSystemColor | index, or clNone / clDefault
using COLORREF = uint32_t;
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
enum : int {
  COLOR_SCROLLBAR = 0, COLOR_BACKGROUND, COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_MENU, COLOR_WINDOW,
  COLOR_WINDOWFRAME, COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_CAPTIONTEXT, COLOR_ACTIVEBORDER, COLOR_INACTIVEBORDER,
  COLOR_APPWORKSPACE, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_GRAYTEXT,
  COLOR_BTNTEXT, COLOR_INACTIVECAPTIONTEXT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_INFOTEXT,
  COLOR_INFOBK, COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION, COLOR_MENUHILIGHT,
  COLOR_MENUBAR, COLOR_ENDCOLORS = COLOR_MENUBAR
};
inline constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR, clBackground = clSystemColor | COLOR_BACKGROUND,
  clActiveCaption = clSystemColor | COLOR_ACTIVECAPTION, clInactiveCaption = clSystemColor | COLOR_INACTIVECAPTION,
  clMenu = clSystemColor | COLOR_MENU, clWindow = clSystemColor | COLOR_WINDOW, clWindowFrame = clSystemColor | COLOR_WINDOWFRAME,
  clMenuText = clSystemColor | COLOR_MENUTEXT, clWindowText = clSystemColor | COLOR_WINDOWTEXT,
  clCaptionText = clSystemColor | COLOR_CAPTIONTEXT, clActiveBorder = clSystemColor | COLOR_ACTIVEBORDER,
  clInactiveBorder = clSystemColor | COLOR_INACTIVEBORDER, clAppWorkSpace = clSystemColor | COLOR_APPWORKSPACE,
  clHighlight = clSystemColor | COLOR_HIGHLIGHT, clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT,
  clBtnFace = clSystemColor | COLOR_BTNFACE, clBtnShadow = clSystemColor | COLOR_BTNSHADOW,
  clGrayText = clSystemColor | COLOR_GRAYTEXT, clBtnText = clSystemColor | COLOR_BTNTEXT,
  clInactiveCaptionText = clSystemColor | COLOR_INACTIVECAPTIONTEXT, clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT,
  cl3DDkShadow = clSystemColor | COLOR_3DDKSHADOW, cl3DLight = clSystemColor | COLOR_3DLIGHT,
  clInfoText = clSystemColor | COLOR_INFOTEXT, clInfoBk = clSystemColor | COLOR_INFOBK,
  clHotLight = clSystemColor | COLOR_HOTLIGHT, clGradientActiveCaption = clSystemColor | COLOR_GRADIENTACTIVECAPTION,
  clGradientInactiveCaption = clSystemColor | COLOR_GRADIENTINACTIVECAPTION, clMenuHighlight = clSystemColor | COLOR_MENUHILIGHT,
  clMenuBar = clSystemColor | COLOR_MENUBAR;
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
  clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
  clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00, clLtGray = 0xC0C0C0, clDkGray = 0x808080, clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0,
  clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0, clNone = 0x1FFFFFFF, clDefault = 0x20000000;

inline constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }
inline constexpr uint8_t GetRValue(COLORREF c) { return c & 0xFF; }
inline constexpr uint8_t GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
inline constexpr uint8_t GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// System colours: a fixed scheme of our own, changeable (SetSysColor) for a colour-change test.
COLORREF GetSysColor(int Index);
void SetSysColor(int Index, COLORREF Value);
void ResetSysColors();
// A system colour becomes its current RGB value; clNone is black, clDefault the window colour.
COLORREF ColorToRGB(TColor Color);
// "clBtnFace", "clRed", or "$00BBGGRR" for a colour without a name.
std::string ColorToString(TColor Color);
// A name, a "$" hex or a decimal number; EConvertError otherwise.
TColor StringToColor(const std::string& S);
bool IdentToColor(const std::string& Ident, TColor& Color);
bool ColorToIdent(TColor Color, std::string& Ident);

// ---- Fonts, pens, brushes ----------------------------------------------------------------
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };

// What a device context selects; Height < 0 is the character (em) height in pixels,
// Height > 0 the cell height (em plus internal leading).
struct TFontData {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyles Style = 0;
  TFontPitch Pitch = TFontPitch::fpDefault;
  int Orientation = 0;  // tenths of a degree, counter-clockwise
  friend bool operator==(const TFontData&, const TFontData&) = default;
};

class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;
 protected:
  virtual void Changed() { if (OnChange) OnChange(this); }
};

class TFont : public TGraphicsObject {
 public:
  TFont() = default;
  void Assign(const TPersistent* Source) override;
  const std::string& Name() const { return FData.Name; }
  void SetName(const std::string& V) { if (V != FData.Name) { FData.Name = V; Changed(); } }
  // Size in points at PixelsPerInch: Height = -MulDiv(Size, PixelsPerInch, 72).
  int Size() const;
  void SetSize(int V);
  int Height() const { return FData.Height; }
  void SetHeight(int V) { if (V != FData.Height) { FData.Height = V; Changed(); } }
  TFontStyles Style() const { return FData.Style; }
  void SetStyle(TFontStyles V) { if (V != FData.Style) { FData.Style = V; Changed(); } }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { if (V != FColor) { FColor = V; Changed(); } }
  TFontPitch Pitch() const { return FData.Pitch; }
  void SetPitch(TFontPitch V) { if (V != FData.Pitch) { FData.Pitch = V; Changed(); } }
  int Orientation() const { return FData.Orientation; }
  void SetOrientation(int V) { if (V != FData.Orientation) { FData.Orientation = V; Changed(); } }
  int PixelsPerInch = 96;
  const TFontData& Data() const { return FData; }
  void SetData(const TFontData& D) { if (!(D == FData)) { FData = D; Changed(); } }
 private:
  TFontData FData;
  TColor FColor = clWindowText;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TPenMode { pmCopy, pmNot, pmXor, pmMask, pmMerge };
struct TPenData {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;
  friend bool operator==(const TPenData&, const TPenData&) = default;
};
class TPen : public TGraphicsObject {
 public:
  void Assign(const TPersistent* Source) override;
  TColor Color() const { return FData.Color; }
  void SetColor(TColor V) { if (V != FData.Color) { FData.Color = V; Changed(); } }
  int Width() const { return FData.Width; }
  void SetWidth(int V) { if (V != FData.Width) { FData.Width = V; Changed(); } }
  TPenStyle Style() const { return FData.Style; }
  void SetStyle(TPenStyle V) { if (V != FData.Style) { FData.Style = V; Changed(); } }
  TPenMode Mode() const { return FData.Mode; }
  void SetMode(TPenMode V) { if (V != FData.Mode) { FData.Mode = V; Changed(); } }
  const TPenData& Data() const { return FData; }
 private:
  TPenData FData;
};

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
struct TBrushData {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  friend bool operator==(const TBrushData&, const TBrushData&) = default;
};
class TBrush : public TGraphicsObject {
 public:
  void Assign(const TPersistent* Source) override;
  TColor Color() const { return FData.Color; }
  void SetColor(TColor V) { if (V != FData.Color) { FData.Color = V; if (FData.Style == TBrushStyle::bsClear) FData.Style = TBrushStyle::bsSolid; Changed(); } }
  TBrushStyle Style() const { return FData.Style; }
  void SetStyle(TBrushStyle V) { if (V != FData.Style) { FData.Style = V; Changed(); } }
  const TBrushData& Data() const { return FData; }
 private:
  TBrushData FData;
};

// ---- Regions (device pixels) ------------------------------------------------------------
enum { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
class TRegion {
 public:
  TRegion();
  explicit TRegion(const TRect& R);
  TRegion(const TRegion& Other);
  TRegion& operator=(const TRegion& Other);
  ~TRegion();
  // Combines this with Other; answers NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Combine(const TRegion& Other, int Mode);
  void Offset(int dx, int dy);
  bool Contains(int x, int y) const;
  bool IsEmpty() const;
  TRect Box() const;
  std::vector<TRect> Rects() const;
  int Kind() const;
  bool operator==(const TRegion& Other) const;
  cairo_region_t* Handle() const { return FRegion; }
 private:
  cairo_region_t* FRegion;
};

// ---- Device context ----------------------------------------------------------------------
struct XFORM {
  double eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };
enum { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
enum { ALTERNATE = 1, WINDING = 2 };
inline constexpr uint32_t SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
  MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09,
  PATINVERT = 0x005A0049, DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
inline constexpr uint32_t MAKEROP4(uint32_t fore, uint32_t back) { return ((back << 8) & 0xFF000000u) | fore; }

enum : uint32_t {
  DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8, DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
  DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000,
  DT_WORD_ELLIPSIS = 0x40000, DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000
};
enum : uint32_t {
  DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4,
  DFCS_BUTTONCHECK = 0, DFCS_BUTTONRADIOIMAGE = 1, DFCS_BUTTONRADIOMASK = 2, DFCS_BUTTONRADIO = 4,
  DFCS_BUTTON3STATE = 8, DFCS_BUTTONPUSH = 0x10,
  DFCS_SCROLLUP = 0, DFCS_SCROLLDOWN = 1, DFCS_SCROLLLEFT = 2, DFCS_SCROLLRIGHT = 3, DFCS_SCROLLCOMBOBOX = 5,
  DFCS_SCROLLSIZEGRIP = 8,
  DFCS_CAPTIONCLOSE = 0, DFCS_CAPTIONMIN = 1, DFCS_CAPTIONMAX = 2, DFCS_CAPTIONRESTORE = 3, DFCS_CAPTIONHELP = 4,
  DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_TRANSPARENT = 0x800, DFCS_HOT = 0x1000,
  DFCS_ADJUSTRECT = 0x2000, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000
};
enum : uint32_t {
  BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
  BDR_OUTER = 3, BDR_INNER = 12, EDGE_RAISED = 5, EDGE_SUNKEN = 10, EDGE_ETCHED = 6, EDGE_BUMP = 9,
  BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_TOPLEFT = 3, BF_BOTTOMRIGHT = 12, BF_RECT = 15,
  BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000
};
enum : uint8_t { AC_SRC_OVER = 0, AC_SRC_ALPHA = 1 };
struct BLENDFUNCTION {
  uint8_t BlendOp = AC_SRC_OVER, BlendFlags = 0, SourceConstantAlpha = 255, AlphaFormat = 0;
};
struct TRIVERTEX {
  int x = 0, y = 0;
  uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
};
enum { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1 };
enum : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

struct TEXTMETRIC {
  int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
  int tmAveCharWidth = 0, tmMaxCharWidth = 0, tmOverhang = 0;
};

class TDC;
using HDC = TDC*;

// A device context over a cairo ARGB32 image surface. Coordinates are logical: the world
// transform (GM_ADVANCED), then minus the window origin plus the viewport origin, give
// device pixels. Clipping is a device region. Raster operations work on the 32-bit pixels.
class TDC {
 public:
  // A memory context with its own surface of Width x Height, filled with Fill (ARGB, premultiplied).
  TDC(int Width, int Height, uint32_t Fill = 0xFF000000u, bool Monochrome = false);
  // A context over somebody's surface (referenced while the context lives).
  explicit TDC(cairo_surface_t* Surface);
  ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  cairo_surface_t* Surface() const { return FSurface; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Monochrome() const { return FMonochrome; }
  // Direct pixel access; call Changed() after writing through it.
  uint32_t* Bits();
  int StrideWords() const;
  uint32_t* ScanLine(int Row) { return Bits() + static_cast<size_t>(Row) * StrideWords(); }
  void Changed();
  // Replaces the surface (a bitmap resized); the state stack is dropped.
  void SetSurface(cairo_surface_t* Surface, bool Monochrome);

  // State
  int SaveDC();
  bool RestoreDC(int Saved);  // a positive level or a negative count back
  TPoint SetWindowOrg(int X, int Y);
  TPoint OffsetWindowOrg(int dX, int dY);
  TPoint GetWindowOrg() const { return FState.WindowOrg; }
  TPoint SetViewportOrg(int X, int Y);
  TPoint OffsetViewportOrg(int dX, int dY);
  TPoint GetViewportOrg() const { return FState.ViewportOrg; }
  int SetGraphicsMode(int Mode);
  int GetGraphicsMode() const { return FState.GraphicsMode; }
  // Only in GM_ADVANCED, as the platform does.
  bool SetWorldTransform(const XFORM& X);
  XFORM GetWorldTransform() const { return FState.World; }
  void ResetWorldTransform() { FState.World = XFORM(); }
  TPoint LPtoDP(TPoint P) const;
  void LPtoDP(double& x, double& y) const;
  void DPtoLP(double& x, double& y) const;

  // Clipping (rectangles in logical coordinates, regions in device pixels)
  int IntersectClipRect(const TRect& R);
  int ExcludeClipRect(const TRect& R);
  int SelectClipRgn(const TRegion* Rgn);
  int ExtSelectClipRgn(const TRegion* Rgn, int Mode);
  // 1 with the clip region in Rgn, 0 without a clip region.
  int GetClipRgn(TRegion& Rgn) const;
  // The visible part in logical coordinates (the whole surface without clipping).
  int GetClipBox(TRect& R) const;
  bool PtVisible(int X, int Y) const;

  // Attributes; each setter answers the previous value.
  COLORREF SetTextColor(TColor C);
  COLORREF GetTextColor() const { return FState.TextColor; }
  COLORREF SetBkColor(TColor C);
  COLORREF GetBkColor() const { return FState.BkColor; }
  int SetBkMode(int Mode);
  int GetBkMode() const { return FState.BkMode; }
  int SetStretchBltMode(int Mode);
  int GetStretchBltMode() const { return FState.StretchMode; }
  int SetPolyFillMode(int Mode);
  TFontData SelectFont(const TFontData& F);
  const TFontData& GetFont() const { return FState.Font; }
  TPenData SelectPen(const TPenData& P);
  const TPenData& GetPen() const { return FState.Pen; }
  TBrushData SelectBrush(const TBrushData& B);
  const TBrushData& GetBrush() const { return FState.Brush; }
  TPoint MoveTo(int X, int Y);
  TPoint GetCurrentPosition() const { return FState.PenPos; }

  // Drawing with the pen and brush
  void LineTo(int X, int Y);
  void Polyline(const TPoint* Points, int Count);
  void Polygon(const TPoint* Points, int Count);
  void Rectangle(const TRect& R);
  void Ellipse(const TRect& R);
  void RoundRect(const TRect& R, int W, int H);
  void FillRect(const TRect& R, TColor Color);
  void FillRect(const TRect& R, const TBrushData& Brush);
  void FrameRect(const TRect& R, TColor Color);
  void FillRgn(const TRegion& Rgn, TColor Color);
  void InvertRect(const TRect& R);
  bool PatBlt(const TRect& R, uint32_t Rop);
  COLORREF SetPixel(int X, int Y, TColor Color);
  COLORREF GetPixel(int X, int Y) const;  // CLR_INVALID outside the surface or the clip
  // The raw premultiplied ARGB value, 0 outside.
  uint32_t GetPixelARGB(int X, int Y) const;

  // Blits (destination in this context's logical coordinates)
  bool BitBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, uint32_t Rop);
  bool StretchBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, int SW, int SH, uint32_t Rop);
  // Where Mask (monochrome) is white the foreground raster operation of Rop applies, where black the background one.
  bool MaskBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, const TDC* Mask, int MX, int MY, uint32_t Rop);
  // Copies leaving out source pixels whose colour is Transparent.
  bool TransparentBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, int SW, int SH, COLORREF Transparent);
  // Premultiplied source over destination, with a constant alpha and, with AC_SRC_ALPHA, per-pixel alpha.
  bool AlphaBlend(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, int SW, int SH, BLENDFUNCTION Blend);
  // GRADIENT_FILL_RECT_H or _V between vertex pairs.
  bool GradientFill(const TRIVERTEX* Vertices, int NumVertices, const std::pair<int, int>* Rects, int NumRects, int Mode);

  // Text (with the selected font, text colour, background colour and mode)
  bool TextOut(int X, int Y, const std::u16string& Text);
  bool TextOut(int X, int Y, const std::string& Text);
  // ETO_OPAQUE fills Rect with the background colour; ETO_CLIPPED clips the text to Rect.
  bool ExtTextOut(int X, int Y, uint32_t Options, const TRect* Rect, const std::u16string& Text);
  TSize GetTextExtentPoint(const std::u16string& Text) const;
  TSize GetTextExtentPoint(const std::string& Text) const;
  // Text extent of the first n characters for each n (the platform's GetTextExtentExPoint).
  std::vector<int> GetTextExtentExPoint(const std::u16string& Text) const;
  TEXTMETRIC GetTextMetrics() const;
  // The inked part of the text drawn at (0, 0), relative to that point.
  TRect GetTextInkExtent(const std::u16string& Text) const;
  // DT_ flags; answers the height of the text; DT_CALCRECT only measures into R.
  int DrawText(const std::u16string& Text, TRect& R, uint32_t Format);
  int DrawText(const std::string& Text, TRect& R, uint32_t Format);
  // The lines DrawText with DT_WORDBREAK | DT_NOPREFIX breaks Text into at Width.
  std::vector<std::string> WrapLines(const std::string& Text, int Width);

  // Classic drawing
  bool DrawFocusRect(const TRect& R);
  bool DrawEdge(TRect& R, uint32_t Edge, uint32_t Flags);
  bool DrawFrameControl(TRect& R, uint32_t Type, uint32_t State);

  // PNG of the surface (straight alpha).
  std::vector<uint8_t> EncodePNG() const;
  void SaveToPNG(const std::string& FileName) const;

  // A cairo context with this context's clip and transform set (for drawing that the DC does not offer).
  cairo_t* BeginCairo(bool Antialias = false);
  void EndCairo(cairo_t* Cr);

  struct State {
    TPoint WindowOrg, ViewportOrg, PenPos;
    int GraphicsMode = GM_COMPATIBLE;
    XFORM World;
    bool HasClip = false;
    TRegion Clip;
    COLORREF TextColor = 0, BkColor = 0xFFFFFF;
    int BkMode = OPAQUE, StretchMode = BLACKONWHITE, PolyFillMode = ALTERNATE;
    TFontData Font;
    TPenData Pen;
    TBrushData Brush;
  };

 private:
  void Fill(const TRect& R, uint32_t ARGB);
  bool Blit(const TRect& Dst, const TDC* Src, const TRect& SrcR, const TDC* Mask, TPoint MaskOrg, uint32_t Rop,
            int Kind, COLORREF Key, BLENDFUNCTION Blend);
  TRect DeviceBounds(const TRect& Logical) const;
  TRegion EffectiveClip() const;
  void StrokeOutline(cairo_t* cr);
  int DrawTextImpl(const std::u16string& Text, TRect& R, uint32_t Format);
  void ShowText(double X, double Y, const std::u16string& Text, int Underline, bool Transparent);
  cairo_surface_t* FSurface = nullptr;
  int FWidth = 0, FHeight = 0;
  bool FMonochrome = false;
  State FState;
  std::vector<State> FSaved;
};

// The platform's names for the operations of a context.
inline bool BitBlt(HDC D, int X, int Y, int W, int H, HDC S, int SX, int SY, uint32_t Rop) { return D->BitBlt(X, Y, W, H, S, SX, SY, Rop); }
inline bool StretchBlt(HDC D, int X, int Y, int W, int H, HDC S, int SX, int SY, int SW, int SH, uint32_t Rop) { return D->StretchBlt(X, Y, W, H, S, SX, SY, SW, SH, Rop); }
inline int SaveDC(HDC D) { return D->SaveDC(); }
inline bool RestoreDC(HDC D, int N) { return D->RestoreDC(N); }
inline COLORREF SetPixel(HDC D, int X, int Y, TColor C) { return D->SetPixel(X, Y, C); }
inline COLORREF GetPixel(HDC D, int X, int Y) { return D->GetPixel(X, Y); }
inline bool DrawFocusRect(HDC D, const TRect& R) { return D->DrawFocusRect(R); }

// Fonts: our own fontconfig set (resources/fonts/fonts.conf), loaded on first use.
// Answers the family fontconfig resolves Name to ("DejaVu Sans" for "Tahoma").
std::string ResolveFontFamily(const std::string& Name);

// ---- Canvas ------------------------------------------------------------------------------
class TGraphic;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  explicit TCanvas(TDC* DC);
  ~TCanvas() override;
  TDC* Handle();  // selects font, pen and brush into the context
  void SetHandle(TDC* DC);
  bool HandleAllocated() const { return FDC != nullptr; }
  TFont& Font() { return FFont; }
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  uint32_t CopyMode = SRCCOPY;
  TPoint PenPos() const;
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  void Rectangle(const TRect& R);
  void Rectangle(int L, int T, int R, int B) { Rectangle(vcl::Rect(L, T, R, B)); }
  void Ellipse(const TRect& R);
  void FillRect(const TRect& R);  // with the brush
  void FrameRect(const TRect& R);  // with the brush colour
  void DrawFocusRect(const TRect& R);
  void TextOut(int X, int Y, const std::string& Text);
  void TextRect(const TRect& R, int X, int Y, const std::string& Text);
  TSize TextExtent(const std::string& Text);
  int TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
  int TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
  TColor Pixel(int X, int Y);
  void SetPixel(int X, int Y, TColor C);
  void Draw(int X, int Y, TGraphic& Graphic);
  void StretchDraw(const TRect& R, TGraphic& Graphic);
  void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& Src);
  TRect ClipRect();
 private:
  void RequireState();
  TDC* FDC = nullptr;
  TFont FFont;
  TPen FPen;
  TBrush FBrush;
};

// ---- Graphics ----------------------------------------------------------------------------
class TGraphic : public TPersistent {
 public:
  virtual void Draw(TCanvas& ACanvas, const TRect& Rect) = 0;
  virtual bool GetEmpty() const = 0;
  bool Empty() const { return GetEmpty(); }
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  int Width() const { return GetWidth(); }
  int Height() const { return GetHeight(); }
  virtual void SetWidth(int Value) = 0;
  virtual void SetHeight(int Value) = 0;
  virtual bool GetTransparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  bool Transparent() const { return GetTransparent(); }
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  void LoadFromFile(const std::string& FileName);
  // Written to a temporary file in the target folder, then renamed over the target.
  void SaveToFile(const std::string& FileName);
  virtual void LoadFromClipboardFormat(uint16_t Format, const std::vector<uint8_t>& Data);
  virtual void SaveToClipboardFormat(uint16_t& Format, std::vector<uint8_t>& Data);
  // Form data: the base writes and reads the graphic's own stream format.
  virtual void ReadData(TStream& Stream) { LoadFromStream(Stream); }
  virtual void WriteData(TStream& Stream) { SaveToStream(Stream); }
  void DefineProperties(TFiler& Filer) override;
  TNotifyEvent OnChange;
  bool Modified = false;
 protected:
  virtual void Changed();
  bool FTransparent = false;
};

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

enum class TPixelFormat { pf1bit, pf24bit, pf32bit };
enum class TAlphaFormat { afIgnored, afDefined, afPremultiplied };
enum class TTransparentMode { tmAuto, tmFixed };

// A bitmap over its own device context. 24-bit bitmaps keep alpha 255; 32-bit ones carry
// premultiplied alpha; 1-bit ones hold black and white. Streams in the bitmap file format
// ("BM"); a damaged file raises EReadError.
class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int Width, int Height, TPixelFormat Format = TPixelFormat::pf24bit);
  ~TBitmap() override;
  void Assign(const TPersistent* Source) override;
  void Draw(TCanvas& ACanvas, const TRect& Rect) override;
  bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
  int GetWidth() const override { return FWidth; }
  int GetHeight() const override { return FHeight; }
  void SetWidth(int Value) override { SetSize(Value, FHeight); }
  void SetHeight(int Value) override { SetSize(FWidth, Value); }
  // Keeps the pixels that stay inside; new ones are white (24-bit), transparent (32-bit) or white (1-bit).
  void SetSize(int W, int H);
  TPixelFormat PixelFormat() const { return FFormat; }
  void SetPixelFormat(TPixelFormat F);
  bool Monochrome() const { return FFormat == TPixelFormat::pf1bit; }
  void SetMonochrome(bool V) { SetPixelFormat(V ? TPixelFormat::pf1bit : TPixelFormat::pf24bit); }
  TAlphaFormat AlphaFormat = TAlphaFormat::afIgnored;
  TTransparentMode TransparentMode = TTransparentMode::tmAuto;
  // tmAuto: the colour of the bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor C) { FTransparentColor = C; TransparentMode = TTransparentMode::tmFixed; }
  TCanvas& Canvas();
  TDC* DC() { return FDC.get(); }
  const TDC* DC() const { return FDC.get(); }
  uint32_t* ScanLine(int Row);
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  // Form data: a 4-byte length followed by a bitmap file.
  void ReadData(TStream& Stream) override;
  void WriteData(TStream& Stream) override;
  void Dormant() {}
  // Largest side and pixel count the reader accepts.
  static constexpr int MaxDimension = 32768;
  static constexpr int64_t MaxPixels = 64ll * 1024 * 1024;
 private:
  void NewDC(int W, int H, TPixelFormat F);
  std::unique_ptr<TDC> FDC;
  std::unique_ptr<TCanvas> FCanvas;
  int FWidth = 0, FHeight = 0;
  TPixelFormat FFormat = TPixelFormat::pf24bit;
  TColor FTransparentColor = clDefault;
};

// The picture: holds one graphic of any registered format.
class TPicture : public TPersistent {
 public:
  TPicture() = default;
  ~TPicture() override;
  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> G);
  TBitmap& Bitmap();  // makes the graphic a bitmap when it is none
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }
  void Assign(const TPersistent* Source) override;
  // By the file's extension (case-insensitive); EInvalidGraphic "Unknown picture file extension (.x)".
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // Form data: class name (uint8 length + text), then the graphic's data.
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream);
  void DefineProperties(TFiler& Filer) override;
  TNotifyEvent OnChange;

  static void RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                 const std::string& ClassName, TGraphicFactory Factory);
  // Removes every extension registered for the class.
  static void UnregisterGraphicClass(const std::string& ClassName);
  struct TFileFormat {
    std::string Extension, Description, ClassName;
    TGraphicFactory Factory;
  };
  static std::vector<TFileFormat> FileFormats();
  static const TFileFormat* FindExtension(const std::string& Extension);
  static const TFileFormat* FindClassName(const std::string& ClassName);
 private:
  void Changed(TObject*);
  std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace vcl
