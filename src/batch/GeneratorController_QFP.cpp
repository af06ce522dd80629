/*
 * Reads one QFP row into the QFP generator's definitions after CreateGenerator has made it.
 * Fourteen dimension columns, the two lead counts and the pitch are read with a shared Result
 * flag. The exposed pad's D2 and E2 columns are read only when ThermalPadExists is set, and Pin1
 * must be S2 or C1 or the row stops at once. Then every batch calculation and drawing flag is set,
 * the counts, pitch and height are copied into the footprint definition, and the fillet group is
 * read.
 */
#include "GeneratorController_QFP.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_QFP::CreateGenerator() { Generator = CreateGenerator_QFP("QFP", nullptr, nullptr); }

bool TGeneratorController_QFP::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TQFPPackageDefinition& P = *QFP().PackageDef();
  TQFPFootprintDefinition& F = *QFP().FootprintDef();
  bool Result = true;
  for (auto [Name, Field] : {std::pair{"Bmin", &P.Bmin}, {"Bmax", &P.Bmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax},
                             {"Emin", &P.Emin}, {"Emax", &P.Emax}, {"Dmin", &P.Dmin}, {"Dmax", &P.Dmax},
                             {"E1min", &P.E1min}, {"E1max", &P.E1max}, {"D1min", &P.D1min}, {"D1max", &P.D1max},
                             {"Amax", &P.Amax}, {"A1min", &P.A1min}})
    ReadReal(Messages, Package, Name, *Field, Result);
  ReadInteger(Messages, Package, "NEref", P.NEref, Result);
  ReadInteger(Messages, Package, "NDref", P.NDref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // Reset for each row before the field is read, so the pad starts absent.
  P.ThermalPadExists = false;
  ReadBoolean(Messages, Package, "ThermalPadExists", P.ThermalPadExists, Result);
  // Without the pad the four pad fields are not read, and they keep what they held.
  if (P.ThermalPadExists) {
    ReadReal(Messages, Package, "D2min", P.D2min, Result);
    ReadReal(Messages, Package, "D2max", P.D2max, Result);
    ReadReal(Messages, Package, "E2min", P.E2min, Result);
    ReadReal(Messages, Package, "E2max", P.E2max, Result);
  }
  F.Pin1.clear();
  ReadString(Messages, Package, "Pin1", F.Pin1, Result);
  // Any other text, empty included, returns false with bmcInvalidFieldValue before any flag is
  // set.
  if (F.Pin1 != "S2" && F.Pin1 != "C1") {
    Messages.AddError("Illegal value " + Quoted(F.Pin1) + " in field \"Pin1\"", bmcInvalidFieldValue);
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
  F.AssemblyEnabled = true;
  F.CourtyardEnabled = true;
  F.ComponentBodyEnabled = true;
  F.NEref = P.NEref;
  F.NDref = P.NDref;
  F.Pref = P.Pitch;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(5, "QFP", NewGeneratorController<TGeneratorController_QFP>);
