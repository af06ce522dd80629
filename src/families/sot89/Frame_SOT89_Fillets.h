/*
 * Declares the SOT89 fillet page, built from the generator it is given.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89Fillets : public TSOTFilletsPage {
 public:
  explicit TFrame_SOT89Fillets(TFootprintGenerator_SOT89& G);
};
