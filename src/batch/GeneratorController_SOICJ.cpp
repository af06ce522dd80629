#include "GeneratorController_SOICJ.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_SOICJ::CreateGenerator() { Generator = CreateGenerator_SOICJ("SOJ", nullptr, nullptr); }

bool TGeneratorController_SOICJ::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOICJPackageDefinition& P = *SOICJ().PackageDef();
  TSOICJFootprintDefinition& F = *SOICJ().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Emin", P.Emin, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "E1max", P.E1max, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadInteger(Messages, Package, "PinCount", P.Nref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string AbsentPins = P.AbsentPins;
  ReadString(Messages, Package, "AbsentPins", AbsentPins, Result);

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
  SOICJ().SetAbsentPins(AbsentPins);
  F.Nref = P.Nref;
  F.Pref = P.Pitch;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(2, "SOJ", NewGeneratorController<TGeneratorController_SOICJ>);
