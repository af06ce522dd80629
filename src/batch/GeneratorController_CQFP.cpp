#include "GeneratorController_CQFP.h"

#include "GeneratorControllerFactory.h"
#include "GeneratorController_BQFP.h"

void TGeneratorController_CQFP::CreateGenerator() { Generator = CreateGenerator_CQFP("CQFP", nullptr, nullptr); }

bool TGeneratorController_CQFP::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TCQFPPackageDefinition& P = *CQFP().PackageDef();
  TCQFPFootprintDefinition& F = *CQFP().FootprintDef();
  bool Result = true;
  for (auto [Name, Field] : {std::pair{"Bmin", &P.Bmin}, {"Bmax", &P.Bmax}, {"D1min", &P.D1min},
                             {"D1max", &P.D1max}, {"Amax", &P.Amax}, {"A1min", &P.A1min}})
    ReadReal(Messages, Package, Name, *Field, Result);
  ReadInteger(Messages, Package, "Nref", P.Nref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  if (!ReadSquareQuadPin1(Messages, Package, F.Pin1, Result)) return false;
  // The list has no columns for the formed leads: they follow the body, pitch and pin 1 as the
  // wizard computes them with its box ticked, whatever a wizard run left stored.
  SetSquareQuadBatchDefaults(P, F);
  F.CalculateDfandLf = true;
  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(7, "CQFP", NewGeneratorController<TGeneratorController_CQFP>);
