// Controller of the package type "QFP" (plastic quad flat pack, optional exposed pad).
#pragma once
#include "FootprintGenerator_QFP.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_QFP : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 3; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_QFP>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_QFP& QFP() const { return static_cast<TFootprintGenerator_QFP&>(*Generator); }
};
