// SOJ wizard page: pad size, row spacing and pad shape.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJFootprintCalc : public TFootprintPage {
 public:
  explicit TFrame_SOICJFootprintCalc(TFootprintGenerator_SOICJ& G);
};
