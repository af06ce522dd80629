/*
 * Reads one package row into the leadless chip carrier generator's package and footprint
 * definitions; CreateGenerator must run before ReadPackage, which reaches both through LCC().
 * Dimensions and counts are read with a shared Result flag. The Pin1 column must be S2 or C1, or
 * the row stops at once. After that every batch calculation and drawing flag is set, the counts,
 * pitch and height are copied into the footprint definition, and the fillet group is read.
 */
#include "GeneratorController_LeadlessCC.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_LeadlessCC::CreateGenerator() {
  Generator = CreateGenerator_LeadlessCC("LCC", nullptr, nullptr);
}

bool TGeneratorController_LeadlessCC::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TLeadlessCCPackageDefinition& P = *LCC().PackageDef();
  TLeadlessCCFootprintDefinition& F = *LCC().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Emin", P.Emin, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "Dmin", P.Dmin, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "L1min", P.L1min, Result);
  ReadReal(Messages, Package, "L1max", P.L1max, Result);
  // The package height A2 comes from "A2max", the overall height A from "Amax".
  ReadReal(Messages, Package, "A2max", P.Amax, Result);
  ReadReal(Messages, Package, "Amax", P.A1max, Result);
  ReadInteger(Messages, Package, "NEref", P.NEref, Result);
  ReadInteger(Messages, Package, "NDref", P.NDref, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // Cleared first, so the check below sees only what this row gives.
  F.Pin1.clear();
  ReadString(Messages, Package, "Pin1", F.Pin1, Result);
  // Any other text, empty included, ends the row with false before the flags, counts and fillets
  // are set.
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
  F.AssemblyEnabled = true;
  F.CourtyardEnabled = true;
  F.ComponentBodyEnabled = true;
  F.Pref = P.Pitch;
  F.NEref = P.NEref;
  F.NDref = P.NDref;
  // A1max holds the "Amax" column, the overall height.
  F.Height = P.A1max;

  P.DensityLevel = DensityLevelFromText(Density);
  // Receives the fillet flag, which is true by this point.
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(15, "LCC", NewGeneratorController<TGeneratorController_LeadlessCC>);
