/*
 * Silkscreen page of the QFN wizard: the shared quad silkscreen page, given the QFN fields, the
 * R1R2 form and the no-lead silkscreen bitmap.
 */
#include "Frame_QFN_Silkscreen.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "QFNPages.h"

TFrame_QFNSilkscreen::TFrame_QFNSilkscreen(TFootprintGenerator_QFN& G)
    : TQuadSilkscreenPage(G, QFNFieldsOf(G), "TFrame_QFNSilkscreen", TForm::R1R2, "NOLEAD_SILKSCREEN_BITMAP") {}
