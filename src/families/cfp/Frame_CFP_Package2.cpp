/*
 * Builds CFP package page 2 for formed leads: span and length ranges that a checkbox can switch to
 * calculated values, plus lead width, pitch and pin count. Each edit binds to a package-record
 * field. Pitch and pin count are mirrored into the footprint record after each read, and reading
 * the count also refreshes the lead label. Validate makes the count even and at least 2, and
 * stores it before the template's own checks run.
 */
#include "Frame_CFP_Package2.h"

#include "FootprintGenerator_CFP.h"
#include "PcbComp.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "vcl/StdCtrls.h"

namespace {
// Coordinate edit for lead length and width, set to metric units; PlaceEdit then positions it like
// the plain edits.
TEditCoord* NewCoordEdit(vcl::TComponent* Owner) {
  auto* e = new TEditCoord(Owner);
  e->SetUnits(eMetric);
  e->SetState(0);
  return e;
}

// Any std::exception from parsing yields 0, so label updates and normalising never throw on bad
// text.
int32_t PinCountOrZero(const std::string& Text) {
  try {
    return ParseWholeNumber(Text);
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

TFrame_CFPPackage2::TFrame_CFPPackage2(TFootprintGenerator_CFP& G)
    : TPackagePage(G, "TFrame_CFPPackage2", true), CFP_(G) {
  const int x0 = 8, xMin = 210, xMax = 304;
  BeginBuild();
  AddLabel("LblPinInformation", "Pin Information", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("lblLeadSpanRange", "Lead Span Range (Df)", x0, 26);
  ecDfmin = AddEdit("ecDfmin", "0mm", xMin, 22, false);
  ecDfmax = AddEdit("ecDfmax", "0mm", xMax, 22, false);
  AddLabel("lblLeadLengthRange", "Lead Length Range (Lf)", x0, 52);
  ecLfmin = NewCoordEdit(this);
  PlaceEdit(ecLfmin, "ecLfmin", "0mm", xMin, 48, false);
  ecLfmax = NewCoordEdit(this);
  PlaceEdit(ecLfmax, "ecLfmax", "0mm", xMax, 48, false);
  checkbox_CalculateDfandLf = AddCheckBox("checkbox_CalculateDfandLf", "Use calculated values", x0, 76, true);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 106);
  ecBmin = NewCoordEdit(this);
  PlaceEdit(ecBmin, "ecBmin", "0mm", xMin, 102, true);
  ecBmax = NewCoordEdit(this);
  PlaceEdit(ecBmax, "ecBmax", "0mm", xMax, 102, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 132);
  ecPitch = AddEdit("ecPitch", "1.27mm", xMin, 128, true);
  AddLabel("lblNumberOfPIns", "Number of pins", x0, 158);
  edNref = AddEdit("edNref", "10", xMin, 154, true);
  Label_Nm = AddLabel("Label_Nm", "This package has 10 leads", x0, 184, 300);
  AddPicture("XPGroupBox12", "Image1", "CFP_PINS_BITMAP", x0, 210, 300, 200);
  EndBuild();

  TFootprintGenerator_CFP* g = &G;
  // Turns a pointer to a package-record member into a field reference that resolves through g on
  // each access.
  auto pkg = [g](double TCFPPackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecBmin, pkg(&TCFPPackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TCFPPackageDefinition::Bmax));
  BindValue(ecLfmin, pkg(&TCFPPackageDefinition::Lfmin));
  BindValue(ecLfmax, pkg(&TCFPPackageDefinition::Lfmax));
  BindValue(ecDfmin, pkg(&TCFPPackageDefinition::Dfmin));
  BindValue(ecDfmax, pkg(&TCFPPackageDefinition::Dfmax));
  BindValue(ecPitch, pkg(&TCFPPackageDefinition::Pitch));
  AfterRead(ecPitch, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
  // The pin count is an integer, so it binds through a getter and setter pair instead of a double
  // reference.
  BindWhole(
      edNref, [g] { return g->PackageDef()->Nref; }, [g](int32_t v) { g->PackageDef()->Nref = v; });
  AfterRead(edNref, [this, g] {
    g->FootprintDef()->Nref = g->PackageDef()->Nref;
    UpdatePinLabel();
  });
  // The checkbox edits the package's CalculateDfandLf flag and is tied to the four span and length
  // edits.
  AddFlagBox(
      checkbox_CalculateDfandLf, [g]() -> bool& { return g->PackageDef()->CalculateDfandLf; },
      {ecDfmin, ecDfmax, ecLfmin, ecLfmax});
}

void TFrame_CFPPackage2::UpdatePinLabel() {
  Label_Nm->SetCaption("This package has " + std::to_string(PinCountOrZero(edNref->GetText())) + " leads");
}

void TFrame_CFPPackage2::WriteExtra() { UpdatePinLabel(); }

// Examples: 7 becomes 6 and 3 becomes 2, while 1, -4 or unreadable text become 2. The floor of 2
// runs first, so the result is never odd or below 2.
void TFrame_CFPPackage2::NormaliseCounts() {
  int32_t n = PinCountOrZero(edNref->GetText());
  if (n < 2) n = 2;
  if (n % 2 != 0) n -= 1;
  edNref->SetText(std::to_string(n));
}

bool TFrame_CFPPackage2::Validate() {
  NormaliseCounts();
  // The normalised count is written straight into the package record, so the template's validation
  // sees the normalised value.
  CFP_.PackageDef()->Nref = PinCountOrZero(edNref->GetText());
  return TPackagePage::Validate();
}
