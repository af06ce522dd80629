/*
 * Declares the DPAK heel spacing page, built on the SOT heel spacing page.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKHeelSpacing : public TSOTHeelSpacingPage {
 public:
  explicit TFrame_DPAKHeelSpacing(TFootprintGenerator_DPAK& G);
};
