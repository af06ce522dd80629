/*
 * Computes a CFP dual-row footprint from package dimensions and draws it. Calculate copies pitch,
 * count and height into the footprint definition. It then derives formed lead span, tolerances and
 * heel spacing, and sets toe, heel and side goals for the density level. From those it works out
 * pad span, gap, width, length, row spacing, row length, silkscreen and courtyard. Most steps run
 * only when their footprint flag is set, so unchecked values keep what the user typed. The goal
 * tables are indexed by a density level validated to 0..2. DrawFootprint reads only the footprint
 * definition, placing two pad rows, a silkscreen rectangle with two marks, and the outlines.
 */
#include "FootprintGenerator_CFP.h"

#include <array>
#include <cmath>

#include "DualRowCommon.h"
#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "RT_PCBProcs.h"

namespace {

// ApplyDensityLevel copies these into JTmin and JHmin. At level 1 they give the stored defaults
// 0.39 and 0.32.
constexpr std::array<double, 3> ToeGoals = {0.59, 0.39, 0.19};
constexpr std::array<double, 3> HeelGoals = {0.42, 0.32, 0.22};

// Rows are tried in order, and the first whose range InRange accepts supplies the goal for the
// level.
struct TSideGoalRow {
  double Min, Max;
  std::array<double, 3> Goal;
};
// By the mean lead width; any width the rows leave takes OtherSideGoals.
constexpr TSideGoalRow SideGoals[] = {
    {0, 0.34, {0.04, 0.04, -0.01}},
    {0.34, 0.41, {0.05, 0.05, 0.00}},
    {0.41, 0.47, {0.07, 0.02, 0.02}},
};
constexpr std::array<double, 3> OtherSideGoals = {0.03, 0.03, 0.03};

// A row applies when E1max is below Below. Rows are tried in ascending order, so the first match
// wins.
struct TAllowanceRow {
  double Below;
  long double X;
};
constexpr TAllowanceRow Allowances[] = {
    {5.09, 4.22L}, {7.63, 3.68L}, {10.17, 5.14L}, {12.71, 4.60L}, {15.25, 5.06L}, {17.79, 4.52L},
};
constexpr long double LastAllowance = 4.44L;

}  // namespace

// For example, E1max 5.08 gives 4.22, 6.0 gives 3.68, and 17.79 or more falls through to 4.44.
long double TFootprintGenerator_CFP::FormedLeadAllowance(double E1max) {
  for (const auto& row : Allowances)
    if (E1max < row.Below) return row.X;
  return LastAllowance;
}

// W 0.30 at level 1 takes the first row and gives 0.04. W 0.50 matches no row and gives 0.03 at
// any level.
double TFootprintGenerator_CFP::SideGoal(double W, int32_t Level) {
  const int32_t lv = ValidDensityLevel(Level);
  for (const auto& row : SideGoals)
    if (InRange(W, row.Min, row.Max)) return row.Goal[lv];
  return OtherSideGoals[lv];
}

TFootprintGeneratorPtr CreateGenerator_CFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_CFP>(OptionsPrefix, std::move(Painter), PreviewControl);
}

// The pages belong to the generator and are freed with it.
TFootprintGenerator_CFP::~TFootprintGenerator_CFP() { Pages.FreePages(); }

void TFootprintGenerator_CFP::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                     TExternalFormComponent* APreviewControl) {
  // The base Create runs first, so OptionsPrefix is set before it is copied into NamePrefix.
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
  SetPadShape(1);
  ClearAbsentPins();
  Pages.SetEntries(DualRowPageEntries("CFP", {{"CFP Package Overall Dimensions", "Enter the required package values."},
                                              {"CFP Package Pin Dimensions", "Enter the required package values."}}));
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // Setting the placeholder after Calculate replaces any name the calculation produced during
  // creation.
  SetFootprintName(PlaceholderName);
}

TBitmap* TFootprintGenerator_CFP::CreatePackageBitmap() {
  // None while the module holds no such picture.
  return LoadBitmapResource("CFP_PACKAGE_BITMAP");
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_CFP::CalculateFormedLeads() {
  // Df and Lf are left as typed when the box is clear.
  auto* pk = PackageDef();
  if (!pk->CalculateDfandLf) return;
  // With E1max 5.08, x is 4.22, and Dfmin and Dfmax round up to tenths from about 9.0 and 9.6.
  const long double x = FormedLeadAllowance(pk->E1max);
  // Each sum is stored as a double before it is rounded up.
  const double lo = static_cast<double>(pk->E1max + x - 0.3L);
  const double hi = static_cast<double>(pk->E1max + x + 0.3L);
  pk->Dfmin = static_cast<double>(UpStep(lo, 0.1L));
  pk->Dfmax = static_cast<double>(UpStep(hi, 0.1L));
  // The formed lead length is fixed, whatever the body.
  pk->Lfmin = 0.9;
  pk->Lfmax = 1.27;
}

void TFootprintGenerator_CFP::CalculateAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  fp->Aref = PackageDef()->E1max;
  fp->Bref = PackageDef()->Dmax;
}

void TFootprintGenerator_CFP::CalculateCompTolerances() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateCompTolerances) return;
  IpcComponentTolerances(pk->Dfmin, pk->Dfmax, pk->Lfmin, pk->Lfmax, pk->Bmin, pk->Bmax, pk->CDf, pk->CS, pk->CB);
}

void TFootprintGenerator_CFP::CalculateHeelSpacings() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateHeelSpacings) return;
  pk->Smin = IpcHeelSpacingMin(pk->Dfmin, pk->Lfmax);
  // Smax is Smin plus the heel tolerance CS, summed in long double.
  pk->Smax = static_cast<double>(static_cast<long double>(pk->CS) + pk->Smin);
}

void TFootprintGenerator_CFP::CalculatePadSpan() {
  auto* pk = PackageDef();
  // This has no flag check, so Zmax follows the package on every Calculate. The same holds for
  // Gmin below.
  FootprintDef()->Zmax = IpcPadSpan(pk->Dfmin, pk->JTmin, pk->CDf, pk->F, pk->P);
}

void TFootprintGenerator_CFP::CalculatePadGap() {
  auto* pk = PackageDef();
  FootprintDef()->Gmin = IpcPadGap(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P);
}

void TFootprintGenerator_CFP::CalculatePadWidth() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  fp->Xmax = IpcPadWidth(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P);
}

void TFootprintGenerator_CFP::CalculatePadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Reads Zmax and Gmin, so it must run after CalculatePadSpan and CalculatePadGap.
  fp->Yref = IpcPadLength(fp->Zmax, fp->Gmin);
}

void TFootprintGenerator_CFP::CalculateRowSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Reads Yref and Gmin, so it must follow CalculatePadLength.
  fp->Cref = static_cast<double>(IpcRowSpacingSum(fp->Yref, fp->Gmin));
}

void TFootprintGenerator_CFP::CalculateRowLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // An odd count's half goes to the even neighbour (11 gives 6, 13 gives 6).
  const long double perRow = RoundHalfEven(static_cast<long double>(pk->Nref) / 2.0L);
  // With 10 pins and pitch 1.27, this gives 4 × 1.27 = 5.08.
  fp->Tref = static_cast<double>((perRow - 1.0L) * pk->Pitch);
}

void TFootprintGenerator_CFP::CalculateSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // Below a 1.6 gap, R1ref is 0. Otherwise, a gap of 4.23 gives 3.43, rounded to the nearest 0.05
  // as 3.45.
  fp->R1ref = fp->Gmin < 1.6L ? 0.0 : static_cast<double>(NearestStep(fp->Gmin - 0.8L, 0.05L));
  // Dmax 7.36 rounds up to 7.4, the stored R2ref default.
  fp->R2ref = static_cast<double>(UpStep(PackageDef()->Dmax, 0.05L));
}

void TFootprintGenerator_CFP::CalculateCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  fp->V1ref = IpcCourtyardSpan(fp->Zmax, fp->CYExcess);
  // The default 0.25 excess and a Dmax of 7.36 give 7.86, rounded up to 7.9.
  fp->V2ref = static_cast<double>(UpStep(2.0L * fp->CYExcess + PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_CFP::CalculateComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  SetComponentBodyWidth(PackageDef()->E1max);
  SetComponentBodyLength(PackageDef()->Dmax);
}

void TFootprintGenerator_CFP::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Length("Dmax", pk->Dmax);
  Check.Length("E1max", pk->E1max);
  Check.Length("Pitch", pk->Pitch);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Count("PinCount", pk->Nref, 2, TPackageCheck::MostPads, "Nref");
  // Df and Lf are range-checked only when typed. When derived, they come from E1max.
  if (!pk->CalculateDfandLf) {
    Check.Range("Dfmin", pk->Dfmin, "Dfmax", pk->Dfmax);
    Check.Range("Lfmin", pk->Lfmin, "Lfmax", pk->Lfmax);
  }
}

// Names the inputs behind each lead-row quantity of an overlap, choosing typed footprint values or
// package values by the same flags that choose them in Calculate.
void TFootprintGenerator_CFP::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // Formed leads that follow the body: the body width sets their span, their length is fixed.
  const bool formed = pk->CalculateDfandLf;
  TLeadRowInputs In;
  In.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  In.Pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  // With formed leads, the length is fixed, so no input is named.
  In.Length = [pk, fp, calculated, heels, formed](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels && !formed)
      S.Add("Lfmin", pk->Lfmin).Add("Lfmax", pk->Lfmax);
  };
  // Heel spacing typed by hand is named directly. Otherwise, it comes from the body width for
  // formed leads or from the Df range.
  In.Spacing = [pk, fp, calculated, heels, formed](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Cref", fp->Cref);
    else if (!heels)
      S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
    else if (formed)
      S.Add("E1max", pk->E1max);
    else
      S.Add("Dfmin", pk->Dfmin).Add("Dfmax", pk->Dfmax);
  };
  ExplainLeadRows(Overlap, Cause, In);
}

void TFootprintGenerator_CFP::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copies the package pages make follow their source on every calculation.
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  FootprintDef()->Height = PackageDef()->Amax;
  CalculateFormedLeads();
  CalculateAssembly();
  CalculateCompTolerances();
  CalculateHeelSpacings();
  CalculateFootprintName();
  CalculateDescription();
  CalculateHeelSpacings();
  // The goals must be set before the pad steps below, which read JTmin, JHmin and JSmin.
  ApplyDensityLevel(pk->DensityLevel);
  if (fp->CalculateFootprintValuesFromFillets) {
    CalculatePadSpan();
    CalculatePadGap();
    CalculatePadWidth();
    CalculatePadLength();
    CalculateRowSpacing();
    CalculateRowLength();
    CalculateSilkscreen();
    CalculateCourtyard();
    ApplyDensityLevel(pk->DensityLevel);
  }
  // The second pass recomputes every value, pad span and gap included, after the goals and any
  // fillet-based values are in place. It ends with name and description so they reflect the final
  // values.
  CalculateCompTolerances();
  CalculateDefaultTolerances();
  CalculateCourtyardExcess();
  CalculatePadSpan();
  CalculatePadGap();
  CalculatePadWidth();
  CalculatePadLength();
  CalculateRowSpacing();
  CalculateRowLength();
  CalculateSilkscreen();
  CalculateAssembly();
  CalculateCourtyard();
  CalculateComponentBody();
  CalculateCourtyardExcess();
  CalculateFootprintName();
  CalculateDescription();
}

bool TFootprintGenerator_CFP::ApplyDensityLevel(int32_t Level) {
  // With fillets off, the goals keep their typed values and the letter is not updated.
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return true;
  auto* pk = PackageDef();
  const int32_t lv = ValidDensityLevel(Level);
  pk->JTmin = ToeGoals[lv];
  pk->JHmin = HeelGoals[lv];
  // Bmin 0.25 and Bmax 0.35 give a mean of 0.30, so level 1 yields 0.04, the stored JSmin default.
  const double w = static_cast<double>((static_cast<long double>(pk->Bmin) + pk->Bmax) / 2.0L);
  pk->JSmin = SideGoal(w, lv);
  FootprintDef()->DensityLetter = DensityLevelLetter(lv);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_CFP::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Each quantity goes into the name as a whole number of hundredths. The span is the mean of
  // Dfmin and Dfmax.
  const int64_t pitch = NameHundredths("The pitch", pk->Pitch);
  const int64_t span = NameMeanSpan("The lead span", pk->Dfmin, pk->Dfmax);
  const int64_t height = NameHundredths("The height", pk->Amax);
  SetFootprintName(DualRowFootprintName(NamePrefix, pitch, span, height, "", pk->Nref, pk->DensityLevel));
}

void TFootprintGenerator_CFP::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The density text follows the level itself, never the last letter ApplyDensityLevel left.
  SetDescription(DualRowDescription(NamePrefix, pk->Nref, pk->Dmax, pk->E1max, pk->Pitch, pk->DensityLevel));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_CFP::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* fp = FootprintDef();
  const int32_t N = fp->Nref;
  const float P = static_cast<float>(fp->Pref), C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  // Sets CentreX and CentreY from the count, pitch and row spacing before anything is drawn
  // relative to them.
  DualRowCentre(N, P, C, CentreX, CentreY);
  PlaceDualRowPads(Canvas, AbsentPinList, N, P, C, X, Y, GetPadShape());
  if (GetSilkscreenEnabled()) {
    const long double cx = CentreX, cy = CentreY;
    // The silkscreen rectangle is R1 wide and R2 tall, centred on the pad pattern. sy1 is its
    // larger-y edge.
    const float sx1 = static_cast<float>(cx - R1 / 2.0L), sx2 = static_cast<float>(cx + R1 / 2.0L);
    const float sy1 = static_cast<float>(cy + R2 / 2.0L), sy2 = static_cast<float>(cy - R2 / 2.0L);
    Canvas.Rectangle(33, sx1, sy1, sx2, sy2, static_cast<float>(GetSilkscreenLineWidth()));
    // A ring of radius 0.3 drawn with a 0.6 line fills to a solid dot, one unit inside the (sx1,
    // sy1) corner.
    Canvas.Arc(33, static_cast<float>(sx1 + 1.0L), static_cast<float>(sy1 - 1.0L), 0.3f, 0.0f, 360.0f, 0.6f);
    // A second dot of radius 0.25 sits at x 0, 0.55 beyond half the pad width.
    Canvas.Arc(33, 0.0f, static_cast<float>(X / 2.0L + 0.3L + 0.25L), 0.125f, 0.0f, 360.0f, 0.25f);
  }
  // The courtyard is V1 by V2 and the assembly outline A by B.
  PlaceOutlines(Canvas, V1, V2, A, B);
}
