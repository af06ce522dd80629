/*
 * Reads one package row into the SOIC generator's package definition and registers this controller
 * as "SOIC" with order 1. CreateGenerator must run before ReadPackage, because ReadPackage reaches
 * the definition through SOIC(), which dereferences Generator. The reads fill dimensions, pin
 * count, density, absent pins and an optional thermal pad, and then FinishDualRowPackage completes
 * the package. SOP inherits ReadPackage unchanged, and only HasPitchColumn decides whether the
 * pitch comes from the row or is fixed.
 */
#include "GeneratorController_SOIC.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_SOIC::CreateGenerator() { Generator = CreateGenerator_SOIC("SOIC", nullptr, nullptr); }

bool TGeneratorController_SOIC::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOICPackageDefinition& P = *SOIC().PackageDef();
  bool Result = true;
  ReadReal(Messages, Package, "Hmin", P.Hmin, Result);
  ReadReal(Messages, Package, "Hmax", P.Hmax, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadInteger(Messages, Package, "PinCount", P.Nref, Result);
  if (HasPitchColumn()) ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  // AbsentPins starts from the definition's current list, while Density starts empty, before both
  // are read together.
  std::string Density, AbsentPins = P.AbsentPins;
  ReadDensityAndAbsentPins(Messages, Package, Density, AbsentPins, Result);
  // Cleared first, so a row without the column gets no thermal pad rather than the previous
  // package's setting.
  P.ThermalPadExists = false;
  ReadBoolean(Messages, Package, "ThermalPadExists", P.ThermalPadExists, Result);
  // The four pad extents are read only when a pad exists; otherwise they keep their stored values.
  if (P.ThermalPadExists) {
    ReadReal(Messages, Package, "D2min", P.D2min, Result);
    ReadReal(Messages, Package, "D2max", P.D2max, Result);
    ReadReal(Messages, Package, "E2min", P.E2min, Result);
    ReadReal(Messages, Package, "E2max", P.E2max, Result);
  }

  // Without the column, the pitch is fixed at 1.27 and a warning records the column that was not
  // read.
  if (!HasPitchColumn()) {
    P.Pitch = 1.27;
    WarnAboutUnreadColumn(Messages, Package, "Pitch", P.Pitch,
                          "SOIC is 1.27 mm by definition (package type \"SOP\" takes other pitches); the footprint is "
                          "built at 1.27 mm");
  }
  FinishDualRowPackage(Messages, Package, SOIC(), Density, AbsentPins);
  return Result;
}

static const bool Known = AddKnownGeneratorController(1, "SOIC", NewGeneratorController<TGeneratorController_SOIC>);
