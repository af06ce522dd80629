/*
 * Builds the QFN heel-spacing page on the shared four-value quad page, with accessors for the
 * package's SE and SD minimum and maximum.
 */
#include "Frame_QFN_HeelSpacing.h"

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

// Each lambda re-reads PackageDef() when called, so the page follows the current package
// definition.
TFrame_QFNHeelSpacing::TFrame_QFNHeelSpacing(TFootprintGenerator_QFN& G)
    : TQuadHeelSpacing4Page(G, QFNFieldsOf(G), "TFrame_QFNHeelSpacing",
                            [g = &G]() -> double& { return g->PackageDef()->SEmin; },
                            [g = &G]() -> double& { return g->PackageDef()->SEmax; },
                            [g = &G]() -> double& { return g->PackageDef()->SDmin; },
                            [g = &G]() -> double& { return g->PackageDef()->SDmax; }, "QFN_HEELSPACING_BITMAP") {}
