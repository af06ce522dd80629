// SOIC wizard page: solder fillet goals and density level.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOIC;

class TFrame_Fillets : public TFilletsPage {
 public:
  explicit TFrame_Fillets(TFootprintGenerator_SOIC& G);
};
