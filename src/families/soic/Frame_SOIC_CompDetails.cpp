/*
 * Builds SOIC's name-and-description page from the shared page and dual-row fields.
 */
#include "Frame_SOIC_CompDetails.h"

#include "FootprintGenerator_SOIC.h"

TFrame_CompDetails::TFrame_CompDetails(TFootprintGenerator_SOIC& G) : TCompDetailsPage(G, DualRowFieldsOf(G), "TFrame_CompDetails") {}
