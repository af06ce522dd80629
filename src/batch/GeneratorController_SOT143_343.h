// Controller of the package type "SOT143_343" (four leads, one or two of them wide).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FootprintGenerator_SOT143_343.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_SOT143_343 : public TGeneratorController {
 public:
  void CreateGenerator() override;
  void FreeGenerator() override;
  uint8_t PackageTypeIndex() const override { return 12; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_SOT143_343>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

  // The items of the last "PinOrder" text read.
  std::vector<std::string> PinOrder;

 protected:
  TFootprintGenerator_SOT143_343& SOT143() const {
    return static_cast<TFootprintGenerator_SOT143_343&>(*Generator);
  }
};
