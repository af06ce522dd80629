/*
 * Builds the eleven wizard pages of the QFP generator and registers them with the quad page
 * factory when the module loads. The first three pages (dimensions, pins, thermal pad) are laid
 * out control by control here. Each page binds its edits to the generator's package or footprint
 * fields through accessor lambdas, after EndBuild. The remaining eight pages are shared quad page
 * types, given QFP field accessors, options and pictures. The thermal-pad page and the pin-count
 * label act on the generator directly, recalculating or reading its state.
 */
#include "QFPPages.h"

#include <memory>

#include "FootprintGenerator_QFP.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

namespace {
// Column x positions: labels at x0, minimum edits at xMin, maximum edits at xMax.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// Both macros expand to a lambda that captures a local named g. It returns a reference to the
// field of whichever definition PackageDef() or FootprintDef() gives at call time, so each use
// needs `g` in scope.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

// ---------------------------------------------------------------- 0: overall dimensions

TFrame_QFPPackage::TFrame_QFPPackage(TFootprintGenerator_QFP& G) : TQuadPackagePage(G, "TFrame_QFPPackage") {
  // Controls are created between BeginBuild and EndBuild, and binding follows once they exist. The
  // pin-1 pair writes "S2" for its first choice and "C1" for its second.
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblLeadSpanE", "Lead Span Range (E)", x0, 26);
  ecEmin = AddEdit("ecEmin", "0mm", xMin, 22, true);
  ecEmax = AddEdit("ecEmax", "0mm", xMax, 22, true);
  AddLabel("LblLeadSpanD", "Lead Span Range (D)", x0, 52);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 78);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 104);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 100, true);
  AddPin1Pair("Side of D", "Center of E", x0, 132);
  AddPicture("XPGroupBox12", "Image1", "QFP_PACKAGE_PAGE_BITMAP", x0, 184, 380, 230);
  EndBuild();
  // This local is the `g` the PKG and FP macros capture.
  TFootprintGenerator_QFP* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecEmin, PKG(Emin));
  BindValue(ecEmax, PKG(Emax));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindPin1(FP(Pin1), "S2", "C1");
}

// ---------------------------------------------------------------- 1: pins

TFrame_QFPPackage2::TFrame_QFPPackage2(TFootprintGenerator_QFP& G)
    : TQuadTwoAxisLeadsPage(G, "TFrame_QFPPackage2"), QFP_(G) {
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L)", x0, 26);
  ecLmin = NewQuadCoordEdit(this);
  PlaceEdit(ecLmin, "ecLmin", "0mm", xMin, 22, true);
  ecLmax = NewQuadCoordEdit(this);
  PlaceEdit(ecLmax, "ecLmax", "0mm", xMax, 22, true);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 52);
  ecBmin = NewQuadCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 48, true);
  ecBmax = NewQuadCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 48, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 78);
  ecPitch = AddEdit("ecPitch", "0.65mm", xMin, 74, true);
  AddLabel("lblBodyWidthRange", "Body Width Range (E1)", x0, 104);
  ecE1min = AddEdit("ecE1min", "0mm", xMin, 100, true);
  ecE1max = AddEdit("ecE1max", "0mm", xMax, 100, true);
  AddLabel("lblBodyLengthRange", "Body Length Range (D1)", x0, 130);
  ecD1min = AddEdit("ecD1min", "0mm", xMin, 126, true);
  ecD1max = AddEdit("ecD1max", "0mm", xMax, 126, true);
  AddLabel("lblNumberOfPinsE", "Number of pins (E)", x0, 156);
  edNEref = AddEdit("edNEref", "20", xMin, 152, true);
  AddLabel("lblNumberOfPinsD", "Number of pins (D)", x0, 182);
  edNDref = AddEdit("edNDref", "30", xMin, 178, true);
  // The initial caption matches the default counts: 2·20 + 2·30 = 100.
  Label_Nm = AddLabel("Label_Nm", "This package has 100 leads", x0, 208, 390);
  AddPicture("XPGroupBox12", "Image1", "QFP_PINS_BITMAP", x0, 230, 380, 184);
  EndBuild();
  TFootprintGenerator_QFP* g = &G;
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  BindValue(ecPitch, PKG(Pitch));
  AfterRead(ecPitch, CopyHeightAndPitch(g));
  BindValue(ecE1min, PKG(E1min));
  BindValue(ecE1max, PKG(E1max));
  BindValue(ecD1min, PKG(D1min));
  BindValue(ecD1max, PKG(D1max));
  // Changing either count refreshes the lead-count label through the callback.
  BindLeadCounts(g, edNEref, edNDref, [this] { UpdatePinCountLabel(); });
}

// The count comes from the edits' current text rather than the package fields. The pin-1 warning
// is judged from the generator's stored Pin1 and NEref.
void TFrame_QFPPackage2::UpdatePinCountLabel() {
  const int64_t leads = 2LL * LeadCountOrZero(edNDref->GetText()) + 2LL * LeadCountOrZero(edNEref->GetText());
  std::string text = "This package has " + std::to_string(leads) + " leads";
  if (!QFP_.IsPin1Unambiguous()) text += ".  Check location of Pin 1 on side E.";
  Label_Nm->SetCaption(text);
}

// ---------------------------------------------------------------- 2: thermal pad

TFrame_QFPPackage3::TFrame_QFPPackage3(TFootprintGenerator_QFP& G)
    : TPackagePage(G, "TFrame_QFPPackage3", true), QFP_(G) {
  // The four range edits start disabled; the checkbox enables them.
  BeginBuild();
  checkbox_ThermalPad = AddCheckBox("checkbox_ThermalPad", "Add Thermal Pad", x0, 8, false);
  AddLabel("Label_PadWidthMin", "Minimum", xMin, 34);
  AddLabel("Label_PadWidthMax", "Maximum", xMax, 34);
  AddLabel("Label_E2", "Thermal Pad Range (E2)", x0, 56);
  ecE2min = AddEdit("ecE2min", "0mm", xMin, 52, false);
  ecE2max = AddEdit("ecE2max", "0mm", xMax, 52, false);
  AddLabel("Label_PadLengthMin", "Minimum", xMin, 80);
  AddLabel("Label_PadLengthMax", "Maximum", xMax, 80);
  AddLabel("Label_D2", "Thermal Pad Range (D2)", x0, 102);
  ecD2min = AddEdit("ecD2min", "0mm", xMin, 98, false);
  ecD2max = AddEdit("ecD2max", "0mm", xMax, 98, false);
  AddPicture("XPGroupBox1", "Image1", "QFP_THERMALPAD_BITMAP", x0, 134, 300, 270);
  EndBuild();
  TFootprintGenerator_QFP* g = &G;
  BindValue(ecE2min, PKG(E2min));
  BindValue(ecE2max, PKG(E2max));
  BindValue(ecD2min, PKG(D2min));
  BindValue(ecD2max, PKG(D2max));
  checkbox_ThermalPad->OnClick = [this](vcl::TObject*) { Guarded([this] { checkbox_ThermalPadClick(); }); };
}

// Recalculating updates everything the pad flag drives, such as the thermal land values and the
// "_HS" in the name, before the preview is redrawn.
void TFrame_QFPPackage3::checkbox_ThermalPadClick() {
  const bool on = checkbox_ThermalPad->Checked();
  QFP_.PackageDef()->ThermalPadExists = on;
  for (auto* e : {ecE2min, ecE2max, ecD2min, ecD2max}) e->SetEnabled(on);
  RunCalculate();
  ShowPreview();
}

// Only the checkbox is set from the stored flag here.
void TFrame_QFPPackage3::WriteExtra() { checkbox_ThermalPad->SetChecked(QFP_.PackageDef()->ThermalPadExists); }

// ---------------------------------------------------------------- 3..10

TFrame_QFPHeelSpacing::TFrame_QFPHeelSpacing(TFootprintGenerator_QFP& G)
    : TQuadHeelSpacing4Page(G, QuadFieldsOf(G), "TFrame_QFPHeelSpacing", [g = &G]() -> double& { return g->PackageDef()->SEmin; },
                            [g = &G]() -> double& { return g->PackageDef()->SEmax; },
                            [g = &G]() -> double& { return g->PackageDef()->SDmin; },
                            [g = &G]() -> double& { return g->PackageDef()->SDmax; }, "QFP_HEELSPACING_BITMAP") {}

TFrame_QFPFillets::TFrame_QFPFillets(TFootprintGenerator_QFP& G)
    : TFilletsPage(G, QuadFieldsOf(G), "TFrame_QFPFillets", false) {}

namespace {
// The five tolerance accessors, in the order CE, CD, CSE, CSD, CB.
TQuadCompTolerance5Page::TFields QFPTolerances(TFootprintGenerator_QFP* g) {
  return {PKG(CE), PKG(CD), PKG(CSE), PKG(CSD), PKG(CB)};
}

// There are two pictures, for a thermal pad and without one. The page starts on the one without.
TQuadFootprintPage::TOptions QFPFootprint(TFootprintGenerator_QFP* g) {
  TQuadFootprintPage::TOptions o;
  o.C1 = FP(C1ref);
  o.C2 = FP(C2ref);
  o.Leads = [g] { return 2 * g->PackageDef()->NEref + 2 * g->PackageDef()->NDref; };
  o.HeadingDigits = 2;
  o.ThermalExists = PKG(ThermalPadExists);
  o.D2tref = FP(D2tref);
  o.E2tref = FP(E2tref);
  o.PictureWith = "QFP_1FOOTPRINTCALC_BITMAP";
  o.PictureWithout = "QFP_2FOOTPRINTCALC_BITMAP";
  o.Picture = o.PictureWithout;
  return o;
}
}  // namespace

// The tolerance page reuses the heel spacing picture.
TFrame_QFPPackageCalc::TFrame_QFPPackageCalc(TFootprintGenerator_QFP& G)
    : TQuadCompTolerance5Page(G, QuadFieldsOf(G), "TFrame_QFPPackageCalc", QFPTolerances(&G),
                              "QFP_HEELSPACING_BITMAP") {}

TFrame_QFPTolerances::TFrame_QFPTolerances(TFootprintGenerator_QFP& G)
    : TTolerancesPage(G, QuadFieldsOf(G), "TFrame_QFPTolerances") {}

TFrame_QFPFootprintCalc::TFrame_QFPFootprintCalc(TFootprintGenerator_QFP& G)
    : TQuadFootprintPage(G, QuadFieldsOf(G), "TFrame_QFPFootprintCalc", QFPFootprint(&G)) {}

TFrame_QFPSilkscreen::TFrame_QFPSilkscreen(TFootprintGenerator_QFP& G)
    : TQuadSilkscreenPage(G, QuadFieldsOf(G), "TFrame_QFPSilkscreen", TForm::R1R2, "QUAD_SILKSCREEN_BITMAP") {}

TFrame_QFPMechanicalCalc::TFrame_QFPMechanicalCalc(TFootprintGenerator_QFP& G)
    : TQuadMechanicalPage(G, QuadFieldsOf(G), "TFrame_QFPMechanicalCalc", TForm::Full, "QUAD_MECHANICAL_BITMAP") {}

TFrame_QFPCompDetails::TFrame_QFPCompDetails(TFootprintGenerator_QFP& G)
    : TCompDetailsPage(G, QuadFieldsOf(G), "TFrame_QFPCompDetails") {}

// The order of the types gives the page order, matching the numbered headings 0 to 10.
void RegisterQFPPages() {
  SetQuadPageFactory<TFootprintGenerator_QFP,
                     TFrame_QFPPackage,
                     TFrame_QFPPackage2,
                     TFrame_QFPPackage3,
                     TFrame_QFPHeelSpacing,
                     TFrame_QFPFillets,
                     TFrame_QFPPackageCalc,
                     TFrame_QFPTolerances,
                     TFrame_QFPFootprintCalc,
                     TFrame_QFPSilkscreen,
                     TFrame_QFPMechanicalCalc,
                     TFrame_QFPCompDetails>();
}

namespace {
// Runs during static initialization, so the pages are registered as soon as the module is loaded.
const bool registered = (RegisterQFPPages(), true);
}
