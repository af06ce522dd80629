/*
 * Declares the DPAK tolerances page, built on the tolerances page.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKTolerances : public TTolerancesPage {
 public:
  explicit TFrame_DPAKTolerances(TFootprintGenerator_DPAK& G);
};
