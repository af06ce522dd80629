/*
 * Declares the second DPAK package page of range rows, tab overhang and pitch.
 */
#pragma once
#include "SOTRangeRows.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKPackage2 : public TSOTRangesPage {
 public:
  explicit TFrame_DPAKPackage2(TFootprintGenerator_DPAK& G);
};
