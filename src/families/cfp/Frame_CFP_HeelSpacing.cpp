/*
 * Builds the CFP heel-spacing page from the shared dual-row template.
 */
#include "Frame_CFP_HeelSpacing.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPHeelSpacing::TFrame_CFPHeelSpacing(TFootprintGenerator_CFP& G) : THeelSpacingPage(G, DualRowFieldsOf(G), "TFrame_CFPHeelSpacing") {}
