/*
 * Builds the QFN component-details page on the shared TCompDetailsPage, handing it the generator
 * and the QFN field set from QFNFieldsOf.
 */
#include "Frame_QFN_CompDetails.h"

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

TFrame_QFNCompDetails::TFrame_QFNCompDetails(TFootprintGenerator_QFN& G)
    : TCompDetailsPage(G, QFNFieldsOf(G), "TFrame_QFNCompDetails") {}
