/*
 * Declares the SOT223 package page as a TSOTBodyPage built from a SOT223 generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Package : public TSOTBodyPage {
 public:
  explicit TFrame_SOT223Package(TFootprintGenerator_SOT223& G);
};
