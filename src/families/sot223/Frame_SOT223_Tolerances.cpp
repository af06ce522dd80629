/*
 * Builds the SOT223 IPC tolerances page from the shared tolerances page.
 */
#include "Frame_SOT223_Tolerances.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223Tolerances::TFrame_SOT223Tolerances(TFootprintGenerator_SOT223& G)
    : TTolerancesPage(G, SOTFieldsOf(G), "TFrame_SOT223Tolerances") {}
