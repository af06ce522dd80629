#include "GeneratorController_PLCC.h"

#include "GeneratorControllerFactory.h"
#include "GeneratorController_BQFP.h"

void TGeneratorController_PLCCsq::CreateGenerator() {
  Generator = CreateGenerator_PLCCsq("PLCC", nullptr, nullptr);
}

bool TGeneratorController_PLCCsq::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TPLCCPackageDefinition& P = *PLCC().PackageDef();
  TPLCCFootprintDefinition& F = *PLCC().FootprintDef();
  bool Result = true;
  for (auto [Name, Field] : {std::pair{"Bmin", &P.Bmin}, {"Bmax", &P.Bmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax},
                             {"Dmin", &P.Dmin}, {"Dmax", &P.Dmax}, {"D1min", &P.D1min}, {"D1max", &P.D1max},
                             {"Amax", &P.Amax}, {"A1min", &P.A1min}})
    ReadReal(Messages, Package, Name, *Field, Result);
  ReadInteger(Messages, Package, "Nref", P.Nref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  if (!ReadSquareQuadPin1(Messages, Package, F.Pin1, Result)) return false;
  // The list has no columns for the other formulas' values (the thermal pad D2): the IPC
  // formulas hold, as in the wizard with its box ticked, whatever a wizard run left stored.
  SetSquareQuadBatchDefaults(P, F);
  F.CalculateUsingIPCFormula = true;
  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(8, "PLCC", NewGeneratorController<TGeneratorController_PLCCsq>);
