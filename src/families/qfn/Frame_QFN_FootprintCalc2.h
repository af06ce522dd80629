#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

// Page 8: the bar lands (labels one higher than the fields they edit).
class TFrame_QFNFootprintCalc2 : public TPackagePage {
 public:
  explicit TFrame_QFNFootprintCalc2(TFootprintGenerator_QFN& G);
  ui::TXPCheckBox* checkbox_PowerBarFootprint;
  ui::TXPEdit* ecY2;
  ui::TXPEdit* ecX2;
  ui::TXPEdit* ecX3;
  ui::TXPEdit* ecX4;
  ui::TXPEdit* ecX5;
  ui::TXPEdit* ecG3Min;
  ui::TXPEdit* ecG4Min;
  ui::TXPEdit* ecG5Min;
  ui::TXPEdit* ecG6Min;
};
