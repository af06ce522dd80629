// Controller of the package type "SOT23" (3, 5 or 6 leads).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FootprintGenerator_SOT23.h"
#include "GeneratorController_BaseType.h"

// The "PinOrder" column of the SOT23 and SOT143/343 types: trimmed, split as comma text, and
// exactly Count whole numbers. Adds the rejecting error (code 0) and gives False otherwise.
bool ReadPinOrderNumbers(TMessageManager& Messages, const std::string& Text, size_t Count,
                         std::vector<int32_t>& Numbers);

class TGeneratorController_SOT23 : public TGeneratorController {
 public:
  void CreateGenerator() override;
  void FreeGenerator() override;
  uint8_t PackageTypeIndex() const override { return 11; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_SOT23>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

  // The items of the last "PinOrder" text read.
  std::vector<std::string> PinOrder;

 protected:
  TFootprintGenerator_SOT23& SOT23() const { return static_cast<TFootprintGenerator_SOT23&>(*Generator); }
};
