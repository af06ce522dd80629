#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

// Page 0: body spans, height and the pin-1 location.
class TFrame_QFNPackage : public TQuadPackagePage {
 public:
  explicit TFrame_QFNPackage(TFootprintGenerator_QFN& G);
  ui::TXPEdit* ecEmin;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
};
