/*
 * Fillet goal page that binds five goal edits to package fields, alongside the density selector.
 */
#include "Frame_DPAK_Fillets.h"

#include "FootprintGenerator_DPAK.h"

// Each entry pairs an edit name and caption with the package field it shows. The heel and side
// goals of leads and tab have separate edits.
TFrame_DPAKFillets::TFrame_DPAKFillets(TFootprintGenerator_DPAK& G)
    : TSOTFilletsPage(G, "TFrame_DPAKFillets", SOTDensityLevel(G),
                      {{"ecJTmin", "Toe Fillet (JTMin)", PackageField(G, &TDPAKPackageDefinition::JTmin)},
                       {"ecJH1min", "Heel Fillet (JH1Min)", PackageField(G, &TDPAKPackageDefinition::JH1min)},
                       {"ecJH2Min", "Heel Fillet (JH2Min)", PackageField(G, &TDPAKPackageDefinition::JH2min)},
                       {"ecJS1min", "Side Fillet (JS1Min)", PackageField(G, &TDPAKPackageDefinition::JS1min)},
                       {"ecJS2Min", "Side Fillet (JS2Min)", PackageField(G, &TDPAKPackageDefinition::JS2min)}}) {}
