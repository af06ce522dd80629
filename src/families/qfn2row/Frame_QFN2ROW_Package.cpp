/*
 * Builds the first wizard page: body span D, height A, standoff A1 and the pin counts. When
 * "Calculate number of pins in rows" is checked, only the total N can be edited. Each read then
 * rounds that total and writes it to both definitions, and the per-row counts come from
 * RunCalculate. When it is unchecked, the four per-row edits can be edited and the total cannot.
 * The bindings go through the typed definitions of Q_, and the label under the counts follows the
 * total's text.
 */
#include "Frame_QFN2ROW_Package.h"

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

TFrame_QFN2ROWPackage::TFrame_QFN2ROWPackage(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWPackage", true), Q_(G) {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblBodySpanD", "Body Span Range (D)", x0, 26);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 22, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 78);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 74, true);
  Checkbox_CalculateNrefs =
      AddCheckBox("Checkbox_CalculateNrefs", "Calculate number of pins in rows", x0, 104, true, 300);
  AddLabel("lblTotalPins", "Total number of pins (N)", x0, 132);
  ecNref = AddEdit("ecNref", "32", xMin, 128, true);
  AddLabel("lblNE", "Number of pins (NE-OuterRow)", x0, 158);
  ecNEref = AddEdit("ecNEref", "0", xMin, 154, false);
  AddLabel("lblND", "Number of pins (ND-OuterRow)", x0, 184);
  ecNDref = AddEdit("ecNDref", "0", xMin, 180, false);
  AddLabel("lblNE2", "Number of pins (NE-InnerRow)", x0, 210);
  ecNE2ref = AddEdit("ecNE2ref", "0", xMin, 206, false);
  AddLabel("lblND2", "Number of pins (ND-InnerRow)", x0, 236);
  ecND2ref = AddEdit("ecND2ref", "0", xMin, 232, false);
  Label_Nm = AddLabel("Label_Nm", "This package has 32 pins", x0, 262, 390);
  AddPicture("XPGroupBox12", "Image1", "QFN2ROW_PACKAGE_PAGE_BITMAP", x0, 284, 380, 130);
  EndBuild();
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindValue(ecAmax, PKG(Amax));
  // Each read of Amax also sets the footprint height, so the two never differ after a read.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecA1Min, PKG(A1min));
  // Binds an edit to an int32_t field of the package definition, given as a pointer to member. The
  // definition is fetched anew on each get and set.
  auto whole = [this](ui::TXPEdit* e, int32_t TQFN2ROWPackageDefinition::*f) {
    BindWhole(
        e, [this, f] { return Q_.PackageDef()->*f; }, [this, f](int32_t v) { Q_.PackageDef()->*f = v; });
  };
  whole(ecNref, &TQFN2ROWPackageDefinition::Nref);
  whole(ecNEref, &TQFN2ROWPackageDefinition::NEref);
  whole(ecNDref, &TQFN2ROWPackageDefinition::NDref);
  whole(ecNE2ref, &TQFN2ROWPackageDefinition::NE2ref);
  whole(ecND2ref, &TQFN2ROWPackageDefinition::ND2ref);
  AddReadStep([this] {
    // Back rounds only a total it takes.
    if (!Keeping() || (Takes(ecNref) && TotalReads())) RoundPinCount();
    // Runs after rounding, so the label shows the rounded total.
    UpdatePinCountLabel();
  });
  Checkbox_CalculateNrefs->OnClick = [this](vcl::TObject*) { Guarded([this] { Checkbox_CalculateNrefsClick(); }); };
}

void TFrame_QFN2ROWPackage::EnableCounts() {
  const bool calc = Checkbox_CalculateNrefs->Checked();
  ecNref->SetEnabled(calc);
  // The total and the per-row counts are never editable at the same time.
  for (auto* e : {ecNEref, ecNDref, ecNE2ref, ecND2ref}) e->SetEnabled(!calc);
}

void TFrame_QFN2ROWPackage::Checkbox_CalculateNrefsClick() {
  EnableCounts();
  // The flag is stored first because RoundPinCount does nothing while CalculateNrefs is false.
  // RunCalculate then derives the rows, and the reload shows them.
  Q_.FootprintDef()->CalculateNrefs = Checkbox_CalculateNrefs->Checked();
  RoundPinCount();
  RunCalculate();
  LoadFromDefinition();
}

void TFrame_QFN2ROWPackage::RoundPinCount() {
  // When counts are entered per row, the total is left exactly as typed.
  if (!Q_.FootprintDef()->CalculateNrefs) return;
  // Rounds the edit's text rather than the stored value, so an entry that has not been saved yet
  // counts. The edit and both definitions get the same number.
  const int32_t n = RoundedQFN2ROWPinCount(ecNref->GetText());
  ecNref->SetText(std::to_string(n));
  Q_.PackageDef()->Nref = n;
  Q_.FootprintDef()->Nref = n;
}

bool TFrame_QFN2ROWPackage::TotalReads() const {
  try {
    // Only the success of the parse matters here; the parsed value is discarded, and any
    // std::exception means "does not read".
    ParseWholeNumber(ecNref->GetText());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TFrame_QFN2ROWPackage::NormaliseCounts() {
  // A total that does not parse is left untouched instead of being rewritten.
  if (TotalReads()) RoundPinCount();
}

void TFrame_QFN2ROWPackage::UpdatePinCountLabel() {
  // Built from the edit's text, so the label follows the entry before it is saved.
  Label_Nm->SetCaption("This package has " + std::to_string(LeadCountOrZero(ecNref->GetText())) + " pins");
}

void TFrame_QFN2ROWPackage::WriteExtra() {
  // The checkbox is set before EnableCounts, which reads it.
  Checkbox_CalculateNrefs->SetChecked(Q_.FootprintDef()->CalculateNrefs);
  EnableCounts();
  UpdatePinCountLabel();
}

bool TFrame_QFN2ROWPackage::Validate() {
  // The message comes before the reload, and the reload runs whether or not the save succeeded.
  const bool r = SaveToDefinition();
  if (!r) ShowInvalidDataMessage();
  LoadFromDefinition();
  return r;
}
