/*
 * Declares the SOT23 heel-spacing page built on TSOTHeelSpacingPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23HeelSpacing : public TSOTHeelSpacingPage {
 public:
  explicit TFrame_SOT23HeelSpacing(TFootprintGenerator_SOT23& G);
};
