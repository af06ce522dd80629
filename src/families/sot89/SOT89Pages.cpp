#include "SOT89Pages.h"

#include <cstdio>

#include "FootprintGenerator_SOT89.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

std::string SOT89LeadsText(double Pitch) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "This package has 3 leads and a pitch of %.2f", Pitch);
  return buf;
}

TFrame_SOT89Package::TFrame_SOT89Package(TFootprintGenerator_SOT89& G)
    : TPackagePage(G, "TFrame_SOT89Package", true), SOT_(G) {
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_E", "Body Width Range (E)", x0, 26);
  auto* ecEmin = AddEdit("ecEmin", "0mm", xMin, 22, true);
  auto* ecEmax = AddEdit("ecEmax", "0mm", xMax, 22, true);
  AddLabel("Label_D", "Body Length Range (D)", x0, 52);
  auto* ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  auto* ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("Label_A", "Maximum Height (A)", x0, 78);
  auto* ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
  checkbox_ReversePins = AddCheckBox("checkbox_ReversePins", "Reverse Pin Order", x0, 108, false);
  AddPicture("XPGroupBox11", "Image1", "SOT89_PACKAGE_PAGE_BITMAP", x0, 140, 380, 260);
  EndBuild();
  TFootprintGenerator_SOT89* g = &G;
  auto pkg = [g](double TSOT89PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecEmin, pkg(&TSOT89PackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOT89PackageDefinition::Emax));
  BindValue(ecDmin, pkg(&TSOT89PackageDefinition::Dmin));
  BindValue(ecDmax, pkg(&TSOT89PackageDefinition::Dmax));
  BindValue(ecAmax, pkg(&TSOT89PackageDefinition::Amax));
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  checkbox_ReversePins->OnClick = [this](TObject*) { Guarded([this] { checkbox_ReversePinsClick(); }); };
}

void TFrame_SOT89Package::checkbox_ReversePinsClick() {
  SOT_.PackageDef()->ReversePins = checkbox_ReversePins->Checked();
  RunCalculate();
  ShowPreview();
}

void TFrame_SOT89Package::WriteExtra() { checkbox_ReversePins->SetChecked(SOT_.PackageDef()->ReversePins); }

TFrame_SOT89Package2::TFrame_SOT89Package2(TFootprintGenerator_SOT89& G)
    : TPackagePage(G, "TFrame_SOT89Package2", true), SOT_(G) {
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  TFootprintGenerator_SOT89* g = &G;
  auto pkg = [g](double TSOT89PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  const struct {
    const char* edit;
    const char* label;
    double TSOT89PackageDefinition::*min;
    double TSOT89PackageDefinition::*max;
  } ranges[] = {
      {"H", "Lead Span Range (H)", &TSOT89PackageDefinition::Hmin, &TSOT89PackageDefinition::Hmax},
      {"B", "Lead Width Range (B)", &TSOT89PackageDefinition::Bmin, &TSOT89PackageDefinition::Bmax},
      {"B1", "Center Lead Width Range (B1)", &TSOT89PackageDefinition::B1min, &TSOT89PackageDefinition::B1max},
      {"D1", "Tab Width Range (D1)", &TSOT89PackageDefinition::D1min, &TSOT89PackageDefinition::D1max},
      {"L", "Lead Length Range (L)", &TSOT89PackageDefinition::Lmin, &TSOT89PackageDefinition::Lmax},
      {"H1", "Tab Length Range (H1)", &TSOT89PackageDefinition::H1min, &TSOT89PackageDefinition::H1max},
  };
  int y = 4;
  std::vector<std::pair<ui::TXPEdit*, TFieldRef<double>>> binds;
  for (const auto& r : ranges) {
    const std::string e = r.edit;
    AddLabel("Label_" + e + "min", "Minimum", xMin, y);
    AddLabel("Label_" + e + "max", "Maximum", xMax, y);
    AddLabel("Label_" + e, r.label, x0, y + 22);
    binds.push_back({AddEdit("ec" + e + "min", "0mm", xMin, y + 18, true), pkg(r.min)});
    binds.push_back({AddEdit("ec" + e + "max", "0mm", xMax, y + 18, true), pkg(r.max)});
    y += 44;
  }
  AddLabel("Label_Pitch", "Pitch (e)", x0, y + 4);
  auto* ecPitch = AddEdit("ecPitch", "0mm", xMin, y, true);
  Label_Nm = AddLabel("Label_Nm", "Nm", x0, y + 30, 380);
  AddPicture("XPGroupBox11", "Image1", "SOT89_PACKAGE2_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();
  for (auto& [edit, field] : binds) BindValue(edit, field);
  BindValue(ecPitch, pkg(&TSOT89PackageDefinition::Pitch));
  AfterRead(ecPitch, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
}

void TFrame_SOT89Package2::ReadExtra() { Label_Nm->SetCaption(SOT89LeadsText(SOT_.PackageDef()->Pitch)); }

void TFrame_SOT89Package2::WriteExtra() { Label_Nm->SetCaption(SOT89LeadsText(SOT_.PackageDef()->Pitch)); }

void RegisterSOT89Pages() {
  SetFamilyPageFactory("SOT89", [](TFootprintGenerator& Generator, int32_t Index) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_SOT89*>(&Generator);
    if (!g) return nullptr;
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
#define FP(F) TFieldRef<double>([g]() -> double& { return g->FootprintDef()->F; })
    switch (Index) {
      case 0: return std::make_unique<TFrame_SOT89Package>(*g);
      case 1: return std::make_unique<TFrame_SOT89Package2>(*g);
      case 2:
        return std::make_unique<TSOTFilletsPage>(
            *g, "TFrame_SOT89Fillets", [g]() -> int32_t& { return g->PackageDef()->DensityLevel; },
            std::vector<TPageValue>{{"ecJTmin", "Toe Fillet (JT Min)", PKG(JTmin)},
                                    {"ecJHmin", "Heel Fillet (JH Min)", PKG(JHmin)},
                                    {"ecJS1min", "Side Fillet (JS1 Min)", PKG(JS1min)},
                                    {"ecJS2min", "Side Fillet (JS2 Min)", PKG(JS2min)},
                                    {"ecJS3min", "Side Fillet (JS3 Min)", PKG(JS3min)}});
      case 3:
        return std::make_unique<TSOTCompTolerancePage>(
            *g, "TFrame_SOT89PackageCalc",
            std::vector<TPageValue>{
                {"ecCH", "Tolerance on the overall width of the component, including leads", PKG(CH)},
                {"ecCL", "Tolerance on the length of component leads", PKG(CL)},
                {"ecCD1", "Tolerance on the width of the thermal pad", PKG(CD1)},
                {"ecCB", "Tolerance on the width of the component leads", PKG(CB)},
                {"ecCB1", "CB1", PKG(CB1)}});
      case 4: return NewSOTTolerancesPage(*g, "TFrame_SOT89Tolerances", PKG(F), PKG(P), FP(CYExess));
      case 5:
        return std::make_unique<TSOTFootprintPage>(
            *g, "TFrame_SOT89FootprintCalc",
            std::vector<TPageValue>{{"ecX1", "X1", FP(X1max)},
                                    {"ecX2", "X2", FP(X2max)},
                                    {"ecX3", "X3", FP(X3max)},
                                    {"ecY1", "Y1", FP(Y1ref)},
                                    {"ecY_X2", "Y2", FP(Y_X2)},
                                    {"ecY_X3", "Y3", FP(Y_X3)}},
            std::vector<TPageValue>{{"ecC1", "C1", FP(C1ref)}, {"ecC2", "C2", FP(C2ref)}},
            [g] {
              char buf[80];
              std::snprintf(buf, sizeof buf, "The footprint has 3 leads and a pitch (P) of %.2fmm",
                            g->FootprintDef()->Pref);
              return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
            },
            FixedPicture("SOT89_FOOTPRINTCALC_BITMAP"), "Image1");
      case 6:
        return NewSOTSilkscreenPage(*g, "TFrame_SOT89Silkscreen", FP(R1ref), FP(R2ref), "ecR1", "ecR2",
                                    FixedPicture("SOT89_SILKSCREEN_BITMAP"), "Image1");
      case 7:
        return NewSOTMechanicalPage(*g, "TFrame_SOT89MechanicalCalc", FP(V1ref), FP(V2ref), FP(Aref), FP(Bref),
                                    FixedPicture("SOT89_MECHANICALCALC_BITMAP"), "Image1");
      case 8: return NewSOTCompDetailsPage(*g, "TFrame_SOT89CompDetails", "ec");
      default: return nullptr;
    }
#undef PKG
#undef FP
  });
}

namespace {
const bool registered = (RegisterSOT89Pages(), true);
}
