/*
 * Builds the first SOT89 package page. Edits for body width and length ranges and the maximum
 * height are bound to the package record, alongside a reverse-pin-order check box. After each
 * read, the height is copied into the footprint record's Height, which ComponentHeight hands to
 * the library component. A click on the box stores the choice, recalculates and refreshes the
 * preview, and WriteExtra puts the stored choice back into the box.
 */
#include "Frame_SOT89_Package.h"

#include "FootprintGenerator_SOT89.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT89Package::TFrame_SOT89Package(TFootprintGenerator_SOT89& G)
    : TPackagePage(G, "TFrame_SOT89Package", true), SOT_(G) {
  // Labels start at x0, minimum edits at xMin and maximum edits at xMax; rows are 26 apart.
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_E", "Body Width Range (E)", x0, 26);
  auto* ecEmin = AddEdit("ecEmin", "0mm", xMin, 22, true);
  auto* ecEmax = AddEdit("ecEmax", "0mm", xMax, 22, true);
  AddLabel("Label_D", "Body Length Range (D)", x0, 52);
  auto* ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  auto* ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("Label_A", "Maximum Height (A)", x0, 78);
  // Height has only a maximum edit, in the maximum column.
  auto* ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
  checkbox_ReversePins = AddCheckBox("checkbox_ReversePins", "Reverse Pin Order", x0, 108, false);
  AddPicture("XPGroupBox11", "Image1", "SOT89_PACKAGE_PAGE_BITMAP", x0, 140, 380, 260);
  EndBuild();
  TFootprintGenerator_SOT89* g = &G;
  // Each field reference is a lambda that calls PackageDef() each time it is used, so the binding
  // reaches whatever package record the generator holds at that moment.
  auto pkg = [g](double TSOT89PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecEmin, pkg(&TSOT89PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT89PackageDefinition::Emax));
  BindValue(ecDmin, pkg(&TSOT89PackageDefinition::Dmin));
  BindValue(ecDmax, pkg(&TSOT89PackageDefinition::Dmax));
  BindValue(ecAmax, pkg(&TSOT89PackageDefinition::Amax));
  // Runs after the height edit has been read into Amax, so Height always receives the value just
  // typed.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  checkbox_ReversePins->OnClick = [this](TObject*) { Guarded([this] { checkbox_ReversePinsClick(); }); };
}

void TFrame_SOT89Package::checkbox_ReversePinsClick() {
  // The record is updated before RunCalculate, so the calculation already uses the new pin order.
  SOT_.PackageDef()->ReversePins = checkbox_ReversePins->Checked();
  RunCalculate();
  ShowPreview();
}

// The box has no binding of its own, so writing the page sets it from ReversePins here.
void TFrame_SOT89Package::WriteExtra() { checkbox_ReversePins->SetChecked(SOT_.PackageDef()->ReversePins); }
