// Drives the headless backend from a test: mouse, keys and text go in as a user's would, the
// virtual clock advances timers, modal loops are answered by queued handlers (a loop that
// nothing answers fails at once), and forms or the screen render to PNG.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "vcl/Forms.h"

namespace vcl {

// A line of text as a device context draws it, for tests that check no text is cut: its box
// (advance width by font height) and the bounds of the clip, both in device pixels; Inside
// when the whole box lies in the clip region. Rotated text is not reported.
struct TTextRun {
  std::u16string Text;
  TRect Box, ClipBounds;
  bool Inside = true;
  const TDC* DC = nullptr;
};
// Called for every line drawn while set; empty in the product.
extern std::function<void(const TTextRun&)> TextRunHook;

class TTestDriver {
 public:
  // Installs a fresh headless backend and the modal hook; the destructor removes the hook.
  TTestDriver();
  ~TTestDriver();
  TTestDriver(const TTestDriver&) = delete;
  TTestDriver& operator=(const TTestDriver&) = delete;

  THeadlessBackend& Backend() { return *FBackend; }

  // Mouse, in screen coordinates or at a point of a control's client area (its centre by default).
  void MoveTo(TPoint ScreenPos);
  void MoveTo(TControl& Control);
  void MoveTo(TControl& Control, TPoint ClientPos);
  void Press(TMouseButton Button = TMouseButton::mbLeft);
  void Release(TMouseButton Button = TMouseButton::mbLeft);
  void Click(TControl& Control);
  void Click(TControl& Control, TPoint ClientPos);
  void DoubleClick(TControl& Control);
  void Wheel(int Delta);
  static TPoint CentreOf(const TControl& Control);

  // Keys and text go to the active form's focused control.
  void KeyDown(uint16_t Key, TShiftState Shift = 0) { Application().KeyDown(Key, Shift); }
  void KeyUp(uint16_t Key, TShiftState Shift = 0) { Application().KeyUp(Key, Shift); }
  void PressKey(uint16_t Key, TShiftState Shift = 0);
  void Type(const std::string& Utf8) { Application().TypeText(Utf8); }
  void Char(char16_t Ch, TShiftState Shift = 0) { Application().KeyChar(Ch, Shift); }

  // Moves the virtual clock on, firing each timer at its own due time; answers how many fired.
  int Advance(unsigned Milliseconds);
  uint64_t Now() const { return FBackend->Now(); }
  // Handles the posted messages.
  void ProcessMessages() { Application().ProcessMessages(); }

  // The next modal loop that starts is handed to Handler (which answers it, typically by
  // clicking a button or setting ModalResult). Handlers are used in the order queued.
  void OnNextModal(std::function<void(TCustomForm& Form)> Handler);
  size_t PendingModalHandlers() const { return FModal.size(); }
  int ModalLoopsSeen() const { return FModalSeen; }

  // PNG renders.
  static void RenderToPNG(TCustomForm& Form, const std::string& FileName);
  static void RenderScreenToPNG(const std::string& FileName);

 private:
  THeadlessBackend* FBackend;
  std::deque<std::function<void(TCustomForm&)>> FModal;
  int FModalSeen = 0;
  TShiftState FButtons = 0;
};

}  // namespace vcl
