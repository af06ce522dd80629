/*
 * Installs the factory that gives SOIC-family generators their wizard pages by index, in wizard
 * order from package data to name and description.
 */
#include "SOICPages.h"

#include <memory>

#include "FootprintGenerator_SOIC.h"
#include "Frame_SOIC_CompDetails.h"
#include "Frame_SOIC_Fillets.h"
#include "Frame_SOIC_FootprintCalc.h"
#include "Frame_SOIC_HeelSpacing.h"
#include "Frame_SOIC_MechanicalCalc.h"
#include "Frame_SOIC_Package.h"
#include "Frame_SOIC_Package2.h"
#include "Frame_SOIC_PackageCalc.h"
#include "Frame_SOIC_Silkscreen.h"
#include "Frame_SOIC_Tolerances.h"

void RegisterSOICPages() {
  TFootprintGenerator_SOIC::SetPageFactory([](TFootprintGenerator& Generator,
                                              int32_t Index) -> std::unique_ptr<TFamilyPage> {
    // A generator that is not derived from the SOIC generator gets no pages.
    auto* g = dynamic_cast<TFootprintGenerator_SOIC*>(&Generator);
    if (!g) return nullptr;
    switch (Index) {
      case 0: return std::make_unique<TFrame_SOICPackage>(*g);
      case 1: return std::make_unique<TFrame_SOICPackage2>(*g);
      case 2: return std::make_unique<TFrame_HeelSpacing>(*g);
      case 3: return std::make_unique<TFrame_Fillets>(*g);
      case 4: return std::make_unique<TFrame_PackageCalc>(*g);
      case 5: return std::make_unique<TFrame_Tolerances>(*g);
      case 6: return std::make_unique<TFrame_FootprintCalc>(*g);
      case 7: return std::make_unique<TFrame_Silkscreen>(*g);
      case 8: return std::make_unique<TFrame_MechanicalCalc>(*g);
      case 9: return std::make_unique<TFrame_CompDetails>(*g);
      // Any index outside 0 to 9 yields nullptr, meaning there is no such page.
      default: return nullptr;
    }
  });
}

namespace {
// Runs the registration during this file's static initialization; the comma operator yields true
// so the call can initialize a constant.
const bool registered = (RegisterSOICPages(), true);
}
