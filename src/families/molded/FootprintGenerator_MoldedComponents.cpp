/*
 * Computes and draws the land pattern of molded capacitors, inductors and diodes. Calculate first
 * sets tolerances, heel spacings, density goals and default tolerances, because the shared
 * under-body pad helper then reads them. It ends with silkscreen, courtyard, body, name and
 * description. Drawing is left wholly to the shared banded two-terminal routine.
 */
#include "FootprintGenerator_MoldedComponents.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "PatternMath.h"

namespace {

// Goals by density level: toe, heel, side.
constexpr std::array<double, 3> ToeGoals = {0.25, 0.15, 0.07};
// Indexed by the level that ValidDensityLevel returns. The side goals drop below zero from level
// 1.
constexpr std::array<double, 3> HeelGoals = {0.8, 0.5, 0.2};
constexpr std::array<double, 3> SideGoals = {0.01, -0.05, -0.1};

}  // namespace

TFootprintGeneratorPtr CreateGenerator_MoldedComponents(const std::string& OptionsPrefix,
                                                       IPtr<IExternalForm> Painter,
                                                       TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_MoldedComponents>(OptionsPrefix, std::move(Painter),
                                                                              PreviewControl);
}

void TFootprintGenerator_MoldedComponents::CreateDefinitions() {
  PackageDefinition = std::make_unique<TMoldedComponentsPackageDefinition>();
  FootprintDefinition = std::make_unique<TMoldedComponentsFootprintDefinition>();
}

void TFootprintGenerator_MoldedComponents::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                                  TExternalFormComponent* APreviewControl) {
  CreateTwoTerminal(Prefix, std::move(APainter), APreviewControl, "Molded Component",
                    "Molded Component Package Heel Spacing", "Enter the required heel spacing values.",
                    "Enter the required component tolerance values.", true, PlaceholderName);
}

void TFootprintGenerator_MoldedComponents::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Tmin", pk->Tmin, "Tmax", pk->Tmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Wmin", pk->Wmin, "Wmax", pk->Wmax);
  Check.Range("TWmin", pk->TWmin, "TWmax", pk->TWmax);
  // Amax is checked on its own because it is entered here, and Height follows it.
  Check.Length("Amax", pk->Amax);
}

void TFootprintGenerator_MoldedComponents::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copy the package page makes follows its source on every calculation.
  fp->Height = pk->Amax;
  CalculateAssemblyOutline(*fp, pk->Lmax, pk->Wmax);
  if (fp->CalculateCompTolerances) {
    const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
    const long double t = static_cast<long double>(pk->Tmax) - pk->Tmin;
    pk->CL = static_cast<double>(l);
    // With the defaults L 3.0..3.4 and T 0.5..1.1, CS is sqrt(0.16 + 2 * 0.36), about 0.938.
    pk->CS = static_cast<double>(std::sqrt(l * l + 2.0L * t * t));
    pk->CTW = static_cast<double>(static_cast<long double>(pk->TWmax) - pk->TWmin);
  }
  if (fp->CalculateHeelSpacings) {
    pk->Smin = static_cast<double>(pk->Lmin - 2.0L * pk->Tmax);
    // Smax reads CS, so the tolerance step runs first: Smin is 3.0 - 2.2 = 0.8 and Smax about
    // 1.74.
    pk->Smax = static_cast<double>(static_cast<long double>(pk->CS) + pk->Smin);
  }
  ApplyDensityLevel(pk->DensityLevel);
  if (fp->CalculateDefaultTolerances) {
    pk->F = 0.1;
    pk->P = 0.1;
    ApplyCourtyardExcess(pk->DensityLevel);
  }
  // The pads are worked out only after the goals, F and P are set.
  CalculateUnderBodyPads(*pk, *fp);
  if (fp->CalculateSilkscreen) {
    const long double w = GetSilkscreenLineWidth();
    // A body wider than the pads plus a line width plus 0.39 gets an outline round it. Xmax 1.2,
    // width 0.2 and Wmax 1.8 give 1.79 < 1.8, so R1ref is 3.4 and R2ref is 1.8. Otherwise a gap
    // under 0.9 leaves no silkscreen.
    if (fp->Xmax + w + 0.39L < pk->Wmax)
      fp->R1ref = static_cast<double>(UpStep(pk->Lmax, 0.1L));  // an outline round the body
    else if (fp->Gmin < 0.9L)
      fp->R1ref = 0;
    else
      fp->R1ref = static_cast<double>(fp->Gmin - 0.8L);  // lines inside the gap, not rounded
    // R2ref is zero whenever R1ref is.
    fp->R2ref = fp->R1ref != 0 ? static_cast<double>(UpStep(pk->Wmax, 0.1L)) : 0.0;
  }
  CalculateBodyWidthCourtyard(*pk, *fp);
  CalculateBlockBody(fp->CalculateComponentBody, pk->Lmax, pk->Wmax);
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

bool TFootprintGenerator_MoldedComponents::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintValuesFromFillets) return true;
  auto* pk = PackageDef();
  const int32_t lv = ValidDensityLevel(Level);
  pk->JTmin = ToeGoals[lv];
  pk->JHmin = HeelGoals[lv];
  pk->JSmin = SideGoals[lv];
  fp->DensitySuffix = DensityLevelLetter(lv);
  return true;
}

void TFootprintGenerator_MoldedComponents::CalculateFootprintName() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Any other CompSubType keeps the current NamePrefix.
  switch (fp->CompSubType) {
    case 0: NamePrefix = "CAPM"; break;
    case 1: NamePrefix = "INDM"; break;
    case 2: NamePrefix = "DIOM"; break;
    default: break;
  }
  // Only a capacitor is named polarised; a diode's mark is its cathode.
  if (fp->CompSubType == 0 && !fp->Polarity.empty()) NamePrefix += "P";
  // The letter follows the level itself, as the description's density text does.
  SetFootprintName(BodySizeName(NamePrefix, *pk));
}

void TFootprintGenerator_MoldedComponents::CalculateDescription() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  static const char* const Types[] = {"Molded Capacitor", "Molded Inductor", "Molded Diode"};
  // The range check keeps the Types index in bounds. Any other subtype gets an empty type text.
  const std::string type = fp->CompSubType >= 0 && fp->CompSubType <= 2 ? Types[fp->CompSubType] : "";
  SetDescription(TwoLeadDescription(type, "The body width", *pk));
}

void TFootprintGenerator_MoldedComponents::DrawFootprint(TFootprintCanvas& Canvas) {
  DrawBandedTwoTerminal(Canvas, *PackageDef(), *FootprintDef());
}
