// CFP wizard page: fabrication and placement tolerances and courtyard excess.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPTolerances : public TTolerancesPage {
 public:
  explicit TFrame_CFPTolerances(TFootprintGenerator_CFP& G);
};
