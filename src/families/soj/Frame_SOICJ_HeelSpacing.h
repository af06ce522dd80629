// SOJ wizard page: heel spacing.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJHeelSpacing : public THeelSpacingPage {
 public:
  explicit TFrame_SOICJHeelSpacing(TFootprintGenerator_SOICJ& G);
};
