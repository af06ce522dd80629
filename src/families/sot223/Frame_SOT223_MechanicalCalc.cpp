/*
 * Builds the SOT223 courtyard, assembly and body page from the shared mechanical page, with a
 * fixed picture in Image3.
 */
#include "Frame_SOT223_MechanicalCalc.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223MechanicalCalc::TFrame_SOT223MechanicalCalc(TFootprintGenerator_SOT223& G)
    : TSOTMechanicalPage(G, SOTFieldsOf(G), "TFrame_SOT223MechanicalCalc", FixedPicture("SOT223_MECHANICALCALC_BITMAP"),
                         "Image3") {}
