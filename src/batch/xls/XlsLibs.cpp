// libgsf and the GLib it stands on, loaded when the first spreadsheet is read.
#define LAZY_SYMBOLS "XlsLibsSymbols.inc"
#include "LazyLibraryNames.h"
#define LAZY_LIBRARIES PS_GSF_LIBRARIES
#include "LazyStubs.inc"
