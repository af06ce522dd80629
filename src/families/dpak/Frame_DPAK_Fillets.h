/*
 * Declaration of the DPAK fillet page, built from a generator reference.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKFillets : public TSOTFilletsPage {
 public:
  explicit TFrame_DPAKFillets(TFootprintGenerator_DPAK& G);
};
