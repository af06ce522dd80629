/*
 * Declares the SOT223 footprint dimensions page, built from the generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223FootprintCalc : public TSOTFootprintPage {
 public:
  explicit TFrame_SOT223FootprintCalc(TFootprintGenerator_SOT223& G);
};
