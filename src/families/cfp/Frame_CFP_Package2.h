// CFP wizard page 2: formed leads (span Df, length Lf), lead width, pitch and an even pin count.
#pragma once
#include "PackagePage.h"

class TFootprintGenerator_CFP;
class TEditCoord;

class TFrame_CFPPackage2 : public TPackagePage {
 public:
  explicit TFrame_CFPPackage2(TFootprintGenerator_CFP& G);
  // The pin count the user leaves is even and at least 2 (unreadable gives 2); then the
  // template's validation.
  bool Validate() override;
  void NormaliseCounts() override;
  // "This package has N leads" with the count in edNref, 0 when it is not a whole number.
  void UpdatePinLabel();
  ui::TXPEdit* ecDfmin;
  ui::TXPEdit* ecDfmax;
  TEditCoord* ecLfmin;
  TEditCoord* ecLfmax;
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* edNref;
  vcl::TLabel* Label_Nm;
  ui::TXPCheckBox* checkbox_CalculateDfandLf;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_CFP& CFP_;
};
