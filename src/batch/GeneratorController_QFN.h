// Controller of the package type "QFN" (quad flat no-lead, optional power and ground bars).
#pragma once
#include "FootprintGenerator_QFN.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_QFN : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 6; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_QFN>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_QFN& QFN() const { return static_cast<TFootprintGenerator_QFN&>(*Generator); }
};
