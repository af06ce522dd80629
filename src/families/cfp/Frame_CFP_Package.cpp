/*
 * Builds CFP package page 1 from four labelled edits for height, standoff, body width and body
 * length, plus a picture. It then binds each edit to its field in the generator's package record.
 */
#include "Frame_CFP_Package.h"

#include "FootprintGenerator_CFP.h"
#include "XPEdits2.h"

TFrame_CFPPackage::TFrame_CFPPackage(TFootprintGenerator_CFP& G) : TPackagePage(G, "TFrame_CFPPackage", true) {
  // Labels sit in column x0 and edits in column x; rows are 26 apart, and each edit sits 4 above
  // its label.
  const int x0 = 8, x = 230;
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 30);
  ecAmax = AddEdit("ecAmax", "2.5mm", x, 26, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 56);
  ecA1Min = AddEdit("ecA1Min", "0mm", x, 52, true);
  AddLabel("LblMaxBodyWidth", "Maximum Body Width (E1)", x0, 82);
  ecE1max = AddEdit("ecE1max", "5.08mm", x, 78, true);
  AddLabel("LblMaxBodyLength", "Maximum Body Length (D)", x0, 108);
  ecDmax = AddEdit("ecDmax", "7.36mm", x, 104, true);
  AddPicture("XPGroupBox12", "Image1", "CFP_PACKAGE_PAGE_BITMAP", x0, 140, 300, 250);
  EndBuild();
  TFootprintGenerator_CFP* g = &G;
  // Each binding calls PackageDef on every access, so it reaches the record the generator holds at
  // that moment.
  BindValue(ecE1max, [g]() -> double& { return g->PackageDef()->E1max; });
  BindValue(ecDmax, [g]() -> double& { return g->PackageDef()->Dmax; });
  BindValue(ecAmax, [g]() -> double& { return g->PackageDef()->Amax; });
  // Once the height is read, the footprint record's Height is set to match it.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecA1Min, [g]() -> double& { return g->PackageDef()->A1min; });
}
