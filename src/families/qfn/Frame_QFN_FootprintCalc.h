#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

// Page 7: pad X1, Y1, thermal land X2, Y2, spacings C1, C2 and the pad shape.
class TFrame_QFNFootprintCalc : public TPackagePage {
 public:
  explicit TFrame_QFNFootprintCalc(TFootprintGenerator_QFN& G);
  void rbRoundedPadClick();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  ui::TXPEdit* ecFootprint_X1;
  ui::TXPEdit* ecFootprint_Y1;
  ui::TXPEdit* ecFootprint_X2;
  ui::TXPEdit* ecFootprint_Y2;
  ui::TXPEdit* ecFootprint_C1;
  ui::TXPEdit* ecFootprint_C2;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_QFN& QFN_;
};
