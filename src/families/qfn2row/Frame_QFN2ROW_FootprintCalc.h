#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

// Page 6: pad X (X1 with a thermal pad), Y1, Y2, the land X2 (with a pad only), C1, C2.
class TFrame_QFN2ROWFootprintCalc : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWFootprintCalc(TFootprintGenerator_QFN2ROW& G);
  void rbRoundedPadClick();
  void UpdateFootprintPicture();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  vcl::TLabel* Label_X;
  vcl::TLabel* Label_X2;
  ui::TXPEdit* ecX;
  ui::TXPEdit* ecY1;
  ui::TXPEdit* ecY2;
  ui::TXPEdit* ecX2;
  ui::TXPEdit* ecC1;
  ui::TXPEdit* ecC2;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;
  vcl::TImage* Image;
  std::string PictureName;  // the resource Image shows

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_QFN2ROW& Q_;
};
