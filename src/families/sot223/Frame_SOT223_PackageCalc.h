/*
 * Declares the SOT223 component-tolerance page built on TSOTCompTolerancePage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223PackageCalc : public TSOTCompTolerancePage {
 public:
  explicit TFrame_SOT223PackageCalc(TFootprintGenerator_SOT223& G);
};
