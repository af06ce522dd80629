/*
 * Declares the SOT143/343 silkscreen page, built from a generator reference.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343Silkscreen : public TSOTSilkscreenPage {
 public:
  explicit TFrame_SOT143_343Silkscreen(TFootprintGenerator_SOT143_343& G);
};
