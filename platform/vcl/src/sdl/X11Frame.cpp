// What an X window manager reads of a dialog's frame, apart from the backend: the X headers
// define names (Screen, Bool, None) that the class library uses too. Xlib is called as SDL
// loaded it; the plug-in links no X library of its own.
#include "X11Frame.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>
#include <string>

namespace vcl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct TXlib {
  decltype(&XInternAtom) InternAtom = nullptr;
  decltype(&XChangeProperty) ChangeProperty = nullptr;
  decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
  decltype(&XFree) Free = nullptr;
  decltype(&XDefaultRootWindow) RootWindowOf = nullptr;
  decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
  decltype(&XSync) Sync = nullptr;
  bool Loaded() const {
    return InternAtom && ChangeProperty && GetWindowProperty && Free && RootWindowOf && SetErrorHandler && Sync;
  }
};

const TXlib& Xlib() {
  static const TXlib x = [] {
    TXlib r;
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return r;
    r.InternAtom = reinterpret_cast<decltype(r.InternAtom)>(dlsym(lib, "XInternAtom"));
    r.ChangeProperty = reinterpret_cast<decltype(r.ChangeProperty)>(dlsym(lib, "XChangeProperty"));
    r.GetWindowProperty = reinterpret_cast<decltype(r.GetWindowProperty)>(dlsym(lib, "XGetWindowProperty"));
    r.Free = reinterpret_cast<decltype(r.Free)>(dlsym(lib, "XFree"));
    r.RootWindowOf = reinterpret_cast<decltype(r.RootWindowOf)>(dlsym(lib, "XDefaultRootWindow"));
    r.SetErrorHandler = reinterpret_cast<decltype(r.SetErrorHandler)>(dlsym(lib, "XSetErrorHandler"));
    r.Sync = reinterpret_cast<decltype(r.Sync)>(dlsym(lib, "XSync"));
    // SDL keeps the library loaded for as long as its video runs.
    return r;
  }();
  return x;
}

bool QueryFailed = false;
int NoteQueryError(Display*, XErrorEvent*) {
  QueryFailed = true;
  return 0;
}

// One value of a property, as the bytes the server holds; empty when there is none.
std::string Property(Display* D, Window W, const char* Name, Atom Type) {
  const TXlib& x = Xlib();
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string r;
  if (x.GetWindowProperty(D, W, x.InternAtom(D, Name, False), 0, 256, False, Type, &actual, &format, &count, &after,
                          &data) == Success &&
      data && actual == Type)
    r.assign(reinterpret_cast<const char*>(data), count * static_cast<unsigned long>(format == 32 ? sizeof(long) : format / 8));
  if (data) x.Free(data);
  return r;
}

// The name the running window manager gives itself (EWMH), empty without one. The root may
// still name the check window of a window manager that has ended: asking that window is an
// error the server answers, which is noted here instead of ending the program.
std::string WindowManagerName(Display* D) {
  const TXlib& x = Xlib();
  const Window root = x.RootWindowOf(D);
  const std::string check = Property(D, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() < sizeof(Window)) return {};
  Window wm = 0;
  std::memcpy(&wm, check.data(), sizeof wm);
  x.Sync(D, False);
  QueryFailed = false;
  auto previous = x.SetErrorHandler(NoteQueryError);
  const std::string self = Property(D, wm, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  std::string name = Property(D, wm, "_NET_WM_NAME", x.InternAtom(D, "UTF8_STRING", False));
  x.Sync(D, False);
  x.SetErrorHandler(previous);
  Window confirmed = 0;
  if (self.size() >= sizeof(Window)) std::memcpy(&confirmed, self.data(), sizeof confirmed);
  if (QueryFailed || confirmed != wm) return {};
  return name;
}

}  // namespace

void OfferOnlyMoveAndClose(SDL_Window* W) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!W || !SDL_GetWindowWMInfo(W, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const TXlib& x = Xlib();
  if (!x.Loaded()) return;
  Display* d = info.info.x11.display;
  const Window w = info.info.x11.window;
  // The Motif hints most window managers read for the buttons of a frame: move and close, a
  // title and a border, no minimise, maximise or resize.
  constexpr long kFunctions = 1, kDecorations = 2;
  constexpr long kFuncMove = 4, kFuncClose = 32;
  constexpr long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;
  const long motif[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  const Atom motifAtom = x.InternAtom(d, "_MOTIF_WM_HINTS", False);
  x.ChangeProperty(d, w, motifAtom, motifAtom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
  // Openbox frames a dialog with a minimise button whatever it is told (it takes no button
  // away for the Motif hints); only a toolbar's frame holds the title and the close button
  // alone. It takes the first type of the list it knows; the dialog stays the type the window
  // is. The window is not mapped yet: the types it reads are these.
  if (WindowManagerName(d) == "Openbox") {
    const Atom types[2] = {x.InternAtom(d, "_NET_WM_WINDOW_TYPE_TOOLBAR", False),
                           x.InternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False)};
    x.ChangeProperty(d, w, x.InternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(types), 2);
  }
}

#else

void OfferOnlyMoveAndClose(SDL_Window*) {}

#endif

}  // namespace vcl
