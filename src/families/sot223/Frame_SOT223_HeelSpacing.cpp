/*
 * Builds the SOT223 heel spacing page from the generator's heel range, with a fixed picture.
 */
#include "Frame_SOT223_HeelSpacing.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223HeelSpacing::TFrame_SOT223HeelSpacing(TFootprintGenerator_SOT223& G)
    : TSOTHeelSpacingPage(G, "TFrame_SOT223HeelSpacing", SOTHeelRange(G), "SOT223_HEELSPACING_BITMAP") {}
