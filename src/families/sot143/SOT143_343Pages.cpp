#include "SOT143_343Pages.h"

#include "FootprintGenerator_SOT143_343.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTreeList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {
const std::vector<std::string> kLocations = {"Top left", "Bottom left", "Bottom right", "Top right"};
}  // namespace

std::string SOT143_343Picture(const TFootprintGenerator_SOT143_343& G, const std::string& Page) {
  return std::string(G.PackageDef()->LargePinCount == 1 ? "SOT143_343_1" : "SOT143_343_2") + Page + "_BITMAP";
}

// ---------------------------------------------------------------- package

TFrame_SOT143_343Package::TFrame_SOT143_343Package(TFootprintGenerator_SOT143_343& G)
    : TPackagePage(G, "TFrame_SOT143_343Package", true),
      PinOrder((BeginBuild(), *this), 8, 190, 300, 108, "Move selected 'Pad Designator' up in list",
               "Move selected 'Pad Designator' down in list"),
      SOT_(G) {
  const int x0 = 8, xMin = 200, xMax = 296;
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_E1", "Body Width Range (E1)", x0, 26);
  auto* ecE1min = AddEdit("ecE1min", "0mm", xMin, 22, true);
  auto* ecE1max = AddEdit("ecE1max", "0mm", xMax, 22, true);
  AddLabel("Label_D", "Body Length Range (D)", x0, 52);
  auto* ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  auto* ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("Label_A", "Maximum Height (A)", x0, 78);
  auto* ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
  AddLabel("Label_A1", "Minimum Standoff Height (A1)", x0, 104);
  auto* ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 100, true);
  AddLabel("Label_PackageType", "Package Type", x0, 136);
  ComboBox_PackageType = AddCombo("ComboBox_PackageType", {"SOT143", "SOT343"}, 0, xMin, 132, 190);
  AddLabel("Label_PinOrder", "Pin Order", x0, 170);
  AddLabel("Label_LargePinOptions", "Large Pin Options", x0, 306);
  RadioButton_SinglePinIsLarge = AddRadio("RadioButton_SinglePinIsLarge", "Single large pin", x0, 328, true, 130);
  ComboBox_SinglePinIsLarge = AddCombo("ComboBox_SinglePinIsLarge", kLocations, 0, 150, 326, 150);
  RadioButton_AandDIsLarge =
      AddRadio("RadioButton_AandDIsLarge", "Top left and top right pins are large", x0, 354, false, 300);
  Image_Package = AddPicture("XPGroupBox11", "Image_Package", "SOT143_343_1PACKAGE_BITMAP", PreviewLeft,
                             PreviewTop + PreviewSize + 6, PreviewSize, 150);
  EndBuild();
  PinOrder.TreeList->SetTabOrder(ControlCount() - 1);

  TFootprintGenerator_SOT143_343* g = &G;
  auto pkg = [g](double TSOT143_343PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecAmax, pkg(&TSOT143_343PackageDefinition::Amax));
  BindValue(ecA1Min, pkg(&TSOT143_343PackageDefinition::A1min));
  AfterRead(ecA1Min, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecE1min, pkg(&TSOT143_343PackageDefinition::E1min));
  BindValue(ecE1max, pkg(&TSOT143_343PackageDefinition::E1max));
  BindValue(ecDmin, pkg(&TSOT143_343PackageDefinition::Dmin));
  BindValue(ecDmax, pkg(&TSOT143_343PackageDefinition::Dmax));
  SetComboOnChange(ComboBox_PackageType, [this](TObject*) { Guarded([this] { ComboBox_PackageTypeChange(); }); });
  SetComboOnChange(ComboBox_SinglePinIsLarge, [this](TObject*) {
    Guarded([this] {
      if (!Loading_) Validate();
    });
  });
  for (auto* r : {RadioButton_SinglePinIsLarge, RadioButton_AandDIsLarge})
    r->OnClick = [this](TObject*) { Guarded([this] { RadioButton_SinglePinIsLargeClick(); }); };
  PinOrder.OnMoved = [this] { Validate(); };
}

// StorePinOptions: designators by row, then the large flags from the radios.
void TFrame_SOT143_343Package::ReadExtra() {
  auto* pd = SOT_.PackageDef();
  const auto d = PinOrder.Designators();
  if (d.size() == 4) {
    pd->PinANumber = d[0];
    pd->PinBNumber = d[1];
    pd->PinCNumber = d[2];
    pd->PinDNumber = d[3];
  }
  pd->PinAIsLarge = pd->PinBIsLarge = pd->PinCIsLarge = pd->PinDIsLarge = false;
  if (RadioButton_SinglePinIsLarge->Checked()) {
    switch (ComboItemIndex(ComboBox_SinglePinIsLarge)) {
      case 0: pd->PinAIsLarge = true; break;
      case 1: pd->PinBIsLarge = true; break;
      case 2: pd->PinCIsLarge = true; break;
      case 3: pd->PinDIsLarge = true; break;
      default: break;
    }
  } else if (RadioButton_AandDIsLarge->Checked()) {
    pd->PinAIsLarge = pd->PinDIsLarge = true;
  }
}

void TFrame_SOT143_343Package::WriteExtra() {
  // Every control is set before any of their handlers may validate the page: a handler reads
  // all of them.
  Loading_ = true;
  try {
    auto* pd = SOT_.PackageDef();
    SetComboItemIndex(ComboBox_PackageType, pd->CompSubType);
    PinOrder.Fill(kLocations, {pd->PinANumber, pd->PinBNumber, pd->PinCNumber, pd->PinDNumber});
    if (pd->LargePinCount == 1) {
      const bool flags[] = {pd->PinAIsLarge, pd->PinBIsLarge, pd->PinCIsLarge, pd->PinDIsLarge};
      for (int i = 0; i < 4; ++i)
        if (flags[i]) {
          SetComboItemIndex(ComboBox_SinglePinIsLarge, i);
          break;
        }
      RadioButton_SinglePinIsLarge->SetChecked(true);
    } else if (pd->PinAIsLarge && pd->PinDIsLarge) {
      RadioButton_AandDIsLarge->SetChecked(true);
    }
    ComboControl(ComboBox_SinglePinIsLarge)->SetEnabled(RadioButton_SinglePinIsLarge->Checked());
  } catch (...) {
    Loading_ = false;
    throw;
  }
  Loading_ = false;
  UpdatePackagePicture();
}

void TFrame_SOT143_343Package::UpdatePackagePicture() {
  LoadImageFromResource(Image_Package, SOT143_343Picture(SOT_, "PACKAGE"));
}

void TFrame_SOT143_343Package::RadioButton_SinglePinIsLargeClick() {
  const bool single = RadioButton_SinglePinIsLarge->Checked();
  ComboControl(ComboBox_SinglePinIsLarge)->SetEnabled(single);
  if (Loading_) return;
  SOT_.PackageDef()->LargePinCount = single ? 1 : 2;
  Validate();
  UpdatePackagePicture();
}

void TFrame_SOT143_343Package::ComboBox_PackageTypeChange() {
  if (Loading_) return;
  const int index = ComboItemIndex(ComboBox_PackageType);
  if (index >= 0) SOT_.PackageDef()->CompSubType = index;
  Validate();
}

void TFrame_SOT143_343Package::BitBtn_UpClick() {
  if (PinOrder.Move(-1)) Validate();
}

void TFrame_SOT143_343Package::BitBtn_DownClick() {
  if (PinOrder.Move(+1)) Validate();
}

// ---------------------------------------------------------------- pin dimensions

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
  AfterRead(ecPitch1, [g] {
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
    g->FootprintDef()->P1ref = g->PackageDef()->Pitch1;
  });
  BindValue(ecEmin, pkg(&TSOT143_343PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT143_343PackageDefinition::Emax));
  BindValue(ecPitchOffset, pkg(&TSOT143_343PackageDefinition::E2));
  for (auto* r : {RadioButton_UseSecondaryPitch, RadioButton_CalculateSecondaryPitch})
    r->OnClick = [this](TObject*) { Guarded([this] { RadioButton_UseSecondaryPitchClick(); }); };
}

bool TFrame_SOT143_343Package2::Validate() {
  SaveToDefinition();
  ecPitch1->SetText(ValueText(SOT_.PackageDef()->Pitch1));
  const bool r = SaveToDefinition();
  if (!r) ShowWarningDialog(InvalidPageDataMessage, PatternsmithCaption);
  ShowPreview();
  return r;
}

void TFrame_SOT143_343Package2::ReadExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.PackageDef()->Pitch));
}

void TFrame_SOT143_343Package2::RadioButton_UseSecondaryPitchClick() {
  const bool k = RadioButton_CalculateSecondaryPitch->Checked();
  ecPitchOffset->SetEnabled(k);
  ecPitch1->SetEnabled(!k);
  Label_e1Calculation->SetVisible(k);
  SOT_.FootprintDef()->CalculateSecondaryPitch = k;
  if (!Loading_) Validate();
}

void TFrame_SOT143_343Package2::WriteExtra() {
  Loading_ = true;
  const bool k = SOT_.FootprintDef()->CalculateSecondaryPitch;
  (k ? RadioButton_CalculateSecondaryPitch : RadioButton_UseSecondaryPitch)->SetChecked(true);
  Loading_ = false;
  ecPitchOffset->SetEnabled(k);
  ecPitch1->SetEnabled(!k);
  Label_e1Calculation->SetVisible(k);
  const bool one = SOT_.PackageDef()->LargePinCount == 1;
  for (TControl* c : std::initializer_list<TControl*>{ecPitchOffset, Label_Pitch, ecPitch,
                                                      RadioButton_UseSecondaryPitch,
                                                      RadioButton_CalculateSecondaryPitch})
    c->SetVisible(one);
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.PackageDef()->Pitch));
  LoadImageFromResource(Image_Package2, SOT143_343Picture(SOT_, "PACKAGE2"));
}

// ---------------------------------------------------------------- the family's pages

void RegisterSOT143_343Pages() {
  SetFamilyPageFactory("SOT143_343", [](TFootprintGenerator& Generator,
                                        int32_t Index) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_SOT143_343*>(&Generator);
    if (!g) return nullptr;
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
#define FP(F) TFieldRef<double>([g]() -> double& { return g->FootprintDef()->F; })
    switch (Index) {
      case 0: return std::make_unique<TFrame_SOT143_343Package>(*g);
      case 1: return std::make_unique<TFrame_SOT143_343Package2>(*g);
      case 2:
        return NewSOTHeelSpacingPage(*g, "TFrame_SOT143_343HeelSpacing");
      case 3:
        return NewSOTFilletsPage(*g, "TFrame_SOT143_343Fillets");
      case 4:
        return NewSOTSpanTolerancePage(
            *g, "TFrame_SOT143_343PackageCalc",
            std::vector<TPageValue>{{"ecCB", "Tolerance on the width of the small leads", PKG(CB)},
                                    {"ecCB2", "Tolerance on the width of the large leads", PKG(CB2)}});
      case 5: return NewSOTTolerancesPage(*g, "TFrame_SOT143_343Tolerances", PKG(F), PKG(P), FP(CYExess));
      case 6:
        return std::make_unique<TSOTFootprintPage>(
            *g, "TFrame_SOT143_343FootprintCalc",
            std::vector<TPageValue>{{"ecFootprint_X", "X ", FP(Xmax)},
                                    {"ecFootprint_X2", "X2", FP(X2max)},
                                    {"ecFootprint_Y", "Y", FP(Yref)}},
            std::vector<TPageValue>{{"ecFootprint_C", "C", FP(Cref)}},
            [g] { return FootprintLeadsHeading(g->PackageDef()->Nref, g->PackageDef()->Pitch); },
            FixedPicture("SOT143_343_FOOTPRINTCALC_BITMAP"), "Image_FootprintCalc");
      case 7: {
        auto page = NewSOTSilkscreenPage(*g, "TFrame_SOT143_343Silkscreen", FP(R1ref), FP(R2ref), "ecFootprint_R1",
                                         "ecFootprint_R2", FixedPicture("SOT143_343_SILKSCREEN_BITMAP"), "Image_Silkscreen");
        page->DoubleBuffered = false;
        return page;
      }
      case 8:
        return NewSOTMechanicalPage(*g, "TFrame_SOT143_343MechanicalCalc", FP(V1ref), FP(V2ref), FP(Aref), FP(Bref),
                                    FixedPicture("SOT143_343_MECHANICALCALC_BITMAP"), "Image_MechanicalCalc");
      case 9: return NewSOTCompDetailsPage(*g, "TFrame_SOT143_343CompDetails", "ed");
      default: return nullptr;
    }
#undef PKG
#undef FP
  });
}

namespace {
const bool registered = (RegisterSOT143_343Pages(), true);
}
