/*
 * Builds the CFP component tolerance page, binding its tolerance edits to the package record's
 * CDf, CS and CB.
 */
#include "Frame_CFP_PackageCalc.h"

#include "FootprintGenerator_CFP.h"

#define PKG(F) [&G]() -> double& { return G.PackageDef()->F; }

TFrame_CFPPackageCalc::TFrame_CFPPackageCalc(TFootprintGenerator_CFP& G) : TCompTolerancePage(G, DualRowFieldsOf(G), "TFrame_CFPPackageCalc", "ecCDf", PKG(CDf), PKG(CS), PKG(CB)) {}
