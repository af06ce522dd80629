/*
 * Implements the control tree. TControl keeps bounds, visibility, text, font and color and reacts
 * to its messages. TWinControl owns an ordered child list and adds handles, alignment, anchoring,
 * focus, keyboard routing and painting. TGraphicControl and TCustomControl paint through a canvas.
 * Every message goes through Perform into the replaceable WindowProc, which defaults to WndProc;
 * each derived WndProc handles what it knows and passes the rest to its base. A parent's child
 * list gives the z-order, with later entries on top, and also the tab order. Handles come from a
 * counter and are kept in a process-wide table.
 */
#include "vcl/Controls.h"

#include <algorithm>
#include <unordered_map>

#include "vcl/Forms.h"

namespace vcl {

namespace {
// Function-local static map from handle to control. CreateHandleTree adds entries and
// DestroyHandleTree removes them, so a destroyed handle no longer resolves.
std::unordered_map<intptr_t, TWinControl*>& HandleTable() {
  static std::unordered_map<intptr_t, TWinControl*> table;
  return table;
}
// The first call returns 0x104, then 0x108, and so on. Handles only grow and are never reused, and
// none is 0, so an FHandle of 0 means no handle.
intptr_t NextHandle() {
  static intptr_t next = 0x100;
  return next += 4;
}
}  // namespace

TWinControl* FindControl(intptr_t Handle) {
  auto& t = HandleTable();
  auto it = t.find(Handle);
  return it == t.end() ? nullptr : it->second;
}

// The colors are stored first, then each top-level control is notified. Handles are collected
// before any handler runs, because handlers may change the table. They are sorted, so windows are
// told in creation order.
void SetSysColors(std::initializer_list<std::pair<int, COLORREF>> Colors) {
  for (const auto& [index, value] : Colors) SetSysColor(index, value);
  std::vector<intptr_t> topLevel;
  for (const auto& [handle, control] : HandleTable())
    if (!control->Parent()) topLevel.push_back(handle);
  std::sort(topLevel.begin(), topLevel.end());
  for (intptr_t h : topLevel) {
    // A handler may destroy windows: each is looked up again before it is told.
    TWinControl* w = FindControl(h);
    if (!w) continue;
    w->Perform(WM_SYSCOLORCHANGE);
    if ((w = FindControl(h)) && w->Visible()) w->Invalidate();
  }
}

// Only the first single '&' counts. A doubled '&&' is skipped as a literal ampersand, and a '&' in
// the last position is never examined. ASCII letters compare without case: "Save &As" matches 'a'.
// "A&&B" has no marker and matches nothing.
bool IsAccel(char16_t CharCode, const std::string& Caption) {
  WideString w = Utf8ToUtf16(Caption);
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i] != u'&') continue;
    if (w[i + 1] == u'&') { ++i; continue; }
    char16_t a = w[i + 1], b = CharCode;
    if (a < 128) a = static_cast<char16_t>(std::toupper(a));
    if (b < 128) b = static_cast<char16_t>(std::toupper(b));
    return a == b;
  }
  return false;
}

// ---- TControl ----------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // Perform always goes through WindowProc, so replacing this member intercepts every message
  // before WndProc sees it.
  WindowProc = [this](TMessage& M) { WndProc(M); };
  FFont->OnChange = [this](TObject* s) { FontChanged(s); };
  // A control created by an owner that is still loading starts loading too, so Realign and
  // parent-derived settings wait for Loaded.
  if (AOwner && AOwner->IsLoading()) SetComponentState(ComponentState() | csLoading);
}

// The application forgets the control before it leaves its parent's list.
TControl::~TControl() {
  Application().ControlDestroyed(this);
  if (FParent) FParent->RemoveControl(this);
}

// Result starts at 0, which is what a message nobody answers returns.
intptr_t TControl::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  WindowProc(m);
  return m.Result;
}

// Parent font and color are applied only now, when the parent is known. FFontUpdating stops the
// copy from clearing FParentFont in FontChanged.
void TControl::Loaded() {
  TComponent::Loaded();
  if (FParentFont && FParent) { FFontUpdating = true; FFont->Assign(&FParent->Font()); FFontUpdating = false; }
  if (FParentColor && FParent) FColor = FParent->Color();
}

// Walks to the root. The result is null if the root is not a form.
TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

// Both validations run before anything is detached, so a throw leaves the control with its old
// parent.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (AParent) {
    ValidateContainer(AParent);
    AParent->ValidateInsert(this);
  }
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

TRect TControl::GetClientRect() const { return {0, 0, FWidth, FHeight}; }

// Adds the difference between the bounds and the client area. A windowed control with a static
// edge, 100 wide with a client 98 wide, becomes 52 wide for a client width of 50.
void TControl::SetClientSize(int W, int H) {
  TRect c = GetClientRect();
  SetBounds(FLeft, FTop, FWidth + (W - c.Width()), FHeight + (H - c.Height()));
}

// Adds each level's position and client offset until AParent is reached. With a null AParent it
// walks all the way to the root, which is how ClientToScreen works.
TPoint TControl::ClientToParent(TPoint P, const TWinControl* AParent) const {
  const TControl* c = this;
  while (c && c != AParent) {
    TPoint o = c->ClientOffset();
    P.X += c->FLeft + o.X;
    P.Y += c->FTop + o.Y;
    c = c->FParent;
  }
  return P;
}

TPoint TControl::ClientToScreen(TPoint P) const { return ClientToParent(P, nullptr); }

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint o = ClientToScreen({0, 0});
  return {P.X - o.X, P.Y - o.Y};
}

// A limit of 0 means no limit. The maximum is applied after the minimum, so it wins if the two
// conflict.
void TControl::ConstrainedResize(int& W, int& H) {
  const auto& c = Constraints;
  if (c.MinWidth > 0 && W < c.MinWidth) W = c.MinWidth;
  if (c.MaxWidth > 0 && W > c.MaxWidth) W = c.MaxWidth;
  if (c.MinHeight > 0 && H < c.MinHeight) H = c.MinHeight;
  if (c.MaxHeight > 0 && H > c.MaxHeight) H = c.MaxHeight;
}

// Applies the new limits to the current bounds at once.
void TControl::SetConstraints(const TSizeConstraints& C) {
  Constraints = C;
  SetBounds(FLeft, FTop, FWidth, FHeight);
}

// The order is: constraints, then a floor at 0, then a CanResize veto that keeps the old size,
// then a no-op if nothing changed. The old area and the new area are both invalidated. WM_MOVE is
// always sent; WM_SIZE, the realignment of own children and Resize happen only when the size
// changed.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainedResize(AWidth, AHeight);
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  if (!CanResize(AWidth, AHeight)) { AWidth = FWidth; AHeight = FHeight; }
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sized = AWidth != FWidth || AHeight != FHeight;
  Invalidate();
  FLeft = ALeft; FTop = ATop; FWidth = AWidth; FHeight = AHeight;
  // While the parent is aligning, its moves must not overwrite the anchor distances it is reading.
  if (!FParent || !FParent->FAligning) UpdateAnchorRules();
  Invalidate();
  Perform(WM_MOVE, 0, PointToLParam({FLeft, FTop}));
  if (sized) {
    Perform(WM_SIZE, 0, PointToLParam({FWidth, FHeight}));
    if (auto* w = dynamic_cast<TWinControl*>(this)) w->Realign();
    Resize();
  }
  // An aligned control that moves on its own asks the parent to lay out again. Moves made by the
  // parent's own alignment do not, so they cannot recurse.
  if (FParent && !FParent->FAligning && FAlign != TAlign::alNone) FParent->Realign();
}

// Records the distance to the parent's right and bottom client edges, together with the client
// size. With a client of 200x100, Left 10 and Width 50 give FAnchorOrigin.X = 140.
void TControl::UpdateAnchorRules() {
  if (!FParent) return;
  TRect pc = FParent->GetClientRect();
  FAnchorOrigin = {pc.Width() - (FLeft + FWidth), pc.Height() - (FTop + FHeight)};
  FOriginalParentSize = {pc.Width(), pc.Height()};
}

void TControl::SetAlign(TAlign V) {
  if (V == FAlign) return;
  FAlign = V;
  // Aligned controls drop right and bottom anchors, so anchoring never fights alignment.
  if (V != TAlign::alNone) FAnchors = akLeft | akTop;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors V) {
  FAnchors = V;
  UpdateAnchorRules();
}

void TControl::RequestAlign() {
  if (FParent) FParent->Realign();
}

// Any hidden control on the way up makes the answer false. The first form reached decides through
// its FShowing, and a chain with no form is never showing.
bool TControl::Showing() const {
  const TControl* c = this;
  while (c) {
    if (!c->FVisible) return false;
    if (auto* f = dynamic_cast<const TCustomForm*>(c)) return f->FShowing;
    c = c->FParent;
  }
  return false;
}

// Forms skip the repaint and report the change through ShowingChanged. Other controls invalidate
// before and after the change, so both the area they leave and the area they take are repainted.
void TControl::SetVisible(bool V) {
  if (V == FVisible) return;
  if (auto* f = dynamic_cast<TCustomForm*>(this)) {
    FVisible = V;
    Perform(CM_VISIBLECHANGED, V);
    f->ShowingChanged(V);
    return;
  }
  Invalidate();
  FVisible = V;
  Perform(CM_VISIBLECHANGED, V);
  Invalidate();
  if (!V) {
    // A hidden control cannot keep the focus.
    if (auto* form = GetParentForm()) {
      // Only windowed controls can hold focus, so hiding a graphic control moves nothing.
      auto* w = dynamic_cast<TWinControl*>(this);
      if (w && form->FocusedControl() && (form->FocusedControl() == w || w->ContainsControl(form->FocusedControl())))
        form->SetFocusedControl(form->FindNextControl(w, true, true, false));
    }
  }
  RequestAlign();
}

void TControl::SetEnabled(bool V) {
  if (V == FEnabled) return;
  FEnabled = V;
  Perform(CM_ENABLEDCHANGED);
}

// Walks from the control to the root. Any disabled level makes the chain disabled, except a root
// form disabled only because a modal form is open.
bool TControl::IsEnabledChain() const {
  for (const TControl* c = this; c; c = c->FParent) {
    if (c->FEnabled) continue;
    // A form held by a modal form above it takes no input, but its controls keep their look,
    // as a window behind a message box does.
    if (!c->FParent)
      if (auto* f = dynamic_cast<const TCustomForm*>(c); f && f->FModalDisabled) continue;
    return false;
  }
  return true;
}

void TControl::SetText(const std::string& V) {
  const WideString w = Utf8ToUtf16(LoadingString(*this, "Caption", V));
  // w lives until Perform returns, so the pointer in LParam stays valid for the whole handling.
  Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(w.c_str()));
}

void TControl::SetHint(const std::string& V) { Hint = LoadingString(*this, "Hint", V); }

// Asks for the length in UTF-16 units, allocates one extra unit for the terminator, and then trims
// to the reply clamped to 0..n.
WideString TControl::WindowText() const {
  auto* self = const_cast<TControl*>(this);
  const intptr_t n = self->Perform(WM_GETTEXTLENGTH);
  if (n <= 0) return {};
  WideString w(static_cast<size_t>(n) + 1, u'\0');
  const intptr_t got = self->Perform(WM_GETTEXT, n + 1, reinterpret_cast<intptr_t>(w.data()));
  w.resize(static_cast<size_t>(std::clamp<intptr_t>(got, 0, n)));
  return w;
}

// Answers of the text messages for a text held as UTF-8.
intptr_t AnswerGetText(const std::string& Text, TMessage& M) {
  const WideString w = Utf8ToUtf16(Text);
  if (M.Msg == WM_GETTEXTLENGTH) return static_cast<intptr_t>(w.size());
  auto* buf = reinterpret_cast<char16_t*>(M.LParam);
  if (!buf || M.WParam <= 0) return 0;
  const size_t n = std::min(w.size(), static_cast<size_t>(M.WParam - 1));
  std::copy(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), buf);
  buf[n] = u'\0';
  return static_cast<intptr_t>(n);
}

std::string SetTextParam(const TMessage& M) {
  const auto* p = reinterpret_cast<const char16_t*>(M.LParam);
  return p ? Utf16ToUtf8(p) : std::string();
}

void TControl::FontChanged(TObject*) {
  // A font change made from outside ends inheritance from the parent. Changes made while
  // inheriting keep it, because FFontUpdating is set around them.
  if (!FFontUpdating) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

// Copies the parent font each time it is set to true, even if it already was true.
void TControl::SetParentFont(bool V) {
  FParentFont = V;
  if (V && FParent) { FFontUpdating = true; FFont->Assign(&FParent->Font()); FFontUpdating = false; }
}

void TControl::SetColor(TColor V) {
  if (V == FColor) return;
  FColor = V;
  // Setting a color explicitly ends color inheritance, but only when the value actually changes.
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool V) {
  if (V == FParentColor) return;
  FParentColor = V;
  if (V && FParent) { FColor = FParent->Color(); Perform(CM_COLORCHANGED); }
}

// Climbs while a control takes its hint setting from a parent. The first control that does not, or
// the root, answers with its own FShowHint.
bool TControl::EffectiveShowHint() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FParentShowHint || !c->FParent) return c->FShowHint;
  return false;
}

bool TControl::MouseCapture() const { return Application().CaptureControl() == this; }
// Releasing does nothing unless this control is the one holding the capture.
void TControl::SetMouseCapture(bool V) {
  if (V) Application().SetCaptureControl(this);
  else if (MouseCapture()) Application().SetCaptureControl(nullptr);
}

void TControl::Invalidate() {
  ++FInvalidateCount;
  Application().Backend().Invalidated(this);
}

// Saves the DC state, moves the origin to X,Y and clips to the control's own size, so painting
// uses control coordinates and cannot draw outside; the state is then restored.
void TControl::PaintTo(HDC DC, int X, int Y) {
  int s = DC->SaveDC();
  DC->OffsetViewportOrg(X, Y);
  DC->IntersectClipRect({0, 0, FWidth, FHeight});
  PaintControl(DC);
  DC->RestoreDC(s);
}

// The end of the parent's list is the top: it is painted last and hit-tested first.
void TControl::BringToFront() {
  if (!FParent) return;
  auto& v = FParent->FControls;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& v = FParent->FControls;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.insert(v.begin(), this);
  Invalidate();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  return handled;
}

static TShiftState ShiftFromKeys(intptr_t Keys) {
  TShiftState s = 0;
  if (Keys & MK_SHIFT) s |= ssShift;
  if (Keys & MK_CONTROL) s |= ssCtrl;
  if (Keys & MK_LBUTTON) s |= ssLeft;
  if (Keys & MK_RBUTTON) s |= ssRight;
  if (Keys & MK_MBUTTON) s |= ssMiddle;
  return s;
}

// A left press can take the capture and marks csClicked. For a double click, DblClick runs before
// MouseDown, and MouseDown gets ssDouble. On release, Click fires only if the press began here and
// the release lies inside the client rect, and it fires before MouseUp.
void TControl::HandleMouse(TMessage& M) {
  TPoint p = LParamToPoint(M.LParam);
  TShiftState shift = ShiftFromKeys(M.WParam);
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (ControlStyle & csCaptureMouse) SetMouseCapture(true);
      if (ControlStyle & csClickEvents) ControlState |= csClicked;
      ControlState |= csLButtonDown;
      if (M.Msg == WM_LBUTTONDBLCLK && (ControlStyle & csDoubleClicks)) { shift |= ssDouble; DblClick(); }
      MouseDown(TMouseButton::mbLeft, shift, p.X, p.Y);
      break;
    case WM_LBUTTONUP: {
      ControlState &= ~csLButtonDown;
      if (ControlStyle & csCaptureMouse) SetMouseCapture(false);
      if (ControlState & csClicked) {
        ControlState &= ~csClicked;
        if (GetClientRect().Contains(p)) Click();
      }
      MouseUp(TMouseButton::mbLeft, shift, p.X, p.Y);
      break;
    }
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: MouseDown(TMouseButton::mbRight, shift, p.X, p.Y); break;
    case WM_RBUTTONUP: MouseUp(TMouseButton::mbRight, shift, p.X, p.Y); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: MouseDown(TMouseButton::mbMiddle, shift, p.X, p.Y); break;
    case WM_MBUTTONUP: MouseUp(TMouseButton::mbMiddle, shift, p.X, p.Y); break;
    case WM_MOUSEMOVE: MouseMove(shift, p.X, p.Y); break;
  }
}

void TControl::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: case WM_MOUSEMOVE:
      HandleMouse(M);
      return;
    case WM_MOUSEWHEEL: {
      TPoint p = LParamToPoint(M.LParam);
      // The low word of WParam carries the shift state and the high word the signed delta: a high
      // word of 0xFF88 gives -120. Result is 1 when a handler marked the wheel as handled.
      M.Result = DoMouseWheel(static_cast<TShiftState>(M.WParam & 0xFFFF), static_cast<int16_t>(M.WParam >> 16), p) ? 1 : 0;
      return;
    }
    case WM_CANCELMODE:
      // Clearing the press state means a later button-up triggers no Click.
      ControlState &= ~(csClicked | csLButtonDown);
      if (MouseCapture()) SetMouseCapture(false);
      return;
    case WM_CAPTURECHANGED:
      return;
    case CM_MOUSEENTER: if (OnMouseEnter) OnMouseEnter(this); return;
    case CM_MOUSELEAVE: if (OnMouseLeave) OnMouseLeave(this); return;
    case CM_ENABLEDCHANGED: case CM_TEXTCHANGED: case CM_COLORCHANGED: case CM_VISIBLECHANGED:
      Invalidate();
      return;
    case CM_FONTCHANGED: Invalidate(); return;
    case CM_PARENTFONTCHANGED:
      if (FParentFont && FParent) {
        FFontUpdating = true;
        FFont->Assign(&FParent->Font());
        FFontUpdating = false;
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor && FParent) { FColor = FParent->Color(); Invalidate(); }
      return;
    // The whole bounds count as a hit unless a derived WndProc answers otherwise.
    case CM_HITTEST: M.Result = 1; return;
    case WM_GETTEXTLENGTH: case WM_GETTEXT: M.Result = AnswerGetText(FText, M); return;
    case WM_SETTEXT: {
      std::string v = SetTextParam(M);
      // Result is 1 even when the text is unchanged; CM_TEXTCHANGED is sent only on a real change.
      M.Result = 1;
      if (v == FText) return;
      FText = std::move(v);
      Perform(CM_TEXTCHANGED);
      return;
    }
    case WM_PAINT: PaintControl(reinterpret_cast<HDC>(M.WParam)); return;
    // Passes up through every parent until the root.
    case CM_CHANGED: if (FParent) FParent->Perform(CM_CHANGED, M.WParam, M.LParam); return;
  }
  DefaultHandler(M);
}

// ---- TGraphicControl ---------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

// The canvas holds the DC only while Paint runs. It is released on an exception before rethrowing,
// so it never keeps a DC after the call.
void TGraphicControl::PaintControl(HDC DC) {
  FCanvas->SetHandle(DC);
  FCanvas->Font().Assign(&Font());
  try {
    Paint();
  } catch (...) {
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

void TGraphicControl::WndProc(TMessage& M) { TControl::WndProc(M); }

// ---- TWinControl -------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Handles go first. Children are then removed from the back and deleted, and each is unparented
// first so its own destructor finds no parent to detach from.
TWinControl::~TWinControl() {
  DestroyHandleTree();
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
}

// Null and existing children are ignored, and a child is taken from any old parent first. It
// inherits font and color if set to, records its anchor distances, and gets handles if this
// control has one. Then listeners are told, layout reruns if the child is aligned, and it is
// repainted.
void TWinControl::InsertControl(TControl* C) {
  if (!C || C->FParent == this) return;
  if (C->FParent) C->FParent->RemoveControl(C);
  FControls.push_back(C);
  C->FParent = this;
  if (C->FParentFont) { C->FFontUpdating = true; C->FFont->Assign(FFont.get()); C->FFontUpdating = false; }
  if (C->FParentColor) C->FColor = FColor;
  C->UpdateAnchorRules();
  if (auto* w = dynamic_cast<TWinControl*>(C); w && HandleAllocated()) w->CreateHandleTree();
  Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(C), 1);
  if (Application().OnControlInserted) Application().OnControlInserted(*this, *C);
  if (C->FAlign != TAlign::alNone) Realign();
  C->Invalidate();
}

// Controls that are not children are ignored. If the form's focus lies in the removed subtree, the
// form's three focus fields are cleared together. The child is invalidated while it is still
// parented, so its old area repaints, and its handles go before it leaves the list.
void TWinControl::RemoveControl(TControl* C) {
  auto it = std::find(FControls.begin(), FControls.end(), C);
  if (it == FControls.end()) return;
  if (auto* form = GetParentForm()) {
    auto* w = dynamic_cast<TWinControl*>(C);
    if (w) {
      auto inside = [w](TWinControl* x) { return x && (x == w || w->ContainsControl(x)); };
      if (inside(form->FFocusedControl) || inside(form->FActiveControl) || inside(form->FFocusWindow)) {
        form->FFocusedControl = form->FActiveControl = form->FFocusWindow = nullptr;
      }
    }
  }
  C->Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(C)) w->DestroyHandleTree();
  FControls.erase(std::find(FControls.begin(), FControls.end(), C));
  C->FParent = nullptr;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(C), 0);
  Realign();
}

// A control counts as containing itself.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

// Searches topmost first. Hidden children are skipped, and so are disabled and windowed ones
// unless allowed. CM_HITTEST gets the point relative to the child.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->FVisible || (!AllowDisabled && !c->FEnabled)) continue;
    if (!AllowWinControls && c->IsWindowed()) continue;
    if (c->BoundsRect().Contains(Pos) && c->Perform(CM_HITTEST, 0, PointToLParam({Pos.X - c->FLeft, Pos.Y - c->FTop})) != 0)
      return c;
  }
  return nullptr;
}

// Descends through windowed children, subtracting each one's position and client offset. A point
// over a disabled child, or over no child, resolves to this control.
TControl* TWinControl::DeepControlAtPos(TPoint Pos) {
  TControl* c = ControlAtPos(Pos, true);
  if (!c) return this;
  if (!c->FEnabled) return this;  // a disabled child takes no mouse input; its parent does not either
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    TPoint o = w->ClientOffset();
    return w->DeepControlAtPos({Pos.X - w->FLeft - o.X, Pos.Y - w->FTop - o.Y});
  }
  return c;
}

// Works on a copy of the list and skips children removed during the loop. It stops at the first
// non-zero Result.
void TWinControl::Broadcast(TMessage& Message) {
  auto list = FControls;
  for (TControl* c : list) {
    if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
    c->WindowProc(Message);
    if (Message.Result != 0) return;
  }
}

// Unlike Broadcast, every child is told, whatever it answers.
void TWinControl::NotifyControls(uint32_t Msg) {
  TMessage m{Msg, 0, 0, 0};
  auto list = FControls;
  for (TControl* c : list) c->WindowProc(m);
}

// The handle is created on first request, along with the handles of the whole subtree.
intptr_t TWinControl::Handle() {
  if (!FHandle) CreateHandleTree();
  return FHandle;
}

// Children are visited even when this control already had a handle, so a call fills in any subtree
// that lacks handles.
void TWinControl::CreateHandleTree() {
  if (!FHandle) {
    TCreateParams params;
    CreateParams(params);
    FHandle = NextHandle();
    HandleTable()[FHandle] = this;
    FExStyle = params.ExStyle;
    CreateWnd();
    // An edge narrows the client area the children were laid out in.
    if (FExStyle & WS_EX_STATICEDGE) Realign();
  }
  auto list = FControls;
  for (TControl* c : list)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandleTree();
}

// Children are destroyed first. csDestroyingHandle is set only while DestroyWnd runs.
void TWinControl::DestroyHandleTree() {
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandleTree();
  if (FHandle) {
    ControlState |= csDestroyingHandle;
    DestroyWnd();
    HandleTable().erase(FHandle);
    FHandle = 0;
    FExStyle = 0;
    ControlState &= ~csDestroyingHandle;
  }
}

namespace {
int EdgeWidth(uint32_t ExStyle) { return (ExStyle & WS_EX_STATICEDGE) ? 1 : 0; }
}  // namespace

// A static edge takes one pixel per side: 100x50 gives a 98x48 client area, never less than 0.
TRect TWinControl::GetClientRect() const {
  const int e = EdgeWidth(FExStyle);
  return {0, 0, std::max(0, FWidth - 2 * e), std::max(0, FHeight - 2 * e)};
}

TPoint TWinControl::ClientOffset() const {
  const int e = EdgeWidth(FExStyle);
  return {e, e};
}

void TWinControl::CreateWnd() {}
void TWinControl::DestroyWnd() {}

// Does nothing for a control without a handle, so no handle is created just to recreate it.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandleTree();
  CreateHandleTree();
}

// Counts only windowed siblings. In [Label, Edit1, Label2, Edit2], Edit2 has tab order 1.
int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  int i = 0;
  for (TControl* c : FParent->FControls) {
    if (c == this) return i;
    if (c->IsWindowed()) ++i;
  }
  return -1;
}

// The position is clamped to 0..count. With [Label, A, B] and B set to 0, the windowed slots
// become B then A, giving [Label, B, A].
void TWinControl::SetTabOrder(int V) {
  if (!FParent) return;
  auto& v = FParent->FControls;
  std::vector<TControl*> wins;
  for (TControl* c : v)
    if (c->IsWindowed() && c != this) wins.push_back(c);
  V = std::clamp(V, 0, static_cast<int>(wins.size()));
  wins.insert(wins.begin() + V, this);
  // Windowed children keep their slots among the graphic ones, in the new order.
  size_t k = 0;
  for (TControl*& c : v)
    if (c->IsWindowed()) c = wins[k++];
}

void TWinControl::SetBorderWidth(int V) {
  if (V == FBorderWidth) return;
  FBorderWidth = V;
  Perform(CM_BORDERCHANGED);
  Realign();
  Invalidate();
}

void TWinControl::SetTabStop(bool V) {
  if (V == FTabStop) return;
  FTabStop = V;
  Perform(CM_TABSTOPCHANGED);
}

// Visible and enabled up to the form; the form itself may still be hidden.
bool TWinControl::CanFocus() const {
  const TControl* c = this;
  while (c) {
    if (dynamic_cast<const TCustomForm*>(c)) return true;
    if (!c->FVisible || !c->FEnabled) return false;
    c = c->FParent;
  }
  return false;
}

bool TWinControl::Focused() const {
  auto* f = GetParentForm();
  // The control must be the form's focus window and the form must be active.
  return f && f->FFocusWindow == this && f->Active();
}

void TWinControl::SetFocus() {
  auto* f = GetParentForm();
  if (!f) throw EInvalidOperation("Cannot focus a window without a form");
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // A hidden form only records the control to focus later. A shown form moves focus now, and a
  // form focusing itself is activated.
  if (f != this && !f->Showing()) f->SetActiveControl(this);
  else if (f != this) f->FocusControl(this);
  else if (!f->Active()) Application().ActivateForm(f);
}

// Depth-first, each parent before its children, in child-list order.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      List.push_back(w);
      w->GetTabOrderList(List);
    }
}

// Starts after Cur and wraps around, stopping when it returns to Cur. If Cur is not in the list, a
// forward search starts at index 0. With three entries and Cur at 2, it tries 0 and 1, then stops.
TWinControl* TWinControl::FindNextControl(TWinControl* Cur, bool GoForward, bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[i] == Cur) start = i;
  if (start < 0) start = GoForward ? n - 1 : 0;
  int i = start;
  for (int k = 0; k < n; ++k) {
    i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[i];
    if (c == Cur) break;
    if ((!CheckTabStop || c->FTabStop) && (!CheckParent || c->FParent == this) && c->CanFocus()) {
      // Containers that take children pass the focus on; only leaves of the chain get it.
      return c;
    }
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* Cur, bool GoForward, bool CheckTabStop) {
  // With no tab-stop check, only direct children are candidates.
  TWinControl* c = FindNextControl(Cur, GoForward, CheckTabStop, !CheckTabStop);
  if (c) c->SetFocus();
}

void TWinControl::Realign() {
  // While alignment is suspended or loading is in progress, the request is only remembered in
  // FAlignNeeded.
  if (FAlignLevel > 0 || IsLoading()) { FAlignNeeded = true; return; }
  FAlignNeeded = false;
  TRect r = GetClientRect();
  AdjustClientRect(r);
  AlignControls(nullptr, r);
}

// FAligning blocks re-entry and tells children's SetBounds not to re-record anchors. Each edge
// group takes a strip from Rect using the child's size after constraints. In a 200x100 client, a
// top child 20 high leaves Top 20; a left child 30 wide then spans 0..30 by 20..100, and client
// children fill the rest.
void TWinControl::AlignControls(TControl*, TRect& Rect) {
  if (FAligning) return;
  FAligning = true;
  TRect pc = GetClientRect();
  auto place = [&](TAlign a) {
    for (TControl* c : FControls) {
      if (c->FAlign != a || !c->FVisible) continue;
      int w = c->FWidth, h = c->FHeight;
      switch (a) {
        case TAlign::alTop: c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h); Rect.Top += c->FHeight; break;
        case TAlign::alBottom: c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h); Rect.Bottom -= c->FHeight; break;
        case TAlign::alLeft: c->SetBounds(Rect.Left, Rect.Top, w, Rect.Height()); Rect.Left += c->FWidth; break;
        case TAlign::alRight: c->SetBounds(Rect.Right - w, Rect.Top, w, Rect.Height()); Rect.Right -= c->FWidth; break;
        case TAlign::alClient: c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); break;
        default: break;
      }
    }
  };
  place(TAlign::alTop);
  place(TAlign::alBottom);
  place(TAlign::alLeft);
  place(TAlign::alRight);
  place(TAlign::alClient);
  // Anchored controls keep their distances to the edges they are anchored to.
  for (TControl* c : FControls) {
    if (c->FAlign != TAlign::alNone) continue;
    // The first pass with no recorded parent size only records the anchor distances.
    if (c->FOriginalParentSize == TPoint{0, 0}) { c->UpdateAnchorRules(); continue; }
    int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
    if (c->FAnchors & akRight) {
      // Anchors are measured against the unadjusted client rect. With a client width of 300,
      // FAnchorOrigin.X 140 and Left 10, the width becomes 150.
      if (c->FAnchors & akLeft) w = pc.Width() - c->FAnchorOrigin.X - l;
      else l = pc.Width() - c->FAnchorOrigin.X - w;
    }
    if (c->FAnchors & akBottom) {
      if (c->FAnchors & akTop) h = pc.Height() - c->FAnchorOrigin.Y - t;
      else t = pc.Height() - c->FAnchorOrigin.Y - h;
    }
    c->SetBounds(l, t, w, h);
  }
  FAligning = false;
}

void TWinControl::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_PAINT:
      PaintHandler(reinterpret_cast<HDC>(M.WParam));
      return;
    case WM_NCPAINT:
      if (HDC dc = reinterpret_cast<HDC>(M.WParam); dc && (FExStyle & WS_EX_STATICEDGE)) {
        TRect r{0, 0, FWidth, FHeight};
        dc->DrawEdge(r, BDR_SUNKENOUTER, BF_RECT);
      }
      return;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(M.WParam);
      // Fills the client area with the control's own color and returns 1.
      if (dc) dc->FillRect(GetClientRect(), FColor);
      M.Result = 1;
      return;
    }
    case WM_PRINT: {
      // The platform's default printing: background, client area and children as the flags
      // ask, the client at its place in the window. A frame of its own the control prints itself.
      HDC dc = reinterpret_cast<HDC>(M.WParam);
      if (!dc || ((M.LParam & PRF_CHECKVISIBLE) && !FVisible)) return;
      const int s = dc->SaveDC();
      const TPoint o = ClientOffset();
      dc->OffsetViewportOrg(o.X, o.Y);
      if (M.LParam & PRF_ERASEBKGND) Perform(WM_ERASEBKGND, M.WParam);
      if (M.LParam & PRF_CLIENT) Perform(WM_PRINTCLIENT, M.WParam, M.LParam);
      if (M.LParam & PRF_CHILDREN) {
        auto list = FControls;
        for (TControl* c : list) {
          if (!c->IsWindowed() || !c->FVisible) continue;
          const int cs = dc->SaveDC();
          dc->OffsetViewportOrg(c->FLeft, c->FTop);
          c->Perform(WM_PRINT, M.WParam, M.LParam);
          dc->RestoreDC(cs);
        }
      }
      dc->RestoreDC(s);
      return;
    }
    // A key zeroed by a handler is consumed. Otherwise the message continues to the base handlers.
    case WM_KEYDOWN: case WM_SYSKEYDOWN: if (DoKeyDown(M)) return; break;
    case WM_KEYUP: case WM_SYSKEYUP: if (DoKeyUp(M)) return; break;
    case WM_CHAR: if (DoKeyPress(M)) return; break;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_DIALOGKEY: case CM_DIALOGCHAR: Broadcast(M); return;
    // Result is reset after the broadcast, so a child's answer is not reported back.
    case CM_FOCUSCHANGED: Broadcast(M); M.Result = 0; return;
    case CM_ENABLEDCHANGED:
      if (!FEnabled) {
        if (auto* f = GetParentForm(); f && f != this && f->FocusedControl() &&
                                       (f->FocusedControl() == this || ContainsControl(f->FocusedControl())))
          // A disabled control cannot keep the focus: it goes on to the next control that can
          // take it, so that the keyboard keeps working.
          f->SetFocusedControl(f->FindNextControl(this, true, true, false));
      }
      Invalidate();
      return;
    case CM_FONTCHANGED: {
      Invalidate();
      TMessage m{CM_PARENTFONTCHANGED, 0, 0, 0};
      auto list = FControls;
      // Font changes are pushed to every child, which each decide whether they inherit.
      for (TControl* c : list) c->WindowProc(m);
      return;
    }
    case CM_COLORCHANGED: {
      Invalidate();
      // Unlike the font, an inherited color is assigned directly and raises no message of its own,
      // so grandchildren are told explicitly here and in the case below.
      NotifyControls(CM_PARENTCOLORCHANGED);
      return;
    }
    case CM_PARENTFONTCHANGED:
      if (FParentFont && FParent) {
        FFontUpdating = true;
        FFont->Assign(&FParent->Font());  // raises CM_FONTCHANGED, which passes it on
        FFontUpdating = false;
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor && FParent) {
        FColor = FParent->Color();
        Invalidate();
        NotifyControls(CM_PARENTCOLORCHANGED);
      }
      return;
    case WM_GETDLGCODE: M.Result = 0; return;
    case CM_CHILDKEY: M.Result = 0; return;
  }
  TControl::WndProc(M);
}

// A form with KeyPreview sees the key first, and zeroing it stops the control from seeing it. The
// control's KeyDown may change the key, and the result is written back to WParam; true means
// consumed.
bool TWinControl::DoKeyDown(TMessage& M) {
  uint16_t key = static_cast<uint16_t>(M.WParam);
  TShiftState shift = static_cast<TShiftState>(M.LParam);
  auto* f = GetParentForm();
  if (f && f != this && f->KeyPreview) {
    f->KeyDown(key, shift);
    if (key == 0) return true;
  }
  KeyDown(key, shift);
  M.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyUp(TMessage& M) {
  uint16_t key = static_cast<uint16_t>(M.WParam);
  TShiftState shift = static_cast<TShiftState>(M.LParam);
  auto* f = GetParentForm();
  if (f && f != this && f->KeyPreview) {
    f->KeyUp(key, shift);
    if (key == 0) return true;
  }
  KeyUp(key, shift);
  M.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& M) {
  char16_t ch = static_cast<char16_t>(M.WParam);
  auto* f = GetParentForm();
  if (f && f != this && f->KeyPreview) {
    f->KeyPress(ch);
    // A character consumed by the form is also zeroed in the message.
    if (ch == 0) { M.WParam = 0; return true; }
  }
  KeyPress(ch);
  M.WParam = ch;
  return ch == 0;
}

// The window is painted first and its graphic children over it.
void TWinControl::PaintHandler(HDC DC) {
  PaintWindow(DC);
  PaintControls(DC);
}

// Windowed children are left out; the PaintTo override below paints them.
void TWinControl::PaintControls(HDC DC) {
  auto list = FControls;
  for (TControl* c : list)
    if (!c->IsWindowed() && c->FVisible) c->PaintTo(DC, c->FLeft, c->FTop);
}

// The frame is painted through WM_NCPAINT in its own saved state. The DC then moves into the
// client area and is clipped to it before erase and paint. Windowed children follow, and the caret
// is inverted last, in client coordinates, so it is on top.
void TWinControl::PaintTo(HDC DC, int X, int Y) {
  int s = DC->SaveDC();
  DC->OffsetViewportOrg(X, Y);
  DC->IntersectClipRect({0, 0, FWidth, FHeight});
  if (EdgeWidth(FExStyle)) {
    const int ns = DC->SaveDC();
    Perform(WM_NCPAINT, reinterpret_cast<intptr_t>(DC));
    DC->RestoreDC(ns);
  }
  TPoint o = ClientOffset();
  DC->OffsetViewportOrg(o.X, o.Y);
  DC->IntersectClipRect(GetClientRect());
  Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(DC));
  Perform(WM_PAINT, reinterpret_cast<intptr_t>(DC));
  auto list = FControls;
  for (TControl* c : list)
    if (c->IsWindowed() && c->FVisible) c->PaintTo(DC, c->FLeft, c->FTop);
  const TCaret& caret = Application().Caret();
  if (caret.Owner == this && caret.Drawn()) DC->InvertRect(Bounds(caret.Pos.X, caret.Pos.Y, caret.Width, caret.Height));
  DC->RestoreDC(s);
}

// ---- TCustomControl ----------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
  FCanvas->SetHandle(DC);
  FCanvas->Font().Assign(&Font());
  // The brush starts with the control's color, the same one WM_ERASEBKGND fills with.
  FCanvas->Brush().SetColor(Color());
  try {
    Paint();
  } catch (...) {
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

}  // namespace vcl
