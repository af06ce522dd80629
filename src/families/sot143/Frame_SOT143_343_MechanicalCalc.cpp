/*
 * Mechanical page: the shared SOT page given this generator's fields, this frame's name and a
 * fixed picture.
 */
#include "Frame_SOT143_343_MechanicalCalc.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343MechanicalCalc::TFrame_SOT143_343MechanicalCalc(TFootprintGenerator_SOT143_343& G)
    : TSOTMechanicalPage(G, SOTFieldsOf(G), "TFrame_SOT143_343MechanicalCalc",
                         FixedPicture("SOT143_343_MECHANICALCALC_BITMAP"), "Image_MechanicalCalc") {}
