/*
 * Draws a push-style button and tracks a left-button press: pressing sets it down, moving while
 * held shows it down only inside the client area, and releasing inside fires Click. Disabling or
 * enabling the control resets its state.
 */
#include "vcl/Buttons.h"

namespace vcl {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 23, 22);
  ControlStyle = csCaptureMouse | csDoubleClicks;
}

void TSpeedButton::Paint() {
  TRect r = ClientRect();
  HDC dc = Canvas().Handle();
  uint32_t state = DFCS_BUTTONPUSH;
  if (FState == TButtonState::bsDown) state |= DFCS_PUSHED;
  if (!Enabled()) state |= DFCS_INACTIVE;
  dc->DrawFrameControl(r, DFC_BUTTON, state);
}

void TSpeedButton::WndProc(TMessage& M) {
  if (M.Msg == CM_ENABLEDCHANGED) {
    FState = Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled;
    Invalidate();
  }
  TGraphicControl::WndProc(M);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button == TMouseButton::mbLeft && Enabled()) {
    FDragging = true;
    SetState(TButtonState::bsDown);
  }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // Dragging outside the button shows it raised without ending the press.
  if (FDragging) SetState(ClientRect().Contains({X, Y}) ? TButtonState::bsDown : TButtonState::bsUp);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Whether this is a click is decided before the state resets; Click runs after the base MouseUp.
  bool click = FDragging && ClientRect().Contains({X, Y});
  if (FDragging) {
    FDragging = false;
    SetState(Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled);
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (click) Click();
}

}  // namespace vcl
