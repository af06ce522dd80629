/*
 * Reads one MELF row into the MELF generator's definitions after CreateGenerator has made it. The
 * PackageType letter picks the subtype, and only subtype 0 reads and checks a cathode column. The
 * height is taken from Wmax because the row has no height column.
 */
#include "GeneratorController_MELFComponents.h"

#include "GeneratorControllerFactory.h"
#include "GeneratorController_Chip2PinSM.h"

void TGeneratorController_MELFComponents::CreateGenerator() {
  Generator = CreateGenerator_MELFComponents("MELF Component", nullptr, nullptr);
}

bool TGeneratorController_MELFComponents::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TMELFComponentsPackageDefinition& P = *MELF().PackageDef();
  TMELFComponentsFootprintDefinition& F = *MELF().FootprintDef();
  bool Result = true;
  // Six dimension columns are read in list order, and each can clear Result.
  for (const auto& [Name, Field] : std::initializer_list<std::pair<const char*, double*>>{
           {"Tmin", &P.Tmin}, {"Tmax", &P.Tmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax}, {"Wmin", &P.Wmin},
           {"Wmax", &P.Wmax}})
    ReadReal(Messages, Package, Name, *Field, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string Type;
  ReadString(Messages, Package, "PackageType", Type, Result);
  const int32_t SubType = TwoTerminalBatch::PackageTypeIndexOf(
      Messages, Type, "DR", "Field \"PackageType\" is blank.  It must be D or R", "D or R");
  // A negative index means the reader rejected the letter; the row stops before any flag is set.
  if (SubType < 0) return false;
  F.CompSubType = SubType;
  // Cleared so that subtype 1 leaves no polarity behind.
  F.Polarity.clear();
  if (SubType == 0) {
    std::string Pin;
    ReadString(Messages, Package, "Cathode", Pin, Result);
    if (!TwoTerminalBatch::CheckCathode(Messages, Pin)) return false;
    F.Polarity = Pin;
  }

  TwoTerminalBatch::SetBatchFlags(F);
  // No height column: a cylinder is as high as it is wide.
  P.Amax = P.Wmax;
  // The note is given only when every column read and the row has a "Wmax" field, whose text it
  // quotes.
  if (auto Width = Package.Fields.find("Wmax"); Result && Width != Package.Fields.end())
    WarnAboutUnreadColumn(Messages, Package, "Amax", P.Amax,
                          "a MELF component is as high as it is wide; the footprint's height is \"Wmax\" " +
                              Quoted(Width->second));
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(17, "MELF Component", NewGeneratorController<TGeneratorController_MELFComponents>);
