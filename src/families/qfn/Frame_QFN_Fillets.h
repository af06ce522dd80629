/*
 * Declares the QFN fillets page, a TFilletsPage built from a QFN generator.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNFillets : public TFilletsPage {
 public:
  explicit TFrame_QFNFillets(TFootprintGenerator_QFN& G);
};
