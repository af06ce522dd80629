// The BGA generator's six wizard pages: package, ball layout, pad diameter, silkscreen,
// mechanical and description. Registered when the module loads; calling RegisterBGAPages again
// changes nothing.
#pragma once
#include <array>
#include <cstdint>

#include "QuadPages.h"

namespace vcl {
class TUpDown;
}
class TFootprintGenerator_BGA;

void RegisterBGAPages();

TDualRowFields BGAFieldsOf(TFootprintGenerator_BGA& G);

// Rows x columns of the two texts, in 64 bits; a text that is no whole number counts 0.
int64_t BGAMaxBalls(const std::string& Rows, const std::string& Columns);

#include "Frame_BGA_Package.h"
#include "Frame_BGA_DrawingOptions.h"
#include "Frame_BGA_PadDimensions.h"
#include "Frame_BGA_Silkscreen.h"
#include "Frame_BGA_MechanicalCalc.h"
#include "Frame_BGA_CompDetails.h"
