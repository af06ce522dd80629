// Controller of the package type "SOT89".
#pragma once
#include "FootprintGenerator_SOT89.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_SOT89 : public TGeneratorController {
 public:
  void CreateGenerator() override;
  // Index 17 selects the SOT89 entries of the naming tables, though the registration order is 18.
  uint8_t PackageTypeIndex() const override { return 17; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_SOT89>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  // Assumes CreateGenerator has made a SOT89 generator; the cast is not checked.
  TFootprintGenerator_SOT89& SOT89() const { return static_cast<TFootprintGenerator_SOT89&>(*Generator); }
};
