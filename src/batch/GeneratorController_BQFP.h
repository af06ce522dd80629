// Controller of the package type "BQFP" (bumpered quad flat pack), and what the controllers of
// the square quad types (BQFP, CQFP, PLCC) share.
#pragma once
#include <string>

#include "FootprintGenerator_BQFP.h"
#include "GeneratorController_BaseType.h"

// Reads the column "Pin1" into Pin1 (emptied first). "S" and "C" are taken in either letter
// case and kept upper case, which is what the drawing and the name compare with; any other
// value is an error of the row (False).
bool ReadSquareQuadPin1(TMessageManager& Messages, const TPackage& Package, std::string& Pin1, bool& Result);

// The batch defaults of a square quad footprint: the eleven shared calculation switches and
// the three drawings on; the lead count, pitch and height copied from the package.
template <class TPackageDef, class TFootprintDef>
void SetSquareQuadBatchDefaults(const TPackageDef& P, TFootprintDef& F) {
  F.CalculateAssembly = true;
  F.CalculateComponentBody = true;
  F.CalculateCompTolerances = true;
  F.CalculateHeelSpacings = true;
  F.CalculateFootprintValuesFromFillets = true;
  F.CalculateDefaultTolerances = true;
  F.CalculateSilkscreen = true;
  F.CalculateCourtyard = true;
  F.CalculateCourtyardExcess = true;
  F.CalculateFootprint = true;
  F.CalculateFootprintNameAndDescription = true;
  F.AssemblyEnabled = true;
  F.CourtyardEnabled = true;
  F.ComponentBodyEnabled = true;
  F.Nref = P.Nref;
  F.Pref = P.Pitch;
  F.Height = P.Amax;
}

class TGeneratorController_BQFP : public TGeneratorController {
 public:
  void CreateGenerator() override;
  uint8_t PackageTypeIndex() const override { return 5; }
  std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const override {
    return NewKeptDefinitionsOf<TFootprintGenerator_BQFP>();
  }
  bool ReadPackage(TMessageManager& Messages, const TPackage& Package) override;

 protected:
  TFootprintGenerator_BQFP& BQFP() const { return static_cast<TFootprintGenerator_BQFP&>(*Generator); }
};
