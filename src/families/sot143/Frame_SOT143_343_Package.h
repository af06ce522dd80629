/*
 * Declares the package page; its controls and handlers are public, and a private Loading_ flag
 * mutes the handlers while WriteExtra runs.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT143_343;

class TFrame_SOT143_343Package : public TSOTBodyPage {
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
  /* True only inside WriteExtra, so handlers fired by setting controls write nothing and skip
     Validate. */
  bool Loading_ = false;
};
