#include "SOT23Pages.h"

#include "FootprintGenerator_SOT23.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTreeList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {
const std::vector<std::string> kLocations = {"Top left", "Bottom left", "Right"};
const std::vector<std::string> kPackageTypes = {"SOT23 3-Lead", "SOT23 5-Lead", "SOT23 6-Lead"};
}  // namespace

std::string SOT23Picture(const TFootprintGenerator_SOT23& G, const std::string& Page) {
  return std::string(G.FootprintDef()->CompSubType == 0 ? "SOT23_3" : "SOT23_56") + Page + "_BITMAP";
}

// ---------------------------------------------------------------- package

TFrame_SOT23Package::TFrame_SOT23Package(TFootprintGenerator_SOT23& G)
    : TPackagePage(G, "TFrame_SOT23Package", true),
      PinOrder((BeginBuild(), *this), 8, 230, 300, 90, "Move selected Pad Designator up in list",
               "Move selected Pad Designator down in list"),
      SOT23_(G) {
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
  AddLabel("Label_PackageType", "Package Type", x0, 140);
  ComboBox_PackageType = AddCombo("ComboBox_PackageType", kPackageTypes, G.FootprintDef()->CompSubType, xMin, 136,
                                  190);
  Label_PinOrder = AddLabel("Label_PinOrder", "SOT23 3-Lead Pin Order", x0, 210);
  Bevel_PinOrder = new vcl::TBevel(this);
  Bevel_PinOrder->SetName("Bevel_PinOrder");
  Bevel_PinOrder->SetParent(this);
  Bevel_PinOrder->SetShape(vcl::TBevelShape::bsTopLine);
  Bevel_PinOrder->SetBounds(x0, 226, 380, 2);
  Image_Package = AddPicture("XPGroupBox11", "Image_Package", SOT23Picture(G, "PACKAGE"), PreviewLeft,
                             PreviewTop + PreviewSize + 6, PreviewSize, 150);
  EndBuild();
  // The list came first (its member is made before the body): keep it after the edits in tab order.
  PinOrder.TreeList->SetTabOrder(ControlCount() - 1);

  TFootprintGenerator_SOT23* g = &G;
  auto pkg = [g](double TSOT23PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecAmax, pkg(&TSOT23PackageDefinition::Amax));
  BindValue(ecA1Min, pkg(&TSOT23PackageDefinition::A1min));
  AfterRead(ecA1Min, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecE1min, pkg(&TSOT23PackageDefinition::E1min));
  BindValue(ecE1max, pkg(&TSOT23PackageDefinition::E1max));
  BindValue(ecDmin, pkg(&TSOT23PackageDefinition::Dmin));
  BindValue(ecDmax, pkg(&TSOT23PackageDefinition::Dmax));
  AddReadStep([this, g] {
    const auto d = PinOrder.Designators();
    if (d.size() != 3) return;
    g->PackageDef()->PinANumber = d[0];
    g->PackageDef()->PinBNumber = d[1];
    g->PackageDef()->PinCNumber = d[2];
  });
  SetComboOnChange(ComboBox_PackageType, [this](TObject*) { Guarded([this] { ComboBox_PackageTypeChange(); }); });
  PinOrder.OnMoved = [this] { Validate(); };
  ShowPinOrderControls();
}

void TFrame_SOT23Package::ShowPinOrderControls() {
  const bool three = ComboItemIndex(ComboBox_PackageType) == 0;
  PinOrder.SetVisible(three);
  Label_PinOrder->SetVisible(three);
  Bevel_PinOrder->SetVisible(three);
}

void TFrame_SOT23Package::ComboBox_PackageTypeChange() {
  const int index = ComboItemIndex(ComboBox_PackageType);
  ShowPinOrderControls();
  if (index >= 0) SOT23_.FootprintDef()->CompSubType = index;
  LoadImageFromResource(Image_Package, SOT23Picture(SOT23_, "PACKAGE"));
  static const int32_t counts[] = {3, 5, 6};
  if (index >= 0 && index < 3) SOT23_.PackageDef()->Nref = counts[index];
  Validate();
}

void TFrame_SOT23Package::BitBtn_UpClick() {
  if (PinOrder.Move(-1)) Validate();
}

void TFrame_SOT23Package::BitBtn_DownClick() {
  if (PinOrder.Move(+1)) Validate();
}

void TFrame_SOT23Package::WriteExtra() {
  // The list is filled before the type: a changed type validates the page, reading the list.
  const auto* pd = SOT23_.PackageDef();
  PinOrder.Fill(kLocations, {pd->PinANumber, pd->PinBNumber, pd->PinCNumber});
  SetComboItemIndex(ComboBox_PackageType, SOT23_.FootprintDef()->CompSubType);
  ShowPinOrderControls();
  PinOrder.Fill(kLocations, {pd->PinANumber, pd->PinBNumber, pd->PinCNumber});
  LoadImageFromResource(Image_Package, SOT23Picture(SOT23_, "PACKAGE"));
}

// ---------------------------------------------------------------- pin dimensions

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
  auto pkg = [g](double TSOT23PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecBmin, pkg(&TSOT23PackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOT23PackageDefinition::Bmax));
  BindValue(ecLmin, pkg(&TSOT23PackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOT23PackageDefinition::Lmax));
  BindValue(ecPitch, pkg(&TSOT23PackageDefinition::Pitch));
  BindValue(ecPitch1, pkg(&TSOT23PackageDefinition::Pitch1));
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
  LoadImageFromResource(Image_Package2, SOT23Picture(SOT23_, "PACKAGE2"));
}

// ---------------------------------------------------------------- the family's pages

void RegisterSOT23Pages() {
  SetFamilyPageFactory("SOT23", [](TFootprintGenerator& Generator, int32_t Index) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_SOT23*>(&Generator);
    if (!g) return nullptr;
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
#define FP(F) TFieldRef<double>([g]() -> double& { return g->FootprintDef()->F; })
    switch (Index) {
      case 0: return std::make_unique<TFrame_SOT23Package>(*g);
      case 1: return std::make_unique<TFrame_SOT23Package2>(*g);
      case 2:
        return NewSOTHeelSpacingPage(*g, "TFrame_SOT23HeelSpacing");
      case 3:
        return NewSOTFilletsPage(*g, "TFrame_SOT23Fillets");
      case 4:
        return NewSOTSpanTolerancePage(
            *g, "TFrame_SOT23PackageCalc",
            std::vector<TPageValue>{{"ecCB", "Tolerance on the width of the component leads", PKG(CB)}});
      case 5: return NewSOTTolerancesPage(*g, "TFrame_SOT23Tolerances", PKG(F), PKG(P), FP(CYExess));
      case 6:
        return std::make_unique<TSOTFootprintPage>(
            *g, "TFrame_SOT23FootprintCalc",
            std::vector<TPageValue>{{"ecFootprint_X", "X ", FP(Xmax)}, {"ecFootprint_Y", "Y", FP(Yref)}},
            std::vector<TPageValue>{{"ecFootprint_C", "C", FP(Cref)}},
            [g] { return FootprintLeadsHeading(g->PackageDef()->Nref, g->PackageDef()->Pitch); },
            [g] { return SOT23Picture(*g, "FOOTPRINTCALC"); }, "Image_FootprintCalc");
      case 7:
        return NewSOTSilkscreenPage(*g, "TFrame_SOT23Silkscreen", FP(R1ref), FP(R2ref), "ecFootprint_R1",
                                    "ecFootprint_R2", [g] { return SOT23Picture(*g, "SILKSCREEN"); },
                                    "Image_Silkscreen");
      case 8:
        return NewSOTMechanicalPage(*g, "TFrame_SOT23MechanicalCalc", FP(V1ref), FP(V2ref), FP(Aref), FP(Bref),
                                    [g] { return SOT23Picture(*g, "MECHANICALCALC"); }, "Image_MechanicalCalc");
      case 9: return NewSOTCompDetailsPage(*g, "TFrame_SOT23CompDetails", "ed");
      default: return nullptr;
    }
#undef PKG
#undef FP
  });
}

namespace {
const bool registered = (RegisterSOT23Pages(), true);
}
