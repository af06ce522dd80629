/*
 * Declares the SOT23 fillets page built on TSOTFilletsPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23Fillets : public TSOTFilletsPage {
 public:
  explicit TFrame_SOT23Fillets(TFootprintGenerator_SOT23& G);
};
