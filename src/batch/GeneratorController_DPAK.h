// Controller of the package type "TO" (the DPAK family: a lead row and one tab).
#pragma once
#include "FootprintGenerator_DPAK.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_DPAK : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 14; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_DPAK>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_DPAK& DPAK() const { return static_cast<TFootprintGenerator_DPAK&>(*Generator); }
  void WarnAboutTrimmedPinsNotOfThePackage(TMessageManager& Messages, const TPackage& Package);
};
