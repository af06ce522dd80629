// The flat bitmap push button: a one-pixel frame and a fill per mouse state, and a bitmap
// per state; the same in every look.
#pragma once
#include <memory>

#include "XPControls.h"

namespace ui {

// The state passed to OnMouseHover through DoMouseHover: msEntered or msLeaved.
enum class TMouseState { msEntered, msLeaved };
using TXPMouseHoverEvent = std::function<void(vcl::TObject* Sender, TMouseState State)>;

class TXPCustomButton : public TXPCustomControl {
 public:
  explicit TXPCustomButton(vcl::TComponent* AOwner);
  vcl::TAlignment Alignment() const { return FAlignment; }
  // Each setter of this form repaints only when the value really changes, so assigning the current
  // value again costs no repaint.
  void SetAlignment(vcl::TAlignment V) { if (V != FAlignment) { FAlignment = V; Invalidate(); } }
  // A plain field: changing it does not repaint the button.
  bool CanBeDown = false;
  bool Down() const { return FDown; }
  void SetDown(bool V) { if (V != FDown) { FDown = V; Invalidate(); } }
  TColor DownColor = vcl::clBtnFace;
  TColor FrameColor = vcl::clWindowFrame, HotColor = 0x00D2BDB6, HotFrameColor = 0x006A240A, PressedColor = 0x00B59285;
  void SetFrameColor(TColor V) { if (V != FrameColor) { FrameColor = V; Invalidate(); } }
  TXPMouseHoverEvent OnMouseHover;
  uint8_t MouseState() const { return FMouseState; }
  bool Pressing() const { return FPressing; }
  bool MultilineCaption() const { return FMultiline; }
  void SetMultilineCaption(bool V) { if (V != FMultiline) { FMultiline = V; Invalidate(); } }
  bool OnlyDrawBitmap() const { return FOnlyDrawBitmap; }
  void SetOnlyDrawBitmap(bool V) { if (V != FOnlyDrawBitmap) { FOnlyDrawBitmap = V; Invalidate(); } }
  bool Cancel = false;
  bool Default() const { return FDefault; }
  void SetDefault(bool V);
  vcl::TModalResult ModalResult = vcl::mrNone;
  bool Active() const { return FActive; }
  bool ShiftOnPress() const { return FShiftOnPress; }
  void SetShiftOnPress(bool V) { if (V != FShiftOnPress) { FShiftOnPress = V; Invalidate(); } }
  void Click() override;
  static bool IsDarkColor(TColor C);
  static bool IsLightColor(TColor C);
 protected:
  virtual void DoMouseHover(TMouseState State) { if (OnMouseHover) OnMouseHover(this, State); }
  // Each concrete button draws its own bitmap; TXPButton does it from FBitmaps.
  virtual void DrawBitmap(const TRect& Rect) = 0;
  // Takes the rectangle by non-const reference, so an override can change the area before drawing;
  // the default leaves it as it is.
  virtual void BeforePaint(TRect& Rect) {}
  void DrawCaption(TRect Rect);
  // Repaints only on a real change, like the public setters.
  void SetMouseState(uint8_t S) { if (S != FMouseState) { FMouseState = S; Invalidate(); } }
  void UpdateMouseState();
  void Paint() override;
  void CreateWnd() override;
  void WndProc(vcl::TMessage& Message) override;
  vcl::TAlignment FAlignment = vcl::TAlignment::taCenter;
  bool FDown = false, FPressing = false, FMultiline = false, FOnlyDrawBitmap = false, FDefault = false, FActive = false;
  bool FShiftOnPress = true;
  uint8_t FMouseState = 0;
};

class TXPButton : public TXPCustomButton {
 public:
  explicit TXPButton(vcl::TComponent* AOwner);
  ~TXPButton() override;
  // These accessors dereference their FBitmaps entry without a check, so each of the six entries
  // must hold a bitmap whenever they are called.
  vcl::TBitmap& Bitmap() { return *FBitmaps[0]; }
  vcl::TBitmap& DownBitmap() { return *FBitmaps[1]; }
  vcl::TBitmap& HotBitmap() { return *FBitmaps[2]; }
  vcl::TBitmap& PressedBitmap() { return *FBitmaps[3]; }
  vcl::TBitmap& DarkBitmap() { return *FBitmaps[4]; }
  vcl::TBitmap& LightBitmap() { return *FBitmaps[5]; }
  vcl::TBitmap* GetStateBitmap();
  // The grey copy of a disabled button's bitmap (pixels of the transparent colour kept).
  static void MakeGrayBitmap(vcl::TBitmap& Bitmap, TColor Transparent);
 protected:
  void DrawBitmap(const TRect& Rect) override;
  void DrawCenteredBitmap(vcl::TBitmap& B, const TRect& Rect);
 private:
  // The six state bitmaps, indexed 0 to 5 in the order of the accessors above; the button owns
  // them, and unique_ptr frees them with it.
  std::unique_ptr<vcl::TBitmap> FBitmaps[6];
};

}  // namespace ui
