/*
 * Declares the QFN-2ROW mechanical calculation page on the shared quad base.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

class TFrame_QFN2ROWMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_QFN2ROWMechanicalCalc(TFootprintGenerator_QFN2ROW& G);
};
