#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

// Page 2: power and ground bars; the box enables the nine edits while checked.
class TFrame_QFNPackage3 : public TPackagePage {
 public:
  explicit TFrame_QFNPackage3(TFootprintGenerator_QFN& G);
  void checkbox_PowerBarsClick();
  // Stored bars without a size are left off (the family's default), not given a size of 0 again.
  void AcceptStoredValues(std::vector<std::string>& Notes) override;
  ui::TXPCheckBox* checkbox_PowerBars;
  ui::TXPEdit* ecL2;
  ui::TXPEdit* ecB2;
  ui::TXPEdit* ecB3;
  ui::TXPEdit* ecB4;
  ui::TXPEdit* ecB5;
  ui::TXPEdit* ecG3Min;
  ui::TXPEdit* ecG4Min;
  ui::TXPEdit* ecG5Min;
  ui::TXPEdit* ecG6Min;

 protected:
  void WriteExtra() override;

 private:
  void EnableBars(bool On);
  TFootprintGenerator_QFN& QFN_;
};
