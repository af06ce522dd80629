/*
 * Builds the QFN fillets page on the shared TFilletsPage with the QFN field set, then switches its
 * pictures to the no-lead set.
 */
#include "Frame_QFN_Fillets.h"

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

TFrame_QFNFillets::TFrame_QFNFillets(TFootprintGenerator_QFN& G)
    : TFilletsPage(G, QFNFieldsOf(G), "TFrame_QFNFillets", false) {
  ShowFilletPictures("NOLEAD");
}
