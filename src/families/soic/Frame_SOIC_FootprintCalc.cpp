/*
 * Builds the SOIC pad-size page, handing the shared footprint page the thermal pad's accessors and
 * its two pictures.
 */
#include "Frame_SOIC_FootprintCalc.h"

#include "FootprintGenerator_SOIC.h"

namespace {
// Each accessor fetches the generator's current definitions on every call, so the page never keeps
// copies; Exists comes from the package, D2tref and E2tref from the footprint.
TFootprintPage::TThermalPad SOICThermalPad(TFootprintGenerator_SOIC& G) {
  TFootprintGenerator_SOIC* g = &G;
  TFootprintPage::TThermalPad t;
  t.Exists = [g]() -> bool& { return g->PackageDef()->ThermalPadExists; };
  t.D2tref = [g]() -> double& { return g->FootprintDef()->D2tref; };
  t.E2tref = [g]() -> double& { return g->FootprintDef()->E2tref; };
  t.PictureWith = "SOIC_1FOOTPRINTCALC_BITMAP";
  t.PictureWithout = "SOIC_2FOOTPRINTCALC_BITMAP";
  return t;
}
}  // namespace

TFrame_FootprintCalc::TFrame_FootprintCalc(TFootprintGenerator_SOIC& G)
    : TFootprintPage(G, DualRowFieldsOf(G), "TFrame_FootprintCalc",
SOICThermalPad(G),
                     "SOIC_2FOOTPRINTCALC_BITMAP") {}
