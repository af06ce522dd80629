/*
 * Builds the footprint calculation page, with edits for pad X (X1 with a thermal pad), Y1, Y2, the
 * thermal land X2 and the row spacings C1 and C2. Each edit is bound to a field of the footprint
 * definition, and "Use calculated footprint values" is tied to CalculateFootprint together with
 * all six edits. WriteExtra refreshes the heading, the pad shape radios, the visibility of X2 and
 * the picture from the package definition. ReadExtra and the radio clicks store the pad shape as
 * code 1 (rounded) or 2 (rectangular).
 */
#include "Frame_QFN2ROW_FootprintCalc.h"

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

// Makes an accessor lambda that returns a reference to the named footprint definition field
// through the captured pointer g. Each binding therefore reads and writes the live definition on
// every call. A local g must be in scope wherever the macro is used.
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TFrame_QFN2ROWFootprintCalc::TFrame_QFN2ROWFootprintCalc(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWFootprintCalc", true), Q_(G) {
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", x0, 8, true);
  Label_Heading = AddText("Label_Heading", "The footprint has <number of leads> leads", x0, 32, 380, 34);
  PictureName = "QFN2ROW_2FOOTPRINTCALC_BITMAP";
  Image = AddPicture("XPGroupBox6", "Image", PictureName, x0, 70, 180, 230);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  Label_X = AddLabel("Label_X", "X", x, 100, 30);
  ecX = AddEdit("ecX", "0mm", x + 34, 96, false);
  AddLabel("Label_Y1", "Y1", x, 128, 30);
  ecY1 = AddEdit("ecY1", "0mm", x + 34, 124, false);
  AddLabel("Label_Y2", "Y2", x, 156, 30);
  ecY2 = AddEdit("ecY2", "0mm", x + 34, 152, false);
  Label_X2 = AddLabel("Label_X2", "X2", x, 184, 30);
  ecX2 = AddEdit("ecX2", "0mm", x + 34, 180, false);
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 214);
  AddLabel("Label_C1", "C1", x, 240, 30);
  ecC1 = AddEdit("ecC1", "0mm", x + 34, 236, false);
  AddLabel("Label_C2", "C2", x, 268, 30);
  ecC2 = AddEdit("ecC2", "0mm", x + 34, 264, false);
  AddLabel("Label_PadShape", "Pad Shape", x0, 310);
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", x0, 332, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", x0 + 120, 332, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  // FP captures this pointer, so it has to exist before the bindings below.
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecX, FP(Xmax));
  BindValue(ecY1, FP(Y1ref));
  BindValue(ecY2, FP(Y2ref));
  BindValue(ecX2, FP(D2tref));
  BindValue(ecC1, FP(C1ref));
  BindValue(ecC2, FP(C2ref));
  SetValueRule({ecX, ecY1, ecY2}, TValueRule::Positive);
  // 0 while the package has no thermal pad.
  SetValueRule({ecX2}, TValueRule::NotNegative);
  // C1 and C2 may be zero, while X, Y1 and Y2 must be strictly positive.
  SetValueRule({ecC1, ecC2}, TValueRule::NotNegative);
  AddFlagBox(checkbox_Footprint, FP(CalculateFootprint), {ecX, ecY1, ecY2, ecX2, ecC1, ecC2});
  // Both radios share one handler, which reads rbRoundedPad, so a click on either one stores the
  // shape that is now checked.
  rbRoundedPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  rbRectangularPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
}

// Uses the same codes that WriteExtra tests: 1 for rounded, 2 for rectangular.
void TFrame_QFN2ROWFootprintCalc::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

void TFrame_QFN2ROWFootprintCalc::WriteExtra() {
  // Any code other than 2 shows as rounded.
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  // snprintf truncates rather than overruns the 112 bytes. For example, Nref 32 and Pitch 0.5 give
  // "The footprint has 32 leads and a pitch (P) of 0.50mm".
  char buf[112];
  std::snprintf(buf, sizeof buf, "The footprint has %d leads and a pitch (P) of %.2fmm", Q_.PackageDef()->Nref,
                Q_.PackageDef()->Pitch);
  Label_Heading->SetCaption(buf);
  // Without a thermal pad there is no land to size, so X2 is hidden and the pad width is labelled
  // plain X.
  const bool pad = Q_.PackageDef()->ThermalPadExists;
  ecX2->SetVisible(pad);
  Label_X2->SetVisible(pad);
  UpdateFootprintPicture();
  Label_X->SetCaption(pad ? "X1" : "X");
}

void TFrame_QFN2ROWFootprintCalc::UpdateFootprintPicture() {
  // The "1" picture is the one with a thermal pad. The constructor starts with the "2" picture,
  // the one without.
  PictureName = Q_.PackageDef()->ThermalPadExists ? "QFN2ROW_1FOOTPRINTCALC_BITMAP" : "QFN2ROW_2FOOTPRINTCALC_BITMAP";
  LoadImageFromResource(Image, PictureName);
}

void TFrame_QFN2ROWFootprintCalc::rbRoundedPadClick() {
  // Stores the shape at once and redraws the preview, without waiting for the page to be read.
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}
