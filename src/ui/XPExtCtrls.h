// The up-down of the control set: two arrow buttons that raise OnUpClick and OnDownClick,
// repeating while held.
#pragma once
#include "XPControls.h"
#include "XPScrollModel.h"

namespace ui {

// Horizontal, the default, puts the halves side by side; vertical stacks them.
enum TUpDownKind : uint8_t { udkHorizontal, udkVertical };

class TXPUpDown : public TXPCustomControl {
 public:
  explicit TXPUpDown(vcl::TComponent* AOwner);
  vcl::TNotifyEvent OnUpClick, OnDownClick;
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  TUpDownKind Kind() const { return FKind; }
  void SetKind(TUpDownKind V);
  bool FirstPressed() const { return FFirstPressed; }
  bool SecondPressed() const { return FSecondPressed; }
  bool FirstHot() const { return FFirstHot; }
  bool SecondHot() const { return FSecondHot; }
  void Click() override;

 protected:
  virtual void DoUpClick() { if (OnUpClick) OnUpClick(this); }
  virtual void DoDownClick() { if (OnDownClick) OnDownClick(this); }
  virtual void DrawButton(const vcl::TRect& Rect, bool Pressed, bool First, bool Hot);
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  // Rebuilt on every call from the kind and the current client size, so it always matches the
  // bounds.
  TXPUpDownGeometry Geometry() const { return {FKind == udkVertical, ClientWidth(), ClientHeight()}; }
  void UpdateHalves(vcl::TPoint P);
  void ResetSize();
  bool FFirstPressed = false, FFirstHot = false, FSecondPressed = false, FSecondHot = false;
  // FFirstHalf is the half of the last press or release; Click and the repeat timer use it to
  // choose up or down.
  bool FMouseInside = false, FButtonDown = false, FFirstHalf = false;
  TUpDownKind FKind = udkHorizontal;
  // Null until the first press; then owned by this control.
  vcl::TTimer* FTimer = nullptr;
  bool FFlat = false;
};

}  // namespace ui
