/*
 * Registers the factory that makes the SOJ wizard pages by index for a generator. The registration
 * runs during static initialisation through a namespace-scope constant.
 */
#include "SOICJPages.h"

#include <memory>

#include "FootprintGenerator_SOICJ.h"
#include "Frame_SOICJ_CompDetails.h"
#include "Frame_SOICJ_Fillets.h"
#include "Frame_SOICJ_FootprintCalc.h"
#include "Frame_SOICJ_HeelSpacing.h"
#include "Frame_SOICJ_MechanicalCalc.h"
#include "Frame_SOICJ_Package.h"
#include "Frame_SOICJ_PackageCalc.h"
#include "Frame_SOICJ_Silkscreen.h"
#include "Frame_SOICJ_Tolerances.h"

void RegisterSOICJPages() {
  TFootprintGenerator_SOICJ::SetPageFactory([](TFootprintGenerator& Generator,
                                               int32_t Index) -> std::unique_ptr<TFamilyPage> {
    // A generator of another family fails the cast and gets no page.
    auto* g = dynamic_cast<TFootprintGenerator_SOICJ*>(&Generator);
    if (!g) return nullptr;
    // Indices 0 to 8 match PageCount 9. Any other index yields null.
    switch (Index) {
      case 0: return std::make_unique<TFrame_SOICJPackage>(*g);
      case 1: return std::make_unique<TFrame_SOICJHeelSpacing>(*g);
      case 2: return std::make_unique<TFrame_SOICJFillets>(*g);
      case 3: return std::make_unique<TFrame_SOICJPackageCalc>(*g);
      case 4: return std::make_unique<TFrame_SOICJTolerances>(*g);
      case 5: return std::make_unique<TFrame_SOICJFootprintCalc>(*g);
      case 6: return std::make_unique<TFrame_SOICJSilkscreen>(*g);
      case 7: return std::make_unique<TFrame_SOICJMechanicalCalc>(*g);
      case 8: return std::make_unique<TFrame_SOICJCompDetails>(*g);
      default: return nullptr;
    }
  });
}

namespace {
// The comma operator runs the registration once, and the constant exists only to force that at
// static initialisation.
const bool registered = (RegisterSOICJPages(), true);
}
