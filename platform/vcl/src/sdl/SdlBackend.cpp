#include "vcl/SdlBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "vcl/DropFiles.h"
#include "vcl/Popups.h"
#include "X11Frame.h"

namespace vcl {

namespace {

uint16_t VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

TShiftState ShiftOf(uint16_t mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  if (mod & KMOD_ALT) s |= ssAlt;
  return s;
}

TShiftState ButtonsNow() {
  uint32_t b = SDL_GetMouseState(nullptr, nullptr);
  TShiftState s = 0;
  if (b & SDL_BUTTON_LMASK) s |= ssLeft;
  if (b & SDL_BUTTON_RMASK) s |= ssRight;
  if (b & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

// SDL wakes its own event wait by sending a message to one of our windows over a second X
// connection. When that window is closed at the same moment, the X server may take the close
// first and answer the message with BadWindow, and Xlib's default answer to an error ends the
// program: a closed message box would take the wizard with it. That one error is harmless and
// is let pass; every other goes to the handler that was there before.
struct XErrorEventLayout {  // Xlib's XErrorEvent
  int type;
  void* display;
  unsigned long resourceid;
  unsigned long serial;
  unsigned char error_code;
  unsigned char request_code;
  unsigned char minor_code;
};
using XErrorHandlerFn = int (*)(void*, XErrorEventLayout*);
XErrorHandlerFn PreviousXErrorHandler = nullptr;

int PassLateWakeups(void* Display, XErrorEventLayout* E) {
  constexpr unsigned char kBadWindow = 3, kSendEvent = 25;
  if (E->error_code == kBadWindow && E->request_code == kSendEvent) return 0;
  return PreviousXErrorHandler ? PreviousXErrorHandler(Display, E) : 0;
}

void PassLateWakeupsOnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") return;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return;
  using SetHandlerFn = XErrorHandlerFn (*)(XErrorHandlerFn);
  if (auto set = reinterpret_cast<SetHandlerFn>(dlsym(x11, "XSetErrorHandler"))) {
    XErrorHandlerFn previous = set(PassLateWakeups);
    if (previous != PassLateWakeups) PreviousXErrorHandler = previous;
  }
  dlclose(x11);
}

}  // namespace

namespace {
// What a desktop window shows of a form: its client area in a decorated window, or the whole
// form in an undecorated one when the form draws its own frame.
TPoint WindowOrigin(const TCustomForm* F) { return F->OwnFrame ? TPoint{F->Left(), F->Top()} : F->ClientToScreen({0, 0}); }
int WindowWidth(const TCustomForm* F) { return F->OwnFrame ? F->Width() : F->ClientWidth(); }
int WindowHeight(const TCustomForm* F) { return F->OwnFrame ? F->Height() : F->ClientHeight(); }
}  // namespace

class TSdlBackend : public TBackend {
 public:
  TSdlBackend() = default;
  ~TSdlBackend() override {
    for (auto& w : FWindows) SDL_DestroyWindow(w.second.Window);
    FWindows.clear();
    for (auto& c : FCursors) SDL_FreeCursor(c.second);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (Current() == this) Current() = nullptr;
  }
  static TSdlBackend*& Current() {
    static TSdlBackend* b = nullptr;
    return b;
  }

  bool Open() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Forms are painted in memory and copied to their windows as they are. An accelerated window
    // surface would make SDL destroy each new window and create it again for a GL context: the
    // window is shown twice, slowly, and whoever took the first one's id holds a dead window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM keep their own meaning: the program ends at once. SDL would turn them
    // into a quit event that a modal loop can only treat as a Cancel.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    PassLateWakeupsOnX11();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    std::vector<TMonitor> mons;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
      SDL_Rect b, u;
      if (SDL_GetDisplayBounds(i, &b) != 0) continue;
      if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
      mons.push_back({i, {b.x, b.y, b.x + b.w, b.y + b.h}, {u.x, u.y, u.x + u.w, u.y + u.h}, i == 0});
    }
    if (!mons.empty()) Screen().SetMonitors(mons);
    SDL_StartTextInput();
    FStart = SDL_GetTicks64();
    Current() = this;
    return true;
  }

  const char* Name() const override { return "sdl2"; }
  uint64_t Now() const override { return SDL_GetTicks64() - FStart; }

  bool WaitForInput() override {
    Present();
    // Sleeps until input comes or a timer (or a hint) is due: an idle program takes no time.
    const uint64_t due = Application().NextWakeDue();
    const uint64_t now = Now();
    SDL_Event e;
    int got = 0;
    if (due == UINT64_MAX) got = SDL_WaitEvent(&e);
    else got = SDL_WaitEventTimeout(&e, static_cast<int>(std::min<uint64_t>(due > now ? due - now : 0, INT32_MAX)));
    if (got) {
      Handle(e);
      while (SDL_PollEvent(&e)) Handle(e);
    }
    CheckDeactivated();
    Application().FireTimers();
    Present();
    return !FQuit;
  }

  int Pump() {
    int n = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      Handle(e);
      ++n;
    }
    CheckDeactivated();
    Application().FireTimers();
    return n;
  }

  void FormShown(TCustomForm* F) override {
    if (FWindows.count(F)) return;
    const bool popup = dynamic_cast<TPopupWindow*>(F) != nullptr || F->BorderStyle() == TFormBorderStyle::bsNone;
    TPoint co = WindowOrigin(F);
    // Shown at the next paint, once the form has its place and size: a box opened over the
    // wizard would otherwise flash at the form's old place before it is centred.
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    else if (F->OwnFrame) flags |= SDL_WINDOW_BORDERLESS;
    // A sizeable form's window can be resized by the window manager's frame, down to its limits.
    const bool sizing = !popup && !F->OwnFrame && F->HasSizingBorder();
    if (sizing) flags |= SDL_WINDOW_RESIZABLE;
    // A fixed-size form is a dialog to the window manager: its frame offers no maximise or
    // minimise, only resizable forms can be maximised.
    const bool dialog = !popup && !sizing;
    if (dialog) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    SDL_Window* w = SDL_CreateWindow(F->Caption().c_str(), co.X, co.Y, std::max(1, WindowWidth(F)),
                                     std::max(1, WindowHeight(F)), flags);
    if (dialog) SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
    if (!w) return;
    // A form shown over another belongs to it: the window manager keeps it above its owner. A
    // fixed-size one (a message box) offers only close: it is not minimised or maximised apart
    // from its owner. The first window stands for the whole program and keeps its minimise.
    if (!popup)
      if (SDL_Window* owner = OwnerWindowOf(F)) {
        SDL_SetWindowModalFor(w, owner);
        if (dialog) OfferOnlyMoveAndClose(w);
      }
    if (sizing)
      SDL_SetWindowMinimumSize(w, std::max(1, F->Constraints.MinWidth - (F->Width() - F->ClientWidth())),
                               std::max(1, F->Constraints.MinHeight - (F->Height() - F->ClientHeight())));
    FWindows[F] = {w, true, popup, false};
    FById[SDL_GetWindowID(w)] = F;
  }

  // The window of the form the new one opens over: the topmost other form on show.
  SDL_Window* OwnerWindowOf(TCustomForm* F) {
    for (TCustomForm* f : Screen().Forms()) {
      if (f == F || !f->Showing()) continue;
      auto w = FWindows.find(f);
      if (w != FWindows.end() && !w->second.Popup) return w->second.Window;
    }
    return nullptr;
  }

  void FormHidden(TCustomForm* F) override {
    auto it = FWindows.find(F);
    if (it == FWindows.end()) return;
    FById.erase(SDL_GetWindowID(it->second.Window));
    SDL_DestroyWindow(it->second.Window);
    FWindows.erase(it);
    // The keyboard goes back to the form below (a message box closed): without a window
    // manager nobody else would hand it over, and keys would be lost.
    for (TCustomForm* f : Screen().Forms()) {
      if (f == F || !f->Showing() || !f->Enabled()) continue;
      auto w = FWindows.find(f);
      if (w == FWindows.end() || w->second.Popup) continue;
      SDL_RaiseWindow(w->second.Window);
      SDL_SetWindowInputFocus(w->second.Window);
      break;
    }
  }

  void Invalidated(TControl* C) override {
    TCustomForm* f = C ? C->GetParentForm() : nullptr;
    if (!f) f = dynamic_cast<TCustomForm*>(C);
    auto it = f ? FWindows.find(f) : FWindows.end();
    if (it != FWindows.end()) it->second.Dirty = true;
  }

  std::string GetClipboardText() override {
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
  }
  void SetClipboardText(const std::string& Text) override { SDL_SetClipboardText(Text.c_str()); }
  bool HasClipboardText() override { return SDL_HasClipboardText() == SDL_TRUE; }

  // Paints the client area of every changed form into its window.
  void Present() {
    for (auto& [form, win] : FWindows) {
      if (!win.Shown) {
        SyncGeometry(form, win);
        SDL_ShowWindow(win.Window);
        win.Shown = win.Dirty = win.Placing = true;
        // A new dialog takes the keyboard, with or without a window manager.
        if (!win.Popup) SDL_SetWindowInputFocus(win.Window);
      }
      if (!win.Dirty) continue;
      win.Dirty = false;
      SyncGeometry(form, win);
      std::unique_ptr<TDC> dc = form->Render();
      SDL_Surface* dst = SDL_GetWindowSurface(win.Window);
      if (!dst) continue;
      TPoint o = form->OwnFrame ? TPoint{0, 0} : form->ClientOffset();
      SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(dc->Bits(), dc->Width(), dc->Height(), 32,
                                                            dc->StrideWords() * 4, SDL_PIXELFORMAT_ARGB8888);
      if (!src) continue;
      SDL_Rect from{o.X, o.Y, WindowWidth(form), WindowHeight(form)};
      SDL_BlitSurface(src, &from, dst, nullptr);
      SDL_FreeSurface(src);
      SDL_UpdateWindowSurface(win.Window);
    }
  }

  bool Save(TCustomForm& F, const std::string& FileName) {
    auto it = FWindows.find(&F);
    if (it == FWindows.end()) return false;
    it->second.Dirty = true;
    Present();
    SDL_Surface* s = SDL_GetWindowSurface(it->second.Window);
    if (!s) return false;
    // Read back what the window holds, through our own PNG writer.
    auto dc = std::make_unique<TDC>(s->w, s->h);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(dc->Bits(), s->w, s->h, 32, dc->StrideWords() * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return false;
    SDL_BlitSurface(s, nullptr, dst, nullptr);
    SDL_FreeSurface(dst);
    // Opaque pixels: the premultiplied image is its own colours.
    for (int y = 0; y < s->h; ++y) {
      uint32_t* row = dc->ScanLine(y);
      for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
    }
    dc->Changed();
    dc->SaveToPNG(FileName);
    return true;
  }

 private:
  struct Win {
    SDL_Window* Window;
    bool Dirty;
    bool Popup;
    bool Shown;
    // Shown, and not yet moved since: the window manager may still frame it.
    bool Placing = false;
  };

  void SyncGeometry(TCustomForm* F, Win& W) {
    TPoint co = WindowOrigin(F);
    int x, y, w, h;
    SDL_GetWindowPosition(W.Window, &x, &y);
    SDL_GetWindowSize(W.Window, &w, &h);
    if (w != WindowWidth(F) || h != WindowHeight(F))
      SDL_SetWindowSize(W.Window, std::max(1, WindowWidth(F)), std::max(1, WindowHeight(F)));
    if (x != co.X || y != co.Y) {
      W.Placing = false;
      SDL_SetWindowPosition(W.Window, co.X, co.Y);
    }
  }

  // A window manager puts its frame where a new window was asked to be, and the window itself a
  // frame's width lower and to the right. Taken as a move, the form would store that place and
  // open lower each time: the window goes back where the form is instead (SDL moves it by the
  // frame it now knows). True when the move was the frame's.
  bool UndoFramePlacement(TCustomForm* F, Win& W, int X, int Y) {
    if (!W.Placing) return false;
    W.Placing = false;
    int t = 0, l = 0, b = 0, r = 0;
    if (SDL_GetWindowBordersSize(W.Window, &t, &l, &b, &r) != 0 || (t | l | b | r) == 0) return false;
    const TPoint co = WindowOrigin(F);
    if (X != co.X + l || Y != co.Y + t) return false;
    SDL_SetWindowPosition(W.Window, co.X, co.Y);
    return true;
  }

  TCustomForm* FormOf(uint32_t WindowId) {
    auto it = FById.find(WindowId);
    return it == FById.end() ? nullptr : it->second;
  }

  TPoint ScreenPoint(uint32_t WindowId, int X, int Y) {
    TCustomForm* f = FormOf(WindowId);
    if (!f) return {X, Y};
    TPoint co = WindowOrigin(f);
    return {co.X + X, co.Y + Y};
  }

  void Handle(const SDL_Event& e) {
    try {
      Dispatch(e);
    } catch (const EModalLoopUnanswered&) {
      throw;
    } catch (const std::exception& ex) {
      Application().HandleException(nullptr, ex);
    }
  }

  void Dispatch(const SDL_Event& e) {
    TApplication& app = Application();
    switch (e.type) {
      case SDL_QUIT:
        FQuit = true;
        app.Terminate();
        break;
      case SDL_MOUSEMOTION:
        if (!SizingForm()) ShowEdgeCursor(e.motion.windowID, e.motion.x, e.motion.y);
        app.MouseMove(PointerAt(e.motion.windowID, e.motion.x, e.motion.y), ButtonsNow() | ShiftOf(SDL_GetModState()));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        TMouseButton b = e.button.button == SDL_BUTTON_RIGHT ? TMouseButton::mbRight
                         : e.button.button == SDL_BUTTON_MIDDLE ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
        TPoint p = PointerAt(e.button.windowID, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN && b == TMouseButton::mbLeft && PressOnEdge(e.button.windowID, e.button.x, e.button.y, p))
          break;
        if (e.type == SDL_MOUSEBUTTONDOWN) app.MouseDown(b, p, ShiftOf(SDL_GetModState()));
        else app.MouseUp(b, p, ShiftOf(SDL_GetModState()));
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.y != 0) app.MouseWheel(e.wheel.y * 120, app.CursorPos(), ShiftOf(SDL_GetModState()));
        break;
      case SDL_KEYDOWN: {
        // A key-down and the character it produces are one press: a key the dialog took (Enter
        // on a button, Escape, a shortcut, an accelerator) brings no character after it. Nor
        // does the character reach a window the key opened: it arrives while that one waits.
        FDropText = true;
        uint16_t vk = VirtualKey(e.key.keysym.sym);
        TShiftState s = ShiftOf(e.key.keysym.mod);
        const bool taken = vk && app.KeyDown(vk, s);
        const bool leftAlt = (e.key.keysym.mod & KMOD_LALT) && !(e.key.keysym.mod & KMOD_CTRL);
        if (taken) break;
        if (leftAlt && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
          // Alt with a letter is an accelerator (the dialog char with Alt), never typed text.
          app.KeyChar(static_cast<char16_t>(vk >= 'A' && vk <= 'Z' ? vk - 'A' + 'a' : vk), s);
          break;
        }
        FDropText = false;
        if (vk == VK_BACK) {
          // Characters that bring no text input: editing keys and Ctrl letters.
          app.KeyChar(8, s);
        } else if (vk == VK_RETURN) {
          app.KeyChar(13, s);
        } else if (vk == VK_ESCAPE) {
          app.KeyChar(27, s);
        } else if ((s & ssCtrl) && !(s & ssAlt) && vk >= 'A' && vk <= 'Z') {
          app.KeyChar(static_cast<char16_t>(vk - 'A' + 1), s);
        }
        break;
      }
      case SDL_KEYUP: {
        uint16_t vk = VirtualKey(e.key.keysym.sym);
        if (vk) app.KeyUp(vk, ShiftOf(e.key.keysym.mod));
        break;
      }
      case SDL_TEXTINPUT:
        // Committed text, typed or from an input method: Unicode as it is; not the text of a
        // key the dialog took.
        if (FDropText) {
          FDropText = false;
          break;
        }
        if (!(SDL_GetModState() & KMOD_CTRL)) app.TypeText(e.text.text);
        break;
      case SDL_DROPBEGIN:
        FDropped.clear();
        FInDrop = true;
        break;
      case SDL_DROPFILE:
        if (e.drop.file) {
          FDropped.emplace_back(e.drop.file);
          SDL_free(e.drop.file);
        }
        if (!FInDrop) Drop();
        break;
      case SDL_DROPCOMPLETE:
        Drop();
        FInDrop = false;
        break;
      case SDL_WINDOWEVENT: {
        TCustomForm* f = FormOf(e.window.windowID);
        if (!f) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            // Closing a window also answers the modal forms above it with Cancel: a message box
            // open over the wizard does not hold the close up.
            for (TCustomForm* m : Screen().Forms()) {
              if (m == f) break;
              if (m->Modal() && m->Showing()) m->Close();
            }
            f->Close();
            break;
          case SDL_WINDOWEVENT_EXPOSED: FWindows[f].Dirty = true; break;
          case SDL_WINDOWEVENT_MOVED: {
            auto it = FWindows.find(f);
            if (it == FWindows.end()) break;
            // Where the window is now: a move queued before the window was put back is old.
            int x = 0, y = 0;
            SDL_GetWindowPosition(it->second.Window, &x, &y);
            if (UndoFramePlacement(f, it->second, x, y)) break;
            TPoint co = WindowOrigin(f);
            if (co.X != x || co.Y != y) f->SetBounds(f->Left() + x - co.X, f->Top() + y - co.Y, f->Width(), f->Height());
            break;
          }
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (e.window.data1 != WindowWidth(f) || e.window.data2 != WindowHeight(f)) {
              if (f->OwnFrame) f->SetBounds(f->Left(), f->Top(), e.window.data1, e.window.data2);
              else f->SetClientSize(e.window.data1, e.window.data2);
            }
            FWindows[f].Dirty = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            FFocusLost = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!FWindows[f].Popup && f->Enabled()) app.ActivateForm(f);
            break;
          case SDL_WINDOWEVENT_LEAVE:
            break;
          default: break;
        }
        break;
      }
      default: break;
    }
  }

  // While a form's edge is dragged the window moves under the pointer: the pointer is taken
  // from the desktop, not from the window.
  static TCustomForm* SizingForm() {
    auto* f = dynamic_cast<TCustomForm*>(Application().CaptureControl());
    return f && f->SizingEdge() ? f : nullptr;
  }
  TPoint PointerAt(uint32_t WindowId, int X, int Y) {
    if (SizingForm()) {
      int gx = 0, gy = 0;
      SDL_GetGlobalMouseState(&gx, &gy);
      return {gx, gy};
    }
    return ScreenPoint(WindowId, X, Y);
  }

  // A window the desktop draws no frame around (no window manager runs) shows only the form's
  // client area; a sizeable form is then sized by the edges of its window.
  intptr_t EdgeAt(uint32_t WindowId, int X, int Y) {
    TCustomForm* f = FormOf(WindowId);
    if (!f || f->OwnFrame || !f->HasSizingBorder() || !f->Enabled() || f->WindowState == TWindowState::wsMaximized)
      return 0;
    auto it = FWindows.find(f);
    if (it == FWindows.end() || it->second.Popup) return 0;
    int t = 0, l = 0, b = 0, r = 0;
    if (SDL_GetWindowBordersSize(it->second.Window, &t, &l, &b, &r) == 0 && (t | l | b | r) != 0) return 0;
    const int band = f->FrameWidth(), w = WindowWidth(f), h = WindowHeight(f);
    const bool left = X < band, right = X >= w - band, top = Y < band, bottom = Y >= h - band;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    return 0;
  }

  bool PressOnEdge(uint32_t WindowId, int X, int Y, TPoint At) {
    const intptr_t edge = EdgeAt(WindowId, X, Y);
    if (!edge) return false;
    TCustomForm* f = FormOf(WindowId);
    Application().MouseMove(At, ButtonsNow() | ShiftOf(SDL_GetModState()));
    if (Screen().ActiveForm() != f) Application().ActivateForm(f);
    f->Perform(WM_NCLBUTTONDOWN, edge, PointToLParam(At));
    return true;
  }

  void ShowEdgeCursor(uint32_t WindowId, int X, int Y) {
    SDL_SystemCursor want = SDL_SYSTEM_CURSOR_ARROW;
    switch (EdgeAt(WindowId, X, Y)) {
      case HTLEFT: case HTRIGHT: want = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case HTTOP: case HTBOTTOM: want = SDL_SYSTEM_CURSOR_SIZENS; break;
      case HTTOPLEFT: case HTBOTTOMRIGHT: want = SDL_SYSTEM_CURSOR_SIZENWSE; break;
      case HTTOPRIGHT: case HTBOTTOMLEFT: want = SDL_SYSTEM_CURSOR_SIZENESW; break;
      default: break;
    }
    if (want == FCursorShown) return;
    SDL_Cursor*& c = FCursors[want];
    if (!c) c = SDL_CreateSystemCursor(want);
    if (c) SDL_SetCursor(c);
    FCursorShown = want;
  }

  // The application lost the desktop's focus to another program: an open pop-up closes, as a
  // press outside it would close it.
  void CheckDeactivated() {
    if (!FFocusLost) return;
    FFocusLost = false;
    if (SDL_GetKeyboardFocus() != nullptr) return;
    if (TControl* c = Application().CaptureControl()) c->Perform(WM_CANCELMODE);
  }

  void Drop() {
    if (FDropped.empty()) return;
    std::vector<std::string> files;
    files.swap(FDropped);
    DropFilesAt(Application().CursorPos(), std::move(files));
  }

  std::map<TCustomForm*, Win> FWindows;
  std::map<uint32_t, TCustomForm*> FById;
  std::vector<std::string> FDropped;
  bool FInDrop = false;
  bool FQuit = false;
  bool FFocusLost = false;
  bool FDropText = false;  // the text input of the last key-down is not typed
  uint64_t FStart = 0;
  std::map<SDL_SystemCursor, SDL_Cursor*> FCursors;
  SDL_SystemCursor FCursorShown = SDL_SYSTEM_CURSOR_ARROW;
};

}  // namespace vcl

namespace {

std::unique_ptr<vcl::TBackend> OpenBackend() {
  auto b = std::make_unique<vcl::TSdlBackend>();
  if (!b->Open()) return nullptr;
  return b;
}

void Present() {
  if (vcl::TSdlBackend* b = vcl::TSdlBackend::Current()) b->Present();
}

bool WindowToPNG(vcl::TCustomForm& Form, const std::string& FileName) {
  vcl::TSdlBackend* b = vcl::TSdlBackend::Current();
  return b && b->Save(Form, FileName);
}

int PumpEvents() {
  vcl::TSdlBackend* b = vcl::TSdlBackend::Current();
  return b ? b->Pump() : 0;
}

}  // namespace

// The plug-in's one entry: the class library looks it up once it loaded the plug-in.
extern "C" __attribute__((visibility("default"))) const vcl::TDesktopPlugin* vclDesktopPlugin() {
  static const vcl::TDesktopPlugin Plugin{OpenBackend, Present, WindowToPNG, PumpEvents};
  return &Plugin;
}
