/*
 * Reads one precision wire-wound row into its generator's definitions after CreateGenerator has
 * made it. It reads nine dimension columns with a shared Result flag and a PositivePin column that
 * must pass its check or the row ends. It then sets the batch flags, takes the height from "Amax"
 * and reads the fillet group.
 */
#include "GeneratorController_PrecisionWireWound.h"

#include "GeneratorControllerFactory.h"
#include "GeneratorController_Chip2PinSM.h"

void TGeneratorController_PrecisionWireWound::CreateGenerator() {
  Generator = CreateGenerator_PrecisionWireWound("Precision Wire Wound", nullptr, nullptr);
}

bool TGeneratorController_PrecisionWireWound::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TPrecisionWireWoundPackageDefinition& P = *WireWound().PackageDef();
  TPrecisionWireWoundFootprintDefinition& F = *WireWound().FootprintDef();
  bool Result = true;
  for (const auto& [Name, Field] : std::initializer_list<std::pair<const char*, double*>>{
           {"Tmin", &P.Tmin}, {"Tmax", &P.Tmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax}, {"Wmin", &P.Wmin},
           {"Wmax", &P.Wmax}, {"TWmin", &P.TWmin}, {"TWmax", &P.TWmax}, {"Amax", &P.Amax}})
    ReadReal(Messages, Package, Name, *Field, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string Pin;
  ReadString(Messages, Package, "PositivePin", Pin, Result);
  // Checked before any flag is set; a rejected pin returns false at once, whatever Result holds.
  if (!TwoTerminalBatch::CheckPositivePin(Messages, Pin)) return false;
  F.Polarity = Pin;

  // Sets the flags before the fillet group reads CalculateFootprintValuesFromFillets.
  TwoTerminalBatch::SetBatchFlags(F);
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(
    19, "Precision Wire Wound", NewGeneratorController<TGeneratorController_PrecisionWireWound>);
