// Controller of the package type "SOJ" (J-leads on two sides).
#pragma once
#include "FootprintGenerator_SOICJ.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_SOICJ : public TGeneratorController {
 public:
  void CreateGenerator() override;
  // Index 1 selects the SOJ entries of the naming tables, which differs from the registration
  // order 2.
  uint8_t PackageTypeIndex() const override { return 1; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_SOICJ>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  // Valid only after CreateGenerator; the cast is unchecked and assumes Generator holds that
  // generator type.
  TFootprintGenerator_SOICJ& SOICJ() const { return static_cast<TFootprintGenerator_SOICJ&>(*Generator); }
};
