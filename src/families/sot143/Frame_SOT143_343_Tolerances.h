/*
 * Declares the SOT143/343 tolerances page, constructed from its generator alone.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343Tolerances : public TTolerancesPage {
 public:
  explicit TFrame_SOT143_343Tolerances(TFootprintGenerator_SOT143_343& G);
};
