#include "Frame_SOIC_PackageCalc.h"

#include "FootprintGenerator_SOIC.h"

#define PKG(F) [&G]() -> double& { return G.PackageDef()->F; }

TFrame_PackageCalc::TFrame_PackageCalc(TFootprintGenerator_SOIC& G) : TCompTolerancePage(G, DualRowFieldsOf(G), "TFrame_PackageCalc", "ecCH", PKG(CH), PKG(CS), PKG(CB)) {}
