/*
 * Builds the SOT143/343 tolerances page from the shared tolerances page and the generator's
 * fields.
 */
#include "Frame_SOT143_343_Tolerances.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343Tolerances::TFrame_SOT143_343Tolerances(TFootprintGenerator_SOT143_343& G)
    : TTolerancesPage(G, SOTFieldsOf(G), "TFrame_SOT143_343Tolerances") {}
