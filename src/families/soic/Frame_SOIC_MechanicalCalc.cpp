/*
 * Builds SOIC's mechanical page from the shared page and dual-row fields.
 */
#include "Frame_SOIC_MechanicalCalc.h"

#include "FootprintGenerator_SOIC.h"

TFrame_MechanicalCalc::TFrame_MechanicalCalc(TFootprintGenerator_SOIC& G) : TMechanicalPage(G, DualRowFieldsOf(G), "TFrame_MechanicalCalc") {}
