/*
 * Declares the DPAK mechanical page, built on the SOT mechanical page.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKMechanicalCalc : public TSOTMechanicalPage {
 public:
  explicit TFrame_DPAKMechanicalCalc(TFootprintGenerator_DPAK& G);
};
