/*
 * Computes and draws the land pattern of a MELF diode or resistor. Calculate works in a fixed
 * order, because each step reads what the earlier ones wrote: package copies and the assembly
 * outline, then tolerances, heel spacings, density goals and default tolerances, then Zmax and
 * Gmin, pads, silkscreen, courtyard, body, name and description. Most steps run only when their
 * Calculate flag in the footprint definition is set. DrawFootprint then turns the stored footprint
 * fields into pads, a silkscreen box or cathode bar, courtyard, assembly outline and body.
 */
#include "FootprintGenerator_MELFComponents.h"
#include "IpcLand.h"

#include <array>
#include <cmath>

#include "PatternMath.h"

namespace {

// Goals for cylindrical end caps by density level: toe, heel, side.
constexpr std::array<double, 3> ToeGoals = {0.6, 0.4, 0.2};
// Each table is indexed by the level that ValidDensityLevel returns, and entry 0 holds the largest
// goals.
constexpr std::array<double, 3> HeelGoals = {0.2, 0.1, 0.02};
constexpr std::array<double, 3> SideGoals = {0.1, 0.05, 0.01};

}  // namespace

TFootprintGeneratorPtr CreateGenerator_MELFComponents(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                     TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_MELFComponents>(OptionsPrefix, std::move(Painter),
                                                                            PreviewControl);
}

// PackageDef and FootprintDef static_cast back to these two types, so both must exist before
// either accessor is used.
void TFootprintGenerator_MELFComponents::CreateDefinitions() {
  PackageDefinition = std::make_unique<TMELFComponentsPackageDefinition>();
  FootprintDefinition = std::make_unique<TMELFComponentsFootprintDefinition>();
}

void TFootprintGenerator_MELFComponents::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                                TExternalFormComponent* APreviewControl) {
  // Unlike the other families the first page does not calculate: the loaded values stand.
  CreateTwoTerminal(Prefix, std::move(APainter), APreviewControl, "MELF Component",
                    "MELF Component Package Heel Spacing", "Enter the required heel spacing values.",
                    "Enter the required component tolerance values.", false, PlaceholderName);
}

// Only the three pairs that the package page edits are checked. Amax is not checked, because
// Calculate copies it from Wmax.
void TFootprintGenerator_MELFComponents::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Tmin", pk->Tmin, "Tmax", pk->Tmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Wmin", pk->Wmin, "Wmax", pk->Wmax);
}

void TFootprintGenerator_MELFComponents::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copies the package page makes follow their source on every calculation.
  pk->Amax = fp->Height = pk->Wmax;
  CalculateAssemblyOutline(*fp, pk->Lmax, pk->Wmax);
  if (fp->CalculateCompTolerances) {
    // The tolerances are worked out in extended precision. With L 3.4..3.6 and T 0.4..0.6, CL is
    // 0.2 and CS is sqrt(0.04 + 2 * 0.04), about 0.346. The root uses the stored double CL.
    const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
    const long double t = static_cast<long double>(pk->Tmax) - pk->Tmin;
    pk->CL = static_cast<double>(l);
    pk->CS = static_cast<double>(std::sqrt(static_cast<long double>(pk->CL) * pk->CL + 2.0L * t * t));
    pk->CW = static_cast<double>(static_cast<long double>(pk->Wmax) - pk->Wmin);
  }
  // Smax reads CS as last stored, so the tolerance step must come first. Lmin 3.4 and Tmax 0.6
  // give Smin 2.2, and with CS 0.346 Smax is about 2.546.
  if (fp->CalculateHeelSpacings) {
    pk->Smin = static_cast<double>(pk->Lmin - 2.0L * pk->Tmax);
    pk->Smax = static_cast<double>(static_cast<long double>(pk->Smin) + pk->CS);
  }
  // The goals JTmin, JHmin and JSmin must be set before Zmax and Gmin below read them.
  ApplyDensityLevel(pk->DensityLevel);
  if (fp->CalculateDefaultTolerances) {
    pk->F = 0.1;
    pk->P = 0.1;
    ApplyCourtyardExcess(pk->DensityLevel);
  }
  // Zmax and Gmin are recomputed on every call, whatever the flags, and each is snapped to a 0.05
  // step.
  fp->Zmax =
      static_cast<double>(NearestStep(IpcLandZ(pk->Lmin, pk->JTmin, pk->CL, pk->F, pk->P), 0.05L));
  fp->Gmin =
      static_cast<double>(NearestStep(IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P), 0.05L));
  if (fp->CalculateFootprint) {
    // Pad length is half of Zmax - Gmin on a 0.05 grid, with ties going to even steps. Zmax 4.5
    // and Gmin 1.8 give 27 steps, so Yref is 1.35 and Cref is 1.35 + 1.8 = 3.15.
    fp->Yref = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L) * 0.05L);
    fp->Xmax =
        static_cast<double>(NearestStep(IpcLandX(pk->Wmin, pk->JSmin, pk->CW, pk->F, pk->P), 0.05L));
    fp->Cref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->Gmin);
  }
  if (fp->CalculateSilkscreen) {
    // A gap of 0.8 (as stored) has no room for lines; above it, Gmin - 0.8 is taken up to the
    // next 0.1 in extended precision (a Gmin of 1.8 gives 1.1).
    fp->R1ref = fp->Gmin <= 0.8 ? 0.0 : static_cast<double>(UpStep(fp->Gmin - 0.8L, 0.1L));
    // R2ref is the pad width. It stays zero when R1ref is zero or Xmax is below 0.8, and
    // DrawFootprint draws a box only when both values are set.
    fp->R2ref = (fp->Xmax < 0.8L || fp->R1ref == 0) ? 0.0 : fp->Xmax;
  }
  if (fp->CalculateCourtyard) {
    // The land span and the pad width each grow by CYExess on both sides, so Zmax 4.5 with an
    // excess of 0.25 gives V1ref 5.0.
    fp->V1ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExess);
    fp->V2ref = static_cast<double>(fp->Xmax + 2.0L * fp->CYExess);
  }
  CalculateBlockBody(fp->CalculateComponentBody, pk->Lmax, pk->Wmax);
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// Returns true in every case. When fillet-based values are off, the stored goals and DensitySuffix
// are left untouched.
bool TFootprintGenerator_MELFComponents::ApplyDensityLevel(int32_t Level) {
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

void TFootprintGenerator_MELFComponents::CalculateFootprintName() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // A CompSubType other than 0 or 1 keeps whatever NamePrefix already holds.
  if (fp->CompSubType == 0)
    NamePrefix = "DIOMELF";
  else if (fp->CompSubType == 1)
    NamePrefix = "RESMELF";
  // The letter follows the level itself, as the description's density text does.
  SetFootprintName(NamePrefix + TwoDigitCode("The body length", MeanOf(pk->Lmin, pk->Lmax)) +
                   TwoDigitCode("The body diameter", MeanOf(pk->Wmin, pk->Wmax)) +
                   DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_MELFComponents::CalculateDescription() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const std::string type = fp->CompSubType == 0 ? "MELF Diode" : fp->CompSubType == 1 ? "MELF Resistor" : "";
  SetDescription(TwoLeadDescription(type, "The body diameter", *pk));
}

void TFootprintGenerator_MELFComponents::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const float C = static_cast<float>(fp->Cref), X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float w = static_cast<float>(GetSilkscreenLineWidth());
  // The pattern centre lies at half the pitch across and at minus half the pad width. Every
  // silkscreen coordinate is taken from this centre.
  CentreX = static_cast<float>(static_cast<long double>(C) / 2.0L);
  CentreY = static_cast<float>(-static_cast<long double>(X) / 2.0L);
  const long double cx = CentreX, cy = CentreY;
  const bool diode = fp->CompSubType == 0, resistor = fp->CompSubType == 1;
  const std::string& pol = fp->Polarity;

  PlacePadPair(Canvas, GetPadShape(), C, CentreY, X, Y);

  if (GetSilkscreenEnabled()) {
    // Values under 0.001 count as no box. A diode then falls back to the outer cathode bar, and a
    // resistor gets no silkscreen.
    if (fp->R1ref > 0.001 && fp->R2ref > 0.001) {
      const float sx1 = static_cast<float>(cx - R1 / 2.0L), sx2 = static_cast<float>(cx + R1 / 2.0L);
      const float sy1 = static_cast<float>(cy + R2 / 2.0L), sy2 = static_cast<float>(cy - R2 / 2.0L);
      Canvas.Track(33, sx1, sy1, sx2, sy1, w);
      Canvas.Track(33, sx1, sy2, sx2, sy2, w);
      const long double r1 = fp->R1ref, g = fp->Gmin;
      // A resistor's box is closed at both ends. A diode is marked inside the box only when R1ref
      // is below Gmin and the gap leaves 0.4 plus a line width: Gmin 1.8, R1ref 1.1 and width 0.2
      // give 1.4 >= 1.3. If neither MarksPin1 nor MarksPin2 holds, no end is marked.
      if (resistor) {
        Canvas.Track(33, sx1, sy1, sx1, sy2, w);
        Canvas.Track(33, sx2, sy1, sx2, sy2, w);
      } else if (diode && r1 < g && g - 0.4L >= static_cast<long double>(GetSilkscreenLineWidth()) + r1) {
        // Room inside the gap: the cathode end of the box is marked.
        if (MarksPin1(pol)) {
          // Only a box longer than 0.55 gets the filled band, which is 0.55 wide.
          if (fp->R1ref > 0.55) Canvas.Fill(33, sx1, sy1, static_cast<float>(sx1 + 0.55L), sy2);
          Canvas.Track(33, sx1, sy1, sx1, sy2, w);
        } else if (MarksPin2(pol)) {
          if (fp->R1ref > 0.55) Canvas.Fill(33, static_cast<float>(sx2 - 0.55L), sy1, sx2, sy2);
          Canvas.Track(33, sx2, sy1, sx2, sy2, w);
        }
      } else if (diode) {
        PlaceOuterBar(Canvas, pol, C, CentreY, X, Y, w);
      }
    } else if (diode) {
      PlaceOuterBar(Canvas, pol, C, CentreY, X, Y, w);
    }
  }
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  if (GetCourtyardEnabled())
    PlaceCourtyardAndCross(Canvas, CentreX, CentreY, static_cast<float>(fp->V1ref), static_cast<float>(fp->V2ref), A,
                           B);
  if (GetAssemblyEnabled()) {
    // Only a diode has a cathode band.
    PlaceAssemblyWithBand(Canvas, diode ? pol : std::string(), CentreX, CentreY, A, B);
  }
  // The body spans A1min up to Amax, and Calculate made Amax equal to Wmax.
  if (GetComponentBodyEnabled())
    PlaceBlockBody(Canvas, CentreX, CentreY, static_cast<float>(pk->A1min), static_cast<float>(pk->Amax));
}
