// SOIC wizard page 2: the thermal pad switch and its ranges.
#pragma once
#include "PackagePage.h"

class TFootprintGenerator_SOIC;

class TFrame_SOICPackage2 : public TPackagePage {
 public:
  explicit TFrame_SOICPackage2(TFootprintGenerator_SOIC& G);
  void checkbox_ThermalPadClick();
  ui::TXPCheckBox* checkbox_ThermalPad;
  ui::TXPEdit* ecE2min;
  ui::TXPEdit* ecE2max;
  ui::TXPEdit* ecD2min;
  ui::TXPEdit* ecD2max;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOIC& SOIC_;
};
