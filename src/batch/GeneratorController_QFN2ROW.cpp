/*
 * Reads one two-row QFN row into its generator's definitions after CreateGenerator has made it.
 * CalculateNrefs chooses between a total PinCount and four per-row counts; the total is rounded to
 * a count the rows can hold. The same choice later decides which counts are copied into the
 * footprint definition. The thermal pad columns are read only when ThermalPadExists is set, and
 * all the other readers share the Result flag.
 */
#include "GeneratorController_QFN2ROW.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_QFN2ROW::CreateGenerator() {
  Generator = CreateGenerator_QFN2ROW("QFN-2ROW", nullptr, nullptr);
}

bool TGeneratorController_QFN2ROW::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TQFN2ROWPackageDefinition& P = *QFN2ROW().PackageDef();
  TQFN2ROWFootprintDefinition& F = *QFN2ROW().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Dmin", P.Dmin, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "Pitch1", P.Pitch1, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // Reset for each row, so the pad starts absent before the field is read.
  P.ThermalPadExists = false;
  ReadBoolean(Messages, Package, "ThermalPadExists", P.ThermalPadExists, Result);
  if (P.ThermalPadExists) {
    ReadReal(Messages, Package, "D2min", P.D2min, Result);
    ReadReal(Messages, Package, "D2max", P.D2max, Result);
  }
  // Starts true before the row's field is read; its final value picks the branch below and the
  // copy further down.
  F.CalculateNrefs = true;
  ReadBoolean(Messages, Package, "CalculateNrefs", F.CalculateNrefs, Result);
  if (F.CalculateNrefs) {
    // A separate flag, so the rounding runs only when this count itself was read, not merely
    // whenever Result is still true.
    bool CountRead = true;
    ReadInteger(Messages, Package, "PinCount", P.Nref, CountRead);
    Result = Result && CountRead;
    // The rows are derived from the total: a count they can't hold is taken as the wizard takes
    // it, so that the name, the lands and the thermal land's number agree. A count no package
    // has is left to the plausibility check.
    const int32_t Read = P.Nref;
    // Counts outside QFN2ROWLeastPinCount to TPackageCheck::MostPads are left as read.
    if (CountRead && Read >= QFN2ROWLeastPinCount && Read <= TPackageCheck::MostPads) {
      P.Nref = QFN2ROWRoundedPinCount(Read);
      // A warning is added only when rounding changed the count, and the row is still accepted.
      if (P.Nref != Read)
        Messages.AddWarning("Pin count " + std::to_string(Read) + " in field \"PinCount\" is rounded to " +
                                std::to_string(P.Nref) + ": the rows hold a multiple of 8 pins, at least 32",
                            bmcInvalidFieldValue);
    }
  } else {
    ReadInteger(Messages, Package, "NE-OuterRow", P.NEref, Result);
    ReadInteger(Messages, Package, "ND-OuterRow", P.NDref, Result);
    ReadInteger(Messages, Package, "NE-InnerRow", P.NE2ref, Result);
    ReadInteger(Messages, Package, "ND-InnerRow", P.ND2ref, Result);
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
  // Uses the same flag as the read branch, so either the total or the four row counts reach the
  // footprint definition, never both.
  if (F.CalculateNrefs) {
    F.Nref = P.Nref;
  } else {
    F.NEref = P.NEref;
    F.NDref = P.NDref;
    F.NE2ref = P.NE2ref;
    F.ND2ref = P.ND2ref;
  }
  F.Pref = P.Pitch;
  F.P1ref = P.Pitch1;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(21, "QFN-2ROW", NewGeneratorController<TGeneratorController_QFN2ROW>);
