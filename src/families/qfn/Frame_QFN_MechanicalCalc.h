/*
 * Declares the QFN mechanical page built on TQuadMechanicalPage.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_QFNMechanicalCalc(TFootprintGenerator_QFN& G);
};
