/*
 * Reads a SOT223 row into the generator's package definition, sets the batch defaults, and copies
 * the pin count, both pitches and the height into the footprint definition. The controller
 * registers as "SOT223" with order 12, and CreateGenerator must run first because ReadPackage
 * dereferences the generator.
 */
#include "GeneratorController_SOT223.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_SOT223::CreateGenerator() { Generator = CreateGenerator_SOT223("SOT223", nullptr, nullptr); }

bool TGeneratorController_SOT223::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOT223PackageDefinition& P = *SOT223().PackageDef();
  TSOT223FootprintDefinition& F = *SOT223().FootprintDef();
  bool Result = true;
  // The "B2min" and "B2max" columns fill the lowercase fields b2min and b2max.
  for (const auto& [Name, Field] : std::initializer_list<std::pair<const char*, double*>>{
           {"E1min", &P.E1min}, {"E1max", &P.E1max}, {"Dmin", &P.Dmin}, {"Dmax", &P.Dmax}, {"Bmin", &P.Bmin},
           {"Bmax", &P.Bmax}, {"B2min", &P.b2min}, {"B2max", &P.b2max}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax},
           {"Emin", &P.Emin}, {"Emax", &P.Emax}, {"Amax", &P.Amax}, {"A1min", &P.A1min}})
    ReadReal(Messages, Package, Name, *Field, Result);
  // Unlike the other types, the pin count comes from a column named "Nref".
  ReadInteger(Messages, Package, "Nref", P.Nref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  ReadReal(Messages, Package, "Pitch1", P.Pitch1, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);

  // Batch defaults: every calculation on, the three drawings on.
  F.SetAllCalculationsAndDrawings();
  // The footprint's reference values are copied only after the defaults are set, so they come from
  // this row.
  F.Nref = P.Nref;
  F.Pref = P.Pitch;
  F.P1ref = P.Pitch1;
  F.Height = P.Amax;

  // The density text is converted only after every column has been read.
  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(12, "SOT223", NewGeneratorController<TGeneratorController_SOT223>);
