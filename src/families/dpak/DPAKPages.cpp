/*
 * Counts DPAK pads and registers the family's ten wizard pages once, when the module loads.
 */
#include "DPAKPages.h"

#include "FootprintGenerator_DPAK.h"
#include "Rt_Patternsmith.h"

// Adds one for the tab and removes each trimmed entry: the defaults, Nref 3 and TrimmedPins "2",
// give 3 + 1 - 1 = 3 pads.
int32_t DPAKPadCount(const TFootprintGenerator_DPAK& G) {
  const int64_t pads = static_cast<int64_t>(G.PackageDef()->Nref) + 1 -
                       static_cast<int64_t>(ParseCommaText(G.PackageDef()->TrimmedPins).size());
  return static_cast<int32_t>(pads);
}

void RegisterDPAKPages() {
  SetSOTPageFactory<TFootprintGenerator_DPAK, TFrame_DPAKPackage, TFrame_DPAKPackage2, TFrame_DPAKHeelSpacing,
                    TFrame_DPAKFillets, TFrame_DPAKPackageCalc, TFrame_DPAKTolerances, TFrame_DPAKFootprintCalc,
                    TFrame_DPAKSilkscreen, TFrame_DPAKMechanicalCalc, TFrame_DPAKCompDetails>("DPAK");
}

namespace {
const bool registered = (RegisterDPAKPages(), true);
}
