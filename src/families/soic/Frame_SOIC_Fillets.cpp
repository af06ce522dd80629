/*
 * Builds SOIC's fillet page from the shared page and dual-row fields.
 */
#include "Frame_SOIC_Fillets.h"

#include "FootprintGenerator_SOIC.h"

TFrame_Fillets::TFrame_Fillets(TFootprintGenerator_SOIC& G) : TFilletsPage(G, DualRowFieldsOf(G), "TFrame_Fillets", false) {}
