/*
 * Builds the SOT223 component details page from the shared details page.
 */
#include "Frame_SOT223_CompDetails.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223CompDetails::TFrame_SOT223CompDetails(TFootprintGenerator_SOT223& G)
    : TSOTCompDetailsPage(G, "TFrame_SOT223CompDetails", "ed") {}
