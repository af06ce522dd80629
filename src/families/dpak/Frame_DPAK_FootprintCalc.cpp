/*
 * Footprint dimension page for the two pad sizes and the two pad centres of the lead row and the
 * tab.
 */
#include "Frame_DPAK_FootprintCalc.h"

#include "DPAKPages.h"
#include "FootprintGenerator_DPAK.h"

// The first group holds pad widths and lengths, the second the centre distances. The heading
// lambda runs when called, so it follows the current pitch.
TFrame_DPAKFootprintCalc::TFrame_DPAKFootprintCalc(TFootprintGenerator_DPAK& G)
    : TSOTFootprintPage(
          G, "TFrame_DPAKFootprintCalc",
          {{"ecFootprint_X1", "X1", FootprintField(G, &TDPAKFootprintDefinition::X1max)},
           {"ecFootprint_Y1", "Y1", FootprintField(G, &TDPAKFootprintDefinition::Y1max)},
           {"ecFootprint_X2", "X2", FootprintField(G, &TDPAKFootprintDefinition::X2max)},
           {"ecFootprint_Y2", "Y2", FootprintField(G, &TDPAKFootprintDefinition::Y2max)}},
          {{"ecFootprint_C1", "C1", FootprintField(G, &TDPAKFootprintDefinition::C1ref)},
           {"ecFootprint_C2", "C2", FootprintField(G, &TDPAKFootprintDefinition::C2ref)}},
          [&G] { return FootprintHeading(DPAKPadCount(G), G.PackageDef()->Pitch); },
          FixedPicture("DPAK_FOOTPRINTCALC_BITMAP"), "Image1") {}
