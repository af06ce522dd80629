/*
 * Builds the SOJ name-and-description page from the shared dual-row fields.
 */
#include "Frame_SOICJ_CompDetails.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJCompDetails::TFrame_SOICJCompDetails(TFootprintGenerator_SOICJ& G) : TCompDetailsPage(G, DualRowFieldsOf(G), "TFrame_SOICJCompDetails") {}
