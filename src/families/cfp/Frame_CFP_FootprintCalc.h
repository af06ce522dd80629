// CFP wizard page: pad size, row spacing and pad shape.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPFootprintCalc : public TFootprintPage {
 public:
  explicit TFrame_CFPFootprintCalc(TFootprintGenerator_CFP& G);
};
