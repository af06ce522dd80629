// The desktop backend on SDL2: every top-level form is a desktop window (pop-ups borderless and
// on top), mouse, keys, text input (input methods included), wheel, clipboard and file drops
// come from the desktop, and timers run on its clock.
#pragma once
#include <memory>
#include <string>

#include "vcl/Forms.h"

namespace vcl {

class TSdlBackend;

// True when a desktop can be reached (an X or Wayland display is named in the environment).
bool DesktopAvailable();
// Opens the desktop backend; nullptr when SDL cannot reach a display. Install it with
// Application().SetBackend(...).
std::unique_ptr<TBackend> CreateDesktopBackend();
// Paints every window whose form changed since the last time (the loop does it while waiting).
void DesktopPresent();
// Saves what a form's desktop window shows now as a PNG; False when the form has no window.
bool DesktopWindowToPNG(TCustomForm& Form, const std::string& FileName);
// Handles the desktop's queued events without waiting; answers how many there were.
int DesktopPumpEvents();

}  // namespace vcl
