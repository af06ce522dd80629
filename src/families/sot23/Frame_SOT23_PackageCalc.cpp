/*
 * Builds the SOT23 component-tolerance page from the family's span tolerance rows plus one row
 * editing the lead-width tolerance CB.
 */
#include "Frame_SOT23_PackageCalc.h"

#include "FootprintGenerator_SOT23.h"

TFrame_SOT23PackageCalc::TFrame_SOT23PackageCalc(TFootprintGenerator_SOT23& G)
    : TSOTCompTolerancePage(G, "TFrame_SOT23PackageCalc",
                            SOTSpanTolerances(G, {{"ecCB", "Tolerance on the width of the component leads",
                                                   PackageField(G, &TSOT23PackageDefinition::CB)}})) {}
