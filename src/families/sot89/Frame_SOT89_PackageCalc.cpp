/*
 * Builds the SOT89 component-tolerance page with five tolerance edits, each bound to its
 * package-record field: overall width with leads, lead length, thermal pad width, lead width, and
 * CB1.
 */
#include "Frame_SOT89_PackageCalc.h"

#include "FootprintGenerator_SOT89.h"

// RoundOnLoad and ReloadOnlyWhenChecked are not passed, so the defaults declared for the shared
// page apply. Rows are 40 apart from y 124, so the fifth edit sits at y 284.
TFrame_SOT89PackageCalc::TFrame_SOT89PackageCalc(TFootprintGenerator_SOT89& G)
    : TSOTCompTolerancePage(
          G, "TFrame_SOT89PackageCalc",
          {{"ecCH", "Tolerance on the overall width of the component, including leads",
            PackageField(G, &TSOT89PackageDefinition::CH)},
           {"ecCL", "Tolerance on the length of component leads", PackageField(G, &TSOT89PackageDefinition::CL)},
           {"ecCD1", "Tolerance on the width of the thermal pad", PackageField(G, &TSOT89PackageDefinition::CD1)},
           {"ecCB", "Tolerance on the width of the component leads", PackageField(G, &TSOT89PackageDefinition::CB)},
           {"ecCB1", "CB1", PackageField(G, &TSOT89PackageDefinition::CB1)}}) {}
