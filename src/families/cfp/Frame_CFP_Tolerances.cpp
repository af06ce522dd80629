/*
 * Builds the CFP fabrication and placement tolerance page from the dual-row template.
 */
#include "Frame_CFP_Tolerances.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPTolerances::TFrame_CFPTolerances(TFootprintGenerator_CFP& G) : TTolerancesPage(G, DualRowFieldsOf(G), "TFrame_CFPTolerances") {}
