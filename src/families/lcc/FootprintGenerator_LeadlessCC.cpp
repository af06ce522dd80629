/*
 * Computes and draws leadless chip carrier footprints. Calculate derives tolerances, heel
 * spacings, fillet goals, land sizes, outline sizes, the name and the description from the package
 * definition, writing most results into the footprint definition. DrawFootprint then turns those
 * footprint values into pads, silkscreen, courtyard, assembly and body shapes. Most steps are
 * gated by a Calculate flag, and each step reads what earlier steps wrote, so their order matters.
 * Pages come from one process-wide factory, and ExplainOverlap and CheckPackage name the inputs
 * behind a bad result.
 */
#include "FootprintGenerator_LeadlessCC.h"
#include "IpcLand.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "QuadTemplate.h"

namespace {

// A single factory for every LCC generator in the process, held as a function-local static;
// SetPageFactory replaces it for all of them.
TFamilyPageFactory& PageFactory() {
  static TFamilyPageFactory factory;
  return factory;
}

// Pin-count classes 0..14 by their closed upper bound; a larger or negative count is class 15.
constexpr int64_t PinClassUpTo[15] = {16, 20, 24, 28, 32, 40, 44, 48, 52, 64, 68, 84, 96, 100, 124};
// Toe goals by class, the same at every level.
constexpr std::array<double, 16> ToeGoals = {-0.19, -0.15, -0.18, -0.18, -0.15, -0.18, -0.17, -0.23,
                                             -0.20, -0.24, -0.18, -0.28, -0.25, -0.19, -0.18, -0.20};
// Heel goals by class and level, as the table lists them.
constexpr std::array<std::array<double, 3>, 16> HeelGoals = {{
    {0.68, 0.58, 0.48}, {0.74, 0.64, 0.54}, {0.68, 0.58, 0.48}, {0.67, 0.57, 0.47},
    {0.65, 0.55, 0.45}, {0.67, 0.57, 0.47}, {0.71, 0.61, 0.51}, {0.70, 0.60, 0.50},
    {0.73, 0.63, 0.53}, {0.68, 0.58, 0.48}, {0.68, 0.58, 0.48}, {0.70, 0.60, 0.50},
    {0.65, 0.55, 0.45}, {0.71, 0.61, 0.51}, {0.70, 0.60, 0.50}, {0.72, 0.62, 0.52},
}};
// Side goals by the row SideGoalRow picks from the mean lead width, with one column per density
// level. Example: Bmin 0.56 and Bmax 1.04 give a mean of 0.8, which is row 1, and at level 1 a
// goal of -0.13.
constexpr std::array<std::array<double, 3>, 3> SideGoals = {{
    {-0.05, -0.05, -0.10},
    {-0.13, -0.13, -0.18},
    {-0.15, -0.15, -0.20},
}};

// These helpers keep intermediate sums in long double; Grid casts NearestStep's result back to
// double for storage.
long double Sq(long double V) { return V * V; }
double Grid(long double V, long double Step) { return static_cast<double>(NearestStep(V, Step)); }
long double Mean(double A, double B) { return (static_cast<long double>(A) + B) / 2.0L; }

}  // namespace

// Returns the first class whose upper bound holds the count. For example, 20 pins give class 1 and
// 84 give class 11. A count of 125 or more, or a negative count, gives 15, the last row of the
// goal tables.
int32_t TFootprintGenerator_LeadlessCC::PinCountClass(int64_t Pins) {
  if (Pins < 0) return 15;
  for (int32_t i = 0; i < 15; ++i)
    if (Pins <= PinClassUpTo[i]) return i;
  return 15;
}

// Row 0 covers a mean width of 0..0.78 and row 1 goes up to 0.95. A negative width fails the first
// test but passes the second, so it gets row 1; a NaN fails both and gets row 2.
int32_t TFootprintGenerator_LeadlessCC::SideGoalRow(float MeanWidth) {
  if (MeanWidth >= 0.0f && MeanWidth <= 0.78f) return 0;
  if (MeanWidth <= 0.95f) return 1;
  return 2;
}

TFootprintGeneratorPtr CreateGenerator_LeadlessCC(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                 TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_LeadlessCC>(OptionsPrefix, std::move(Painter),
                                                                      PreviewControl);
}

// The pages made by CreatePages are freed with the generator.
TFootprintGenerator_LeadlessCC::~TFootprintGenerator_LeadlessCC() { Pages.FreePages(); }

// Makes the LCC-typed definitions that the rest of this generator reads through PackageDef and
// FootprintDef.
void TFootprintGenerator_LeadlessCC::CreateDefinitions() {
  PackageDefinition = std::make_unique<TLeadlessCCPackageDefinition>();
  FootprintDefinition = std::make_unique<TLeadlessCCFootprintDefinition>();
}

void TFootprintGenerator_LeadlessCC::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_LeadlessCC::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                            TExternalFormComponent* APreviewControl) {
  // The base Create runs first. NamePrefix holds OptionsPrefix only until ApplyDensityLevel, which
  // Calculate calls, sets it to "LCC".
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
  const std::string more = PageDescriptionBreak + "You can review and modify them here.";
  // Ten titles and descriptions in page order; CreatePages asks the factory for one page per
  // entry, by index.
  Pages.SetEntries({
      {"Leadless Chip Carrier Package Dimensions", "Enter the required package values."},
      {"Leadless Chip Carrier Package Pin Dimensions", "Enter the required package values."},
      {"Leadless Chip Carrier Package Heel Spacing", "Enter the required heel spacing values."},
      {"Leadless Chip Carrier Solder Fillets", "Enter the required fillet values."},
      {"Leadless Chip Carrier Component Tolerances", "Enter the required component tolerance values."},
      {"Leadless Chip Carrier IPC Tolerances", "Enter the required tolerance values."},
      {"Leadless Chip Carrier Footprint Dimensions",
       "The footprint dimensions can now be inferred from the package dimensions. " + more},
      {"Leadless Chip Carrier Silkscreen Dimensions",
       "The silkscreen dimensions can now be inferred from the package dimensions. " + more},
      {"Leadless Chip Carrier Courtyard, Assembly and Component Body Information",
       "The mechanical dimensions can now be inferred from the package dimensions. " + more},
      {"Leadless Chip Carrier Footprint Description",
       "The footprint values can now be inferred from the package dimensions. " + more},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  // Stored values the calculation refuses (a height too large for a name, left by a batch
  // row) fail the construction: the generator is made again with only those at their
  // defaults, and the wizard says which (CreateGenerator).
  Calculate();
  // The placeholder replaces the name that Calculate has just produced.
  SetFootprintName(PlaceholderName);
}

void TFootprintGenerator_LeadlessCC::CreatePages() {
  const auto& factory = PageFactory();
  // Nothing happens without a factory or when pages already exist, so a repeated call never makes
  // a second set.
  if (!factory || Pages.HasPages()) return;
  for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, factory(*this, i));
}

void TFootprintGenerator_LeadlessCC::SetPageFactory(TFamilyPageFactory Factory) {
  PageFactory() = std::move(Factory);
}

TBitmap* TFootprintGenerator_LeadlessCC::CreatePackageBitmap() { return LoadBitmapResource("LCC_PACKAGE_BITMAP"); }

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_LeadlessCC::CalculateAssemblyValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  auto* pk = PackageDef();
  // Assembly sizes are the mid-range body sizes on a 0.01 grid, E feeding Aref and D feeding Bref:
  // 8.69 and 9.09 give 8.89.
  fp->Aref = Grid(Mean(pk->Emin, pk->Emax), 0.01L);
  fp->Bref = Grid(Mean(pk->Dmin, pk->Dmax), 0.01L);
}

void TFootprintGenerator_LeadlessCC::CalculateComponentBodyValues() {
  if (!FootprintDef()->CalculateComponentBody) return;
  auto* pk = PackageDef();
  // Uses the same mid-range sizes as the assembly outline, but stores them through the body
  // setters, which DrawFootprint reads back.
  SetComponentBodyWidth(Grid(Mean(pk->Emin, pk->Emax), 0.01L));
  SetComponentBodyLength(Grid(Mean(pk->Dmin, pk->Dmax), 0.01L));
}

void TFootprintGenerator_LeadlessCC::CalculateSilkscreenValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // Silkscreen spans follow the body maxima on a 0.1 grid; Emax 9.09 gives the stored default of
  // 9.1.
  fp->R1ref = Grid(PackageDef()->Emax, 0.1L);
  fp->R2ref = Grid(PackageDef()->Dmax, 0.1L);
}

void TFootprintGenerator_LeadlessCC::CalculateCourtyardValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // The courtyard is the land span plus the excess on both sides: 10.4 + 2*0.25 = 10.9. It reads
  // Z1max and CYExcess, so it must follow CalculateZmax and ApplyDefaultCourtyardExcess.
  fp->V1ref = static_cast<double>(fp->Z1max + 2.0L * fp->CYExcess);
  fp->V2ref = static_cast<double>(fp->Z2max + 2.0L * fp->CYExcess);
}

void TFootprintGenerator_LeadlessCC::CalculateComponentTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // Each tolerance is the width of a min..max range. The lead-end ones add the squared lead-length
  // range twice as a root sum of squares: D 8.69..9.09 and L 1.15..1.39 give CD 0.4 and CSD
  // sqrt(0.16 + 2*0.0576) ≈ 0.52.
  const long double d = static_cast<long double>(pk->Dmax) - pk->Dmin;
  const long double e = static_cast<long double>(pk->Emax) - pk->Emin;
  const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
  pk->CD = static_cast<double>(d);
  pk->CE = static_cast<double>(e);
  pk->CSD = static_cast<double>(std::sqrt(Sq(d) + 2.0L * Sq(l)));
  pk->CSE = static_cast<double>(std::sqrt(Sq(e) + 2.0L * Sq(l)));
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
}

void TFootprintGenerator_LeadlessCC::CalculateHeelSpacingValues() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  // Heel spacing is the smallest body size less two of the longest leads, plus the end tolerance:
  // 8.69 - 2*1.39 = 5.91, and 5.91 + 0.525 ≈ 6.43. It reads CSD and CSE, so the tolerances must be
  // computed first.
  pk->D1min = static_cast<double>(pk->Dmin - 2.0L * pk->Lmax);
  pk->D1max = static_cast<double>(static_cast<long double>(pk->D1min) + pk->CSD);
  pk->E1min = static_cast<double>(pk->Emin - 2.0L * pk->Lmax);
  pk->E1max = static_cast<double>(static_cast<long double>(pk->E1min) + pk->CSE);
}

void TFootprintGenerator_LeadlessCC::CalculateZmax() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The outer land span comes from the smallest body size, the heel goal and the tolerances,
  // snapped to 0.05; E feeds Z1max and D feeds Z2max. No flag gates this step.
  fp->Z1max = Grid(IpcLandZ(pk->Emin, pk->JHmin, pk->CE, pk->F, pk->P), 0.05L);
  fp->Z2max = Grid(IpcLandZ(pk->Dmin, pk->JHmin, pk->CD, pk->F, pk->P), 0.05L);
}

void TFootprintGenerator_LeadlessCC::CalculateGmin() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The inner gap uses the largest heel spacing and the toe goal, so it must follow
  // CalculateHeelSpacingValues and the density step that sets JTmin.
  fp->G1min = Grid(IpcLandG(pk->E1max, pk->JTmin, pk->CSE, pk->F, pk->P), 0.05L);
  fp->G2min = Grid(IpcLandG(pk->D1max, pk->JTmin, pk->CSD, pk->F, pk->P), 0.05L);
}

void TFootprintGenerator_LeadlessCC::CalculateRowSpans() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The span from the first to the last pad centre of a row: 5 pins at pitch 1.27 give (5-1)*1.27
  // = 5.08. NEref feeds T1ref and NDref feeds T2ref.
  fp->T1ref = Grid((static_cast<long double>(pk->NEref) - 1) * pk->Pitch, 0.01L);
  fp->T2ref = Grid((static_cast<long double>(pk->NDref) - 1) * pk->Pitch, 0.01L);
}

void TFootprintGenerator_LeadlessCC::CalculatePadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // The pad width comes from the narrowest lead, the side goal and the lead-width tolerance. It
  // reads JSmin, so the density step must run first.
  fp->Xmax = Grid(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L);
}

void TFootprintGenerator_LeadlessCC::CalculatePadLengths() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // The pad length is half of span minus gap, rounded half-even to a 0.05 step: (10.4 - 6.2)/0.1 =
  // 42, and 42*0.05 = 2.1. Only the D-side values are used.
  fp->Yref = static_cast<double>(0.05L * RoundHalfEven((static_cast<long double>(fp->Z2max) - fp->G2min) / 0.1L));
  // Pin 1's pad length equals Yref when L1max equals Lmax. Otherwise it grows by the extra lead
  // length when that is under 0.8, and by 0.8 when it is not. With the defaults, 1.96 - 1.15 =
  // 0.81, so Y1ref = 2.1 + 0.8 = 2.9.
  if (pk->L1max == pk->Lmax)
    fp->Y1ref = fp->Yref;
  else if (static_cast<long double>(pk->L1min) - pk->Lmin < 0.8L)
    fp->Y1ref = Grid(static_cast<long double>(pk->L1min) + fp->Yref - pk->Lmin, 0.05L);
  else
    fp->Y1ref = static_cast<double>(fp->Yref + 0.8L);
}

void TFootprintGenerator_LeadlessCC::CalculatePadSpacings() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The centre spacing across the body is the gap plus one pad length: 6.2 + 2.1 = 8.3. It reads
  // Yref, so it must follow CalculatePadLengths.
  fp->C1ref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->G1min);
  fp->C2ref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->G2min);
}

void TFootprintGenerator_LeadlessCC::CalculateFootprintFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  // Runs the land chain in dependency order. The goals set by the closing density step take effect
  // in the Zmax, Gmin and pad steps that Calculate runs afterwards.
  CalculateZmax();
  CalculateGmin();
  CalculateRowSpans();
  CalculatePadWidth();
  CalculatePadLengths();
  CalculatePadSpacings();
  CalculateAssemblyValues();
  CalculateSilkscreenValues();
  CalculateCourtyardValues();
  ApplyDensityLevel(PackageDef()->DensityLevel);
}

void TFootprintGenerator_LeadlessCC::ApplyDefaultTolerances() {
  if (!FootprintDef()->CalculateDefaultTolerances) return;
  // F and P are reset to 0.1 only when the default-tolerance flag is set; otherwise the stored
  // values stay.
  PackageDef()->F = 0.1;
  PackageDef()->P = 0.1;
}

void TFootprintGenerator_LeadlessCC::ApplyDefaultCourtyardExcess() {
  // Uses the same flag as the default F and P; a level outside 0..2 leaves CYExcess unchanged.
  if (FootprintDef()->CalculateDefaultTolerances) ApplyCourtyardExcess(PackageDef()->DensityLevel);
}

void TFootprintGenerator_LeadlessCC::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // When calculated is set, the explanation names the package inputs behind the pads; when it is
  // not, it names the footprint values themselves, since those were not derived.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // Pin 1 in the centre of E has a land of its own length (L1).
  const bool longPin1 = fp->Pin1 != "S2" && Overlap.Has("1");
  auto width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  auto pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  auto length = [pk, fp, calculated, heels, longPin1](TOverlapCause::TSide& S) {
    if (!calculated) {
      S.Add("Yref", fp->Yref);
      if (longPin1) S.Add("Y1ref", fp->Y1ref);
      return;
    }
    if (heels) S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
    if (longPin1) S.Add("L1min", pk->L1min).Add("L1max", pk->L1max);
  };
  // The columns face each other across the body E, the rows across D.
  TQuadOverlapInputs In;
  // X and Y share the width, pitch and length explainers and differ only in the span across the
  // body. Columns use C1ref or the E values, and rows use C2ref or the D values. The body sizes
  // are named when heel spacings are derived, and the heel-spacing values are named when they are
  // not.
  In.X = {width, pitch, length, [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
            if (!calculated)
              S.Add("C1ref", fp->C1ref);
            else if (heels)
              S.Add("Emin", pk->Emin).Add("Emax", pk->Emax);
            else
              S.Add("E1min", pk->E1min).Add("E1max", pk->E1max);
          }};
  In.Y = {width, pitch, length, [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
            if (!calculated)
              S.Add("C2ref", fp->C2ref);
            else if (heels)
              S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax);
            else
              S.Add("D1min", pk->D1min).Add("D1max", pk->D1max);
          }};
  // A row's span depends on the pin count per side and the pitch.
  In.RowX = [pk](TOverlapCause::TSide& S) { S.Add("NEref", pk->NEref).Add("Pitch", pk->Pitch); };
  In.RowY = [pk](TOverlapCause::TSide& S) { S.Add("NDref", pk->NDref).Add("Pitch", pk->Pitch); };
  ExplainQuadOverlap(Overlap, Cause, In);
}

// Each min is checked against its max under its own names. The pin counts per side must lie in
// 1..MostPads/4, a quarter of the total because pads lie on four sides.
void TFootprintGenerator_LeadlessCC::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("L1min", pk->L1min, "L1max", pk->L1max);
  Check.Length("A2max", pk->Amax);
  Check.Length("Amax", pk->A1max);
  Check.Count("NEref", pk->NEref, 1, TPackageCheck::MostPads / 4);
  Check.Count("NDref", pk->NDref, 1, TPackageCheck::MostPads / 4);
  Check.Length("Pitch", pk->Pitch);
}

void TFootprintGenerator_LeadlessCC::Calculate() {
  // The copies the pin pages make follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->A1max;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->NEref = PackageDef()->NEref;
  FootprintDef()->NDref = PackageDef()->NDref;
  // The order follows the data flow. Tolerances come before heel spacings (CSD, CSE), and heel
  // spacings and the density goals come before Zmax and Gmin. Those precede pad lengths and
  // spacings, and the courtyard excess precedes the courtyard. The name and description run again
  // at the end, so their early results are replaced.
  CalculateAssemblyValues();
  CalculateComponentTolerances();
  CalculateHeelSpacingValues();
  CalculateFootprintName();
  CalculateDescription();
  CalculateHeelSpacingValues();
  ApplyDensityLevel(PackageDef()->DensityLevel);
  CalculateFootprintFromFillets();
  CalculateComponentTolerances();
  ApplyDefaultTolerances();
  ApplyDefaultCourtyardExcess();
  CalculateZmax();
  CalculateGmin();
  CalculateRowSpans();
  CalculatePadWidth();
  CalculatePadLengths();
  CalculatePadSpacings();
  CalculateSilkscreenValues();
  CalculateAssemblyValues();
  CalculateCourtyardValues();
  CalculateComponentBodyValues();
  ApplyDefaultCourtyardExcess();
  CalculateFootprintName();
  CalculateDescription();
  // The enabled flags stay as they are.
}

bool TFootprintGenerator_LeadlessCC::ApplyDensityLevel(int32_t Level) {
  // The level passes through ValidDensityLevel before it indexes the tables. The goals come from
  // the class of the total pin count and the mean lead width: 5 and 5 per side make 20 pins, class
  // 1, which gives JHmin 0.64 and JTmin -0.15 at level 1.
  const int32_t lv = ValidDensityLevel(Level);
  auto* pk = PackageDef();
  if (FootprintDef()->CalculateFootprintValuesFromFillets) {
    const int32_t cls = PinCountClass(2LL * pk->NDref + 2LL * pk->NEref);
    pk->JHmin = HeelGoals[cls][lv];
    pk->JTmin = ToeGoals[cls];
    const float w = static_cast<float>(Mean(pk->Bmin, pk->Bmax));
    pk->JSmin = SideGoals[SideGoalRow(w)][lv];
  }
  // NamePrefix is set here whether or not goals were set, so names made afterwards start with LCC
  // rather than the options prefix.
  NamePrefix = "LCC";
  FootprintDef()->DensityLetter = DensityLevelLetter(lv);
  // Always reports success.
  return true;
}

void TFootprintGenerator_LeadlessCC::ApplyCourtyardExcess(int32_t Level) {
  auto* fp = FootprintDef();
  switch (Level) {
    // Level 0 gets the widest excess, level 2 the narrowest; any other level keeps the current
    // value.
    case 0: fp->CYExcess = 0.5; break;
    case 1: fp->CYExcess = 0.25; break;
    case 2: fp->CYExcess = 0.1; break;
    default: break;
  }
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_LeadlessCC::CalculateFootprintName() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Pin 1 on the side of D adds an S to the name.
  const std::string pinCode = fp->Pin1 == "S2" ? "S" : "";
  const long long pins = 2LL * pk->NDref + 2LL * pk->NEref;
  // Each dimension is scaled by 100 into a whole number through NameNumber. Each value is given a
  // label so that a refused value can be named.
  SetFootprintName(FormatPattern(
      "%s%s%dP%dX%dX%d-%d",
      {NamePrefix, pinCode, static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
       static_cast<long long>(NameNumber("The body width", Mean(pk->Emin, pk->Emax) * 100.0L)),
       static_cast<long long>(NameNumber("The body length", Mean(pk->Dmin, pk->Dmax) * 100.0L)),
       static_cast<long long>(NameNumber("The height", pk->A1max * 100.0L)), pins}));
  // The density letter is appended after formatting.
  SetFootprintName(GetFootprintName() + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_LeadlessCC::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The description uses the maximum body sizes, not the mid-range ones the name uses, and the
  // total pin count.
  SetDescription(FormatPattern("%s, %d-Pins, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {NamePrefix, 2LL * pk->NDref + 2LL * pk->NEref,
                                DescriptionNumber("The body width", pk->Emax),
                                DescriptionNumber("The body length", pk->Dmax),
                                DescriptionNumber("The pitch", pk->Pitch), DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_LeadlessCC::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const auto f = [](long double v) { return static_cast<float>(v); };
  // The pitch is used in both pad directions.
  const float e = f(pk->Pitch);
  const int64_t n = 2LL * pk->NDref + 2LL * pk->NEref;
  const float C1 = f(fp->C1ref), C2 = f(fp->C2ref), T1 = f(fp->T1ref), T2 = f(fp->T2ref);
  const float X = f(fp->Xmax), Y = f(fp->Yref), Y1 = f(fp->Y1ref);
  const float R1 = f(fp->R1ref), R2 = f(fp->R2ref), V1 = f(fp->V1ref), V2 = f(fp->V2ref);
  const float A = f(fp->Aref), B = f(fp->Bref);
  const float w = f(GetSilkscreenLineWidth());
  // The pattern's centre lies at half of C1 and minus half of C2; every outline below is laid out
  // around cx, cy.
  CentreX = f(static_cast<long double>(C1) / 2);
  CentreY = f(-static_cast<long double>(C2) / 2);
  const long double cx = CentreX, cy = CentreY;
  const uint8_t shape = GetPadShape();
  const bool sideOfD = fp->Pin1 == "S2";

  ForEachQuadPad(
      fp->NEref, fp->NDref, e, e, C1, C2, CentreX, CentreY, QuadRingStart(fp->Pin1, fp->NEref), n,
      [&](const TQuadPad& Pad) {
        // Every pad except pin 1 gets the common X by Y land.
        const std::string name = std::to_string(Pad.Designator);
        if (Pad.Designator != 1) {
          Canvas.Pad(shape, 1, Pad.X, Pad.Y, X, Y, Pad.Rotation, name, 0.0f);
          return;
        }
        // Pin 1 also gets a full-circle marker, moved off the pad along X when pin 1 is on the
        // side of D and along Y otherwise.
        float dotX = Pad.X, dotY = Pad.Y;
        if (sideOfD) {
          Canvas.Pad(shape, 1, Pad.X, Pad.Y, X, Y, Pad.Rotation, name, 0.0f);
          dotX = f(Pad.X - static_cast<long double>(Y) / 2 - 0.3L - 0.125L - 0.125L);
        } else {
          // The longer pin-1 pad keeps its outer end in line; the extra length points inwards.
          const float y = f(Pad.Y - (static_cast<long double>(Y1) - Y) / 2);
          Canvas.Pad(shape, 1, Pad.X, y, X, Y1, Pad.Rotation, name, 0.0f);
          dotY = f(Pad.Y + static_cast<long double>(Y) / 2 + 0.55L);
        }
        Canvas.Arc(33, dotX, dotY, 0.125f, 0.0f, 360.0f, 0.25f);
      },
      n);

  // Corner legs and the pin-1 chamfer; the assembly and body outlines share the chamfer.
  const long double d1 = std::fabs(static_cast<long double>(R1) - T1) / 2 - 0.3L - static_cast<long double>(X) / 2 -
                         static_cast<long double>(w) / 2;
  const long double d2 = std::fabs(static_cast<long double>(R2) - T2) / 2 - 0.3L - static_cast<long double>(X) / 2 -
                         static_cast<long double>(w) / 2;
  // d1 and d2 are the distance from the silkscreen edge to the outer pad's edge, less 0.3 and half
  // the line width. The chamfer starts at 1 and becomes half of any leg that cannot fit 0.3 plus
  // it. Example: with the defaults and a 0.2 line, d1 = 2.01 - 0.3 - 0.4 - 0.1 = 1.21, and 1.3 >
  // 1.21, so a = 0.605.
  long double a = 1.0L;
  if (0.3L + a > d1) a = d1 / 2;
  if (0.3L + a > d2) a = d2 / 2;

  // Nine tracks are drawn. The top-left corner gets two legs shortened by the chamfer plus the
  // diagonal, and each of the other three corners gets an L of legs d2 and d1.
  if (GetSilkscreenEnabled()) {
    const long double L = cx - static_cast<long double>(R1) / 2, R = cx + static_cast<long double>(R1) / 2;
    const long double T = cy + static_cast<long double>(R2) / 2, Bt = cy - static_cast<long double>(R2) / 2;
    const auto track = [&](long double x1, long double y1, long double x2, long double y2) {
      Canvas.Track(33, f(x1), f(y1), f(x2), f(y2), w);
    };
    track(L, T - a, L, T - d2);
    track(L + a, T, L + d1, T);
    track(L, T - a, L + a, T);
    track(R, T, R, T - d2);
    track(R, T, R - d1, T);
    track(L, Bt, L, Bt + d2);
    track(L, Bt, L + d1, Bt);
    track(R, Bt, R, Bt + d2);
    track(R, Bt, R - d1, Bt);
  }

  // The courtyard is centred on the same point, with spans V1 and V2.
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, f(GetCourtyardLineWidth()));

  // A rectangle round the centre with its top left corner cut by the chamfer.
  const auto chamfered = [&](float Width, float Length) {
    const long double l = cx - static_cast<long double>(Width) / 2, r = cx + static_cast<long double>(Width) / 2;
    const long double t = cy + static_cast<long double>(Length) / 2, b = cy - static_cast<long double>(Length) / 2;
    // Six points, the last repeating the first, so the polyline closes.
    return std::array<TFloatPoint, 6>{{{f(l), f(t - a)}, {f(l), f(b)}, {f(r), f(b)}, {f(r), f(t)}, {f(l + a), f(t)},
                                       {f(l), f(t - a)}}};
  };
  if (GetAssemblyEnabled()) {
    const auto outline = chamfered(A, B);
    Canvas.Polyline(outline, f(GetAssemblyLineWidth()), GetAssemblyLayer());
  }
  if (GetComponentBodyEnabled()) {
    const auto outline = chamfered(f(GetComponentBodyWidth()), f(GetComponentBodyLength()));
    // The body is given the heights A2min and A1max.
    Canvas.Body(outline, f(pk->A2min), f(pk->A1max), 0, GetComponentBodyLayer());
  }
}

void TFootprintGenerator_LeadlessCC::BuildFootprint(const IPtr<IPCB_LibComponent>& Component) {
  // DrawChecked runs DrawFootprint on the component's canvas.
  DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
}

IPtr<IPCB_LibComponent> TFootprintGenerator_LeadlessCC::CreateLibraryComponent(const IPtr<IPCB_Library>& Library) {
  // The library component takes Height, which Calculate copies from A1max.
  return BuildLibraryComponent(Library, FootprintDef()->Height);
}
