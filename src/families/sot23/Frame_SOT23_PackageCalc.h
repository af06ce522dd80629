/*
 * Declares the SOT23 component-tolerance page, configured entirely by its constructor.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23PackageCalc : public TSOTCompTolerancePage {
 public:
  explicit TFrame_SOT23PackageCalc(TFootprintGenerator_SOT23& G);
};
