/*
 * Declares the QFN silkscreen page, a TQuadSilkscreenPage with only a constructor.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNSilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_QFNSilkscreen(TFootprintGenerator_QFN& G);
};
