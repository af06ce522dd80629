/*
 * Declares the DPAK footprint dimensions page, built on the SOT footprint page.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKFootprintCalc : public TSOTFootprintPage {
 public:
  explicit TFrame_DPAKFootprintCalc(TFootprintGenerator_DPAK& G);
};
