/*
 * Builds the CFP footprint name and description page from the shared dual-row template.
 */
#include "Frame_CFP_CompDetails.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPCompDetails::TFrame_CFPCompDetails(TFootprintGenerator_CFP& G) : TCompDetailsPage(G, DualRowFieldsOf(G), "TFrame_CFPCompDetails") {}
