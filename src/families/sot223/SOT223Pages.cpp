/*
 * Registers the ten SOT223 page classes, in wizard order, with the SOT page factory under the key
 * "SOT223".
 */
#include "SOT223Pages.h"

#include "FootprintGenerator_SOT223.h"

void RegisterSOT223Pages() {
  SetSOTPageFactory<TFootprintGenerator_SOT223, TFrame_SOT223Package, TFrame_SOT223Package2, TFrame_SOT223HeelSpacing,
                    TFrame_SOT223Fillets, TFrame_SOT223PackageCalc, TFrame_SOT223Tolerances, TFrame_SOT223FootprintCalc,
                    TFrame_SOT223Silkscreen, TFrame_SOT223MechanicalCalc, TFrame_SOT223CompDetails>("SOT223");
}

namespace {
// Initialising this namespace-scope bool runs the registration during static initialisation,
// before any code asks for SOT223 pages.
const bool registered = (RegisterSOT223Pages(), true);
}
