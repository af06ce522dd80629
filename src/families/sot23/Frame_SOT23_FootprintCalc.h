/*
 * Declares the SOT23 footprint-dimensions page built on TSOTFootprintPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23FootprintCalc : public TSOTFootprintPage {
 public:
  explicit TFrame_SOT23FootprintCalc(TFootprintGenerator_SOT23& G);
};
