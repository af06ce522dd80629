/*
 * Component tolerance page of the QFN wizard: the shared five-tolerance quad page, given the QFN
 * field set, its frame name and the heel-spacing bitmap resource.
 */
#include "Frame_QFN_PackageCalc.h"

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

namespace {
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
}  // namespace

namespace {
// The accessors are passed in the order CE, CD, CSE, CSD, CB, and each one reads the current
// package definition when it is called.
TQuadCompTolerance5Page::TFields QFNTolerances(TFootprintGenerator_QFN* g) {
  return {PKG(CE), PKG(CD), PKG(CSE), PKG(CSD), PKG(CB)};
}
}  // namespace

TFrame_QFNPackageCalc::TFrame_QFNPackageCalc(TFootprintGenerator_QFN& G)
    : TQuadCompTolerance5Page(G, QFNFieldsOf(G), "TFrame_QFNPackageCalc", QFNTolerances(&G),
                              "QFN_HEELSPACING_BITMAP") {}
