/*
 * Computes and draws SOT23 land patterns from a package definition into a footprint definition.
 * Calculate copies the pin values across, derives the tolerances and heel spacing, and sets the
 * toe, heel and side fillet goals for the density level from lookup tables. It then derives the
 * span, gap, pad size and spacing, silkscreen, assembly, courtyard and body, followed by the name
 * and description. Most Calc steps return at once unless their Calculate flag in the footprint
 * definition is set. CompSubType 0 selects the three-lead goals and layout; 1 and 2 use the tables
 * and the five- or six-lead layout. DrawFootprint reads only the stored results.
 */
#include "FootprintGenerator_SOT23.h"
#include "IpcLand.h"

#include <array>
#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"

namespace {

// One row of the side-goal table: a Bmax range and the goal for density levels 0, 1 and 2.
struct TSideRow {
  double From, Below;  // 0: open
  std::array<double, 3> Goal;
};
// Rows run in ascending width with no gaps. SideGoal takes the first row whose range holds Bmax;
// for example, Bmax 0.40 falls in {0.38, 0.42} and gives 0.07 at level 1.
constexpr TSideRow SideGoals[] = {
    {0, 0.27, {0.06, 0.01, 0.01}},     {0.27, 0.33, {0.04, -0.01, -0.01}}, {0.33, 0.38, {0.13, 0.08, 0.08}},
    {0.38, 0.42, {0.12, 0.07, 0.07}},  {0.42, 0.48, {0.07, 0.02, 0.02}},   {0.48, 0, {0.08, 0.03, 0.03}},
};

struct TToeHeel {
  double Toe, Heel;
};
// Indexed first by ToeHeelCategory (0..13), then by density level 0..2.
constexpr std::array<std::array<TToeHeel, 3>, 14> ToeHeelGoals = {{
    {{{0.36, 0.1}, {0.26, 0.0}, {0.16, -0.1}}},
    {{{0.27, 0.03}, {0.17, -0.07}, {0.07, -0.17}}},
    {{{0.34, 0.23}, {0.24, 0.13}, {0.14, 0.03}}},
    {{{0.35, 0.12}, {0.25, 0.02}, {0.15, -0.08}}},
    {{{0.32, 0.05}, {0.22, -0.05}, {0.12, -0.15}}},
    {{{0.27, 0.03}, {0.17, -0.07}, {0.07, -0.17}}},
    {{{0.34, 0.14}, {0.24, 0.04}, {0.14, -0.06}}},
    {{{0.34, 0.23}, {0.24, 0.13}, {0.14, 0.03}}},
    {{{0.34, 0.18}, {0.24, 0.08}, {0.14, -0.02}}},
    {{{0.3, 0.15}, {0.2, 0.05}, {0.1, -0.05}}},
    {{{0.34, 0.1}, {0.24, 0.0}, {0.14, -0.1}}},
    {{{0.34, 0.14}, {0.24, 0.04}, {0.14, -0.06}}},
    {{{0.3, 0.1}, {0.2, 0.0}, {0.1, -0.1}}},
    {{{0.24, -0.05}, {0.14, -0.15}, {0.04, -0.25}}},
}};

// 3 leads: toe and heel by level and by Emax up to 2.0 / above.
constexpr std::array<std::array<TToeHeel, 2>, 3> ThreeLeadGoals = {{
    {{{0.58, 0.15}, {0.58, 0.44}}},
    {{{0.38, 0.05}, {0.38, 0.34}}},
    {{{0.18, -0.05}, {0.18, 0.24}}},
}};

}  // namespace

// Forwards to CreateAs and moves Painter into it.
TFootprintGeneratorPtr CreateGenerator_SOT23(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOT23>(OptionsPrefix, std::move(Painter), PreviewControl);
}

double TFootprintGenerator_SOT23::SideGoal(double Bmax, int32_t Level) {
  // The level is normalised first, so Goal is never indexed outside 0..2.
  const int32_t lv = ValidDensityLevel(Level);
  for (const auto& row : SideGoals)
    if (InRange(Bmax, row.From, row.Below)) return row.Goal[lv];
  return SideGoals[5].Goal[lv];  // only a NaN width gets here
}

int32_t TFootprintGenerator_SOT23::ToeHeelCategory(double Lmax, double Emax) {
  // The Lmax bands are tested in rising order; Lmax 0.32 still falls in the first band, and Lmax
  // 0.4 falls in the band below 0.49.
  if (Lmax <= 0.32) return Emax <= 2.3 ? 0 : 1;
  if (Lmax < 0.4) return 2;
  // Example: Lmax 0.45 and Emax 2.4 passes 2.25 and 2.35, stops at 2.5 and gives category 5.
  if (Lmax < 0.49) {
    if (Emax <= 2.25) return 3;
    if (Emax <= 2.35) return 4;
    if (Emax <= 2.5) return 5;
    return 6;
  }
  if (Lmax < 0.52) return 7;
  if (Lmax < 0.59) {
    if (Emax <= 3.03) return 8;
    if (Emax <= 3.3) return 9;
    return 10;
  }
  // Lmax of 0.59 and above, split by Emax.
  if (Emax <= 3.03) return 11;
  if (Emax <= 3.16) return 12;
  return 13;
}

// PackageDef and FootprintDef static_cast these pointers, so they must hold the SOT23 definition
// types.
void TFootprintGenerator_SOT23::CreateDefinitions() {
  PackageDefinition = std::make_unique<TSOT23PackageDefinition>();
  FootprintDefinition = std::make_unique<TSOT23FootprintDefinition>();
}

void TFootprintGenerator_SOT23::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_SOT23::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                       TExternalFormComponent* APreviewControl) {
  // The base Create runs first, so the definitions exist before Calculate uses them.
  TSOTFamilyGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  using namespace SOTPageText;
  // Ten entries, each pairing a page title with one of the shared SOTPageText blocks.
  SetPageEntries({
      {"SOT23 Package Overall Dimensions", PackageValues},
      {"SOT23 Package Pin Dimensions", PackageValues},
      {"SOT23 Package Heel Spacing", HeelSpacing},
      {"SOT23 Solder Fillets", Fillets},
      {"SOT23 Component Tolerances", PackageValues},
      {"SOT23 IPC Tolerances", Tolerances},
      {"SOT23 Footprint Dimensions", FootprintDimensions},
      {"SOT23 Silkscreen Dimensions", SilkscreenDimensions},
      {"SOT23 Courtyard, Assembly and Component Body Information", MechanicalDimensions},
      {"SOT23 Footprint Description", FootprintValues},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // Runs after Calculate, so it replaces any name CalculateFootprintName has just set.
  SetFootprintName(PlaceholderName);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_SOT23::CalcAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // Assembly width follows the body width E1max and length follows Dmax, each rounded to 0.01.
  fp->Aref = static_cast<double>(NearestStep(PackageDef()->E1max, 0.01L));
  fp->Bref = static_cast<double>(NearestStep(PackageDef()->Dmax, 0.01L));
}

void TFootprintGenerator_SOT23::CalcComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  // Same rounding as the assembly rectangle, but stored through the component-body setters.
  SetComponentBodyWidth(static_cast<double>(NearestStep(PackageDef()->E1max, 0.01L)));
  SetComponentBodyLength(static_cast<double>(NearestStep(PackageDef()->Dmax, 0.01L)));
}

void TFootprintGenerator_SOT23::CalcCompTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // LeadRowTolerances is handed the span and lead-length ranges together with CE and CS.
  LeadRowTolerances(pk->Emin, pk->Emax, pk->Lmin, pk->Lmax, pk->CE, pk->CS);
  // The width tolerance is the full width range: with the defaults, 0.46 − 0.36 = 0.10.
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
}

void TFootprintGenerator_SOT23::CalcHeelSpacings() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  LeadRowHeelSpacing(pk->Emin, pk->Lmax, pk->CS, pk->Smin, pk->Smax);
}

// Unlike the pad steps, there is no flag check, so Zmax is recomputed on every call. IpcLandZ
// works from the minimum span and the toe goal, and the result is rounded down to a 0.05 step.
void TFootprintGenerator_SOT23::CalcSpan() {
  auto* pk = PackageDef();
  const long double v = IpcLandZ(pk->Emin, pk->JTmin, pk->CE, pk->F, pk->P);
  FootprintDef()->Zmax = static_cast<double>(DownStep(v, 0.05L));
}

// Also unconditional; the gap comes from the maximum heel spacing and the heel goal, rounded down
// to a 0.1 step.
void TFootprintGenerator_SOT23::CalcGap() {
  auto* pk = PackageDef();
  const long double v = IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P);
  FootprintDef()->Gmin = static_cast<double>(DownStep(v, 0.1L));
}

void TFootprintGenerator_SOT23::CalcPadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // Pad width comes from the minimum lead width, the side goal and CB, rounded to the nearest
  // 0.05.
  const long double v = IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P);
  fp->Xmax = static_cast<double>(NearestStep(v, 0.05L));
}

void TFootprintGenerator_SOT23::CalcPadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Y is half of Z − G, on a 0.05 grid: Z 3.5 and G 1.2 give 2.3 / 0.1 = 23, and 0.05 × 23 = 1.15.
  fp->Yref = static_cast<double>(0.05L * RoundHalfAway((static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L));
}

void TFootprintGenerator_SOT23::CalcPadSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // C is the centre-to-centre distance of opposite pads: G 1.2 + Y 1.15 = 2.35, the same as (Z +
  // G) / 2.
  fp->Cref = static_cast<double>(static_cast<long double>(fp->Gmin) + fp->Yref);
}

void TFootprintGenerator_SOT23::CalcSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  auto* pk = PackageDef();
  if (fp->CompSubType == 0) {
    // Three-lead case: R1 is the midpoint of the gap and body width less 0.4. For example, G 1.2
    // and E1max 1.4 give 1.3 − 0.4 = 0.9, and R2 is Dmax at 0.1 steps.
    fp->R1ref = static_cast<double>(NearestStep((static_cast<long double>(fp->Gmin) + pk->E1max) / 2.0L, 0.1L) - 0.4L);
    fp->R2ref = static_cast<double>(NearestStep(pk->Dmax, 0.1L));
    return;
  }
  const long double g = fp->Gmin;
  // A gap of 0.6 or less gives a zero-width outline, which DrawFootprint draws as a single line. G
  // 0.7 gives 0.1 and G 1.2 gives 0.4.
  if (g <= 0.6L)
    fp->R1ref = 0;
  else if (g < 0.81L)
    fp->R1ref = static_cast<double>(NearestStep(g - 0.6L, 0.1L));
  else
    fp->R1ref = static_cast<double>(NearestStep(g - 0.8L, 0.1L));
  // The length is this package's in every case, never one a calculation before left behind.
  fp->R2ref = static_cast<double>(NearestStep(pk->Dmax, 0.1L));
}

void TFootprintGenerator_SOT23::CalcCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // SpanCourtyard receives Zmax, Dmax and the excess together with V1ref and V2ref, which
  // DrawFootprint uses as the courtyard size.
  SpanCourtyard(fp->Zmax, PackageDef()->Dmax, fp->CYExess, fp->V1ref, fp->V2ref);
}

void TFootprintGenerator_SOT23::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Both flags and both pointers are captured by value, so each callback reports on the state as
  // it was when ExplainOverlap was called.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  TLeadRowInputs In;
  // Calculated pads trace their width to the lead-width range; hand-entered pads trace it to Xmax.
  In.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  In.Pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  // When the footprint is calculated without heel spacing, no input is named for the length.
  In.Length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  // With heel spacing calculated, the spacing goes back to the span range; otherwise it goes back
  // to the typed heel range Smin/Smax.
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

void TFootprintGenerator_SOT23::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  // Each min/max pair is checked as a range; A1min/Amax go through the height check instead.
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("E1min", pk->E1min, "E1max", pk->E1max);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Length("Pitch", pk->Pitch);
  // Any lead count other than 3, 5 or 6 adds an issue tied to Nref, with a short and a long
  // message.
  if (pk->Nref != 3 && pk->Nref != 5 && pk->Nref != 6)
    Check.Add({{"PinCount", &pk->Nref}}, "PinCount " + std::to_string(pk->Nref) + " (not 3, 5 or 6)",
              std::to_string(pk->Nref) + " is not 3, 5 or 6");
}

void TFootprintGenerator_SOT23::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The copies the pin pages make follow their source on every calculation.
  fp->Height = pk->Amax;
  fp->Pref = pk->Pitch;
  fp->P1ref = pk->Pitch1;
  fp->Nref = pk->Nref;
  // The first steps give the name and description a start; the heel spacing is computed again
  // after them.
  CalcAssembly();
  CalcCompTolerances();
  CalcHeelSpacings();
  CalculateFootprintName();
  CalculateDescription();
  CalcHeelSpacings();
  // Sets JTmin, JHmin and JSmin before any span, gap or width step reads them, and sets the
  // NamePrefix the final description uses.
  ApplyDensityLevel(pk->DensityLevel);
  // When the fillet flag is on, the whole chain runs once with the goals just set and before the
  // default tolerances and courtyard excess are applied.
  if (fp->CalculateFootprintValuesFromFillets) {
    CalcSpan();
    CalcGap();
    CalcPadWidth();
    CalcPadLength();
    CalcPadSpacing();
    CalcSilkscreen();
    CalcCourtyard();
  }
  // The second chain runs after SetDefaultTolerances and SetDefaultCourtyardExcess, so its results
  // are the ones that are kept.
  CalcCompTolerances();
  SetDefaultTolerances(PackageDef()->F, PackageDef()->P);
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  CalcSpan();
  CalcGap();
  CalcPadWidth();
  CalcPadLength();
  CalcPadSpacing();
  CalcSilkscreen();
  CalcAssembly();
  CalcCourtyard();
  CalcComponentBody();
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  // The name and description are rebuilt last, from the final package values.
  CalculateFootprintName();
  CalculateDescription();
  // The silkscreen is switched back on by every Calculate.
  SetSilkscreenEnabled(true);
}

void TFootprintGenerator_SOT23::ApplyThreeLeadGoals(int32_t Level) {
  auto* pk = PackageDef();
  const double b = pk->Bmax;
  // Side goal by lead width: Bmax above 0.58 gives 0.01, above 0.46 gives 0.02, and otherwise
  // 0.03, so the default 0.46 gets 0.03.
  pk->JSmin = b > 0.58 ? 0.01 : (b > 0.46 ? 0.02 : 0.03);
  // Level must already be 0..2. Example: level 1 with Emax 2.6 takes the second column, giving toe
  // 0.38 and heel 0.34.
  const TToeHeel& g = ThreeLeadGoals[Level][pk->Emax <= 2.0 ? 0 : 1];
  pk->JTmin = g.Toe;
  pk->JHmin = g.Heel;
}

void TFootprintGenerator_SOT23::ApplyTableGoals(int32_t Level) {
  auto* pk = PackageDef();
  pk->JSmin = SideGoal(pk->Bmax, Level);
  // The row comes from the Lmax/Emax category and the column from the level.
  const TToeHeel& g = ToeHeelGoals[ToeHeelCategory(pk->Lmax, pk->Emax)][Level];
  pk->JTmin = g.Toe;
  pk->JHmin = g.Heel;
}

bool TFootprintGenerator_SOT23::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  // A level from outside (a hand-edited store) reads the tables as the medium level.
  const int32_t lv = ValidDensityLevel(Level);
  // Without the fillet flag, the goals keep whatever values they had.
  if (fp->CalculateFootprintValuesFromFillets) {
    if (fp->CompSubType == 0)
      ApplyThreeLeadGoals(lv);
    else
      ApplyTableGoals(lv);
  }
  NamePrefix = "SOT23";
  // The letter is taken from the raw Level, not from the normalised lv.
  fp->DensitySuffix = DensityLevelLetter(Level);
  // Always reports success.
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_SOT23::CalculateFootprintName() {
  // The pattern is SOT, pitch×100, P, mean span×100, X, height×100, '-', lead count, then the
  // level letter. With the Load defaults the scaled inputs are 95, 245 and 110, with Nref 3.
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long double mean = (static_cast<long double>(pk->Emin) + pk->Emax) / 2.0L;
  const std::string text =
      FormatPattern("%s%dP%dX%d-%d", {"SOT", static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
                                      static_cast<long long>(NameNumber("The lead span", mean * 100.0L)),
                                      static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pk->Nref});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_SOT23::CalculateDescription() {
  // NamePrefix comes from ApplyDensityLevel, so a description built before the first level is
  // applied may lack it.
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {NamePrefix, pk->Nref, DescriptionNumber("The body length", pk->Dmax),
                                DescriptionNumber("The lead span", pk->Emax), DescriptionNumber("The pitch", pk->Pitch),
                                DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- drawing

void TFootprintGenerator_SOT23::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const float P = static_cast<float>(pk->Pitch), C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  const float W = static_cast<float>(GetSilkscreenLineWidth());
  const int32_t N = pk->Nref;
  const int32_t sub = fp->CompSubType;

  // Left-column pads sit at x 0 and right-column pads at x C. For example, C 2.35 and P 0.95 give
  // a centre at (1.175, −0.95) and right = 2.35.
  CentreX = static_cast<float>(C / 2.0L);
  CentreY = -P;
  const long double cx = CentreX, cy = CentreY;
  const float left = static_cast<float>(cx - C / 2.0L), right = static_cast<float>(cx + C / 2.0L);
  // Every pad uses the same size X by Y, rotated 90 degrees and labelled with its number.
  auto pad = [&](int64_t Number, float PX, float PY) {
    Canvas.Pad(2, 1, PX, PY, X, Y, 90.0f, std::to_string(Number), 0.0f);
  };
  auto f = [](long double v) { return static_cast<float>(v); };

  // Three-lead case: A and B sit on the left at cy ± P, and C sits alone on the right at the
  // centre height.
  if (sub == 0) {
    pad(pk->PinANumber, left, f(cy + P));
    pad(pk->PinBNumber, left, f(cy - P));
    pad(pk->PinCNumber, right, CentreY);
  } else if (sub == 1 || sub == 2) {
    pad(1, 0.0f, 0.0f);
    pad(2, 0.0f, -P);
    pad(3, 0.0f, f(-2.0L * P));
    pad(4, C, f(-2.0L * P));
    if (N == 6) pad(5, C, -P);
    pad(N == 6 ? 6 : 5, C, 0.0f);
  }

  if (GetSilkscreenEnabled() && (sub == 0 || sub == 1 || sub == 2)) {
    if (sub == 0) {
      // One vertical edge at the body's right side, with stubs of length R1 running left at ±R2/2.
      // Each vertical part stops X/2 + 0.3 + W/2 from the lone right pad's centre.
      const long double ax = cx + A / 2.0L;
      const float top = f(cy + R2 / 2.0L), bottom = f(cy - R2 / 2.0L);
      Canvas.Track(33, f(ax - R1), top, f(ax), top, W);
      Canvas.Track(33, f(ax), top, f(ax), f(cy + X / 2.0L + 0.3L + W / 2.0L), W);
      Canvas.Track(33, f(ax - R1), bottom, f(ax), bottom, W);
      Canvas.Track(33, f(ax), bottom, f(ax), f(cy - X / 2.0L - 0.3L - W / 2.0L), W);
      // If no pin is numbered 1, the dot stays at (0, 0).
      float dx = 0, dy = 0;
      if (pk->PinANumber == 1)
        dx = left, dy = f(cy + P + X / 2.0L + 0.55L);
      else if (pk->PinBNumber == 1)
        dx = left, dy = f(cy - P - X / 2.0L - 0.55L);
      else if (pk->PinCNumber == 1)
        dx = right, dy = f(cy + X / 2.0L + 0.55L);
      PlacePin1Dot(Canvas, dx, dy);
    } else {
      // R1 × R2 rectangle centred on the part.
      const float x1 = f(cx - R1 / 2.0L), x2 = f(cx + R1 / 2.0L);
      const float y1 = f(cy + R2 / 2.0L), y2 = f(cy - R2 / 2.0L);
      // An outline without width is the one line along the body, drawn once.
      if (x1 != x2) {
        Canvas.Track(33, x1, y1, x2, y1, W);
        Canvas.Track(33, x1, y2, x2, y2, W);
        Canvas.Track(33, x1, y1, x1, y2, W);
        Canvas.Track(33, x2, y1, x2, y2, W);
      } else if (y1 != y2) {
        Canvas.Track(33, x1, y1, x1, y2, W);
      }
      // The dot sits 0.55 past the edge of pad 1, which is at the origin.
      PlacePin1Dot(Canvas, 0.0f, f(X / 2.0L + 0.55L));
    }
  }
  // The courtyard, assembly rectangle and body are all centred on the stored CentreX/CentreY.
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
