/*
 * Declares the BGA component details page, built from a BGA generator.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_BGA;

class TFrame_BGACompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_BGACompDetails(TFootprintGenerator_BGA& G);
};
