/*
 * Builds the SOJ silkscreen page over the R1 and R2 edits and shows its picture.
 */
#include "Frame_SOICJ_Silkscreen.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJSilkscreen::TFrame_SOICJSilkscreen(TFootprintGenerator_SOICJ& G) : TSilkscreenPage(G, DualRowFieldsOf(G), "TFrame_SOICJSilkscreen", "ecFootprint_R1", "ecFootprint_R2") {
  ShowPicture("imgSilkscreen", "SOICJ_SILKSCREEN_BITMAP");
}
