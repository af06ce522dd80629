#include "GeneratorController_Chip2PinSM.h"

#include "GeneratorControllerFactory.h"

namespace TwoTerminalBatch {

void SetBatchFlags(TSOTFamilyFootprintDefinition& F) {
  // Sets each flag listed in StandardCalcFlagOrder to true, whatever a previous row or the store
  // left in it.
  for (TCalcFlag Flag : StandardCalcFlagOrder) F.Flag(Flag) = true;
  F.AssemblyEnabled = true;
  F.CourtyardEnabled = true;
  F.ComponentBodyEnabled = true;
}

bool CheckPositivePin(TMessageManager& Messages, const std::string& Text) {
  // A blank PositivePin is accepted, unlike a blank Cathode below.
  if (Text.empty() || Text == "1" || Text == "2") return true;
  Messages.AddError("Field \"PositivePin\" is " + Quoted(Text) + ". It must be blank, 1 or 2", bmcInvalidFieldValue);
  return false;
}

bool CheckCathode(TMessageManager& Messages, const std::string& Text) {
  if (Text == "1" || Text == "2") return true;
  if (Text.empty())
    Messages.AddError("Field \"Cathode\" is blank. It must be 1 or 2", bmcInvalidFieldValue);
  else
    Messages.AddError("Field \"Cathode\" is " + Quoted(Text) + ". It must be 1 or 2", bmcInvalidFieldValue);
  return false;
}

int32_t PackageTypeIndexOf(TMessageManager& Messages, const std::string& Text, const std::string& Letters,
                           const std::string& BlankMessage, const std::string& Allowed) {
  if (Text.empty()) {
    Messages.AddError(BlankMessage, bmcInvalidFieldValue);
    return -1;
  }
  // Each letter is compared as a one-character string, so the result is the letter's position:
  // with Letters "CIR", the text "i" gives 1.
  for (size_t i = 0; i < Letters.size(); ++i)
    if (SameTextNoCase(Text, std::string(1, Letters[i]))) return static_cast<int32_t>(i);
  Messages.AddError("Field \"PackageType\" is " + Quoted(Text) + ". It must be " + Allowed, bmcInvalidFieldValue);
  return -1;
}

}  // namespace TwoTerminalBatch

void TGeneratorController_Chip2PinSM::CreateGenerator() {
  Generator = CreateGenerator_Chip2PinSM("Chip2PinSM", nullptr, nullptr);
}

bool TGeneratorController_Chip2PinSM::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TChip2PinSMPackageDefinition& P = *Chip().PackageDef();
  TChip2PinSMFootprintDefinition& F = *Chip().FootprintDef();
  bool Result = true;
  for (const auto& [Name, Field] : std::initializer_list<std::pair<const char*, double*>>{
           {"Tmin", &P.Tmin}, {"Tmax", &P.Tmax}, {"Lmin", &P.Lmin}, {"Lmax", &P.Lmax}, {"Wmin", &P.Wmin},
           {"Wmax", &P.Wmax}, {"Amax", &P.Amax}})
    ReadReal(Messages, Package, Name, *Field, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string Type;
  ReadString(Messages, Package, "PackageType", Type, Result);
  const int32_t SubType = TwoTerminalBatch::PackageTypeIndexOf(
      Messages, Type, "CIR", "Field \"PackageType\" is blank.  It must be C, I, R", "C, I or R");
  // A bad or blank type ends the read with False; the helper has already added the error.
  if (SubType < 0) return false;
  F.CompSubType = SubType;
  // Polarity is cleared first so a resistor row never keeps the pin of an earlier row.
  F.Polarity.clear();
  // Only sub-types 0 and 1 (C and I) read PositivePin. For R, Polarity stays empty.
  if (SubType == 0 || SubType == 1) {
    std::string Pin;
    ReadString(Messages, Package, "PositivePin", Pin, Result);
    if (!TwoTerminalBatch::CheckPositivePin(Messages, Pin)) return false;
    F.Polarity = Pin;
  }

  TwoTerminalBatch::SetBatchFlags(F);
  P.Nref = 2;
  F.Nref = 2;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(13, "Chip2PinSM", NewGeneratorController<TGeneratorController_Chip2PinSM>);
