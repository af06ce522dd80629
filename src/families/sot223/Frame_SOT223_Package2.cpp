/*
 * Builds the SOT223 pin-dimensions page: labelled edits laid out in a minimum and a maximum
 * column, each bound to a double or to Nref in the generator's package definition. Bindings reach
 * the fields through a member-pointer lambda, so every read or write looks up the current package
 * definition. After the overall pitch edit is read, both pitches are copied into the footprint
 * definition. ReadExtra and WriteExtra refresh a caption built from the lead count and the pitch.
 */
#include "Frame_SOT223_Package2.h"

#include "FootprintGenerator_SOT223.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT223Package2::TFrame_SOT223Package2(TFootprintGenerator_SOT223& G)
    : TPackagePage(G, "TFrame_SOT223Package2", true), SOT_(G) {
  // x0 is the label column and xMin/xMax are the two edit columns. Rows step down by 26, with each
  // edit placed 4 above its label.
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_b", "Lead Width Range (b)", x0, 26);
  auto* ecBmin = AddEdit("ecBmin", "0mm", xMin, 22, true);
  auto* ecBmax = AddEdit("ecBmax", "0mm", xMax, 22, true);
  AddLabel("Label_b2", "Tab Width Range (b2)", x0, 52);
  auto* ecb2min = AddEdit("ecb2min", "0mm", xMin, 48, true);
  auto* ecb2max = AddEdit("ecb2max", "0mm", xMax, 48, true);
  AddLabel("Label_L", "Lead Length Range (L)", x0, 78);
  auto* ecLmin = AddEdit("ecLmin", "0mm", xMin, 74, true);
  auto* ecLmax = AddEdit("ecLmax", "0mm", xMax, 74, true);
  AddLabel("Label_E", "Lead Span Range (E)", x0, 104);
  auto* ecEmin = AddEdit("ecEmin", "0mm", xMin, 100, true);
  auto* ecEmax = AddEdit("ecEmax", "0mm", xMax, 100, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 130);
  auto* ecPitch = AddEdit("ecPitch", "0mm", xMin, 126, true);
  AddLabel("Label_Pitch1", "Overall Pitch (e1)", x0, 156);
  auto* ecPitch1 = AddEdit("ecPitch1", "0mm", xMin, 152, true);
  AddLabel("Label_Nref", "Number of leads (Including Tab)", x0, 182);
  auto* edNref = AddEdit("edNref", "4", xMin, 178, true);
  // Starts with an empty caption; ReadExtra and WriteExtra fill it in.
  Label_Nm = AddLabel("Label_Nm", "", x0, 210, 380);
  AddPicture("XPGroupBox11", "Image1", "SOT223_PACKAGE2_BITMAP", x0, 232, 380, 176);
  EndBuild();
  TFootprintGenerator_SOT223* g = &G;
  // pkg turns a pointer to a package field into a TFieldRef whose call returns
  // g->PackageDef()->*F. The reference is looked up anew on each call rather than held.
  auto pkg = [g](double TSOT223PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecBmin, pkg(&TSOT223PackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOT223PackageDefinition::Bmax));
  BindValue(ecLmin, pkg(&TSOT223PackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOT223PackageDefinition::Lmax));
  BindValue(ecPitch, pkg(&TSOT223PackageDefinition::Pitch));
  BindValue(ecPitch1, pkg(&TSOT223PackageDefinition::Pitch1));
  // The hook sits only on ecPitch1 but copies both Pitch and Pitch1 into the footprint's Pref and
  // P1ref, using Pitch as it stands in the package definition at that moment.
  AfterRead(ecPitch1, [g] {
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
    g->FootprintDef()->P1ref = g->PackageDef()->Pitch1;
  });
  BindValue(ecEmin, pkg(&TSOT223PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT223PackageDefinition::Emax));
  BindValue(ecb2min, pkg(&TSOT223PackageDefinition::b2min));
  BindValue(ecb2max, pkg(&TSOT223PackageDefinition::b2max));
  // Nref is an int32_t, so it is bound through a getter/setter pair instead of a double field
  // reference.
  BindWhole(
      edNref, [g] { return g->PackageDef()->Nref; }, [g](int32_t v) { g->PackageDef()->Nref = v; });
}

// ReadExtra and WriteExtra set the same caption, so it shows the current Nref and Pitch whichever
// way the values last moved.
void TFrame_SOT223Package2::ReadExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.PackageDef()->Pitch));
}

void TFrame_SOT223Package2::WriteExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.PackageDef()->Pitch));
}
