// The BQFP generator's ten wizard pages. Registered when the module loads; calling
// RegisterBQFPPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_BQFP;

void RegisterBQFPPages();

// Page 0: span or body, height and the pin-1 location.
class TFrame_BQFPPackage : public TQuadPackagePage {
 public:
  explicit TFrame_BQFPPackage(TFootprintGenerator_BQFP& G);
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
};

// Page 1: leads, pitch and the lead count, which leaving an edit makes a multiple of 4.
class TFrame_BQFPPackage2 : public TSquareLeadsPage {
 public:
  explicit TFrame_BQFPPackage2(TFootprintGenerator_BQFP& G);
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  TEditCoord* ecLmin;
  TEditCoord* ecLmax;
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* ecD1min;
  ui::TXPEdit* ecD1max;
};

class TFrame_BQFPHeelSpacing : public THeelSpacingPage {
 public:
  explicit TFrame_BQFPHeelSpacing(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPFillets : public TFilletsPage {
 public:
  explicit TFrame_BQFPFillets(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_BQFPPackageCalc(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPTolerances : public TTolerancesPage {
 public:
  explicit TFrame_BQFPTolerances(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPFootprintCalc : public TQuadFootprintPage {
 public:
  explicit TFrame_BQFPFootprintCalc(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPSilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_BQFPSilkscreen(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_BQFPMechanicalCalc(TFootprintGenerator_BQFP& G);
};

class TFrame_BQFPCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_BQFPCompDetails(TFootprintGenerator_BQFP& G);
};
