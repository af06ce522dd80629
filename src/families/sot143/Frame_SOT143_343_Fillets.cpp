/*
 * Fillets page: the shared SOT page given this generator's density level and fillet goals.
 */
#include "Frame_SOT143_343_Fillets.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343Fillets::TFrame_SOT143_343Fillets(TFootprintGenerator_SOT143_343& G)
    : TSOTFilletsPage(G, "TFrame_SOT143_343Fillets", SOTDensityLevel(G), SOTFilletGoals(G)) {}
