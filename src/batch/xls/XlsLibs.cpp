// libgsf and the GLib it stands on, loaded when the first spreadsheet is read.
#define LAZY_SYMBOLS "XlsLibsSymbols.inc"
#define LAZY_LIBRARIES "libgsf-1.so.114", "libgobject-2.0.so.0", "libglib-2.0.so.0"
#include "LazyStubs.inc"
