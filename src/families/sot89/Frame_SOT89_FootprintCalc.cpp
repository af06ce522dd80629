/*
 * Builds the SOT89 footprint page: six pad values (widths X1 to X3 and lengths Y1 to Y3) and two
 * spacings C1 and C2, each bound to a footprint-record field, under a heading that states the
 * record's pitch Pref, with a fixed picture.
 */
#include "Frame_SOT89_FootprintCalc.h"

#include "FootprintGenerator_SOT89.h"
#include "SOT89Pages.h"

// The heading lambda reads Pref each time the page is written, so a pitch entered on the second
// package page, which copies Pitch into Pref, shows up here. The lambda keeps a reference to G, so
// the generator must outlive the page. Pad entries get the shared Positive rule and C1 and C2 the
// NotNegative rule, unless an entry carries its own rule.
TFrame_SOT89FootprintCalc::TFrame_SOT89FootprintCalc(TFootprintGenerator_SOT89& G)
    : TSOTFootprintPage(
          G, "TFrame_SOT89FootprintCalc",
          {{"ecX1", "X1", FootprintField(G, &TSOT89FootprintDefinition::X1max)},
           {"ecX2", "X2", FootprintField(G, &TSOT89FootprintDefinition::X2max)},
           {"ecX3", "X3", FootprintField(G, &TSOT89FootprintDefinition::X3max)},
           {"ecY1", "Y1", FootprintField(G, &TSOT89FootprintDefinition::Y1ref)},
           {"ecY_X2", "Y2", FootprintField(G, &TSOT89FootprintDefinition::Y_X2)},
           {"ecY_X3", "Y3", FootprintField(G, &TSOT89FootprintDefinition::Y_X3)}},
          {{"ecC1", "C1", FootprintField(G, &TSOT89FootprintDefinition::C1ref)},
           {"ecC2", "C2", FootprintField(G, &TSOT89FootprintDefinition::C2ref)}},
          [&G] { return SOT89FootprintHeading(G.FootprintDef()->Pref); }, FixedPicture("SOT89_FOOTPRINTCALC_BITMAP"),
          "Image1") {}
