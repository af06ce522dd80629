// Forms, frames, the screen with its monitors, the application object (message queue, idle,
// hooks, timers on a clock, caret, clipboard, hints, exceptions, modal loops) and the backend
// interface that a headless test backend or a desktop backend plugs into.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

class THintWindow;
using TModalResult = int;
enum : TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                      mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10 };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = uint8_t;
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                       poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class EModalLoopUnanswered : public EInvalidOperation {
 public:
  using EInvalidOperation::EInvalidOperation;
  const char* ClassName() const override { return "EModalLoopUnanswered"; }
};

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Forms are built in code between these two: components created in between are loading,
  // and each gets Loaded when the bracket ends (the form last); then the loaded hook runs.
  void BeginFormLoading();
  void EndFormLoading();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle V);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons V) { FBorderIcons = V; Invalidate(); }
  TPosition Position = TPosition::poDesigned;
  TWindowState WindowState = TWindowState::wsNormal;
  bool KeyPreview = false;
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult V) { FModalResult = V; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* C);
  // The control that has (or is about to get) the keyboard focus.
  TWinControl* FocusedControl() const { return FFocusedControl; }
  bool SetFocusedControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  bool Active() const { return FActive; }
  bool Modal() const { return FModal; }
  TPoint ClientOffset() const override;
  TRect GetClientRect() const override;
  // Caption bar height and frame width of the border style (the stand-in's own frame).
  int CaptionHeight() const;
  int FrameWidth() const;
  // Whether the frame has sizing edges: those of a sizeable border style, or a dialog frame
  // given them. A desktop window of such a form can be resized.
  virtual bool HasSizingBorder() const;
  // The edge being dragged (HTLEFT .. HTBOTTOMRIGHT), 0 when none.
  intptr_t SizingEdge() const { return FSizingEdge; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Non-client road: the frame's insets come from WM_NCCALCSIZE, asked again when the size or
  // the frame changes; FrameChanged asks again for the current size (a frame handler was put
  // in or taken out).
  void FrameChanged();
  // The window region: outside it nothing of the form shows or takes the mouse. Null: the
  // whole rectangle.
  void SetWindowRgn(std::unique_ptr<TRegion> Region, bool Redraw);
  const TRegion* WindowRgn() const { return FWindowRgn.get(); }
  // Whether the frame is drawn active (WM_NCACTIVATE).
  bool NCActive() const { return FNCActive; }
  // A frame drawn by the form itself: on a desktop, an undecorated window shows the whole form.
  bool OwnFrame = false;
  // After SC_CONTEXTHELP: the next press sends WM_HELP for the control under it.
  bool ContextHelpMode() const { return FContextHelpMode; }
  // Whether a screen point lies on the form (inside its rectangle and region).
  bool ContainsScreenPoint(TPoint P) const;

  virtual void Show();
  virtual void Close();
  virtual bool CloseQuery();
  virtual int ShowModal();
  void Release();

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  using TShortCutEvent = std::function<void(TObject* Sender, uint16_t Key, TShiftState Shift, bool& Handled)>;
  TShortCutEvent OnShortCut;

  void PaintTo(HDC DC, int X, int Y) override;
  // Renders the whole form, frame included, into a new image.
  std::unique_ptr<TDC> Render();

 protected:
  friend class TApplication;
  friend class TControl;
  friend class TWinControl;
  void WndProc(TMessage& Message) override;
  virtual void DoShow() { if (OnShow) OnShow(this); }
  virtual void DoHide() { if (OnHide) OnHide(this); }
  virtual void DoCreate() { if (OnCreate) OnCreate(this); }
  // Runs when the loading bracket ends, after Loaded and before OnCreate (construction steps of
  // a form class that follow the reading of the form).
  virtual void AfterLoading() {}
  virtual void DoClose(TCloseAction& Action) { if (OnClose) OnClose(this, Action); }
  // CM_SHOWINGCHANGED: the form becomes visible or hidden.
  virtual void ShowingChanged(bool Showing);
  virtual void PaintFrame(HDC DC);
  void CloseModal();
  void CreateWnd() override;
  // The stand-in's own frame: hit test, caption drag and caption buttons.
  intptr_t DefaultHitTest(TPoint ScreenPos) const;
  void DefaultNCMouse(TMessage& Message);
  void SizeToEdgeAt(TPoint ScreenPos);
  void RecalcNonClient(int AWidth, int AHeight);
  TRect FNCInsets;  // left, top, right, bottom widths of the frame
  std::unique_ptr<TRegion> FWindowRgn;
  bool FNCActive = false, FContextHelpMode = false, FDragging = false, FInWindowPos = false;
  intptr_t FNCDown = 0;  // the caption button pressed (HTCLOSE, HTHELP), 0 for none
  TPoint FDragOffset;
  intptr_t FSizingEdge = 0;
  TRect FSizeStart;  // the bounds when the edge was pressed
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  TWinControl* FFocusWindow = nullptr;  // the control that got WM_SETFOCUS last
  bool FActive = false;
  bool FModal = false;
  bool FModalDisabled = false;  // disabled only while a modal form above it is shown
  bool FShowing = false;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// A frame: a container built like a form and placed on one.
class TCustomFrame : public TWinControl {
 public:
  explicit TCustomFrame(TComponent* AOwner);
 protected:
  void PaintWindow(HDC DC) override;
};
class TFrame : public TCustomFrame {
 public:
  using TCustomFrame::TCustomFrame;
};

// ---- Screen --------------------------------------------------------------------------------
struct TMonitor {
  int MonitorNum = 0;
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};
enum class TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

class TScreen {
 public:
  const std::vector<TMonitor>& Monitors() const { return FMonitors; }
  int MonitorCount() const { return static_cast<int>(FMonitors.size()); }
  void SetMonitors(std::vector<TMonitor> Monitors);
  const TMonitor* MonitorFromPoint(TPoint P, TMonitorDefaultTo Default = TMonitorDefaultTo::mdNearest) const;
  const TMonitor* MonitorFromRect(const TRect& R, TMonitorDefaultTo Default = TMonitorDefaultTo::mdNearest) const;
  const TMonitor* PrimaryMonitor() const;
  TRect DesktopRect() const;
  int Width() const;
  int Height() const;
  // Forms in z-order, topmost first.
  const std::vector<TCustomForm*>& Forms() const { return FForms; }
  TCustomForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const;
  TCursor Cursor = crDefault;
  // The cursor shown now: Cursor when set, else the control under the pointer's.
  TCursor CurrentCursor() const;
  int PixelsPerInch = 96;
  // Renders every visible form (bottom first) onto a desktop-sized image.
  std::unique_ptr<TDC> Render() const;

 private:
  friend class TCustomForm;
  friend class TApplication;
  void AddForm(TCustomForm* F);
  void RemoveForm(TCustomForm* F);
  void BringToFront(TCustomForm* F);
  std::vector<TMonitor> FMonitors = {{0, {0, 0, 1280, 1024}, {0, 0, 1280, 994}, true}};
  std::vector<TCustomForm*> FForms;
  TCustomForm* FActiveForm = nullptr;
};

// ---- Backends ------------------------------------------------------------------------------
// What the application needs of a desktop: time, waiting for input, the clipboard, showing
// forms. The headless backend has a virtual clock and no input of its own.
class TBackend {
 public:
  virtual ~TBackend() = default;
  virtual const char* Name() const = 0;
  // Milliseconds on the backend's clock.
  virtual uint64_t Now() const = 0;
  // Waits for input and delivers it through the application; False when none can come.
  virtual bool WaitForInput() = 0;
  virtual void FormShown(TCustomForm* Form) {}
  virtual void FormHidden(TCustomForm* Form) {}
  virtual void Invalidated(TControl* Control) {}
  virtual std::string GetClipboardText() { return FClipboard; }
  virtual void SetClipboardText(const std::string& Text) { FClipboard = Text; }
  virtual bool HasClipboardText() { return !FClipboard.empty(); }
 protected:
  std::string FClipboard;
};

class THeadlessBackend : public TBackend {
 public:
  const char* Name() const override { return "headless"; }
  uint64_t Now() const override { return FNow; }
  bool WaitForInput() override { return false; }
  void SetNow(uint64_t Ms) { FNow = Ms; }
 private:
  uint64_t FNow = 0;
};

// ---- Timers --------------------------------------------------------------------------------
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned V);
  TNotifyEvent OnTimer;
 private:
  void UpdateTimer();
  bool FEnabled = true;
  unsigned FInterval = 1000;
  uintptr_t FTimerId = 0;
};

// ---- Clipboard -----------------------------------------------------------------------------
class TClipboard {
 public:
  std::string AsText() const;  // UTF-8
  void SetAsText(const std::string& Text);
  bool HasText() const;
  void Clear() { SetAsText(""); }
};
TClipboard& Clipboard();

// ---- Application ---------------------------------------------------------------------------
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint CursorPos;
  int HintMaxWidth = 0;
  int HideTimeout = 0;
};
using TShowHintEvent = std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
// A hook sees every message the application routes (input and posted); True consumes it.
using TMessageHook = std::function<bool(TControl* Target, TMessage& Message)>;
using TModalHook = std::function<bool(TCustomForm& Form)>;

struct TCaret {
  TWinControl* Owner = nullptr;
  int Width = 0, Height = 0;
  TPoint Pos;
  int HideCount = 1;  // visible while 0
  bool BlinkOn = true;  // the phase of the blink
  bool Visible() const { return Owner && HideCount == 0; }
  // Whether it shows now: visible and in the shown phase of its blink.
  bool Drawn() const { return Visible() && BlinkOn; }
};

class TApplication {
 public:
  TApplication();
  ~TApplication();

  TBackend& Backend() { return *FBackend; }
  // Takes the backend; nullptr goes back to a new headless one.
  void SetBackend(std::unique_ptr<TBackend> Backend);
  uint64_t Now() const { return FBackend->Now(); }

  std::string Title = "Application";
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* F) { FMainForm = F; }
  bool Terminated() const { return FTerminated; }
  void Terminate() { FTerminated = true; }
  // The message loop of a desktop backend: input until the main form closes or Terminate;
  // exceptions raised by handlers go to HandleException.
  void Run();
  // Handles what is pending and waits for input once; False when no input can come.
  bool HandleMessage();

  // Message queue: posted messages wait until the queue is processed; a message for a
  // control destroyed meanwhile is dropped.
  void PostMessage(TControl* Target, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);
  // Handles every posted message, then runs idle once; True when something was handled.
  bool ProcessMessages();
  bool HasPendingMessages() const { return !FQueue.empty(); }
  // Routes a message through the hooks to the target's window procedure.
  intptr_t SendRouted(TControl* Target, uint32_t Msg, intptr_t WParam, intptr_t LParam);
  void HookMessages(const void* Owner, TMessageHook Hook);
  void UnhookMessages(const void* Owner);
  TNotifyEvent OnIdle;
  void DoIdle();

  // Timers on the backend's clock, keyed by target and id: two controls may use the same id.
  // SetTimer answers the id (a fresh one for 0) and restarts a timer of the same key.
  uintptr_t SetTimer(TControl* Target, uintptr_t Id, unsigned Interval, std::function<void()> Callback = nullptr);
  void KillTimer(TControl* Target, uintptr_t Id);
  // A timer without a target (fresh ids are never reused).
  void KillTimer(uintptr_t Id) { KillTimer(nullptr, Id); }
  bool HasTimer(TControl* Target, uintptr_t Id) const;
  // Fires every timer due at or before Now, in order of their due time; answers how many fired.
  int FireTimers();
  size_t TimerCount() const { return FTimers.size(); }
  // The earliest due time of a timer, UINT64_MAX without one.
  uint64_t NextTimerDue() const;
  // When a backend waiting for input must wake up next: the earliest timer, or the moment a
  // hint shows or hides; UINT64_MAX when only input can change anything.
  uint64_t NextWakeDue() const;

  // Input from a backend or a test driver; positions are screen coordinates.
  void MouseMove(TPoint ScreenPos, TShiftState Shift = 0);
  void MouseDown(TMouseButton Button, TPoint ScreenPos, TShiftState Shift = 0);
  void MouseUp(TMouseButton Button, TPoint ScreenPos, TShiftState Shift = 0);
  void MouseWheel(int Delta, TPoint ScreenPos, TShiftState Shift = 0);
  // A key press is one press: True when the key was taken as a dialog key, a child key or a
  // shortcut, and then the character it produces must not follow (the caller drops it).
  bool KeyDown(uint16_t Key, TShiftState Shift = 0);
  // Reaches the form only when its key-down went to that form: the release of a key that
  // closed a message box does not act again in the form below.
  void KeyUp(uint16_t Key, TShiftState Shift = 0);
  void KeyChar(char16_t Ch, TShiftState Shift = 0);
  void TypeText(const std::string& Utf8);
  TPoint CursorPos() const { return FCursorPos; }
  // Whether a key is held: keys between their KeyDown and KeyUp, and the shift keys of the
  // last input's shift state.
  bool IsKeyDown(uint16_t Key) const;
  TControl* ControlUnderMouse() const { return FMouseControl; }
  TControl* CaptureControl() const { return FCapture; }
  void SetCaptureControl(TControl* C);
  // The focused windowed control of the active form.
  TWinControl* FocusedControl() const;
  int DoubleClickTime = 500;

  // Hints
  TShowHintEvent OnShowHint;
  int HintPause = 500;
  bool ShowHint = true;
  int HintHidePause = 2500;
  // Makes the hint window (a THintWindow when unset); the start-up hooks set their own.
  std::function<THintWindow*()> HintWindowClass;
  const std::string& CurrentHint() const { return FHint; }
  TControl* HintControl() const { return FHintControl; }
  // The hint window while a hint shows, else nullptr.
  THintWindow* HintWindow() const;
  void CancelHint();

  // Exceptions raised by handlers of routed input go here (OnException, else standard error).
  TExceptionEvent OnException;
  void HandleException(TObject* Sender, const std::exception& E);

  // Modal loops: the hook answers a loop that no input can reach (tests); a loop that nothing
  // answers raises EModalLoopUnanswered at once.
  TModalHook ModalHook;
  int ModalLevel() const { return FModalLevel; }
  void RunModalLoop(TCustomForm& Form);
  // Hook points of the module: a form about to become visible (True: handled, not shown the
  // usual way), control insertion, and strings read while a form loads.
  std::function<bool(TCustomForm& Form)> OnFormShowing;
  std::function<void(TWinControl& Parent, TControl& Control)> OnControlInserted;
  std::function<std::string(TComponent& Instance, const std::string& Property, const std::string& Value)> OnTranslateString;
  // Strings of a named part of a component that is no component itself (a grid's column or band):
  // looked up under the part's name, with Holder's form or frame.
  std::function<std::string(TComponent& Holder, const std::string& Part, const std::string& Property,
                            const std::string& Value)>
      OnTranslatePartString;
  // The window whose dialog keys a host asked the message loop to process (0: none). The
  // stand-in's loop handles the dialog keys of its own forms itself, so the value is only kept.
  intptr_t DialogHandle = 0;

  // Caret: drawn inverted over its owner's client area. A visible caret blinks on a timer of
  // the backend's clock, shown again at every move; after CaretBlinkTimeout without a move it
  // stays shown and the timer stops.
  void CreateCaret(TWinControl* Owner, int Width, int Height);
  void DestroyCaret();
  void SetCaretPos(int X, int Y);
  void ShowCaret(TWinControl* Owner);
  void HideCaret(TWinControl* Owner);
  const TCaret& Caret() const { return FCaret; }
  unsigned CaretBlinkTime = 530;
  unsigned CaretBlinkTimeout = 10000;

  // Internal bookkeeping of controls.
  void ControlDestroyed(TControl* C);
  void FormVisibilityChanged(TCustomForm* F, bool Visible);
  void ActivateForm(TCustomForm* F);

 private:
  struct Posted { TControl* Target; uint64_t Serial; uint32_t Msg; intptr_t WParam, LParam; };
  struct Timer { uintptr_t Id; TControl* Target; unsigned Interval; uint64_t Due; std::function<void()> Callback; uint64_t Serial; };
  TControl* TargetAt(TPoint ScreenPos, TCustomForm** Form = nullptr) const;
  // The control whose hint the pointer asks for: the deepest one under it, a disabled one too.
  TControl* HintTargetAt(TPoint ScreenPos) const;
  void UpdateMouseControl(TPoint ScreenPos);
  void DeliverMouse(uint32_t Msg, TPoint ScreenPos, TShiftState Shift, intptr_t Extra = 0);
  bool DeliverNonClient(uint32_t ClientMsg, TPoint ScreenPos);
  TCustomForm* FNCForm = nullptr;  // the form whose frame the pointer is over
  void CheckHint();
  std::unique_ptr<TBackend> FBackend;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::deque<Posted> FQueue;
  std::vector<std::pair<const void*, TMessageHook>> FHooks;
  std::vector<Timer> FTimers;
  uintptr_t FNextTimerId = 0x10000;
  uint64_t FTimerSerial = 0;
  TPoint FCursorPos{-1, -1};
  std::vector<uint16_t> FKeysDown;
  std::vector<std::pair<uint16_t, const TCustomForm*>> FKeyDownForms;  // compared only
  TShiftState FLastShift = 0;
  TControl* FMouseControl = nullptr;
  TControl* FHintTarget = nullptr;
  TControl* FCapture = nullptr;
  TControl* FLastDownControl = nullptr;
  TMouseButton FLastDownButton = TMouseButton::mbLeft;
  uint64_t FLastDownTime = 0;
  TPoint FLastDownPos;
  bool FHasLastDown = false;
  std::string FHint;
  TControl* FHintControl = nullptr;
  THintWindow* FHintWindow = nullptr;
  uint64_t FHintShownAt = 0;
  int FHintHideTimeout = 0;
  bool FHintTimedOut = false;
  bool FHintLookedFor = false;  // the pointer rested and no hint was there to show
  uint64_t FMouseRestSince = 0;
  int FModalLevel = 0;
  TCaret FCaret;
  uintptr_t FCaretTimer = 0;
  uint64_t FCaretMovedAt = 0;
  void RestartCaretBlink();
  void CaretBlink();
};

// The process's application and screen objects.
TApplication& Application();
// A string given to Instance while it loads, as the translation hook answers it; Property names
// the string ("Caption", "Hint", "Text", "Items", ...). Outside loading, the string itself.
std::string LoadingString(TComponent& Instance, const std::string& Property, const std::string& Value);
// The same for a string of the part Part of Holder while Holder loads.
std::string LoadingPartString(TComponent& Holder, const std::string& Part, const std::string& Property,
                              const std::string& Value);
TScreen& Screen();

}  // namespace vcl
