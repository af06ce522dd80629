/*
 * Builds the CFP footprint page from the dual-row template, leaving its optional argument empty.
 */
#include "Frame_CFP_FootprintCalc.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPFootprintCalc::TFrame_CFPFootprintCalc(TFootprintGenerator_CFP& G) : TFootprintPage(G, DualRowFieldsOf(G), "TFrame_CFPFootprintCalc", std::nullopt, "SOIC_2FOOTPRINTCALC_BITMAP") {}
