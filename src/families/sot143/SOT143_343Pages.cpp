/*
 * Picks picture names for the SOT143/343 pages and registers the family's ten page classes under
 * the key "SOT143_343".
 */
#include "SOT143_343Pages.h"

#include "FootprintGenerator_SOT143_343.h"

std::string SOT143_343Picture(const TFootprintGenerator_SOT143_343& G, const std::string& Page) {
  // For example, one large pin and the Page value "_X" give "SOT143_343_1_X_BITMAP".
  return std::string(G.PackageDef()->LargePinCount == 1 ? "SOT143_343_1" : "SOT143_343_2") + Page + "_BITMAP";
}

void RegisterSOT143_343Pages() {
  SetSOTPageFactory<TFootprintGenerator_SOT143_343, TFrame_SOT143_343Package, TFrame_SOT143_343Package2,
                    TFrame_SOT143_343HeelSpacing, TFrame_SOT143_343Fillets, TFrame_SOT143_343PackageCalc,
                    TFrame_SOT143_343Tolerances, TFrame_SOT143_343FootprintCalc, TFrame_SOT143_343Silkscreen,
                    TFrame_SOT143_343MechanicalCalc, TFrame_SOT143_343CompDetails>("SOT143_343");
}

namespace {
// The comma expression runs the registration during static initialisation and stores true, so no
// caller has to invoke it.
const bool registered = (RegisterSOT143_343Pages(), true);
}
