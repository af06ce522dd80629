/*
 * Reads a SOT89 row (body, lead and tab dimensions, density and optional pin reversal) into the
 * generator's package definition, sets the batch defaults, and copies the pitch and height to the
 * footprint. Five fillet minima are read, where SOT23 and SOT223 read three. The controller
 * registers as "SOT89" with order 18, and CreateGenerator must run first because SOT89()
 * dereferences the generator.
 */
#include "GeneratorController_SOT89.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_SOT89::CreateGenerator() { Generator = CreateGenerator_SOT89("SOT89", nullptr, nullptr); }

bool TGeneratorController_SOT89::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOT89PackageDefinition& P = *SOT89().PackageDef();
  TSOT89FootprintDefinition& F = *SOT89().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Hmin", P.Hmin, Result);
  ReadReal(Messages, Package, "Hmax", P.Hmax, Result);
  ReadReal(Messages, Package, "H1min", P.H1min, Result);
  ReadReal(Messages, Package, "H1max", P.H1max, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "B1min", P.B1min, Result);
  ReadReal(Messages, Package, "B1max", P.B1max, Result);
  ReadReal(Messages, Package, "Dmin", P.Dmin, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "D1min", P.D1min, Result);
  ReadReal(Messages, Package, "D1max", P.D1max, Result);
  ReadReal(Messages, Package, "Emin", P.Emin, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // Without the column the pins keep their usual order.
  P.ReversePins = false;
  ReadBoolean(Messages, Package, "ReversePins", P.ReversePins, Result);

  // Batch defaults: every calculation on, the three drawings on. Nref and A1min have no
  // column and keep their stored values.
  F.SetAllCalculationsAndDrawings();
  // Only the pitch and height are copied; unlike SOT23 and SOT223, the footprint's Nref is not set
  // here.
  F.Pref = P.Pitch;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  // The three side fillets JS1min to JS3min are separate columns for this type.
  ReadFilletGroup(Messages, Package,
                  {{"JTmin", &P.JTmin},
                   {"JHmin", &P.JHmin},
                   {"JS1min", &P.JS1min},
                   {"JS2min", &P.JS2min},
                   {"JS3min", &P.JS3min}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(18, "SOT89", NewGeneratorController<TGeneratorController_SOT89>);
