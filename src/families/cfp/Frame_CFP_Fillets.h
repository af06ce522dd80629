// CFP wizard page: solder fillet goals and density level.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPFillets : public TFilletsPage {
 public:
  explicit TFrame_CFPFillets(TFootprintGenerator_CFP& G);
};
