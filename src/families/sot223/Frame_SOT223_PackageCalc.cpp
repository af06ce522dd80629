/*
 * Sets up the SOT223 component-tolerance page: the shared span tolerances plus two edits bound to
 * the package fields CB (thin-lead width tolerance) and CB2 (tab width tolerance).
 */
#include "Frame_SOT223_PackageCalc.h"

#include "FootprintGenerator_SOT223.h"

TFrame_SOT223PackageCalc::TFrame_SOT223PackageCalc(TFootprintGenerator_SOT223& G)
    : TSOTCompTolerancePage(
          G, "TFrame_SOT223PackageCalc",
          SOTSpanTolerances(
              G, {{"ecCB", "Tolerance on the width of the thin leads", PackageField(G, &TSOT223PackageDefinition::CB)},
                  {"ecCB2", "Tolerance on the width of the tab", PackageField(G, &TSOT223PackageDefinition::CB2)}}),
          true) {}
