/*
 * Builds the DPAK silkscreen page from the SOT one, naming its R1 and R2 edits and fixing its
 * picture.
 */
#include "Frame_DPAK_Silkscreen.h"

#include "FootprintGenerator_DPAK.h"

TFrame_DPAKSilkscreen::TFrame_DPAKSilkscreen(TFootprintGenerator_DPAK& G)
    : TSOTSilkscreenPage(G, SOTFieldsOf(G), "TFrame_DPAKSilkscreen", "ecFootprint_R1", "ecFootprint_R2",
                         FixedPicture("DPAK_SILKSCREEN_BITMAP"), "Image1") {}
