/*
 * Builds the SOT223 silkscreen page from the shared silkscreen page, with R1/R2 edit names and a
 * fixed bitmap, and turns off double buffering.
 */
#include "Frame_SOT223_Silkscreen.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223Silkscreen::TFrame_SOT223Silkscreen(TFootprintGenerator_SOT223& G)
    : TSOTSilkscreenPage(G, SOTFieldsOf(G), "TFrame_SOT223Silkscreen", "ecFootprint_R1", "ecFootprint_R2",
                         FixedPicture("SOT223_SILKSCREEN_BITMAP"), "Image_Silkscreen") {
  DoubleBuffered = false;
}
