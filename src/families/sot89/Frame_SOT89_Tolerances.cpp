/*
 * Builds the SOT89 tolerances page from the shared page and the fields of SOTFieldsOf.
 */
#include "Frame_SOT89_Tolerances.h"

#include "FootprintGenerator_SOT89.h"

TFrame_SOT89Tolerances::TFrame_SOT89Tolerances(TFootprintGenerator_SOT89& G)
    : TTolerancesPage(G, SOTFieldsOf(G), "TFrame_SOT89Tolerances") {}
