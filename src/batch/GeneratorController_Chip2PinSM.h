// Controller of the package type "Chip2PinSM" (chip capacitors, inductors and resistors).
#pragma once
#include <string>

#include "FootprintGenerator_Chip2PinSM.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_Chip2PinSM : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 7; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_Chip2PinSM>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_Chip2PinSM& Chip() const { return static_cast<TFootprintGenerator_Chip2PinSM&>(*Generator); }
};

// What the two-terminal controllers share.
namespace TwoTerminalBatch {
// Every calculate flag and the three drawings on.
void SetBatchFlags(TSOTFamilyFootprintDefinition& F);
// "PositivePin": empty, "1" or "2"; anything else is the error of code 0 (False).
bool CheckPositivePin(TMessageManager& Messages, const std::string& Text);
// "Cathode": "1" or "2"; empty or anything else is the error of code 0 (False).
bool CheckCathode(TMessageManager& Messages, const std::string& Text);
// The "PackageType" text: the index of its letter in Letters, case ignored. A blank text adds
// BlankMessage, any other text the error naming it and the Allowed letters; both code 0 (-1).
int32_t PackageTypeIndexOf(TMessageManager& Messages, const std::string& Text, const std::string& Letters,
                           const std::string& BlankMessage, const std::string& Allowed);
}  // namespace TwoTerminalBatch
