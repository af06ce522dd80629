/*
 * Declares the QFN component-details page, a TCompDetailsPage built from a QFN generator.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_QFNCompDetails(TFootprintGenerator_QFN& G);
};
