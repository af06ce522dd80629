/*
 * Holds the process-wide Application, Screen and Clipboard together with forms, frames, the
 * monitor list, timers and the input, hint, caret and message loops. Backend input enters through
 * TApplication's mouse and key methods. These find the frontmost showing form in Screen's
 * front-to-back list, hand frame points to it as non-client messages, and send everything else
 * through SendRouted (hooks first, then WindowProc). Forms draw and hit-test their own frame, and
 * focus moves through ActivateForm and SetFocusedControl, which send exit, focus and enter
 * messages in a fixed order. ProcessMessages, FireTimers and CheckHint run from HandleMessage, Run
 * and RunModalLoop; ControlDestroyed and FormVisibilityChanged clear pointers to controls and
 * forms that go away.
 */
#include "vcl/Forms.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace vcl {

// Process-wide objects that stay until the process ends: code running at exit (the cleanup of
// shared control state) may still reach them.
TApplication& Application() {
  static TApplication* app = new TApplication;
  return *app;
}
// Only while the instance is loading does a set OnTranslateString get to replace the value;
// otherwise it passes through unchanged.
std::string LoadingString(TComponent& Instance, const std::string& Property, const std::string& Value) {
  TApplication& app = Application();
  return Instance.IsLoading() && app.OnTranslateString ? app.OnTranslateString(Instance, Property, Value) : Value;
}
std::string LoadingPartString(TComponent& Holder, const std::string& Part, const std::string& Property,
                              const std::string& Value) {
  TApplication& app = Application();
  // The same for a named part of a holder; an empty part name is never translated.
  return Holder.IsLoading() && !Part.empty() && app.OnTranslatePartString
             ? app.OnTranslatePartString(Holder, Part, Property, Value)
             : Value;
}
TScreen& Screen() {
  static TScreen* screen = new TScreen;
  return *screen;
}
TClipboard& Clipboard() {
  // Unlike the two objects above this is an ordinary static; its methods only forward to the
  // current backend.
  static TClipboard clip;
  return clip;
}

// ---- TCustomForm -------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  FParentFont = false;
  FParentColor = false;
  FColor = clBtnFace;
  // OnChange is cleared while the default font is set, so FontChanged does not run on a half-built
  // form, and is attached again afterwards.
  FFont->OnChange = nullptr;
  FFont->SetName("Tahoma");
  FFont->SetHeight(-11);
  FFont->OnChange = [this](TObject* s) { FontChanged(s); };
  FParentFont = false;
  FWidth = 320;
  FHeight = 240;
  const int f = FrameWidth();
  // Initial insets: the frame on every side plus the caption on top; with a 4-pixel frame and a
  // 22-pixel caption, {4, 26, 4, 4}.
  FNCInsets = {f, f + CaptionHeight(), f, f};
  // Registered at the back of Screen's list; the destructor removes it.
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
  if (OnDestroy) {
    // An exception from OnDestroy goes to HandleException, so it never leaves the destructor.
    try { OnDestroy(this); } catch (const std::exception& e) { Application().HandleException(this, e); }
  }
  // A form destroyed while showing still tells the application and backend that it is hidden,
  // before it leaves Screen.
  if (FShowing) {
    FShowing = false;
    Application().FormVisibilityChanged(this, false);
  }
  Screen().RemoveForm(this);
  // Keeps Application from holding a pointer to a destroyed main form.
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
}

void TCustomForm::BeginFormLoading() { BeginLoading(); }

static void RealignTree(TWinControl* w) {
  // Depth-first, each windowed control before its children, so children align inside their
  // parent's final size.
  w->Realign();
  for (TControl* c : w->ControlList())
    if (auto* cw = dynamic_cast<TWinControl*>(c)) RealignTree(cw);
}

void TCustomForm::EndFormLoading() {
  // Order: loading ends, the whole tree is aligned, AfterLoading runs, then DoCreate, so OnCreate
  // sees laid-out controls.
  EndLoading();
  RealignTree(this);
  AfterLoading();
  DoCreate();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle V) {
  if (V == FBorderStyle) return;
  // The client rect is read under the old frame, the insets are recomputed for the new style at
  // the old outer size, and SetClientSize then resizes the outer bounds. Example: a 320x240 form
  // with insets {4, 26, 4, 4} keeps its 312x210 client, and with no frame its outer size becomes
  // 312x210.
  TRect c = GetClientRect();
  FBorderStyle = V;
  RecalcNonClient(FWidth, FHeight);
  // The client area keeps its size; the frame around it changes.
  SetClientSize(c.Width(), c.Height());
  Invalidate();
}

int TCustomForm::CaptionHeight() const {
  switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: return 0;
    case TFormBorderStyle::bsToolWindow: case TFormBorderStyle::bsSizeToolWin: return 18;
    default: return 22;
  }
}

int TCustomForm::FrameWidth() const {
  if (FBorderStyle == TFormBorderStyle::bsNone) return 0;
  // Sizable borders are 4 pixels wide, fixed ones 3; no border means no frame at all.
  return HasSizingBorder() ? 4 : 3;
}

bool TCustomForm::HasSizingBorder() const {
  return FBorderStyle == TFormBorderStyle::bsSizeable || FBorderStyle == TFormBorderStyle::bsSizeToolWin;
}

TPoint TCustomForm::ClientOffset() const { return {FNCInsets.Left, FNCInsets.Top}; }

TRect TCustomForm::GetClientRect() const {
  // Clamped at zero, so a form smaller than its frame reports an empty client rather than a
  // negative one.
  return {0, 0, std::max(0, FWidth - FNCInsets.Left - FNCInsets.Right),
          std::max(0, FHeight - FNCInsets.Top - FNCInsets.Bottom)};
}

void TCustomForm::RecalcNonClient(int AWidth, int AHeight) {
  TNCCalcSizeParams p;
  p.Rects[0] = Bounds(FLeft, FTop, AWidth, AHeight);
  // WM_NCCALCSIZE shrinks the proposed window rect to the client rect; the form's own handler
  // takes off frame and caption, but handlers ahead of it can change that. Taking the size as
  // arguments lets SetBounds compute insets before the bounds change.
  Perform(WM_NCCALCSIZE, 1, reinterpret_cast<intptr_t>(&p));
  const TRect& c = p.Rects[0];
  // Each inset is the gap on one side. Example: FLeft 100, width 320 and a returned client from
  // 104 to 416 give left 4 and right 100+320-416 = 4.
  FNCInsets = {c.Left - FLeft, c.Top - FTop, FLeft + AWidth - c.Right, FTop + AHeight - c.Bottom};
}

void TCustomForm::FrameChanged() {
  const TRect before = GetClientRect();
  RecalcNonClient(FWidth, FHeight);
  // Only a real change in client size realigns the children and sends WM_SIZE; the frame is
  // repainted either way.
  if (!(GetClientRect() == before)) {
    Realign();
    Perform(WM_SIZE, 0, PointToLParam({FWidth, FHeight}));
  }
  Invalidate();
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainedResize(AWidth, AHeight);
  // FInWindowPos guards against re-entry: a SetBounds from inside the two messages below skips
  // them. The guard is reset on an exception too.
  if (!FInWindowPos) {
    FInWindowPos = true;
    try {
      TMinMaxInfo mmi{};
      Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&mmi));
      // A minimum track size of zero means no limit on that axis; the maximum track size is not
      // read here.
      if (mmi.MinTrackSize.X > 0 && AWidth < mmi.MinTrackSize.X) AWidth = mmi.MinTrackSize.X;
      if (mmi.MinTrackSize.Y > 0 && AHeight < mmi.MinTrackSize.Y) AHeight = mmi.MinTrackSize.Y;
      TWindowPos wp{FHandle, ALeft, ATop, AWidth, AHeight, 0};
      // The flags tell handlers which of move and size are unchanged, and a handler's values are
      // taken only for the parts not flagged, so a handler can cancel a move or size by setting
      // the flag.
      if (AWidth == FWidth && AHeight == FHeight) wp.Flags |= SWP_NOSIZE;
      if (ALeft == FLeft && ATop == FTop) wp.Flags |= SWP_NOMOVE;
      Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr_t>(&wp));
      if (!(wp.Flags & SWP_NOMOVE)) { ALeft = wp.X; ATop = wp.Y; }
      if (!(wp.Flags & SWP_NOSIZE)) { AWidth = wp.Cx; AHeight = wp.Cy; }
    } catch (...) {
      FInWindowPos = false;
      throw;
    }
    FInWindowPos = false;
  }
  // Insets are recomputed before the base SetBounds, so the new client rect is in place when the
  // children realign; negative sizes count as zero here.
  if (AWidth != FWidth || AHeight != FHeight) RecalcNonClient(std::max(0, AWidth), std::max(0, AHeight));
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  Perform(WM_CREATE);
}

void TCustomForm::SetWindowRgn(std::unique_ptr<TRegion> Region, bool Redraw) {
  // The form takes ownership of the region. It affects only hit testing through
  // ContainsScreenPoint and the masking in Render.
  FWindowRgn = std::move(Region);
  if (Redraw) Invalidate();
}

bool TCustomForm::ContainsScreenPoint(TPoint P) const {
  if (!BoundsRect().Contains(P)) return false;
  // Region coordinates are relative to the form's outer top-left corner, not its client area.
  return !FWindowRgn || FWindowRgn->Contains(P.X - FLeft, P.Y - FTop);
}

intptr_t TCustomForm::DefaultHitTest(TPoint P) const {
  const TPoint w{P.X - FLeft, P.Y - FTop};
  if (w.X < 0 || w.Y < 0 || w.X >= FWidth || w.Y >= FHeight) return HTNOWHERE;
  // The order of tests decides overlaps: client, then the whole form for borderless windows, close
  // button, help button, sizing edges, caption and finally border.
  const TRect client = Bounds(FNCInsets.Left, FNCInsets.Top, GetClientRect().Width(), GetClientRect().Height());
  if (client.Contains(w)) return HTCLIENT;
  if (FBorderStyle == TFormBorderStyle::bsNone) return HTCLIENT;
  const int f = FrameWidth(), ch = CaptionHeight();
  const TRect cap{f, f, FWidth - f, f + ch - 1};
  // Example: for a sizable 320x240 form, with frame 4 and caption 22, cap is {4, 4, 316, 25} and
  // the close button is {298, 6, 314, 23}. The help button sits 20 pixels to its left and exists
  // only alongside the system menu.
  if ((FBorderIcons & biSystemMenu) && TRect{cap.Right - 18, cap.Top + 2, cap.Right - 2, cap.Bottom - 2}.Contains(w))
    return HTCLOSE;
  if ((FBorderIcons & biSystemMenu) && (FBorderIcons & biHelp) &&
      TRect{cap.Right - 38, cap.Top + 2, cap.Right - 22, cap.Bottom - 2}.Contains(w))
    return HTHELP;
  // Corners need both coordinates inside the frame width, so the corner zone is the f-by-f square;
  // at (2, 2) the answer is HTTOPLEFT. A maximized form has no sizing edges.
  if (HasSizingBorder() && WindowState != TWindowState::wsMaximized) {
    const bool l = w.X < f, r = w.X >= FWidth - f, t = w.Y < f, b = w.Y >= FHeight - f;
    if (t && l) return HTTOPLEFT;
    if (t && r) return HTTOPRIGHT;
    if (b && l) return HTBOTTOMLEFT;
    if (b && r) return HTBOTTOMRIGHT;
    if (l) return HTLEFT;
    if (r) return HTRIGHT;
    if (t) return HTTOP;
    if (b) return HTBOTTOM;
  }
  if (cap.Contains(w)) return HTCAPTION;
  return HTBORDER;
}

// The stand-in's caption: a press on the caption drags the form, a press on a caption button
// acts when it is released over the same button.
void TCustomForm::DefaultNCMouse(TMessage& M) {
  // The down message carries a screen point from DeliverNonClient. Move and up arrive later as
  // client messages in client coordinates, through capture, so they are turned back into screen
  // points.
  const TPoint p = LParamToPoint(M.LParam);
  switch (M.Msg) {
    case WM_NCLBUTTONDOWN:
      if (M.WParam == HTCAPTION) {
        FDragging = true;
        // Keeps the pointer at the same spot on the caption while it drags.
        FDragOffset = {p.X - FLeft, p.Y - FTop};
        Application().SetCaptureControl(this);
      } else if (M.WParam == HTCLOSE || M.WParam == HTHELP) {
        FNCDown = M.WParam;
        Application().SetCaptureControl(this);
      } else if (M.WParam >= HTLEFT && M.WParam <= HTBOTTOMRIGHT) {
        FSizingEdge = M.WParam;
        FSizeStart = BoundsRect();
        // For sizing, the start bounds and the screen press point are stored; SizeToEdgeAt
        // measures every move from them.
        FDragOffset = p;
        Application().SetCaptureControl(this);
      }
      return;
    case WM_MOUSEMOVE:
      if (FDragging) {
        const TPoint s = ClientToScreen(p);
        SetBounds(s.X - FDragOffset.X, s.Y - FDragOffset.Y, FWidth, FHeight);
      } else if (FSizingEdge) {
        SizeToEdgeAt(ClientToScreen(p));
      }
      return;
    case WM_LBUTTONUP: {
      const TPoint s = ClientToScreen(p);
      const intptr_t down = FNCDown;
      if (FSizingEdge) SizeToEdgeAt(s);
      FSizingEdge = 0;
      FDragging = false;
      FNCDown = 0;
      if (Application().CaptureControl() == this) Application().SetCaptureControl(nullptr);
      // The button acts only when the release hit-tests to the same button that was pressed;
      // releasing elsewhere cancels it.
      if (down && Perform(WM_NCHITTEST, 0, PointToLParam(s)) == down)
        Perform(WM_SYSCOMMAND, down == HTCLOSE ? SC_CLOSE : SC_CONTEXTHELP, PointToLParam(s));
      return;
    }
  }
}

// The dragged edges follow the pointer; the size stops at the form's limits, and a left or top
// edge held there keeps the opposite edge where it was.
void TCustomForm::SizeToEdgeAt(TPoint S) {
  const int dx = S.X - FDragOffset.X, dy = S.Y - FDragOffset.Y;
  const intptr_t e = FSizingEdge;
  const bool left = e == HTLEFT || e == HTTOPLEFT || e == HTBOTTOMLEFT;
  const bool right = e == HTRIGHT || e == HTTOPRIGHT || e == HTBOTTOMRIGHT;
  const bool top = e == HTTOP || e == HTTOPLEFT || e == HTTOPRIGHT;
  const bool bottom = e == HTBOTTOM || e == HTBOTTOMLEFT || e == HTBOTTOMRIGHT;
  TRect r = FSizeStart;
  // Each dragged edge is kept at least one pixel from the one opposite. Example: start {100, 100,
  // 420, 340} and a left drag of dx = -50 give left 50 and width 370.
  if (left) r.Left = std::min(r.Left + dx, r.Right - 1);
  if (right) r.Right = std::max(r.Right + dx, r.Left + 1);
  if (top) r.Top = std::min(r.Top + dy, r.Bottom - 1);
  if (bottom) r.Bottom = std::max(r.Bottom + dy, r.Top + 1);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  // If SetBounds enforced a minimum, say a width of 200, a left edge is placed at 420-200 = 220 so
  // the right edge stays at 420.
  const int l = left ? FSizeStart.Right - FWidth : FLeft, t = top ? FSizeStart.Bottom - FHeight : FTop;
  if (l != FLeft || t != FTop) SetBounds(l, t, FWidth, FHeight);
}

void TCustomForm::SetActiveControl(TWinControl* C) {
  // The form itself, a control not inside it, or one that cannot take focus is refused with an
  // exception.
  if (C && (C == this || !ContainsControl(C) || !C->CanFocus()))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // On a showing, active form the control is focused at once (a null changes nothing). Otherwise
  // it is only remembered, and ActivateForm focuses it later.
  if (FShowing && FActive) {
    if (C) FocusControl(C);
  } else {
    FActiveControl = C;
  }
}

void TCustomForm::FocusControl(TWinControl* Control) {
  // Activating may itself move focus to the remembered control; the SetFocusedControl that follows
  // then brings it to Control.
  if (!FActive) Application().ActivateForm(this);
  SetFocusedControl(Control);
}

// The chain of exits and enters follows the class library: controls left get CM_EXIT from the
// innermost outwards, controls entered get CM_ENTER from the outermost inwards; a handler that
// moves the focus elsewhere wins, and the change in progress stops.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (Control == this) Control = nullptr;
  if (Control && (!ContainsControl(Control) || !Control->CanFocus())) return false;
  // FFocusedControl records the goal first. After each message it is compared again, and a handler
  // that moved the focus makes this call return false at once.
  FFocusedControl = Control;
  // Leaves from the active control outwards until reaching one that contains the new control.
  // FActiveControl moves to the parent before CM_EXIT is sent, so a handler sees the chain already
  // left. A null Control exits everything.
  while (FActiveControl && !(Control && (FActiveControl == Control || FActiveControl->ContainsControl(Control)))) {
    TWinControl* leaving = FActiveControl;
    TWinControl* up = leaving->Parent();
    FActiveControl = (up && up != this) ? up : nullptr;
    leaving->Perform(CM_EXIT);
    if (FFocusedControl != Control) return false;
  }
  if (FFocusWindow != Control) {
    TWinControl* old = FFocusWindow;
    FFocusWindow = Control;
    // The old focus window gets WM_KILLFOCUS naming the new one, then the new one gets WM_SETFOCUS
    // naming the old one.
    if (old) old->Perform(WM_KILLFOCUS, 0, reinterpret_cast<intptr_t>(Control));
    if (FFocusedControl != Control) return false;
    if (Control) Control->Perform(WM_SETFOCUS, 0, reinterpret_cast<intptr_t>(old));
    if (FFocusedControl != Control) return false;
  }
  if (Control) {
    std::vector<TWinControl*> path;
    // Collects the controls from the new one up to, but not including, the common ancestor left
    // above, then enters them outermost first. Example: from Edit1 in Panel1 to Edit2 in Panel2:
    // exit Edit1, exit Panel1, focus moves, enter Panel2, enter Edit2.
    for (TWinControl* c = Control; c && c != this && c != FActiveControl; c = c->Parent()) path.push_back(c);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      FActiveControl = *it;
      (*it)->Perform(CM_ENTER);
      if (FFocusedControl != Control) return false;
    }
  }
  FActiveControl = Control;
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(Control));
  return true;
}

void TCustomForm::Show() {
  SetVisible(true);
  // Moves the form to the front of Screen's list, which hit testing reads front to back and
  // Screen::Render paints back to front.
  if (FShowing) Screen().BringToFront(this);
}

void TCustomForm::ShowingChanged(bool Showing) {
  if (Showing == FShowing) return;
  // On show, the order is: flag set, handle made, backend told, CM_SHOWINGCHANGED for placement
  // and OnShow, then activation. On hide, CM_SHOWINGCHANGED and OnHide run while the form still
  // counts as showing, before its state is cleared.
  if (Showing) {
    FShowing = true;
    HandleNeeded();
    Application().FormVisibilityChanged(this, true);
    Perform(CM_SHOWINGCHANGED, 1);
    Application().ActivateForm(this);
  } else {
    Perform(CM_SHOWINGCHANGED, 0);
    FShowing = false;
    FActive = false;
    FNCActive = false;
    FContextHelpMode = false;
    Application().FormVisibilityChanged(this, false);
  }
}

void TCustomForm::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_SHOWINGCHANGED:
      if (M.WParam) {
        // An OnFormShowing that returns true takes over the whole show: no placement and no
        // OnShow.
        bool handled = Application().OnFormShowing && Application().OnFormShowing(*this);
        if (!handled) {
          const TMonitor* mon = nullptr;
          // All four centring positions centre on one monitor's full bounds: the monitor of the
          // active form, if it is another form, else the primary. Example: on 0,0,1920,1080 a
          // 320x240 form goes to (800, 420).
          if (Position == TPosition::poScreenCenter || Position == TPosition::poDesktopCenter ||
              Position == TPosition::poMainFormCenter || Position == TPosition::poOwnerFormCenter) {
            if (auto* af = Screen().ActiveForm(); af && af != this)
              mon = Screen().MonitorFromRect(af->BoundsRect());
            if (!mon) mon = Screen().PrimaryMonitor();
          }
          if (mon) {
            const TRect& b = mon->BoundsRect;
            SetBounds((b.Left + b.Right - FWidth) / 2, (b.Top + b.Bottom - FHeight) / 2, FWidth, FHeight);
          }
          try { DoShow(); } catch (const std::exception& e) { Application().HandleException(this, e); }
        }
      } else {
        try { DoHide(); } catch (const std::exception& e) { Application().HandleException(this, e); }
      }
      return;
    case CM_DIALOGKEY: {
      uint16_t key = static_cast<uint16_t>(M.WParam);
      TShiftState shift = static_cast<TShiftState>(M.LParam);
      // Tab without Alt or Ctrl walks the form's tab order, backwards with Shift. Arrows move
      // among the siblings inside the active control's parent without regard to tab stops. A
      // Result of 1 tells KeyDown the key was taken.
      if (key == VK_TAB && !(shift & (ssAlt | ssCtrl))) {
        SelectNext(FActiveControl, !(shift & ssShift), true);
        M.Result = 1;
        return;
      }
      if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && !(shift & (ssAlt | ssCtrl)) &&
          FActiveControl && FActiveControl->Parent()) {
        FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
        M.Result = 1;
        return;
      }
      // Any other dialog key is offered to the child controls.
      Broadcast(M);
      return;
    }
    case CM_RELEASE:
      // Reached through the queue from Release, after the handler that asked has returned; nothing
      // may touch the form after this.
      delete this;
      return;
    case CM_BORDERCHANGED:
      // A frame that takes the band asks for its insets again.
      FrameChanged();
      return;
    case WM_CLOSE:
      Close();
      return;
    case WM_NCCALCSIZE: {
      auto* p = reinterpret_cast<TNCCalcSizeParams*>(M.LParam);
      const int f = FrameWidth();
      p->Rects[0].Left += f;
      p->Rects[0].Right -= f;
      p->Rects[0].Bottom -= f;
      // The default frame: FrameWidth on every side plus the caption height on top.
      p->Rects[0].Top += f + CaptionHeight();
      return;
    }
    case WM_NCPAINT:
      PaintFrame(reinterpret_cast<HDC>(M.WParam));
      return;
    case WM_NCACTIVATE:
      // The caption colours follow FNCActive, so the frame is repainted.
      FNCActive = M.WParam != 0;
      Invalidate();
      M.Result = 1;
      return;
    case WM_NCHITTEST:
      M.Result = DefaultHitTest(LParamToPoint(M.LParam));
      return;
    case WM_NCLBUTTONDOWN:
      DefaultNCMouse(M);
      return;
    case WM_MOUSEMOVE: case WM_LBUTTONUP:
      // Moves and releases go to the frame code only while a drag, a resize or a caption-button
      // press is under way.
      if (FDragging || FNCDown || FSizingEdge) {
        DefaultNCMouse(M);
        return;
      }
      break;
    case WM_CAPTURECHANGED:
      // Losing capture ends any drag, resize or button press; the message still reaches the base
      // handler.
      FDragging = false;
      FNCDown = 0;
      FSizingEdge = 0;
      break;
    case WM_SYSCOMMAND:
      // The low four bits are masked off as in the platform's convention. Maximize and restore
      // only set WindowState and repaint; this handler does not change the bounds.
      switch (M.WParam & 0xFFF0) {
        case SC_CLOSE: Close(); break;
        case SC_CONTEXTHELP: FContextHelpMode = true; break;
        case SC_MINIMIZE: WindowState = TWindowState::wsMinimized; break;
        case SC_MAXIMIZE: WindowState = TWindowState::wsMaximized; Invalidate(); break;
        case SC_RESTORE: WindowState = TWindowState::wsNormal; Invalidate(); break;
        default: break;
      }
      return;
    case WM_GETTEXTLENGTH: case WM_GETTEXT: case WM_SETTEXT:
      break;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(M.WParam);
      // A null DC still reports the background as erased.
      if (dc) dc->FillRect(GetClientRect(), FColor);
      M.Result = 1;
      return;
    }
  }
  TWinControl::WndProc(M);
}

bool TCustomForm::CloseQuery() {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

void TCustomForm::Close() {
  if (FModal) {
    // A modal form only sets a Cancel result, if it has none yet; RunModalLoop then calls
    // CloseModal.
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  // DoClose may change the action: caHide hides, caFree deletes later through the queue, and
  // anything else leaves the form as it is.
  DoClose(action);
  if (action == TCloseAction::caHide) Hide();
  else if (action == TCloseAction::caFree) Release();
}

void TCustomForm::CloseModal() {
  // Called by RunModalLoop once a result is set. A veto, or a handler choosing caNone, clears the
  // result so the loop goes on.
  TCloseAction action = TCloseAction::caNone;
  if (CloseQuery()) {
    action = TCloseAction::caHide;
    DoClose(action);
  }
  if (action == TCloseAction::caNone) FModalResult = mrNone;
}

void TCustomForm::Release() { Application().PostMessage(this, CM_RELEASE); }

int TCustomForm::ShowModal() {
  // A visible, disabled or already modal form is refused.
  if (FVisible || !FEnabled || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  Application().SetCaptureControl(nullptr);
  Application().CancelHint();
  std::vector<TCustomForm*> disabled;
  // Every other showing, enabled form is disabled for the loop and marked, so it can be told apart
  // from forms disabled by other code.
  for (TCustomForm* f : Screen().Forms())
    if (f != this && f->FEnabled && f->FShowing) {
      f->FEnabled = false;
      f->FModalDisabled = true;
      disabled.push_back(f);
    }
  auto restore = [&] {
    // Forms destroyed during the loop have left Screen's list and are skipped.
    for (TCustomForm* f : disabled)
      if (std::find(Screen().Forms().begin(), Screen().Forms().end(), f) != Screen().Forms().end()) {
        f->FEnabled = true;
        f->FModalDisabled = false;
      }
  };
  FModal = true;
  FModalResult = mrNone;
  try {
    Show();
    Application().RunModalLoop(*this);
  } catch (...) {
    restore();
    FModal = false;
    if (FVisible) Hide();
    throw;
  }
  // Other forms are enabled again before this one hides, so hiding can activate one of them.
  restore();
  Hide();
  FModal = false;
  return FModalResult;
}

void TCustomForm::PaintFrame(HDC DC) {
  TRect r{0, 0, FWidth, FHeight};
  // Paints the whole window with the button face, then the raised edge and the caption over it.
  DC->FillRect(r, clBtnFace);
  if (FBorderStyle == TFormBorderStyle::bsNone) return;
  TRect e = r;
  DC->DrawEdge(e, EDGE_RAISED, BF_RECT);
  int f = FrameWidth(), ch = CaptionHeight();
  TRect cap{f, f, FWidth - f, f + ch - 1};
  bool active = FActive;
  active = FNCActive;
  TRIVERTEX v[2];
  COLORREF c1 = ColorToRGB(active ? clActiveCaption : clInactiveCaption);
  COLORREF c2 = ColorToRGB(active ? clGradientActiveCaption : clGradientInactiveCaption);
  // Vertex colours take 16 bits per channel, so each 8-bit value is shifted up 8 bits: 0x80
  // becomes 0x8000.
  v[0] = {cap.Left, cap.Top, uint16_t(GetRValue(c1) << 8), uint16_t(GetGValue(c1) << 8), uint16_t(GetBValue(c1) << 8), 0xFF00};
  v[1] = {cap.Right, cap.Bottom, uint16_t(GetRValue(c2) << 8), uint16_t(GetGValue(c2) << 8), uint16_t(GetBValue(c2) << 8), 0xFF00};
  std::pair<int, int> gr{0, 1};
  DC->GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
  TFontData fd = FFont->Data();
  fd.Style |= fsBold;
  DC->SelectFont(fd);
  DC->SetBkMode(TRANSPARENT);
  DC->SetTextColor(active ? clCaptionText : clInactiveCaptionText);
  TRect tr = cap;
  tr.Left += 4;
  // The title is bold, vertically centred, cut with an ellipsis, and kept 20 pixels clear of the
  // right end of the caption.
  tr.Right -= 20;
  DC->DrawText(FText, tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (FBorderIcons & biSystemMenu) {
    TRect b{cap.Right - 18, cap.Top + 2, cap.Right - 2, cap.Bottom - 2};
    // A caption button looks pushed while a press on it waits for its release.
    DC->DrawFrameControl(b, DFC_CAPTION, DFCS_CAPTIONCLOSE | (FNCDown == HTCLOSE ? uint32_t{DFCS_PUSHED} : 0u));
    if (FBorderIcons & biHelp) {
      TRect h{cap.Right - 38, cap.Top + 2, cap.Right - 22, cap.Bottom - 2};
      DC->DrawFrameControl(h, DFC_CAPTION, DFCS_CAPTIONHELP | (FNCDown == HTHELP ? uint32_t{DFCS_PUSHED} : 0u));
    }
  }
}

void TCustomForm::PaintTo(HDC DC, int X, int Y) {
  // The frame is painted with the DC moved to X, Y and clipped to the window. The state is
  // restored before the base class paints the client area.
  int s = DC->SaveDC();
  DC->OffsetViewportOrg(X, Y);
  DC->IntersectClipRect({0, 0, FWidth, FHeight});
  Perform(WM_NCPAINT, reinterpret_cast<intptr_t>(DC));
  DC->RestoreDC(s);
  TWinControl::PaintTo(DC, X, Y);
}

std::unique_ptr<TDC> TCustomForm::Render() {
  // At least 1x1 even for a zero-size form, filled with 0xFFFFFFFF before painting.
  auto dc = std::make_unique<TDC>(std::max(1, FWidth), std::max(1, FHeight), 0xFFFFFFFFu);
  PaintTo(dc.get(), 0, 0);
  if (FWindowRgn) {
    // Outside the window region the form has no pixels.
    for (int y = 0; y < dc->Height(); ++y) {
      uint32_t* row = dc->ScanLine(y);
      for (int x = 0; x < dc->Width(); ++x)
        if (!FWindowRgn->Contains(x, y)) row[x] = 0;
    }
    dc->Changed();
  }
  return dc;
}

// ---- Frames ------------------------------------------------------------------------------

TCustomFrame::TCustomFrame(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle |= csAcceptsControls;
  FWidth = 320;
  FHeight = 240;
  FTabStop = true;
}

// A frame paints no background of its own; only its controls draw.
void TCustomFrame::PaintWindow(HDC) {}

// ---- Screen ------------------------------------------------------------------------------

void TScreen::SetMonitors(std::vector<TMonitor> Monitors) {
  if (Monitors.empty()) throw EInvalidOperation("A screen needs a monitor");
  for (size_t i = 0; i < Monitors.size(); ++i) {
    // Monitors are numbered by position, and an empty work area defaults to the full bounds.
    Monitors[i].MonitorNum = static_cast<int>(i);
    if (Monitors[i].WorkareaRect.IsEmpty()) Monitors[i].WorkareaRect = Monitors[i].BoundsRect;
  }
  // With none flagged, the first becomes primary; several flags are kept, and PrimaryMonitor
  // returns the first.
  if (std::none_of(Monitors.begin(), Monitors.end(), [](const TMonitor& m) { return m.Primary; }))
    Monitors[0].Primary = true;
  FMonitors = std::move(Monitors);
}

const TMonitor* TScreen::PrimaryMonitor() const {
  for (const auto& m : FMonitors)
    if (m.Primary) return &m;
  return FMonitors.empty() ? nullptr : &FMonitors[0];
}

static long long RectDistance(const TRect& a, const TRect& b) {
  // Gap on each axis, zero when the rects overlap on that axis; touching rects count as 1. The
  // result is the squared distance. Example: a spanning 0 to 100 and b starting at 150 on the same
  // rows give dx = 51 and 2601.
  long long dx = std::max({0, b.Left - a.Right + 1, a.Left - b.Right + 1});
  long long dy = std::max({0, b.Top - a.Bottom + 1, a.Top - b.Bottom + 1});
  if (!a.IsEmpty() && !b.IsEmpty()) {
    TRect i;
    if (IntersectRect(i, a, b)) return 0;
  }
  return dx * dx + dy * dy;
}

const TMonitor* TScreen::MonitorFromPoint(TPoint P, TMonitorDefaultTo Default) const {
  // A point is treated as the 1x1 rect at it.
  return MonitorFromRect({P.X, P.Y, P.X + 1, P.Y + 1}, Default);
}

const TMonitor* TScreen::MonitorFromRect(const TRect& R, TMonitorDefaultTo Default) const {
  const TMonitor* best = nullptr;
  long long bestArea = 0;
  for (const auto& m : FMonitors) {
    TRect i;
    if (IntersectRect(i, m.BoundsRect, R)) {
      long long a = static_cast<long long>(i.Width()) * i.Height();
      // The largest overlap wins; with equal areas the earlier monitor stays, since the test is
      // strict.
      if (a > bestArea) { bestArea = a; best = &m; }
    }
  }
  if (best) return best;
  if (Default == TMonitorDefaultTo::mdNull) return nullptr;
  if (Default == TMonitorDefaultTo::mdPrimary) return PrimaryMonitor();
  // No overlap and no other default: the nearest monitor by RectDistance, again the earlier one on
  // ties.
  long long bestD = LLONG_MAX;
  for (const auto& m : FMonitors) {
    long long d = RectDistance(m.BoundsRect, R);
    if (d < bestD) { bestD = d; best = &m; }
  }
  return best;
}

TRect TScreen::DesktopRect() const {
  TRect r;
  // The union of all monitor bounds, which includes any gaps between them.
  for (const auto& m : FMonitors) UnionRect(r, r, m.BoundsRect);
  return r;
}
int TScreen::Width() const { return PrimaryMonitor() ? PrimaryMonitor()->BoundsRect.Width() : 0; }
int TScreen::Height() const { return PrimaryMonitor() ? PrimaryMonitor()->BoundsRect.Height() : 0; }

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->FocusedControl() : nullptr; }

TCursor TScreen::CurrentCursor() const {
  // A screen-wide cursor overrides everything; otherwise the first non-default cursor from the
  // control under the mouse up through its parents, then the arrow.
  if (Cursor != crDefault) return Cursor;
  for (TControl* c = Application().ControlUnderMouse(); c; c = c->Parent())
    if (c->Cursor() != crDefault) return c->Cursor();
  return crArrow;
}

// New forms join at the back; index 0 is the front.
void TScreen::AddForm(TCustomForm* F) { FForms.push_back(F); }
void TScreen::RemoveForm(TCustomForm* F) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), F), FForms.end());
  // Removing the active form leaves no active form; the caller picks another.
  if (FActiveForm == F) FActiveForm = nullptr;
}
void TScreen::BringToFront(TCustomForm* F) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), F), FForms.end());
  FForms.insert(FForms.begin(), F);
}

std::unique_ptr<TDC> TScreen::Render() const {
  TRect d = DesktopRect();
  // A bitmap covering all monitors, filled with 0xFF3A6EA5. The negative viewport origin lets
  // forms paint at their screen coordinates even when a monitor lies left of or above zero.
  auto dc = std::make_unique<TDC>(std::max(1, d.Width()), std::max(1, d.Height()), 0xFF3A6EA5u);
  dc->SetViewportOrg(-d.Left, -d.Top);
  // Back to front, so forms nearer the front paint over those behind them.
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) {
    TCustomForm* f = *it;
    if (!f->Showing()) continue;
    if (const TRegion* rgn = f->WindowRgn()) {
      // A form with a window region is rendered on its own and alpha-blended, so its masked pixels
      // leave the desktop behind it visible.
      std::unique_ptr<TDC> img = f->Render();
      BLENDFUNCTION bf;
      bf.AlphaFormat = AC_SRC_ALPHA;
      dc->AlphaBlend(f->Left(), f->Top(), img->Width(), img->Height(), img.get(), 0, 0, img->Width(), img->Height(), bf);
      (void)rgn;
    } else {
      f->PaintTo(dc.get(), f->Left(), f->Top());
    }
  }
  dc->SetViewportOrg(0, 0);
  return dc;
}

// ---- Timers ------------------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}
TTimer::~TTimer() {
  if (FTimerId) Application().KillTimer(FTimerId);
}
void TTimer::SetEnabled(bool V) {
  // Setting an unchanged value does nothing; any real change restarts the countdown from now.
  if (V == FEnabled) return;
  FEnabled = V;
  UpdateTimer();
}
void TTimer::SetInterval(unsigned V) {
  if (V == FInterval) return;
  FInterval = V;
  UpdateTimer();
}
void TTimer::UpdateTimer() {
  if (FTimerId) Application().KillTimer(FTimerId);
  FTimerId = 0;
  // The timer exists only while enabled with a nonzero interval. The callback looks OnTimer up
  // each time it fires, so a handler set after enabling still runs.
  if (FEnabled && FInterval > 0 && OnTimer)
    FTimerId = Application().SetTimer(nullptr, 0, FInterval, [this] { if (OnTimer) OnTimer(this); });
  else if (FEnabled && FInterval > 0)
    FTimerId = Application().SetTimer(nullptr, 0, FInterval, [this] { if (OnTimer) OnTimer(this); });
}

// ---- Clipboard ---------------------------------------------------------------------------

std::string TClipboard::AsText() const { return Application().Backend().GetClipboardText(); }
void TClipboard::SetAsText(const std::string& Text) { Application().Backend().SetClipboardText(Text); }
bool TClipboard::HasText() const { return Application().Backend().HasClipboardText(); }

// ---- Application -------------------------------------------------------------------------

TApplication::TApplication() : FBackend(std::make_unique<THeadlessBackend>()) {}
TApplication::~TApplication() = default;

void TApplication::SetBackend(std::unique_ptr<TBackend> Backend) {
  // A null backend puts the headless one back, so the application always has a backend.
  FBackend = Backend ? std::move(Backend) : std::make_unique<THeadlessBackend>();
}

void TApplication::PostMessage(TControl* Target, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  FQueue.push_back({Target, 0, Msg, WParam, LParam});
}

bool TApplication::ProcessMessages() {
  bool any = false;
  // Drains the queue, including messages that handlers post during the drain. Each message is
  // popped before dispatch, and a target cleared by ControlDestroyed is skipped.
  while (!FQueue.empty()) {
    Posted p = FQueue.front();
    FQueue.pop_front();
    any = true;
    if (p.Target) SendRouted(p.Target, p.Msg, p.WParam, p.LParam);
  }
  // Idle runs once per call, after the queue is empty.
  DoIdle();
  return any;
}

void TApplication::DoIdle() {
  if (OnIdle) OnIdle(nullptr);
}

intptr_t TApplication::SendRouted(TControl* Target, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  // Hooks run on a copy, in registration order, so a hook may add or remove hooks. The first that
  // returns true ends the message with its Result, and the target never sees it.
  auto hooks = FHooks;
  for (auto& h : hooks)
    if (h.second && h.second(Target, m)) return m.Result;
  if (Target) Target->WindowProc(m);
  return m.Result;
}

void TApplication::HookMessages(const void* Owner, TMessageHook Hook) { FHooks.emplace_back(Owner, std::move(Hook)); }
void TApplication::UnhookMessages(const void* Owner) {
  FHooks.erase(std::remove_if(FHooks.begin(), FHooks.end(), [&](auto& h) { return h.first == Owner; }), FHooks.end());
}

uintptr_t TApplication::SetTimer(TControl* Target, uintptr_t Id, unsigned Interval, std::function<void()> Callback) {
  // Id 0 takes a fresh id. An existing timer with the same target and id is replaced, and a zero
  // interval becomes 1.
  if (Id == 0) Id = ++FNextTimerId;
  KillTimer(Target, Id);
  if (Interval == 0) Interval = 1;
  // The serial tells this timer apart from an earlier one with the same id and target; FireTimers
  // relies on it.
  FTimers.push_back({Id, Target, Interval, Now() + Interval, std::move(Callback), ++FTimerSerial});
  return Id;
}

void TApplication::KillTimer(TControl* Target, uintptr_t Id) {
  FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(),
                               [&](const Timer& t) { return t.Id == Id && t.Target == Target; }),
                FTimers.end());
}

bool TApplication::HasTimer(TControl* Target, uintptr_t Id) const {
  return std::any_of(FTimers.begin(), FTimers.end(), [&](const Timer& t) { return t.Id == Id && t.Target == Target; });
}

uint64_t TApplication::NextTimerDue() const {
  uint64_t d = UINT64_MAX;
  for (const Timer& t : FTimers) d = std::min(d, t.Due);
  return d;
}

uint64_t TApplication::NextWakeDue() const {
  uint64_t d = NextTimerDue();
  // A shown hint wakes the loop at its hide deadline. A pointer resting on a control with no hint
  // decided yet wakes it when HintPause runs out. UINT64_MAX means nothing is pending.
  if (FHintControl && FHintHideTimeout > 0) d = std::min(d, FHintShownAt + static_cast<uint64_t>(FHintHideTimeout));
  else if (ShowHint && FMouseControl && !FHintControl && !FHintTimedOut && !FHintLookedFor)
    d = std::min(d, FMouseRestSince + static_cast<uint64_t>(std::max(HintPause, 0)));
  return d;
}

int TApplication::FireTimers() {
  int fired = 0;
  uint64_t now = Now();
  // Each due timer fires once per pass, earliest first; a timer late by several intervals fires
  // once, as the platform's timers do.
  std::vector<uint64_t> due;
  std::vector<Timer> sorted = FTimers;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Timer& a, const Timer& b) { return a.Due < b.Due; });
  // Serials are taken from a sorted copy first, because callbacks may add, kill or replace timers.
  // Timers added during the pass wait for the next one.
  for (const Timer& t : sorted)
    if (t.Due <= now) due.push_back(t.Serial);
  for (uint64_t serial : due) {
    auto it = std::find_if(FTimers.begin(), FTimers.end(), [&](const Timer& t) { return t.Serial == serial; });
    // Gone or replaced by an earlier callback in this pass.
    if (it == FTimers.end()) continue;
    // The next due time counts from now, not from the old due time. Example: interval 100, due
    // 1000 and now 1350 fire once, then next due at 1450.
    it->Due = now + it->Interval;
    // Copied before the call, since the callback may erase the timer. Without a callback the
    // target gets WM_TIMER with the id.
    auto cb = it->Callback;
    TControl* target = it->Target;
    uintptr_t id = it->Id;
    ++fired;
    if (cb) cb();
    else if (target) SendRouted(target, WM_TIMER, static_cast<intptr_t>(id), 0);
  }
  CheckHint();
  return fired;
}

// Walks Screen's list front to back; ContainsScreenPoint honours window regions.
static TCustomForm* TopFormAt(TPoint P) {
  // A hint lets the mouse through to what lies under it.
  for (TCustomForm* f : Screen().Forms())
    if (f->Showing() && f->ContainsScreenPoint(P) && !dynamic_cast<THintWindow*>(f)) return f;
  return nullptr;
}

// A point on a form's frame goes to the form as a non-client message with its hit-test
// answer; answers whether it did.
bool TApplication::DeliverNonClient(uint32_t ClientMsg, TPoint P) {
  // With capture held, every point goes as a client message to the captured control instead.
  TCustomForm* f = FCapture ? nullptr : TopFormAt(P);
  bool delivered = false;
  if (f && f->Enabled() && !f->GetClientRect().Contains(f->ScreenToClient(P))) {
    const intptr_t hit = SendRouted(f, WM_NCHITTEST, 0, PointToLParam(P));
    // HTCLIENT, HTNOWHERE and HTTRANSPARENT leave the point to client handling.
    if (hit != HTCLIENT && hit != HTNOWHERE && hit != HTTRANSPARENT) {
      // Only presses activate the form; moves and releases do not.
      if (ClientMsg != WM_MOUSEMOVE && ClientMsg != WM_LBUTTONUP && ClientMsg != WM_RBUTTONUP &&
          Screen().ActiveForm() != f)
        ActivateForm(f);
      if (FNCForm && FNCForm != f) SendRouted(FNCForm, WM_NCMOUSELEAVE, 0, 0);
      FNCForm = f;
      // The non-client message is found by offset, which relies on the client and non-client mouse
      // messages keeping the same spacing.
      SendRouted(f, ClientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, hit, PointToLParam(P));
      delivered = true;
    }
  }
  // A move that lands on no frame ends the previous form's non-client hover.
  if (!delivered && FNCForm && ClientMsg == WM_MOUSEMOVE) {
    TCustomForm* left = FNCForm;
    FNCForm = nullptr;
    SendRouted(left, WM_NCMOUSELEAVE, 0, 0);
  }
  return delivered;
}

TControl* TApplication::TargetAt(TPoint P, TCustomForm** Form) const {
  TCustomForm* f = TopFormAt(P);
  if (Form) *Form = f;
  // A disabled form and points on a frame give no target.
  if (!f || !f->Enabled()) return nullptr;
  TPoint c = f->ScreenToClient(P);
  if (!f->GetClientRect().Contains(c)) return nullptr;
  return f->DeepControlAtPos(c);
}

TControl* TApplication::HintTargetAt(TPoint P) const {
  TCustomForm* f = TopFormAt(P);
  if (!f || !f->Enabled()) return nullptr;
  TPoint c = f->ScreenToClient(P);
  if (!f->GetClientRect().Contains(c)) return nullptr;
  // A disabled control takes no mouse input, but its hint still says what it is (a caption
  // shortened on a disabled row, a translation shown as the hint).
  TControl* hit = f;
  for (auto* w = static_cast<TWinControl*>(f);;) {
    // Descends with disabled children allowed, turning the point into each child's client
    // coordinates by its position and client offset.
    TControl* child = w->ControlAtPos(c, true);
    if (!child) break;
    hit = child;
    auto* inner = dynamic_cast<TWinControl*>(child);
    if (!inner) break;
    const TPoint o = inner->ClientOffset();
    c = {c.X - inner->Left() - o.X, c.Y - inner->Top() - o.Y};
    w = inner;
  }
  return hit;
}

void TApplication::SetCaptureControl(TControl* C) {
  if (C == FCapture) return;
  TControl* old = FCapture;
  FCapture = C;
  // The old holder hears of the change after FCapture has moved, which is what ends a form's drag
  // or resize.
  if (old) old->Perform(WM_CAPTURECHANGED, 0, 0);
}

void TApplication::UpdateMouseControl(TPoint P) {
  TControl* under = TargetAt(P);
  TControl* hintTarget = HintTargetAt(P);
  if (under == FMouseControl) {
    // Same control and same hint target: nothing to do.
    if (hintTarget == FHintTarget) return;
    // Onto another disabled control of the same parent: only the hint starts again.
    FHintTarget = hintTarget;
    FMouseRestSince = Now();
    FHintTimedOut = false;
    FHintLookedFor = false;
    CancelHint();
    return;
  }
  TControl* old = FMouseControl;
  FMouseControl = under;
  FHintTarget = hintTarget;
  // Entering a control starts the hint wait again.
  FMouseRestSince = Now();
  FHintTimedOut = false;
  FHintLookedFor = false;
  CancelHint();
  // Leave comes before enter; enter is skipped if a leave handler already changed the mouse
  // control.
  if (old) SendRouted(old, CM_MOUSELEAVE, 0, 0);
  if (under && FMouseControl == under) SendRouted(under, CM_MOUSEENTER, 0, 0);
}

// Alt has no MK flag and is dropped.
static intptr_t KeysFromShift(TShiftState s) {
  intptr_t k = 0;
  if (s & ssShift) k |= MK_SHIFT;
  if (s & ssCtrl) k |= MK_CONTROL;
  if (s & ssLeft) k |= MK_LBUTTON;
  if (s & ssRight) k |= MK_RBUTTON;
  if (s & ssMiddle) k |= MK_MBUTTON;
  return k;
}

void TApplication::DeliverMouse(uint32_t Msg, TPoint P, TShiftState Shift, intptr_t) {
  // The capturing control gets every mouse message in its own client coordinates, even outside its
  // bounds.
  TControl* target = FCapture ? FCapture : TargetAt(P);
  if (!target) return;
  TPoint c = target->ScreenToClient(P);
  SendRouted(target, Msg, KeysFromShift(Shift), PointToLParam(c));
}

void TApplication::MouseMove(TPoint P, TShiftState Shift) {
  FCursorPos = P;
  // Only the modifier keys are kept here, for IsKeyDown.
  FLastShift = Shift & (ssShift | ssCtrl | ssAlt);
  // The mouse control is updated first, so leave and enter arrive before the move itself.
  UpdateMouseControl(P);
  if (DeliverNonClient(WM_MOUSEMOVE, P)) return;
  DeliverMouse(WM_MOUSEMOVE, P, Shift);
}

void TApplication::MouseDown(TMouseButton Button, TPoint P, TShiftState Shift) {
  // A press at a new position first acts as a move, so hover and frame state match the press.
  if (!(P == FCursorPos)) MouseMove(P, Shift);
  CancelHint();
  const uint32_t downMsg = Button == TMouseButton::mbLeft    ? WM_LBUTTONDOWN
                           : Button == TMouseButton::mbRight ? WM_RBUTTONDOWN
                                                             : WM_MBUTTONDOWN;
  // The middle button never goes to the frame.
  if (Button != TMouseButton::mbMiddle && DeliverNonClient(downMsg, P)) return;
  TCustomForm* form = nullptr;
  TControl* target = FCapture ? FCapture : TargetAt(P, &form);
  if (!target) return;
  if (form && form->Enabled() && Screen().ActiveForm() != form) ActivateForm(form);
  // After SC_CONTEXTHELP the next press sends WM_HELP naming the control instead of pressing it; a
  // press under capture does not count.
  if (form && form->FContextHelpMode && !FCapture) {
    // The press after SC_CONTEXTHELP asks for help on the control instead of pressing it.
    form->FContextHelpMode = false;
    SendRouted(form, WM_HELP, 0, reinterpret_cast<intptr_t>(target));
    return;
  }
  uint64_t now = Now();
  // A double click needs the same control and button, DoubleClickTime, at most 4 pixels of
  // movement on each axis, and a target with csDoubleClicks. Example: with DoubleClickTime 500,
  // presses at 0 and 300 make a double click, and a third at 400 starts a new pair.
  bool dbl = FHasLastDown && FLastDownControl == target && FLastDownButton == Button &&
             now - FLastDownTime <= static_cast<uint64_t>(DoubleClickTime) && std::abs(P.X - FLastDownPos.X) <= 4 &&
             std::abs(P.Y - FLastDownPos.Y) <= 4 && (target->ControlStyle & csDoubleClicks);
  uint32_t base = Button == TMouseButton::mbLeft ? WM_LBUTTONDOWN : Button == TMouseButton::mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  if (dbl) {
    FHasLastDown = false;
  } else {
    FHasLastDown = true;
    FLastDownControl = target;
    FLastDownButton = Button;
    FLastDownTime = now;
    FLastDownPos = P;
  }
  TShiftState s = Shift | (Button == TMouseButton::mbLeft ? ssLeft : Button == TMouseButton::mbRight ? ssRight : ssMiddle);
  TPoint c = target->ScreenToClient(P);
  // The double-click message is the down message plus 2, as in the platform's numbering.
  SendRouted(target, dbl ? base + 2 : base, KeysFromShift(s), PointToLParam(c));
}

void TApplication::MouseUp(TMouseButton Button, TPoint P, TShiftState Shift) {
  // A synthesized move before a left release still carries the left button, so it reads as part of
  // a drag.
  if (!(P == FCursorPos)) MouseMove(P, Shift | (Button == TMouseButton::mbLeft ? TShiftState(ssLeft) : TShiftState(0)));
  uint32_t msg = Button == TMouseButton::mbLeft ? WM_LBUTTONUP : Button == TMouseButton::mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
  if (Button != TMouseButton::mbMiddle && DeliverNonClient(msg, P)) return;
  DeliverMouse(msg, P, Shift);
}

// The wheel scrolls what lies under the pointer, as desktops do today; with the pointer over no
// form of ours, the focused control.
void TApplication::MouseWheel(int Delta, TPoint P, TShiftState Shift) {
  TControl* c = FCapture ? FCapture : TargetAt(P);
  // A pointer over one of our forms that hits no target, such as on its frame, scrolls nothing.
  if (!c && !TopFormAt(P)) c = FocusedControl();
  // The high word holds the delta as 16 bits (-120 becomes 0xFF88) and the low word the shift
  // state. Each control in the parent chain gets it, from the innermost, until one returns
  // nonzero.
  intptr_t w = static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(Delta)) << 16) | (Shift & 0xFFFF));
  for (; c; c = c->Parent())
    if (SendRouted(c, WM_MOUSEWHEEL, w, PointToLParam(P)) != 0) return;
}

TWinControl* TApplication::FocusedControl() const {
  TCustomForm* f = Screen().ActiveForm();
  if (!f) return nullptr;
  // The form itself counts as focused when no control is.
  return f->FFocusWindow ? f->FFocusWindow : f;
}

bool TApplication::IsKeyDown(uint16_t Key) const {
  // Modifiers come from the last shift state of any input event, not only from key presses.
  if (Key == VK_SHIFT && (FLastShift & ssShift)) return true;
  if (Key == VK_CONTROL && (FLastShift & ssCtrl)) return true;
  if (Key == VK_MENU && (FLastShift & ssAlt)) return true;
  return std::find(FKeysDown.begin(), FKeysDown.end(), Key) != FKeysDown.end();
}

bool TApplication::KeyDown(uint16_t Key, TShiftState Shift) {
  CancelHint();
  FLastShift = Shift;
  if (std::find(FKeysDown.begin(), FKeysDown.end(), Key) == FKeysDown.end()) FKeysDown.push_back(Key);

  TCustomForm* form = Screen().ActiveForm();
  // Records the form each key went down on, so KeyUp reaches that form only. A key that opens or
  // closes a form does not send its release to the other one.
  FKeyDownForms.erase(std::remove_if(FKeyDownForms.begin(), FKeyDownForms.end(),
                                     [Key](const auto& k) { return k.first == Key; }),
                      FKeyDownForms.end());
  FKeyDownForms.emplace_back(Key, form);
  if (!form || !form->Enabled()) return false;
  TWinControl* target = form->FFocusWindow ? form->FFocusWindow : form;
  // Order: CM_CHILDKEY up the chain from the focused control, then OnShortCut, then dialog keys,
  // then the plain key message. A true return means the key was taken.
  for (TWinControl* c = target; c; c = c->Parent())
    if (SendRouted(c, CM_CHILDKEY, Key, reinterpret_cast<intptr_t>(target)) != 0) return true;
  if (form->OnShortCut) {
    bool handled = false;
    form->OnShortCut(form, Key, Shift, handled);
    if (handled) return true;
  }
  bool dialogKey = Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN ||
                   Key == VK_RETURN || Key == VK_ESCAPE;
  if (dialogKey) {
    // A control that wants the key through WM_GETDLGCODE gets it as a plain key instead of the
    // form moving focus or pressing a button.
    intptr_t code = SendRouted(target, WM_GETDLGCODE, Key, 0);
    bool wants = (code & DLGC_WANTALLKEYS) || (Key == VK_TAB && (code & DLGC_WANTTAB)) ||
                 ((Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) && (code & DLGC_WANTARROWS));
    if (!wants && SendRouted(form, CM_DIALOGKEY, Key, static_cast<intptr_t>(Shift)) != 0) return true;
  }
  // An open menu takes every key: one that chose an item or closed the menu brings no character
  // after it to whatever has the focus then.
  const bool menuTakes = TPopupMenu::OpenMenu() != nullptr;
  SendRouted(target, (Shift & ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, Key, static_cast<intptr_t>(Shift));
  return menuTakes;
}

void TApplication::KeyUp(uint16_t Key, TShiftState Shift) {
  FKeysDown.erase(std::remove(FKeysDown.begin(), FKeysDown.end(), Key), FKeysDown.end());
  FLastShift = Shift;
  TCustomForm* form = Screen().ActiveForm();
  auto down = std::find_if(FKeyDownForms.begin(), FKeyDownForms.end(), [Key](const auto& k) { return k.first == Key; });
  const bool sameForm = down != FKeyDownForms.end() && down->second == form;
  if (down != FKeyDownForms.end()) FKeyDownForms.erase(down);
  // A release whose press went to another form, or to none recorded, is dropped.
  if (!sameForm || !form || !form->Enabled()) return;
  TWinControl* target = form->FFocusWindow ? form->FFocusWindow : form;
  SendRouted(target, (Shift & ssAlt) ? WM_SYSKEYUP : WM_KEYUP, Key, static_cast<intptr_t>(Shift));
}

void TApplication::KeyChar(char16_t Ch, TShiftState Shift) {
  TCustomForm* form = Screen().ActiveForm();
  if (!form || !form->Enabled()) return;
  TWinControl* target = form->FFocusWindow ? form->FFocusWindow : form;
  intptr_t code = SendRouted(target, WM_GETDLGCODE, 0, 0);
  // Alt characters, and characters the control does not want, go first to CM_DIALOGCHAR, for
  // accelerators. Alt characters never reach WM_CHAR.
  if ((Shift & ssAlt) || !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) {
    if (SendRouted(form, CM_DIALOGCHAR, Ch, (Shift & ssAlt) ? KF_ALTDOWN : 0) != 0) return;
  }
  if (Shift & ssAlt) return;
  SendRouted(target, WM_CHAR, Ch, 0);
}

void TApplication::TypeText(const std::string& Utf8) {
  // One KeyChar per UTF-16 unit with no shift state, so a character outside the BMP arrives as two
  // surrogate WM_CHARs.
  for (char16_t c : Utf8ToUtf16(Utf8)) KeyChar(c);
}

THintWindow* TApplication::HintWindow() const {
  return FHintWindow && FHintWindow->Showing() ? FHintWindow : nullptr;
}

void TApplication::CancelHint() {
  FHint.clear();
  FHintControl = nullptr;
  if (FHintWindow && FHintWindow->Showing()) FHintWindow->HidePopup();
  // Also restarts the rest time, so the next hint waits a full pause.
  FMouseRestSince = Now();
  FHintLookedFor = false;
}

void TApplication::CheckHint() {
  if (FHintControl && FHintHideTimeout > 0 && Now() - FHintShownAt >= static_cast<uint64_t>(FHintHideTimeout)) {
    // Timed out: no hint again until the pointer moves to another control.
    CancelHint();
    FHintTimedOut = true;
    return;
  }
  if (!ShowHint || !FMouseControl || FHintControl || FHintTimedOut) return;
  if (Now() - FMouseRestSince < static_cast<uint64_t>(HintPause)) return;
  // The control with a hint is searched for from the hint target, or the mouse control, up through
  // its parents.
  TControl* c = FHintTarget ? FHintTarget : FMouseControl;
  while (c && c->Hint.empty()) c = c->Parent();
  if (!c || !c->EffectiveShowHint()) {
    FHintLookedFor = true;  // nothing to show until the pointer or a key moves on
    return;
  }
  std::string text = c->Hint;
  // Only the part before '|' is shown: "Open|Opens a file" shows "Open".
  auto bar = text.find('|');
  if (bar != std::string::npos) text.resize(bar);
  bool can = true;
  THintInfo info;
  info.HintControl = c;
  info.CursorPos = c->ScreenToClient(FCursorPos);
  if (OnShowHint) OnShowHint(text, can, info);
  // A veto from OnShowHint starts the wait again rather than giving up.
  if (!can) { FMouseRestSince = Now(); return; }
  FHint = text;
  FHintControl = c;
  // An empty text still records the control, so no retry follows until the pointer moves on.
  if (text.empty()) return;
  if (!FHintWindow) {
    // The window is made once, through HintWindowClass when it is set and returns one.
    FHintWindow = HintWindowClass ? HintWindowClass() : nullptr;
    if (!FHintWindow) FHintWindow = new THintWindow(nullptr);
  }
  // Below the pointer, clear of the arrow cursor.
  TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth > 0 ? info.HintMaxWidth : 300, text);
  OffsetRect(r, FCursorPos.X, FCursorPos.Y + 20);
  FHintWindow->ActivateHint(r, text);
  FHintShownAt = Now();
  FHintHideTimeout = info.HideTimeout > 0 ? info.HideTimeout : HintHidePause;
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  // A set OnException replaces the default report on stderr.
  if (OnException) {
    OnException(Sender, E);
    return;
  }
  std::fprintf(stderr, "%s\n", E.what());
}

bool TApplication::HandleMessage() {
  try {
    ProcessMessages();
    // False from the backend means no more input, which ends Run.
    if (!FBackend->WaitForInput()) return false;
    ProcessMessages();
  } catch (const EModalLoopUnanswered&) {
    throw;
  } catch (const std::exception& e) {
    HandleException(nullptr, e);
  }
  return true;
}

void TApplication::Run() {
  if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
  // Runs until terminated, until the main form is gone or hidden, or until the backend has no more
  // input.
  while (!FTerminated && FMainForm && FMainForm->Visible())
    if (!HandleMessage()) break;
}

void TApplication::RunModalLoop(TCustomForm& Form) {
  ++FModalLevel;
  // The level is decremented on every way out, including exceptions.
  struct Level { int& L; ~Level() { --L; } } level{FModalLevel};
  for (;;) {
    // A handler that raises does not hold up the messages queued behind it.
    for (bool more = true; more;) {
      more = false;
      try {
        ProcessMessages();
      } catch (const EModalLoopUnanswered&) {
        throw;
      } catch (const std::exception& e) {
        HandleException(&Form, e);
        // After a failing handler, draining goes on while messages are still queued.
        more = HasPendingMessages();
      }
    }
    if (Form.FModalResult != mrNone) {
      Form.CloseModal();
      // CloseModal clears a vetoed result, so the loop goes on.
      if (Form.FModalResult != mrNone) return;
      continue;
    }
    if (FTerminated) {
      // The desktop quit: the form closes as its close button closes it, with Cancel.
      Form.FModalResult = mrCancel;
      try {
        Form.CloseModal();
      } catch (const EModalLoopUnanswered&) {
        throw;
      } catch (const std::exception& e) {
        HandleException(&Form, e);
      }
      // Cancel is set again because CloseModal clears a vetoed result; the loop ends regardless.
      Form.FModalResult = mrCancel;
      return;
    }
    bool input = false;
    try {
      input = FBackend->WaitForInput();
    } catch (const EModalLoopUnanswered&) {
      throw;
    } catch (const std::exception& e) {
      HandleException(&Form, e);
      input = true;
    }
    if (input) continue;
    if (FTerminated) continue;  // the desktop went away: Cancel, above
    // With no input left, ModalHook gets a chance to answer. A loop with nothing to do afterwards
    // throws instead of waiting for ever.
    bool answered = ModalHook && ModalHook(Form);
    if (answered && (Form.FModalResult != mrNone || HasPendingMessages())) continue;
    throw EModalLoopUnanswered("A modal loop of " + Form.ClassName() + " \"" + Form.Caption() +
                               "\" started and nothing answers it");
  }
}

void TApplication::CreateCaret(TWinControl* Owner, int Width, int Height) {
  // Replaces any caret, repainting the old owner if its caret was drawn.
  DestroyCaret();
  FCaret = TCaret{Owner, Width, Height, {}, 1};
}

void TApplication::DestroyCaret() {
  if (FCaret.Owner && FCaret.Drawn()) FCaret.Owner->Invalidate();
  FCaret = TCaret{};
  RestartCaretBlink();
}

void TApplication::SetCaretPos(int X, int Y) {
  if (FCaret.Pos == TPoint{X, Y}) return;
  // The old spot is repainted before the move; RestartCaretBlink repaints at the new spot.
  if (FCaret.Owner && FCaret.Drawn()) FCaret.Owner->Invalidate();
  FCaret.Pos = {X, Y};
  RestartCaretBlink();
}

void TApplication::ShowCaret(TWinControl* Owner) {
  // Shows and hides are counted per owner: each HideCaret needs one ShowCaret. Calls for another
  // owner, and a ShowCaret with nothing hidden, are ignored.
  if (FCaret.Owner != Owner || FCaret.HideCount == 0) return;
  --FCaret.HideCount;
  RestartCaretBlink();
}

void TApplication::HideCaret(TWinControl* Owner) {
  if (FCaret.Owner != Owner) return;
  if (FCaret.Drawn()) Owner->Invalidate();
  ++FCaret.HideCount;
  RestartCaretBlink();
}

// A caret that moves or shows again starts in its shown phase.
void TApplication::RestartCaretBlink() {
  FCaret.BlinkOn = true;
  FCaretMovedAt = Now();
  if (FCaret.Visible()) {
    FCaret.Owner->Invalidate();
    // A full period shown from here.
    if (CaretBlinkTime > 0) FCaretTimer = SetTimer(nullptr, FCaretTimer, CaretBlinkTime, [this] { CaretBlink(); });
  } else if (FCaretTimer) {
    KillTimer(FCaretTimer);
    FCaretTimer = 0;
  }
}

void TApplication::CaretBlink() {
  // Once CaretBlinkTimeout has passed since the last move or show, the caret is drawn steadily.
  if (!FCaret.Visible() || Now() - FCaretMovedAt >= CaretBlinkTimeout) {
    // Resting: shown for good until the next move, and no timer while nothing changes.
    if (FCaret.Visible() && !FCaret.BlinkOn) FCaret.Owner->Invalidate();
    FCaret.BlinkOn = true;
    KillTimer(FCaretTimer);
    FCaretTimer = 0;
    return;
  }
  // Otherwise each tick flips the phase and repaints the owner.
  FCaret.BlinkOn = !FCaret.BlinkOn;
  FCaret.Owner->Invalidate();
}

void TApplication::ControlDestroyed(TControl* C) {
  if (FMouseControl == C) FMouseControl = nullptr;
  if (FHintTarget == C) FHintTarget = nullptr;
  if (FCapture == C) FCapture = nullptr;
  if (FNCForm == C) FNCForm = nullptr;
  if (FLastDownControl == C) { FLastDownControl = nullptr; FHasLastDown = false; }
  if (FHintControl == C) CancelHint();
  if (FHintWindow == C) FHintWindow = nullptr;
  if (FCaret.Owner == C) {
    FCaret = TCaret{};
    RestartCaretBlink();
  }
  // Queued messages for the control keep their place but are skipped.
  for (auto& p : FQueue)
    if (p.Target == C) p.Target = nullptr;
  for (auto& t : FTimers)
    if (t.Target == C) t.Target = nullptr;
  // Timers with a callback survive without their target; timers that could only send WM_TIMER to
  // it are removed.
  FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(), [](const Timer& t) { return !t.Target && !t.Callback; }),
                FTimers.end());
}

void TApplication::FormVisibilityChanged(TCustomForm* F, bool Visible) {
  if (Visible) {
    Screen().BringToFront(F);
    // A shown form comes to the front and the backend makes its window.
    FBackend->FormShown(F);
    return;
  }
  FBackend->FormHidden(F);
  if (FMouseControl && FMouseControl->GetParentForm() == F) FMouseControl = nullptr;
  if (FHintTarget && FHintTarget->GetParentForm() == F) FHintTarget = nullptr;
  if (FCapture && FCapture->GetParentForm() == F) SetCaptureControl(nullptr);
  if (Screen().FActiveForm == F) {
    Screen().FActiveForm = nullptr;
    // Hiding the active form activates the frontmost other form that is showing and enabled.
    for (TCustomForm* f : Screen().Forms())
      if (f != F && f->Showing() && f->Enabled()) { ActivateForm(f); break; }
  }
}

void TApplication::ActivateForm(TCustomForm* F) {
  TScreen& s = Screen();
  // Already the active form: nothing is sent.
  if (s.FActiveForm == F && F->FActive) return;
  if (s.FActiveForm && s.FActiveForm != F) {
    TCustomForm* old = s.FActiveForm;
    old->FActive = false;
    // The old form loses its active caption and hears OnDeactivate before the new one is
    // activated.
    old->Perform(WM_NCACTIVATE, 0);
    if (old->OnDeactivate) old->OnDeactivate(old);
    old->Invalidate();
  }
  s.FActiveForm = F;
  F->FActive = true;
  F->Perform(WM_NCACTIVATE, 1);
  s.BringToFront(F);
  if (F->OnActivate) F->OnActivate(F);
  TWinControl* c = F->FActiveControl;
  // Focus goes to the remembered control if it can still take focus, else to the first tab stop.
  if (!c || !c->CanFocus()) c = F->FindNextControl(nullptr, true, true, false);
  // Cleared first, so SetFocusedControl sends the full enter chain from the form down, with no
  // exits.
  F->FActiveControl = nullptr;
  if (c) F->SetFocusedControl(c);
  F->Invalidate();
}

}  // namespace vcl
