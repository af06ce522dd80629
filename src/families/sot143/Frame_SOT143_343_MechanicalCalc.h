/*
 * Declares the mechanical-dimensions page, built from this family's generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343MechanicalCalc : public TSOTMechanicalPage {
 public:
  explicit TFrame_SOT143_343MechanicalCalc(TFootprintGenerator_SOT143_343& G);
};
