/*
 * Builds the QFN pin page for lead width B and length L, pitches e and e1, thermal pad ranges E2
 * and D2, lead height A3, and the pin counts for sides E and D. It binds each edit to the package
 * definition. After certain reads it copies values into the footprint definition: Amax into
 * Height, and both pitches into PEref and PDref. A caption shows the total lead count from the
 * count edits and warns when the pin-1 choice may not fall on the side-E centre.
 */
#include "Frame_QFN_Package2.h"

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

#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

TFrame_QFNPackage2::TFrame_QFNPackage2(TFootprintGenerator_QFN& G)
    : TQuadTwoAxisLeadsPage(G, "TFrame_QFNPackage2"), QFN_(G) {
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 26);
  // The B and L edits are created by NewQuadCoordEdit and then placed, instead of being made by
  // AddEdit like the others.
  ecBmin = NewQuadCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 22, true);
  ecBmax = NewQuadCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 22, true);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L)", x0, 50);
  ecLmin = NewQuadCoordEdit(this);
  PlaceEdit(ecLmin, "ecLmin", "0mm", xMin, 46, true);
  ecLmax = NewQuadCoordEdit(this);
  PlaceEdit(ecLmax, "ecLmax", "0mm", xMax, 46, true);
  AddLabel("Label_PitchE", "Pitch (e)", x0, 74);
  ecPitchE = AddEdit("ecPitchE", "0.5mm", xMin, 70, true);
  AddLabel("Label_PitchD", "Pitch (e1)", x0, 98);
  ecPitchD = AddEdit("ecPitchD", "0.5mm", xMin, 94, true);
  AddLabel("lblThermalPadE", "Thermal Pad Range (E2)", x0, 122);
  ecE2min = AddEdit("ecE2min", "0mm", xMin, 118, true);
  ecE2max = AddEdit("ecE2max", "0mm", xMax, 118, true);
  AddLabel("lblThermalPadD", "Thermal Pad Range (D2)", x0, 146);
  ecD2min = AddEdit("ecD2min", "0mm", xMin, 142, true);
  ecD2max = AddEdit("ecD2max", "0mm", xMax, 142, true);
  AddLabel("lblLeadHeight", "Lead Height (A3)", x0, 170);
  ecA3min = AddEdit("ecA3min", "0mm", xMin, 166, true);
  ecA3max = AddEdit("ecA3max", "0mm", xMax, 166, true);
  AddLabel("lblNumberOfPinsE", "Number of pins (E)", x0, 194);
  edNEref = AddEdit("edNEref", "20", xMin, 190, true);
  AddLabel("lblNumberOfPinsD", "Number of pins (D)", x0, 218);
  edNDref = AddEdit("edNDref", "30", xMin, 214, true);
  // The default caption matches the default counts: 2 × 30 + 2 × 20 = 100 leads.
  Label_Nm = AddLabel("Label_Nm", "This package has 100 leads", x0, 242, 390);
  AddPicture("XPGroupBox12", "Image1", "QFN_PINS_BITMAP", x0, 262, 380, 150);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecBmin, PKG(Bmin));
  BindValue(ecBmax, PKG(Bmax));
  BindValue(ecLmin, PKG(Lmin));
  BindValue(ecLmax, PKG(Lmax));
  // Runs after ecLmax is read and copies the package's maximum height into the footprint's Height.
  AfterRead(ecLmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecPitchE, PKG(PitchE));
  BindValue(ecPitchD, PKG(PitchD));
  // After the second pitch is read, both pitches are copied to the footprint's PEref and PDref.
  AfterRead(ecPitchD, [g] {
    g->FootprintDef()->PEref = g->PackageDef()->PitchE;
    g->FootprintDef()->PDref = g->PackageDef()->PitchD;
  });
  BindValue(ecE2min, PKG(E2min));
  BindValue(ecE2max, PKG(E2max));
  BindValue(ecD2min, PKG(D2min));
  BindValue(ecD2max, PKG(D2max));
  BindValue(ecA3min, PKG(A3min));
  BindValue(ecA3max, PKG(A3max));
  // The callback refreshes the caption whenever the lead counts are handled.
  BindLeadCounts(g, edNEref, edNDref, [this] { UpdateLeadCountLabel(); });
}

bool TFrame_QFNPackage2::Validate() {
  // The caption is refreshed before the base validation runs.
  UpdateLeadCountLabel();
  return TPackagePage::Validate();
}

void TFrame_QFNPackage2::UpdateLeadCountLabel() {
  // Uses the typed text rather than the stored counts, so the caption matches the edits before
  // they are saved, and computes in 64 bits so doubling a large count cannot overflow int. For
  // example, D 30 and E 20 give 100.
  const int64_t leads = 2LL * LeadCountOrZero(edNDref->GetText()) + 2LL * LeadCountOrZero(edNEref->GetText());
  std::string text = "This package has " + std::to_string(leads) + " leads";
  const std::string& pin1 = QFN_.FootprintDef()->Pin1;
  // "S2" never warns, while "C1" warns unless the stored NEref is odd. For example, "C1" with
  // NEref 20 appends the warning, and with NEref 21 it does not.
  const bool exact = pin1 == "S2" || (pin1 == "C1" && QFN_.PackageDef()->NEref % 2 != 0);
  if (!exact) text += ".  Check location of Pin 1 on side E.";
  Label_Nm->SetCaption(text);
}
