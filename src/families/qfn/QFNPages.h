// The QFN generator's twelve wizard pages. Registered when the module loads; calling
// RegisterQFNPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

void RegisterQFNPages();

// The kit's fields of a QFN generator: the pitch on E stands for the pitch.
TDualRowFields QFNFieldsOf(TFootprintGenerator_QFN& G);

// "The footprint has N leads and a pitch (P) of X.XXmm", or "... and pitches (P) of X.XXmm and
// Y.YYmm" when the two pitches differ by 0.001 or more; then the page's sentence.
std::string QFNFootprintHeading(int32_t Leads, double PitchE, double PitchD);

#include "Frame_QFN_Package.h"
#include "Frame_QFN_Package2.h"
#include "Frame_QFN_Package3.h"
#include "Frame_QFN_HeelSpacing.h"
#include "Frame_QFN_Fillets.h"
#include "Frame_QFN_PackageCalc.h"
#include "Frame_QFN_Tolerances.h"
#include "Frame_QFN_FootprintCalc.h"
#include "Frame_QFN_FootprintCalc2.h"
#include "Frame_QFN_Silkscreen.h"
#include "Frame_QFN_MechanicalCalc.h"
#include "Frame_QFN_CompDetails.h"
