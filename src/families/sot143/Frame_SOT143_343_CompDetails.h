/*
 * Declares the component-details page, built from this family's generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343CompDetails : public TSOTCompDetailsPage {
 public:
  explicit TFrame_SOT143_343CompDetails(TFootprintGenerator_SOT143_343& G);
};
