// SOJ wizard page 1: overall package dimensions, pins and pitch.
#pragma once
#include "PackagePage.h"

// A forward declaration is enough because the constructor takes only a reference.
class TFootprintGenerator_SOICJ;

class TFrame_SOICJPackage : public TPackagePage {
 public:
  explicit TFrame_SOICJPackage(TFootprintGenerator_SOICJ& G);
  // Each pointer is set from AddEdit in the constructor and used by the bindings made there.
  ui::TXPEdit* ecEmin;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
  ui::TXPEdit* ecE1max;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* edN;
  ui::TXPEdit* ecBmin;
  ui::TXPEdit* ecBmax;
  ui::TXPEdit* ecLmin;
  ui::TXPEdit* ecLmax;
  ui::TXPEdit* ecPitch;
};
