/*
 * Builds the power- and ground-bar land page and binds its edits to the bar fields of the
 * footprint definition. The labels run one number above the fields they edit: the edit under "Y3"
 * holds Y2, and "X4" to "X6" hold X3 to X5. The gap edits G3 to G6 are not shifted. A checkbox
 * ties CalculatePowerBarFootprint to all nine edits, and the generator's PackageBoxes also returns
 * that flag.
 */
#include "Frame_QFN_FootprintCalc2.h"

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

#include "QFNPages.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;

// Each accessor re-reads FootprintDef() on every call, so bindings follow the definition the
// generator currently holds.
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TFrame_QFNFootprintCalc2::TFrame_QFNFootprintCalc2(TFootprintGenerator_QFN& G)
    : TPackagePage(G, "TFrame_QFNFootprintCalc2", true) {
  BeginBuild();
  checkbox_PowerBarFootprint = AddCheckBox("checkbox_PowerBarFootprint", "Use calculated values", x0, 8, false);
  AddPicture("XPGroupBox6", "Image", "QFN_FOOTPRINTCALC2_BITMAP", x0, 36, 180, 230);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 36);
  AddLabel("Label_Y3", "Y3", x, 62, 30);
  // ecY2 sits under the "Y3" label; the edit names, like the bound fields, keep the lower number.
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
  // The page shows only with bars, and each bar has a land: its sizes are above 0, as the
  // package's bar page asks of the bars; the lands of a pair may meet in the middle.
  SetValueRule({ecY2, ecX2, ecX3, ecX4, ecX5}, TValueRule::Positive);
  // A gap of 0 is accepted, unlike the land sizes above.
  SetValueRule({ecG3Min, ecG4Min, ecG5Min, ecG6Min}, TValueRule::NotNegative);
  AddFlagBox(checkbox_PowerBarFootprint, FP(CalculatePowerBarFootprint),
             {ecY2, ecX2, ecX3, ecX4, ecX5, ecG3Min, ecG4Min, ecG5Min, ecG6Min});
}
