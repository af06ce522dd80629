/*
 * Declares the SOT23 component details page built on TSOTCompDetailsPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23CompDetails : public TSOTCompDetailsPage {
 public:
  explicit TFrame_SOT23CompDetails(TFootprintGenerator_SOT23& G);
};
