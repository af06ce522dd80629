/*
 * Declares the fillets page, built from this family's generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343Fillets : public TSOTFilletsPage {
 public:
  explicit TFrame_SOT143_343Fillets(TFootprintGenerator_SOT143_343& G);
};
