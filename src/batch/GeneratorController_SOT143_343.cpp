/*
 * Reads a SOT143 or SOT343 row into the generator's package and footprint definitions, and keeps
 * the split "PinOrder" items in PinOrder. PinOrder is cleared whenever a generator is made or
 * freed, so it never outlives its generator. ReadPackage uses LargePinCount to choose which pitch
 * and location columns to read, validates four pin numbers, and then applies the batch defaults,
 * the reference values and the fillet group. The controller registers as "SOT143_343" with order
 * 10.
 */
#include "GeneratorController_SOT143_343.h"

#include "FamilyTemplate.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_SOT23.h"

void TGeneratorController_SOT143_343::CreateGenerator() {
  PinOrder.clear();
  Generator = CreateGenerator_SOT143_343("SOT143_343", nullptr, nullptr);
}

void TGeneratorController_SOT143_343::FreeGenerator() {
  PinOrder.clear();
  TGeneratorController::FreeGenerator();
}

bool TGeneratorController_SOT143_343::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TSOT143_343PackageDefinition& P = *SOT143().PackageDef();
  TSOT143_343FootprintDefinition& F = *SOT143().FootprintDef();
  bool Result = true;
  for (const auto& [Name, Field] : std::initializer_list<std::pair<const char*, double*>>{
           {"Bmin", &P.Bmin}, {"Bmax", &P.Bmax}, {"B2min", &P.B2min}, {"B2max", &P.B2max}, {"Lmin", &P.Lmin},
           {"Lmax", &P.Lmax}, {"Emin", &P.Emin}, {"Emax", &P.Emax}, {"Dmin", &P.Dmin}, {"Dmax", &P.Dmax},
           {"E1min", &P.E1min}, {"E1max", &P.E1max}, {"Amax", &P.Amax}, {"A1min", &P.A1min}, {"Pitch", &P.Pitch}})
    ReadReal(Messages, Package, Name, *Field, Result);
  ReadInteger(Messages, Package, "LargePinCount", P.LargePinCount, Result);
  std::string Type;
  ReadString(Messages, Package, "PackageType", Type, Result);
  // Only the exact texts "143" and "343" are accepted; any other text ends the read at once with
  // False.
  if (Type == "143") {
    P.CompSubType = 0;
  } else if (Type == "343") {
    P.CompSubType = 1;
  } else {
    Messages.AddError("Unknow package type " + Quoted(Type) + " in field \"PackageType\"", bmcInvalidFieldValue);
    return false;
  }
  // Cleared first, so a missing "CalculatePitch1" column means Pitch1 is read rather than
  // calculated.
  F.CalculateSecondaryPitch = false;
  ReadBoolean(Messages, Package, "CalculatePitch1", F.CalculateSecondaryPitch, Result);
  std::string Order;
  ReadString(Messages, Package, "PinOrder", Order, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  // With one large lead, either "PitchOffset" (stored in E2) or "Pitch1" is read, along with
  // "LargePinLocation"; any other count takes the two-large-lead path below.
  const bool OneLarge = P.LargePinCount == 1;
  if (OneLarge && F.CalculateSecondaryPitch) ReadReal(Messages, Package, "PitchOffset", P.E2, Result);
  if (OneLarge && !F.CalculateSecondaryPitch) ReadReal(Messages, Package, "Pitch1", P.Pitch1, Result);
  std::string Location;
  if (OneLarge) ReadString(Messages, Package, "LargePinLocation", Location, Result);

  // These defaults are replaced in full for one large lead; for any other count, pins A and D end
  // up large.
  P.PinAIsLarge = true;
  P.PinBIsLarge = P.PinCIsLarge = P.PinDIsLarge = false;
  if (OneLarge) {
    // Matched after upper-casing, so "tr" marks only pin D; an unknown location leaves all four
    // flags false.
    const std::string L = UpperCaseAscii(Location);
    P.PinAIsLarge = L == "TL";
    P.PinBIsLarge = L == "BL";
    P.PinCIsLarge = L == "BR";
    P.PinDIsLarge = L == "TR";
  } else {
    P.PinDIsLarge = true;
    // Both columns stand at the secondary pitch, and the row's one pitch is theirs: no
    // "Pitch1" or "PitchOffset" is read for two large leads, so none may come from an
    // earlier package.
    F.CalculateSecondaryPitch = false;
    P.Pitch1 = P.Pitch;
  }

  std::vector<int32_t> Numbers;
  // Fails on a blank text, on a count other than 4, or on a non-integer item, and then leaves the
  // pin fields unchanged.
  if (!ReadPinOrderNumbers(Messages, Order, 4, Numbers)) return false;
  // PinOrder keeps the items of the untrimmed text, while the numbers come from the trimmed one.
  PinOrder = ParseCommaText(Order);
  P.PinANumber = Numbers[0];
  P.PinBNumber = Numbers[1];
  P.PinCNumber = Numbers[2];
  P.PinDNumber = Numbers[3];

  // Batch defaults: every calculation on (the secondary pitch as its column says), the three
  // drawings on.
  F.SetAllCalculationsAndDrawings();
  // The pin count has no column and is fixed at four in both definitions.
  P.Nref = 4;
  F.Nref = 4;
  F.Pref = P.Pitch;
  // The drawing uses this copy; a calculated secondary pitch is known now, not only after
  // the next Calculate.
  if (F.CalculateSecondaryPitch) P.Pitch1 = static_cast<double>(static_cast<long double>(P.Pitch) - P.E2);
  F.P1ref = P.Pitch1;
  F.Height = P.Amax;

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                  F.CalculateFootprintValuesFromFillets);
  // Reading does not stop at a failed field, so one row can log several errors; only the package
  // type and pin order checks return early.
  return Result;
}

static const bool Known =
    AddKnownGeneratorController(10, "SOT143_343", NewGeneratorController<TGeneratorController_SOT143_343>);
