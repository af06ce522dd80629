/*
 * Reads SOT23 rows with 3, 5 or 6 leads, and provides ReadPinOrderNumbers, which the SOT143_343
 * controller also uses. ReadPackage reads the dimensions, pin count and density, rejects any other
 * count, and picks the footprint sub-type from the count. For three leads only, it validates
 * "PinOrder" and keeps its items in PinOrder. PinOrder is cleared whenever the generator is made
 * or freed, and the controller registers as "SOT23" with order 11.
 */
#include "GeneratorController_SOT23.h"

#include "FamilyTemplate.h"
#include "GeneratorControllerFactory.h"

namespace {

// Strips bytes up to and including the blank from both ends, so tabs and line ends go, while UTF-8
// bytes, all at least 0x80, stay; an all-blank text comes back empty.
std::string Trimmed(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
  return S.substr(b, e - b);
}

}  // namespace

bool ReadPinOrderNumbers(TMessageManager& Messages, const std::string& Text, size_t Count,
                         std::vector<int32_t>& Numbers) {
  // Numbers is emptied first; on True it holds exactly Count values, and on False it may hold part
  // of them.
  Numbers.clear();
  // Only a text with no characters is caught here; spaces alone go on to the split and count
  // check.
  if (Text.empty()) {
    Messages.AddError("Field \"PinOrder\" is blank", bmcInvalidFieldValue);
    return false;
  }
  const std::vector<std::string> items = ParseCommaText(Trimmed(Text));
  // For example, "1,2" with Count 3 fails here with "requires 3 pin numbers".
  if (items.size() != Count) {
    Messages.AddError("Field \"PinOrder\" requires " + std::to_string(Count) + " pin numbers", bmcInvalidFieldValue);
    return false;
  }
  for (const auto& item : items) {
    int32_t n = 0;
    // Each item follows the package integer rules, decimal or hex, within the int32 range.
    if (!ParsePackageInteger(item, n)) {
      Messages.AddError("Invalid pin number " + Quoted(item) + " in field \"PinOrder\"", bmcInvalidFieldValue);
      return false;
    }
    Numbers.push_back(n);
  }
  return true;
}

void TGeneratorController_SOT23::CreateGenerator() {
  PinOrder.clear();
  Generator = CreateGenerator_SOT23("SOT23", nullptr, nullptr);
}

void TGeneratorController_SOT23::FreeGenerator() {
  PinOrder.clear();
  TGeneratorController::FreeGenerator();
}

bool TGeneratorController_SOT23::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOT23PackageDefinition& P = *SOT23().PackageDef();
  TSOT23FootprintDefinition& F = *SOT23().FootprintDef();
  bool Result = true;
  ReadReal(Messages, Package, "Bmin", P.Bmin, Result);
  ReadReal(Messages, Package, "Bmax", P.Bmax, Result);
  ReadReal(Messages, Package, "Lmin", P.Lmin, Result);
  ReadReal(Messages, Package, "Lmax", P.Lmax, Result);
  ReadReal(Messages, Package, "Emin", P.Emin, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "Dmin", P.Dmin, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "E1min", P.E1min, Result);
  ReadReal(Messages, Package, "E1max", P.E1max, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  // A missing or unreadable count is checked as 0.
  int32_t Count = 0;
  // The package's own ReadInteger is used so Count stays readable for the count check below.
  if (Package.ReadInteger(Messages, "PinCount", Count)) {
    P.Nref = Count;
  } else {
    // Reset so any failed read is checked as 0; for example, "PinCount" "four" reports "is 0. It
    // must be 3, 5 or 6".
    Count = 0;
    Result = false;
  }
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  std::string Order;
  // "PinOrder" is a column only for three leads; 5 and 6 leads read none.
  if (Count == 3) ReadString(Messages, Package, "PinOrder", Order, Result);

  if (Count != 3 && Count != 5 && Count != 6) {
    Messages.AddError("Field \"PinCount\" is " + std::to_string(Count) + ". It must be 3, 5 or 6",
                      bmcInvalidFieldValue);
    return false;
  }
  // For example, 3 gives sub-type 0, 5 gives 1 and 6 gives 2.
  F.CompSubType = Count == 3 ? 0 : (Count == 5 ? 1 : 2);
  if (Count == 3) {
    std::vector<int32_t> Numbers;
    if (!ReadPinOrderNumbers(Messages, Order, 3, Numbers)) return false;
    // PinOrder keeps the untrimmed items, while the three numbers below come from the trimmed
    // text.
    PinOrder = ParseCommaText(Order);
    P.PinANumber = Numbers[0];
    P.PinBNumber = Numbers[1];
    P.PinCNumber = Numbers[2];
  }

  // Batch defaults: every calculation on, the three drawings on.
  F.SetAllCalculationsAndDrawings();
  F.Nref = P.Nref;
  F.Pref = P.Pitch;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(11, "SOT23", NewGeneratorController<TGeneratorController_SOT23>);
