/*
 * Builds the SOT23 fillets page from the shared page, with its density level and fillet goals.
 */
#include "Frame_SOT23_Fillets.h"

#include "FootprintGenerator_SOT23.h"

TFrame_SOT23Fillets::TFrame_SOT23Fillets(TFootprintGenerator_SOT23& G)
    : TSOTFilletsPage(G, "TFrame_SOT23Fillets", SOTDensityLevel(G), SOTFilletGoals(G)) {}
