// The SOT143/343 family's ten wizard pages, one unit each: its own package page (pin order,
// large leads, package type) and pin dimension page (secondary pitch), the others on the page
// kit. Registered when the module loads; calling again changes nothing.
#pragma once
#include <string>

class TFootprintGenerator_SOT143_343;

// "SOT143_343_1" + Page with one large lead, "SOT143_343_2" + Page otherwise, + "_BITMAP".
std::string SOT143_343Picture(const TFootprintGenerator_SOT143_343& G, const std::string& Page);

void RegisterSOT143_343Pages();

#include "Frame_SOT143_343_Package.h"
#include "Frame_SOT143_343_Package2.h"
#include "Frame_SOT143_343_HeelSpacing.h"
#include "Frame_SOT143_343_Fillets.h"
#include "Frame_SOT143_343_PackageCalc.h"
#include "Frame_SOT143_343_Tolerances.h"
#include "Frame_SOT143_343_FootprintCalc.h"
#include "Frame_SOT143_343_Silkscreen.h"
#include "Frame_SOT143_343_MechanicalCalc.h"
#include "Frame_SOT143_343_CompDetails.h"
