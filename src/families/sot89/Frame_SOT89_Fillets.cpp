/*
 * Builds the SOT89 fillet page on the shared fillets page: five fillet goals (toe, heel and three
 * side goals), each bound to its package-record field, with the density level read and written
 * through the generator.
 */
#include "Frame_SOT89_Fillets.h"

#include "FootprintGenerator_SOT89.h"

// With five goals the shared page uses two columns, so JTmin and JHmin fill the first row, JS1min
// and JS2min the second, and JS3min sits alone in the third.
TFrame_SOT89Fillets::TFrame_SOT89Fillets(TFootprintGenerator_SOT89& G)
    : TSOTFilletsPage(G, "TFrame_SOT89Fillets", SOTDensityLevel(G),
                      {{"ecJTmin", "Toe Fillet (JT Min)", PackageField(G, &TSOT89PackageDefinition::JTmin)},
                       {"ecJHmin", "Heel Fillet (JH Min)", PackageField(G, &TSOT89PackageDefinition::JHmin)},
                       {"ecJS1min", "Side Fillet (JS1 Min)", PackageField(G, &TSOT89PackageDefinition::JS1min)},
                       {"ecJS2min", "Side Fillet (JS2 Min)", PackageField(G, &TSOT89PackageDefinition::JS2min)},
                       {"ecJS3min", "Side Fillet (JS3 Min)", PackageField(G, &TSOT89PackageDefinition::JS3min)}}) {}
