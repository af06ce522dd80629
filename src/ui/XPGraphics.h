// Graphics helpers shared by the controls: hot-key markers, natural-order comparison, caption
// drawing and measuring with the control set's text flags, gradients, copies that leave out
// one colour, alpha-blended copies and hue/saturation/lightness conversions.
#pragma once
#include <string>

#include "vcl/Graphics.h"

namespace ui {

using vcl::TColor;
using vcl::TRect;
using vcl::WideString;

// Bits of XPTextFlags.
enum : unsigned {
  xtfFocusRect = 1,
  xtfDisabled = 2,
  xtfWordWrap = 4,
  xtfNoPrefix = 8,
  xtfSmooth = 16,
  xtfVertical = 32,
  xtfClockwise = 64,
};
using XPTextFlags = unsigned;

// Ellipsis argument: 0 none, 1 path, 2 end, 3 word.
enum : int { xteNone = 0, xtePath = 1, xteEnd = 2, xteWord = 3 };

// Delete the markers in place; the result is the 1-based position of the hot-key
// character in the new text, 0 without one.
int DeleteHotkeyPrefix(std::string& S);
int DeleteHotkeyPrefixW(WideString& S);
std::string StripHotkey(const std::string& S);
WideString StripHotkeyW(const WideString& S);

int CompareAlphaNumeric(const std::string& S1, const std::string& S2);
int CompareFloat(double A, double B);
bool TryStrToNumber(const std::string& S, double& Value);

void DrawXPText(vcl::TCanvas& Canvas, const TRect& Rect, const WideString& Text, vcl::TFont& Font, TColor Color,
                vcl::TAlignment Alignment, vcl::TTextLayout Layout, XPTextFlags Flags, int Ellipsis);
void DrawXPTextDC(vcl::HDC DC, const TRect& Rect, const WideString& Text, const vcl::TFont& Font, TColor Color,
                  vcl::TAlignment Alignment, vcl::TTextLayout Layout, XPTextFlags Flags, int Ellipsis);
void MeasureXPText(vcl::TCanvas& Canvas, const TRect& Rect, const WideString& Text, vcl::TFont& Font,
                   XPTextFlags Flags, int Ellipsis, vcl::TSize& Size);

using TGradientRectProc = void (*)(vcl::HDC DC, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal);
extern TGradientRectProc GradientRectProc;
void GradientFillRect(vcl::TCanvas& Canvas, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal);
void GdiGradientRect(vcl::HDC DC, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal);
void SoftGradientRect(vcl::HDC DC, const TRect& Rect, TColor BeginColor, TColor EndColor, bool Horizontal);

void DrawTransparentBitmap(vcl::HDC DestDC, int X, int Y, int Width, int Height, vcl::HDC SrcDC, int SrcX, int SrcY,
                           TColor TransparentColor);
void StretchTransparentBitmap(vcl::HDC DestDC, int X, int Y, int Width, int Height, vcl::HDC SrcDC, int SrcX,
                              int SrcY, int SrcWidth, int SrcHeight, TColor TransparentColor);
bool AlphaBlt(vcl::HDC DestDC, int X, int Y, int Width, int Height, vcl::HDC SrcDC, int SrcX, int SrcY, uint32_t Rop);
bool AlphaStretchBlt(vcl::HDC DestDC, int X, int Y, int Width, int Height, vcl::HDC SrcDC, int SrcX, int SrcY,
                     int SrcWidth, int SrcHeight, uint32_t Rop);

TColor InterpolateColor(TColor Color1, TColor Color2, double T);
void ColorToHSL(TColor Color, uint8_t& H, uint8_t& S, uint8_t& L);
TColor HSLToColor(uint8_t H, uint8_t S, uint8_t L);

}  // namespace ui
