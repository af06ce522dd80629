/*
 * Builds the SOT143/343 component tolerance page, where the ecCB and ecCB2 span tolerance edits
 * are bound through PackageField to the package definition's CB and CB2 values.
 */
#include "Frame_SOT143_343_PackageCalc.h"

#include "FootprintGenerator_SOT143_343.h"

// The tolerance list pairs each edit name with its hint text and the package field it reads and
// writes.
TFrame_SOT143_343PackageCalc::TFrame_SOT143_343PackageCalc(TFootprintGenerator_SOT143_343& G)
    : TSOTCompTolerancePage(G, "TFrame_SOT143_343PackageCalc",
                            SOTSpanTolerances(G, {{"ecCB", "Tolerance on the width of the small leads",
                                                   PackageField(G, &TSOT143_343PackageDefinition::CB)},
                                                  {"ecCB2", "Tolerance on the width of the large leads",
                                                   PackageField(G, &TSOT143_343PackageDefinition::CB2)}})) {}
