// SOIC wizard page: fabrication and placement tolerances and courtyard excess.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_Tolerances : public TTolerancesPage {
 public:
  explicit TFrame_Tolerances(TFootprintGenerator_SOIC& G);
};
