// The LCC generator's ten wizard pages. Registered when the module loads; calling
// RegisterLeadlessCCPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_LeadlessCC;

void RegisterLeadlessCCPages();

TDualRowFields LeadlessCCFieldsOf(TFootprintGenerator_LeadlessCC& G);

// Page 0: body, both heights and the pin-1 location.
class TFrame_LeadlessCCPackage : public TQuadPackagePage {
 public:
  explicit TFrame_LeadlessCCPackage(TFootprintGenerator_LeadlessCC& G);
  ui::TXPEdit* ecEmin;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecA1max;
  ui::TXPEdit* ecAmax;
};

// Page 1: pins, pin-1 length (centre pin 1 only), pitch and counts per side.
class TFrame_LeadlessCCPackage2 : public TQuadTwoAxisLeadsPage {
 public:
  explicit TFrame_LeadlessCCPackage2(TFootprintGenerator_LeadlessCC& G);
  void UpdatePinCountLabel();
  TEditCoord* ecBmin;
  TEditCoord* ecBmax;
  TEditCoord* ecLmin;
  TEditCoord* ecLmax;
  TEditCoord* ecL1min;
  TEditCoord* ecL1max;
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* edNDref;
  ui::TXPEdit* edNEref;
  vcl::TLabel* Label_Nm;
  vcl::TImage* Image;
  std::string PictureName;  // the resource Image shows

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_LeadlessCC& L_;
};

class TFrame_LeadlessCCHeelSpacing : public TQuadHeelSpacing4Page {
 public:
  explicit TFrame_LeadlessCCHeelSpacing(TFootprintGenerator_LeadlessCC& G);
};

class TFrame_LeadlessCCFillets : public TFilletsPage {
 public:
  explicit TFrame_LeadlessCCFillets(TFootprintGenerator_LeadlessCC& G);
};

class TFrame_LeadlessCCPackageCalc : public TQuadCompTolerance5Page {
 public:
  explicit TFrame_LeadlessCCPackageCalc(TFootprintGenerator_LeadlessCC& G);
};

class TFrame_LeadlessCCTolerances : public TTolerancesPage {
 public:
  explicit TFrame_LeadlessCCTolerances(TFootprintGenerator_LeadlessCC& G);
};

// Page 6: pad X, Y (Y1 and the pin-1 pad's Y2 with a centre pin 1), C1, C2 and the pad shape.
class TFrame_LeadlessCCFootprintCalc : public TPackagePage {
 public:
  explicit TFrame_LeadlessCCFootprintCalc(TFootprintGenerator_LeadlessCC& G);
  void rbClick();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  vcl::TLabel* Label_Y1;
  vcl::TLabel* Label_Y2;
  ui::TXPEdit* ecX;
  ui::TXPEdit* ecY1;
  ui::TXPEdit* ecY2;
  ui::TXPEdit* ecC1;
  ui::TXPEdit* ecC2;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;
  vcl::TImage* Image;
  std::string PictureName;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_LeadlessCC& L_;
};

class TFrame_LeadlessCCSilkscreen : public TSilkscreenPage {
 public:
  explicit TFrame_LeadlessCCSilkscreen(TFootprintGenerator_LeadlessCC& G);
};

class TFrame_LeadlessCCMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_LeadlessCCMechanicalCalc(TFootprintGenerator_LeadlessCC& G);
};

class TFrame_LeadlessCCCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_LeadlessCCCompDetails(TFootprintGenerator_LeadlessCC& G);
};
