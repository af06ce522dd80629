// The DPAK family's ten wizard pages, one unit each: the package page with the pin count
// including the tab, the trimmed-pin grid and the tab designator, and the pin dimension page of
// its own; the others on the page kit with the family's departures. Registered when the module
// loads; calling again changes nothing.
#pragma once
#include <cstdint>

class TFootprintGenerator_DPAK;

// Pads of the footprint: the lead positions and the tab, less the trimmed ones.
int32_t DPAKPadCount(const TFootprintGenerator_DPAK& G);

void RegisterDPAKPages();

#include "Frame_DPAK_Package.h"
#include "Frame_DPAK_Package2.h"
#include "Frame_DPAK_HeelSpacing.h"
#include "Frame_DPAK_Fillets.h"
#include "Frame_DPAK_PackageCalc.h"
#include "Frame_DPAK_Tolerances.h"
#include "Frame_DPAK_FootprintCalc.h"
#include "Frame_DPAK_Silkscreen.h"
#include "Frame_DPAK_MechanicalCalc.h"
#include "Frame_DPAK_CompDetails.h"
