// SOJ wizard page: fabrication and placement tolerances and courtyard excess.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJTolerances : public TTolerancesPage {
 public:
  explicit TFrame_SOICJTolerances(TFootprintGenerator_SOICJ& G);
};
