/*
 * Declares the SOT89 tolerances page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89Tolerances : public TTolerancesPage {
 public:
  explicit TFrame_SOT89Tolerances(TFootprintGenerator_SOT89& G);
};
