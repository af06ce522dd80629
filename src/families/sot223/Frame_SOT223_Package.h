#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Package : public TPackagePage {
 public:
  explicit TFrame_SOT223Package(TFootprintGenerator_SOT223& G);
};
