/*
 * Builds the power and ground bar page: a checkbox and nine edits bound to the package fields L2,
 * B2 to B5 and G3min to G6min. Each binding uses an accessor lambda that reads the generator's
 * current package definition at every call. Clicking the box stores PowerBarsExist, enables or
 * disables the nine edits, recalculates and refreshes the preview. WriteExtra copies the stored
 * flag back into the box and the edits' enabled state. AcceptStoredValues switches stored bars off
 * when the package check reports a problem with a bar width or length, and adds a note saying so.
 */
#include "Frame_QFN_Package3.h"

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
// x0 is the left margin shared by the checkbox, the section labels and the first column of field
// labels.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// Gives a lambda returning a reference to field F of g->PackageDef(), looked up again on each call
// rather than held. It captures a local named g, so g must be declared before the first use, and
// the generator must outlive the page.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

TFrame_QFNPackage3::TFrame_QFNPackage3(TFootprintGenerator_QFN& G)
    : TPackagePage(G, "TFrame_QFNPackage3", true), QFN_(G) {
  // All controls are created between BeginBuild and EndBuild; values are bound only after the
  // layout is finished.
  BeginBuild();
  checkbox_PowerBars = AddCheckBox("checkbox_PowerBars", "Add Power and Ground Bars", x0, 8, false);
  AddLabel("Label_Width", "Width", x0, 38);
  AddLabel("Label_L2", "L2", x0, 62, 30);
  ecL2 = AddEdit("ecL2", "0mm", 44, 58, false);
  AddLabel("Label_PowerBarLengths", "Power Bar Lengths", x0, 92);
  AddLabel("Label_B2", "B2", x0, 116, 30);
  ecB2 = AddEdit("ecB2", "0mm", 44, 112, false);
  AddLabel("Label_B4", "B4", 150, 116, 30);
  ecB4 = AddEdit("ecB4", "0mm", 186, 112, false);
  AddLabel("Label_GroundBarLengths", "Ground Bar Lengths", x0, 146);
  AddLabel("Label_B3", "B3", x0, 170, 30);
  ecB3 = AddEdit("ecB3", "0mm", 44, 166, false);
  AddLabel("Label_B5", "B5", 150, 170, 30);
  ecB5 = AddEdit("ecB5", "0mm", 186, 166, false);
  AddLabel("Label_PowerBarSpacings", "Power Bar Spacings", x0, 200);
  AddLabel("Label_G3", "G3", x0, 224, 30);
  ecG3Min = AddEdit("ecG3Min", "0mm", 44, 220, false);
  AddLabel("Label_G5", "G5", 150, 224, 30);
  ecG5Min = AddEdit("ecG5Min", "0mm", 186, 220, false);
  AddLabel("Label_GroundBarSpacings", "Ground Bar Spacings", x0, 254);
  AddLabel("Label_G4", "G4", x0, 278, 30);
  ecG4Min = AddEdit("ecG4Min", "0mm", 44, 274, false);
  AddLabel("Label_G6", "G6", 150, 278, 30);
  ecG6Min = AddEdit("ecG6Min", "0mm", 186, 274, false);
  AddPicture("XPGroupBox1", "Image1", "QFN_POWERBARS_BITMAP", x0, 304, 380, 110);
  EndBuild();
  // The pointer that PKG captures by value; the macro refers to it by this name.
  TFootprintGenerator_QFN* g = &G;
  // Each edit is bound to the package field of the same letters; the G edits go to the G...min
  // fields.
  BindValue(ecL2, PKG(L2));
  BindValue(ecB2, PKG(B2));
  BindValue(ecB4, PKG(B4));
  BindValue(ecB3, PKG(B3));
  BindValue(ecB5, PKG(B5));
  BindValue(ecG3Min, PKG(G3min));
  BindValue(ecG5Min, PKG(G5min));
  BindValue(ecG4Min, PKG(G4min));
  BindValue(ecG6Min, PKG(G6min));
  // The click work runs inside Guarded, not directly in the event.
  checkbox_PowerBars->OnClick = [this](vcl::TObject*) { Guarded([this] { checkbox_PowerBarsClick(); }); };
}

void TFrame_QFNPackage3::EnableBars(bool On) {
  // All nine bar edits share one enabled state, so the spacings are greyed out together with the
  // widths and lengths.
  for (auto* e : {ecL2, ecB2, ecB3, ecB4, ecB5, ecG3Min, ecG4Min, ecG5Min, ecG6Min}) e->SetEnabled(On);
}

void TFrame_QFNPackage3::checkbox_PowerBarsClick() {
  const bool on = checkbox_PowerBars->Checked();
  // The flag is stored before RunCalculate so that the calculation and the preview see the new
  // state.
  QFN_.PackageDef()->PowerBarsExist = on;
  EnableBars(on);
  RunCalculate();
  ShowPreview();
}

void TFrame_QFNPackage3::AcceptStoredValues(std::vector<std::string>& Notes) {
  auto* pk = QFN_.PackageDef();
  // Stored values are checked only when bars are on; with bars off nothing is checked and nothing
  // is changed.
  if (pk->PowerBarsExist) {
    TPackageCheck check;
    QFN_.CheckPackage(check);
    // Only findings about L2 or B2 to B5 switch the bars off; findings about the G spacings leave
    // them on. The loop stops at the first match, so at most one note is added.
    for (const auto& f : check.Findings())
      if (f.Concerns(&pk->L2) || f.Concerns(&pk->B2) || f.Concerns(&pk->B3) || f.Concerns(&pk->B4) ||
          f.Concerns(&pk->B5)) {
        // The note gives the caption of the finding's first field, the finding's text and the
        // checkbox caption, for example "L2: ...; "Add Power and Ground Bars" is left off".
        Notes.push_back(CaptionOfField(f.Fields.front(), {}) + ": " + f.Words + "; \"" +
                        checkbox_PowerBars->Caption() + "\" is left off");
        pk->PowerBarsExist = false;
        break;
      }
  }
  // The base class then accepts the remaining stored values, including those of the bars that were
  // just switched off.
  TPackagePage::AcceptStoredValues(Notes);
}

void TFrame_QFNPackage3::WriteExtra() {
  // Runs when the page is written from the definition, so the box follows a flag changed by
  // AcceptStoredValues or by a load.
  checkbox_PowerBars->SetChecked(QFN_.PackageDef()->PowerBarsExist);
  EnableBars(checkbox_PowerBars->Checked());
}
