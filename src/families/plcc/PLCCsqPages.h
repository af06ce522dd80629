// The PLCC generator's ten wizard pages. Registered when the module loads; calling
// RegisterPLCCsqPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_PLCCsq;

void RegisterPLCCsqPages();

// Page 0: span or body, height and the pin-1 location.
class TFrame_PLCCsqPackage : public TQuadPackagePage {
 public:
  explicit TFrame_PLCCsqPackage(TFootprintGenerator_PLCCsq& G);
  ui::TXPEdit* ecD1min;
  ui::TXPEdit* ecD1max;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
};

// Page 1: leads, pitch and the lead count, which leaving an edit makes a multiple of 4.
class TFrame_PLCCsqPackage2 : public TSquareLeadsPage {
 public:
  explicit TFrame_PLCCsqPackage2(TFootprintGenerator_PLCCsq& G);
  // Both buttons' handler: the L or the D2 edits, CalculateUsingIPCFormula, Calculate, reload.
  void RadioButton_UseIPCFormulasClick();
  ui::TXPEdit* ecBmin;
  ui::TXPEdit* ecBmax;
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPRadioButton* RadioButton_UseIPCFormulas;
  ui::TXPRadioButton* RadioButton_UseNonIPCFormulas;
  ui::TXPEdit* ecLmin;
  ui::TXPEdit* ecLmax;
  ui::TXPEdit* ecD2min;
  ui::TXPEdit* ecD2max;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_PLCCsq& PLCC_;
};

class TFrame_PLCCsqHeelSpacing : public THeelSpacingPage {
 public:
  explicit TFrame_PLCCsqHeelSpacing(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqFillets : public TFilletsPage {
 public:
  explicit TFrame_PLCCsqFillets(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_PLCCsqPackageCalc(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqTolerances : public TTolerancesPage {
 public:
  explicit TFrame_PLCCsqTolerances(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqFootprintCalc : public TQuadFootprintPage {
 public:
  explicit TFrame_PLCCsqFootprintCalc(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqSilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_PLCCsqSilkscreen(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_PLCCsqMechanicalCalc(TFootprintGenerator_PLCCsq& G);
};

class TFrame_PLCCsqCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_PLCCsqCompDetails(TFootprintGenerator_PLCCsq& G);
};
