/*
 * Builds the SOT89 silkscreen page on the shared one, with edits named ecR1 and ecR2 and a fixed
 * picture whose control is renamed Image1.
 */
#include "Frame_SOT89_Silkscreen.h"

#include "FootprintGenerator_SOT89.h"

TFrame_SOT89Silkscreen::TFrame_SOT89Silkscreen(TFootprintGenerator_SOT89& G)
    : TSOTSilkscreenPage(G, SOTFieldsOf(G), "TFrame_SOT89Silkscreen", "ecR1", "ecR2",
                         FixedPicture("SOT89_SILKSCREEN_BITMAP"), "Image1") {}
