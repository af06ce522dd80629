// Controller of the package type "QFN-2ROW" (square QFN with two rows of terminals).
#pragma once
#include "FootprintGenerator_QFN2ROW.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_QFN2ROW : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 20; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_QFN2ROW>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_QFN2ROW& QFN2ROW() const { return static_cast<TFootprintGenerator_QFN2ROW&>(*Generator); }
};
