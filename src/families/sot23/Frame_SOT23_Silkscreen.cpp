/*
 * Builds the SOT23 silkscreen page with two outline edits; the picture name comes from a callback,
 * so it follows the subtype at call time.
 */
#include "Frame_SOT23_Silkscreen.h"

#include "FootprintGenerator_SOT23.h"
#include "SOT23Pages.h"

TFrame_SOT23Silkscreen::TFrame_SOT23Silkscreen(TFootprintGenerator_SOT23& G)
    : TSOTSilkscreenPage(
          G, SOTFieldsOf(G), "TFrame_SOT23Silkscreen", "ecFootprint_R1", "ecFootprint_R2",
          [&G] { return SOT23Picture(G, "SILKSCREEN"); }, "Image_Silkscreen") {}
