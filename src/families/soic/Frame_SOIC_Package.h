// SOIC wizard page 1: overall package dimensions and pins (SOP's first page adds the pitch).
#pragma once
#include "PackagePage.h"

class TFootprintGenerator_SOIC;

class TFrame_SOICPackage : public TPackagePage {
 public:
  explicit TFrame_SOICPackage(TFootprintGenerator_SOIC& G);
  ui::TXPEdit* ecHmin;
  ui::TXPEdit* ecHmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* edN;
  ui::TXPEdit* ecBmin;
  ui::TXPEdit* ecBmax;
  ui::TXPEdit* ecLmin;
  ui::TXPEdit* ecLmax;
  ui::TXPEdit* ecPitch = nullptr;  // SOP only

 protected:
  // WithPitch: SOP's page, whose pitch is an edit.
  TFrame_SOICPackage(TFootprintGenerator_SOIC& G, std::string ClassName, bool WithPitch);
};
