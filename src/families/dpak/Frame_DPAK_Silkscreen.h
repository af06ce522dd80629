/*
 * Declares the DPAK silkscreen page, built on the SOT one.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKSilkscreen : public TSOTSilkscreenPage {
 public:
  explicit TFrame_DPAKSilkscreen(TFootprintGenerator_DPAK& G);
};
