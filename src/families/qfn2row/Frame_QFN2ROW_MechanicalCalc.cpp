/*
 * Builds the mechanical calculation page as the shared quad page. It hands that page this
 * generator's field accessors from QFN2ROWFieldsOf, the Full form and the bitmap resource to show.
 */
#include "Frame_QFN2ROW_MechanicalCalc.h"

#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "QFN2ROWPages.h"

TFrame_QFN2ROWMechanicalCalc::TFrame_QFN2ROWMechanicalCalc(TFootprintGenerator_QFN2ROW& G)
    : TQuadMechanicalPage(G, QFN2ROWFieldsOf(G), "TFrame_QFN2ROWMechanicalCalc", TForm::Full,
                          "QFN2ROW_MECHANICAL_BITMAP") {}
