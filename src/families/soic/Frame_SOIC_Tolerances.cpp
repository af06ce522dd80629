#include "Frame_SOIC_Tolerances.h"

#include "FootprintGenerator_SOIC.h"

TFrame_Tolerances::TFrame_Tolerances(TFootprintGenerator_SOIC& G) : TTolerancesPage(G, DualRowFieldsOf(G), "TFrame_Tolerances") {}
