/*
 * Builds the CFP fillet page from the shared dual-row template, passing true as its last option.
 */
#include "Frame_CFP_Fillets.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPFillets::TFrame_CFPFillets(TFootprintGenerator_CFP& G) : TFilletsPage(G, DualRowFieldsOf(G), "TFrame_CFPFillets", true) {}
