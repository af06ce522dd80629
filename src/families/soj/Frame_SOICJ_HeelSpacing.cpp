/*
 * Builds the SOJ heel-spacing page and puts the J-lead heel-spacing picture in Image2.
 */
#include "Frame_SOICJ_HeelSpacing.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJHeelSpacing::TFrame_SOICJHeelSpacing(TFootprintGenerator_SOICJ& G) : THeelSpacingPage(G, DualRowFieldsOf(G), "TFrame_SOICJHeelSpacing") {
  ShowPicture("Image2", "JLEAD_HEELSPACING_BITMAP");
}
