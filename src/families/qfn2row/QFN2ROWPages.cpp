#include "QFN2ROWPages.h"

#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;
const char* const kCRLF = "\r\n";

#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TDualRowFields QFN2ROWFieldsOf(TFootprintGenerator_QFN2ROW& G) {
  TDualRowFields f;
  TFootprintGenerator_QFN2ROW* g = &G;
  f.Smin = PKG(S1min);
  f.Smax = PKG(S1max);
  f.JTmin = PKG(JTmin);
  f.JHmin = PKG(JHmin);
  f.JSmin = PKG(JSmin);
  f.F = PKG(F);
  f.P = PKG(P);
  f.Pitch = PKG(Pitch);
  f.PackageNref = PKG(Nref);
  f.DensityLevel = PKG(DensityLevel);
  f.CYExcess = FP(CYExess);
  f.Xmax = FP(Xmax);
  f.Yref = FP(Y1ref);
  f.Cref = FP(C1ref);
  f.R1ref = FP(R1ref);
  f.R2ref = FP(R2ref);
  f.V1ref = FP(V1ref);
  f.V2ref = FP(V2ref);
  f.Aref = FP(Aref);
  f.Bref = FP(Bref);
  f.CalculateHeelSpacings = FP(CalculateHeelSpacings);
  f.CalculateFootprintValuesFromFillets = FP(CalculateFootprintValuesFromFillets);
  f.CalculateCompTolerances = FP(CalculateCompTolerances);
  f.CalculateDefaultTolerances = FP(CalculateDefaultTolerances);
  f.CalculateFootprint = FP(CalculateFootprint);
  f.CalculateSilkscreen = FP(CalculateSilkscreen);
  f.CalculateCourtyard = FP(CalculateCourtyard);
  f.CalculateAssembly = FP(CalculateAssembly);
  f.CalculateComponentBody = FP(CalculateComponentBody);
  f.CalculateFootprintNameAndDescription = FP(CalculateFootprintNameAndDescription);
  return f;
}

int32_t RoundedQFN2ROWPinCount(const std::string& Text) {
  const int32_t n = LeadCountOrZero(Text);
  if (n < 32) return 32;
  return n - n % 8;
}

// ---------------------------------------------------------------- 0: package and pin counts

TFrame_QFN2ROWPackage::TFrame_QFN2ROWPackage(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWPackage", true), Q_(G) {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblBodySpanD", "Body Span Range (D)", x0, 26);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 22, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 78);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 74, true);
  Checkbox_CalculateNrefs =
      AddCheckBox("Checkbox_CalculateNrefs", "Calculate number of pins in rows", x0, 104, true, 300);
  AddLabel("lblTotalPins", "Total number of pins (N)", x0, 132);
  ecNref = AddEdit("ecNref", "32", xMin, 128, true);
  AddLabel("lblNE", "Number of pins (NE-OuterRow)", x0, 158);
  ecNEref = AddEdit("ecNEref", "0", xMin, 154, false);
  AddLabel("lblND", "Number of pins (ND-OuterRow)", x0, 184);
  ecNDref = AddEdit("ecNDref", "0", xMin, 180, false);
  AddLabel("lblNE2", "Number of pins (NE-InnerRow)", x0, 210);
  ecNE2ref = AddEdit("ecNE2ref", "0", xMin, 206, false);
  AddLabel("lblND2", "Number of pins (ND-InnerRow)", x0, 236);
  ecND2ref = AddEdit("ecND2ref", "0", xMin, 232, false);
  Label_Nm = AddLabel("Label_Nm", "This package has 32 pins", x0, 262, 390);
  AddPicture("XPGroupBox12", "Image1", "QFN2ROW_PACKAGE_PAGE_BITMAP", x0, 284, 380, 130);
  EndBuild();
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindValue(ecAmax, PKG(Amax));
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecA1Min, PKG(A1min));
  auto whole = [this](ui::TXPEdit* e, int32_t TQFN2ROWPackageDefinition::*f) {
    BindWhole(
        e, [this, f] { return Q_.PackageDef()->*f; }, [this, f](int32_t v) { Q_.PackageDef()->*f = v; });
  };
  whole(ecNref, &TQFN2ROWPackageDefinition::Nref);
  whole(ecNEref, &TQFN2ROWPackageDefinition::NEref);
  whole(ecNDref, &TQFN2ROWPackageDefinition::NDref);
  whole(ecNE2ref, &TQFN2ROWPackageDefinition::NE2ref);
  whole(ecND2ref, &TQFN2ROWPackageDefinition::ND2ref);
  AddReadStep([this] {
    RoundPinCount();
    UpdatePinCountLabel();
  });
  Checkbox_CalculateNrefs->OnClick = [this](vcl::TObject*) { Guarded([this] { Checkbox_CalculateNrefsClick(); }); };
}

void TFrame_QFN2ROWPackage::EnableCounts() {
  const bool calc = Checkbox_CalculateNrefs->Checked();
  ecNref->SetEnabled(calc);
  for (auto* e : {ecNEref, ecNDref, ecNE2ref, ecND2ref}) e->SetEnabled(!calc);
}

void TFrame_QFN2ROWPackage::Checkbox_CalculateNrefsClick() {
  EnableCounts();
  Q_.FootprintDef()->CalculateNrefs = Checkbox_CalculateNrefs->Checked();
  RoundPinCount();
  RunCalculate();
  LoadFromDefinition();
}

void TFrame_QFN2ROWPackage::RoundPinCount() {
  if (!Q_.FootprintDef()->CalculateNrefs) return;
  const int32_t n = RoundedQFN2ROWPinCount(ecNref->GetText());
  ecNref->SetText(std::to_string(n));
  Q_.PackageDef()->Nref = n;
  Q_.FootprintDef()->Nref = n;
}

void TFrame_QFN2ROWPackage::UpdatePinCountLabel() {
  Label_Nm->SetCaption("This package has " + std::to_string(LeadCountOrZero(ecNref->GetText())) + " pins");
}

void TFrame_QFN2ROWPackage::WriteExtra() {
  Checkbox_CalculateNrefs->SetChecked(Q_.FootprintDef()->CalculateNrefs);
  EnableCounts();
  UpdatePinCountLabel();
}

bool TFrame_QFN2ROWPackage::Validate() {
  const bool r = SaveToDefinition();
  if (!r) ShowWarningDialog(InvalidPageDataMessage, PatternsmithCaption);
  LoadFromDefinition();
  return r;
}

// ---------------------------------------------------------------- 1: pins and thermal pad

TFrame_QFN2ROWPackage2::TFrame_QFN2ROWPackage2(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWPackage2", true), Q_(G) {
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 26);
  ecBmin = NewQuadCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 22, true);
  ecBmax = NewQuadCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 22, true);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L)", x0, 52);
  ecLmin = NewQuadCoordEdit(this);
  PlaceEdit(ecLmin, "ecLmin", "0mm", xMin, 48, true);
  ecLmax = NewQuadCoordEdit(this);
  PlaceEdit(ecLmax, "ecLmax", "0mm", xMax, 48, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 78);
  ecPitch = AddEdit("ecPitch", "0.5mm", xMin, 74, true);
  AddLabel("Label_Pitch1", "Row Pitch (e1)", x0, 104);
  ecPitch1 = AddEdit("ecPitch1", "1mm", xMin, 100, true);
  checkbox_ThermalPad = AddCheckBox("checkbox_ThermalPad", "Add Thermal Pad", x0, 130, false);
  AddLabel("lblThermalPad", "Thermal Pad Range (D2)", x0, 160);
  ecD2min = AddEdit("ecD2min", "0mm", xMin, 156, true);
  ecD2max = AddEdit("ecD2max", "0mm", xMax, 156, true);
  AddPicture("XPGroupBox12", "Image1", "QFN2ROW_PINS_BITMAP", x0, 190, 380, 220);
  EndBuild();
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  BindValue(ecPitch, PKG(Pitch));
  BindValue(ecPitch1, PKG(Pitch1));
  AfterRead(ecPitch1, [g] {
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
    g->FootprintDef()->P1ref = g->PackageDef()->Pitch1;
  });
  BindValue(ecD2min, PKG(D2min));
  BindValue(ecD2max, PKG(D2max));
  checkbox_ThermalPad->OnClick = [this](vcl::TObject*) { Guarded([this] { checkbox_ThermalPadClick(); }); };
}

void TFrame_QFN2ROWPackage2::checkbox_ThermalPadClick() {
  const bool on = checkbox_ThermalPad->Checked();
  Q_.PackageDef()->ThermalPadExists = on;
  ecD2min->SetEnabled(on);
  ecD2max->SetEnabled(on);
  RunCalculate();
  ShowPreview();
}

void TFrame_QFN2ROWPackage2::WriteExtra() { checkbox_ThermalPad->SetChecked(Q_.PackageDef()->ThermalPadExists); }

// ---------------------------------------------------------------- 2: heel spacing

TFrame_QFN2ROWHeelSpacing::TFrame_QFN2ROWHeelSpacing(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWHeelSpacing", true) {
  BeginBuild();
  AddText("Label1",
          std::string("The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range "
                      "from the Minimum Body Span Range.") +
              kCRLF + kCRLF +
              "The maximum heel spacing is calculated by adding the tolerance on the inner distance between the "
              "heels of the opposing rows of leads to the minimum heel spacing." +
              kCRLF + kCRLF + "These values are calculated only for the outer rows of leads in this package.",
          x0, 8, 380, 120);
  AddLabel("Label15", "S1 Minimum", x0, 134);
  ecS1min = AddEdit("ecS1min", "0mm", 120, 130, false);
  AddLabel("Label16", "S1 Maximum", x0, 164);
  ecS1max = AddEdit("ecS1max", "0mm", 120, 160, false);
  checkbox_HeelSpacing = AddCheckBox("checkbox_HeelSpacing", "Use calculated values", x0, 194, true);
  AddPicture("XPGroupBox11", "Image2", "QFN2ROW_HEELSPACING_BITMAP", x0, 220, 300, 190);
  EndBuild();
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecS1min, PKG(S1min));
  BindValue(ecS1max, PKG(S1max));
  AddFlagBox(checkbox_HeelSpacing, FP(CalculateHeelSpacings), {ecS1min, ecS1max});
}

TFrame_QFN2ROWFillets::TFrame_QFN2ROWFillets(TFootprintGenerator_QFN2ROW& G)
    : TFilletsPage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWFillets", false) {}

TFrame_QFN2ROWPackageCalc::TFrame_QFN2ROWPackageCalc(TFootprintGenerator_QFN2ROW& G)
    : TCompTolerancePage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWPackageCalc", "ecCD",
                         [g = &G]() -> double& { return g->PackageDef()->CD; },
                         [g = &G]() -> double& { return g->PackageDef()->CS; },
                         [g = &G]() -> double& { return g->PackageDef()->CB; }) {}

TFrame_QFN2ROWTolerances::TFrame_QFN2ROWTolerances(TFootprintGenerator_QFN2ROW& G)
    : TTolerancesPage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWTolerances") {}

// ---------------------------------------------------------------- 6: footprint

TFrame_QFN2ROWFootprintCalc::TFrame_QFN2ROWFootprintCalc(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWFootprintCalc", true), Q_(G) {
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", x0, 8, true);
  Label_Heading = AddText("Label_Heading", "The footprint has <number of leads> leads", x0, 32, 380, 34);
  PictureName = "QFN2ROW_2FOOTPRINTCALC_BITMAP";
  Image = AddPicture("XPGroupBox6", "Image", PictureName, x0, 70, 180, 230);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  Label_X = AddLabel("Label_X", "X", x, 100, 30);
  ecX = AddEdit("ecX", "0mm", x + 34, 96, false);
  AddLabel("Label_Y1", "Y1", x, 128, 30);
  ecY1 = AddEdit("ecY1", "0mm", x + 34, 124, false);
  AddLabel("Label_Y2", "Y2", x, 156, 30);
  ecY2 = AddEdit("ecY2", "0mm", x + 34, 152, false);
  Label_X2 = AddLabel("Label_X2", "X2", x, 184, 30);
  ecX2 = AddEdit("ecX2", "0mm", x + 34, 180, false);
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 214);
  AddLabel("Label_C1", "C1", x, 240, 30);
  ecC1 = AddEdit("ecC1", "0mm", x + 34, 236, false);
  AddLabel("Label_C2", "C2", x, 268, 30);
  ecC2 = AddEdit("ecC2", "0mm", x + 34, 264, false);
  AddLabel("Label_PadShape", "Pad Shape", x0, 310);
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", x0, 332, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", x0 + 120, 332, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecX, FP(Xmax));
  BindValue(ecY1, FP(Y1ref));
  BindValue(ecY2, FP(Y2ref));
  BindValue(ecX2, FP(D2tref));
  BindValue(ecC1, FP(C1ref));
  BindValue(ecC2, FP(C2ref));
  AddFlagBox(checkbox_Footprint, FP(CalculateFootprint), {ecX, ecY1, ecY2, ecX2, ecC1, ecC2});
  rbRoundedPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  rbRectangularPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
}

void TFrame_QFN2ROWFootprintCalc::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

void TFrame_QFN2ROWFootprintCalc::WriteExtra() {
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  char buf[112];
  std::snprintf(buf, sizeof buf, "The footprint has %d leads and a pitch (P) of %.2fmm", Q_.PackageDef()->Nref,
                Q_.PackageDef()->Pitch);
  Label_Heading->SetCaption(buf);
  const bool pad = Q_.PackageDef()->ThermalPadExists;
  ecX2->SetVisible(pad);
  Label_X2->SetVisible(pad);
  UpdateFootprintPicture();
  Label_X->SetCaption(pad ? "X1" : "X");
}

void TFrame_QFN2ROWFootprintCalc::UpdateFootprintPicture() {
  PictureName = Q_.PackageDef()->ThermalPadExists ? "QFN2ROW_1FOOTPRINTCALC_BITMAP" : "QFN2ROW_2FOOTPRINTCALC_BITMAP";
  LoadImageFromResource(Image, PictureName);
}

void TFrame_QFN2ROWFootprintCalc::rbRoundedPadClick() {
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}

// ---------------------------------------------------------------- 7, 8

TFrame_QFN2ROWMechanicalCalc::TFrame_QFN2ROWMechanicalCalc(TFootprintGenerator_QFN2ROW& G)
    : TQuadMechanicalPage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWMechanicalCalc", TForm::Full,
                          "NOLEAD_MECHANICAL_BITMAP") {}

TFrame_QFN2ROWCompDetails::TFrame_QFN2ROWCompDetails(TFootprintGenerator_QFN2ROW& G)
    : TCompDetailsPage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWCompDetails") {}

void RegisterQFN2ROWPages() {
  SetQuadPageFactory<TFootprintGenerator_QFN2ROW,
                     TFrame_QFN2ROWPackage,
                     TFrame_QFN2ROWPackage2,
                     TFrame_QFN2ROWHeelSpacing,
                     TFrame_QFN2ROWFillets,
                     TFrame_QFN2ROWPackageCalc,
                     TFrame_QFN2ROWTolerances,
                     TFrame_QFN2ROWFootprintCalc,
                     TFrame_QFN2ROWMechanicalCalc,
                     TFrame_QFN2ROWCompDetails>();
}

namespace {
const bool registered = (RegisterQFN2ROWPages(), true);
}
