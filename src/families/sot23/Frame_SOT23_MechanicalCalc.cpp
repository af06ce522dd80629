/*
 * Builds the SOT23 mechanical page, with its picture chosen on demand by a lambda that holds G by
 * reference.
 */
#include "Frame_SOT23_MechanicalCalc.h"

#include "FootprintGenerator_SOT23.h"
#include "SOT23Pages.h"

TFrame_SOT23MechanicalCalc::TFrame_SOT23MechanicalCalc(TFootprintGenerator_SOT23& G)
    : TSOTMechanicalPage(
          G, SOTFieldsOf(G), "TFrame_SOT23MechanicalCalc", [&G] { return SOT23Picture(G, "MECHANICALCALC"); },
          "Image_MechanicalCalc") {}
