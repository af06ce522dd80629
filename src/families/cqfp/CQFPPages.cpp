/*
 * Builds the ten CQFP wizard pages and registers them as the family's page set when this file's
 * statics initialise. The two package pages lay out their own labels and edits between BeginBuild
 * and EndBuild, then bind each edit to a field of the generator's package or footprint record. The
 * other eight pass the square quad field set to shared templates. Bindings resolve the record
 * through the generator on each access.
 */
#include "CQFPPages.h"

#include <memory>

#include "FootprintGenerator_CQFP.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

namespace {
// Label, minimum and maximum columns shared by both package pages.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// PKG and FP take the field type from decltype, so one macro serves fields of any type. They
// capture a local g and look up the record on every call.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
// PKG_OF captures from a generator reference, for member-initialiser lists where no local g exists
// yet.
#define PKG_OF(G, F) [g = &G]() -> decltype(G.PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

// ---------------------------------------------------------------- 0: overall dimensions

TFrame_CQFPPackage::TFrame_CQFPPackage(TFootprintGenerator_CQFP& G) : TQuadPackagePage(G, "TFrame_CQFPPackage") {
  // Page 0 offers a single body range D1, height and standoff, and the Pin 1 choice.
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblRange", "Body Range (D1)", x0, 26);
  ecD1min = AddEdit("ecD1min", "0mm", xMin, 22, true);
  ecD1max = AddEdit("ecD1max", "0mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 78);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 74, true);
  AddPin1Pair("Corner of Left Side", "Center of Top Side", x0, 106);
  AddPicture("XPGroupBox12", "Image1", "CQFP_PACKAGE_PAGE_BITMAP", x0, 160, 380, 250);
  EndBuild();
  TFootprintGenerator_CQFP* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecD1min, PKG(D1min));
  BindValue(ecD1max, PKG(D1max));
  // Stores "S" or "C" in the footprint's Pin1 for the two choices added above.
  BindPin1(FP(Pin1), "S", "C");
}

// ---------------------------------------------------------------- 1: pins

TFrame_CQFPPackage2::TFrame_CQFPPackage2(TFootprintGenerator_CQFP& G)
    : TSquareLeadsPage(G, "TFrame_CQFPPackage2", PKG_OF(G, Nref), [g = &G] { return g->IsPin1Unambiguous(); },
                       ".  Check location of Pin 1 on top side.") {
  // Local pointer for the PKG and FP macros below; the initialiser list used PKG_OF because g did
  // not exist there yet.
  TFootprintGenerator_CQFP* g = &G;
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (b)", x0, 26);
  ecBmin = NewQuadCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 22, true);
  ecBmax = NewQuadCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 22, true);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L)", x0, 52);
  ecLmin = NewQuadCoordEdit(this);
  PlaceEdit(ecLmin, "ecLmin", "0mm", xMin, 48, false);
  ecLmax = NewQuadCoordEdit(this);
  PlaceEdit(ecLmax, "ecLmax", "0mm", xMax, 48, false);
  AddLabel("lblLeadSpanRange", "Lead Span Range (D)", x0, 78);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 74, false);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 74, false);
  checkbox_CalculateDfandLf = AddCheckBox("checkbox_CalculateDfandLf", "Use calculated values", x0, 102, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 130);
  ecPitch = AddEdit("ecPitch", "0.635mm", xMin, 126, true);
  AddLabel("lblNumberOfPIns", "Number of pins", x0, 156);
  edNref = AddEdit("edNref", "148", xMin, 152, true);
  Label_Nm = AddLabel("Label_Nm", "This package has 148 leads", x0, 182, 390);
  AddPicture("XPGroupBox12", "Image1", "CQFP_PINS_BITMAP", x0, 204, 380, 206);
  EndBuild();
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  // The L and D edits bind the formed-lead fields Lfmin, Lfmax, Dfmin and Dfmax.
  BindValue(ecLmin, PKG(Lfmin));
  BindValue(ecLmax, PKG(Lfmax));
  BindValue(ecDmin, PKG(Dfmin));
  BindValue(ecDmax, PKG(Dfmax));
  // The lead length and span edits must hold positive values.
  SetValueRule({ecLmin, ecLmax, ecDmin, ecDmax}, TValueRule::Positive);
  BindValue(ecPitch, PKG(Pitch));
  AfterRead(ecPitch, CopyHeightAndPitch(g));
  // The lead count edit binds the footprint's Nref, while the template above reads the package's
  // Nref.
  BindLeadCount(FP(Nref));
  // Unlike CFP, the calculate flag here lives in the footprint record; it is tied to the span and
  // length edits.
  AddFlagBox(checkbox_CalculateDfandLf, FP(CalculateDfandLf), {ecDmin, ecDmax, ecLmin, ecLmax});
}

// ---------------------------------------------------------------- 2..9

TFrame_CQFPHeelSpacing::TFrame_CQFPHeelSpacing(TFootprintGenerator_CQFP& G)
    : THeelSpacingPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPHeelSpacing") {
  // This page differs from the template only in its Image2 picture.
  ShowPicture("Image2", "SQUARE_HEELSPACING_BITMAP");
}

TFrame_CQFPFillets::TFrame_CQFPFillets(TFootprintGenerator_CQFP& G) : TFilletsPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPFillets", false) {}

TFrame_CQFPPackageCalc::TFrame_CQFPPackageCalc(TFootprintGenerator_CQFP& G)
    : TCompTolerancePage(G, SquareQuadFieldsOf(G), "TFrame_CQFPPackageCalc", "ecCD", PKG_OF(G, CDf), PKG_OF(G, CS),
                         PKG_OF(G, CB)) {}

TFrame_CQFPTolerances::TFrame_CQFPTolerances(TFootprintGenerator_CQFP& G) : TTolerancesPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPTolerances") {}

namespace {
// Footprint page options: C1 bound to Cref, the lead count read live from the package's Nref, two
// heading digits and the square footprint picture.
TQuadFootprintPage::TOptions CQFPFootprint(TFootprintGenerator_CQFP* g) {
  TQuadFootprintPage::TOptions o;
  o.C1 = FP(Cref);
  o.Leads = [g] { return g->PackageDef()->Nref; };
  o.HeadingDigits = 2;
  o.Picture = "SQUARE_FOOTPRINTCALC_BITMAP";
  return o;
}
}  // namespace

TFrame_CQFPFootprintCalc::TFrame_CQFPFootprintCalc(TFootprintGenerator_CQFP& G)
    : TQuadFootprintPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPFootprintCalc", CQFPFootprint(&G)) {}

TFrame_CQFPSilkscreen::TFrame_CQFPSilkscreen(TFootprintGenerator_CQFP& G)
    : TQuadSilkscreenPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPSilkscreen", TForm::R1R2, "QUAD_SILKSCREEN_BITMAP",
                          false) {}

TFrame_CQFPMechanicalCalc::TFrame_CQFPMechanicalCalc(TFootprintGenerator_CQFP& G)
    : TQuadMechanicalPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPMechanicalCalc", TForm::Full,
                          "QUAD_MECHANICAL_BITMAP") {}

TFrame_CQFPCompDetails::TFrame_CQFPCompDetails(TFootprintGenerator_CQFP& G)
    : TCompDetailsPage(G, SquareQuadFieldsOf(G), "TFrame_CQFPCompDetails") {}

// The page types are listed in page order, package first and details last, matching the numbered
// headings above.
void RegisterCQFPPages() {
  SetQuadPageFactory<TFootprintGenerator_CQFP,
                     TFrame_CQFPPackage,
                     TFrame_CQFPPackage2,
                     TFrame_CQFPHeelSpacing,
                     TFrame_CQFPFillets,
                     TFrame_CQFPPackageCalc,
                     TFrame_CQFPTolerances,
                     TFrame_CQFPFootprintCalc,
                     TFrame_CQFPSilkscreen,
                     TFrame_CQFPMechanicalCalc,
                     TFrame_CQFPCompDetails>();
}

namespace {
// Running registration from a namespace-scope initialiser adds the pages without an explicit call.
const bool registered = (RegisterCQFPPages(), true);
}
