/*
 * Reads one SOJ row (dimensions, pin count, pitch, density and absent pins) into the SOICJ
 * generator's package definition, and hands it to FinishDualRowPackage. The controller registers
 * as "SOJ" with order 2, and CreateGenerator must come first because SOICJ() dereferences the
 * generator.
 */
#include "GeneratorController_SOICJ.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_SOICJ::CreateGenerator() { Generator = CreateGenerator_SOICJ("SOJ", nullptr, nullptr); }

bool TGeneratorController_SOICJ::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOICJPackageDefinition& P = *SOICJ().PackageDef();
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
  // Unlike SOIC, the pitch is always a column here, and no thermal pad fields are read.
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  // AbsentPins begins as the stored list and Density starts empty before ReadDensityAndAbsentPins
  // fills them.
  std::string Density, AbsentPins = P.AbsentPins;
  ReadDensityAndAbsentPins(Messages, Package, Density, AbsentPins, Result);

  FinishDualRowPackage(Messages, Package, SOICJ(), Density, AbsentPins);
  return Result;
}

static const bool Known = AddKnownGeneratorController(2, "SOJ", NewGeneratorController<TGeneratorController_SOICJ>);
