/*
 * Declares the SOT89 footprint page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89FootprintCalc : public TSOTFootprintPage {
 public:
  explicit TFrame_SOT89FootprintCalc(TFootprintGenerator_SOT89& G);
};
