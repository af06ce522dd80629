/*
 * Declares the SOT23 package page. Its controls and pin-order list are public for the event
 * handlers, and it holds a reference to the generator whose definitions it edits.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;
namespace vcl {
class TBevel;
}

class TFrame_SOT23Package : public TSOTBodyPage {
 public:
  explicit TFrame_SOT23Package(TFootprintGenerator_SOT23& G);
  void ComboBox_PackageTypeChange();
  void BitBtn_UpClick();
  void BitBtn_DownClick();
  ui::TXPComboBox* ComboBox_PackageType;
  vcl::TLabel* Label_PinOrder;
  vcl::TBevel* Bevel_PinOrder;
  vcl::TImage* Image_Package;
  TPinOrderList PinOrder;

 protected:
  void WriteExtra() override;

 private:
  void ShowPinOrderControls();
  TFootprintGenerator_SOT23& SOT23_;
};
