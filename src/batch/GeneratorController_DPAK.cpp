/*
 * Reads one package row of the list into the DPAK generator's package and footprint definitions,
 * then checks the trimmed-pin list against the pin count. CreateGenerator must run first, since
 * ReadPackage reaches both definitions through DPAK(), an unchecked cast of Generator. ReadPackage
 * fills the package definition from the row's columns and turns on the batch calculation and
 * drawing flags. It then copies the trimmed pins, tab, pitch, pin count and height into the
 * footprint definition and reads the fillet group. Every reader shares the Result flag, so one bad
 * column fails the row while the remaining columns are still read and reported.
 */
#include "GeneratorController_DPAK.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_DPAK::CreateGenerator() { Generator = CreateGenerator_DPAK("TO", nullptr, nullptr); }

bool TGeneratorController_DPAK::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TDPAKPackageDefinition& P = *DPAK().PackageDef();
  TDPAKFootprintDefinition& F = *DPAK().FootprintDef();
  bool Result = true;
  // Several columns carry the drawing's letters rather than the options keys.
  ReadReal(Messages, Package, "Hmin", P.Hmin, Result);
  ReadReal(Messages, Package, "Hmax", P.Hmax, Result);
  ReadReal(Messages, Package, "B1min", P.Bmin, Result);
  ReadReal(Messages, Package, "B1max", P.Bmax, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "L2min", P.D1min, Result);
  ReadReal(Messages, Package, "L2max", P.D1max, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "L1min", P.Lmin, Result);
  ReadReal(Messages, Package, "L1max", P.Lmax, Result);
  ReadReal(Messages, Package, "B2min", P.B3min, Result);
  ReadReal(Messages, Package, "B2max", P.B3max, Result);
  ReadReal(Messages, Package, "L3min", P.L3min, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadInteger(Messages, Package, "PinCount", P.Nref, Result);
  ReadInteger(Messages, Package, "TabNumber", P.TabNumber, Result);
  ReadString(Messages, Package, "TrimmedPins", P.TrimmedPins, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  std::string Density;
  ReadString(Messages, Package, "DensityLevel", Density, Result);

  // Batch defaults: every calculation on, the three drawings on.
  F.SetAllCalculationsAndDrawings();
  F.TrimmedPins = P.TrimmedPins;
  F.TabNumber = P.TabNumber;
  F.Pref = P.Pitch;
  F.Nref = P.Nref;
  F.Height = P.Amax;
  // The list must be filled before the check below, which walks its items; the text is split at
  // its commas.
  DPAK().TrimmedPinList.SetCommaText(F.TrimmedPins);
  // Only runs when every column read, so a row that already failed gets no extra warning.
  if (Result) WarnAboutTrimmedPinsNotOfThePackage(Messages, Package);

  P.DensityLevel = DensityLevelFromText(Density);
  // Gets CalculateFootprintValuesFromFillets as SetAllCalculationsAndDrawings left it, so the
  // flags must be set before this call.
  ReadFilletGroup(Messages, Package,
                  {{"JTmin", &P.JTmin},
                   {"JH1min", &P.JH1min},
                   {"JH2min", &P.JH2min},
                   {"JS1min", &P.JS1min},
                   {"JS2min", &P.JS2min}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

// Items of "TrimmedPins" that are no lead position 1 to PinCount trim nothing, yet the name
// and description still count them as trimmed pads: said, and the row built as given.
void TGeneratorController_DPAK::WarnAboutTrimmedPinsNotOfThePackage(TMessageManager& Messages,
                                                                   const TPackage& Package) {
  const int32_t Pins = DPAK().PackageDef()->Nref;
  if (Pins < 1) return;  // the plausibility check refuses the row for its pin count
  const std::string Most = std::to_string(Pins);
  const auto IsPin = [&](const std::string& Item) {
    if (Item.empty() || Item[0] == '0' || Item.size() > Most.size()) return false;
    for (char c : Item)
      if (c < '0' || c > '9') return false;
    // Digit strings of equal length compare in numeric order. With 14 pins, "7" is shorter and
    // passes, and "14" passes. "15" and "03" fail, and "140" is too long.
    return Item.size() < Most.size() || Item <= Most;
  };
  constexpr size_t MostNamed = 10;
  std::string Named;
  size_t Count = 0;
  for (const std::string& Item : DPAK().TrimmedPinList.Items()) {
    if (IsPin(Item)) continue;
    // Only the first ten bad items are named; 13 of them, for example, give ten names followed by
    // " and 3 more".
    if (++Count <= MostNamed) Named += (Count > 1 ? ", " : "") + Quoted(Item);
  }
  if (Count == 0) return;
  if (Count > MostNamed) Named += " and " + std::to_string(Count - MostNamed) + " more";
  Messages.AddWarning("Value " + Quoted(Package.Fields.at("TrimmedPins")) +
                          " in field \"TrimmedPins\" names what is no pin of the package (its pins are 1 to " + Most +
                          "): " + Named + "; no pad is trimmed for " + (Count == 1 ? "it" : "them") +
                          ", but the footprint's name and description count " + (Count == 1 ? "it" : "them") +
                          " as trimmed",
                      bmcInvalidFieldValue);
}

// Runs during static initialisation and registers this controller's factory under the given number
// and name; Known exists only to force the call.
static const bool Known = AddKnownGeneratorController(14, "TO", NewGeneratorController<TGeneratorController_DPAK>);
