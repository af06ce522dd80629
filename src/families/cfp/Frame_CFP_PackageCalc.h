// CFP wizard page: component tolerances.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_CFPPackageCalc(TFootprintGenerator_CFP& G);
};
