// CFP wizard page: footprint name and description.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_CFPCompDetails(TFootprintGenerator_CFP& G);
};
