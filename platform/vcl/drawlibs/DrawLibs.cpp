// The drawing stack (cairo, pango, fontconfig and the GLib object system), loaded on first use.
#define LAZY_SYMBOLS "DrawLibsSymbols.inc"
#include "LazyLibraryNames.h"
#define LAZY_LIBRARIES PS_DRAW_LIBRARIES
#include "LazyStubs.inc"
