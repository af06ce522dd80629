/*
 * Builds the pins page: lead width B and length L as coordinate edits, pitch e, row pitch e1, and
 * the thermal pad switch with its D2 range. All values are bound to the package definition.
 * Reading e1 also copies both pitches into the footprint definition. The thermal pad checkbox
 * stores ThermalPadExists, enables or disables the D2 edits, recalculates and refreshes the
 * preview.
 */
#include "Frame_QFN2ROW_Package2.h"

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

#include "QFN2ROWPages.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;

#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

TFrame_QFN2ROWPackage2::TFrame_QFN2ROWPackage2(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWPackage2", true), Q_(G) {
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 26);
  // These edits are TEditCoord controls created by NewQuadCoordEdit, so PlaceEdit names and
  // positions them instead of AddEdit.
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
  // Both footprint pitches are copied when ecPitch1 is read, and Pref takes whatever Pitch holds
  // at that moment.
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
  // Stored before RunCalculate, so the calculation sees whether a pad exists.
  Q_.PackageDef()->ThermalPadExists = on;
  ecD2min->SetEnabled(on);
  ecD2max->SetEnabled(on);
  RunCalculate();
  // The preview follows immediately, since the pad appears or vanishes in the footprint.
  ShowPreview();
}

// Only the checkbox is written here; the D2 edits are enabled or disabled in the click handler.
void TFrame_QFN2ROWPackage2::WriteExtra() { checkbox_ThermalPad->SetChecked(Q_.PackageDef()->ThermalPadExists); }
