/*
 * Declares the DPAK component tolerance page, built on the SOT one.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKPackageCalc : public TSOTCompTolerancePage {
 public:
  explicit TFrame_DPAKPackageCalc(TFootprintGenerator_DPAK& G);
};
