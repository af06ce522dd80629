/*
 * Declares the BGA silkscreen page over the shared quad silkscreen page.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_BGA;

class TFrame_BGASilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_BGASilkscreen(TFootprintGenerator_BGA& G);
};
