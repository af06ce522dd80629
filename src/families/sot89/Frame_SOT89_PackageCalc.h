/*
 * Declares the SOT89 component-tolerance page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89PackageCalc : public TSOTCompTolerancePage {
 public:
  explicit TFrame_SOT89PackageCalc(TFootprintGenerator_SOT89& G);
};
