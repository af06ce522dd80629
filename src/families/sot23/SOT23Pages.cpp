/*
 * Picks SOT23 bitmap names by variant and registers the family's ten page types under the key
 * "SOT23". The namespace-scope flag's initializer runs the registration while this unit's statics
 * are initialized.
 */
#include "SOT23Pages.h"

#include "FootprintGenerator_SOT23.h"

std::string SOT23Picture(const TFootprintGenerator_SOT23& G, const std::string& Page) {
  return std::string(G.FootprintDef()->CompSubType == 0 ? "SOT23_3" : "SOT23_56") + Page + "_BITMAP";
}

void RegisterSOT23Pages() {
  SetSOTPageFactory<TFootprintGenerator_SOT23, TFrame_SOT23Package, TFrame_SOT23Package2, TFrame_SOT23HeelSpacing,
                    TFrame_SOT23Fillets, TFrame_SOT23PackageCalc, TFrame_SOT23Tolerances, TFrame_SOT23FootprintCalc,
                    TFrame_SOT23Silkscreen, TFrame_SOT23MechanicalCalc, TFrame_SOT23CompDetails>("SOT23");
}

namespace {
const bool registered = (RegisterSOT23Pages(), true);
}
