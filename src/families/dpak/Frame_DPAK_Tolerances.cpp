/*
 * Builds the DPAK tolerances page from the tolerances page and the DPAK's fields.
 */
#include "Frame_DPAK_Tolerances.h"

#include "FootprintGenerator_DPAK.h"

TFrame_DPAKTolerances::TFrame_DPAKTolerances(TFootprintGenerator_DPAK& G)
    : TTolerancesPage(G, SOTFieldsOf(G), "TFrame_DPAKTolerances") {}
