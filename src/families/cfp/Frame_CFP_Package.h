// CFP wizard page 1: body width and length, height and standoff.
#pragma once
#include "PackagePage.h"

class TFootprintGenerator_CFP;

class TFrame_CFPPackage : public TPackagePage {
 public:
  explicit TFrame_CFPPackage(TFootprintGenerator_CFP& G);
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
  ui::TXPEdit* ecE1max;
  ui::TXPEdit* ecDmax;
};
