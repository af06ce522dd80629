/*
 * Declares the BGA mechanical page over the shared quad mechanical page.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_BGA;

class TFrame_BGAMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_BGAMechanicalCalc(TFootprintGenerator_BGA& G);
};
