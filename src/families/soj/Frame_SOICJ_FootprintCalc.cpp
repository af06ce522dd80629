/*
 * Builds the SOJ pad and row-spacing page, reusing the SOIC footprint-calculation picture
 * resource.
 */
#include "Frame_SOICJ_FootprintCalc.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJFootprintCalc::TFrame_SOICJFootprintCalc(TFootprintGenerator_SOICJ& G) : TFootprintPage(G, DualRowFieldsOf(G), "TFrame_SOICJFootprintCalc", std::nullopt, "SOIC_2FOOTPRINTCALC_BITMAP") {}
