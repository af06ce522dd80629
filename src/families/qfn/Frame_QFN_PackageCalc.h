/*
 * Declares the QFN component tolerance page, which only has a constructor.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNPackageCalc : public TQuadCompTolerance5Page {
 public:
  explicit TFrame_QFNPackageCalc(TFootprintGenerator_QFN& G);
};
