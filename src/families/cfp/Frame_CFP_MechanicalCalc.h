// CFP wizard page: courtyard, assembly outline and 3D body.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPMechanicalCalc : public TMechanicalPage {
 public:
  explicit TFrame_CFPMechanicalCalc(TFootprintGenerator_CFP& G);
};
