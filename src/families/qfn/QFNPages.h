// The QFN generator's twelve wizard pages. Registered when the module loads; calling
// RegisterQFNPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

void RegisterQFNPages();

// The kit's fields of a QFN generator: the pitch on E stands for the pitch.
TDualRowFields QFNFieldsOf(TFootprintGenerator_QFN& G);

// "The footprint has N leads and a pitch (P) of X.XXmm", or "... and pitches (P) of X.XXmm and
// Y.YYmm" when the two pitches differ by 0.001 or more; then the page's sentence.
std::string QFNFootprintHeading(int32_t Leads, double PitchE, double PitchD);

// Page 0: body spans, height and the pin-1 location.
class TFrame_QFNPackage : public TQuadPackagePage {
 public:
  explicit TFrame_QFNPackage(TFootprintGenerator_QFN& G);
  ui::TXPEdit* ecEmin;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
};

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

// Page 2: power and ground bars; the box enables the nine edits while checked.
class TFrame_QFNPackage3 : public TPackagePage {
 public:
  explicit TFrame_QFNPackage3(TFootprintGenerator_QFN& G);
  void checkbox_PowerBarsClick();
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

class TFrame_QFNHeelSpacing : public TQuadHeelSpacing4Page {
 public:
  explicit TFrame_QFNHeelSpacing(TFootprintGenerator_QFN& G);
};

class TFrame_QFNFillets : public TFilletsPage {
 public:
  explicit TFrame_QFNFillets(TFootprintGenerator_QFN& G);
};

class TFrame_QFNPackageCalc : public TQuadCompTolerance5Page {
 public:
  explicit TFrame_QFNPackageCalc(TFootprintGenerator_QFN& G);
};

class TFrame_QFNTolerances : public TTolerancesPage {
 public:
  explicit TFrame_QFNTolerances(TFootprintGenerator_QFN& G);
};

// Page 7: pad X1, Y1, thermal land X2, Y2, spacings C1, C2 and the pad shape.
class TFrame_QFNFootprintCalc : public TPackagePage {
 public:
  explicit TFrame_QFNFootprintCalc(TFootprintGenerator_QFN& G);
  void rbRoundedPadClick();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  ui::TXPEdit* ecFootprint_X1;
  ui::TXPEdit* ecFootprint_Y1;
  ui::TXPEdit* ecFootprint_X2;
  ui::TXPEdit* ecFootprint_Y2;
  ui::TXPEdit* ecFootprint_C1;
  ui::TXPEdit* ecFootprint_C2;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_QFN& QFN_;
};

// Page 8: the bar lands (labels one higher than the fields they edit).
class TFrame_QFNFootprintCalc2 : public TPackagePage {
 public:
  explicit TFrame_QFNFootprintCalc2(TFootprintGenerator_QFN& G);
  ui::TXPCheckBox* checkbox_PowerBarFootprint;
  ui::TXPEdit* ecY2;
  ui::TXPEdit* ecX2;
  ui::TXPEdit* ecX3;
  ui::TXPEdit* ecX4;
  ui::TXPEdit* ecX5;
  ui::TXPEdit* ecG3Min;
  ui::TXPEdit* ecG4Min;
  ui::TXPEdit* ecG5Min;
  ui::TXPEdit* ecG6Min;
};

class TFrame_QFNSilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_QFNSilkscreen(TFootprintGenerator_QFN& G);
};

class TFrame_QFNMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_QFNMechanicalCalc(TFootprintGenerator_QFN& G);
};

class TFrame_QFNCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_QFNCompDetails(TFootprintGenerator_QFN& G);
};
