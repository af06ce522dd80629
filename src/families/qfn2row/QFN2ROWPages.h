// The QFN-2ROW generator's nine wizard pages (no silkscreen page). Registered when the module
// loads; calling RegisterQFN2ROWPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

void RegisterQFN2ROWPages();

TDualRowFields QFN2ROWFieldsOf(TFootprintGenerator_QFN2ROW& G);

// The total pin count the package page leaves while the rows are calculated: the text's whole
// number (0 when it is none), below 32 gives 32, else down to a multiple of 8.
int32_t RoundedQFN2ROWPinCount(const std::string& Text);

// Page 0: body, height and the pin counts, total or per row.
class TFrame_QFN2ROWPackage : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWPackage(TFootprintGenerator_QFN2ROW& G);
  // Ends with a reload, so the rounded total and the rows it gives show at once.
  bool Validate() override;
  void Checkbox_CalculateNrefsClick();
  void RoundPinCount();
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

class TFrame_QFN2ROWHeelSpacing : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWHeelSpacing(TFootprintGenerator_QFN2ROW& G);
  ui::TXPEdit* ecS1min;
  ui::TXPEdit* ecS1max;
  ui::TXPCheckBox* checkbox_HeelSpacing;
};

class TFrame_QFN2ROWFillets : public TFilletsPage {
 public:
  explicit TFrame_QFN2ROWFillets(TFootprintGenerator_QFN2ROW& G);
};

class TFrame_QFN2ROWPackageCalc : public TCompTolerancePage {
 public:
  explicit TFrame_QFN2ROWPackageCalc(TFootprintGenerator_QFN2ROW& G);
};

class TFrame_QFN2ROWTolerances : public TTolerancesPage {
 public:
  explicit TFrame_QFN2ROWTolerances(TFootprintGenerator_QFN2ROW& G);
};

// Page 6: pad X (X1 with a thermal pad), Y1, Y2, the land X2 (with a pad only), C1, C2.
class TFrame_QFN2ROWFootprintCalc : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWFootprintCalc(TFootprintGenerator_QFN2ROW& G);
  void rbRoundedPadClick();
  void UpdateFootprintPicture();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  vcl::TLabel* Label_X;
  vcl::TLabel* Label_X2;
  ui::TXPEdit* ecX;
  ui::TXPEdit* ecY1;
  ui::TXPEdit* ecY2;
  ui::TXPEdit* ecX2;
  ui::TXPEdit* ecC1;
  ui::TXPEdit* ecC2;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;
  vcl::TImage* Image;
  std::string PictureName;  // the resource Image shows

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_QFN2ROW& Q_;
};

class TFrame_QFN2ROWMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_QFN2ROWMechanicalCalc(TFootprintGenerator_QFN2ROW& G);
};

class TFrame_QFN2ROWCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_QFN2ROWCompDetails(TFootprintGenerator_QFN2ROW& G);
};
