/*
 * Declares the SOT23 tolerance page, configured entirely by its constructor.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23Tolerances : public TTolerancesPage {
 public:
  explicit TFrame_SOT23Tolerances(TFootprintGenerator_SOT23& G);
};
