// The extended panel of the control set: a container whose face is one of eight kinds.
#pragma once
#include <memory>

#include "XPControls.h"

namespace ui {

// The kind picks the face Paint draws and decides which setters repaint. By default, only the
// captioned kind gets a rounded region and a reduced client area.
enum class TXPExtPanelKind { epkBackground, epkBitmap, epkGradient, epkSimple, epkMSMoney, epkWavy,
                             epkGradientWithBitmap, epkVerticalWavy };
// Used by the gradient kinds; gsTopShadow shades only the top four rows.
enum class TGradientPanelStyle { gsLeftToRight, gsTopToBottom, gsTopShadow };

// Lightness of row (or column) i of n on the wavy faces, clamped to 0..255.
uint8_t WaveLightness(uint8_t L, int i, int n);

class TXPCustomExtPanel : public TXPCustomControl {
 public:
  explicit TXPCustomExtPanel(vcl::TComponent* AOwner);
  ~TXPCustomExtPanel() override;

  TXPExtPanelKind Kind() const { return FKind; }
  void SetKind(TXPExtPanelKind V);
  // When assigned, it is called instead of every built-in face.
  vcl::TNotifyEvent OnPaint;
  TColor BeginColor() const { return FBeginColor; }
  void SetBeginColor(TColor V);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor V);
  TGradientPanelStyle GradientStyle() const { return FGradientStyle; }
  void SetGradientStyle(TGradientPanelStyle V);
  vcl::TBitmap& Bitmap() { return *FBitmap; }
  // Copies the given bitmap into the owned one; the change repaints through the bitmap's OnChange
  // handler.
  void SetBitmap(const vcl::TBitmap& B) { FBitmap->Assign(&B); }
  bool BitmapTransparent() const { return FBitmapTransparent; }
  void SetBitmapTransparent(bool V);
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment V);
  vcl::TTextLayout Layout() const { return FLayout; }
  void SetLayout(vcl::TTextLayout V);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool V);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor V);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
  bool ShowBorder() const { return FShowBorder; }
  void SetShowBorder(bool V);
  bool ShowTop() const { return FShowTop; }
  void SetShowTop(bool V) { SetSide(FShowTop, V); }
  bool ShowBottom() const { return FShowBottom; }
  void SetShowBottom(bool V) { SetSide(FShowBottom, V); }
  bool ShowLeft() const { return FShowLeft; }
  void SetShowLeft(bool V) { SetSide(FShowLeft, V); }
  bool ShowRight() const { return FShowRight; }
  void SetShowRight(bool V) { SetSide(FShowRight, V); }
  bool UseDefaultColor() const { return FUseDefaultColor; }
  void SetUseDefaultColor(bool V);
  // The rounded outline of the epkMSMoney kind (none for the others).
  const vcl::TRegion* WindowRegion() const { return FRegion.get(); }

  // Hook for subclasses. Returning true makes the bitmap kind a plain colour fill and makes the
  // captioned kind draw its wavy background without caption or rule.
  virtual bool SkipContentPaint() { return false; }
  // Decides whether UpdateRegion builds CreatePanelRegion's outline; the default limits it to the
  // captioned kind.
  virtual bool HasRoundedRegion() { return FKind == TXPExtPanelKind::epkMSMoney; }
  virtual std::unique_ptr<vcl::TRegion> CreatePanelRegion();

 protected:
  void Loaded() override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
  void CreateWnd() override;
  void DestroyWnd() override;
 private:
  // Kinds whose look depends on the gradient or bitmap properties; the setters use these to skip
  // needless repaints.
  bool UsesGradient() const { return FKind == TXPExtPanelKind::epkGradient || FKind == TXPExtPanelKind::epkGradientWithBitmap; }
  bool UsesBitmap() const { return FKind == TXPExtPanelKind::epkBitmap || FKind == TXPExtPanelKind::epkGradientWithBitmap; }
  void SetSide(bool& F, bool V);
  void UpdateRegion();
  void PaintBackgroundKind(HDC DC);
  void PaintGradient(vcl::TCanvas& C);
  void PaintPicture(vcl::TCanvas& C, bool Full);
  void PaintWavy(HDC DC, bool Vertical);
  TXPExtPanelKind FKind = TXPExtPanelKind::epkBackground;
  TColor FBeginColor = vcl::cl3DDkShadow, FEndColor = vcl::clBtnFace;
  TGradientPanelStyle FGradientStyle = TGradientPanelStyle::gsTopShadow;
  // Created in the constructor and owned by the panel.
  std::unique_ptr<vcl::TBitmap> FBitmap;
  bool FBitmapTransparent = false;
  vcl::TAlignment FAlignment = vcl::TAlignment::taLeftJustify;
  vcl::TTextLayout FLayout = vcl::TTextLayout::tlTop;
  bool FStretch = false;
  TColor FBorderColor = vcl::cl3DDkShadow;
  // Panels start transparent with all four sides enabled but the border off, so turning on
  // ShowBorder alone frames a simple panel on every side.
  bool FTransparent = true, FShowBorder = false, FShowTop = true, FShowBottom = true, FShowLeft = true, FShowRight = true;
  // True until a colour is set explicitly outside loading; see WndProc and Loaded.
  bool FUseDefaultColor = true;
  // Holds the outline only while a window exists, and stays empty for kinds without a rounded
  // region.
  std::unique_ptr<vcl::TRegion> FRegion;
};

class TXPExtPanel : public TXPCustomExtPanel {
 public:
  using TXPCustomExtPanel::TXPCustomExtPanel;
};

}  // namespace ui
