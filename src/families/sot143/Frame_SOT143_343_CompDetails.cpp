/*
 * Component-details page for this family: the shared SOT page under this frame's name.
 */
#include "Frame_SOT143_343_CompDetails.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343CompDetails::TFrame_SOT143_343CompDetails(TFootprintGenerator_SOT143_343& G)
    : TSOTCompDetailsPage(G, "TFrame_SOT143_343CompDetails", "ed") {}
