/*
 * Declares the footprint-dimensions page, built from this family's generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343FootprintCalc : public TSOTFootprintPage {
 public:
  explicit TFrame_SOT143_343FootprintCalc(TFootprintGenerator_SOT143_343& G);
};
