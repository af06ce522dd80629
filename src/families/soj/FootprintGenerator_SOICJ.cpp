/*
 * Computes SOJ footprint values from the package dimensions and draws the footprint from them.
 * Calculate first copies pitch, pin count and height into the footprint definition. It then runs
 * the tolerance, heel-spacing, goal-lookup, pad, row-spacing, silkscreen, courtyard, assembly and
 * body steps in an order where each step reads what earlier steps wrote into the shared package
 * and footprint definitions. Most steps return at once when their own flag on the footprint
 * definition is off, so values a person typed are kept. DrawFootprint reads only
 * footprint-definition values.
 */
#include "FootprintGenerator_SOICJ.h"

#include <array>
#include <cmath>

#include "DualRowCommon.h"
#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "RT_PCBProcs.h"

namespace {

// Side goal by the maximum lead width Bmax: Min, Max (0 open), goal of level 0, 1, 2.
struct TSideGoalRow {
  double Min, Max;
  // Goal is indexed by the density level, already limited to 0..2 by ValidDensityLevel.
  std::array<double, 3> Goal;
};
constexpr TSideGoalRow SideGoals[] = {
    {0, 0.48, {0.05, 0.01, 0.01}},
    {0.48, 0, {0.06, 0.02, 0.02}},
};

// Toe and heel goals by the maximum overall width Emax.
struct TToeHeelRow {
  double Min, Max;
  std::array<double, 3> Toe, Heel;
};
// For example, the default Emax of 8.81 falls in the 8.78..9.36 row, so level 1 gives a toe goal
// of -0.19 and a heel goal of 0.38.
constexpr TToeHeelRow ToeHeelGoals[] = {
    {0, 8.78, {-0.09, -0.19, -0.29}, {0.60, 0.40, 0.20}},
    {8.78, 9.36, {-0.09, -0.19, -0.29}, {0.58, 0.38, 0.18}},
    {9.36, 9.97, {-0.12, -0.22, -0.32}, {0.63, 0.43, 0.23}},
    {9.97, 10.67, {-0.12, -0.22, -0.32}, {0.57, 0.37, 0.17}},
    {10.67, 11.94, {-0.12, -0.22, -0.32}, {0.63, 0.43, 0.23}},
    {11.94, 0, {-0.05, -0.15, -0.25}, {0.60, 0.40, 0.20}},
};

}  // namespace

// CreateAs can reach the protected constructor because TFootprintGenerator is a friend.
TFootprintGeneratorPtr CreateGenerator_SOICJ(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOICJ>(OptionsPrefix, std::move(Painter), PreviewControl);
}

TFootprintGenerator_SOICJ::~TFootprintGenerator_SOICJ() { Pages.FreePages(); }

void TFootprintGenerator_SOICJ::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                       TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // NamePrefix copies the prefix the base Create stored, and nothing else in this generator
  // rewrites it.
  NamePrefix = OptionsPrefix;
  SetPadShape(1);
  ClearAbsentPins();
  // Runs once so every derived value exists before the pages are set up. The name it computes is
  // then replaced by PlaceholderName until the next Calculate.
  Calculate();
  Pages.SetEntries(DualRowPageEntries("SOJ", {{"SOJ Package Dimensions", "Enter the required package values."}}));
  // The package page's constructor calculates as well; the generator already has.
  SetFootprintName(PlaceholderName);
}

TBitmap* TFootprintGenerator_SOICJ::CreatePackageBitmap() {
  // None while the module holds no such picture.
  return LoadBitmapResource("SOICJ_PACKAGE_BITMAP");
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_SOICJ::CalculateAssembly() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // The assembly outline takes the body width E1max and the body length Dmax, each rounded to
  // 0.01. For example, 7.62 by 13 stays 7.62 by 13.00.
  fp->Aref = static_cast<double>(NearestStep(pk->E1max, 0.01L));
  fp->Bref = static_cast<double>(NearestStep(pk->Dmax, 0.01L));
}

void TFootprintGenerator_SOICJ::CalculateCompTolerances() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateCompTolerances) return;
  // Hands the E, L and B ranges to the shared routine together with CE, CS and CB.
  IpcComponentTolerances(pk->Emin, pk->Emax, pk->Lmin, pk->Lmax, pk->Bmin, pk->Bmax, pk->CE, pk->CS, pk->CB);
}

void TFootprintGenerator_SOICJ::CalculateHeelSpacings() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateHeelSpacings) return;
  pk->Smin = IpcHeelSpacingMin(pk->Emin, pk->Lmax);
  // Smax is Smin plus the heel-spacing tolerance CS, so Smin must be set on the line before. The
  // sum is taken in long double before narrowing.
  pk->Smax = static_cast<double>(static_cast<long double>(pk->CS) + pk->Smin);
}

void TFootprintGenerator_SOICJ::CalculatePadSpan() {
  auto* pk = PackageDef();
  // This step has no flag check, so Zmax is refreshed on every call. It uses the heel goal JHmin
  // and the width tolerance CE.
  FootprintDef()->Zmax = IpcPadSpan(pk->Emin, pk->JHmin, pk->CE, pk->F, pk->P);
}

void TFootprintGenerator_SOICJ::CalculatePadGap() {
  auto* pk = PackageDef();
  // Also has no flag check. It reads Smax, so heel spacing must already be computed, and it uses
  // the negative toe goal JTmin.
  FootprintDef()->Gmin = IpcPadGap(pk->Smax, pk->JTmin, pk->CS, pk->F, pk->P);
}

void TFootprintGenerator_SOICJ::CalculatePadWidth() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The pad width comes from the narrowest lead Bmin, the side goal JSmin and the lead tolerance
  // CB.
  fp->Xmax = IpcPadWidth(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P);
}

void TFootprintGenerator_SOICJ::CalculatePadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Needs Zmax and Gmin from the two steps before it.
  fp->Yref = IpcPadLength(fp->Zmax, fp->Gmin);
}

void TFootprintGenerator_SOICJ::CalculateRowSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The row spacing is rounded to the nearest 0.05 and depends on Yref, so it must run after
  // CalculatePadLength.
  fp->Cref = static_cast<double>(NearestStep(IpcRowSpacingSum(fp->Yref, fp->Gmin), 0.05L));
}

void TFootprintGenerator_SOICJ::CalculateSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // The silkscreen width is 0.8 less than the pad gap, and its length is Dmax rounded to 0.1. For
  // example, Dmax 13 gives 13.0.
  fp->R1ref = static_cast<double>(fp->Gmin - 0.8L);
  fp->R2ref = static_cast<double>(NearestStep(PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_SOICJ::CalculateCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  fp->V1ref = IpcCourtyardSpan(fp->Zmax, fp->CYExcess);
  // The courtyard length is the body length rounded to 0.1 plus the excess on both ends. For
  // example, Dmax 13 with CYExcess 0.5 gives 14.0.
  fp->V2ref = static_cast<double>(2.0L * fp->CYExcess + NearestStep(PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_SOICJ::CalculateComponentBody() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateComponentBody) return;
  SetComponentBodyWidth(static_cast<double>(NearestStep(pk->E1max, 0.01L)));
  SetComponentBodyLength(static_cast<double>(NearestStep(pk->Dmax, 0.01L)));
}

// Pairs are checked as ranges. The pin count must lie between 2 and MostPads, and it is reported
// under the name N.
void TFootprintGenerator_SOICJ::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Length("E1max", pk->E1max);
  Check.Length("Dmax", pk->Dmax);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Count("PinCount", pk->Nref, 2, TPackageCheck::MostPads, "N");
  Check.Length("Pitch", pk->Pitch);
}

// Tells the overlap report which inputs decided each pad dimension. The flags are copied before
// the lambdas capture them, so the report reflects the modes in force at this call.
void TFootprintGenerator_SOICJ::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  TLeadRowInputs In;
  In.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  In.Pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  // When the footprint is calculated but heel spacings are not, no length input is named.
  In.Length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  // When nothing is calculated the typed row spacing is named. With heel spacings calculated the
  // overall width is named. Otherwise the entered heel spacing is named.
  In.Spacing = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Cref", fp->Cref);
    else if (heels)
      S.Add("Emin", pk->Emin).Add("Emax", pk->Emax);
    else
      S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
  };
  ExplainLeadRows(Overlap, Cause, In);
}

void TFootprintGenerator_SOICJ::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copies the package page makes follow their source on every calculation.
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  FootprintDef()->Height = PackageDef()->Amax;
  CalculateAssembly();
  CalculateCompTolerances();
  CalculateHeelSpacings();
  CalculateFootprintName();
  CalculateDescription();
  CalculateHeelSpacings();
  // Fillet goals must be looked up before the pad steps read JSmin, JTmin and JHmin.
  ApplyDensityLevel(pk->DensityLevel);
  if (fp->CalculateFootprintValuesFromFillets) {
    CalculatePadSpan();
    CalculatePadGap();
    CalculatePadWidth();
    CalculatePadLength();
    CalculateRowSpacing();
    CalculateSilkscreen();
    CalculateCourtyard();
    ApplyDensityLevel(pk->DensityLevel);
  }
  // Full pass in dependency order: span and gap before length, length before row spacing, Gmin
  // before silkscreen, and Zmax and the courtyard excess before the courtyard.
  CalculateCompTolerances();
  CalculateDefaultTolerances();
  CalculateCourtyardExcess();
  CalculatePadSpan();
  CalculatePadGap();
  CalculatePadWidth();
  CalculatePadLength();
  CalculateRowSpacing();
  CalculateSilkscreen();
  CalculateAssembly();
  CalculateCourtyard();
  CalculateComponentBody();
  CalculateCourtyardExcess();
  // The name and description are built last, so they see the final density level and dimensions.
  CalculateFootprintName();
  CalculateDescription();
  // Runs on every calculation, so silkscreen is switched back on each time.
  SetSilkscreenEnabled(true);
}

bool TFootprintGenerator_SOICJ::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  // A level from a hand-edited store outside 0..2 is used as level 1.
  const int32_t lv = ValidDensityLevel(Level);
  // Goals a person typed are kept unless values come from fillets. If no row matches, the goals
  // stay as they were.
  if (FootprintDef()->CalculateFootprintValuesFromFillets) {
    for (const auto& row : SideGoals)
      if (InRange(pk->Bmax, row.Min, row.Max)) {
        pk->JSmin = row.Goal[lv];
        break;
      }
    for (const auto& row : ToeHeelGoals)
      if (InRange(pk->Emax, row.Min, row.Max)) {
        pk->JTmin = row.Toe[lv];
        pk->JHmin = row.Heel[lv];
        break;
      }
  }
  // The density letter follows the level even when the goals are not replaced. The method always
  // returns true.
  FootprintDef()->DensityLetter = DensityLevelLetter(lv);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_SOICJ::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Values go into the name in hundredths. For example, a pitch of 1.27 becomes 127, as in the
  // placeholder name.
  const int64_t pitch = NameHundredths("The pitch", pk->Pitch);
  const int64_t span = NameMeanSpan("The overall width", pk->Emin, pk->Emax);
  const int64_t height = NameHundredths("The height", pk->Amax);
  SetFootprintName(DualRowFootprintName(NamePrefix, pitch, span, height, "", pk->Nref, pk->DensityLevel));
}

void TFootprintGenerator_SOICJ::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The description is built from the body length Dmax and the body width E1max, not the overall
  // width.
  SetDescription(DualRowDescription(NamePrefix, pk->Nref, pk->Dmax, pk->E1max, pk->Pitch, pk->DensityLevel));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_SOICJ::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* fp = FootprintDef();
  const int32_t N = fp->Nref;
  // Values are narrowed to float for the canvas.
  const float P = static_cast<float>(fp->Pref), C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  // Sets CentreX and CentreY from the pin count, pitch and row spacing. The silkscreen below is
  // placed around that centre.
  DualRowCentre(N, P, C, CentreX, CentreY);
  // Pins listed in AbsentPinList are passed to PlaceDualRowPads.
  PlaceDualRowPads(Canvas, AbsentPinList, N, P, C, X, Y, GetPadShape());
  if (GetSilkscreenEnabled()) {
    const long double cx = CentreX, cy = CentreY;
    // The rectangle spans R1 across x and R2 across y, centred on (CentreX, CentreY), on layer 33.
    const float sx1 = static_cast<float>(cx - R1 / 2.0L), sx2 = static_cast<float>(cx + R1 / 2.0L);
    const float sy1 = static_cast<float>(cy + R2 / 2.0L), sy2 = static_cast<float>(cy - R2 / 2.0L);
    Canvas.Rectangle(33, sx1, sy1, sx2, sy2, static_cast<float>(GetSilkscreenLineWidth()));
    // A full circle of radius 0.125 at x 0, placed X/2 + 0.55 along y. For example, with X 0.6 it
    // sits at y 0.85.
    Canvas.Arc(33, 0.0f, static_cast<float>(X / 2.0L + 0.3L + 0.25L), 0.125f, 0.0f, 360.0f, 0.25f);
    // A circle of radius 0.3 placed 1 inward on both axes from the rectangle corner (sx1, sy1).
    Canvas.Arc(33, static_cast<float>(sx1 + 1.0L), static_cast<float>(sy1 - 1.0L), 0.3f, 0.0f, 360.0f, 0.6f);
  }
  PlaceOutlines(Canvas, V1, V2, A, B);
}
