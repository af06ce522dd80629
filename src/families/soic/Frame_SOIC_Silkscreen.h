// SOIC wizard page: silkscreen line width and extents.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_Silkscreen : public TSilkscreenPage {
 public:
  explicit TFrame_Silkscreen(TFootprintGenerator_SOIC& G);
};
