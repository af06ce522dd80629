#include "GeneratorController_CFP.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_CFP::CreateGenerator() { Generator = CreateGenerator_CFP("CFP", nullptr, nullptr); }

bool TGeneratorController_CFP::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TCFPPackageDefinition& P = *CFP().PackageDef();
  TCFPFootprintDefinition& F = *CFP().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "E1max", P.E1max, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadInteger(Messages, Package, "PinCount", P.Nref, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string AbsentPins = P.AbsentPins;
  ReadString(Messages, Package, "AbsentPins", AbsentPins, Result);
  // Without the column the formed leads follow the body width.
  P.CalculateDfandLf = true;
  ReadBoolean(Messages, Package, "CalculateDfandLf", P.CalculateDfandLf, Result);
  if (!P.CalculateDfandLf) {
    ReadReal(Messages, Package, "Dfmin", P.Dfmin, Result);
    ReadReal(Messages, Package, "Dfmax", P.Dfmax, Result);
    ReadReal(Messages, Package, "Lfmin", P.Lfmin, Result);
    ReadReal(Messages, Package, "Lfmax", P.Lfmax, Result);
  }

  // Batch defaults: every calculation on, the three drawings on.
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
  CFP().SetAbsentPins(AbsentPins);
  F.Pref = P.Pitch;
  F.Nref = P.Nref;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(20, "CFP", NewGeneratorController<TGeneratorController_CFP>);
