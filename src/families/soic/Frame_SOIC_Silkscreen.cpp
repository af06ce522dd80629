#include "Frame_SOIC_Silkscreen.h"

#include "FootprintGenerator_SOIC.h"

TFrame_Silkscreen::TFrame_Silkscreen(TFootprintGenerator_SOIC& G) : TSilkscreenPage(G, DualRowFieldsOf(G), "TFrame_Silkscreen", "ecFootprint_R1", "ecFootprint_R2") {}
