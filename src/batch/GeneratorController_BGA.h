// Controller of the package type "BGA" (ball grid array). A batch run leaves the stored BGA
// values alone.
#pragma once
#include "FootprintGenerator_BGA.h"
#include "GeneratorController_BaseType.h"

class TGeneratorController_BGA : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 9; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_BGA>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_BGA& BGA() const { return static_cast<TFootprintGenerator_BGA&>(*Generator); }
  void WarnAboutUnusedValues(TMessageManager& Messages, const TPackage& Package, bool ReadOk);
};
