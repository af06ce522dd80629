/*
 * Declares the SOT89 mechanical page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89MechanicalCalc : public TSOTMechanicalPage {
 public:
  explicit TFrame_SOT89MechanicalCalc(TFootprintGenerator_SOT89& G);
};
