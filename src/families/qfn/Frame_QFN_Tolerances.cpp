/*
 * Tolerance page of the QFN wizard: the shared tolerances page, given the QFN field set and its
 * own frame name.
 */
#include "Frame_QFN_Tolerances.h"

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

TFrame_QFNTolerances::TFrame_QFNTolerances(TFootprintGenerator_QFN& G)
    : TTolerancesPage(G, QFNFieldsOf(G), "TFrame_QFNTolerances") {}
