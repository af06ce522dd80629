// Controller of the package type "MELF Component" (MELF diodes and resistors).
#pragma once
#include "FootprintGenerator_MELFComponents.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_MELFComponents : public TGeneratorController {
 public:
  // Must run before ReadPackage, which reaches the definitions through MELF().
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 16; }
  // Kept definitions typed for the MELF generator.
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_MELFComponents>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  // Casts Generator without a check, so it is valid only after CreateGenerator has stored a MELF
  // generator.
  TFootprintGenerator_MELFComponents& MELF() const {
    return static_cast<TFootprintGenerator_MELFComponents&>(*Generator);
  }
};
