/*
 * Computes and draws the SOT223 land pattern: thin leads in one column and a single wide tab
 * opposite them. Calculate is the entry point. It copies package values into the footprint,
 * derives the component tolerances and heel spacing, and sets the fillet goals from the density
 * level. It then turns the IPC formulas into Z, G, X, X2, Y and C, followed by the silkscreen,
 * assembly, courtyard and body sizes, and finally the name and description. Most Calc steps return
 * early when their Calculate flag is off, so typed values are kept. DrawFootprint draws from
 * whatever values are stored.
 */
#include "FootprintGenerator_SOT223.h"
#include "IpcLand.h"

#include <array>
#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"

namespace {

// Toe, heel and side fillet goals, which ApplyDensityLevel writes into JTmin, JHmin and JSmin.
struct TGoals {
  double Toe, Heel, Side;
};
// Indexed by density level 0..2. Level 1 matches the package defaults (0.44, 0.34, 0.04), and
// level 2 has a negative side goal.
constexpr std::array<TGoals, 3> FilletGoals = {{{0.64, 0.44, 0.04}, {0.44, 0.34, 0.04}, {0.24, 0.24, -0.01}}};

// Nearest multiple of Step, halves away from zero, with the quotient first stored as a double
// (the rounding of a value that lies on a half depends on it).
long double AwayStepOfDouble(long double V, long double Step) {
  // For example, a quotient of 22.6 becomes 23 and returns 23 × 0.05 = 1.15.
  return RoundHalfAway(static_cast<double>(V / Step)) * Step;
}

}  // namespace

TFootprintGeneratorPtr CreateGenerator_SOT223(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                             TExternalFormComponent* PreviewControl) {
  // Goes through TFootprintGenerator::CreateAs, which can reach the protected constructor because
  // TFootprintGenerator is a friend.
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOT223>(OptionsPrefix, std::move(Painter), PreviewControl);
}

void TFootprintGenerator_SOT223::CreateDefinitions() {
  // The static_casts in PackageDef and FootprintDef rely on these being the SOT223 types.
  PackageDefinition = std::make_unique<TSOT223PackageDefinition>();
  FootprintDefinition = std::make_unique<TSOT223FootprintDefinition>();
}

void TFootprintGenerator_SOT223::FreeDefinitions() {
  // After this, PackageDef and FootprintDef return null until CreateDefinitions runs again.
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_SOT223::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                        TExternalFormComponent* APreviewControl) {
  TSOTFamilyGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  using namespace SOTPageText;
  // The ten titles follow the wizard page order, and each is paired with its help text set.
  SetPageEntries({
      {"SOT223 Package Overall Dimensions", PackageValues},
      {"SOT223 Package Pin Dimensions", PackageValues},
      {"SOT223 Package Heel Spacing", HeelSpacing},
      {"SOT223 Solder Fillets", Fillets},
      {"SOT223 Component Tolerances", PackageValues},
      {"SOT223 IPC Tolerances", Tolerances},
      {"SOT223 Footprint Dimensions", FootprintDimensions},
      {"SOT223 Silkscreen Dimensions", SilkscreenDimensions},
      {"SOT223 Courtyard, Assembly and Component Body Information", MechanicalDimensions},
      {"SOT223 Footprint Description", FootprintValues},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // The name is set after the first Calculate, so a fresh generator shows PlaceholderName instead
  // of the name CalculateFootprintName produced.
  SetFootprintName(PlaceholderName);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_SOT223::CalcAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // The assembly outline is the body's maximum width and length. It is skipped when
  // CalculateAssembly is off, so typed values stay.
  fp->Aref = PackageDef()->E1max;
  fp->Bref = PackageDef()->Dmax;
}

void TFootprintGenerator_SOT223::CalcCompTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  LeadRowTolerances(pk->Emin, pk->Emax, pk->Lmin, pk->Lmax, pk->CE, pk->CS);
  // Widths are subtracted in long double and stored as double. For example, Bmax 0.88 and Bmin 0.6
  // give CB 0.28.
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
  pk->CB2 = static_cast<double>(static_cast<long double>(pk->b2max) - pk->b2min);
}

void TFootprintGenerator_SOT223::CalcHeelSpacings() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  LeadRowHeelSpacing(pk->Emin, pk->Lmax, pk->CS, pk->Smin, pk->Smax);
}

void TFootprintGenerator_SOT223::CalcZ() {
  auto* pk = PackageDef();
  // There is no CalculateFootprint check here, so a typed Zmax is replaced on every Calculate.
  // CalcG behaves the same way.
  const long double v = IpcLandZ(pk->Emin, pk->JTmin, pk->CE, pk->F, pk->P);
  FootprintDef()->Zmax = static_cast<double>(DownStep(v, 0.05L));
}

void TFootprintGenerator_SOT223::CalcG() {
  auto* pk = PackageDef();
  // Gmin uses a 0.1 step, while Zmax uses 0.05.
  const long double v = IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P);
  FootprintDef()->Gmin = static_cast<double>(DownStep(v, 0.1L));
}

void TFootprintGenerator_SOT223::CalcX() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // The thin lead land width comes from Bmin and its tolerance CB, snapped to 0.05 with halves
  // rounded away from zero.
  const long double v = IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P);
  fp->Xmax = static_cast<double>(AwayStepOfDouble(v, 0.05L));
}

void TFootprintGenerator_SOT223::CalcX2() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // Uses the same formula as CalcX, applied to the tab width b2min and its tolerance CB2.
  const long double v = IpcLandX(pk->b2min, pk->JSmin, pk->CB2, pk->F, pk->P);
  fp->X2max = static_cast<double>(AwayStepOfDouble(v, 0.05L));
}

void TFootprintGenerator_SOT223::CalcY() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Yref is half of Z − G on a 0.05 grid. With the defaults, (8.2 − 3.4)/0.1 = 48, and 48 × 0.05 =
  // 2.4. The quotient is rounded as a double, with halves going away from zero.
  const long double q = (static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L;
  fp->Yref = static_cast<double>(RoundHalfAway(static_cast<double>(q)) * 0.05L);
}

void TFootprintGenerator_SOT223::CalcC() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // C is the distance between the land centres, G + Y; with the defaults, 3.4 + 2.4 = 5.8. It
  // reads the Yref just computed, so CalcY must run first.
  fp->Cref = static_cast<double>(static_cast<long double>(fp->Gmin) + fp->Yref);
}

void TFootprintGenerator_SOT223::CalcSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // R1 is Gmin less 0.8 on the nearest 0.1 step, so Gmin 3.4 gives 2.6. R2 is the body length
  // Dmax.
  fp->R1ref = static_cast<double>(NearestStep(fp->Gmin - 0.8L, 0.1L));
  fp->R2ref = PackageDef()->Dmax;
}

void TFootprintGenerator_SOT223::CalcCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  SpanCourtyard(fp->Zmax, PackageDef()->Dmax, fp->CYExess, fp->V1ref, fp->V2ref);
}

void TFootprintGenerator_SOT223::CalcComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  SetComponentBodyWidth(PackageDef()->E1max);
  SetComponentBodyLength(PackageDef()->Dmax);
}

// Lists, for two overlapping pads, the inputs that set each pad's size and their spacing. Which
// inputs appear depends on whether the footprint is calculated and whether heel spacing is
// derived.
void TFootprintGenerator_SOT223::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // The tab is the land of the last pin, alone on its side.
  const std::string tab = pk->Nref <= 1 ? std::string("1") : std::to_string(pk->Nref);
  // Pad length comes from the typed Yref when the footprint is not calculated, and from L when
  // heel spacing is derived. Otherwise nothing is added.
  auto length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  // Thin lead width comes from Bmin/Bmax when calculated, and from the typed Xmax otherwise.
  TLandInputs lead{[pk, fp, calculated](TOverlapCause::TSide& S) {
                     if (calculated)
                       S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
                     else
                       S.Add("Xmax", fp->Xmax);
                   },
                   length};
  // The tab width is reported under the B2min/B2max names that CheckPackage also uses, although
  // the fields are b2min/b2max.
  TLandInputs wide{[pk, fp, calculated](TOverlapCause::TSide& S) {
                     if (calculated)
                       S.Add("B2min", pk->b2min).Add("B2max", pk->b2max);
                     else
                       S.Add("X2max", fp->X2max);
                   },
                   length};
  // A pad gets the tab inputs only if its name equals the tab's. Spacing along the row is Pitch.
  // Across the row, the inputs are Cref, E or S, chosen by the same flags.
  ExplainLands(
      Overlap, Cause, Overlap.First.Name == tab ? wide : lead, Overlap.Second.Name == tab ? wide : lead,
      [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); },
      [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
        if (!calculated)
          S.Add("Cref", fp->Cref);
        else if (heels)
          S.Add("Emin", pk->Emin).Add("Emax", pk->Emax);
        else
          S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
      });
}

void TFootprintGenerator_SOT223::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("E1min", pk->E1min, "E1max", pk->E1max);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("B2min", pk->b2min, "B2max", pk->b2max);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  // Nref is checked with 2 and TPackageCheck::MostPads as its limits.
  Check.Count("Nref", pk->Nref, 2, TPackageCheck::MostPads);
  Check.Length("Pitch", pk->Pitch);
  Check.Length("Pitch1", pk->Pitch1);
}

void TFootprintGenerator_SOT223::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copies the pin pages make follow their source on every calculation.
  fp->Height = pk->Amax;
  fp->Nref = pk->Nref;
  fp->Pref = pk->Pitch;
  fp->P1ref = pk->Pitch1;
  // The first pass sets the assembly, tolerances, heel spacing, name and description. It then sets
  // the fillet goals for the package's density level.
  CalcAssembly();
  CalcCompTolerances();
  CalcHeelSpacings();
  CalculateFootprintName();
  CalculateDescription();
  CalcHeelSpacings();
  ApplyDensityLevel(pk->DensityLevel);
  // When footprint values follow the fillets, Z through the courtyard run here once with the new
  // goals. The full sequence below runs them again after tolerances and defaults are refreshed,
  // and its results are the ones kept.
  if (fp->CalculateFootprintValuesFromFillets) {
    CalcZ();
    CalcG();
    CalcX();
    CalcX2();
    CalcY();
    CalcC();
    CalcSilkscreen();
    CalcCourtyard();
  }
  CalcCompTolerances();
  SetDefaultTolerances(PackageDef()->F, PackageDef()->P);
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  // Order matters: Y reads Zmax and Gmin, C reads Yref, the silkscreen reads Gmin and the
  // courtyard reads Zmax, so Z and G come first.
  CalcZ();
  CalcG();
  CalcX();
  CalcX2();
  CalcY();
  CalcC();
  CalcSilkscreen();
  CalcAssembly();
  CalcCourtyard();
  CalcComponentBody();
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  CalculateFootprintName();
  CalculateDescription();
  // The silkscreen is switched on at the end of every calculation, whatever its earlier state.
  SetSilkscreenEnabled(true);
}

// NamePrefix and the density suffix letter are set for any level, and the function always returns
// true. Only the goals depend on the flag and the range; for example, level 0 sets toe 0.64, heel
// 0.44 and side 0.04.
bool TFootprintGenerator_SOT223::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  // A level outside 0..2 leaves the goals as they are.
  if (fp->CalculateFootprintValuesFromFillets && Level >= 0 && Level <= 2) {
    const TGoals& g = FilletGoals[Level];
    PackageDef()->JTmin = g.Toe;
    PackageDef()->JHmin = g.Heel;
    PackageDef()->JSmin = g.Side;
  }
  // CalculateDescription prints this prefix.
  NamePrefix = "SOT223";
  fp->DensitySuffix = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_SOT223::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // For example, Pitch 2.3, a mean span of (6.7 + 7.3)/2 = 7.0 and Amax 1.8 are passed as 230, 700
  // and 180. NameNumber then turns them into the integers printed before "-Nref" and the density
  // letter.
  const long double mean = (static_cast<long double>(pk->Emin) + pk->Emax) / 2.0L;
  const std::string text =
      FormatPattern("%s%dP%dX%d-%d", {"SOT", static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
                                      static_cast<long long>(NameNumber("The lead span", mean * 100.0L)),
                                      static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pk->Nref});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_SOT223::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The body length Dmax and lead span Emax are printed to one decimal, and the pitch to two.
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {NamePrefix, pk->Nref, DescriptionNumber("The body length", pk->Dmax),
                                DescriptionNumber("The lead span", pk->Emax), DescriptionNumber("The pitch", pk->Pitch),
                                DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- drawing

void TFootprintGenerator_SOT223::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // N counts the tab, so the lead column holds N − 1 pads.
  const int32_t N = pk->Nref;
  // The lead pads and the tab: refused before anything is drawn when there are too many.
  CheckPadCount(static_cast<int64_t>(N > 1 ? N - 1 : 0) + 1);
  const float Pt = static_cast<float>(pk->Pitch), C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), X2 = static_cast<float>(fp->X2max), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  auto f = [](long double v) { return static_cast<float>(v); };

  // The column sits at x 0 and pad 1 at y 0. For example, N 4 and Pt 2.3 give CentreY −2.3 and y1
  // = 2·2.3/2 − 2.3 = 0.
  CentreX = f(C / 2.0L);
  CentreY = f((2.0L - N) * Pt / 2.0L);
  const long double cx = CentreX, cy = CentreY;
  const float column = f(cx - C / 2.0L);
  const float y1 = f((static_cast<long double>(N) - 2.0L) * Pt / 2.0L + cy);
  float y = y1;
  // Lead pads 1..N−1 run down from y1 in steps of the pitch, for example at 0, −2.3 and −4.6; N ≤
  // 1 draws none.
  for (int32_t i = 1; i <= N - 1; ++i) {
    Canvas.Pad(2, 1, column, y, X, Y, 90.0f, std::to_string(i), 0.0f);
    y = f(y - static_cast<long double>(Pt));
  }
  // The tab sits at CentreY, level with the middle of the lead row (−2.3 in the example), and is C
  // to the right of the column.
  Canvas.Pad(2, 1, f(cx + C / 2.0L), CentreY, X2, Y, 90.0f, N <= 1 ? std::string("1") : std::to_string(N), 0.0f);

  // The dot sits above pad 1 by half of X plus 0.3 + 0.125 + 0.125 = 0.55.
  PlacePin1Dot(Canvas, column, f(y1 + X / 2.0L + 0.3L + 0.125L + 0.125L));
  if (GetSilkscreenEnabled())
    Canvas.Rectangle(33, f(cx - R1 / 2.0L), f(cy + R2 / 2.0L), f(cx + R1 / 2.0L), f(cy - R2 / 2.0L),
                     static_cast<float>(GetSilkscreenLineWidth()));
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));
  if (GetAssemblyEnabled())
    PlaceAssemblyRectangle(Canvas, GetAssemblyLayer(), CentreX, CentreY, A, B,
                           static_cast<float>(GetAssemblyLineWidth()));
  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, static_cast<float>(GetComponentBodyWidth()),
                     static_cast<float>(GetComponentBodyLength()), static_cast<float>(pk->A1min),
                     static_cast<float>(pk->Amax));
}
