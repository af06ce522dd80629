/*
 * Declares the SOT223 component details page, built from the generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223CompDetails : public TSOTCompDetailsPage {
 public:
  explicit TFrame_SOT223CompDetails(TFootprintGenerator_SOT223& G);
};
