/*
 * Builds the LCC generator's ten wizard pages and registers them with the quad page factory. Each
 * page reads and writes the generator's package and footprint definitions through accessor
 * lambdas, so edits and the values the generator calculates from stay in step. Most pages are
 * shared quad pages given the field set from LeadlessCCFieldsOf. The package, pins and footprint
 * pages lay out their own controls between BeginBuild and EndBuild and bind them afterwards. The
 * pins and footprint pages switch controls and pictures on whether pin 1 sits at the centre of a
 * side ("C1"), and registration runs from a namespace-scope initialiser when the module loads.
 */
#include "LeadlessCCPages.h"

#include <cstdio>
#include <memory>

#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
// Column x positions shared by the hand-built pages: labels at x0, minimum edits at xMin and
// maximum edits at xMax.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// PKG and FP build a lambda that returns a reference to a named field of the current package or
// footprint definition. Each call re-reads the definition pointer through PackageDef or
// FootprintDef, so a binding follows whatever definition object is current. Both capture a local
// named g, which must be in scope wherever the macro is used.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }

// Pin 1 counts as centred only for the exact code "C1"; "S2" and any other value count as not
// centred.
bool CentrePin1(const TFootprintGenerator_LeadlessCC& G) { return G.FootprintDef()->Pin1 == "C1"; }
}  // namespace

// Builds the field set the shared quad pages bind to; every entry is a reference accessor into G's
// definitions, so the generator must outlive every page that holds the set.
TDualRowFields LeadlessCCFieldsOf(TFootprintGenerator_LeadlessCC& G) {
  TDualRowFields f;
  TFootprintGenerator_LeadlessCC* g = &G;
  f.JTmin = PKG(JTmin);
  f.JHmin = PKG(JHmin);
  f.JSmin = PKG(JSmin);
  f.F = PKG(F);
  f.P = PKG(P);
  f.Pitch = PKG(Pitch);
  f.DensityLevel = PKG(DensityLevel);
  f.CYExcess = FP(CYExcess);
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

// ---------------------------------------------------------------- 0: package

TFrame_LeadlessCCPackage::TFrame_LeadlessCCPackage(TFootprintGenerator_LeadlessCC& G)
    : TQuadPackagePage(G, "TFrame_LeadlessCCPackage") {
  // Controls are created between BeginBuild and EndBuild; each binding follows EndBuild, once its
  // edit exists.
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblBodyWidthE", "Body Width Range (E)", x0, 26);
  ecEmin = AddEdit("ecEmin", "0mm", xMin, 22, true);
  ecEmax = AddEdit("ecEmax", "0mm", xMax, 22, true);
  AddLabel("LblBodyLengthD", "Body Length Range (D)", x0, 52);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 78);
  // Only a maximum is asked for; this edit binds A1max, the overall height, while the A2 edit
  // below binds Amax.
  ecA1max = AddEdit("ecA1max", "0mm", xMax, 74, true);
  AddLabel("LblMaximumPackageHeight", "Maximum Package Height (A2)", x0, 104);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 100, true);
  AddPin1Pair("Side of D", "Center of E", x0, 132);
  AddPicture("XPGroupBox12", "Image1", "LCC_PACKAGE_PAGE_BITMAP", x0, 184, 380, 230);
  EndBuild();
  TFootprintGenerator_LeadlessCC* g = &G;
  BindValue(ecA1max, PKG(A1max));
  BindValue(ecAmax, PKG(Amax));
  // After the A2 edit is read, the footprint Height takes A1max, the overall height, not the Amax
  // value just read.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->A1max; });
  BindValue(ecEmin, PKG(Emin));
  BindValue(ecEmax, PKG(Emax));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  // Pin 1 is stored as the code "S2" or "C1"; CentrePin1 and the pin count label test these exact
  // strings.
  BindPin1(FP(Pin1), "S2", "C1");
}

// ---------------------------------------------------------------- 1: pins

TFrame_LeadlessCCPackage2::TFrame_LeadlessCCPackage2(TFootprintGenerator_LeadlessCC& G)
    : TQuadTwoAxisLeadsPage(G, "TFrame_LeadlessCCPackage2"), L_(G) {
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblPinWidthRange", "Pin Width Range (B)", x0, 26);
  // Pin dimensions use coordinate edits created by NewQuadCoordEdit and then placed with
  // PlaceEdit, where other fields use AddEdit.
  ecBmin = NewQuadCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 22, true);
  ecBmax = NewQuadCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 22, true);
  AddLabel("lblPinLengthRange", "Pin Length Range (L)", x0, 52);
  ecLmin = NewQuadCoordEdit(this);
  PlaceEdit(ecLmin, "ecLmin", "0mm", xMin, 48, true);
  ecLmax = NewQuadCoordEdit(this);
  PlaceEdit(ecLmax, "ecLmax", "0mm", xMax, 48, true);
  AddLabel("Label_L1Min", "Minimum", xMin, 74);
  AddLabel("Label_L1Max", "Maximum", xMax, 74);
  AddLabel("Label_L1", "Pin 1 Length Range (L1)", x0, 96);
  ecL1min = NewQuadCoordEdit(this);
  PlaceEdit(ecL1min, "ecL1min", "0mm", xMin, 92, true);
  ecL1max = NewQuadCoordEdit(this);
  PlaceEdit(ecL1max, "ecL1max", "0mm", xMax, 92, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 122);
  ecPitch = AddEdit("ecPitch", "1.27mm", xMin, 118, true);
  AddLabel("lblNumberOfPinsD", "Number of pins (D)", x0, 148);
  edNDref = AddEdit("edNDref", "4", xMin, 144, true);
  AddLabel("lblNumberOfPinsE", "Number of pins (E)", x0, 174);
  edNEref = AddEdit("edNEref", "4", xMin, 170, true);
  // The initial caption matches the default counts: 2 × 4 + 2 × 4 = 16; UpdatePinCountLabel
  // rewrites it.
  Label_Nm = AddLabel("Label_Nm", "This package has 16 leads", x0, 200, 390);
  PictureName = "LCC_1Package2_BITMAP";
  Image = AddPicture("XPGroupBox12", "Image1", PictureName, x0, 222, 380, 190);
  EndBuild();
  TFootprintGenerator_LeadlessCC* g = &G;
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  BindValue(ecL1min, PKG(L1min));
  BindValue(ecL1max, PKG(L1max));
  BindValue(ecPitch, PKG(Pitch));
  // The footprint pitch Pref copies the package pitch after every read of this edit.
  AfterRead(ecPitch, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
  // Both count edits refresh the lead count label when they change.
  BindLeadCounts(g, edNEref, edNDref, [this] { UpdatePinCountLabel(); });
}

void TFrame_LeadlessCCPackage2::UpdatePinCountLabel() {
  // Two sides of D plus two sides of E, taken from the edit text; for example D = 4 and E = 5
  // gives 2 × 4 + 2 × 5 = 18. The products are 64-bit.
  const int64_t leads = 2LL * LeadCountOrZero(edNDref->GetText()) + 2LL * LeadCountOrZero(edNEref->GetText());
  std::string text = "This package has " + std::to_string(leads) + " leads";
  const std::string& pin1 = L_.FootprintDef()->Pin1;
  // A side pin 1 needs no warning; a centre pin 1 needs an odd count on side E so that a middle
  // pin exists. For example "C1" with NEref 5 passes, while NEref 4 adds the warning.
  const bool exact = pin1 == "S2" || (pin1 == "C1" && L_.PackageDef()->NEref % 2 != 0);
  if (!exact) text += ".  Check location of Pin 1 on side E.";
  Label_Nm->SetCaption(text);
}

// Refreshes the label when the page is filled from the definitions, then shows or hides the L1
// controls and picks the matching picture.
void TFrame_LeadlessCCPackage2::WriteExtra() {
  UpdatePinCountLabel();
  const bool centre = CentrePin1(L_);
  // The L1 range applies only to a centred pin 1. Control finds these labels by name, so the names
  // must match those given to AddLabel above.
  for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{ecL1min, ecL1max, Control("Label_L1"),
                                                                 Control("Label_L1Min"), Control("Label_L1Max")})
    c->SetVisible(centre);
  // The "1" picture goes with a centre pin 1 and the "2" picture with a side pin 1.
  PictureName = centre ? "LCC_1Package2_BITMAP" : "LCC_2Package2_BITMAP";
  LoadImageFromResource(Image, PictureName);
}

// ---------------------------------------------------------------- 2..5

TFrame_LeadlessCCHeelSpacing::TFrame_LeadlessCCHeelSpacing(TFootprintGenerator_LeadlessCC& G)
    : TQuadHeelSpacing4Page(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCHeelSpacing",
                            [g = &G]() -> double& { return g->PackageDef()->E1min; },
                            [g = &G]() -> double& { return g->PackageDef()->E1max; },
                            [g = &G]() -> double& { return g->PackageDef()->D1min; },
                            [g = &G]() -> double& { return g->PackageDef()->D1max; }, "LCC_HEELSPACING_BITMAP") {}

TFrame_LeadlessCCFillets::TFrame_LeadlessCCFillets(TFootprintGenerator_LeadlessCC& G)
    : TFilletsPage(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCFillets", false) {
  // Uses the fillet pictures shared with the other no-lead families.
  ShowFilletPictures("NOLEAD");
}

namespace {
// The five component tolerance fields, in the order the page takes them: CE, CD, CSE, CSD, CB. PKG
// captures the parameter g here.
TQuadCompTolerance5Page::TFields LeadlessCCTolerances(TFootprintGenerator_LeadlessCC* g) {
  return {PKG(CE), PKG(CD), PKG(CSE), PKG(CSD), PKG(CB)};
}
}  // namespace

// The tolerance page reuses the heel spacing picture.
TFrame_LeadlessCCPackageCalc::TFrame_LeadlessCCPackageCalc(TFootprintGenerator_LeadlessCC& G)
    : TQuadCompTolerance5Page(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCPackageCalc", LeadlessCCTolerances(&G),
                              "LCC_HEELSPACING_BITMAP") {}

TFrame_LeadlessCCTolerances::TFrame_LeadlessCCTolerances(TFootprintGenerator_LeadlessCC& G)
    : TTolerancesPage(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCTolerances") {}

// ---------------------------------------------------------------- 6: footprint

TFrame_LeadlessCCFootprintCalc::TFrame_LeadlessCCFootprintCalc(TFootprintGenerator_LeadlessCC& G)
    : TPackagePage(G, "TFrame_LeadlessCCFootprintCalc", true), L_(G) {
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", x0, 8, true);
  Label_Heading = AddText("Label_Heading", "The footprint has <number of pads> pads", x0, 32, 380, 34);
  PictureName = "LCC_1FOOTPRINTCALC_BITMAP";
  Image = AddPicture("XPGroupBox6", "Image", PictureName, x0, 70, 180, 230);
  // Second column for the pad fields, to the right of the picture.
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  AddLabel("Label_X", "X", x, 100, 30);
  ecX = AddEdit("ecX", "0mm", x + 34, 96, false);
  Label_Y1 = AddLabel("Label_Y1", "Y1", x, 128, 30);
  ecY1 = AddEdit("ecY1", "0mm", x + 34, 124, false);
  Label_Y2 = AddLabel("Label_Y2", "Y2", x, 156, 30);
  ecY2 = AddEdit("ecY2", "0mm", x + 34, 152, false);
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 186);
  AddLabel("Label_C1", "C1", x, 212, 30);
  ecC1 = AddEdit("ecC1", "0mm", x + 34, 208, false);
  AddLabel("Label_C2", "C2", x, 240, 30);
  ecC2 = AddEdit("ecC2", "0mm", x + 34, 236, false);
  AddLabel("Label_PadShape", "Pad Shape", x0, 310);
  // Rounded is checked by default, and only the rounded button keeps a tab stop.
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", x0, 332, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", x0 + 120, 332, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  TFootprintGenerator_LeadlessCC* g = &G;
  // Each pad edit binds a footprint field: X to Xmax, Y1 to Yref, Y2 to Y1ref, C1 to C1ref and C2
  // to C2ref.
  BindValue(ecX, FP(Xmax));
  BindValue(ecY1, FP(Yref));
  BindValue(ecY2, FP(Y1ref));
  BindValue(ecC1, FP(C1ref));
  BindValue(ecC2, FP(C2ref));
  // Pad sizes must be above zero, while the pad spacings may be zero.
  SetValueRule({ecX, ecY1, ecY2}, TValueRule::Positive);
  SetValueRule({ecC1, ecC2}, TValueRule::NotNegative);
  // Ties the checkbox to CalculateFootprint and to the five pad edits it governs.
  AddFlagBox(checkbox_Footprint, FP(CalculateFootprint), {ecX, ecY1, ecY2, ecC1, ecC2});
  // Both buttons share rbClick through Guarded; rbClick reads which button is checked, not which
  // one was clicked.
  rbRoundedPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbClick(); }); };
  rbRectangularPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbClick(); }); };
}

// The pad shape code is 1 for rounded and 2 for rectangular.
void TFrame_LeadlessCCFootprintCalc::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

void TFrame_LeadlessCCFootprintCalc::WriteExtra() {
  // Any code other than 2 shows as rounded.
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  const auto* pk = L_.PackageDef();
  // The heading counts the pads as 2 × NDref + 2 × NEref from the stored definition; for example 4
  // and 4 gives 16 pads.
  Label_Heading->SetCaption(FootprintHeading(2 * pk->NDref + 2 * pk->NEref, pk->Pitch));
  const bool centre = CentrePin1(L_);
  // With pin 1 off centre, Y2 and its label are hidden and Y1 is captioned just "Y".
  ecY2->SetVisible(centre);
  Label_Y2->SetVisible(centre);
  Label_Y1->SetCaption(centre ? "Y1" : "Y");
  PictureName = centre ? "LCC_1FOOTPRINTCALC_BITMAP" : "LCC_2FOOTPRINTCALC_BITMAP";
  LoadImageFromResource(Image, PictureName);
}

// A click stores the shape at once and redraws the preview, without waiting for ReadExtra.
void TFrame_LeadlessCCFootprintCalc::rbClick() {
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}

// ---------------------------------------------------------------- 7..9

TFrame_LeadlessCCSilkscreen::TFrame_LeadlessCCSilkscreen(TFootprintGenerator_LeadlessCC& G)
    : TSilkscreenPage(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCSilkscreen", "ecR1", "ecR2") {
  // Uses the silkscreen picture shared with the other no-lead families.
  ShowPicture("imgSilkscreen", "NOLEAD_SILKSCREEN_BITMAP");
}

TFrame_LeadlessCCMechanicalCalc::TFrame_LeadlessCCMechanicalCalc(TFootprintGenerator_LeadlessCC& G)
    : TQuadMechanicalPage(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCMechanicalCalc", TForm::Full,
                          "NOLEAD_MECHANICAL_BITMAP") {
  // This family's forms spell the group boxes in lower case.
  Courtyard.Enabled->SetName("checkbox_CourtyardEnabled");
  Courtyard.Calculate->SetName("checkbox_Courtyard");
  Assembly.Enabled->SetName("checkbox_AssemblyEnabled");
  Assembly.Calculate->SetName("checkbox_Assembly");
  Body.Enabled->SetName("checkbox_ComponentBodyEnabled");
  Body.Calculate->SetName("checkbox_ComponentBody");
}

TFrame_LeadlessCCCompDetails::TFrame_LeadlessCCCompDetails(TFootprintGenerator_LeadlessCC& G)
    : TCompDetailsPage(G, LeadlessCCFieldsOf(G), "TFrame_LeadlessCCCompDetails") {
  // Renames the base page's edits to the ec prefix used by this family's controls.
  edCompName->SetName("ecCompName");
  edCompDesc->SetName("ecCompDesc");
}

// Ten page types in wizard order, from index 0 (package) to 9 (component details), matching
// PageCount in the generator.
void RegisterLeadlessCCPages() {
  SetQuadPageFactory<TFootprintGenerator_LeadlessCC,
                     TFrame_LeadlessCCPackage,
                     TFrame_LeadlessCCPackage2,
                     TFrame_LeadlessCCHeelSpacing,
                     TFrame_LeadlessCCFillets,
                     TFrame_LeadlessCCPackageCalc,
                     TFrame_LeadlessCCTolerances,
                     TFrame_LeadlessCCFootprintCalc,
                     TFrame_LeadlessCCSilkscreen,
                     TFrame_LeadlessCCMechanicalCalc,
                     TFrame_LeadlessCCCompDetails>();
}

namespace {
// The comma operator runs the registration during static initialisation and yields true, so the
// call can initialise a const.
const bool registered = (RegisterLeadlessCCPages(), true);
}
