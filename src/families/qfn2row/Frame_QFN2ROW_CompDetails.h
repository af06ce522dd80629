/*
 * Declares the QFN-2ROW component details page, a TCompDetailsPage built from the generator.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

class TFrame_QFN2ROWCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_QFN2ROWCompDetails(TFootprintGenerator_QFN2ROW& G);
};
