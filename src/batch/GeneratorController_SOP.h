// Controller of the package type "SOP": the SOIC columns with a "Pitch" column.
#pragma once
#include "FootprintGenerator_SOP.h"
#include "GeneratorController_SOIC.h"

class TGeneratorController_SOP : public TGeneratorController_SOIC {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 2; }

 protected:
  bool HasPitchColumn() const override { return true; }
};
