// The DPAK family's ten wizard pages: the package page with the pin count including the tab,
// the trimmed-pin grid and the tab designator, and the pin dimension page of its own; the
// others from the page kit with the family's departures.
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

class TFrame_DPAKPackage2 : public TPackagePage {
 public:
  explicit TFrame_DPAKPackage2(TFootprintGenerator_DPAK& G);
};

// Pads of the footprint: the lead positions and the tab, less the trimmed ones.
int32_t DPAKPadCount(const TFootprintGenerator_DPAK& G);

void RegisterDPAKPages();
