// The 21 families of the wizard, in the order they are created and listed.
#include "PatternsmithGeneratorForm.h"

#include "FootprintGenerator_BGA.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_Chip2PinSM.h"
#include "FootprintGenerator_DPAK.h"
#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_MELFComponents.h"
#include "FootprintGenerator_MoldedComponents.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_PrecisionWireWound.h"
#include "FootprintGenerator_QFN.h"
#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintGenerator_QFP.h"
#include "FootprintGenerator_SOIC.h"
#include "FootprintGenerator_SOICJ.h"
#include "FootprintGenerator_SOP.h"
#include "FootprintGenerator_SOT143_343.h"
#include "FootprintGenerator_SOT223.h"
#include "FootprintGenerator_SOT23.h"
#include "FootprintGenerator_SOT89.h"

namespace {
// Entry<T> pairs the factory for generator class T with the prefix that family's options are
// stored under. T must be a type that TFootprintGenerator::CreateAs can instantiate, or the table
// fails to compile.
template <class T>
TPatternsmithGeneratorEntry Entry(const char* Prefix) {
  // The factory is the address of CreateAs<T>, so the table holds no generator objects, only a way
  // to make each one on demand.
  return {&TFootprintGenerator::CreateAs<T>, Prefix};
}
}  // namespace

// A prefix is not always the class's own name: the DPAK class is stored under "TO" and SOICJ under
// "SOJ". Changing a prefix therefore moves that family's stored values to a different key.
const std::vector<TPatternsmithGeneratorEntry>& PatternsmithGenerators() {
  // This is a function-local static, so it is built once on the first call with thread-safe
  // initialisation, and every caller shares the same 21 entries.
  static const std::vector<TPatternsmithGeneratorEntry> table = {
      Entry<TFootprintGenerator_BGA>("BGA"),
      Entry<TFootprintGenerator_BQFP>("BQFP"),
      Entry<TFootprintGenerator_CFP>("CFP"),
      Entry<TFootprintGenerator_Chip2PinSM>("Chip2PinSM"),
      Entry<TFootprintGenerator_CQFP>("CQFP"),
      Entry<TFootprintGenerator_DPAK>("TO"),
      Entry<TFootprintGenerator_LeadlessCC>("LCC"),
      Entry<TFootprintGenerator_MELFComponents>("MELF Component"),
      Entry<TFootprintGenerator_MoldedComponents>("Molded Component"),
      Entry<TFootprintGenerator_PLCCsq>("PLCC"),
      Entry<TFootprintGenerator_QFP>("QFP"),
      Entry<TFootprintGenerator_QFN>("QFN"),
      Entry<TFootprintGenerator_QFN2ROW>("QFN-2ROW"),
      Entry<TFootprintGenerator_SOIC>("SOIC"),
      Entry<TFootprintGenerator_SOICJ>("SOJ"),
      Entry<TFootprintGenerator_SOP>("SOP"),
      Entry<TFootprintGenerator_SOT143_343>("SOT143_343"),
      Entry<TFootprintGenerator_SOT223>("SOT223"),
      Entry<TFootprintGenerator_SOT23>("SOT23"),
      Entry<TFootprintGenerator_SOT89>("SOT89"),
      Entry<TFootprintGenerator_PrecisionWireWound>("Precision Wire Wound"),
  };
  // Returning a const reference is sound because the static lives until program exit.
  return table;
}
