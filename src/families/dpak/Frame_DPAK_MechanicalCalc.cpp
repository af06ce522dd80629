/*
 * Builds the DPAK courtyard, assembly and body page from the SOT mechanical page, the DPAK's
 * fields and a fixed picture.
 */
#include "Frame_DPAK_MechanicalCalc.h"

#include "FootprintGenerator_DPAK.h"

TFrame_DPAKMechanicalCalc::TFrame_DPAKMechanicalCalc(TFootprintGenerator_DPAK& G)
    : TSOTMechanicalPage(G, SOTFieldsOf(G), "TFrame_DPAKMechanicalCalc", FixedPicture("DPAK_MECHANICALCALC_BITMAP"),
                         "Image") {}
