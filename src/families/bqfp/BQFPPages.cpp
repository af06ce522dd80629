/*
 * Defines the ten BQFP wizard pages. The first two pages build their own controls and bind them to
 * package and footprint fields through lambdas. The other eight configure shared quad page classes
 * with the square-package field set from SquareQuadFieldsOf. RegisterBQFPPages passes the page
 * types to SetQuadPageFactory in page order, and a namespace-scope initializer calls it when the
 * module loads.
 */
#include "BQFPPages.h"

#include <memory>

#include "FootprintGenerator_BQFP.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

namespace {
// Layout columns: labels at x0, minimum edits at xMin, maximum edits at xMax.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// PKG and FP need a local pointer named g. PKG_OF captures its own pointer, so it also works in a
// base-class initializer list where no local g exists yet.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
#define PKG_OF(G, F) [g = &G]() -> decltype(G.PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

// ---------------------------------------------------------------- 0: overall dimensions

TFrame_BQFPPackage::TFrame_BQFPPackage(TFootprintGenerator_BQFP& G) : TQuadPackagePage(G, "TFrame_BQFPPackage") {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblRange", "Lead Span Range (D)", x0, 26);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 22, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 78);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 74, true);
  // BindPin1 below stores this choice in the footprint's Pin1 as "S" or "C". A value of "C" makes
  // the generator number pads from a side centre and add C to the name.
  AddPin1Pair("Corner of Left Side", "Center of Top Side", x0, 106);
  AddPicture("XPGroupBox12", "Image1", "BQFP_PACKAGE_PAGE_BITMAP", x0, 160, 380, 250);
  EndBuild();
  TFootprintGenerator_BQFP* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindPin1(FP(Pin1), "S", "C");
}

// ---------------------------------------------------------------- 1: pins

TFrame_BQFPPackage2::TFrame_BQFPPackage2(TFootprintGenerator_BQFP& G)
    : TSquareLeadsPage(G, "TFrame_BQFPPackage2", PKG_OF(G, Nref), [g = &G] { return g->IsPin1Unambiguous(); },
                       ".  Check location of Pin 1 on top side.") {
  // Declared for the PKG and FP bindings. The base initializer above could not use it, so it uses
  // PKG_OF and its own capture.
  TFootprintGenerator_BQFP* g = &G;
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 26);
  // The lead edits are TEditCoord fields, so they are created with NewQuadCoordEdit and then
  // placed, instead of going through AddEdit.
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
  ecPitch = AddEdit("ecPitch", "0.635mm", xMin, 74, true);
  AddLabel("lblBodyLengthRange", "Body Length Range (D1)", x0, 104);
  ecD1min = AddEdit("ecD1min", "0mm", xMin, 100, true);
  ecD1max = AddEdit("ecD1max", "0mm", xMax, 100, true);
  AddLabel("lblNumberOfPIns", "Number of pins", x0, 130);
  edNref = AddEdit("edNref", "44", xMin, 126, true);
  // The initial caption matches the default of 44 leads in edNref.
  Label_Nm = AddLabel("Label_Nm", "This package has 44 leads", x0, 156, 390);
  AddPicture("XPGroupBox12", "Image1", "BQFP_PINS_BITMAP", x0, 180, 380, 230);
  EndBuild();
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  BindValue(ecPitch, PKG(Pitch));
  // CopyHeightAndPitch runs each time after the pitch has been read.
  AfterRead(ecPitch, CopyHeightAndPitch(g));
  BindValue(ecD1min, PKG(D1min));
  BindValue(ecD1max, PKG(D1max));
  BindLeadCount(FP(Nref));
}

// ---------------------------------------------------------------- 2..9

TFrame_BQFPHeelSpacing::TFrame_BQFPHeelSpacing(TFootprintGenerator_BQFP& G)
    : THeelSpacingPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPHeelSpacing") {
  ShowPicture("Image2", "SQUARE_HEELSPACING_BITMAP");
}

// Only the square field set, name and a false flag are given; the fillet page itself is shared.
TFrame_BQFPFillets::TFrame_BQFPFillets(TFootprintGenerator_BQFP& G) : TFilletsPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPFillets", false) {}

// The component-tolerance page binds its three values to the package's CD, CS and CB.
TFrame_BQFPPackageCalc::TFrame_BQFPPackageCalc(TFootprintGenerator_BQFP& G)
    : TCompTolerancePage(G, SquareQuadFieldsOf(G), "TFrame_BQFPPackageCalc", "ecCD", PKG_OF(G, CD), PKG_OF(G, CS),
                         PKG_OF(G, CB)) {}

TFrame_BQFPTolerances::TFrame_BQFPTolerances(TFootprintGenerator_BQFP& G) : TTolerancesPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPTolerances") {}

namespace {
// The footprint page shows Cref as its C1 value, takes its lead count from the package's Nref, and
// uses three heading digits.
TQuadFootprintPage::TOptions BQFPFootprint(TFootprintGenerator_BQFP* g) {
  TQuadFootprintPage::TOptions o;
  o.C1 = FP(Cref);
  o.Leads = [g] { return g->PackageDef()->Nref; };
  o.HeadingDigits = 3;
  o.Picture = "SQUARE_FOOTPRINTCALC_BITMAP";
  return o;
}
}  // namespace

TFrame_BQFPFootprintCalc::TFrame_BQFPFootprintCalc(TFootprintGenerator_BQFP& G)
    : TQuadFootprintPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPFootprintCalc", BQFPFootprint(&G)) {}

TFrame_BQFPSilkscreen::TFrame_BQFPSilkscreen(TFootprintGenerator_BQFP& G)
    : TQuadSilkscreenPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPSilkscreen", TForm::WidthOnly, "BQFP_SILKSCREEN_BITMAP",
                          false) {}

TFrame_BQFPMechanicalCalc::TFrame_BQFPMechanicalCalc(TFootprintGenerator_BQFP& G)
    : TQuadMechanicalPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPMechanicalCalc", TForm::BodyHidden,
                          "BQFP_MECHANICAL_BITMAP") {}

TFrame_BQFPCompDetails::TFrame_BQFPCompDetails(TFootprintGenerator_BQFP& G)
    : TCompDetailsPage(G, SquareQuadFieldsOf(G), "TFrame_BQFPCompDetails") {}

// The template arguments are in page order, page 0 first, so their order must match the wizard's
// page sequence.
void RegisterBQFPPages() {
  SetQuadPageFactory<TFootprintGenerator_BQFP,
                     TFrame_BQFPPackage,
                     TFrame_BQFPPackage2,
                     TFrame_BQFPHeelSpacing,
                     TFrame_BQFPFillets,
                     TFrame_BQFPPackageCalc,
                     TFrame_BQFPTolerances,
                     TFrame_BQFPFootprintCalc,
                     TFrame_BQFPSilkscreen,
                     TFrame_BQFPMechanicalCalc,
                     TFrame_BQFPCompDetails>();
}

namespace {
// Forces registration during static initialization of this module. The variable itself is never
// read.
const bool registered = (RegisterBQFPPages(), true);
}
