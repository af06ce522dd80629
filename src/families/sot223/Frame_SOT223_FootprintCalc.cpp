/*
 * Builds the SOT223 footprint page. X, X2 and Y edit the land sizes and C the row distance, all
 * bound to footprint fields, under a fixed picture.
 */
#include "Frame_SOT223_FootprintCalc.h"

#include "FootprintGenerator_SOT223.h"

// The heading lambda captures G by reference, so it reads Nref and Pitch when it is called, not at
// construction.
TFrame_SOT223FootprintCalc::TFrame_SOT223FootprintCalc(TFootprintGenerator_SOT223& G)
    : TSOTFootprintPage(
          G, "TFrame_SOT223FootprintCalc",
          {{"ecFootprint_X", "X ", FootprintField(G, &TSOT223FootprintDefinition::Xmax)},
           {"ecFootprint_X2", "X2", FootprintField(G, &TSOT223FootprintDefinition::X2max)},
           {"ecFootprint_Y", "Y", FootprintField(G, &TSOT223FootprintDefinition::Yref)}},
          {{"ecFootprint_C", "C", FootprintField(G, &TSOT223FootprintDefinition::Cref)}},
          [&G] { return FootprintLeadsHeading(G.PackageDef()->Nref, G.PackageDef()->Pitch); },
          FixedPicture("SOT223_FOOTPRINTCALC_BITMAP"), "Image3") {}
