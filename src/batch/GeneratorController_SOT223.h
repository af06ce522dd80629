// Controller of the package type "SOT223" (a row of leads and a wide tab).
#pragma once
#include "FootprintGenerator_SOT223.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_SOT223 : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 10; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_SOT223>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_SOT223& SOT223() const { return static_cast<TFootprintGenerator_SOT223&>(*Generator); }
};
