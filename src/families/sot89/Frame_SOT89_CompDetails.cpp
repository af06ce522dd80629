/*
 * Builds the SOT89 component-details page on the shared SOT page, with its edits named from the
 * prefix "ec".
 */
#include "Frame_SOT89_CompDetails.h"

#include "FootprintGenerator_SOT89.h"

TFrame_SOT89CompDetails::TFrame_SOT89CompDetails(TFootprintGenerator_SOT89& G)
    : TSOTCompDetailsPage(G, "TFrame_SOT89CompDetails", "ec") {}
