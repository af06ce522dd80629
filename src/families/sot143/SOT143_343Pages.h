// The SOT143/343 family's ten wizard pages: its own package page (pin order, large leads,
// package type) and pin dimension page (secondary pitch), the others from the page kit.
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343Package : public TPackagePage {
 public:
  explicit TFrame_SOT143_343Package(TFootprintGenerator_SOT143_343& G);
  void ComboBox_PackageTypeChange();
  void RadioButton_SinglePinIsLargeClick();
  void BitBtn_UpClick();
  void BitBtn_DownClick();
  void UpdatePackagePicture();
  ui::TXPComboBox* ComboBox_PackageType;
  ui::TXPComboBox* ComboBox_SinglePinIsLarge;
  ui::TXPRadioButton* RadioButton_SinglePinIsLarge;
  ui::TXPRadioButton* RadioButton_AandDIsLarge;
  vcl::TImage* Image_Package;
  TPinOrderList PinOrder;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT143_343& SOT_;
  bool Loading_ = false;
};

class TFrame_SOT143_343Package2 : public TPackagePage {
 public:
  explicit TFrame_SOT143_343Package2(TFootprintGenerator_SOT143_343& G);
  // Saves twice: the second save takes the e1 a pitch offset derived.
  bool Validate() override;
  void RadioButton_UseSecondaryPitchClick();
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

// "SOT143_343_1" + Page with one large lead, "SOT143_343_2" + Page otherwise, + "_BITMAP".
std::string SOT143_343Picture(const TFootprintGenerator_SOT143_343& G, const std::string& Page);

void RegisterSOT143_343Pages();
