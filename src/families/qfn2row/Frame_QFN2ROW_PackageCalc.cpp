/*
 * Builds the component tolerance page as the shared TCompTolerancePage over this family's fields.
 * It passes "ecCD" and three accessors for the package tolerances CD, CS and CB, each of which
 * fetches the definition anew on every call.
 */
#include "Frame_QFN2ROW_PackageCalc.h"

#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "QFN2ROWPages.h"

TFrame_QFN2ROWPackageCalc::TFrame_QFN2ROWPackageCalc(TFootprintGenerator_QFN2ROW& G)
    : TCompTolerancePage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWPackageCalc", "ecCD",
                         [g = &G]() -> double& { return g->PackageDef()->CD; },
                         [g = &G]() -> double& { return g->PackageDef()->CS; },
                         [g = &G]() -> double& { return g->PackageDef()->CB; }) {}
