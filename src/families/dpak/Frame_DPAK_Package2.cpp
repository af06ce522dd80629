/*
 * Builds the second DPAK package page: four min/max rows for lead and tab widths and lengths, then
 * the tab overhang and pitch edits. The picture is sized to fill the space the rows leave.
 */
#include "Frame_DPAK_Package2.h"

#include "FootprintGenerator_DPAK.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

TFrame_DPAKPackage2::TFrame_DPAKPackage2(TFootprintGenerator_DPAK& G) : TSOTRangesPage(G, "TFrame_DPAKPackage2", true) {
  const int x0 = 8, xMin = 200;
  BeginBuild();
  TFootprintGenerator_DPAK* g = &G;
  auto pkg = [g](double TDPAKPackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  // AddRangeRows starts at y 4 and returns the y below its last row. The edits after it are placed
  // from that y, and so is the picture's height (400 - y - 58), so the picture always ends at 400.
  const int y = AddRangeRows(G, {
      {"B", "Lead Width Range (B1)", &TDPAKPackageDefinition::Bmin, &TDPAKPackageDefinition::Bmax},
      {"L", "Lead Length Range (L1) ", &TDPAKPackageDefinition::Lmin, &TDPAKPackageDefinition::Lmax},
      {"B3", "Tab Width Range (B2)", &TDPAKPackageDefinition::B3min, &TDPAKPackageDefinition::B3max},
      {"D1", "Tab Length Range (L2) ", &TDPAKPackageDefinition::D1min, &TDPAKPackageDefinition::D1max}}, 4);
  AddLabel("Label_L3", "Minimum Tab Overhang (L3)", x0, y + 4);
  auto* ecL3min = AddEdit("ecL3min", "0mm", xMin, y, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, y + 30);
  auto* ecE = AddEdit("ecE", "0mm", xMin, y + 26, true);
  AddPicture("XPGroupBox11", "Image1", "DPAK_PACKAGE2_BITMAP", x0, y + 58, 380, 400 - y - 58);
  EndBuild();
  BindValue(ecL3min, pkg(&TDPAKPackageDefinition::L3min));
  BindValue(ecE, pkg(&TDPAKPackageDefinition::Pitch));
  // The footprint definition's Pref takes the pitch each time the page is read.
  AfterRead(ecE, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
}
