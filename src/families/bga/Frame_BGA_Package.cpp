/*
 * Builds and runs the BGA package page. The constructor lays out labels and edits, binds most
 * edits straight to package-definition fields through PKG lambdas, and wires the ball-count and
 * ball-diameter handlers. ReadExtra reads the counts, ball diameter and pitch itself, copies
 * pitch, count and height into the footprint definition and rebuilds the ball matrix. WriteExtra
 * fills those edits back from the definition. The maximum ball count always comes from the current
 * row and column texts, so the label and the count clamps follow what is typed rather than what
 * was last saved.
 */
#include "Frame_BGA_Package.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "FootprintGenerator_BGA.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "BGAPages.h"

namespace {
// Layout columns: labels at x0, minimum edits at xMin, maximum edits at xMax.
constexpr int x0 = 8, xMin = 210, xMax = 304;

// Each PKG lambda returns a reference to the named field and calls PackageDef() on every use, so a
// binding reaches whatever definition the generator holds at that moment. It needs a pointer named
// g in scope where it is expanded.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

TFrame_BGAPackage::TFrame_BGAPackage(TFootprintGenerator_BGA& G) : TPackagePage(G, "TFrame_BGAPackage", true), B_(G) {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblPitch", "Pitch (e)", x0, 26);
  ecPitch = AddEdit("ecPitch", "1mm", xMin, 22, true);
  AddLabel("LblBodyLengthD", "Body Length Range (D)", x0, 52);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("LblBodyWidthE", "Body Width Range (E)", x0, 78);
  ecEmin = AddEdit("ecEmin", "0mm", xMin, 74, true);
  ecEmax = AddEdit("ecEmax", "0mm", xMax, 74, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 104);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 100, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 130);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 126, true);
  AddLabel("LblBallInformation", "Ball Information", x0, 158);
  AddLabel("LblBnom", "Nominal Ball Diameter (B)", x0, 182);
  ecBnom = AddEdit("ecBnom", "", xMin, 178, true);
  AddLabel("LblRows", "Number of Rows", x0, 208);
  edRows = AddEdit("edRows", "9", xMin, 204, true);
  AddLabel("LblColumns", "Number of Columns ", x0, 234);
  edColumns = AddEdit("edColumns", "9", xMin, 230, true);
  AddLabel("LblNp", "Actual number of balls present", x0, 260);
  edNp = AddEdit("edNp", "81", xMin, 256, true);
  AddLabel("LblE1ave", "Nominal Column Grid Width (E1)", x0, 286);
  ecE1ave = AddEdit("ecE1ave", "0mm", xMin, 282, true);
  AddLabel("LblD1ave", "Nominal Row Grid Length (D1)", x0, 312);
  ecD1ave = AddEdit("ecD1ave", "0mm", xMin, 308, true);
  // Kept as a field because UpdateMaxBallsLabel replaces its caption.
  Label_Nm = AddLabel("Label_Nm", "Nm:", x0, 338, 390);
  AddPicture("XPGroupBox12", "Image1", "BGA_PACKAGE_PAGE_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();
  // Named g because the PKG macro captures a variable of that name.
  TFootprintGenerator_BGA* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecEmin, PKG(Emin));
  BindValue(ecEmax, PKG(Emax));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindValue(ecE1ave, PKG(E1ave));
  BindValue(ecD1ave, PKG(D1ave));
  // Counts, Bnom and Pitch are read in ReadExtra, in their own order.
  edNp->OnEnter = nullptr;
  edNp->OnExit = [this](vcl::TObject*) { Guarded([this] { edNpExit(); }); };
  // The change handler does nothing until Building_ is cleared at the end of the constructor.
  ecBnom->OnChange = [this](vcl::TObject*) {
    if (!Building_) Guarded([this] { ecBnomChange(); });
  };
  Building_ = false;
}

// Reads the edit texts, not the stored Rows and Columns, so it reflects unsaved typing.
int64_t TFrame_BGAPackage::MaxBalls() const { return BGAMaxBalls(edRows->GetText(), edColumns->GetText()); }

void TFrame_BGAPackage::ReadExtra() {
  auto* pk = B_.PackageDef();
  auto* fp = B_.FootprintDef();
  const int64_t max = MaxBalls();
  // The maximum is clamped to fit the int32 field, so a maximum above 2147483647 is stored as
  // 2147483647.
  pk->Nm = static_cast<int32_t>(std::min<int64_t>(max, INT32_MAX));
  ReadValue(*edNp, true, [&] { pk->Np = ParseWholeNumber(edNp->GetText()); });
  ReadValue(*edColumns, true, [&] { pk->Columns = ParseWholeNumberOrZero(edColumns->GetText()); });
  ReadValue(*edRows, true, [&] { pk->Rows = ParseWholeNumberOrZero(edRows->GetText()); });
  ReadValue(*ecBnom, false, [&] { pk->Bnom = ParseUnitValue(ecBnom->GetText(), CurrentUnits); });
  ReadValue(*ecPitch, false, [&] { pk->Pitch = ParseUnitValue(ecPitch->GetText(), CurrentUnits); });
  // The footprint keeps its own copies of pitch, ball count and height. They are refreshed here on
  // every read.
  fp->Pref = pk->Pitch;
  fp->Nref = pk->Np;
  fp->Height = pk->Amax;
  pk->RecalculateReduction = true;
  // Runs after Rows and Columns have been stored, so the matrix uses the values just read.
  B_.BuildBallMatrix();
  // A matrix too large to build relates rows and columns: invalid data on the page left, as
  // a refused footprint is.
  if (Leaving()) TFootprintGenerator_BGA::CheckMatrixCells(pk->Rows, pk->Columns);
}

void TFrame_BGAPackage::UpdateMaxBallsLabel() {
  Label_Nm->SetCaption("This package has maximum number of balls of " + std::to_string(MaxBalls()));
}

void TFrame_BGAPackage::WriteExtra() {
  const auto* pk = B_.PackageDef();
  // Rows and columns are written before the label is refreshed because MaxBalls reads these edits'
  // texts.
  edRows->SetText(std::to_string(pk->Rows));
  edColumns->SetText(std::to_string(pk->Columns));
  UpdateMaxBallsLabel();
  edNp->SetText(std::to_string(pk->Np));
  ecBnom->SetText(FormatUnitValue(CurrentUnits, pk->Bnom));
  ecPitch->SetText(FormatUnitValue(CurrentUnits, pk->Pitch));
}

// The label is refreshed and the preview redrawn even when saving fails. Only the message depends
// on the result.
bool TFrame_BGAPackage::Validate() {
  const bool r = SaveToDefinition();
  UpdateMaxBallsLabel();
  if (!r) ShowInvalidDataMessage();
  ShowPreview();
  return r;
}

// Text that does not parse leaves the count alone. A maximum below 1 clamps nothing. Example: 9
// rows and 9 columns give 81, so a count of 100 becomes 81.
void TFrame_BGAPackage::NormaliseCounts() {
  int64_t n = 0;
  try {
    n = ParseWholeNumber(edNp->GetText());
  } catch (const std::exception&) {
    return;
  }
  const int64_t max = MaxBalls();
  if (max >= 1 && n > max) edNp->SetText(std::to_string(max));
}

// A new ball diameter flags the reduction for recalculation before the page recalculates.
void TFrame_BGAPackage::ecBnomChange() {
  B_.PackageDef()->RecalculateReduction = true;
  RunCalculate();
}

// Unlike NormaliseCounts this has no lower bound on the maximum: with a maximum of 0, a count of 5
// is reported and set to 0. Text that is no count reads as 0 and passes.
void TFrame_BGAPackage::edNpExit() {
  if (LeftWithoutCheck(*edNp)) return;
  const int64_t n = LeadCountOrZero(edNp->GetText());
  const int64_t max = MaxBalls();
  if (n > max) {
    // A plain message, under the wizard's caption rather than the application's title.
    ShowDialogWithCaption(PatternsmithCaption,
                          "Actual number of balls present \"" + std::to_string(n) + "\" is greater than \r\n" +
                              "the maximum number of balls \"" + std::to_string(max) + "\", adjusting to match",
                          TDialogKind::Custom, DialogButton::OK);
    // The clamped text is what EditExit then checks and stores.
    edNp->SetText(std::to_string(max));
  }
  // Checked as every edit is left: a refused count keeps the focus, and Tab says it once.
  LastEdit = edNp;
  EditExit(edNp);
}
