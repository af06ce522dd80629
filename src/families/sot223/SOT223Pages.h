// The SOT223 family's ten wizard pages, one unit each: overall and pin dimensions (with the
// lead count including the tab) of its own, the others on the page kit. Registered when the
// module loads; calling again changes nothing.
#pragma once

void RegisterSOT223Pages();

#include "Frame_SOT223_Package.h"
#include "Frame_SOT223_Package2.h"
#include "Frame_SOT223_HeelSpacing.h"
#include "Frame_SOT223_Fillets.h"
#include "Frame_SOT223_PackageCalc.h"
#include "Frame_SOT223_Tolerances.h"
#include "Frame_SOT223_FootprintCalc.h"
#include "Frame_SOT223_Silkscreen.h"
#include "Frame_SOT223_MechanicalCalc.h"
#include "Frame_SOT223_CompDetails.h"
