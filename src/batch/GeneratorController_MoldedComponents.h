// Controller of the package type "Molded Component" (molded capacitors, inductors, diodes).
#pragma once
#include "FootprintGenerator_MoldedComponents.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_MoldedComponents : public TGeneratorController {
 public:
  // Must run before ReadPackage, which reaches the definitions through Molded().
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 15; }
  // Kept definitions typed for the molded-component generator.
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_MoldedComponents>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  // Casts Generator without a check, so it is valid only after CreateGenerator has stored a
  // molded-component generator.
  TFootprintGenerator_MoldedComponents& Molded() const {
    return static_cast<TFootprintGenerator_MoldedComponents&>(*Generator);
  }
};
