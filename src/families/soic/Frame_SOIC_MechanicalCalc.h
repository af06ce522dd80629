// SOIC wizard page: courtyard, assembly outline and 3D body.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_MechanicalCalc : public TMechanicalPage {
 public:
  explicit TFrame_MechanicalCalc(TFootprintGenerator_SOIC& G);
};
