// Controls of the class library, windowless: graphic controls and windowed controls with
// parent and children, bounds, alignment, anchors, constraints, visibility, enabling, parent
// font and colour, message dispatch through a replaceable window procedure, mouse capture,
// painting into a device context, and the tab order.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"

namespace vcl {

class TWinControl;
class TCustomForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TCursor = int;
enum : TCursor { crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                 crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crHourGlass = -11, crNo = -18, crHandPoint = -21 };

enum TControlStyleFlag : uint32_t {
  csAcceptsControls = 1, csCaptureMouse = 2, csDesignInteractive = 4, csClickEvents = 8, csFramed = 16,
  csSetCaption = 32, csOpaque = 64, csDoubleClicks = 128, csFixedWidth = 256, csFixedHeight = 512,
  csNoDesignVisible = 1024, csReplicatable = 2048, csNoStdEvents = 4096, csDisplayDragImage = 8192,
  csReflector = 16384, csActionClient = 32768, csMenuEvents = 65536, csParentBackground = 131072
};
using TControlStyle = uint32_t;
enum TControlStateFlag : uint32_t {
  csLButtonDown = 1, csClicked = 2, csPalette = 4, csReadingState = 8, csAlignmentNeeded = 16, csFocusing = 32,
  csCreating = 64, csPaintCopy = 128, csCustomPaint = 256, csDestroyingHandle = 512, csDocking = 1024
};
using TControlState = uint32_t;

// Extended window styles a control asks for when its window is made.
enum : uint32_t { WS_EX_STATICEDGE = 0x00020000 };
struct TCreateParams {
  uint32_t ExStyle = 0;
};

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
// Key presses carry one UTF-16 code unit (a character of the basic plane, or half a pair).
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

class TSizeConstraints {
 public:
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;  // 0: no limit
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Messages: WindowProc is replaceable (subclassing); it starts as the control's WndProc.
  std::function<void(TMessage&)> WindowProc;
  virtual void WndProc(TMessage& Message);
  // What a message nobody handled gets: nothing.
  virtual void DefaultHandler(TMessage& Message) {}
  intptr_t Perform(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);
  void Dispatch(TMessage& Message) { WndProc(Message); }

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  // Asked before the control is put into AParent; raises to refuse the container.
  virtual void ValidateContainer(TWinControl* AParent) {}
  TCustomForm* GetParentForm() const;

  // Bounds
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int V) { SetBounds(FLeft, FTop, FWidth, V); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRect GetClientRect() const;
  TRect ClientRect() const { return GetClientRect(); }
  int ClientWidth() const { return GetClientRect().Width(); }
  int ClientHeight() const { return GetClientRect().Height(); }
  void SetClientSize(int W, int H);
  // Where client coordinate (0, 0) lies inside the control's own bounds (forms: below the caption).
  virtual TPoint ClientOffset() const { return {0, 0}; }
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  TPoint ClientToParent(TPoint P, const TWinControl* AParent = nullptr) const;
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign V);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors V);
  TSizeConstraints Constraints;
  void SetConstraints(const TSizeConstraints& C);

  // State
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every parent up to a showing form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  // Enabled here and in every parent.
  bool IsEnabledChain() const;
  // The control's text goes through WM_GETTEXTLENGTH/WM_GETTEXT and WM_SETTEXT, in UTF-16
  // without a code page: a control that keeps its text elsewhere answers them itself.
  std::string Caption() const { return Utf16ToUtf8(WindowText()); }  // UTF-8
  void SetCaption(const std::string& V) { SetText(V); }
  std::string Text() const { return Utf16ToUtf8(WindowText()); }
  virtual void SetText(const std::string& V);
  WideString WideCaption() const { return WindowText(); }
  WideString WindowText() const;
  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  void SetFont(const TFont& F) { FFont->Assign(&F); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool V);
  TColor Color() const { return FColor; }
  void SetColor(TColor V);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool V);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor V) { FCursor = V; }
  std::string Hint;
  // The hint a form gives while it loads goes through its translation.
  void SetHint(const std::string& V);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool V) { FShowHint = V; FParentShowHint = false; }
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool V) { FParentShowHint = V; }
  // ShowHint, taken from the parent chain while ParentShowHint.
  bool EffectiveShowHint() const;
  int HelpContext = 0;
  TControlStyle ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TControlState ControlState = 0;
  bool MouseCapture() const;
  void SetMouseCapture(bool V);

  // Painting
  virtual void Invalidate();
  void Repaint() { Invalidate(); }
  void Update() {}
  void Refresh() { Invalidate(); }
  int InvalidateCount() const { return FInvalidateCount; }
  // Paints the control (and, for windowed controls, its children) into DC with its top-left at (X, Y).
  virtual void PaintTo(HDC DC, int X, int Y);
  void BringToFront();
  void SendToBack();

  // Events
  TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;

  virtual void Click();
  virtual void DblClick() { if (OnDblClick) OnDblClick(this); }
  // The action of the control's default kind (the button's click); answers whether it did something.
  virtual bool IsWindowed() const { return false; }

 protected:
  friend class TWinControl;
  friend class TApplication;
  void Loaded() override;
  virtual void Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<intptr_t>(this)); }
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual void Resize() { if (OnResize) OnResize(this); }
  virtual bool CanResize(int& NewWidth, int& NewHeight) { return true; }
  virtual void ConstrainedResize(int& NewWidth, int& NewHeight);
  virtual void RequestAlign();
  // Paint handler of WM_PAINT: graphic controls paint through their canvas here.
  virtual void PaintControl(HDC DC) {}
  void UpdateAnchorRules();
  void FontChanged(TObject*);
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  // Anchor distances to the parent's right and bottom edges, and its client size, when last aligned.
  TPoint FAnchorOrigin;
  TPoint FOriginalParentSize;
  TAlign FAlign = TAlign::alNone;
  TAnchors FAnchors = akLeft | akTop;
  bool FVisible = true, FEnabled = true, FParentFont = true, FParentColor = true;
  bool FShowHint = false, FParentShowHint = true;
  std::string FText;
  std::unique_ptr<TFont> FFont;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  int FInvalidateCount = 0;
  bool FFontUpdating = false;

 private:
  void HandleMouse(TMessage& Message);
};

using TControlClass = TControl;

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas& Canvas() { return *FCanvas; }
 protected:
  virtual void Paint() {}
  void PaintControl(HDC DC) override;
  void WndProc(TMessage& Message) override;
  std::unique_ptr<TCanvas> FCanvas;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  bool IsWindowed() const override { return true; }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
  const std::vector<TControl*>& ControlList() const { return FControls; }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // Asked before AControl is put into this control through SetParent; raises to refuse it.
  virtual void ValidateInsert(TControl* AControl) {}
  bool ContainsControl(const TControl* Control) const;
  // The child (not nested) at a client point; with AllowDisabled also disabled ones.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = true) const;
  // The deepest visible control at a client point that takes the mouse.
  TControl* DeepControlAtPos(TPoint Pos);
  void Broadcast(TMessage& Message);
  void NotifyControls(uint32_t Msg);

  // Handles: a windowed control has one while it lies on a form (or is one); ids never repeat.
  intptr_t Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  void RecreateWnd();
  // The extended style the window was made with (CreateParams); 0 without a window. A static
  // edge is a one-pixel sunken frame outside the client area, painted on WM_NCPAINT.
  uint32_t ExStyle() const { return FExStyle; }
  TRect GetClientRect() const override;
  TPoint ClientOffset() const override;

  // Focus and tab order
  int TabOrder() const;
  void SetTabOrder(int V);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool V);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  bool DoubleBuffered = false;
  bool ParentBackground = true;
  bool Ctl3D = true;
  int BorderWidth() const { return FBorderWidth; }
  // CM_BORDERCHANGED tells the control (a form's frame may take the band).
  void SetBorderWidth(int V);

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign() { if (--FAlignLevel == 0 && FAlignNeeded) Realign(); }
  void PaintTo(HDC DC, int X, int Y) override;

 protected:
  friend class TControl;
  friend class TCustomForm;
  friend class TApplication;
  void WndProc(TMessage& Message) override;
  // Asked each time the window is made, before CreateWnd.
  virtual void CreateParams(TCreateParams& Params) {}
  virtual void CreateWnd();
  virtual void DestroyWnd();
  virtual void AdjustClientRect(TRect& Rect) { InflateRect(Rect, -FBorderWidth, -FBorderWidth); }
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // WM_PAINT: the control's face, then its graphic children.
  virtual void PaintHandler(HDC DC);
  virtual void PaintWindow(HDC DC) {}
  void PaintControls(HDC DC);
  virtual void DoEnter() { if (OnEnter) OnEnter(this); }
  virtual void DoExit() { if (OnExit) OnExit(this); }
  virtual void KeyDown(uint16_t& Key, TShiftState Shift) { if (OnKeyDown) OnKeyDown(this, Key, Shift); }
  virtual void KeyUp(uint16_t& Key, TShiftState Shift) { if (OnKeyUp) OnKeyUp(this, Key, Shift); }
  virtual void KeyPress(char16_t& Key) { if (OnKeyPress) OnKeyPress(this, Key); }
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  void CreateHandleTree();
  void DestroyHandleTree();
  std::vector<TControl*> FControls;
  intptr_t FHandle = 0;
  uint32_t FExStyle = 0;
  bool FTabStop = false;
  int FBorderWidth = 0;
  int FAlignLevel = 0;
  bool FAlignNeeded = false;
  bool FAligning = false;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas& Canvas() { return *FCanvas; }
 protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;
  std::unique_ptr<TCanvas> FCanvas;
};

// Controls that hold the caption accelerator "&X": answers whether CharCode is that letter.
bool IsAccel(char16_t CharCode, const std::string& Caption);
// WM_GETTEXTLENGTH / WM_GETTEXT answers for a text held as UTF-8 (WParam: room in UTF-16 units
// with the terminating zero; LParam: the buffer); WM_SETTEXT's text (LParam: zero-terminated UTF-16).
intptr_t AnswerGetText(const std::string& Text, TMessage& Message);
std::string SetTextParam(const TMessage& Message);
// Finds the control of a handle, nullptr for none or a destroyed one.
TWinControl* FindControl(intptr_t Handle);
// Changes system colours as the system does: stores them, sends WM_SYSCOLORCHANGE to every
// top-level window (a windowed control without a parent that has a handle), in the order the
// handles were made, and repaints them.
void SetSysColors(std::initializer_list<std::pair<int, COLORREF>> Colors);

}  // namespace vcl
