#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKPackage2 : public TPackagePage {
 public:
  explicit TFrame_DPAKPackage2(TFootprintGenerator_DPAK& G);
};
