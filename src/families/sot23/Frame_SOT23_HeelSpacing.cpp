/*
 * Builds the SOT23 heel-spacing page from the shared page, with the SOT heel range and a fixed
 * bitmap.
 */
#include "Frame_SOT23_HeelSpacing.h"

#include "FootprintGenerator_SOT23.h"

TFrame_SOT23HeelSpacing::TFrame_SOT23HeelSpacing(TFootprintGenerator_SOT23& G)
    : TSOTHeelSpacingPage(G, "TFrame_SOT23HeelSpacing", SOTHeelRange(G), "SOT23_HEELSPACING_BITMAP") {}
