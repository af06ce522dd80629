// The drawing stack (cairo, pango, fontconfig and the GLib object system), loaded on first use.
#define LAZY_SYMBOLS "DrawLibsSymbols.inc"
#define LAZY_LIBRARIES                                                                             \
  "libcairo.so.2", "libpango-1.0.so.0", "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0",          \
      "libgobject-2.0.so.0", "libglib-2.0.so.0", "libfontconfig.so.1"
#include "LazyStubs.inc"
