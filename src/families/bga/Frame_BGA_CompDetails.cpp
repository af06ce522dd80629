/*
 * Component details page of the BGA family: the shared details page, built over the BGA
 * generator's field set.
 */
#include "Frame_BGA_CompDetails.h"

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

TFrame_BGACompDetails::TFrame_BGACompDetails(TFootprintGenerator_BGA& G)
    : TCompDetailsPage(G, BGAFieldsOf(G), "TFrame_BGACompDetails") {}
