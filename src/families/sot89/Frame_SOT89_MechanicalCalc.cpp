/*
 * Builds the SOT89 mechanical page on the shared mechanical page, using the fields from
 * SOTFieldsOf and a fixed picture whose control is renamed Image1.
 */
#include "Frame_SOT89_MechanicalCalc.h"

#include "FootprintGenerator_SOT89.h"

TFrame_SOT89MechanicalCalc::TFrame_SOT89MechanicalCalc(TFootprintGenerator_SOT89& G)
    : TSOTMechanicalPage(G, SOTFieldsOf(G), "TFrame_SOT89MechanicalCalc", FixedPicture("SOT89_MECHANICALCALC_BITMAP"),
                         "Image1") {}
