/*
 * Declares the SOT23 silkscreen page, configured entirely by its constructor.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23Silkscreen : public TSOTSilkscreenPage {
 public:
  explicit TFrame_SOT23Silkscreen(TFootprintGenerator_SOT23& G);
};
