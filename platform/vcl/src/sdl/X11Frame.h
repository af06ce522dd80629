// The frame an X window manager gives a desktop window, beyond what SDL tells it.
#pragma once

struct SDL_Window;

namespace vcl {

// Asks the window manager to frame a window, not yet shown, with a title and a close button
// only: no minimise, maximise or resize. Nothing on other desktops than X.
void OfferOnlyMoveAndClose(SDL_Window* W);

}  // namespace vcl
