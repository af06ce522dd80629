// The SOT23 family's ten wizard pages, one unit each: its own package and pin dimension pages,
// the others on the transistor page kit. Registered when the module loads; calling again
// changes nothing.
#pragma once
#include <string>

class TFootprintGenerator_SOT23;

// "SOT23_3" + Page for three leads, "SOT23_56" + Page otherwise, + "_BITMAP".
std::string SOT23Picture(const TFootprintGenerator_SOT23& G, const std::string& Page);

void RegisterSOT23Pages();

#include "Frame_SOT23_Package.h"
#include "Frame_SOT23_Package2.h"
#include "Frame_SOT23_HeelSpacing.h"
#include "Frame_SOT23_Fillets.h"
#include "Frame_SOT23_PackageCalc.h"
#include "Frame_SOT23_Tolerances.h"
#include "Frame_SOT23_FootprintCalc.h"
#include "Frame_SOT23_Silkscreen.h"
#include "Frame_SOT23_MechanicalCalc.h"
#include "Frame_SOT23_CompDetails.h"
