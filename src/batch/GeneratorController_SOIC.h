// Controller of the package type "SOIC" (gull-wing, fixed 1.27 mm pitch).
#pragma once
#include "FootprintGenerator_SOIC.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_SOIC : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 0; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_SOIC>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_SOIC& SOIC() const { return static_cast<TFootprintGenerator_SOIC&>(*Generator); }
  // SOP reads its pitch from the row; SOIC has none.
  virtual bool HasPitchColumn() const { return false; }
};
