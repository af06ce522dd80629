/*
 * Declares the SOT23 mechanical page built on TSOTMechanicalPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23MechanicalCalc : public TSOTMechanicalPage {
 public:
  explicit TFrame_SOT23MechanicalCalc(TFootprintGenerator_SOT23& G);
};
