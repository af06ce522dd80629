/*
 * Declares the SOT89 silkscreen page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89Silkscreen : public TSOTSilkscreenPage {
 public:
  explicit TFrame_SOT89Silkscreen(TFootprintGenerator_SOT89& G);
};
