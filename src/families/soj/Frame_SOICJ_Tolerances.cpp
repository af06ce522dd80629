/*
 * Builds the SOJ page for fabrication, placement and courtyard-excess tolerances.
 */
#include "Frame_SOICJ_Tolerances.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJTolerances::TFrame_SOICJTolerances(TFootprintGenerator_SOICJ& G) : TTolerancesPage(G, DualRowFieldsOf(G), "TFrame_SOICJTolerances") {}
