// The one theme of the dialog frame: caption, buttons and edges from the module's skin images.
#pragma once
#include <memory>

#include "AlphaImage.h"
#include "XPThemeForm.h"

namespace ui {

// Fills TFormThemeData's drawing hooks from eleven skin images. The constructor loads them and
// sizes the caption, so an instance can draw as soon as it is built.
class TFormThemeData_WinXP : public TFormThemeData {
 public:
  TFormThemeData_WinXP();
  ~TFormThemeData_WinXP() override;
  void DrawFrameBottom(const TRect& Rect, HDC DC, bool Active) override;
  void DrawCaptionBar(const TRect& Rect, HDC DC, bool Active) override;
  void DrawCaptionText(const TRect& Rect, HDC DC, bool Active, const std::string& Text) override;
  void DrawCloseButton(const TRect& Rect, HDC DC, bool Active, int State) override;
  void DrawHelpButton(const TRect& Rect, HDC DC, bool Active, int State) override;
  void DrawFrameLeft(const TRect& Rect, HDC DC, bool Active) override;
  void DrawMaximizeButton(const TRect& Rect, HDC DC, bool Active, int State) override;
  void DrawMinimizeButton(const TRect& Rect, HDC DC, bool Active, int State) override;
  void DrawRestoreButton(const TRect& Rect, HDC DC, bool Active, int State) override;
  void DrawFrameRight(const TRect& Rect, HDC DC, bool Active) override;
  void DrawIcon(const TRect& Rect, HDC DC, bool Active, const vcl::TBitmap* Icon) override;
  std::unique_ptr<vcl::TRegion> CreateRegion(int Width, int Height) override;
  TColor GetBackgroundColor() override { return 0x00D8E9EC; }
  int GetSystemCaptionHeight() override { return FSystemCaptionHeight; }
  int GetMetric(int Index) override;

 private:
  // These private helpers are shared by the four frame parts and the five caption buttons.
  void DrawHalf(const TAlphaImage& Image, const TRect& Rect, HDC DC, bool Active, const TRect& Inner);
  void DrawButton(const TAlphaImage& Back, const TAlphaImage& Glyph, const TRect& Rect, HDC DC, bool Active,
                  int State);
  // The frame border width in pixels; it is also a term of FCaptionHeight, computed once in the
  // constructor.
  int FBorderWidth = 4;
  std::unique_ptr<TAlphaImage> FFrameBottom, FCaptionButton;
  std::unique_ptr<vcl::TFont> FCaptionFont;
  // Both are set in the constructor: the text height from the caption font's metrics, and the
  // caption height as that plus three border widths.
  int FCaptionTextHeight = 0, FCaptionHeight = 0;
  std::unique_ptr<TAlphaImage> FFrameCaption, FCloseButton, FCloseGlyph, FHelpGlyph, FFrameLeft, FMaxGlyph,
      FMinGlyph, FRestoreGlyph, FFrameRight;
  // Set to kSystemCaptionHeight in the constructor and returned unchanged by
  // GetSystemCaptionHeight.
  int FSystemCaptionHeight = 0;
};

}  // namespace ui
