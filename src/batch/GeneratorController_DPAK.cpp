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
  DPAK().TrimmedPinList.SetCommaText(F.TrimmedPins);

  P.DensityLevel = DensityLevelFromText(Density);
  ReadFilletGroup(Messages, Package,
                  {{"JTmin", &P.JTmin},
                   {"JH1min", &P.JH1min},
                   {"JH2min", &P.JH2min},
                   {"JS1min", &P.JS1min},
                   {"JS2min", &P.JS2min}},
                  F.CalculateFootprintValuesFromFillets);
  return Result;
}

static const bool Known = AddKnownGeneratorController(14, "TO", NewGeneratorController<TGeneratorController_DPAK>);
