// Controller of the package type "CFP" (ceramic dual flat pack, formed leads).
#pragma once
#include "FootprintGenerator_CFP.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_CFP : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 18; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_CFP>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_CFP& CFP() const { return static_cast<TFootprintGenerator_CFP&>(*Generator); }
};
