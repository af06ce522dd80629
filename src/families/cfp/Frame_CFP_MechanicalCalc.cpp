/*
 * Builds the CFP courtyard, outline and body page from the dual-row template.
 */
#include "Frame_CFP_MechanicalCalc.h"

#include "FootprintGenerator_CFP.h"

TFrame_CFPMechanicalCalc::TFrame_CFPMechanicalCalc(TFootprintGenerator_CFP& G) : TMechanicalPage(G, DualRowFieldsOf(G), "TFrame_CFPMechanicalCalc") {}
