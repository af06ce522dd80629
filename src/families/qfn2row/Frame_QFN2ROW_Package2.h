/*
 * Declares the pins page: lead ranges as coordinate edits, both pitches, the thermal pad switch
 * and its D2 range. Q_ gives typed access to the definitions.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

// Page 1: pins, both pitches and the thermal pad.
class TFrame_QFN2ROWPackage2 : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWPackage2(TFootprintGenerator_QFN2ROW& G);
  void checkbox_ThermalPadClick();
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  TEditCoord* ecLmin;
  TEditCoord* ecLmax;
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* ecPitch1;
  ui::TXPCheckBox* checkbox_ThermalPad;
  ui::TXPEdit* ecD2min;
  ui::TXPEdit* ecD2max;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_QFN2ROW& Q_;
};
