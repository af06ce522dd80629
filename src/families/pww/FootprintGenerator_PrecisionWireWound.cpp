/*
 * Turns precision wire-wound package dimensions into a two-pad footprint. Calculate derives
 * component tolerances and heel spacings, sets fillet goals through ApplyDensityLevel, then passes
 * the package and footprint definitions to the shared two-terminal helpers for pads, silkscreen,
 * courtyard, body, name and description. The fillet goals come from the density-indexed tables
 * below; the side goal also depends on a row chosen by lead-width tolerance. Each optional step
 * runs only when its Calculate switch on the footprint definition is set, so a typed value stays
 * when its switch is off.
 */
#include "FootprintGenerator_PrecisionWireWound.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "PatternMath.h"

namespace {

// By density level.
constexpr std::array<double, 3> HeelGoals = {0.86, 0.56, 0.26};
// The toe table is chosen by body length. An Lmax of 3.85 or more at level 1 takes ToeGoals[1] =
// 0.19; an Lmax of 3.84 takes SmallToeGoals[1] = 0.14.
constexpr std::array<double, 3> ToeGoals = {0.29, 0.19, 0.09};       // Lmax of 3.85 and more
constexpr std::array<double, 3> SmallToeGoals = {0.24, 0.14, 0.04};  // Lmax below 3.85

// Side goals by lead width tolerance in tenths of a millimetre, then density level.
constexpr std::array<std::array<double, 3>, 11> SideGoals = {{
    {0.04, -0.01, -0.06},
    {0.03, -0.02, -0.07},
    {0.02, -0.03, -0.08},
    {0.0, -0.05, -0.1},
    {-0.01, -0.06, -0.11},
    {-0.03, -0.08, -0.13},
    {-0.05, -0.1, -0.15},
    {-0.07, -0.12, -0.17},
    {-0.1, -0.15, -0.2},
    {-0.12, -0.17, -0.22},
    {-0.15, -0.2, -0.25},
}};

}  // namespace

// This factory is the way in: the constructor is protected, and only TFootprintGenerator, a
// friend, can reach it through CreateAs.
TFootprintGeneratorPtr CreateGenerator_PrecisionWireWound(const std::string& OptionsPrefix,
                                                         IPtr<IExternalForm> Painter,
                                                         TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_PrecisionWireWound>(OptionsPrefix, std::move(Painter),
                                                                                PreviewControl);
}

// PackageDef and FootprintDef static_cast the base pointers back to these two types, so the
// definitions made here must be exactly these types.
void TFootprintGenerator_PrecisionWireWound::CreateDefinitions() {
  PackageDefinition = std::make_unique<TPrecisionWireWoundPackageDefinition>();
  FootprintDefinition = std::make_unique<TPrecisionWireWoundFootprintDefinition>();
}

void TFootprintGenerator_PrecisionWireWound::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                                    TExternalFormComponent* APreviewControl) {
  CreateTwoTerminal(Prefix, std::move(APainter), APreviewControl, "Precision Wire Wound",
                    "Precision Wire Wound Heel Spacing", "Enter the required heel spacing values.",
                    "Enter the required component tolerance values.", true, PlaceholderName);
}

// The value is truncated, not rounded. A tolerance of 0.25 gives 2.5 and row 2. Any tolerance
// below 0.1 gives row 0. A product above 10 (a tolerance of 1.1 or more) is capped at row 10, the
// last of the eleven rows.
int32_t TFootprintGenerator_PrecisionWireWound::SideGoalRow(double LeadWidthTolerance) {
  const long double t = std::trunc(static_cast<long double>(LeadWidthTolerance) * 10.0L);
  if (!(t > 0)) return 0;  // negative (and not a number) takes the first row
  if (t > 10) return 10;
  return static_cast<int32_t>(t);
}

// Checks the four min/max pairs and the single height Amax. Smin, Smax and the fillet goals are
// not among the checked fields.
void TFootprintGenerator_PrecisionWireWound::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Tmin", pk->Tmin, "Tmax", pk->Tmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Wmin", pk->Wmin, "Wmax", pk->Wmax);
  Check.Range("TWmin", pk->TWmin, "TWmax", pk->TWmax);
  Check.Length("Amax", pk->Amax);
}

// Steps run in dependency order: tolerances, then heel spacings (which read CS), then goals and
// defaults, then pads, then silkscreen (which reads Xmax and Gmin), then courtyard, body and name.
void TFootprintGenerator_PrecisionWireWound::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copy the package page makes follows its source on every calculation.
  fp->Height = pk->Amax;
  CalculateAssemblyOutline(*fp, pk->Lmax, pk->Wmax);
  if (fp->CalculateCompTolerances) {
    // With Lmin 2.3, Lmax 2.5, Tmin 0.4 and Tmax 0.6: CL = 0.2, t = 0.2, and CS = sqrt(0.04 + 2 x
    // 0.04) ≈ 0.346.
    const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
    const long double t = static_cast<long double>(pk->Tmax) - pk->Tmin;
    pk->CL = static_cast<double>(l);
    pk->CS = static_cast<double>(std::sqrt(static_cast<long double>(pk->CL) * pk->CL + 2.0L * t * t));
    pk->CTW = static_cast<double>(static_cast<long double>(pk->TWmax) - pk->TWmin);
  }
  if (fp->CalculateHeelSpacings) {
    // Continuing the example: Smin = 2.3 - 2 x 0.6 = 1.1 and Smax = 1.1 + 0.346 ≈ 1.446. When the
    // tolerance switch is off, Smax uses whatever CS is stored.
    pk->Smin = static_cast<double>(pk->Lmin - 2.0L * pk->Tmax);
    pk->Smax = static_cast<double>(static_cast<long double>(pk->Smin) + pk->CS);
  }
  // Runs before CalculateUnderBodyPads so that the goals it writes into pk are current when *pk is
  // passed on.
  ApplyDensityLevel(pk->DensityLevel);
  if (fp->CalculateDefaultTolerances) {
    // F and P, and the density-based courtyard excess, are overwritten only while the
    // default-tolerance switch is set.
    pk->F = 0.1;
    pk->P = 0.1;
    ApplyCourtyardExcess(pk->DensityLevel);
  }
  CalculateUnderBodyPads(*pk, *fp);
  if (fp->CalculateSilkscreen) {
    const long double w = GetSilkscreenLineWidth();
    // With a line width of 0.2 and Xmax 1.0, a Wmax of 2.0 passes (1.59 < 2.0) and the outline
    // follows the body length. Otherwise a Gmin of 1.2 gives 0.4, and a Gmin of 0.85 gives 0.
    if (w + fp->Xmax + 0.39L < pk->Wmax)
      fp->R1ref = static_cast<double>(UpStep(pk->Lmax, 0.1L));  // the body stands out beyond the pads
    else if (fp->Gmin < 0.9L)
      fp->R1ref = 0;
    else
      fp->R1ref = static_cast<double>(fp->Gmin - 0.8L);
    // R2ref follows R1ref: when the length is 0, both silkscreen sizes are 0.
    fp->R2ref = fp->R1ref != 0 ? static_cast<double>(NearestStep(pk->Wmax, 0.1L)) : 0.0;
  }
  // Runs after the pads and silkscreen because it reads the footprint values they set.
  CalculateBodyWidthCourtyard(*pk, *fp);
  CalculateBlockBody(fp->CalculateComponentBody, pk->Lmax, pk->Wmax);
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// Leaves every goal as stored when the fillet switch is off, and always returns true. Example at
// level 1 with Lmax 4.0 and TW 0.3 to 0.55: JHmin = 0.56, JTmin = 0.19, tolerance 0.25 gives row
// 2, so JSmin = -0.03.
bool TFootprintGenerator_PrecisionWireWound::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintValuesFromFillets) return true;
  auto* pk = PackageDef();
  const int32_t lv = ValidDensityLevel(Level);
  pk->JHmin = HeelGoals[lv];
  pk->JTmin = pk->Lmax >= 3.85 ? ToeGoals[lv] : SmallToeGoals[lv];
  // The tolerance is formed as a double first.
  const double tolerance = pk->TWmax - pk->TWmin;
  pk->JSmin = SideGoals[SideGoalRow(tolerance)][lv];
  // The suffix letter is set only on this path, so it stays unchanged while the fillet switch is
  // off.
  fp->DensitySuffix = DensityLevelLetter(lv);
  return true;
}

void TFootprintGenerator_PrecisionWireWound::CalculateFootprintName() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The prefix is reset on each call, before the name is built from the body sizes.
  NamePrefix = "INDP";  // a positive pin does not change the name
  // The letter follows the level itself, as the description's density text does.
  SetFootprintName(BodySizeName(NamePrefix, *pk));
}

void TFootprintGenerator_PrecisionWireWound::CalculateDescription() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  SetDescription(TwoLeadDescription("Precision Wire Wound Inductor", "The body width", *pk));
}

void TFootprintGenerator_PrecisionWireWound::DrawFootprint(TFootprintCanvas& Canvas) {
  // Drawing reads only the two definitions, so it shows whatever the last Calculate or the user's
  // edits left in them.
  DrawBandedTwoTerminal(Canvas, *PackageDef(), *FootprintDef());
}
