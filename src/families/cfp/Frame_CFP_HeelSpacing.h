// CFP wizard page: heel spacing.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_CFP;

class TFrame_CFPHeelSpacing : public THeelSpacingPage {
 public:
  explicit TFrame_CFPHeelSpacing(TFootprintGenerator_CFP& G);
};
