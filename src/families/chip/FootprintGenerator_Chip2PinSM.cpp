/*
 * Computes and draws land patterns for two-terminal chip capacitors, inductors and resistors.
 * Calculate runs as one ordered pass. It derives component tolerances and heel spacing from the
 * package ranges, then picks fillet goals from the size tables by component type and density
 * level. It then works out the pad values, silkscreen lines, courtyard, body, name and
 * description, with each later step reading values the earlier ones set. DrawFootprint then lays
 * out the stored results.
 */
#include "FootprintGenerator_Chip2PinSM.h"
#include "IpcLand.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "PatternMath.h"

namespace {

// One size band of a goal table; Goal is indexed by density level 0 to 2.
struct TGoalRow {
  double Lo, Hi;
  std::array<double, 3> Goal;  // by density level
};
// Like TGoalRow, but with separate toe and heel goals per density level.
struct TToeHeelRow {
  double Lo, Hi;
  std::array<double, 3> Toe;
  std::array<double, 3> Heel;
};

// Side goals by Wmax.
constexpr TGoalRow CapacitorSide[] = {
    {0, 1.03, {0.03, -0.02, -0.07}}, {1.03, 2.43, {0.06, 0.01, -0.04}}, {2.43, 4.33, {0.04, -0.01, -0.06}},
    {4.33, 6.03, {0.06, 0.01, -0.04}}, {6.03, 0, {0.04, -0.01, -0.06}},
};
// Each row starts where the previous one ends, so a size on a boundary goes to whichever row
// InRange accepts first.
constexpr TGoalRow ResistorSide[] = {
    {0, 0.47, {0.03, -0.02, -0.07}}, {0.47, 0.78, {0.07, 0.02, -0.03}}, {0.78, 1.18, {0.06, 0.01, -0.04}},
    {1.18, 1.58, {0.03, -0.02, -0.07}}, {1.58, 0, {0.06, 0.01, -0.04}},
};
// Inductors use one side goal at every width.
constexpr std::array<double, 3> InductorSide = {0.04, -0.01, -0.06};

// Toe and heel goals by Lmax.
constexpr TToeHeelRow CapacitorToeHeel[] = {
    {0, 1.21, {0.63, 0.43, 0.23}, {-0.06, -0.06, -0.06}},   {1.21, 1.54, {0.62, 0.42, 0.22}, {-0.08, -0.08, -0.08}},
    {1.54, 2.58, {0.61, 0.41, 0.21}, {-0.08, -0.08, -0.08}}, {2.58, 4.1, {0.59, 0.39, 0.19}, {-0.06, -0.06, -0.06}},
    {4.1, 5.35, {0.59, 0.39, 0.19}, {-0.05, -0.05, -0.05}},  {5.35, 0, {0.63, 0.43, 0.23}, {-0.05, -0.05, -0.05}},
};
constexpr TToeHeelRow InductorToeHeel[] = {
    {0, 1.43, {0.64, 0.44, 0.24}, {0.03, 0.03, 0.03}},       {1.43, 2.63, {0.61, 0.41, 0.21}, {-0.08, -0.08, -0.08}},
    {2.63, 4.15, {0.64, 0.44, 0.24}, {-0.06, -0.06, -0.06}}, {4.15, 5.35, {0.59, 0.39, 0.19}, {-0.06, -0.06, -0.06}},
    {5.35, 0, {0.64, 0.44, 0.24}, {-0.25, -0.25, -0.25}},
};
constexpr TToeHeelRow ResistorToeHeel[] = {
    {0, 0.87, {0.63, 0.43, 0.23}, {-0.04, -0.04, -0.04}},   {0.87, 1.4, {0.61, 0.41, 0.21}, {-0.02, -0.02, -0.02}},
    {1.4, 3.43, {0.63, 0.43, 0.23}, {-0.06, -0.06, -0.06}}, {3.43, 5.8, {0.61, 0.41, 0.21}, {-0.03, -0.03, -0.03}},
    {5.8, 0, {0.56, 0.36, 0.16}, {-0.08, -0.08, -0.08}},
};

// Takes the first row whose range holds Wmax. With no match JS is left unchanged, and since
// ApplyDensityLevel zeroes it beforehand, the goal is then 0. Level must be 0 to 2.
template <size_t N>
void SideGoal(const TGoalRow (&Rows)[N], double Wmax, int32_t Level, double& JS) {
  for (const auto& r : Rows)
    if (InRange(Wmax, r.Lo, r.Hi)) {
      JS = r.Goal[Level];
      return;
    }
}

// Same search by Lmax, setting the toe and heel goals together from one row.
template <size_t N>
void ToeHeelGoals(const TToeHeelRow (&Rows)[N], double Lmax, int32_t Level, double& JT, double& JH) {
  for (const auto& r : Rows)
    if (InRange(Lmax, r.Lo, r.Hi)) {
      JT = r.Toe[Level];
      JH = r.Heel[Level];
      return;
    }
}


}  // namespace

// Builds the generator through CreateAs, which the protected constructor and friend declaration
// require.
TFootprintGeneratorPtr CreateGenerator_Chip2PinSM(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                 TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_Chip2PinSM>(OptionsPrefix, std::move(Painter),
                                                                        PreviewControl);
}

void TFootprintGenerator_Chip2PinSM::CreateDefinitions() {
  PackageDefinition = std::make_unique<TChip2PinSMPackageDefinition>();
  FootprintDefinition = std::make_unique<TChip2PinSMFootprintDefinition>();
}

void TFootprintGenerator_Chip2PinSM::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                            TExternalFormComponent* APreviewControl) {
  CreateTwoTerminal(Prefix, std::move(APainter), APreviewControl, "Chip Component",
                    "Chip Component Package Heel Spacing", SOTPageText::HeelSpacing,
                    SOTPageText::PackageValues, true, PlaceholderName);
}

// Pairs each minimum with its maximum for the check, and checks Amax as a single length.
void TFootprintGenerator_Chip2PinSM::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Tmin", pk->Tmin, "Tmax", pk->Tmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Wmin", pk->Wmin, "Wmax", pk->Wmax);
  Check.Length("Amax", pk->Amax);
}

void TFootprintGenerator_Chip2PinSM::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copy the package page makes follows its source on every calculation.
  fp->Height = pk->Amax;
  CalculateAssemblyOutline(*fp, pk->Lmax, pk->Wmax);
  if (fp->CalculateCompTolerances) {
    // Example with the load fallbacks (L 0.9 to 1.1, T 0.1 to 0.3): l and t are both 0.2, so CL is
    // 0.2 and CS is the square root of 0.04 + 0.08, about 0.346. Long double keeps the
    // intermediates wider than double.
    const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
    const long double t = static_cast<long double>(pk->Tmax) - pk->Tmin;
    pk->CL = static_cast<double>(l);
    pk->CS = static_cast<double>(std::sqrt(l * l + 2.0L * t * t));
    pk->CW = static_cast<double>(static_cast<long double>(pk->Wmax) - pk->Wmin);
  }
  if (fp->CalculateHeelSpacings) {
    // Smin is Lmin less both bands, and Smax adds CS, so CS must be set above first. With the
    // fallbacks, 0.9 - 0.6 gives Smin 0.3, and Smax is about 0.646.
    pk->Smin = static_cast<double>(pk->Lmin - 2.0L * pk->Tmax);
    pk->Smax = static_cast<double>(static_cast<long double>(pk->CS) + pk->Smin);
  }
  // Fillet goals are set here, before the land values below read them.
  ApplyDensityLevel(pk->DensityLevel);
  if (fp->CalculateDefaultTolerances) {
    // F and P are reset to 0.1 each, and the courtyard excess is set from the density level.
    pk->F = 0.1;
    pk->P = 0.1;
    ApplyCourtyardExcess(pk->DensityLevel);
  }
  // Zmax rounds to the nearest 0.05 and Gmin to the nearest 0.1.
  fp->Zmax = static_cast<double>(NearestStep(IpcLandZ(pk->Lmin, pk->JTmin, pk->CL, pk->F, pk->P), 0.05L));
  fp->Gmin = static_cast<double>(NearestStep(IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P), 0.1L));
  if (fp->CalculateFootprint) {
    // Yref is half of Zmax - Gmin on a 0.05 grid, with ties rounding to even, and Cref adds Gmin
    // back. For example, Zmax 2.0 and Gmin 0.4 give 16 steps, so Yref is 0.8 and Cref is 1.2.
    fp->Yref = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L) * 0.05L);
    fp->Xmax = static_cast<double>(NearestStep(IpcLandX(pk->Wmin, pk->JSmin, pk->CW, pk->F, pk->P), 0.05L));
    fp->Cref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->Gmin);
  }
  if (fp->CalculateSilkscreen) {
    fp->R1ref = 0;
    fp->R2ref = 0;
    // A Gmin under 0.51 leaves both lengths at 0. Under 0.81, R1 is Gmin - 0.4; otherwise it is
    // Gmin - 0.8, on a 0.1 grid. So Gmin 0.7 gives 0.3 and Gmin 1.2 gives 0.4. R2 becomes Xmax -
    // 0.2 only when R1 is positive.
    if (fp->Gmin < 0.51L) {
    } else if (fp->Gmin < 0.81L) {
      fp->R1ref = static_cast<double>(NearestStep(fp->Gmin - 0.4L, 0.1L));
    } else {
      fp->R1ref = static_cast<double>(NearestStep(fp->Gmin - 0.8L, 0.1L));
    }
    if (fp->R1ref > 0) fp->R2ref = static_cast<double>(fp->Xmax - 0.2L);
  }
  if (fp->CalculateCourtyard) {
    // The courtyard adds the excess on both sides: Zmax 2.0 with an excess of 0.25 gives 2.5.
    fp->V1ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExess);
    fp->V2ref = static_cast<double>(fp->Xmax + 2.0L * fp->CYExess);
  }
  CalculateBlockBody(fp->CalculateComponentBody, pk->Lmax, pk->Wmax);
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// Returns true on every path that returns, including when fillet-based values are off and nothing
// changes. Goals are zeroed first, so a subtype outside 0 to 2, or a size that no row holds, keeps
// a goal of 0.
bool TFootprintGenerator_Chip2PinSM::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintValuesFromFillets) return true;
  auto* pk = PackageDef();
  const int32_t lv = ValidDensityLevel(Level);
  pk->JTmin = 0;
  pk->JHmin = 0;
  pk->JSmin = 0;
  switch (fp->CompSubType) {
    case 0:
      SideGoal(CapacitorSide, pk->Wmax, lv, pk->JSmin);
      ToeHeelGoals(CapacitorToeHeel, pk->Lmax, lv, pk->JTmin, pk->JHmin);
      break;
    case 1: {
      pk->JSmin = InductorSide[lv];
      ToeHeelGoals(InductorToeHeel, pk->Lmax, lv, pk->JTmin, pk->JHmin);
      // Stubby inductors get a smaller heel goal based on Lmax / Tmax. A ratio of 1.1 / 0.3, about
      // 3.67, keeps the table value; 2.8 gives -0.1; below 2.6 the later test wins with -0.2.
      const long double r = static_cast<long double>(pk->Lmax) / pk->Tmax;
      // A band of width zero has no ratio: the page reports the invalid data.
      if (!std::isfinite(r)) throw std::domain_error("The terminal band width must not be zero");
      if (r < 3.1L) pk->JHmin = -0.1;
      if (r < 2.6L) pk->JHmin = -0.2;
      break;
    }
    case 2:
      SideGoal(ResistorSide, pk->Wmax, lv, pk->JSmin);
      ToeHeelGoals(ResistorToeHeel, pk->Lmax, lv, pk->JTmin, pk->JHmin);
      break;
    default:
      break;
  }
  fp->DensitySuffix = DensityLevelLetter(lv);
  return true;
}

void TFootprintGenerator_Chip2PinSM::CalculateFootprintName() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  switch (fp->CompSubType) {
    // A subtype outside 0 to 2 keeps the previous NamePrefix. For a capacitor the prefix is reset
    // first, so the polarity P never piles up across calls.
    case 0: NamePrefix = "CAPC"; break;
    case 1: NamePrefix = "INDC"; break;
    case 2: NamePrefix = "RESC"; break;
    default: break;
  }
  if (fp->CompSubType == 0 && !fp->Polarity.empty()) NamePrefix += "P";
  // The letter follows the level itself, as the description's density text does.
  SetFootprintName(BodySizeName(NamePrefix, *pk));
}

void TFootprintGenerator_Chip2PinSM::CalculateDescription() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  static const char* const Types[] = {"Chip Capacitor", "Chip Inductor", "Chip Resistor"};
  // Type text is empty outside 0 to 2. With the load fallbacks, the body means passed are 1.0 and
  // 0.5, printed to one decimal.
  const std::string type = fp->CompSubType >= 0 && fp->CompSubType <= 2 ? Types[fp->CompSubType] : "";
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm, %s",
                               {type, pk->Nref, DescriptionNumber("The body length", MeanOf(pk->Lmin, pk->Lmax)),
                                DescriptionNumber("The body width", MeanOf(pk->Wmin, pk->Wmax)),
                                DensityLevelText(pk->DensityLevel)}));
}

void TFootprintGenerator_Chip2PinSM::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const float C = static_cast<float>(fp->Cref), X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float w = static_cast<float>(GetSilkscreenLineWidth());
  // The pads are centred on (C/2, -X/2): with Cref 1.2 and Xmax 0.6, that is (0.6, -0.3).
  CentreX = static_cast<float>(static_cast<long double>(C) / 2.0L);
  CentreY = static_cast<float>(-static_cast<long double>(X) / 2.0L);
  const long double cx = CentreX, cy = CentreY;

  // The chip's pads are always rectangular, whatever the record's pad shape says.
  PlacePadPair(Canvas, 2, C, CentreY, X, Y);

  if (GetSilkscreenEnabled()) {
    const bool marked = fp->CompSubType != 2;  // resistors get no polarity mark
    // The tests read the stored values, so a length of exactly 0.55 draws no fill.
    const long double r1 = fp->R1ref, g = fp->Gmin;
    // Silkscreen lines appear only when both lengths exceed 0.001. They are two horizontal tracks,
    // R1 long and R2 apart, around the centre.
    if (fp->R1ref > 0.001 && fp->R2ref > 0.001) {
      const float sx1 = static_cast<float>(cx - R1 / 2.0L), sx2 = static_cast<float>(cx + R1 / 2.0L);
      const float sy1 = static_cast<float>(cy + R2 / 2.0L), sy2 = static_cast<float>(cy - R2 / 2.0L);
      Canvas.Track(33, sx1, sy1, sx2, sy1, w);
      Canvas.Track(33, sx1, sy2, sx2, sy2, w);
      if (marked) {
        // An inner mark needs room between the lines and the pads. With Gmin 1.2, R1 0.4 and a
        // line width of 0.2, 0.8 is at least 0.6, so the mark is drawn inside; otherwise the outer
        // bar is used.
        if (r1 < g && g - 0.4L >= static_cast<long double>(GetSilkscreenLineWidth()) + r1) {
          // Pin 1 marks the left end at sx1 and pin 2 the right end at sx2, each with a 0.55 fill
          // when R1 is longer than that.
          if (MarksPin1(fp->Polarity)) {
            if (fp->R1ref > 0.55) Canvas.Fill(33, sx1, sy1, static_cast<float>(sx1 + 0.55L), sy2);
            Canvas.Track(33, sx1, sy1, sx1, sy2, w);
          } else if (MarksPin2(fp->Polarity)) {
            if (fp->R1ref > 0.55) Canvas.Fill(33, static_cast<float>(sx2 - 0.55L), sy1, sx2, sy2);
            Canvas.Track(33, sx2, sy1, sx2, sy2, w);
          }
        } else {
          PlaceOuterBar(Canvas, fp->Polarity, C, CentreY, X, Y, w);
        }
      }
    } else if (marked) {
      PlaceOuterBar(Canvas, fp->Polarity, C, CentreY, X, Y, w);
    }
  }
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  // The courtyard, assembly outline and body are each drawn only when their layer is enabled.
  if (GetCourtyardEnabled())
    PlaceCourtyardAndCross(Canvas, CentreX, CentreY, static_cast<float>(fp->V1ref), static_cast<float>(fp->V2ref), A,
                           B);
  if (GetAssemblyEnabled())
    PlaceAssemblyRectangle(Canvas, GetAssemblyLayer(), CentreX, CentreY, A, B,
                           static_cast<float>(GetAssemblyLineWidth()));
  if (GetComponentBodyEnabled())
    PlaceBlockBody(Canvas, CentreX, CentreY, static_cast<float>(pk->Amin), static_cast<float>(pk->Amax));
}
