/*
 * Builds the thermal-pad page: a checkbox switches the pad on or off, and four edits hold its E2
 * and D2 ranges in the package definition. The switch itself is stored in
 * PackageDef()->ThermalPadExists, which WriteExtra puts back into the box.
 */
#include "Frame_SOIC_Package2.h"

#include "FootprintGenerator_SOIC.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"

TFrame_SOICPackage2::TFrame_SOICPackage2(TFootprintGenerator_SOIC& G)
    : TPackagePage(G, "TFrame_SOICPackage2", true), SOIC_(G) {
  const int x0 = 8, xMin = 210, xMax = 304;
  BeginBuild();
  checkbox_ThermalPad = AddCheckBox("checkbox_ThermalPad", "Add Thermal Pad", x0, 8, false);
  AddLabel("Label_PadWidthMin", "Minimum", xMin, 34);
  AddLabel("Label_PadWidthMax", "Maximum", xMax, 34);
  AddLabel("Label_E2", "Thermal Pad Range (E2)", x0, 56);
  ecE2min = AddEdit("ecE2min", "", xMin, 52, false);
  ecE2max = AddEdit("ecE2max", "", xMax, 52, false);
  AddLabel("Label_PadLengthMin", "Minimum", xMin, 80);
  AddLabel("Label_PadLengthMax", "Maximum", xMax, 80);
  AddLabel("Label_D2", "Thermal Pad Range (D2)", x0, 102);
  ecD2min = AddEdit("ecD2min", "", xMin, 98, false);
  ecD2max = AddEdit("ecD2max", "", xMax, 98, false);
  AddPicture("XPGroupBox1", "Image1", "SOIC_THERMALPAD_BITMAP", x0, 134, 250, 250);
  EndBuild();
  TFootprintGenerator_SOIC* g = &G;
  BindValue(ecE2min, [g]() -> double& { return g->PackageDef()->E2min; });
  BindValue(ecE2max, [g]() -> double& { return g->PackageDef()->E2max; });
  BindValue(ecD2min, [g]() -> double& { return g->PackageDef()->D2min; });
  BindValue(ecD2max, [g]() -> double& { return g->PackageDef()->D2max; });
  checkbox_ThermalPad->OnClick = [this](vcl::TObject*) { Guarded([this] { checkbox_ThermalPadClick(); }); };
}

// The flag is set before RunCalculate so the calculation sees the new state. The preview is
// redrawn only after that, from the new results. The four range edits stay enabled only while the
// pad is on.
void TFrame_SOICPackage2::checkbox_ThermalPadClick() {
  const bool on = checkbox_ThermalPad->Checked();
  SOIC_.PackageDef()->ThermalPadExists = on;
  for (auto* e : {ecE2min, ecE2max, ecD2min, ecD2max}) e->SetEnabled(on);
  RunCalculate();
  ShowPreview();
}

// Only the checkbox needs this, because the four range edits are bound values.
void TFrame_SOICPackage2::WriteExtra() { checkbox_ThermalPad->SetChecked(SOIC_.PackageDef()->ThermalPadExists); }
