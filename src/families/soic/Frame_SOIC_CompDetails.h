// SOIC wizard page: footprint name and description.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_CompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_CompDetails(TFootprintGenerator_SOIC& G);
};
