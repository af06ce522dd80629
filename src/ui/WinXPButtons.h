// The clickable controls of the control set: push button, bit button with stock kinds,
// check box and radio button, each drawn in the classic look or from its skins.
#pragma once
#include <memory>
#include <vector>

#include "XPControls.h"

namespace ui {

TAlphaImage& GetPushButtonSkin();
TAlphaImage& GetCheckBoxSkin();
TAlphaImage& GetRadioButtonSkin();

class TWinXPCustomButtonControl : public TXPCustomControl {
 public:
  explicit TWinXPCustomButtonControl(vcl::TComponent* AOwner);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool V);
  // A caption that does not fit (in its lines, when word-wrapped) ends with "..." where it is cut.
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool V);
  bool Pressed() const { return FPressed; }
  bool Hot() const { return FHot; }
  bool IsInteracting() const { return FTracking || FKeyPress || IsLoading(); }
  uint8_t CurrentThemedElement() { return GetThemedElement(IsEnabledChain(), FPressed, FHot); }
  // A button that leaves what is entered as it is (a wizard's Cancel and Back): the control
  // the focus leaves for it does not validate.
  bool SkipsValidation = false;
  // Of those, a button that leaves a page the user comes back to (a wizard's Back): what was
  // typed is kept without a check.
  bool KeepsValues = false;
 protected:
  virtual void DoClick() { Click(); }
  virtual void ButtonDown(int X, int Y) { FTracking = true; SetPressed(true); }
  virtual void TrackMouse(int X, int Y) { if (FTracking) SetPressed(ClientRect().Contains({X, Y})); }
  virtual void ButtonUp(int X, int Y) { FTracking = false; SetPressed(false); }
  virtual uint8_t GetThemedElement(bool Enabled, bool Pressed, bool Hot) = 0;
  void SetPressed(bool V);
  void WndProc(vcl::TMessage& Message) override;
  bool FTracking = false, FKeyPress = false, FPressed = false, FHot = false, FWordWrap = false, FEndEllipsis = false;
};

enum class TXPButtonStyle { xpbsOffice, xpbsWindows };

class TWinXPCustomButton : public TWinXPCustomButtonControl {
 public:
  explicit TWinXPCustomButton(vcl::TComponent* AOwner);
  bool Cancel = false;
  bool Default() const { return FDefault; }
  void SetDefault(bool V);
  vcl::TModalResult ModalResult = vcl::mrNone;
  TXPButtonStyle Style() const { return FStyle; }
  void SetStyle(TXPButtonStyle V) { FStyle = V; Invalidate(); }
  TColor HotColor = 0x00D2BDB6, PressedColor = 0x00B59285, HotFrameColor = 0x006A240A, FrameColor = vcl::clWindowFrame;
  bool ActiveDefault() const { return FActiveDefault; }
  void Click() override;
 protected:
  virtual bool ShiftOnPress() { return true; }
  virtual void DrawCaption(const TRect& Rect, TColor TextColor);
  virtual void DrawContent(const TRect& Rect, TColor TextColor) { DrawCaption(Rect, TextColor); }
  virtual void DrawFace(TColor TextColor, TRect Rect, bool DoContent, bool Hot, bool Pressed, bool Enabled,
                        const TRect* Clip);
  uint8_t GetThemedElement(bool Enabled, bool Pressed, bool Hot) override;
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
  void CreateWnd() override;
  bool FDefault = false, FActiveDefault = false;
  TXPButtonStyle FStyle = TXPButtonStyle::xpbsWindows;
};

class TXPButtonControl : public TWinXPCustomButton {
 public:
  using TWinXPCustomButton::TWinXPCustomButton;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The shared glyph of a kind ("BBOK" ...), loaded on first use; raises EResNotFound when no
// module holds it.
vcl::TBitmap& GetKindGlyph(TBitBtnKind Kind);

class TXPCustomBitBtn : public TWinXPCustomButton {
 public:
  explicit TXPCustomBitBtn(vcl::TComponent* AOwner);
  ~TXPCustomBitBtn() override;
  vcl::TBitmap& Glyph() { return *FGlyph; }
  void SetGlyph(const vcl::TBitmap& B) { FGlyph->Assign(&B); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout V) { FLayout = V; Invalidate(); }
  int Margin() const { return FMargin; }
  void SetMargin(int V) { if (V >= -1) { FMargin = V; Invalidate(); } }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int V) { FSpacing = V; Invalidate(); }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int V);
  TBitBtnKind Kind();
  void SetKind(TBitBtnKind V);
  int GlyphImageCount() const { return static_cast<int>(FImages.size()); }
  // Width beside the caption that the button keeps for a part of its own (a drop-down arrow).
  virtual int ReservedContentWidth() const { return 0; }
  void Click() override;
 protected:
  void DrawContent(const TRect& Rect, TColor TextColor) override;
 private:
  void GlyphChanged();
  void RebuildImages();
  std::unique_ptr<vcl::TBitmap> FGlyph;
  std::vector<std::unique_ptr<vcl::TBitmap>> FImages;
  TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
  int FMargin = -1, FSpacing = 4, FNumGlyphs = 1;
  TBitBtnKind FKind = TBitBtnKind::bkCustom;
  bool FGlyphModified = false;
};

class TXPBitBtn : public TXPCustomBitBtn {
 public:
  using TXPCustomBitBtn::TXPCustomBitBtn;
};

class TXPCheckControl : public TWinXPCustomButtonControl {
 public:
  explicit TXPCheckControl(vcl::TComponent* AOwner);
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment V) { FAlignment = V; Invalidate(); }
  bool DrawFocusRect = true;
  bool Checked() { return GetChecked(); }
  void SetChecked(bool V) { DoSetChecked(V); }
  virtual void Toggle() = 0;
 protected:
  virtual bool GetChecked() = 0;
  virtual void DoSetChecked(bool V) = 0;
  virtual void DrawCaption(TColor Background, TColor TextColor);
  virtual int GetThemePart() = 0;
  virtual uint8_t GetFirstThemedElement() = 0;
  virtual TAlphaImage& GetSkinImage() = 0;
  virtual uint32_t GetFrameControlState() = 0;
  TPoint GetGlyphSize() { return {13, 13}; }
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
  void CreateWnd() override;
  vcl::TAlignment FAlignment = vcl::TAlignment::taRightJustify;
  uint8_t FSavedState = 0;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TXPCheckBox : public TXPCheckControl {
 public:
  explicit TXPCheckBox(vcl::TComponent* AOwner) : TXPCheckControl(AOwner) {}
  bool AllowGrayed = false;
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState V);
  void Toggle() override;
  void Click() override;
  bool IsModified() override { return static_cast<uint8_t>(FState) != FSavedState; }
  void SaveModifiedState() override { FSavedState = static_cast<uint8_t>(FState); }
 protected:
  bool GetChecked() override { return FState == TCheckBoxState::cbChecked; }
  void DoSetChecked(bool V) override { SetState(V ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  uint8_t GetThemedElement(bool Enabled, bool Pressed, bool Hot) override;
  int GetThemePart() override { return 3; }
  uint8_t GetFirstThemedElement() override { return 15; }
  TAlphaImage& GetSkinImage() override { return GetCheckBoxSkin(); }
  uint32_t GetFrameControlState() override;
 private:
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
  bool FInClick = false, FProgrammatic = false;
};

class TXPRadioButton : public TXPCheckControl {
 public:
  explicit TXPRadioButton(vcl::TComponent* AOwner);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int V);
  void Toggle() override { DoSetChecked(true); }
  void Click() override {}
  bool IsModified() override { return (FChecked ? 1 : 0) != FSavedState; }
  void SaveModifiedState() override { FSavedState = FChecked ? 1 : 0; }
 protected:
  bool GetChecked() override { return FChecked; }
  void DoSetChecked(bool V) override;
  void DoClick() override;
  void Loaded() override;
  void WndProc(vcl::TMessage& Message) override;
  uint8_t GetThemedElement(bool Enabled, bool Pressed, bool Hot) override;
  int GetThemePart() override { return 2; }
  uint8_t GetFirstThemedElement() override { return 7; }
  TAlphaImage& GetSkinImage() override { return GetRadioButtonSkin(); }
  uint32_t GetFrameControlState() override;
 private:
  void UncheckSiblings();
  bool FChecked = false;
  int FGroupIndex = 0;
};

// Whether a control that the focus leaves now must skip its validation: its form is closing
// (Cancel, Escape, its window closed) or the focus goes to a button that skips validation.
bool LeavingSkipsValidation(const vcl::TWinControl& Leaving);
// Whether such a control keeps what was typed into it: the focus goes to a button that keeps
// values and its form is not closing.
bool LeavingKeepsValues(const vcl::TWinControl& Leaving);

}  // namespace ui
