/*
 * Declares the SOT89 component-details page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89CompDetails : public TSOTCompDetailsPage {
 public:
  explicit TFrame_SOT89CompDetails(TFootprintGenerator_SOT89& G);
};
