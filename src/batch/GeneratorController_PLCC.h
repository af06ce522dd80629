// Controller of the package type "PLCC" (square plastic leaded chip carrier, J leads).
#pragma once
#include "FootprintGenerator_PLCCsq.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_PLCCsq : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 13; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_PLCCsq>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_PLCCsq& PLCC() const { return static_cast<TFootprintGenerator_PLCCsq&>(*Generator); }
};
