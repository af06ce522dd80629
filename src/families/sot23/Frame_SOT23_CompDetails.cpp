/*
 * Builds the SOT23 component details page from the shared details page.
 */
#include "Frame_SOT23_CompDetails.h"

#include "FootprintGenerator_SOT23.h"

TFrame_SOT23CompDetails::TFrame_SOT23CompDetails(TFootprintGenerator_SOT23& G)
    : TSOTCompDetailsPage(G, "TFrame_SOT23CompDetails", "ed") {}
