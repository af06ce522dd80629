/*
 * Builds the CFP silkscreen page from the dual-row template, naming its edits ecR1 and ecR2.
 */
#include "Frame_CFP_Silkscreen.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPSilkscreen::TFrame_CFPSilkscreen(TFootprintGenerator_CFP& G) : TSilkscreenPage(G, DualRowFieldsOf(G), "TFrame_CFPSilkscreen", "ecR1", "ecR2") {}
