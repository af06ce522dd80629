// The class library's speed button: a graphic control that is pressed while the left button is
// held on it and clicks when released over it; Down is the state it draws.
#pragma once
#include "vcl/Controls.h"

namespace vcl {

enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  TButtonState State() const { return FState; }
  void SetState(TButtonState S) { if (S != FState) { FState = S; Invalidate(); } }
  bool Down() const { return FState == TButtonState::bsDown; }
  bool Flat = false;

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  TButtonState FState = TButtonState::bsUp;
  bool FDragging = false;
};

}  // namespace vcl
