#include "Frame_SOT223_Package.h"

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
