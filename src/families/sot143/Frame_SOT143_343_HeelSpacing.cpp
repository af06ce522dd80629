/*
 * Heel spacing page: the shared SOT page given this generator's heel range and a bitmap resource
 * name.
 */
#include "Frame_SOT143_343_HeelSpacing.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343HeelSpacing::TFrame_SOT143_343HeelSpacing(TFootprintGenerator_SOT143_343& G)
    : TSOTHeelSpacingPage(G, "TFrame_SOT143_343HeelSpacing", SOTHeelRange(G), "SOT143_343_HEELSPACING_BITMAP") {}
