// SOJ wizard page: silkscreen line width and extents.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJSilkscreen : public TSilkscreenPage {
 public:
  explicit TFrame_SOICJSilkscreen(TFootprintGenerator_SOICJ& G);
};
