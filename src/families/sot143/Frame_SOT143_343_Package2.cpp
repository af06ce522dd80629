/*
 * Builds the page for lead widths, lead length, span, pitch and secondary pitch, with each edit
 * bound to a package field. The two radios set CalculateSecondaryPitch, and ShowPitchChoice then
 * enables either the offset edit or the e1 edit according to SecondaryPitchFromOffset. Validate
 * saves the page, writes the resulting Pitch1 back into its edit and saves again, so e1 shows any
 * value worked out from the offset. WriteExtra sets the radios under Loading_, then hides the
 * pitch, offset and radio controls unless one large pin is chosen.
 */
#include "Frame_SOT143_343_Package2.h"

#include "FootprintGenerator_SOT143_343.h"
#include "FootprintUtilities.h"
#include "Rt_Util.h"
#include "SOT143_343Pages.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT143_343Package2::TFrame_SOT143_343Package2(TFootprintGenerator_SOT143_343& G)
    : TPackagePage(G, "TFrame_SOT143_343Package2", true), SOT_(G) {
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_b", "Thin Lead Width Range (b)", x0, 26);
  auto* ecBmin = AddEdit("ecBmin", "0mm", xMin, 22, true);
  auto* ecBmax = AddEdit("ecBmax", "0mm", xMax, 22, true);
  AddLabel("Label_b2", "Thick Lead Width Range (b2)", x0, 52);
  auto* ecb2min = AddEdit("ecb2min", "0mm", xMin, 48, true);
  auto* ecb2max = AddEdit("ecb2max", "0mm", xMax, 48, true);
  AddLabel("Label_L", "Lead Length Range (L)", x0, 78);
  auto* ecLmin = AddEdit("ecLmin", "0mm", xMin, 74, true);
  auto* ecLmax = AddEdit("ecLmax", "0mm", xMax, 74, true);
  AddLabel("Label_E", "Lead Span Range (E)", x0, 104);
  auto* ecEmin = AddEdit("ecEmin", "0mm", xMin, 100, true);
  auto* ecEmax = AddEdit("ecEmax", "0mm", xMax, 100, true);
  Label_Pitch = AddLabel("Label_Pitch", "Pitch (e)", x0, 134);
  ecPitch = AddEdit("ecPitch", "0mm", xMin, 130, true);
  RadioButton_UseSecondaryPitch =
      AddRadio("RadioButton_UseSecondaryPitch", "Secondary Pitch (e1)", x0, 160, true, 180);
  ecPitch1 = AddEdit("ecPitch1", "0mm", xMin, 158, true);
  RadioButton_CalculateSecondaryPitch =
      AddRadio("RadioButton_CalculateSecondaryPitch", "Pitch Offset (e2)", x0, 186, false, 180);
  ecPitchOffset = AddEdit("ecPitchOffset", "0mm", xMin, 184, false);
  Label_e1Calculation = AddLabel("Label_e1Calculation", "Calculate e1 by subtracting e2 from e.", x0, 212);
  Label_e1Calculation->SetVisible(false);
  Label_Nm = AddLabel("Label_Nm", "", x0, 236, 380);
  Image_Package2 = AddPicture("XPGroupBox11", "Image_Package2", "SOT143_343_1PACKAGE2_BITMAP", x0, 258, 300, 150);
  EndBuild();
  TFootprintGenerator_SOT143_343* g = &G;
  // Each binding calls PackageDef() whenever the field is reached, so it follows the current
  // definition object even after it is freed and created again.
  auto pkg = [g](double TSOT143_343PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecBmin, pkg(&TSOT143_343PackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOT143_343PackageDefinition::Bmax));
  BindValue(ecb2min, pkg(&TSOT143_343PackageDefinition::B2min));
  BindValue(ecb2max, pkg(&TSOT143_343PackageDefinition::B2max));
  BindValue(ecLmin, pkg(&TSOT143_343PackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOT143_343PackageDefinition::Lmax));
  BindValue(ecPitch, pkg(&TSOT143_343PackageDefinition::Pitch));
  BindValue(ecPitch1, pkg(&TSOT143_343PackageDefinition::Pitch1));
  // Once e1 is read, the footprint's pitch copies follow straight away, as Calculate would set
  // them.
  AfterRead(ecPitch1, [g] {
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
    g->FootprintDef()->P1ref = g->PackageDef()->Pitch1;
  });
  BindValue(ecEmin, pkg(&TSOT143_343PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT143_343PackageDefinition::Emax));
  BindValue(ecPitchOffset, pkg(&TSOT143_343PackageDefinition::E2));
  // e1 must be above zero and e2 zero or more; an e2 of 0 gives e1 equal to e.
  SetValueRule({ecPitch1}, TValueRule::Positive);
  SetValueRule({ecPitchOffset}, TValueRule::NotNegative);
  for (auto* r : {RadioButton_UseSecondaryPitch, RadioButton_CalculateSecondaryPitch})
    r->OnClick = [this](TObject*) { Guarded([this] { RadioButton_UseSecondaryPitchClick(); }); };
}

bool TFrame_SOT143_343Package2::Validate() {
  // The secondary pitch as Calculate leaves it (e - e2 where it is computed); a text that does
  // not read is refused, not written over.
  bool r = SaveToDefinition();
  // Example: e 1.90 and e2 0.20 leave Pitch1 at 1.70, which the e1 edit then shows. The second
  // save reads the edit back so that the control and the field agree.
  if (r) {
    ecPitch1->SetText(ValueText(SOT_.PackageDef()->Pitch1));
    r = SaveToDefinition();
  }
  // ShowPreview runs even when a save failed, after the message.
  if (!r) ShowInvalidDataMessage();
  ShowPreview();
  return r;
}

void TFrame_SOT143_343Package2::ReadExtra() {
  // The lead heading follows LandPitch, so with two large leads it shows e1 rather than e.
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.LandPitch()));
}

void TFrame_SOT143_343Package2::RadioButton_UseSecondaryPitchClick() {
  // Only the offset radio's state is stored; the handler runs for either radio.
  SOT_.FootprintDef()->CalculateSecondaryPitch = RadioButton_CalculateSecondaryPitch->Checked();
  ShowPitchChoice();
  // While WriteExtra sets the radios, the choice is shown but not validated.
  if (!Loading_) Validate();
}

void TFrame_SOT143_343Package2::ShowPitchChoice() {
  // With two large leads only e1 is shown, and typed: an offset chosen before is not used.
  const bool k = SOT_.SecondaryPitchFromOffset();
  // With one large lead and the offset chosen, e2 is editable and e1 is greyed out, showing the
  // value Validate writes into it.
  ecPitchOffset->SetEnabled(k);
  ecPitch1->SetEnabled(!k);
  Label_e1Calculation->SetVisible(k);
}

void TFrame_SOT143_343Package2::WriteExtra() {
  Loading_ = true;
  const bool k = SOT_.FootprintDef()->CalculateSecondaryPitch;
  (k ? RadioButton_CalculateSecondaryPitch : RadioButton_UseSecondaryPitch)->SetChecked(true);
  Loading_ = false;
  ShowPitchChoice();
  // With two large leads, e, e2 and both radios are hidden, leaving only e1; LargePinCount is set
  // by the package page's radios.
  const bool one = SOT_.PackageDef()->LargePinCount == 1;
  for (TControl* c : std::initializer_list<TControl*>{ecPitchOffset, Label_Pitch, ecPitch,
                                                      RadioButton_UseSecondaryPitch,
                                                      RadioButton_CalculateSecondaryPitch})
    c->SetVisible(one);
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.LandPitch()));
  // The picture is chosen from the generator's state through SOT143_343Picture, like the package
  // page's.
  LoadImageFromResource(Image_Package2, SOT143_343Picture(SOT_, "PACKAGE2"));
}
