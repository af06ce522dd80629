/*
 * Builds the DPAK heel spacing page. It hands the SOT heel spacing page four edits bound to S1 and
 * S2 minimum and maximum in the package definition, with its picture. Only the S2 pair is marked
 * Signed.
 */
#include "Frame_DPAK_HeelSpacing.h"

#include "FootprintGenerator_DPAK.h"

TFrame_DPAKHeelSpacing::TFrame_DPAKHeelSpacing(TFootprintGenerator_DPAK& G)
    : TSOTHeelSpacingPage(G, "TFrame_DPAKHeelSpacing",
                          // The tab's heel lies beyond the opposite heels: S2 is negative for real parts.
                          {{"ecS1min", "S1 Minimum", PackageField(G, &TDPAKPackageDefinition::S1min)},
                           {"ecS1max", "S1 Maximum", PackageField(G, &TDPAKPackageDefinition::S1max)},
                           {"ecS2min", "S2 Minimum", PackageField(G, &TDPAKPackageDefinition::S2min), TValueRule::Signed},
                           {"ecS2max", "S2 Maximum", PackageField(G, &TDPAKPackageDefinition::S2max), TValueRule::Signed}},
                          "DPAK_HEELSPACING_BITMAP", true) {}
