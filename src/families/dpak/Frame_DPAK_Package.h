/*
 * Declares the DPAK package page. Its grid, combo and count edit are public, and DPAK_ refers to
 * the generator whose definitions it edits.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKPackage : public TPackagePage {
 public:
  explicit TFrame_DPAKPackage(TFootprintGenerator_DPAK& G);
  void SaveTrimmedPins();
  void LoadPinOptions();
  void ApplyTabDesignator();
  void SelectTabDesignator();
  void TreeList_PinOptionsClick();
  ui::TXPEdit* ecNref;
  ui::TXPComboBox* cbTabDesignator;
  ui::TXPTreeList* TreeList_PinOptions;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_DPAK& DPAK_;
};
