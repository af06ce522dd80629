/*
 * Builds the PLCC generator's ten wizard pages and registers them in page order. The first two
 * pages are laid out field by field at fixed columns. Each edit is bound to a live package or
 * footprint field through a lambda returning a reference to it. The lead page's radio pair
 * switches the generator between lead-length and row-spacing formulas, recalculates and reloads.
 * The remaining pages configure shared quad templates from SquareQuadFieldsOf. A static
 * initializer registers the factory when the module loads.
 */
#include "PLCCsqPages.h"

#include <algorithm>

#include <memory>

#include "FootprintGenerator_PLCCsq.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

namespace {
// Columns of the labels, the minimum edits and the maximum edits.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// Each binding rereads the field through g on every call instead of holding a copy. PKG and FP
// need a variable named g in scope. PKG_OF captures the generator itself, for use in initializer
// lists before such a variable exists.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
#define PKG_OF(G, F) [g = &G]() -> decltype(G.PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

// ---------------------------------------------------------------- 0: overall dimensions

TFrame_PLCCsqPackage::TFrame_PLCCsqPackage(TFootprintGenerator_PLCCsq& G) : TQuadPackagePage(G, "TFrame_PLCCsqPackage") {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblRange", "Body Length Range (D1)", x0, 26);
  ecD1min = AddEdit("ecD1min", "0mm", xMin, 22, true);
  ecD1max = AddEdit("ecD1max", "0mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 78);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 74, true);
  AddPin1Pair("Corner of Left Side", "Center of Top Side", x0, 106);
  AddPicture("XPGroupBox12", "Image1", "PLCC_PACKAGE_PAGE_BITMAP", x0, 160, 380, 250);
  EndBuild();
  // Declared for the PKG and FP macros, which capture g.
  TFootprintGenerator_PLCCsq* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecD1min, PKG(D1min));
  BindValue(ecD1max, PKG(D1max));
  // The two values follow the order of the pair added above: corner is "S" and centre is "C",
  // which DrawFootprint tests.
  BindPin1(FP(Pin1), "S", "C");
}

// ---------------------------------------------------------------- 1: pins

TFrame_PLCCsqPackage2::TFrame_PLCCsqPackage2(TFootprintGenerator_PLCCsq& G)
    : TSquareLeadsPage(G, "TFrame_PLCCsqPackage2", PKG_OF(G, Nref), [g = &G] { return g->IsPin1Unambiguous(); },
                       ".  Check location of Pin 1 on top side."),
      PLCC_(G) {
  TFootprintGenerator_PLCCsq* g = &G;
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 26);
  ecBmin = AddEdit("ecBmin", "0mm", xMin, 22, true);
  ecBmax = AddEdit("ecBmax", "0mm", xMax, 22, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 52);
  ecPitch = AddEdit("ecPitch", "1.27mm", xMin, 48, true);
  AddLabel("lblNumberOfPIns", "Number of pins", x0, 78);
  edNref = AddEdit("edNref", "20", xMin, 74, true);
  AddLabel("lblLeadSpanRange", "Lead Span Range (D)", x0, 104);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 100, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 100, true);
  // Lead-length mode starts checked. The D2 edits below start with the flag the row-spacing button
  // has.
  RadioButton_UseIPCFormulas = AddRadio("RadioButton_UseIPCFormulas", "Lead Length Range (L)", x0, 130, true, 190);
  ecLmin = AddEdit("ecLmin", "0mm", xMin, 126, true);
  ecLmax = AddEdit("ecLmax", "0mm", xMax, 126, true);
  RadioButton_UseNonIPCFormulas =
      AddRadio("RadioButton_UseNonIPCFormulas", "Row Spacing Range (D2)", x0, 156, false, 190);
  ecD2min = AddEdit("ecD2min", "0mm", xMin, 152, false);
  ecD2max = AddEdit("ecD2max", "0mm", xMax, 152, false);
  Label_Nm = AddLabel("Label_Nm", "This package has 20 leads", x0, 182, 390);
  AddPicture("XPGroupBox12", "Image1", "PLCC_PINS_BITMAP", x0, 204, 380, 206);
  EndBuild();
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  BindValue(ecPitch, PKG(Pitch));
  // CopyHeightAndPitch runs after the pitch edit is read.
  AfterRead(ecPitch, CopyHeightAndPitch(g));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindValue(ecD2min, PKG(D2min));
  BindValue(ecD2max, PKG(D2max));
  // The family's check looks at the row spacing only where the formulas use it.
  SetValueRule({ecD2min, ecD2max}, TValueRule::Positive);
  // The lead-count edit writes the footprint's Nref, while the base page reads the package's.
  BindLeadCount(FP(Nref));
  // Both buttons share one handler, which reads the checked state itself. Guarded wraps each call.
  RadioButton_UseIPCFormulas->OnClick = [this](vcl::TObject*) { Guarded([this] { RadioButton_UseIPCFormulasClick(); }); };
  RadioButton_UseNonIPCFormulas->OnClick = [this](vcl::TObject*) {
    Guarded([this] { RadioButton_UseIPCFormulasClick(); });
  };
}

// The mode must be stored before RunCalculate reads it. LoadFromDefinition then shows the
// recalculated values in the edits.
void TFrame_PLCCsqPackage2::RadioButton_UseIPCFormulasClick() {
  const bool ipc = RadioButton_UseIPCFormulas->Checked();
  ecLmin->SetEnabled(ipc);
  ecLmax->SetEnabled(ipc);
  ecD2min->SetEnabled(RadioButton_UseNonIPCFormulas->Checked());
  ecD2max->SetEnabled(RadioButton_UseNonIPCFormulas->Checked());
  PLCC_.FootprintDef()->CalculateUsingIPCFormula = ipc;
  RunCalculate();
  LoadFromDefinition();
}

// Restores the radio pair from the stored mode before the base page writes its part.
void TFrame_PLCCsqPackage2::WriteExtra() {
  if (PLCC_.FootprintDef()->CalculateUsingIPCFormula)
    RadioButton_UseIPCFormulas->SetChecked(true);
  else
    RadioButton_UseNonIPCFormulas->SetChecked(true);
  TSquareLeadsPage::WriteExtra();
}

// ---------------------------------------------------------------- 2..9

TFrame_PLCCsqHeelSpacing::TFrame_PLCCsqHeelSpacing(TFootprintGenerator_PLCCsq& G)
    : THeelSpacingPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqHeelSpacing") {
  ShowPicture("Image2", "JLEAD_HEELSPACING_BITMAP");
}

TFrame_PLCCsqFillets::TFrame_PLCCsqFillets(TFootprintGenerator_PLCCsq& G) : TFilletsPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqFillets", false) {
  ShowFilletPictures("JLEAD");
}

TFrame_PLCCsqPackageCalc::TFrame_PLCCsqPackageCalc(TFootprintGenerator_PLCCsq& G)
    : TCompTolerancePage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqPackageCalc", "ecCD", PKG_OF(G, CD), PKG_OF(G, CS),
                         PKG_OF(G, CB)) {
  // The longer text takes a line more.
  SetText("Label_Tolerances",
          "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
          "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
          "may be adjusted based upon experience from suppliers. Three component tolerances are taken into "
          "consideration: ",
          true);
}

TFrame_PLCCsqTolerances::TFrame_PLCCsqTolerances(TFootprintGenerator_PLCCsq& G) : TTolerancesPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqTolerances") {}

namespace {
TQuadFootprintPage::TOptions PLCCsqFootprint(TFootprintGenerator_PLCCsq* g) {
  TQuadFootprintPage::TOptions o;
  // The pad-spacing field is the generator's Cref, and the lead count is read live from the
  // package.
  o.C1 = FP(Cref);
  o.Leads = [g] { return g->PackageDef()->Nref; };
  o.HeadingDigits = 3;
  o.Picture = "SQUARE_FOOTPRINTCALC_BITMAP";
  return o;
}
}  // namespace

TFrame_PLCCsqFootprintCalc::TFrame_PLCCsqFootprintCalc(TFootprintGenerator_PLCCsq& G)
    : TQuadFootprintPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqFootprintCalc", PLCCsqFootprint(&G)) {}

// The generator keeps R1ref equal to R2ref, and V1ref equal to V2ref for the mechanical page
// below.
TFrame_PLCCsqSilkscreen::TFrame_PLCCsqSilkscreen(TFootprintGenerator_PLCCsq& G)
    : TQuadSilkscreenPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqSilkscreen", TForm::OneR, "SQUARE_SILKSCREEN_BITMAP",
                          true) {}

TFrame_PLCCsqMechanicalCalc::TFrame_PLCCsqMechanicalCalc(TFootprintGenerator_PLCCsq& G)
    : TQuadMechanicalPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqMechanicalCalc", TForm::OneV,
                          "SQUARE_MECHANICAL_BITMAP") {}

TFrame_PLCCsqCompDetails::TFrame_PLCCsqCompDetails(TFootprintGenerator_PLCCsq& G)
    : TCompDetailsPage(G, SquareQuadFieldsOf(G), "TFrame_PLCCsqCompDetails") {}

void RegisterPLCCsqPages() {
  // Template argument order is page order 0..9, matching PageCount.
  SetQuadPageFactory<TFootprintGenerator_PLCCsq,
                     TFrame_PLCCsqPackage,
                     TFrame_PLCCsqPackage2,
                     TFrame_PLCCsqHeelSpacing,
                     TFrame_PLCCsqFillets,
                     TFrame_PLCCsqPackageCalc,
                     TFrame_PLCCsqTolerances,
                     TFrame_PLCCsqFootprintCalc,
                     TFrame_PLCCsqSilkscreen,
                     TFrame_PLCCsqMechanicalCalc,
                     TFrame_PLCCsqCompDetails>();
}

namespace {
// Runs registration during static initialization, when the module loads.
const bool registered = (RegisterPLCCsqPages(), true);
}
