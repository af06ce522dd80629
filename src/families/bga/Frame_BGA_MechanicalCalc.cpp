/*
 * Mechanical page of the BGA family: the shared quad mechanical page, given the BGA field set, the
 * full form and the BGA mechanical bitmap resource.
 */
#include "Frame_BGA_MechanicalCalc.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "FootprintGenerator_BGA.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "BGAPages.h"

TFrame_BGAMechanicalCalc::TFrame_BGAMechanicalCalc(TFootprintGenerator_BGA& G)
    : TQuadMechanicalPage(G, BGAFieldsOf(G), "TFrame_BGAMechanicalCalc", TForm::Full, "BGA_MECHANICAL_BITMAP") {}
