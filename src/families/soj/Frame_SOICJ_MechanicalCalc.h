// SOJ wizard page: courtyard, assembly outline and 3D body.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJMechanicalCalc : public TMechanicalPage {
 public:
  explicit TFrame_SOICJMechanicalCalc(TFootprintGenerator_SOICJ& G);
};
