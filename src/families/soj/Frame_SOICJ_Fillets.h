// SOJ wizard page: solder fillet goals and density level.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJFillets : public TFilletsPage {
 public:
  explicit TFrame_SOICJFillets(TFootprintGenerator_SOICJ& G);
};
