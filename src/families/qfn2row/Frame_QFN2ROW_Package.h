#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

// Page 0: body, height and the pin counts, total or per row.
class TFrame_QFN2ROWPackage : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWPackage(TFootprintGenerator_QFN2ROW& G);
  // Ends with a reload, so the rounded total and the rows it gives show at once.
  bool Validate() override;
  void Checkbox_CalculateNrefsClick();
  void RoundPinCount();
  // RoundPinCount where the total reads as a whole number.
  void NormaliseCounts() override;
  bool TotalReads() const;
  void UpdatePinCountLabel();
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
  ui::TXPEdit* ecNref;
  ui::TXPEdit* ecNEref;
  ui::TXPEdit* ecNDref;
  ui::TXPEdit* ecNE2ref;
  ui::TXPEdit* ecND2ref;
  ui::TXPCheckBox* Checkbox_CalculateNrefs;
  vcl::TLabel* Label_Nm;

 protected:
  void WriteExtra() override;

 private:
  void EnableCounts();
  TFootprintGenerator_QFN2ROW& Q_;
};
