/*
 * Footprint page: edits X, X2 and Y are bound to Xmax, X2max and Yref, and edit C to Cref. Its
 * heading lambda reads Nref and LandPitch each time it is called, so the heading follows the
 * large-lead choice made after construction.
 */
#include "Frame_SOT143_343_FootprintCalc.h"

#include "FootprintGenerator_SOT143_343.h"

TFrame_SOT143_343FootprintCalc::TFrame_SOT143_343FootprintCalc(TFootprintGenerator_SOT143_343& G)
    : TSOTFootprintPage(
          G, "TFrame_SOT143_343FootprintCalc",
          {{"ecFootprint_X", "X ", FootprintField(G, &TSOT143_343FootprintDefinition::Xmax)},
           {"ecFootprint_X2", "X2", FootprintField(G, &TSOT143_343FootprintDefinition::X2max)},
           {"ecFootprint_Y", "Y", FootprintField(G, &TSOT143_343FootprintDefinition::Yref)}},
          {{"ecFootprint_C", "C", FootprintField(G, &TSOT143_343FootprintDefinition::Cref)}},
          [&G] { return FootprintLeadsHeading(G.PackageDef()->Nref, G.LandPitch()); },
          FixedPicture("SOT143_343_FOOTPRINTCALC_BITMAP"), "Image_FootprintCalc") {}
