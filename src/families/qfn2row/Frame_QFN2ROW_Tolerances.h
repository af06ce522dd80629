/*
 * Declares the QFN-2ROW tolerances page, a TTolerancesPage built from the generator.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

class TFrame_QFN2ROWTolerances : public TTolerancesPage {
 public:
  explicit TFrame_QFN2ROWTolerances(TFootprintGenerator_QFN2ROW& G);
};
