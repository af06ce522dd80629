// The QFN-2ROW generator's nine wizard pages (no silkscreen page). Registered when the module
// loads; calling RegisterQFN2ROWPages again changes nothing.
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

void RegisterQFN2ROWPages();

TDualRowFields QFN2ROWFieldsOf(TFootprintGenerator_QFN2ROW& G);

// The total pin count the package page leaves while the rows are calculated: the text's whole
// number (0 when it is none), below 32 gives 32, else down to a multiple of 8.
int32_t RoundedQFN2ROWPinCount(const std::string& Text);

#include "Frame_QFN2ROW_Package.h"
#include "Frame_QFN2ROW_Package2.h"
#include "Frame_QFN2ROW_HeelSpacing.h"
#include "Frame_QFN2ROW_Fillets.h"
#include "Frame_QFN2ROW_PackageCalc.h"
#include "Frame_QFN2ROW_Tolerances.h"
#include "Frame_QFN2ROW_FootprintCalc.h"
#include "Frame_QFN2ROW_MechanicalCalc.h"
#include "Frame_QFN2ROW_CompDetails.h"
