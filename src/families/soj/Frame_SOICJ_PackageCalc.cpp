/*
 * Builds the SOJ tolerance page. PKG makes accessors that reach CE, CS or CB through G on every
 * call.
 */
#include "Frame_SOICJ_PackageCalc.h"

#include "FootprintGenerator_SOICJ.h"

#define PKG(F) [&G]() -> double& { return G.PackageDef()->F; }

TFrame_SOICJPackageCalc::TFrame_SOICJPackageCalc(TFootprintGenerator_SOICJ& G) : TCompTolerancePage(G, DualRowFieldsOf(G), "TFrame_SOICJPackageCalc", "ecCE", PKG(CE), PKG(CS), PKG(CB)) {}
