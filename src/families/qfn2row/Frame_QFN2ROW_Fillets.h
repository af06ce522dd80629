/*
 * Declares the QFN-2ROW fillets page, a TFilletsPage built from the generator.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

class TFrame_QFN2ROWFillets : public TFilletsPage {
 public:
  explicit TFrame_QFN2ROWFillets(TFootprintGenerator_QFN2ROW& G);
};
