/*
 * Declares the SOT223 heel spacing page, constructed from the generator alone.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223HeelSpacing : public TSOTHeelSpacingPage {
 public:
  explicit TFrame_SOT223HeelSpacing(TFootprintGenerator_SOT223& G);
};
