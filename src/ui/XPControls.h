// The look of the control set (look mode, colour set, skins, nine-grid drawing, parent
// background, button layout) and the two control bases every control of the set descends from.
#pragma once
#include <string>

#include "AlphaImage.h"
#include "vcl/Forms.h"
#include "vcl/Resources.h"

namespace ui {

using vcl::HDC;
using vcl::TPoint;

// The host preference for the XP look; the start-up hooks overwrite it from the host.
extern bool XPLookEnabled;
extern TColor XPColorWindow, XPColorBtnFace, XPColorHighlight, XPColorHighlightText, XPColorBtnShadow,
    XPColorBtnHighlight, XPColorGrayText;
extern int XPScrollBarSize;

// The platform as the look decision sees it: theme services that report no visual styles, and a
// system version (5.1 by default, so the classic look is the one drawn). No control draws look
// mode 2. A test may have the theme services report visual styles (look mode 2); with no theme
// engine to draw through, the controls then draw their skins where themed elements would be.
void SetSkinsInPlaceOfTheme(bool Value);
bool SkinsInPlaceOfTheme();
void SetPlatformVersion(int Major, int Minor);
bool IsWindowsXPOrLater();
uint8_t GetXPLookMode();

void UpdateXPColors();
TColor GetParentColor(const vcl::TControl* Control);
void GetThemedEditColors(bool Enabled, bool ReadOnly, TColor& Color, TColor& FontColor);
TPoint GetCheckBoxSize();
// The module that holds a resource of that name and type; nullptr for none.
vcl::TResourceModule* FindResourceModule(const std::string& Name, const char* ResType);

void LoadSkinImage(TAlphaImage& Image, const std::string& ResName);
void CreateSkinImage(TAlphaImage*& Image, const std::string& ResName);
// Takes an image of CreateSkinImage out of the registry and frees it.
void FreeSkinImage(TAlphaImage*& Image);
// A plain bitmap of the module's resources; a missing or damaged one raises.
std::unique_ptr<vcl::TBitmap> LoadSkinBitmap(const std::string& ResName);
// The system colours changed: the colour set is recomputed and registered skins reloaded.
void XPSystemColorsChanged();
void FreeSkinImageRegistry();

void DrawNineGrid(const TRect& DestRect, const TRect& InnerRect, const TRect& SrcRect, HDC DC, const vcl::TDC* Bitmap,
                  bool UseAlpha);
void DrawParentBackground(vcl::TControl* Control, HDC DC, const TRect* ClipRect);
void CalcButtonLayout(vcl::TCanvas& Canvas, const TRect& Client, vcl::TFont& Font, const std::string& Caption,
                      TPoint GlyphSize, int Layout, int Margin, int Spacing, TPoint& TotalSize, TPoint& GlyphPos,
                      TRect& TextBounds, XPTextFlags TextFlags);

class TXPCustomControl : public vcl::TCustomControl {
 public:
  explicit TXPCustomControl(vcl::TComponent* AOwner);
  bool SmoothDraw() const { return FSmoothDraw; }
  void SetSmoothDraw(bool V);
  virtual bool IsModified() { return false; }
  virtual void SaveModifiedState() {}
 protected:
  virtual void SmoothDrawChanged() { Invalidate(); }
  void WndProc(vcl::TMessage& Message) override;
  bool FSmoothDraw = false;
};

class TXPCustomTransparentControl : public TXPCustomControl {
 public:
  explicit TXPCustomTransparentControl(vcl::TComponent* AOwner);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
 protected:
  virtual void TransparentChanged() { Invalidate(); }
  void WndProc(vcl::TMessage& Message) override;
  bool FTransparent = true;
};

}  // namespace ui
