/*
 * Drives the application without a screen for tests. It installs a THeadlessBackend whose clock it
 * sets, injects mouse and key input through Application at screen points, and answers modal forms
 * with queued handlers. FButtons holds the mouse buttons currently down and goes with every mouse
 * event as shift state. Advance moves the clock to each due timer in turn.
 */
#include "vcl/TestDriver.h"

namespace vcl {

TTestDriver::TTestDriver() {
  auto b = std::make_unique<THeadlessBackend>();
  // Application owns the backend; the raw pointer is kept for setting the clock.
  FBackend = b.get();
  Application().SetBackend(std::move(b));
  // Each modal form is counted in FModalSeen. If a handler is queued, the oldest one runs on the
  // form and true is returned; with none queued, the hook returns false.
  Application().ModalHook = [this](TCustomForm& Form) {
    ++FModalSeen;
    if (FModal.empty()) return false;
    auto h = std::move(FModal.front());
    FModal.pop_front();
    h(Form);
    return true;
  };
}

TTestDriver::~TTestDriver() {
  // The hook captures this, so it is cleared before the driver goes away.
  Application().ModalHook = nullptr;
  Application().SetCaptureControl(nullptr);
}

TPoint TTestDriver::CentreOf(const TControl& Control) {
  TRect c = Control.ClientRect();
  return Control.ClientToScreen({(c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2});
}

void TTestDriver::MoveTo(TPoint P) { Application().MouseMove(P, FButtons); }
void TTestDriver::MoveTo(TControl& Control) { MoveTo(CentreOf(Control)); }
void TTestDriver::MoveTo(TControl& Control, TPoint ClientPos) { MoveTo(Control.ClientToScreen(ClientPos)); }

static TShiftState ButtonBit(TMouseButton B) {
  return B == TMouseButton::mbLeft ? ssLeft : B == TMouseButton::mbRight ? ssRight : ssMiddle;
}

void TTestDriver::Press(TMouseButton Button) {
  FButtons |= ButtonBit(Button);
  // The shift state passed leaves out the button being pressed, while FButtons keeps it for later
  // moves.
  Application().MouseDown(Button, Application().CursorPos(), FButtons & ~ButtonBit(Button));
}

void TTestDriver::Release(TMouseButton Button) {
  FButtons &= ~ButtonBit(Button);
  Application().MouseUp(Button, Application().CursorPos(), FButtons);
}

void TTestDriver::Click(TControl& Control) {
  MoveTo(Control);
  Press();
  Release();
}

void TTestDriver::Click(TControl& Control, TPoint ClientPos) {
  MoveTo(Control, ClientPos);
  Press();
  Release();
}

void TTestDriver::DoubleClick(TControl& Control) {
  Click(Control);
  // The second press and release happen at the same point as the first click.
  Press();
  Release();
}

void TTestDriver::Wheel(int Delta) { Application().MouseWheel(Delta, Application().CursorPos(), FButtons); }

void TTestDriver::PressKey(uint16_t Key, TShiftState Shift) {
  Application().KeyDown(Key, Shift);
  Application().KeyUp(Key, Shift);
}

int TTestDriver::Advance(unsigned Milliseconds) {
  const uint64_t end = FBackend->Now() + Milliseconds;
  int fired = 0;
  // Step to each due time in turn, so that every timer sees the clock at its own moment.
  for (;;) {
    uint64_t due = Application().NextTimerDue();
    if (due > end) break;
    // max keeps the clock from going back when a timer is already overdue. Example: at 1000,
    // Advance(250) with timers due at 1100 and 1200 sets the clock to 1100, then 1200, then 1250.
    FBackend->SetNow(std::max(due, FBackend->Now()));
    fired += Application().FireTimers();
    Application().ProcessMessages();
  }
  FBackend->SetNow(end);
  fired += Application().FireTimers();
  Application().ProcessMessages();
  return fired;
}

void TTestDriver::OnNextModal(std::function<void(TCustomForm& Form)> Handler) { FModal.push_back(std::move(Handler)); }

void TTestDriver::RenderToPNG(TCustomForm& Form, const std::string& FileName) { Form.Render()->SaveToPNG(FileName); }
void TTestDriver::RenderScreenToPNG(const std::string& FileName) { Screen().Render()->SaveToPNG(FileName); }

}  // namespace vcl
