/*
 * Declares the SOT223 solder fillet page, built from the generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Fillets : public TSOTFilletsPage {
 public:
  explicit TFrame_SOT223Fillets(TFootprintGenerator_SOT223& G);
};
