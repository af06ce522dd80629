/*
 * Builds SOIC's heel-spacing page from the shared page and dual-row fields.
 */
#include "Frame_SOIC_HeelSpacing.h"

#include "FootprintGenerator_SOIC.h"

TFrame_HeelSpacing::TFrame_HeelSpacing(TFootprintGenerator_SOIC& G) : THeelSpacingPage(G, DualRowFieldsOf(G), "TFrame_HeelSpacing") {}
