/*
 * Builds the QFN footprint page for pad X1 and Y1, thermal land X2 and Y2, and spacings C1 and C2,
 * then binds each edit to a field of the footprint definition. A checkbox ties the
 * CalculateFootprint flag to all six edits. The pad shape is kept in the generator rather than in
 * a bound field: ReadExtra and a click on either radio store it, and WriteExtra restores the
 * radios and refreshes the lead-count heading.
 */
#include "Frame_QFN_FootprintCalc.h"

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

// Each accessor calls FootprintDef() at the moment it runs, so a binding follows whatever
// footprint definition the generator holds then, not the one that existed at construction.
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TFrame_QFNFootprintCalc::TFrame_QFNFootprintCalc(TFootprintGenerator_QFN& G)
    : TPackagePage(G, "TFrame_QFNFootprintCalc", true), QFN_(G) {
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", x0, 8, true);
  Label_Heading = AddText("Label_Heading", "The footprint has <number of leads> leads", x0, 32, 380, 34);
  AddPicture("XPGroupBox6", "Image", "QFN_FOOTPRINTCALC_BITMAP", x0, 70, 180, 230);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  AddLabel("Label_X1", "X1", x, 100, 30);
  ecFootprint_X1 = AddEdit("ecFootprint_X1", "0mm", x + 34, 96, false);
  AddLabel("Label_Y1", "Y1", x, 128, 30);
  ecFootprint_Y1 = AddEdit("ecFootprint_Y1", "0mm", x + 34, 124, false);
  AddLabel("Label_X2", "X2", x, 156, 30);
  ecFootprint_X2 = AddEdit("ecFootprint_X2", "0mm", x + 34, 152, false);
  AddLabel("Label_Y2", "Y2", x, 184, 30);
  ecFootprint_Y2 = AddEdit("ecFootprint_Y2", "0mm", x + 34, 180, false);
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 214);
  AddLabel("Label_C1", "C1", x, 240, 30);
  ecFootprint_C1 = AddEdit("ecFootprint_C1", "0mm", x + 34, 236, false);
  AddLabel("Label_C2", "C2", x, 268, 30);
  ecFootprint_C2 = AddEdit("ecFootprint_C2", "0mm", x + 34, 264, false);
  AddLabel("Label_PadShape", "Pad Shape", x0, 310);
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", x0, 332, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", x0 + 120, 332, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  // The FP accessors capture a variable named g, so it must be declared before the first
  // BindValue.
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecFootprint_X1, FP(Xmax));
  BindValue(ecFootprint_Y1, FP(Yref));
  BindValue(ecFootprint_X2, FP(E2tref));
  BindValue(ecFootprint_Y2, FP(D2tref));
  BindValue(ecFootprint_C1, FP(C1ref));
  BindValue(ecFootprint_C2, FP(C2ref));
  SetValueRule({ecFootprint_X1, ecFootprint_Y1}, TValueRule::Positive);
  // 0 while the package has no thermal pad.
  SetValueRule({ecFootprint_X2, ecFootprint_Y2}, TValueRule::NotNegative);
  SetValueRule({ecFootprint_C1, ecFootprint_C2}, TValueRule::NotNegative);
  // The checkbox is tied to the CalculateFootprint flag together with all six value edits.
  AddFlagBox(checkbox_Footprint, FP(CalculateFootprint),
             {ecFootprint_X1, ecFootprint_Y1, ecFootprint_X2, ecFootprint_Y2, ecFootprint_C1, ecFootprint_C2});
  // Both radios share one handler, which reads only rbRoundedPad, so either click stores the shape
  // the group now shows.
  rbRoundedPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  rbRectangularPad->OnClick = [this](vcl::TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
}

// Pad shape code 1 means rounded and 2 means rectangular.
void TFrame_QFNFootprintCalc::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

void TFrame_QFNFootprintCalc::WriteExtra() {
  // Any code other than 2, including an unset one, shows as Rounded.
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  const auto* pk = QFN_.PackageDef();
  // Counts leads as two sides of NDref plus two of NEref; for example, 30 and 20 give 100.
  Label_Heading->SetCaption(QFNFootprintHeading(2 * pk->NDref + 2 * pk->NEref, pk->PitchE, pk->PitchD));
}

void TFrame_QFNFootprintCalc::rbRoundedPadClick() {
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}
