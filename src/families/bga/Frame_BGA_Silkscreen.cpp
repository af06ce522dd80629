/*
 * Builds the BGA silkscreen page from the shared quad silkscreen page. It supplies the BGA field
 * set from BGAFieldsOf, the R1R2 form, the BGA silkscreen bitmap and a true flag to the base page.
 */
#include "Frame_BGA_Silkscreen.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "FootprintGenerator_BGA.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "BGAPages.h"

TFrame_BGASilkscreen::TFrame_BGASilkscreen(TFootprintGenerator_BGA& G)
    : TQuadSilkscreenPage(G, BGAFieldsOf(G), "TFrame_BGASilkscreen", TForm::R1R2, "BGA_SILKSCREEN_BITMAP",
                          true) {}
