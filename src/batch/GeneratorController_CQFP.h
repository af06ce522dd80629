// Controller of the package type "CQFP" (ceramic quad flat pack, formed leads).
#pragma once
#include "FootprintGenerator_CQFP.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_CQFP : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 4; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_CQFP>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_CQFP& CQFP() const { return static_cast<TFootprintGenerator_CQFP&>(*Generator); }
};
