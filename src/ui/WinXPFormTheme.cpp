/*
 * Draws a dialog frame from skin images loaded out of the module's resources. One theme object,
 * built on first use by GetInstance, holds the images, a caption font and the sizes measured from
 * that font. Frame edges and the caption bar go through DrawHalf, which picks the active or
 * inactive half of a two-state image and stretches it as a nine-grid. Caption buttons go through
 * DrawButton, which picks one of eight stacked square cells by active flag and state. The
 * constructor loads every image, so each draw method can dereference them.
 */
#include "WinXPFormTheme.h"

#include "XPControls.h"

using namespace vcl;

namespace ui {

namespace {
// Returns the image read from the named resource; what happens when no resource has that name is
// left to LoadFromResourceName.
std::unique_ptr<TAlphaImage> Load(const char* Name) {
  auto i = std::make_unique<TAlphaImage>();
  i->LoadFromResourceName(Name);
  return i;
}
// The caption bar height of a dialog of the class library's own frame.
constexpr int kSystemCaptionHeight = 22;
}  // namespace

// A function-local static is built once, on the first call, and destroyed at program exit, so
// every caller shares the same object and its loaded images.
TFormThemeData* TFormThemeData::GetInstance() {
  static std::unique_ptr<TFormThemeData> instance = std::make_unique<TFormThemeData_WinXP>();
  return instance.get();
}

TFormThemeData_WinXP::TFormThemeData_WinXP() : FCaptionFont(std::make_unique<TFont>()) {
  FFrameBottom = Load("FRAMEBOTTOM");
  FCaptionButton = Load("CAPTIONBUTTON");
  FFrameCaption = Load("FRAMECAPTION");
  FCloseButton = Load("CLOSEBUTTON");
  FCloseGlyph = Load("CLOSEBUTTONGLYPH");
  FHelpGlyph = Load("HELPBUTTONGLYPH");
  FFrameLeft = Load("FRAMELEFT");
  FMaxGlyph = Load("MAXBUTTONGLYPH");
  FMinGlyph = Load("MINBUTTONGLYPH");
  FRestoreGlyph = Load("RESTOREBUTTONGLYPH");
  FFrameRight = Load("FRAMERIGHT");
  FSystemCaptionHeight = kSystemCaptionHeight;
  FCaptionFont->SetName("Trebuchet MS");
  FCaptionFont->SetHeight(-13);
  FCaptionFont->SetStyle(fsBold);
  // A 1x1 device context serves only to measure the caption font. Its height sets the caption bar:
  // with FBorderWidth 4, a font 16 pixels tall gives 16 + 3 * 4 = 28.
  TDC dc(1, 1);
  dc.SelectFont(FCaptionFont->Data());
  FCaptionTextHeight = dc.GetTextMetrics().tmHeight;
  FCaptionHeight = FCaptionTextHeight + 3 * FBorderWidth;
}

TFormThemeData_WinXP::~TFormThemeData_WinXP() = default;

// Indices 0 to 2 return the sizes held in fields, and 3 to 10 return constants; any other index
// yields 0.
int TFormThemeData_WinXP::GetMetric(int Index) {
  switch (Index) {
    case 0: return FBorderWidth;
    case 1: return FCaptionHeight;
    case 2: return FCaptionTextHeight;
    case 3: return 2;
    case 4: return 6;
    case 5: return 6;
    case 6: return 3;
    case 7: return 16;
    case 8: return 8;
    case 9: return 4;
    case 10: return 2;
    default: return 0;
  }
}

void TFormThemeData_WinXP::DrawHalf(const TAlphaImage& Image, const TRect& Rect, HDC DC, bool Active,
                                    const TRect& Inner) {
  // The image holds two states of equal height, active on top. With an odd height the last row is
  // never used: a height of 63 gives half 31, rows 0-30 for active and 31-61 for inactive.
  const int half = Image.Height() / 2;
  const TRect src = Active ? TRect{0, 0, Image.Width(), half} : TRect{0, half, Image.Width(), 2 * half};
  // Inner is the nine-grid's stretchable centre in source coordinates, so the pixels outside it
  // keep their size whatever the size of Rect.
  DrawNineGrid(Rect, Inner, src, DC, Image.Handle(), false);
}

// The inner rectangles fit the pixel layout of each skin image and must change with it.
void TFormThemeData_WinXP::DrawFrameBottom(const TRect& R, HDC DC, bool A) { DrawHalf(*FFrameBottom, R, DC, A, {4, 1, 45, 4}); }
void TFormThemeData_WinXP::DrawCaptionBar(const TRect& R, HDC DC, bool A) { DrawHalf(*FFrameCaption, R, DC, A, {27, 9, 31, 13}); }
void TFormThemeData_WinXP::DrawFrameLeft(const TRect& R, HDC DC, bool A) { DrawHalf(*FFrameLeft, R, DC, A, {1, 0, 4, 31}); }
void TFormThemeData_WinXP::DrawFrameRight(const TRect& R, HDC DC, bool A) { DrawHalf(*FFrameRight, R, DC, A, {1, 0, 4, 31}); }

void TFormThemeData_WinXP::DrawButton(const TAlphaImage& Back, const TAlphaImage& Glyph, const TRect& R, HDC DC,
                                      bool Active, int State) {
  // The back image holds eight square cells stacked vertically, each as tall as the image is wide:
  // 0-3 for an active window, 4-7 for an inactive one, with State clamped to 0..3. For example,
  // inactive with State 2 and width 21 gives cell 6, source rows 126 to 147.
  const int cell = (Active ? 0 : 4) + std::clamp(State, 0, 3);
  const int bw = Back.Width();
  DrawNineGrid(R, {4, 4, 17, 17}, {0, cell * bw, bw, (cell + 1) * bw}, DC, Back.Handle(), true);
  const int gw = Glyph.Width();
  TRect g = R;
  // The glyph is stretched from its own square cell at the same index into the button inset by 4
  // px per side, so the glyph image needs as many cells as the back image. Nothing is drawn when
  // the button is 8 px or less in either direction, or when the glyph has no handle.
  InflateRect(g, -4, -4);
  BLENDFUNCTION bf;
  bf.SourceConstantAlpha = 255;
  bf.AlphaFormat = AC_SRC_ALPHA;
  if (g.Width() > 0 && g.Height() > 0 && Glyph.Handle())
    DC->AlphaBlend(g.Left, g.Top, g.Width(), g.Height(), Glyph.Handle(), 0, cell * gw, gw, gw, bf);
}

void TFormThemeData_WinXP::DrawCloseButton(const TRect& R, HDC DC, bool A, int S) { DrawButton(*FCloseButton, *FCloseGlyph, R, DC, A, S); }
void TFormThemeData_WinXP::DrawHelpButton(const TRect& R, HDC DC, bool A, int S) { DrawButton(*FCaptionButton, *FHelpGlyph, R, DC, A, S); }
void TFormThemeData_WinXP::DrawMaximizeButton(const TRect& R, HDC DC, bool A, int S) { DrawButton(*FCaptionButton, *FMaxGlyph, R, DC, A, S); }
void TFormThemeData_WinXP::DrawMinimizeButton(const TRect& R, HDC DC, bool A, int S) { DrawButton(*FCaptionButton, *FMinGlyph, R, DC, A, S); }
void TFormThemeData_WinXP::DrawRestoreButton(const TRect& R, HDC DC, bool A, int S) { DrawButton(*FCaptionButton, *FRestoreGlyph, R, DC, A, S); }

// The active flag is ignored. A dark copy offset by 1,1 is drawn first as a shadow, then white
// text over it. Long titles end in "...", and '&' shows as itself. SaveDC/RestoreDC give back the
// caller's font, mode and colour.
void TFormThemeData_WinXP::DrawCaptionText(const TRect& Rect, HDC DC, bool, const std::string& Text) {
  const int saved = DC->SaveDC();
  DC->SelectFont(FCaptionFont->Data());
  DC->SetBkMode(TRANSPARENT);
  const uint32_t flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  TRect shadow = Rect;
  OffsetRect(shadow, 1, 1);
  DC->SetTextColor(0x0083180A);
  DC->DrawText(Text, shadow, flags);
  TRect r = Rect;
  DC->SetTextColor(clWhite);
  DC->DrawText(Text, r, flags);
  DC->RestoreDC(saved);
}

void TFormThemeData_WinXP::DrawIcon(const TRect& Rect, HDC DC, bool, const TBitmap* Icon) {
  // The stand-in's windows carry no icons; a given one is drawn stretched into the place.
  if (Icon && !Icon->Empty()) DC->StretchBlt(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Icon->DC(), 0, 0,
                                             Icon->Width(), Icon->Height(), SRCCOPY);
}

// Starts from the full rectangle and removes cut[row] pixels at both ends of each of the top five
// rows, rounding the top corners: 5 px on row 0, 3 on row 1, 2 on row 2, and 1 on rows 3 and 4.
// The caller owns the returned region.
std::unique_ptr<TRegion> TFormThemeData_WinXP::CreateRegion(int Width, int Height) {
  auto r = std::make_unique<TRegion>(TRect{0, 0, Width, Height});
  const int cut[5] = {5, 3, 2, 1, 1};
  for (int row = 0; row < 5; ++row) {
    r->Combine(TRegion(TRect{0, row, cut[row], row + 1}), RGN_DIFF);
    r->Combine(TRegion(TRect{Width - cut[row], row, Width, row + 1}), RGN_DIFF);
  }
  return r;
}

}  // namespace ui
