/*
 * Builds the DPAK component tolerance page: five edits bound to CH, CS1, CS2, CB and CB2 of the
 * package definition. The edit ecCB is bound to CB but captioned CB1 on screen.
 */
#include "Frame_DPAK_PackageCalc.h"

#include "FootprintGenerator_DPAK.h"

TFrame_DPAKPackageCalc::TFrame_DPAKPackageCalc(TFootprintGenerator_DPAK& G)
    : TSOTCompTolerancePage(G, "TFrame_DPAKPackageCalc",
                            {{"ecCH", "CH", PackageField(G, &TDPAKPackageDefinition::CH)},
                             {"ecCS1", "CS1", PackageField(G, &TDPAKPackageDefinition::CS1)},
                             {"ecCS2", "CS2", PackageField(G, &TDPAKPackageDefinition::CS2)},
                             {"ecCB", "CB1", PackageField(G, &TDPAKPackageDefinition::CB)},
                             {"ecCB2", "CB2", PackageField(G, &TDPAKPackageDefinition::CB2)}},
                            false, true) {}
