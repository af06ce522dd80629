/*
 * Builds the SOT223 fillet page, editing the density level and fillet goals.
 */
#include "Frame_SOT223_Fillets.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223Fillets::TFrame_SOT223Fillets(TFootprintGenerator_SOT223& G)
    : TSOTFilletsPage(G, "TFrame_SOT223Fillets", SOTDensityLevel(G), SOTFilletGoals(G)) {}
