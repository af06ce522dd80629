#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343Package2 : public TPackagePage {
 public:
  explicit TFrame_SOT143_343Package2(TFootprintGenerator_SOT143_343& G);
  // Saves twice: the second save takes the e1 a pitch offset derived.
  bool Validate() override;
  void RadioButton_UseSecondaryPitchClick();
  // Enables e1 or the offset e2 as the secondary pitch is found.
  void ShowPitchChoice();
  ui::TXPRadioButton* RadioButton_UseSecondaryPitch;
  ui::TXPRadioButton* RadioButton_CalculateSecondaryPitch;
  ui::TXPEdit* ecPitch1;
  ui::TXPEdit* ecPitchOffset;
  ui::TXPEdit* ecPitch;
  vcl::TLabel* Label_Pitch;
  vcl::TLabel* Label_e1Calculation;
  vcl::TLabel* Label_Nm;
  vcl::TImage* Image_Package2;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT143_343& SOT_;
  bool Loading_ = false;
};
