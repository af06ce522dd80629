// The SOT89 family's nine wizard pages, one unit each: overall dimensions with the reversed pin
// order and pin dimensions of its own, the others on the page kit (no heel spacing page).
// Registered when the module loads; calling again changes nothing.
#pragma once
#include <string>

// "This package has 3 leads and a pitch of %.2f".
std::string SOT89LeadsText(double Pitch);
// "The footprint has 3 leads and a pitch (P) of %.2fmm. You can modify here ...".
std::string SOT89FootprintHeading(double Pitch);

void RegisterSOT89Pages();

#include "Frame_SOT89_Package.h"
#include "Frame_SOT89_Package2.h"
#include "Frame_SOT89_Fillets.h"
#include "Frame_SOT89_PackageCalc.h"
#include "Frame_SOT89_Tolerances.h"
#include "Frame_SOT89_FootprintCalc.h"
#include "Frame_SOT89_Silkscreen.h"
#include "Frame_SOT89_MechanicalCalc.h"
#include "Frame_SOT89_CompDetails.h"
