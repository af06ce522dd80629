// The CQFP generator's ten wizard pages. Registered when the module loads; calling
// RegisterCQFPPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_CQFP;

void RegisterCQFPPages();

// Page 0: span or body, height and the pin-1 location.
class TFrame_CQFPPackage : public TQuadPackagePage {
 public:
  explicit TFrame_CQFPPackage(TFootprintGenerator_CQFP& G);
  ui::TXPEdit* ecD1min;
  ui::TXPEdit* ecD1max;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
};

// Page 1: leads, pitch and the lead count, which leaving an edit makes a multiple of 4.
class TFrame_CQFPPackage2 : public TSquareLeadsPage {
 public:
  explicit TFrame_CQFPPackage2(TFootprintGenerator_CQFP& G);
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  TEditCoord* ecLmin;
  TEditCoord* ecLmax;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecPitch;
  ui::TXPCheckBox* checkbox_CalculateDfandLf;
};

class TFrame_CQFPHeelSpacing : public THeelSpacingPage {
 public:
  explicit TFrame_CQFPHeelSpacing(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPFillets : public TFilletsPage {
 public:
  explicit TFrame_CQFPFillets(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_CQFPPackageCalc(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPTolerances : public TTolerancesPage {
 public:
  explicit TFrame_CQFPTolerances(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPFootprintCalc : public TQuadFootprintPage {
 public:
  explicit TFrame_CQFPFootprintCalc(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPSilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_CQFPSilkscreen(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_CQFPMechanicalCalc(TFootprintGenerator_CQFP& G);
};

class TFrame_CQFPCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_CQFPCompDetails(TFootprintGenerator_CQFP& G);
};
