/*
 * Declares the SOT223 silkscreen page built on TSOTSilkscreenPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Silkscreen : public TSOTSilkscreenPage {
 public:
  explicit TFrame_SOT223Silkscreen(TFootprintGenerator_SOT223& G);
};
