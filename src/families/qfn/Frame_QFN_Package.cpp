/*
 * Builds the QFN package page: min and max columns for the E and D body spans, a maximum-only
 * height A, a minimum-only standoff A1, and a pin-1 choice. The values are bound to the package
 * definition, while the pin-1 choice is bound to the footprint definition.
 */
#include "Frame_QFN_Package.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "QFNPages.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;

// Both accessors call PackageDef() or FootprintDef() at the moment they run, so the edits follow
// the definition the generator holds at that time.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TFrame_QFNPackage::TFrame_QFNPackage(TFootprintGenerator_QFN& G) : TQuadPackagePage(G, "TFrame_QFNPackage") {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblBodySpanE", "Body Span Range (E)", x0, 26);
  // xMin and xMax are the left edges of the Minimum and Maximum columns whose headings are placed
  // above.
  ecEmin = AddEdit("ecEmin", "0mm", xMin, 22, true);
  ecEmax = AddEdit("ecEmax", "0mm", xMax, 22, true);
  AddLabel("LblBodySpanD", "Body Span Range (D)", x0, 52);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 78);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 104);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 100, true);
  AddPin1Pair("Side of D", "Center of E", x0, 132);
  AddPicture("XPGroupBox12", "Image1", "QFN_PACKAGE_PAGE_BITMAP", x0, 184, 380, 230);
  EndBuild();
  TFootprintGenerator_QFN* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecEmin, PKG(Emin));
  BindValue(ecEmax, PKG(Emax));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  // The two pin-1 choices are stored as "S2" or "C1" in the footprint definition's Pin1.
  BindPin1(FP(Pin1), "S2", "C1");
}
