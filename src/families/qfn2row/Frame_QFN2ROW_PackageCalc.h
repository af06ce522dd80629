/*
 * Declares the QFN-2ROW component tolerance page on the shared base.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

class TFrame_QFN2ROWPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_QFN2ROWPackageCalc(TFootprintGenerator_QFN2ROW& G);
};
