// CFP wizard page: silkscreen line width and extents.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPSilkscreen : public TSilkscreenPage {
 public:
  explicit TFrame_CFPSilkscreen(TFootprintGenerator_CFP& G);
};
