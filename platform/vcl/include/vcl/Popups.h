// A pop-up window: a borderless top-most form that shows without taking the activation, so the
// control that opened it keeps the keyboard focus. Combo lists, menus and hints are pop-ups.
// While it holds the mouse capture, every press goes to it first; a press outside closes it
// and is then delivered where it was aimed.
#pragma once
#include "vcl/Forms.h"

namespace vcl {

class TPopupWindow : public TCustomForm {
 public:
  explicit TPopupWindow(TComponent* AOwner);
  // Shows the window at a screen rectangle without activating it.
  void ShowAt(const TRect& ScreenRect);
  void HidePopup();
  // Re-delivers a press that closed the pop-up to the control under it.
  static void ForwardPress(TMouseButton Button, TPoint ScreenPos, TShiftState Shift);
 protected:
  void ShowingChanged(bool Showing) override;
};

}  // namespace vcl
