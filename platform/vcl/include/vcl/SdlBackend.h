// The desktop backend on SDL2: every top-level form is a desktop window (pop-ups borderless and
// on top), mouse, keys, text input (input methods included), wheel, clipboard and file drops
// come from the desktop, and timers run on its clock. The backend is a plug-in of its own
// (libvcl_sdl.so beside libvcl.so), loaded the first time it is asked for, so that a process
// that never shows a window never loads SDL and the desktop libraries under it.
#pragma once
#include <memory>
#include <string>

#include "vcl/Forms.h"

namespace vcl {

class TSdlBackend;

// What the plug-in gives the class library (its entry "vclDesktopPlugin" returns it).
struct TDesktopPlugin {
  std::unique_ptr<TBackend> (*OpenBackend)();  // nullptr when SDL cannot reach a display
  void (*Present)();
  bool (*WindowToPNG)(TCustomForm& Form, const std::string& FileName);
  int (*PumpEvents)();
};

// True when a desktop can be reached (an X or Wayland display is named in the environment).
bool DesktopAvailable();
// Opens the desktop backend (loading the plug-in); nullptr when it is missing or SDL cannot
// reach a display. Install it with Application().SetBackend(...).
std::unique_ptr<TBackend> CreateDesktopBackend();
// A backend that stays headless until a form is shown and then opens the desktop backend: a
// run that may show a window, and mostly does not, loads the desktop only when it does.
std::unique_ptr<TBackend> CreateDesktopBackendOnFirstShow();
// Paints every window whose form changed since the last time (the loop does it while waiting).
void DesktopPresent();
// Saves what a form's desktop window shows now as a PNG; False when the form has no window.
bool DesktopWindowToPNG(TCustomForm& Form, const std::string& FileName);
// Handles the desktop's queued events without waiting; answers how many there were.
int DesktopPumpEvents();
// Whether the plug-in has been loaded into this process.
bool DesktopPluginLoaded();

}  // namespace vcl
