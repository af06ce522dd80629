/*
 * Declares the SOT143/343 component tolerance page over TSOTCompTolerancePage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343PackageCalc : public TSOTCompTolerancePage {
 public:
  explicit TFrame_SOT143_343PackageCalc(TFootprintGenerator_SOT143_343& G);
};
