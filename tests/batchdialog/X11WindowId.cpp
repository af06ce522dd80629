// The X window under an SDL window, apart from the tests: the X headers define names (Screen,
// Bool, None) that the class library uses too.
#include <SDL.h>
#include <SDL_syswm.h>

unsigned long X11WindowIdOf(SDL_Window* W) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return W && SDL_GetWindowWMInfo(W, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}
