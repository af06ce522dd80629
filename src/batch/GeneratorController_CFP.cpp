/*
 * Reads a CFP package row into the CFP generator's package definition, then hands the density and
 * absent-pins texts to the shared dual-row steps. The controller registers with the factory when
 * the program loads. FinishDualRowPackage copies Pitch, the pin count and Amax into the footprint,
 * so it must run after those reads.
 */
#include "GeneratorController_CFP.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_CFP::CreateGenerator() { Generator = CreateGenerator_CFP("CFP", nullptr, nullptr); }

bool TGeneratorController_CFP::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TCFPPackageDefinition& P = *CFP().PackageDef();
  bool Result = true;
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "E1max", P.E1max, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadInteger(Messages, Package, "PinCount", P.Nref, Result);
  // AbsentPins starts from the package's current value, so a failed read leaves it unchanged.
  std::string Density, AbsentPins = P.AbsentPins;
  ReadDensityAndAbsentPins(Messages, Package, Density, AbsentPins, Result);
  // Without the column the formed leads follow the body width.
  P.CalculateDfandLf = true;
  ReadBoolean(Messages, Package, "CalculateDfandLf", P.CalculateDfandLf, Result);
  // The formed-lead ranges are read only when the row turns the calculation off; otherwise they
  // are not read.
  if (!P.CalculateDfandLf) {
    ReadReal(Messages, Package, "Dfmin", P.Dfmin, Result);
    ReadReal(Messages, Package, "Dfmax", P.Dfmax, Result);
    ReadReal(Messages, Package, "Lfmin", P.Lfmin, Result);
    ReadReal(Messages, Package, "Lfmax", P.Lfmax, Result);
  }

  FinishDualRowPackage(Messages, Package, CFP(), Density, AbsentPins);
  return Result;
}

static const bool Known = AddKnownGeneratorController(20, "CFP", NewGeneratorController<TGeneratorController_CFP>);
