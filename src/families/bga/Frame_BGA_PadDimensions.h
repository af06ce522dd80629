#pragma once
#include "QuadPages.h"

class TFootprintGenerator_BGA;

// Page 2: pad diameter by MMC, LMC or a whole-percent reduction of the ball.
class TFrame_BGAPadDimensions : public TPackagePage {
 public:
  explicit TFrame_BGAPadDimensions(TFootprintGenerator_BGA& G);
  void rbMMCClick();
  void edReductionChange();
  ui::TXPRadioButton* rbMMC;
  ui::TXPRadioButton* rbLMC;
  ui::TXPRadioButton* rbReduction;
  ui::TXPEdit* edReduction;
  vcl::TLabel* Label_X;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_BGA& B_;
  bool Writing_ = false;
};
