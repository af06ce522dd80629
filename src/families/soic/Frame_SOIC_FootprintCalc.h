// SOIC wizard page 7: pad size (X1, Y1 and the thermal pad's X2, Y2), row spacing, pad shape.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_FootprintCalc : public TFootprintPage {
 public:
  explicit TFrame_FootprintCalc(TFootprintGenerator_SOIC& G);
};
