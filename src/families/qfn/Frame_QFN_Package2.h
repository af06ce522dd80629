#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

// Page 1: pins, both pitches, thermal pad and lead height ranges, counts per side. A thermal
// range of 0 gives no thermal land.
class TFrame_QFNPackage2 : public TQuadTwoAxisLeadsPage {
 public:
  explicit TFrame_QFNPackage2(TFootprintGenerator_QFN& G);
  bool Validate() override;
  // "This package has N leads" with the pin-1 check while pin 1 is not exactly placed.
  void UpdateLeadCountLabel();
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  TEditCoord* ecLmin;
  TEditCoord* ecLmax;
  ui::TXPEdit* ecPitchE;
  ui::TXPEdit* ecPitchD;
  ui::TXPEdit* ecE2min;
  ui::TXPEdit* ecE2max;
  ui::TXPEdit* ecD2min;
  ui::TXPEdit* ecD2max;
  ui::TXPEdit* ecA3min;
  ui::TXPEdit* ecA3max;
  ui::TXPEdit* edNEref;
  ui::TXPEdit* edNDref;
  vcl::TLabel* Label_Nm;

 protected:
  void WriteExtra() override { UpdateLeadCountLabel(); }

 private:
  TFootprintGenerator_QFN& QFN_;
};
