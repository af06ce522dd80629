/*
 * Reads one QFN row into the QFN generator's definitions after CreateGenerator has made it. Body,
 * lead, thermal pad and height columns, the two lead counts and the two pitches are read with a
 * shared Result flag. The power-bar columns are read only when PowerBarsExist is set, and Pin1
 * must be S2 or C1 or the row stops at once. After that every batch calculation and drawing flag
 * is set, including the power-bar footprint. The counts, pitches and height are then copied into
 * the footprint definition and the fillet group is read.
 */
#include "GeneratorController_QFN.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_QFN::CreateGenerator() { Generator = CreateGenerator_QFN("QFN", nullptr, nullptr); }

bool TGeneratorController_QFN::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TQFNPackageDefinition& P = *QFN().PackageDef();
  TQFNFootprintDefinition& F = *QFN().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "Emin", P.Emin, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "Dmin", P.Dmin, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "E2min", P.E2min, Result);
  ReadReal(Messages, Package, "E2max", P.E2max, Result);
  ReadReal(Messages, Package, "D2min", P.D2min, Result);
  ReadReal(Messages, Package, "D2max", P.D2max, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadReal(Messages, Package, "A3min", P.A3min, Result);
  ReadReal(Messages, Package, "A3max", P.A3max, Result);
  ReadInteger(Messages, Package, "NEref", P.NEref, Result);
  ReadInteger(Messages, Package, "NDref", P.NDref, Result);
  // "Pitch" is the pitch along E and "Pitch1" the pitch along D; they are stored as PitchE and
  // PitchD.
  ReadReal(Messages, Package, "Pitch", P.PitchE, Result);
  ReadReal(Messages, Package, "Pitch1", P.PitchD, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // Reset for each row before the field is read, so the bars start off.
  P.PowerBarsExist = false;
  ReadBoolean(Messages, Package, "PowerBarsExist", P.PowerBarsExist, Result);
  // Without bars the nine bar columns are not read, and their fields keep what they held.
  if (P.PowerBarsExist) {
    ReadReal(Messages, Package, "L2", P.L2, Result);
    ReadReal(Messages, Package, "B2", P.B2, Result);
    ReadReal(Messages, Package, "B3", P.B3, Result);
    ReadReal(Messages, Package, "B4", P.B4, Result);
    ReadReal(Messages, Package, "B5", P.B5, Result);
    ReadReal(Messages, Package, "G3", P.G3min, Result);
    ReadReal(Messages, Package, "G4", P.G4min, Result);
    ReadReal(Messages, Package, "G5", P.G5min, Result);
    ReadReal(Messages, Package, "G6", P.G6min, Result);
  }
  F.Pin1.clear();
  ReadString(Messages, Package, "Pin1", F.Pin1, Result);
  // Any other Pin1 text, empty included, returns false before the flags are set.
  if (F.Pin1 != "S2" && F.Pin1 != "C1") {
    Messages.AddError("Illegal value " + Quoted(F.Pin1) + " in field " + Quoted("Pin1"), 0);
    return false;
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
  F.CalculatePowerBarFootprint = true;
  F.AssemblyEnabled = true;
  F.CourtyardEnabled = true;
  F.ComponentBodyEnabled = true;
  F.NEref = P.NEref;
  F.NDref = P.NDref;
  // PEref and PDref take the E and D pitches read above.
  F.PEref = P.PitchE;
  F.PDref = P.PitchD;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(4, "QFN", NewGeneratorController<TGeneratorController_QFN>);
