/*
 * Registers the CFP generator's page factory, which maps page indices 0 to 9 to the ten wizard
 * frames bound to that generator. A namespace-scope constant, initialised by calling
 * RegisterCFPPages, makes registration happen during static initialisation of this module. No
 * other call is needed.
 */
#include "CFPPages.h"

#include <memory>

#include "FootprintGenerator_CFP.h"
#include "Frame_CFP_CompDetails.h"
#include "Frame_CFP_Fillets.h"
#include "Frame_CFP_FootprintCalc.h"
#include "Frame_CFP_HeelSpacing.h"
#include "Frame_CFP_MechanicalCalc.h"
#include "Frame_CFP_Package.h"
#include "Frame_CFP_Package2.h"
#include "Frame_CFP_PackageCalc.h"
#include "Frame_CFP_Silkscreen.h"
#include "Frame_CFP_Tolerances.h"

void RegisterCFPPages() {
  TFootprintGenerator_CFP::SetPageFactory([](TFootprintGenerator& Generator,
                                             int32_t Index) -> std::unique_ptr<TFamilyPage> {
    // A generator of any other class gets no page, rather than a frame bound to the wrong type.
    auto* g = dynamic_cast<TFootprintGenerator_CFP*>(&Generator);
    if (!g) return nullptr;
    // The case order is the wizard's page order. Its ten cases match PageCount.
    switch (Index) {
      case 0: return std::make_unique<TFrame_CFPPackage>(*g);
      case 1: return std::make_unique<TFrame_CFPPackage2>(*g);
      case 2: return std::make_unique<TFrame_CFPHeelSpacing>(*g);
      case 3: return std::make_unique<TFrame_CFPFillets>(*g);
      case 4: return std::make_unique<TFrame_CFPPackageCalc>(*g);
      case 5: return std::make_unique<TFrame_CFPTolerances>(*g);
      case 6: return std::make_unique<TFrame_CFPFootprintCalc>(*g);
      case 7: return std::make_unique<TFrame_CFPSilkscreen>(*g);
      case 8: return std::make_unique<TFrame_CFPMechanicalCalc>(*g);
      case 9: return std::make_unique<TFrame_CFPCompDetails>(*g);
      default: return nullptr;
    }
  });
}

namespace {
// The comma operator runs the registration while the constant is initialised.
const bool registered = (RegisterCFPPages(), true);
}
