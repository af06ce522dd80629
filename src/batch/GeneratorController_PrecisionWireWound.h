// Controller of the package type "Precision Wire Wound" (precision wire-wound inductors).
#pragma once
#include "FootprintGenerator_PrecisionWireWound.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_PrecisionWireWound : public TGeneratorController {
 public:
  // Must run before ReadPackage, which reaches the definitions through WireWound().
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 19; }
  // Kept definitions typed for the precision wire-wound generator.
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_PrecisionWireWound>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  // Casts Generator without a check, so it is valid only after CreateGenerator has stored a
  // precision wire-wound generator.
  TFootprintGenerator_PrecisionWireWound& WireWound() const {
    return static_cast<TFootprintGenerator_PrecisionWireWound&>(*Generator);
  }
};
