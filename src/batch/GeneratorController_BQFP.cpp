/*
 * Reads a BQFP package row into the BQFP generator's package and footprint definitions, and
 * registers the controller with the factory when the program loads. ReadPackage reads the package
 * dimensions, count and pitch first, then checks Pin1, then applies the square-quad batch
 * defaults. Those defaults copy Nref, Pitch and Amax from the package into the footprint, so they
 * must follow the reads. The fillet group comes last because the defaults turn the fillet
 * calculation on, and a complete, readable group then turns it off.
 */
#include "GeneratorController_BQFP.h"

#include "GeneratorControllerFactory.h"

bool ReadSquareQuadPin1(TMessageManager& Messages, const TPackage& Package, std::string& Pin1, bool& Result) {
  Pin1.clear();
  if (!Package.ReadString(Messages, "Pin1", Pin1)) Result = false;
  if (SameTextNoCase(Pin1, "S") || SameTextNoCase(Pin1, "C")) {
    Pin1 = UpperCaseAscii(Pin1);
    return true;
  }
  Messages.AddError("Field \"Pin1\" is " + Quoted(Pin1) + ". It must be S or C", bmcInvalidFieldValue);
  return false;
}

void TGeneratorController_BQFP::CreateGenerator() { Generator = CreateGenerator_BQFP("BQFP", nullptr, nullptr); }

bool TGeneratorController_BQFP::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TBQFPPackageDefinition& P = *BQFP().PackageDef();
  TBQFPFootprintDefinition& F = *BQFP().FootprintDef();
  bool Result = true;
  for (auto [Name, Field] : {std::pair{"Bmin", &P.Bmin}, {"Bmax", &P.Bmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax},
                             {"Dmin", &P.Dmin}, {"Dmax", &P.Dmax}, {"D1min", &P.D1min}, {"D1max", &P.D1max},
                             {"Amax", &P.Amax}, {"A1min", &P.A1min}})
    ReadReal(Messages, Package, Name, *Field, Result);
  ReadInteger(Messages, Package, "Nref", P.Nref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // A bad Pin1 ends the read at once with False, so the defaults, density level and fillet goals
  // are not applied for this row.
  if (!ReadSquareQuadPin1(Messages, Package, F.Pin1, Result)) return false;
  SetSquareQuadBatchDefaults(P, F);
  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(6, "BQFP", NewGeneratorController<TGeneratorController_BQFP>);
