/*
 * Registers SOIC's page factory and then SOP's own package-page factory when the module's statics
 * initialise. A generator of another family gets no page.
 */
#include "SOPPages.h"

#include "FootprintGenerator_SOP.h"
#include "Frame_SOP_Package.h"
#include "SOICPages.h"

void RegisterSOPPages() {
  RegisterSOICPages();
  TFootprintGenerator_SOP::SetPackagePageFactory([](TFootprintGenerator& Generator,
                                                    int32_t) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_SOP*>(&Generator);
    return g ? std::make_unique<TFrame_SOPPackage>(*g) : nullptr;
  });
}

namespace {
const bool registered = (RegisterSOPPages(), true);
}
