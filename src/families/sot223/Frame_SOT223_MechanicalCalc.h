/*
 * Declares the SOT223 mechanical page, built from the generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223MechanicalCalc : public TSOTMechanicalPage {
 public:
  explicit TFrame_SOT223MechanicalCalc(TFootprintGenerator_SOT223& G);
};
