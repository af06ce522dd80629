/*
 * Turns the DPAK package record into land, silkscreen, assembly, courtyard and body values in the
 * footprint record, then draws from that record. Calculate first copies package values into the
 * footprint record. It then runs the steps, each skipped when its flag is off, in an order that
 * respects their dependencies: heel spacings need the tolerances, pad lengths need Zmax and the
 * gaps, centres need the lengths, CalcAssembly needs C2ref, and CalcSilkscreen needs
 * AssemblyXValue. DrawFootprint reads only footprint values, apart from the body heights.
 * ExplainOverlap and CheckPackage report the inputs behind a pad clash and test the package
 * values.
 */
#include "FootprintGenerator_DPAK.h"
#include "IpcLand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "PatternMath.h"

namespace {

// Goals by density level: the first value below the threshold of the nominal dimension,
// the second at or above it.
struct TGoalPair {
  // Used when the nominal dimension is below the threshold.
  double Below;
  // Used when the nominal dimension equals or exceeds the threshold.
  double Else;
};
// Example: Hmin 9.7 and Hmax 10.4 give a mean of 10.05, which is below 10.9, so level 0 takes a
// toe goal of 0.56 and a heel goal of 0.47.
constexpr double ToeHeelThreshold = 10.9;  // mean overall length
constexpr double LeadSideThreshold = 0.8;  // mean lead width
constexpr double TabSideThreshold = 7.5;   // mean tab width
// Rows are indexed by density level 0..2. Across the threshold the toe goal rises by 0.06 while
// the heel goal falls by 0.04.
constexpr std::array<TGoalPair, 3> ToeGoals = {{{0.56, 0.62}, {0.36, 0.42}, {0.16, 0.22}}};
constexpr std::array<TGoalPair, 3> HeelGoals = {{{0.47, 0.43}, {0.37, 0.33}, {0.27, 0.23}}};
// The lead and tab side tables hold the same values but are compared against different thresholds.
constexpr std::array<TGoalPair, 3> LeadSideGoals = {{{0.05, 0.06}, {0.03, 0.04}, {0.0, 0.01}}};
constexpr std::array<TGoalPair, 3> TabSideGoals = {{{0.05, 0.06}, {0.03, 0.04}, {0.0, 0.01}}};

// The comparison is strict, so a nominal exactly at the threshold takes Else.
double Pick(const TGoalPair& Goals, double Nominal, double Threshold) {
  return Nominal < Threshold ? Goals.Below : Goals.Else;
}

// Mean of a range, stored as a double like every other derived value.
double Mean(double Min, double Max) { return static_cast<double>((static_cast<long double>(Min) + Max) / 2.0L); }

// Squares in long double so that the root-sum-square tolerances keep extended precision until they
// are rounded.
long double Sq(long double V) { return V * V; }

// Pads the build places: the lead positions 1..N that no item trims, and the tab.
int64_t DrawnPadCount(int32_t N, const TAbsentPinList& Trimmed) {
  // With no lead positions only the tab is drawn.
  if (N <= 0) return 1;
  // The set collapses duplicate items, so "2,2" removes a single pad.
  std::set<int64_t> positions;
  for (const auto& item : Trimmed.Items()) {
    // Only a plain decimal text without leading zeros names a position.
    if (item.empty() || item.size() > 10 || item[0] == '0' ||
        !std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // At most ten digits always fits in int64_t, so stoll cannot overflow here.
    const int64_t n = std::stoll(item);
    // The digit and leading-zero tests ensure n is at least 1; positions above N name no drawn pad
    // and are ignored.
    if (n <= N) positions.insert(n);
  }
  // Example: N = 3 with "2,2,9" gives 3 - 1 + 1 = 3 pads (leads 1 and 3, plus the tab).
  return static_cast<int64_t>(N) - static_cast<int64_t>(positions.size()) + 1;
}

}  // namespace

TFootprintGeneratorPtr CreateGenerator_DPAK(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                           TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_DPAK>(OptionsPrefix, std::move(Painter), PreviewControl);
}

void TFootprintGenerator_DPAK::CreateDefinitions() {
  PackageDefinition = std::make_unique<TDPAKPackageDefinition>();
  FootprintDefinition = std::make_unique<TDPAKFootprintDefinition>();
}

void TFootprintGenerator_DPAK::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

// The placeholder name set last replaces whatever name Calculate produced.
void TFootprintGenerator_DPAK::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                      TExternalFormComponent* APreviewControl) {
  TSOTFamilyGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // The package page shows and edits the trimmed leads, so the stored list stays in use.
  TrimmedPinList.SetCommaText(PackageDef()->TrimmedPins);
  SetPageEntries({
      {"DPAK Package Overall Dimensions", SOTPageText::PackageValues},
      {"DPAK Package Pin Dimensions", SOTPageText::PackageValues},
      {"DPAK Package Heel Spacing", SOTPageText::HeelSpacing},
      {"DPAK Solder Fillets", SOTPageText::Fillets},
      {"DPAK Component Tolerances", "Enter the required component tolerance values."},
      {"DPAK IPC Tolerances", SOTPageText::Tolerances},
      {"DPAK Footprint Dimensions", SOTPageText::FootprintDimensions},
      {"DPAK Silkscreen Dimensions", SOTPageText::SilkscreenDimensions},
      {"DPAK Courtyard, Assembly and Component Body Information", SOTPageText::MechanicalDimensions},
      {"DPAK Footprint Description", SOTPageText::FootprintValues},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  SetFootprintName(PlaceholderName);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_DPAK::CalcAssembly() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // When the flag is off, Aref, Bref and AssemblyXValue keep their stored values.
  if (!fp->CalculateAssembly) return;
  // Example for the lines below: D1max 6.0, C2ref 2.5, Bref 6.1 and L3min 0.9 give 3.0 + 2.5 - 6.1
  // - 0.9 = -1.5, so the body edge lies on the lead side of the centre.
  fp->Aref = static_cast<double>(NearestStep(pk->Emax, 0.05L));
  fp->Bref = static_cast<double>(NearestStep(pk->Dmax, 0.01L));
  // The tab's outer end lies D1max / 2 beyond the tab pad centre, the body ends L3min before
  // it, and its lead-side edge lies Bref further towards the leads.
  fp->AssemblyXValue = static_cast<double>(
      NearestStep(static_cast<long double>(pk->D1max) / 2.0L + fp->C2ref - fp->Bref - pk->L3min, 0.05L));
}

void TFootprintGenerator_DPAK::CalcComponentTolerances() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateCompTolerances) return;
  // The overall-length tolerance combines with twice the squared foot or tab length tolerance.
  // Example: h 0.7 and l 0.4 give sqrt(0.49 + 0.32) = 0.9.
  const long double h = static_cast<long double>(pk->Hmax) - pk->Hmin;
  const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
  const long double d1 = static_cast<long double>(pk->D1max) - pk->D1min;
  pk->CH = static_cast<double>(h);
  pk->CS1 = static_cast<double>(NearestStep(std::sqrt(Sq(h) + 2.0L * Sq(l)), 0.01L));
  pk->CS2 = static_cast<double>(NearestStep(std::sqrt(Sq(h) + 2.0L * Sq(d1)), 0.01L));
  // The width tolerances are plain differences and are not rounded.
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
  pk->CB2 = static_cast<double>(static_cast<long double>(pk->B3max) - pk->B3min);
}

void TFootprintGenerator_DPAK::CalcHeelSpacings() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateHeelSpacings) return;
  // Example: Hmin 9.7 and Lmax 1.6 give S1min 6.5, and CS1 0.9 then gives S1max 7.4. D1max 6.2
  // gives S2min -2.7.
  pk->S1min = static_cast<double>(pk->Hmin - 2.0L * pk->Lmax);
  pk->S1max = static_cast<double>(static_cast<long double>(pk->S1min) + pk->CS1);
  pk->S2min = static_cast<double>(pk->Hmin - 2.0L * pk->D1max);
  pk->S2max = static_cast<double>(static_cast<long double>(pk->S2min) + pk->CS2);
}

// Has no flag of its own; its callers decide whether it runs.
void TFootprintGenerator_DPAK::CalcZmax() {
  auto* pk = PackageDef();
  FootprintDef()->Zmax = static_cast<double>(
      NearestStep(IpcLandZ(pk->Hmin, pk->JTmin, pk->CH, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_DPAK::CalcGaps() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Each gap uses its own heel spacing, heel goal and tolerance, with no flag check.
  fp->G1min = static_cast<double>(
      NearestStep(IpcLandG(pk->S1max, pk->JH1min, pk->CS1, pk->F, pk->P), 0.05L));
  fp->G2min = static_cast<double>(
      NearestStep(IpcLandG(pk->S2max, pk->JH2min, pk->CS2, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_DPAK::CalcPadWidths() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Pad widths come from the minimum lead and tab widths, their side goals and their width
  // tolerances.
  fp->X1max = static_cast<double>(
      NearestStep(IpcLandX(pk->Bmin, pk->JS1min, pk->CB, pk->F, pk->P), 0.05L));
  fp->X2max = static_cast<double>(
      NearestStep(IpcLandX(pk->B3min, pk->JS2min, pk->CB2, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_DPAK::CalcPadLengths() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Half the difference, rounded to 0.05 (leads) and to 0.1 (tab).
  fp->Y1max = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->G1min) / 0.1L) * 0.05L);
  fp->Y2max = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->G2min) / 0.2L) * 0.1L);
}

void TFootprintGenerator_DPAK::CalcPadCentres() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Each centre is (Y + G) / 2 on a 0.05 grid, ties to even. Example: (1.3 + 8.6) gives 4.95, and
  // (6.2 - 1.2) gives 2.5.
  fp->C1ref = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Y1max) + fp->G1min) / 0.1L) * 0.05L);
  fp->C2ref = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Y2max) + fp->G2min) / 0.1L) * 0.05L);
}

void TFootprintGenerator_DPAK::CalcSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // Inner edges of the lead pads and of the tab pad, from the centre.
  const long double leadEdge = static_cast<long double>(fp->Y1max) / 2.0L - fp->C1ref;
  const long double tabEdge = static_cast<long double>(fp->C2ref) - static_cast<long double>(fp->Y2max) / 2.0L;
  const long double ax = fp->AssemblyXValue;
  SetSilkscreenEnabled(true);
  // The outline needs 0.4 of clearance from each pad, so the pads must be at least 0.8 apart.
  // Example: AssemblyXValue -1.5 lies 2.8 from leadEdge and 0.9 from tabEdge, so it is used
  // unchanged.
  if (tabEdge - leadEdge < 0.8L)
    SetSilkscreenEnabled(false);  // no room between the pads; SilkXValue stays
  else if (ax - leadEdge < 0.4L)
    fp->SilkXValue = static_cast<double>(leadEdge + 0.4L);
  else if (tabEdge - ax < 0.4L)
    fp->SilkXValue = static_cast<double>(tabEdge - 0.4L);
  else
    fp->SilkXValue = fp->AssemblyXValue;
  // R1ref and R2ref are recomputed even when the outline is disabled.
  fp->R1ref = static_cast<double>(NearestStep(PackageDef()->Emax, 0.1L));
  // The arm length stops the arms 0.4 short of the tab pad. Example: -0.6 + 1.5 - 0.4 = 0.5.
  fp->R2ref = static_cast<double>(tabEdge - fp->SilkXValue - 0.4L);
}

void TFootprintGenerator_DPAK::CalcCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // Example: Emax 6.73 rounds up to 6.8, and with CYExcess 0.25 V1ref becomes 7.3.
  fp->V1ref = static_cast<double>(UpStep(PackageDef()->Emax, 0.1L) + 2.0L * fp->CYExcess);
  fp->V2ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExcess);
}

void TFootprintGenerator_DPAK::CalcComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  // Width across the long axis (Y), length along it (X).
  SetComponentBodyWidth(static_cast<double>(NearestStep(PackageDef()->Emax, 0.05L)));
  SetComponentBodyLength(static_cast<double>(NearestStep(PackageDef()->Dmax, 0.01L)));
}

// Runs the land chain in dependency order, then refreshes the fillet goals from the density level.
void TFootprintGenerator_DPAK::CalcFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  CalcZmax();
  CalcGaps();
  CalcPadWidths();
  CalcPadLengths();
  CalcPadCentres();
  CalcAssembly();
  CalcSilkscreen();
  CalcCourtyard();
  ApplyDensityLevel(PackageDef()->DensityLevel);
}

void TFootprintGenerator_DPAK::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // These flags choose which inputs explain the clash: package dimensions when lands are computed,
  // stored pad values otherwise.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // The package lists call the leads' width and length B1 and L1, the tab's B2 and L2.
  TLandInputs lead{[pk, fp, calculated](TOverlapCause::TSide& S) {
                     if (calculated)
                       S.Add("B1min", pk->Bmin, "Bmin").Add("B1max", pk->Bmax, "Bmax");
                     else
                       S.Add("X1max", fp->X1max);
                   },
                   [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
                     if (!calculated)
                       S.Add("Y1max", fp->Y1max);
                     else if (heels)
                       S.Add("L1min", pk->Lmin, "Lmin").Add("L1max", pk->Lmax, "Lmax");
                   }};
  TLandInputs tab{[pk, fp, calculated](TOverlapCause::TSide& S) {
                    if (calculated)
                      S.Add("B2min", pk->B3min, "B3min").Add("B2max", pk->B3max, "B3max");
                    else
                      S.Add("X2max", fp->X2max);
                  },
                  [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
                    if (!calculated)
                      S.Add("Y2max", fp->Y2max);
                    else if (heels)
                      S.Add("L2min", pk->D1min, "D1min").Add("L2max", pk->D1max, "D1max");
                  }};
  // A pad counts as the tab when its name equals the decimal TabNumber.
  const std::string tabName = std::to_string(fp->TabNumber);
  ExplainLands(
      Overlap, Cause, Overlap.First.Name == tabName ? tab : lead, Overlap.Second.Name == tabName ? tab : lead,
      [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); },
      [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
        // The spacing inputs follow the same flags: pad centres, then overall length, then the
        // entered heel spacings.
        if (!calculated)
          S.Add("C1ref", fp->C1ref).Add("C2ref", fp->C2ref);
        else if (heels)
          S.Add("Hmin", pk->Hmin).Add("Hmax", pk->Hmax);
        else
          S.Add("S1min", pk->S1min).Add("S1max", pk->S1max).Add("S2min", pk->S2min).Add("S2max", pk->S2max);
      });
}

// The lead count is capped at MostPads - 1 because the tab adds one pad to Nref.
void TFootprintGenerator_DPAK::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Hmin", pk->Hmin, "Hmax", pk->Hmax);
  Check.Range("B1min", pk->Bmin, "B1max", pk->Bmax);
  Check.Range("L2min", pk->D1min, "L2max", pk->D1max);
  Check.Range("L1min", pk->Lmin, "L1max", pk->Lmax);
  Check.Range("B2min", pk->B3min, "B2max", pk->B3max);
  Check.Length("Dmax", pk->Dmax);
  Check.Length("Emax", pk->Emax);
  Check.LengthOrZero("L3min", pk->L3min);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Count("PinCount", pk->Nref, 1, TPackageCheck::MostPads - 1, "Nref");
  Check.Count("TabNumber", pk->TabNumber, 0, INT32_MAX);
  Check.Length("Pitch", pk->Pitch);
}

// The copies come first so that the steps below and DrawFootprint read current values.
void TFootprintGenerator_DPAK::Calculate() {
  // The copies the package pages make follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  FootprintDef()->TrimmedPins = PackageDef()->TrimmedPins;
  FootprintDef()->TabNumber = PackageDef()->TabNumber;
  // C2ref here is still the value from the previous calculation; CalcAssembly runs again after the
  // pad centres are recomputed.
  CalcAssembly();
  CalcComponentTolerances();
  CalcHeelSpacings();
  // The name and description are computed before the lands and again at the end with the final
  // values.
  CalculateFootprintName();
  CalculateDescription();
  CalcHeelSpacings();
  ApplyDensityLevel(PackageDef()->DensityLevel);
  CalcFromFillets();
  CalcComponentTolerances();
  // F and P feed Zmax, the gaps and the pad widths computed next.
  SetDefaultTolerances(PackageDef()->F, PackageDef()->P);
  // Sets CYExcess before CalcCourtyard reads it.
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  CalcZmax();
  CalcGaps();
  CalcPadWidths();
  CalcPadLengths();
  CalcPadCentres();
  CalcAssembly();
  // Must follow CalcAssembly because it reads AssemblyXValue.
  CalcSilkscreen();
  CalcAssembly();
  CalcCourtyard();
  CalcComponentBody();
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  CalculateFootprintName();
  CalculateDescription();
  // Unlike its sister families DPAK leaves SilkscreenEnabled as CalcSilkscreen set it.
}

// The goals change only when the fillet flag is set and the level is 0..2. The suffix is set for
// any level, and the result is always true.
bool TFootprintGenerator_DPAK::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  if (FootprintDef()->CalculateFootprintValuesFromFillets && Level >= 0 && Level <= 2) {
    const double h = Mean(pk->Hmin, pk->Hmax);
    pk->JTmin = Pick(ToeGoals[Level], h, ToeHeelThreshold);
    pk->JH1min = Pick(HeelGoals[Level], h, ToeHeelThreshold);
    // The tab heel goal always equals the lead heel goal, since both are chosen from the mean
    // overall length.
    pk->JH2min = pk->JH1min;
    // Example: Bmin 0.6 and Bmax 0.9 give a mean of 0.75, below 0.8, so level 1 gives 0.03.
    pk->JS1min = Pick(LeadSideGoals[Level], Mean(pk->Bmin, pk->Bmax), LeadSideThreshold);
    pk->JS2min = Pick(TabSideGoals[Level], Mean(pk->B3min, pk->B3max), TabSideThreshold);
  }
  FootprintDef()->DensitySuffix = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

int64_t TFootprintGenerator_DPAK::PadCount() const {
  // Example: Nref 3 with "2,2,9" gives 3 + 1 - 3 = 1, whereas DrawnPadCount gives 3.
  return static_cast<int64_t>(PackageDef()->Nref) + 1 -
         static_cast<int64_t>(ParseCommaText(PackageDef()->TrimmedPins).size());
}

std::string TFootprintGenerator_DPAK::PackageWord(double Hnom) {
  // Lower bounds are inclusive. Example: 10.05 gives "D-PAK", 15.25 gives "D2-PAK", and 12 gives
  // "TO".
  if (Hnom < 9) return "TO";
  if (Hnom < 11) return "D-PAK";
  if (Hnom < 13.5) return "TO";
  if (Hnom < 16) return "D2-PAK";
  if (Hnom < 18) return "TO";
  if (Hnom < 20) return "D3-PAK";
  return "TO";
}

void TFootprintGenerator_DPAK::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long double mean = (static_cast<long double>(pk->Hmin) + pk->Hmax) / 2.0L;
  // Example: pitch 2.28, Hmin and Hmax 9.7 and Amax 2.39 give NamePrefix + "228P970X239-3" for
  // three pads.
  const std::string text =
      FormatPattern("%s%dP%dX%d-%d", {NamePrefix, static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
                                      static_cast<long long>(NameNumber("The overall length", mean * 100.0L)),
                                      static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)),
                                      static_cast<long long>(PadCount())});
  // The letter comes from the package's density level, not from DensitySuffix.
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_DPAK::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // PackageWord gets the value returned by DescriptionNumber, not the raw mean.
  const double hnom = DescriptionNumber("The overall length", Mean(pk->Hmin, pk->Hmax));
  SetDescription(FormatPattern("%s, %d-Pads, Body %.1fx%.1fmm (max), %s",
                               {PackageWord(hnom), static_cast<long long>(PadCount()),
                                DescriptionNumber("The body length", pk->Dmax),
                                DescriptionNumber("The body width", pk->Emax), DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_DPAK::DrawFootprint(TFootprintCanvas& Canvas) {
  // Only the body heights come from the package; every other value comes from the footprint
  // record.
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Refills the trimmed list from the footprint copy, which Calculate keeps equal to the package
  // text.
  TrimmedPinList.SetCommaText(fp->TrimmedPins);
  const int32_t N = fp->Nref;
  CheckPadCount(DrawnPadCount(N, TrimmedPinList));
  const float P = static_cast<float>(fp->Pref), Z = static_cast<float>(fp->Zmax);
  const float C1 = static_cast<float>(fp->C1ref), C2 = static_cast<float>(fp->C2ref);
  const float X1 = static_cast<float>(fp->X1max), Y1 = static_cast<float>(fp->Y1max);
  const float X2 = static_cast<float>(fp->X2max), Y2 = static_cast<float>(fp->Y2max);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  const float AX = static_cast<float>(fp->AssemblyXValue), SX = static_cast<float>(fp->SilkXValue);

  // Origin at the outer edge of the lead pads and the centre of lead position 1; the
  // reference point goes to the middle of the lead row and of Zmax.
  CentreX = static_cast<float>(static_cast<long double>(Z) / 2.0L);
  // Example: N = 3 and P = 2.28 give -2.28, the Y of the middle lead.
  CentreY = static_cast<float>((1.0L - N) * P / 2.0L);
  const long double cx = CentreX, cy = CentreY;
  const float leadX = static_cast<float>(cx - C1);

  // Every pad of this family is rectangular, whatever the pad shape setting.
  for (int32_t n = 1; n <= N; ++n) {
    // Trimmed positions leave a gap, and the remaining pads keep their position numbers.
    if (TrimmedPinList.Contains(n)) continue;
    Canvas.Pad(2, 1, leadX, static_cast<float>(-(n - 1.0L) * P), X1, Y1, 90.0f, std::to_string(n), 0.0f);
  }
  // The tab pad is centred on the lead row at distance C2 from the reference point.
  Canvas.Pad(2, 1, static_cast<float>(cx + C2), CentreY, X2, Y2, 90.0f, std::to_string(fp->TabNumber), 0.0f);

  if (GetSilkscreenEnabled()) {
    // Three sides of a rectangle, closed on the lead side, open towards the tab pad.
    const float w = static_cast<float>(GetSilkscreenLineWidth());
    // Example: SX -1.5 and R2 0.5 put the arms between -1.5 and -1.0 from the reference point.
    const float sx = static_cast<float>(cx + SX);
    const float sx2 = static_cast<float>(cx + SX + R2);
    const float top = static_cast<float>(cy + R1 / 2.0L), bottom = static_cast<float>(cy - R1 / 2.0L);
    Canvas.Track(33, sx2, top, sx, top, w);
    Canvas.Track(33, sx, top, sx, bottom, w);
    Canvas.Track(33, sx, bottom, sx2, bottom, w);
  }
  // Beyond the end of the lead row next to position 1, trimmed or not.
  PlacePin1Dot(Canvas, leadX, static_cast<float>(X1 / 2.0L + 0.3L + 0.25L));

  if (GetAssemblyEnabled())
    Canvas.Rectangle(GetAssemblyLayer(), static_cast<float>(cx + AX), static_cast<float>(cy + A / 2.0L),
                     static_cast<float>(cx + AX + B), static_cast<float>(cy - A / 2.0L),
                     static_cast<float>(GetAssemblyLineWidth()));
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V2, V1, static_cast<float>(GetCourtyardLineWidth()));
  if (GetComponentBodyEnabled()) {
    // Width and length pass through float before they widen.
    const long double W = static_cast<float>(GetComponentBodyWidth());
    const long double L = static_cast<float>(GetComponentBodyLength());
    // Starts at the same X as the assembly outline, but its length comes from the component body
    // setting.
    const float bx1 = static_cast<float>(cx + AX), bx2 = static_cast<float>(cx + AX + L);
    const float by1 = static_cast<float>(cy - W / 2.0L), by2 = static_cast<float>(cy + W / 2.0L);
    const TFloatPoint outline[5] = {{bx1, by1}, {bx1, by2}, {bx2, by2}, {bx2, by1}, {bx1, by1}};
    Canvas.Body(outline, static_cast<float>(pk->A1min), static_cast<float>(pk->Amax), 0, GetComponentBodyLayer());
  }
}
