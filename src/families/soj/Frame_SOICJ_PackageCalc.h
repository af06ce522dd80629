// SOJ wizard page: component tolerances.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_SOICJPackageCalc(TFootprintGenerator_SOICJ& G);
};
