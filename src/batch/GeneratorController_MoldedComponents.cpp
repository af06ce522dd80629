#include "GeneratorController_MoldedComponents.h"

#include "GeneratorControllerFactory.h"
#include "GeneratorController_Chip2PinSM.h"

void TGeneratorController_MoldedComponents::CreateGenerator() {
  Generator = CreateGenerator_MoldedComponents("Molded Component", nullptr, nullptr);
}

bool TGeneratorController_MoldedComponents::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TMoldedComponentsPackageDefinition& P = *Molded().PackageDef();
  TMoldedComponentsFootprintDefinition& F = *Molded().FootprintDef();
  bool Result = true;
  for (const auto& [Name, Field] : std::initializer_list<std::pair<const char*, double*>>{
           {"Tmin", &P.Tmin}, {"Tmax", &P.Tmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax}, {"Wmin", &P.Wmin},
           {"Wmax", &P.Wmax}, {"TWmin", &P.TWmin}, {"TWmax", &P.TWmax}, {"Amax", &P.Amax}})
    ReadReal(Messages, Package, Name, *Field, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string Type;
  ReadString(Messages, Package, "PackageType", Type, Result);
  const int32_t SubType = TwoTerminalBatch::PackageTypeIndexOf(
      Messages, Type, "CID", "Field \"PackageType\" is blank.  It must be C, I or D", "C, I or D");
  // The row ends here when the reader rejects the letter.
  if (SubType < 0) return false;
  F.CompSubType = SubType;
  F.Polarity.clear();
  std::string Pin;
  // Each branch checks its own column, and a failed check ends the row before the batch flags are
  // set.
  if (SubType == 2) {
    ReadString(Messages, Package, "Cathode", Pin, Result);
    if (!TwoTerminalBatch::CheckCathode(Messages, Pin)) return false;
  } else {
    ReadString(Messages, Package, "PositivePin", Pin, Result);
    if (!TwoTerminalBatch::CheckPositivePin(Messages, Pin)) return false;
  }
  F.Polarity = Pin;

  TwoTerminalBatch::SetBatchFlags(F);
  // The height comes straight from the "Amax" column, unlike the MELF controller.
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(
    16, "Molded Component", NewGeneratorController<TGeneratorController_MoldedComponents>);
