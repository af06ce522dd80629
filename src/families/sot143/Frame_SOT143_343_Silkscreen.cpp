/*
 * Builds the SOT143/343 silkscreen page from the shared silkscreen page, editing ecFootprint_R1
 * and ecFootprint_R2 under a fixed picture.
 */
#include "Frame_SOT143_343_Silkscreen.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343Silkscreen::TFrame_SOT143_343Silkscreen(TFootprintGenerator_SOT143_343& G)
    : TSOTSilkscreenPage(G, SOTFieldsOf(G), "TFrame_SOT143_343Silkscreen", "ecFootprint_R1", "ecFootprint_R2",
                         FixedPicture("SOT143_343_SILKSCREEN_BITMAP"), "Image_Silkscreen") {
  DoubleBuffered = false;
}
