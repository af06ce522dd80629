/*
 * Builds the SOT23 footprint-dimensions page: X and Y edits bound to Xmax and Yref, a C edit bound
 * to Cref, and a heading and picture produced on demand. Both lambdas capture G by reference, so
 * the generator must outlive the page.
 */
#include "Frame_SOT23_FootprintCalc.h"

#include "FootprintGenerator_SOT23.h"
#include "SOT23Pages.h"

TFrame_SOT23FootprintCalc::TFrame_SOT23FootprintCalc(TFootprintGenerator_SOT23& G)
    : TSOTFootprintPage(
          G, "TFrame_SOT23FootprintCalc",
          {{"ecFootprint_X", "X ", FootprintField(G, &TSOT23FootprintDefinition::Xmax)},
           {"ecFootprint_Y", "Y", FootprintField(G, &TSOT23FootprintDefinition::Yref)}},
          {{"ecFootprint_C", "C", FootprintField(G, &TSOT23FootprintDefinition::Cref)}},
          [&G] { return FootprintLeadsHeading(G.PackageDef()->Nref, G.PackageDef()->Pitch); },
          [&G] { return SOT23Picture(G, "FOOTPRINTCALC"); }, "Image_FootprintCalc") {}
