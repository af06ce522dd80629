/*
 * Builds the QFN mechanical page on the shared quad mechanical page with the QFN field set, in
 * TForm::Full mode and with the no-lead mechanical bitmap.
 */
#include "Frame_QFN_MechanicalCalc.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "QFNPages.h"

TFrame_QFNMechanicalCalc::TFrame_QFNMechanicalCalc(TFootprintGenerator_QFN& G)
    : TQuadMechanicalPage(G, QFNFieldsOf(G), "TFrame_QFNMechanicalCalc", TForm::Full, "NOLEAD_MECHANICAL_BITMAP") {}
