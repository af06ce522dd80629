// The QFP generator's eleven wizard pages. Registered when the module loads; calling
// RegisterQFPPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFP;

void RegisterQFPPages();

// Page 0: lead spans, height and the pin-1 location.
class TFrame_QFPPackage : public TQuadPackagePage {
 public:
  explicit TFrame_QFPPackage(TFootprintGenerator_QFP& G);
  ui::TXPEdit* ecEmin;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
};

// Page 1: leads, pitch, body and the pins of each side.
class TFrame_QFPPackage2 : public TQuadTwoAxisLeadsPage {
 public:
  explicit TFrame_QFPPackage2(TFootprintGenerator_QFP& G);
  // "This package has N leads" (twice each side's count, 0 for a count that is no whole
  // number), with the pin-1 check while pin 1 is ambiguous.
  void UpdatePinCountLabel();
  TEditCoord* ecLmin;
  TEditCoord* ecLmax;
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* ecE1min;
  ui::TXPEdit* ecE1max;
  ui::TXPEdit* ecD1min;
  ui::TXPEdit* ecD1max;
  ui::TXPEdit* edNEref;
  ui::TXPEdit* edNDref;
  vcl::TLabel* Label_Nm;

 protected:
  void WriteExtra() override { UpdatePinCountLabel(); }

 private:
  TFootprintGenerator_QFP& QFP_;
};

// Page 2: the exposed thermal pad.
class TFrame_QFPPackage3 : public TPackagePage {
 public:
  explicit TFrame_QFPPackage3(TFootprintGenerator_QFP& G);
  void checkbox_ThermalPadClick();
  ui::TXPCheckBox* checkbox_ThermalPad;
  ui::TXPEdit* ecE2min;
  ui::TXPEdit* ecE2max;
  ui::TXPEdit* ecD2min;
  ui::TXPEdit* ecD2max;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_QFP& QFP_;
};

class TFrame_QFPHeelSpacing : public TQuadHeelSpacing4Page {
 public:
  explicit TFrame_QFPHeelSpacing(TFootprintGenerator_QFP& G);
};

class TFrame_QFPFillets : public TFilletsPage {
 public:
  explicit TFrame_QFPFillets(TFootprintGenerator_QFP& G);
};

class TFrame_QFPPackageCalc : public TQuadCompTolerance5Page {
 public:
  explicit TFrame_QFPPackageCalc(TFootprintGenerator_QFP& G);
};

class TFrame_QFPTolerances : public TTolerancesPage {
 public:
  explicit TFrame_QFPTolerances(TFootprintGenerator_QFP& G);
};

class TFrame_QFPFootprintCalc : public TQuadFootprintPage {
 public:
  explicit TFrame_QFPFootprintCalc(TFootprintGenerator_QFP& G);
};

class TFrame_QFPSilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_QFPSilkscreen(TFootprintGenerator_QFP& G);
};

class TFrame_QFPMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_QFPMechanicalCalc(TFootprintGenerator_QFP& G);
};

class TFrame_QFPCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_QFPCompDetails(TFootprintGenerator_QFP& G);
};
