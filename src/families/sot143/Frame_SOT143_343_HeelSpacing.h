/*
 * Declares the heel-spacing page, built from this family's generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343HeelSpacing : public TSOTHeelSpacingPage {
 public:
  explicit TFrame_SOT143_343HeelSpacing(TFootprintGenerator_SOT143_343& G);
};
