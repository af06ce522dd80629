/*
 * Builds the second SOT23 package page: minimum and maximum edits for lead width, length and span,
 * single edits for pitch and overall pitch, a lead-count caption and a picture. Each edit is bound
 * to a package field through an accessor that looks the definition up again on every access.
 * ReadExtra and WriteExtra refresh the caption, and WriteExtra also reloads the picture.
 */
#include "Frame_SOT23_Package2.h"

#include "FootprintGenerator_SOT23.h"
#include "FootprintUtilities.h"
#include "SOT23Pages.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT23Package2::TFrame_SOT23Package2(TFootprintGenerator_SOT23& G)
    : TPackagePage(G, "TFrame_SOT23Package2", true), SOT23_(G) {
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_b", "Lead Width Range (b)", x0, 26);
  auto* ecBmin = AddEdit("ecBmin", "0mm", xMin, 22, true);
  auto* ecBmax = AddEdit("ecBmax", "0mm", xMax, 22, true);
  AddLabel("Label_L", "Lead Length Range (L)", x0, 52);
  auto* ecLmin = AddEdit("ecLmin", "0mm", xMin, 48, true);
  auto* ecLmax = AddEdit("ecLmax", "0mm", xMax, 48, true);
  AddLabel("Label_E", "Lead Span Range (E)", x0, 78);
  auto* ecEmin = AddEdit("ecEmin", "0mm", xMin, 74, true);
  auto* ecEmax = AddEdit("ecEmax", "0mm", xMax, 74, true);
  AddLabel("Label_Pitch", "Pitch (e)", x0, 104);
  auto* ecPitch = AddEdit("ecPitch", "0mm", xMin, 100, true);
  AddLabel("Label_Pitch1", "Overall Pitch (e1)", x0, 130);
  auto* ecPitch1 = AddEdit("ecPitch1", "0mm", xMin, 126, true);
  Label_Nm = AddLabel("Label_Nm", "", x0, 164, 380);
  Image_Package2 = AddPicture("XPGroupBox11", "Image_Package2", SOT23Picture(G, "PACKAGE2"), x0, 190, 300, 200);
  EndBuild();
  TFootprintGenerator_SOT23* g = &G;
  // Turns a member pointer into a field reference; &TSOT23PackageDefinition::Bmin yields an
  // accessor for g->PackageDef()->Bmin.
  auto pkg = [g](double TSOT23PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecBmin, pkg(&TSOT23PackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOT23PackageDefinition::Bmax));
  BindValue(ecLmin, pkg(&TSOT23PackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOT23PackageDefinition::Lmax));
  BindValue(ecPitch, pkg(&TSOT23PackageDefinition::Pitch));
  BindValue(ecPitch1, pkg(&TSOT23PackageDefinition::Pitch1));
  SetValueRule({ecPitch1}, TValueRule::Positive);
  // Runs after ecPitch1 is read, setting the footprint's Pref and P1ref to the package's two
  // pitches.
  AfterRead(ecPitch1, [g] {
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
    g->FootprintDef()->P1ref = g->PackageDef()->Pitch1;
  });
  BindValue(ecEmin, pkg(&TSOT23PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT23PackageDefinition::Emax));
}

void TFrame_SOT23Package2::ReadExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT23_.PackageDef()->Nref, SOT23_.PackageDef()->Pitch));
}

void TFrame_SOT23Package2::WriteExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT23_.PackageDef()->Nref, SOT23_.PackageDef()->Pitch));
  // The picture name follows CompSubType, which the first package page can change.
  LoadImageFromResource(Image_Package2, SOT23Picture(SOT23_, "PACKAGE2"));
}
