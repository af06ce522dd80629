#include "QFNPages.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;

#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TDualRowFields QFNFieldsOf(TFootprintGenerator_QFN& G) {
  TDualRowFields f;
  TFootprintGenerator_QFN* g = &G;
  f.JTmin = PKG(JTmin);
  f.JHmin = PKG(JHmin);
  f.JSmin = PKG(JSmin);
  f.F = PKG(F);
  f.P = PKG(P);
  f.Pitch = PKG(PitchE);
  f.DensityLevel = PKG(DensityLevel);
  f.CYExcess = FP(CYExess);
  f.Xmax = FP(Xmax);
  f.Yref = FP(Yref);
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

std::string QFNFootprintHeading(int32_t Leads, double PitchE, double PitchD) {
  char buf[160];
  if (std::fabs(PitchE - PitchD) < 0.001)
    std::snprintf(buf, sizeof buf, "The footprint has %d leads and a pitch (P) of %.2fmm", Leads, PitchE);
  else
    std::snprintf(buf, sizeof buf, "The footprint has %d leads and pitches (P) of %.2fmm and %.2fmm", Leads, PitchE,
                  PitchD);
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

// ---------------------------------------------------------------- 0: overall dimensions

TFrame_QFNPackage::TFrame_QFNPackage(TFootprintGenerator_QFN& G) : TQuadPackagePage(G, "TFrame_QFNPackage") {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblBodySpanE", "Body Span Range (E)", x0, 26);
  ecEmin = AddEdit("ecEmin", "0mm", xMin, 22, true);
  ecEmax = AddEdit("ecEmax", "0mm", xMax, 22, true);
  AddLabel("LblBodySpanD", "Body Span Range (D)", x0, 52);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 78);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 104);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 100, true);
  AddPin1Pair("Side of D", "Center of E", x0, 132);
  AddPicture("XPGroupBox12", "Image1", "QFN_PACKAGE_PAGE_BITMAP", x0, 184, 380, 230);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecEmin, PKG(Emin));
  BindValue(ecEmax, PKG(Emax));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindPin1(FP(Pin1), "S2", "C1");
}

// ---------------------------------------------------------------- 1: pins

TFrame_QFNPackage2::TFrame_QFNPackage2(TFootprintGenerator_QFN& G)
    : TQuadTwoAxisLeadsPage(G, "TFrame_QFNPackage2"), QFN_(G) {
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 26);
  ecBmin = NewQuadCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 22, true);
  ecBmax = NewQuadCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 22, true);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L)", x0, 50);
  ecLmin = NewQuadCoordEdit(this);
  PlaceEdit(ecLmin, "ecLmin", "0mm", xMin, 46, true);
  ecLmax = NewQuadCoordEdit(this);
  PlaceEdit(ecLmax, "ecLmax", "0mm", xMax, 46, true);
  AddLabel("Label_PitchE", "Pitch (e)", x0, 74);
  ecPitchE = AddEdit("ecPitchE", "0.5mm", xMin, 70, true);
  AddLabel("Label_PitchD", "Pitch (e1)", x0, 98);
  ecPitchD = AddEdit("ecPitchD", "0.5mm", xMin, 94, true);
  AddLabel("lblThermalPadE", "Thermal Pad Range (E2)", x0, 122);
  ecE2min = AddEdit("ecE2min", "0mm", xMin, 118, true);
  ecE2max = AddEdit("ecE2max", "0mm", xMax, 118, true);
  AddLabel("lblThermalPadD", "Thermal Pad Range (D2)", x0, 146);
  ecD2min = AddEdit("ecD2min", "0mm", xMin, 142, true);
  ecD2max = AddEdit("ecD2max", "0mm", xMax, 142, true);
  AddLabel("lblLeadHeight", "Lead Height (A3)", x0, 170);
  ecA3min = AddEdit("ecA3min", "0mm", xMin, 166, true);
  ecA3max = AddEdit("ecA3max", "0mm", xMax, 166, true);
  AddLabel("lblNumberOfPinsE", "Number of pins (E)", x0, 194);
  edNEref = AddEdit("edNEref", "20", xMin, 190, true);
  AddLabel("lblNumberOfPinsD", "Number of pins (D)", x0, 218);
  edNDref = AddEdit("edNDref", "30", xMin, 214, true);
  Label_Nm = AddLabel("Label_Nm", "This package has 100 leads", x0, 242, 390);
  AddPicture("XPGroupBox12", "Image1", "QFN_PINS_BITMAP", x0, 262, 380, 150);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  AfterRead(ecLmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecPitchE, PKG(PitchE));
  BindValue(ecPitchD, PKG(PitchD));
  AfterRead(ecPitchD, [g] {
    g->FootprintDef()->PEref = g->PackageDef()->PitchE;
    g->FootprintDef()->PDref = g->PackageDef()->PitchD;
  });
  BindValue(ecE2min, PKG(E2min));
  BindValue(ecE2max, PKG(E2max));
  BindValue(ecD2min, PKG(D2min));
  BindValue(ecD2max, PKG(D2max));
  BindValue(ecA3min, PKG(A3min));
  BindValue(ecA3max, PKG(A3max));
  BindLeadCounts(g, edNEref, edNDref, [this] { UpdateLeadCountLabel(); });
}

bool TFrame_QFNPackage2::Validate() {
  UpdateLeadCountLabel();
  return TPackagePage::Validate();
}

void TFrame_QFNPackage2::UpdateLeadCountLabel() {
  const int64_t leads = 2LL * LeadCountOrZero(edNDref->GetText()) + 2LL * LeadCountOrZero(edNEref->GetText());
  std::string text = "This package has " + std::to_string(leads) + " leads";
  const std::string& pin1 = QFN_.FootprintDef()->Pin1;
  const bool exact = pin1 == "S2" || (pin1 == "C1" && QFN_.PackageDef()->NEref % 2 != 0);
  if (!exact) text += ".  Check location of Pin 1 on side E.";
  Label_Nm->SetCaption(text);
}

// ---------------------------------------------------------------- 2: power and ground bars

TFrame_QFNPackage3::TFrame_QFNPackage3(TFootprintGenerator_QFN& G)
    : TPackagePage(G, "TFrame_QFNPackage3", true), QFN_(G) {
  BeginBuild();
  checkbox_PowerBars = AddCheckBox("checkbox_PowerBars", "Add Power and Ground Bars", x0, 8, false);
  AddLabel("Label_Width", "Width", x0, 38);
  AddLabel("Label_L2", "L2", x0, 62, 30);
  ecL2 = AddEdit("ecL2", "0mm", 44, 58, false);
  AddLabel("Label_PowerBarLengths", "Power Bar Lengths", x0, 92);
  AddLabel("Label_B2", "B2", x0, 116, 30);
  ecB2 = AddEdit("ecB2", "0mm", 44, 112, false);
  AddLabel("Label_B4", "B4", 150, 116, 30);
  ecB4 = AddEdit("ecB4", "0mm", 186, 112, false);
  AddLabel("Label_GroundBarLengths", "Ground Bar Lengths", x0, 146);
  AddLabel("Label_B3", "B3", x0, 170, 30);
  ecB3 = AddEdit("ecB3", "0mm", 44, 166, false);
  AddLabel("Label_B5", "B5", 150, 170, 30);
  ecB5 = AddEdit("ecB5", "0mm", 186, 166, false);
  AddLabel("Label_PowerBarSpacings", "Power Bar Spacings", x0, 200);
  AddLabel("Label_G3", "G3", x0, 224, 30);
  ecG3Min = AddEdit("ecG3Min", "0mm", 44, 220, false);
  AddLabel("Label_G5", "G5", 150, 224, 30);
  ecG5Min = AddEdit("ecG5Min", "0mm", 186, 220, false);
  AddLabel("Label_GroundBarSpacings", "Ground Bar Spacings", x0, 254);
  AddLabel("Label_G4", "G4", x0, 278, 30);
  ecG4Min = AddEdit("ecG4Min", "0mm", 44, 274, false);
  AddLabel("Label_G6", "G6", 150, 278, 30);
  ecG6Min = AddEdit("ecG6Min", "0mm", 186, 274, false);
  AddPicture("XPGroupBox1", "Image1", "QFN_POWERBARS_BITMAP", x0, 304, 380, 110);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecL2, PKG(L2));
  BindValue(ecB2, PKG(B2));
  BindValue(ecB4, PKG(B4));
  BindValue(ecB3, PKG(B3));
  BindValue(ecB5, PKG(B5));
  BindValue(ecG3Min, PKG(G3min));
  BindValue(ecG5Min, PKG(G5min));
  BindValue(ecG4Min, PKG(G4min));
  BindValue(ecG6Min, PKG(G6min));
  checkbox_PowerBars->OnClick = [this](vcl::TObject*) { Guarded([this] { checkbox_PowerBarsClick(); }); };
}

void TFrame_QFNPackage3::EnableBars(bool On) {
  for (auto* e : {ecL2, ecB2, ecB3, ecB4, ecB5, ecG3Min, ecG4Min, ecG5Min, ecG6Min}) e->SetEnabled(On);
}

void TFrame_QFNPackage3::checkbox_PowerBarsClick() {
  const bool on = checkbox_PowerBars->Checked();
  QFN_.PackageDef()->PowerBarsExist = on;
  EnableBars(on);
  RunCalculate();
  ShowPreview();
}

void TFrame_QFNPackage3::WriteExtra() {
  checkbox_PowerBars->SetChecked(QFN_.PackageDef()->PowerBarsExist);
  EnableBars(checkbox_PowerBars->Checked());
}

// ---------------------------------------------------------------- 3..6

TFrame_QFNHeelSpacing::TFrame_QFNHeelSpacing(TFootprintGenerator_QFN& G)
    : TQuadHeelSpacing4Page(G, QFNFieldsOf(G), "TFrame_QFNHeelSpacing",
                            [g = &G]() -> double& { return g->PackageDef()->SEmin; },
                            [g = &G]() -> double& { return g->PackageDef()->SEmax; },
                            [g = &G]() -> double& { return g->PackageDef()->SDmin; },
                            [g = &G]() -> double& { return g->PackageDef()->SDmax; }, "QFN_HEELSPACING_BITMAP") {}

TFrame_QFNFillets::TFrame_QFNFillets(TFootprintGenerator_QFN& G)
    : TFilletsPage(G, QFNFieldsOf(G), "TFrame_QFNFillets", false) {}

namespace {
TQuadCompTolerance5Page::TFields QFNTolerances(TFootprintGenerator_QFN* g) {
  return {PKG(CE), PKG(CD), PKG(CSE), PKG(CSD), PKG(CB)};
}
}  // namespace

TFrame_QFNPackageCalc::TFrame_QFNPackageCalc(TFootprintGenerator_QFN& G)
    : TQuadCompTolerance5Page(G, QFNFieldsOf(G), "TFrame_QFNPackageCalc", QFNTolerances(&G),
                              "QFN_HEELSPACING_BITMAP") {}

TFrame_QFNTolerances::TFrame_QFNTolerances(TFootprintGenerator_QFN& G)
    : TTolerancesPage(G, QFNFieldsOf(G), "TFrame_QFNTolerances") {}

// ---------------------------------------------------------------- 7: footprint

TFrame_QFNFootprintCalc::TFrame_QFNFootprintCalc(TFootprintGenerator_QFN& G)
    : TPackagePage(G, "TFrame_QFNFootprintCalc", true), QFN_(G) {
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", x0, 8, true);
  Label_Heading = AddText("Label_Heading", "The footprint has <number of leads> leads", x0, 32, 380, 34);
  AddPicture("XPGroupBox6", "Image", "QFN_FOOTPRINTCALC_BITMAP", x0, 70, 180, 230);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  AddLabel("Label_X1", "X1", x, 100, 30);
  ecFootprint_X1 = AddEdit("ecFootprint_X1", "0mm", x + 34, 96, false);
  AddLabel("Label_Y1", "Y1", x, 128, 30);
  ecFootprint_Y1 = AddEdit("ecFootprint_Y1", "0mm", x + 34, 124, false);
  AddLabel("Label_X2", "X2", x, 156, 30);
  ecFootprint_X2 = AddEdit("ecFootprint_X2", "0mm", x + 34, 152, false);
  AddLabel("Label_Y2", "Y2", x, 184, 30);
  ecFootprint_Y2 = AddEdit("ecFootprint_Y2", "0mm", x + 34, 180, false);
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 214);
  AddLabel("Label_C1", "C1", x, 240, 30);
  ecFootprint_C1 = AddEdit("ecFootprint_C1", "0mm", x + 34, 236, false);
  AddLabel("Label_C2", "C2", x, 268, 30);
  ecFootprint_C2 = AddEdit("ecFootprint_C2", "0mm", x + 34, 264, false);
  AddLabel("Label_PadShape", "Pad Shape", x0, 310);
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", x0, 332, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", x0 + 120, 332, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecFootprint_X1, FP(Xmax));
  BindValue(ecFootprint_Y1, FP(Yref));
  BindValue(ecFootprint_X2, FP(E2tref));
  BindValue(ecFootprint_Y2, FP(D2tref));
  BindValue(ecFootprint_C1, FP(C1ref));
  BindValue(ecFootprint_C2, FP(C2ref));
  AddFlagBox(checkbox_Footprint, FP(CalculateFootprint),
             {ecFootprint_X1, ecFootprint_Y1, ecFootprint_X2, ecFootprint_Y2, ecFootprint_C1, ecFootprint_C2});
  rbRoundedPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  rbRectangularPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
}

void TFrame_QFNFootprintCalc::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

void TFrame_QFNFootprintCalc::WriteExtra() {
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  const auto* pk = QFN_.PackageDef();
  Label_Heading->SetCaption(QFNFootprintHeading(2 * pk->NDref + 2 * pk->NEref, pk->PitchE, pk->PitchD));
}

void TFrame_QFNFootprintCalc::rbRoundedPadClick() {
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}

// ---------------------------------------------------------------- 8: bar lands

TFrame_QFNFootprintCalc2::TFrame_QFNFootprintCalc2(TFootprintGenerator_QFN& G)
    : TPackagePage(G, "TFrame_QFNFootprintCalc2", true) {
  BeginBuild();
  checkbox_PowerBarFootprint = AddCheckBox("checkbox_PowerBarFootprint", "Use calculated values", x0, 8, false);
  AddPicture("XPGroupBox6", "Image", "QFN_FOOTPRINTCALC2_BITMAP", x0, 36, 180, 230);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 36);
  AddLabel("Label_Y3", "Y3", x, 62, 30);
  ecY2 = AddEdit("ecY2", "0mm", x + 34, 58, true);
  AddLabel("Label_X3", "X3", x, 90, 30);
  ecX2 = AddEdit("ecX2", "0mm", x + 34, 86, true);
  AddLabel("Label_X4", "X4", x, 118, 30);
  ecX3 = AddEdit("ecX3", "0mm", x + 34, 114, true);
  AddLabel("Label_X5", "X5", x, 146, 30);
  ecX4 = AddEdit("ecX4", "0mm", x + 34, 142, true);
  AddLabel("Label_X6", "X6", x, 174, 30);
  ecX5 = AddEdit("ecX5", "0mm", x + 34, 170, true);
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 204);
  AddLabel("Label_G3", "G3", x, 230, 30);
  ecG3Min = AddEdit("ecG3Min", "0mm", x + 34, 226, true);
  AddLabel("Label_G4", "G4", x, 258, 30);
  ecG4Min = AddEdit("ecG4Min", "0mm", x + 34, 254, true);
  AddLabel("Label_G5", "G5", x, 286, 30);
  ecG5Min = AddEdit("ecG5Min", "0mm", x + 34, 282, true);
  AddLabel("Label_G6", "G6", x, 314, 30);
  ecG6Min = AddEdit("ecG6Min", "0mm", x + 34, 310, true);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecY2, FP(Y2));
  BindValue(ecX2, FP(X2));
  BindValue(ecX4, FP(X4));
  BindValue(ecX3, FP(X3));
  BindValue(ecX5, FP(X5));
  BindValue(ecG3Min, FP(G3min));
  BindValue(ecG5Min, FP(G5min));
  BindValue(ecG4Min, FP(G4min));
  BindValue(ecG6Min, FP(G6min));
  AddFlagBox(checkbox_PowerBarFootprint, FP(CalculatePowerBarFootprint),
             {ecY2, ecX2, ecX3, ecX4, ecX5, ecG3Min, ecG4Min, ecG5Min, ecG6Min});
}

// ---------------------------------------------------------------- 9..11

TFrame_QFNSilkscreen::TFrame_QFNSilkscreen(TFootprintGenerator_QFN& G)
    : TQuadSilkscreenPage(G, QFNFieldsOf(G), "TFrame_QFNSilkscreen", TForm::R1R2, "NOLEAD_SILKSCREEN_BITMAP") {}

TFrame_QFNMechanicalCalc::TFrame_QFNMechanicalCalc(TFootprintGenerator_QFN& G)
    : TQuadMechanicalPage(G, QFNFieldsOf(G), "TFrame_QFNMechanicalCalc", TForm::Full, "NOLEAD_MECHANICAL_BITMAP") {}

TFrame_QFNCompDetails::TFrame_QFNCompDetails(TFootprintGenerator_QFN& G)
    : TCompDetailsPage(G, QFNFieldsOf(G), "TFrame_QFNCompDetails") {}

void RegisterQFNPages() {
  SetQuadPageFactory<TFootprintGenerator_QFN,
                     TFrame_QFNPackage,
                     TFrame_QFNPackage2,
                     TFrame_QFNPackage3,
                     TFrame_QFNHeelSpacing,
                     TFrame_QFNFillets,
                     TFrame_QFNPackageCalc,
                     TFrame_QFNTolerances,
                     TFrame_QFNFootprintCalc,
                     TFrame_QFNFootprintCalc2,
                     TFrame_QFNSilkscreen,
                     TFrame_QFNMechanicalCalc,
                     TFrame_QFNCompDetails>();
}

namespace {
const bool registered = (RegisterQFNPages(), true);
}
