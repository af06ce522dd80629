/*
 * Builds the SOT23 tolerance page on the family's shared field set.
 */
#include "Frame_SOT23_Tolerances.h"

#include "FootprintGenerator_SOT23.h"

TFrame_SOT23Tolerances::TFrame_SOT23Tolerances(TFootprintGenerator_SOT23& G)
    : TTolerancesPage(G, SOTFieldsOf(G), "TFrame_SOT23Tolerances") {}
