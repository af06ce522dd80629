#include "SOT223Pages.h"

#include "FootprintGenerator_SOT223.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT223Package::TFrame_SOT223Package(TFootprintGenerator_SOT223& G)
    : TPackagePage(G, "TFrame_SOT223Package", true) {
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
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
  AddPicture("XPGroupBox11", "Image1", "SOT223_PACKAGE_PAGE_BITMAP", x0, 140, 380, 260);
  EndBuild();
  TFootprintGenerator_SOT223* g = &G;
  auto pkg = [g](double TSOT223PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecAmax, pkg(&TSOT223PackageDefinition::Amax));
  BindValue(ecA1Min, pkg(&TSOT223PackageDefinition::A1min));
  AfterRead(ecA1Min, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecE1min, pkg(&TSOT223PackageDefinition::E1min));
  BindValue(ecE1max, pkg(&TSOT223PackageDefinition::E1max));
  BindValue(ecDmin, pkg(&TSOT223PackageDefinition::Dmin));
  BindValue(ecDmax, pkg(&TSOT223PackageDefinition::Dmax));
}

TFrame_SOT223Package2::TFrame_SOT223Package2(TFootprintGenerator_SOT223& G)
    : TPackagePage(G, "TFrame_SOT223Package2", true), SOT_(G) {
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
  Label_Nm = AddLabel("Label_Nm", "", x0, 210, 380);
  AddPicture("XPGroupBox11", "Image1", "SOT223_PACKAGE2_BITMAP", x0, 232, 380, 176);
  EndBuild();
  TFootprintGenerator_SOT223* g = &G;
  auto pkg = [g](double TSOT223PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecBmin, pkg(&TSOT223PackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOT223PackageDefinition::Bmax));
  BindValue(ecLmin, pkg(&TSOT223PackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOT223PackageDefinition::Lmax));
  BindValue(ecPitch, pkg(&TSOT223PackageDefinition::Pitch));
  BindValue(ecPitch1, pkg(&TSOT223PackageDefinition::Pitch1));
  AfterRead(ecPitch1, [g] {
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
    g->FootprintDef()->P1ref = g->PackageDef()->Pitch1;
  });
  BindValue(ecEmin, pkg(&TSOT223PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT223PackageDefinition::Emax));
  BindValue(ecb2min, pkg(&TSOT223PackageDefinition::b2min));
  BindValue(ecb2max, pkg(&TSOT223PackageDefinition::b2max));
  BindWhole(
      edNref, [g] { return g->PackageDef()->Nref; }, [g](int32_t v) { g->PackageDef()->Nref = v; });
}

void TFrame_SOT223Package2::ReadExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.PackageDef()->Pitch));
}

void TFrame_SOT223Package2::WriteExtra() {
  Label_Nm->SetCaption(PackageLeadsText(SOT_.PackageDef()->Nref, SOT_.PackageDef()->Pitch));
}

void RegisterSOT223Pages() {
  SetFamilyPageFactory("SOT223", [](TFootprintGenerator& Generator, int32_t Index) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_SOT223*>(&Generator);
    if (!g) return nullptr;
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
#define FP(F) TFieldRef<double>([g]() -> double& { return g->FootprintDef()->F; })
    switch (Index) {
      case 0: return std::make_unique<TFrame_SOT223Package>(*g);
      case 1: return std::make_unique<TFrame_SOT223Package2>(*g);
      case 2:
        return NewSOTHeelSpacingPage(*g, "TFrame_SOT223HeelSpacing");
      case 3:
        return NewSOTFilletsPage(*g, "TFrame_SOT223Fillets");
      case 4:
        return NewSOTSpanTolerancePage(
            *g, "TFrame_SOT223PackageCalc",
            std::vector<TPageValue>{{"ecCB", "Tolerance on the width of the thin leads", PKG(CB)},
                                    {"ecCB2", "Tolerance on the width of the tab", PKG(CB2)}},
            true);
      case 5: return NewSOTTolerancesPage(*g, "TFrame_SOT223Tolerances", PKG(F), PKG(P), FP(CYExess));
      case 6:
        return std::make_unique<TSOTFootprintPage>(
            *g, "TFrame_SOT223FootprintCalc",
            std::vector<TPageValue>{{"ecFootprint_X", "X ", FP(Xmax)},
                                    {"ecFootprint_X2", "X2", FP(X2max)},
                                    {"ecFootprint_Y", "Y", FP(Yref)}},
            std::vector<TPageValue>{{"ecFootprint_C", "C", FP(Cref)}},
            [g] { return FootprintLeadsHeading(g->PackageDef()->Nref, g->PackageDef()->Pitch); },
            FixedPicture("SOT223_FOOTPRINTCALC_BITMAP"), "Image3");
      case 7: {
        auto page = NewSOTSilkscreenPage(*g, "TFrame_SOT223Silkscreen", FP(R1ref), FP(R2ref), "ecFootprint_R1",
                                         "ecFootprint_R2", FixedPicture("SOT223_SILKSCREEN_BITMAP"), "Image_Silkscreen");
        page->DoubleBuffered = false;
        return page;
      }
      case 8:
        return NewSOTMechanicalPage(*g, "TFrame_SOT223MechanicalCalc", FP(V1ref), FP(V2ref), FP(Aref), FP(Bref),
                                    FixedPicture("SOT223_MECHANICALCALC_BITMAP"), "Image3");
      case 9: return NewSOTCompDetailsPage(*g, "TFrame_SOT223CompDetails", "ed");
      default: return nullptr;
    }
#undef PKG
#undef FP
  });
}

namespace {
const bool registered = (RegisterSOT223Pages(), true);
}
