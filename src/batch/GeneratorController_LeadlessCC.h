// Controller of the package type "LCC" (leadless chip carrier).
#pragma once
#include "FootprintGenerator_LeadlessCC.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_LeadlessCC : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 8; }
  // Kept definitions typed for the leadless chip carrier generator.
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_LeadlessCC>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  // Casts Generator without a check, so it is only valid once CreateGenerator has stored a
  // leadless chip carrier generator.
  TFootprintGenerator_LeadlessCC& LCC() const { return static_cast<TFootprintGenerator_LeadlessCC&>(*Generator); }
};
