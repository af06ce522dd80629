// SOIC wizard page: heel spacing.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_HeelSpacing : public THeelSpacingPage {
 public:
  explicit TFrame_HeelSpacing(TFootprintGenerator_SOIC& G);
};
