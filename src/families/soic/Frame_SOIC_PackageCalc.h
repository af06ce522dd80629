// SOIC wizard page: component tolerances.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_PackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_PackageCalc(TFootprintGenerator_SOIC& G);
};
