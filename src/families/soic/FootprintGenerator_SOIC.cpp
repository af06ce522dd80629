/*
 * Generates SOIC footprints. Create sets up the page list and a 14-row fillet table; Calculate
 * runs a fixed sequence of steps that derive package and footprint values from one another;
 * DrawFootprint places pads, an optional thermal land with vias, silkscreen and outlines from the
 * footprint values alone. Every step except the pad span and the pad gap returns early when its
 * flag in the footprint definition is off, so values typed on the pages stay. ApplyDensityLevel
 * picks the first table row that matches pitch, overall width and lead length, and takes its
 * fillet goals and name prefix.
 */
#include "FootprintGenerator_SOIC.h"

#include <cmath>

#include "DualRowCommon.h"
#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "Rt_Patternsmith.h"

TFootprintGeneratorPtr CreateGenerator_SOIC(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOIC>(OptionsPrefix, std::move(Painter), PreviewControl);
}

TFootprintGenerator_SOIC::~TFootprintGenerator_SOIC() {
  AbsentPinList.Clear();
  Pages.FreePages();
}

void TFootprintGenerator_SOIC::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                      TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // The name prefix starts as the options prefix; ApplyDensityLevel replaces it with a matching
  // row's name.
  NamePrefix = OptionsPrefix;
  SetPadShape(1);
  ClearAbsentPins();
  Pages.SetEntries(
      DualRowPageEntries("SOIC", {{"SOIC Package Dimensions", "Enter the required package values."},
                                  {"SOIC Package Thermal Pad Dimensions", "Enter the required thermal pad values."}}));
  // What the package page runs when it is made; the fillet table is still empty here, so
  // this first calculation keeps the loaded fillet goals.
  Calculate();
  // Set after the first Calculate, so this name stands until the next calculation with naming on.
  SetFootprintName("SOIC127P600-8N");
  const std::string& n = OptionsPrefix;
  // ApplyDensityLevel takes the first matching row, so the row order decides between rows whose
  // ranges meet.
  FilletTable.assign(14, TSolderFilletsLUTRow{});
  auto row = [&](int i, double h0, double h1, double l0, double l1, double t0, double e0, double s0, double t1,
                 double e1, double s1, double t2, double e2, double s2) {
    // Each row passes two pairs of bounds (h0..h1, l0..l1), the pitch bounds 1.27 and 0 that every
    // row shares, and three toe, heel and side triplets, one for each density level that TakeGoals
    // reads.
    BuildFilletsLUTRow(n, FilletTable[i], h0, h1, l0, l1, 1.27, 0, t0, e0, s0, t1, e1, s1, t2, e2, s2);
  };
  row(0, 10.4, 10.75, 1.1, 0, 0.58, 0.41, 0.07, 0.38, 0.31, 0.02, 0.18, 0.21, 0.02);
  row(1, 10.4, 10.75, 0, 1.1, 0.57, 0.50, 0.07, 0.37, 0.40, 0.02, 0.17, 0.30, 0.02);
  row(2, 12.1, 12.3, 0, 0, 0.60, 0.46, 0.07, 0.40, 0.36, 0.02, 0.20, 0.26, 0.02);
  row(3, 6.1, 6.3, 0, 0, 0.59, 0.43, 0.07, 0.39, 0.33, 0.02, 0.19, 0.23, 0.02);
  row(4, 0, 6.1, 0, 0, 0.60, 0.46, 0.07, 0.40, 0.36, 0.02, 0.20, 0.26, 0.02);
  row(5, 6.3, 7.31, 0, 0, 0.60, 0.46, 0.07, 0.40, 0.36, 0.02, 0.20, 0.26, 0.02);
  row(6, 7.31, 9.21, 0, 0, 0.55, 0.41, 0.07, 0.35, 0.31, 0.02, 0.15, 0.21, 0.02);
  row(7, 9.21, 10.4, 0, 0, 0.60, 0.46, 0.07, 0.40, 0.36, 0.02, 0.20, 0.26, 0.02);
  row(8, 10.75, 11.12, 0, 0, 0.60, 0.46, 0.07, 0.40, 0.36, 0.02, 0.20, 0.26, 0.02);
  row(9, 11.115, 12.1, 0, 0, 0.65, 0.41, 0.07, 0.45, 0.31, 0.02, 0.25, 0.21, 0.02);
  row(10, 12.3, 13.02, 0, 0, 0.65, 0.41, 0.07, 0.45, 0.31, 0.02, 0.25, 0.21, 0.02);
  row(11, 13.02, 14.93, 0, 0, 0.59, 0.47, 0.07, 0.39, 0.37, 0.02, 0.19, 0.27, 0.02);
  row(12, 14.93, 0, 0, 0, 0.64, 0.42, 0.07, 0.44, 0.32, 0.02, 0.24, 0.22, 0.02);
  row(13, 0, 0, 0, 0, 0.64, 0.42, 0.07, 0.44, 0.32, 0.02, 0.24, 0.22, 0.02);
}

// ---------------------------------------------------------------- pages

std::unique_ptr<TFamilyPage> TFootprintGenerator_SOIC::MakePage(int32_t Index) {
  const auto& factory = PageFactory();
  // With no factory set, every page comes back null.
  return factory ? factory(*this, Index) : nullptr;
}

void TFootprintGenerator_SOIC::CreatePages() {
  // Pages are built only once; later calls keep the pages that exist.
  if (Pages.HasPages()) return;
  for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, MakePage(i));
}

std::string TFootprintGenerator_SOIC::GetTypeName() { return "SOIC"; }
std::string TFootprintGenerator_SOIC::GetTypeDescription() {
  return "Small Outline Integrated Package, 1.27mm Pitch - Gullwing Leads";
}
std::string TFootprintGenerator_SOIC::GetIncludedPackages() { return "SOIC, SOIC Exposed Pad"; }

TBitmap* TFootprintGenerator_SOIC::CreatePackageBitmap() { return LoadBitmapResource("SOIC_PACKAGE_BITMAP"); }

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_SOIC::StepAssembly() {
  auto pd = PackageDef();
  auto fd = FootprintDef();
  if (!fd->CalculateAssembly) return;
  fd->Aref = static_cast<double>(NearestStep(pd->Emax, 0.01L));
  fd->Bref = static_cast<double>(NearestStep(pd->Dmax, 0.01L));
}

void TFootprintGenerator_SOIC::StepComponentTolerances() {
  auto pd = PackageDef();
  if (!FootprintDef()->CalculateCompTolerances) return;
  IpcComponentTolerances(pd->Hmin, pd->Hmax, pd->Lmin, pd->Lmax, pd->Bmin, pd->Bmax, pd->CH, pd->CS, pd->CB);
}

void TFootprintGenerator_SOIC::StepHeelSpacing() {
  auto pd = PackageDef();
  if (!FootprintDef()->CalculateHeelSpacings) return;
  pd->Smin = IpcHeelSpacingMin(pd->Hmin, pd->Lmax);
  // Smax is Smin plus the heel tolerance CS, rounded to 0.01, so StepComponentTolerances must run
  // before this step.
  pd->Smax = static_cast<double>(NearestStep(static_cast<long double>(pd->Smin) + pd->CS, 0.01L));
}

void TFootprintGenerator_SOIC::StepPadSpan() {
  auto pd = PackageDef();
  // This step is not gated: Zmax is recomputed from Hmin, the toe goal, CH, F and P on every call.
  FootprintDef()->Zmax = IpcPadSpan(pd->Hmin, pd->JTmin, pd->CH, pd->F, pd->P);
}

void TFootprintGenerator_SOIC::StepPadGap() {
  auto pd = PackageDef();
  FootprintDef()->Gmin = IpcPadGap(pd->Smax, pd->JHmin, pd->CS, pd->F, pd->P);
}

void TFootprintGenerator_SOIC::StepThermalPad() {
  auto pd = PackageDef();
  auto fd = FootprintDef();
  if (!fd->CalculateFootprint) return;
  // A land is sized only when the package has one and both maxima exceed 0.01 mm; otherwise both
  // sizes go to zero.
  if (pd->ThermalPadExists && std::fabs(pd->E2max) > 0.01 && std::fabs(pd->D2max) > 0.01) {
    // The land is E2max rounded up to 0.1, plus 0.3, when the gap leaves 0.9 mm beyond E2max;
    // otherwise it fills the gap less 0.3 on each side. Example: with E2max 3.25, Gmin 5.0 gives
    // 4.1 ≥ 3.25 and so 3.6, while Gmin 4.0 gives 3.1 < 3.25 and so 3.4.
    if (static_cast<long double>(fd->Gmin) - 0.9L >= NearestStep(pd->E2max, 0.05L))
      fd->E2tref = static_cast<double>(UpStep(pd->E2max, 0.1L) + 0.3L);
    else
      fd->E2tref = static_cast<double>(static_cast<long double>(fd->Gmin) - 0.6L);  // 0.3 mm from each row
    fd->D2tref = static_cast<double>(UpStep(pd->D2max, 0.1L) + 0.3L);
  } else {
    fd->E2tref = 0;
    fd->D2tref = 0;
  }
  // These tests also catch NaN; a gap under 0.6 mm therefore leaves a zero size, never a negative
  // one.
  if (!(fd->E2tref > 0)) fd->E2tref = 0;
  if (!(fd->D2tref > 0)) fd->D2tref = 0;
}

void TFootprintGenerator_SOIC::StepPadWidth() {
  auto pd = PackageDef();
  auto fd = FootprintDef();
  if (!fd->CalculateFootprint) return;
  // The one step that rounds an exact half away from zero.
  fd->Xmax = static_cast<double>(AwayStep(IpcPadWidthSum(pd->Bmin, pd->JSmin, pd->CB, pd->F, pd->P), 0.05L));
}

void TFootprintGenerator_SOIC::StepPadLength() {
  auto fd = FootprintDef();
  if (!fd->CalculateFootprint) return;
  // The pad length is half of Zmax - Gmin in 0.05 steps, ties to even: Zmax 11.4 and Gmin 6.8 give
  // 46 × 0.05 = 2.30.
  fd->Yref = static_cast<double>(RoundHalfEven((static_cast<long double>(fd->Zmax) - fd->Gmin) / 0.1L) * 0.05L);
}

void TFootprintGenerator_SOIC::StepRowSpacing() {
  auto fd = FootprintDef();
  if (!fd->CalculateFootprint) return;
  // Uses the Yref and Gmin of the two steps before it.
  fd->Cref = static_cast<double>(IpcRowSpacingSum(fd->Yref, fd->Gmin));
}

void TFootprintGenerator_SOIC::StepSilkscreen() {
  auto fd = FootprintDef();
  if (!fd->CalculateSilkscreen) return;
  // Across, the silkscreen sits 0.4 mm inside each row's inner pad edge (Gmin less 0.8), in 0.05
  // steps; along, it is Dmax in 0.1 steps.
  fd->R1ref = static_cast<double>(NearestStep(static_cast<long double>(fd->Gmin) - 0.8L, 0.05L));
  fd->R2ref = static_cast<double>(NearestStep(PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_SOIC::StepCourtyard() {
  auto fd = FootprintDef();
  if (!fd->CalculateCourtyard) return;
  fd->V1ref = IpcCourtyardSpan(fd->Zmax, fd->CYExcess);
  // V2 adds the excess at both ends of the body length, in 0.1 steps.
  fd->V2ref = static_cast<double>(NearestStep(static_cast<long double>(PackageDef()->Dmax) + 2.0L * fd->CYExcess, 0.1L));
}

void TFootprintGenerator_SOIC::StepComponentBody() {
  auto pd = PackageDef();
  auto fd = FootprintDef();
  if (!fd->CalculateComponentBody) return;
  fd->ComponentBodyWidth = static_cast<double>(NearestStep(pd->Emax, 0.01L));
  fd->ComponentBodyLength = static_cast<double>(NearestStep(pd->Dmax, 0.01L));
}

void TFootprintGenerator_SOIC::StepValuesFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  // The pad steps run in the same order as in Calculate, then the fillet row is picked again from
  // the new values.
  StepPadSpan();
  StepPadGap();
  StepThermalPad();
  StepPadWidth();
  StepPadLength();
  StepRowSpacing();
  StepSilkscreen();
  StepCourtyard();
  ApplyDensityLevel(PackageDef()->DensityLevel);
}

void TFootprintGenerator_SOIC::NameAndDescription() {
  CalculateFootprintName();
  CalculateDescription();
}

void TFootprintGenerator_SOIC::CheckNameAndDescription() {
  auto pd = PackageDef();
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  // As CalculateFootprintName, then CalculateDescription.
  NameNumbers();
  CheckDualRowDescriptionNumbers(pd->Dmax, pd->Emax, pd->Pitch);
}

void TFootprintGenerator_SOIC::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  // Each min/max pair is checked as a range, and the pin count runs from 2 up to MostPads.
  Check.Range("Hmin", pk->Hmin, "Hmax", pk->Hmax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Length("Emax", pk->Emax);
  Check.Length("Dmax", pk->Dmax);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Count("PinCount", pk->Nref, 2, TPackageCheck::MostPads, "N");
  // The pitch is checked only when the family lets it vary.
  if (!FixedPitch()) Check.Length("Pitch", pk->Pitch);
  if (pk->ThermalPadExists) {
    // The pad's ranges are checked only when it exists; only these two ranges pass the extra true.
    Check.Range("D2min", pk->D2min, "D2max", pk->D2max, true);
    Check.Range("E2min", pk->E2min, "E2max", pk->E2max, true);
  }
}

void TFootprintGenerator_SOIC::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The flags decide which inputs take the blame: typed footprint sizes when CalculateFootprint is
  // off, package ranges when it is on, and heel spacings unless they are calculated.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  TLeadRowInputs In;
  In.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  // SOIC's pitch is the family's own: the size alone says it.
  In.Pitch = [this, pk](TOverlapCause::TSide& S) {
    if (!FixedPitch()) S.Add("Pitch", pk->Pitch);
  };
  // Long leads against the lead span; a heel spacing typed decides the gap on its own.
  In.Length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  In.Spacing = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Cref", fp->Cref);
    else if (heels)
      S.Add("Hmin", pk->Hmin).Add("Hmax", pk->Hmax);
    else
      S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
  };
  // The land's designator is Nref + 1, formed in 64 bits so that the largest Nref cannot overflow.
  const std::string thermal = std::to_string(static_cast<int64_t>(fp->Nref) + 1);
  if (pk->ThermalPadExists && Overlap.Has(thermal)) {
    // An overlap involving the land is explained by the land's width against the row spacing and
    // the pad length, not as lead rows.
    ExplainCentreLand(
        Overlap, thermal, Cause, "thermal pad",
        [pk, fp, calculated](TOverlapCause::TSide& S, bool) {
          if (calculated)
            S.Add("E2min", pk->E2min).Add("E2max", pk->E2max);
          else
            S.Add("E2tref", fp->E2tref);
        },
        [&In](TOverlapCause::TSide& S, bool) {
          In.Spacing(S);
          In.Length(S);
        });
    return;
  }
  ExplainLeadRows(Overlap, Cause, In);
}

void TFootprintGenerator_SOIC::Calculate() {
  // The copies the package page makes follow their source on every calculation; SOIC's
  // pitch is the family's 1.27 mm, whatever was stored.
  if (FixedPitch()) PackageDef()->Pitch = 1.27;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  FootprintDef()->Height = PackageDef()->Amax;
  // Order matters: tolerances come before heel spacing because Smax uses CS, and the density level
  // comes before the fillet values so the goals of the matching row are used. The pad steps then
  // run again after the default tolerances and courtyard excess, so the final sizes reflect both.
  StepAssembly();
  StepComponentTolerances();
  StepHeelSpacing();
  CheckNameAndDescription();
  StepHeelSpacing();
  ApplyDensityLevel(PackageDef()->DensityLevel);
  StepValuesFromFillets();
  StepComponentTolerances();
  CalculateDefaultTolerances();
  CalculateCourtyardExcess();
  StepPadSpan();
  StepPadGap();
  StepThermalPad();
  StepPadWidth();
  StepPadLength();
  StepRowSpacing();
  StepSilkscreen();
  StepAssembly();
  StepCourtyard();
  StepComponentBody();
  CalculateCourtyardExcess();
  NameAndDescription();
}

void TFootprintGenerator_SOIC::TakeGoals(const TSolderFilletsLUTRow& Row, int32_t Level) {
  auto pd = PackageDef();
  // The level is passed through ValidDensityLevel before it selects one of the goal sets.
  const auto& goals = Row.Goals[ValidDensityLevel(Level)];
  pd->JTmin = goals.Toe;
  pd->JHmin = goals.Heel;
  pd->JSmin = goals.Side;
  FootprintDef()->DensityLetter = DensityLevelLetter(Level);
}

bool TFootprintGenerator_SOIC::ApplyDensityLevel(int32_t Level) {
  // With fillet-based values off, the goals are left alone and true is returned.
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return true;
  auto pd = PackageDef();
  // A bound within 1e-12 of zero counts as open, so a pitch upper bound of 0 means no upper limit
  // and a 1.27 pitch matches every row's pitch bounds.
  auto open = [](double bound) { return std::fabs(bound) <= 1e-12; };
  for (const auto& row : FilletTable) {
    const bool pitch = pd->Pitch >= row.Range3Min && (pd->Pitch < row.Range3Max || open(row.Range3Max));
    // The first row whose pitch, Hmax and Lmax ranges all hold wins; when none does, nothing
    // changes and false is returned.
    if (pitch && InRange(pd->Hmax, row.Range1Min, row.Range1Max) && InRange(pd->Lmax, row.Range2Min, row.Range2Max)) {
      TakeGoals(row, Level);
      NamePrefix = row.Name;
      return true;
    }
  }
  return false;
}

void TFootprintGenerator_SOIC::CalculateFootprintName() {
  auto pd = PackageDef();
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  // The suffix follows ThermalPadExists alone, even when the land's sizes come out as zero.
  const std::string suffix = pd->ThermalPadExists ? "_HS" : "";
  const TNameNumbers N = NameNumbers();
  SetFootprintName(DualRowFootprintName(NamePrefix, N.Pitch, N.Span, N.Height, suffix, pd->Nref, pd->DensityLevel));
}

TFootprintGenerator_SOIC::TNameNumbers TFootprintGenerator_SOIC::NameNumbers() {
  auto pd = PackageDef();
  const int64_t span = NameMeanSpan("The overall width", pd->Hmin, pd->Hmax);
  const int64_t pitch = NameHundredths("The pitch", pd->Pitch);
  return {span, pitch, NameHundredths("The height", pd->Amax)};
}

void TFootprintGenerator_SOIC::CalculateDescription() {
  auto pd = PackageDef();
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  SetDescription(DualRowDescription(NamePrefix, pd->Nref, pd->Dmax, pd->Emax, pd->Pitch, pd->DensityLevel));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_SOIC::DrawFootprint(TFootprintCanvas& c) {
  auto pd = PackageDef();
  auto fd = FootprintDef();
  // Only footprint values are read here, so Calculate must have run for the drawing to match the
  // package.
  const int32_t N = fd->Nref;
  const float P = static_cast<float>(fd->Pref), C = static_cast<float>(fd->Cref);
  const float X = static_cast<float>(fd->Xmax), Y = static_cast<float>(fd->Yref);
  const float R1 = static_cast<float>(fd->R1ref), R2 = static_cast<float>(fd->R2ref);
  const float V1 = static_cast<float>(fd->V1ref), V2 = static_cast<float>(fd->V2ref);
  const float A = static_cast<float>(fd->Aref), B = static_cast<float>(fd->Bref);
  const float D2t = static_cast<float>(fd->D2tref), E2t = static_cast<float>(fd->E2tref);
  const bool padExists = pd->ThermalPadExists;
  // A land is drawn only when both its sizes are positive; padExists alone still shapes the
  // silkscreen below.
  const bool thermal = padExists && E2t > 0 && D2t > 0;

  // The count includes the land, so the check covers every designator up to N + 1.
  CheckPadCount(static_cast<int64_t>(N) + (thermal ? 1 : 0));
  long double rows = 0, cols = 0;
  if (thermal) {
    // Vias run at 1.2 mm: floor((size rounded up to 0.1 + 0.54) / 1.2), so D2t 3.6 gives
    // floor(4.14 / 1.2) = 3 rows.
    rows = std::floor((UpStep(D2t, 0.1L) + 0.54L) / 1.2L);
    cols = std::floor((UpStep(E2t, 0.1L) + 0.54L) / 1.2L);
    if (rows > 0 && cols > 0) CheckViaCount(rows * cols);
  }

  float cx = 0, cy = 0;
  // The pattern's centre, found from the count, pitch and row spacing, is kept in CentreX and
  // CentreY for later use.
  DualRowCentre(N, P, C, cx, cy);
  CentreX = cx;
  CentreY = cy;

  PlaceDualRowPads(c, AbsentPinList, N, P, C, X, Y, GetPadShape());

  if (thermal) {
    // The exposed pad is never left out by the absent pins.
    c.Pad(2, 1, cx, cy, D2t, E2t, 90.0f, std::to_string(static_cast<int64_t>(N) + 1), 0.0f);
    const long double pitch = 1.2L;
    // The via grid is centred on the land: with 3 rows they sit 1.2, 0 and -1.2 from cy. The cols
    // test skips the grid when no column fits.
    for (long double r = 0; r < rows && cols > 0; r += 1) {
      const float vy = static_cast<float>(cy + (rows - 1) * pitch / 2 - r * pitch);
      for (long double k = 0; k < cols; k += 1) {
        const float vx = static_cast<float>(cx - (cols - 1) * pitch / 2 + k * pitch);
        c.Via(0, 1, vx, vy, 0.66f, 74, 0.33f);
      }
    }
  }

  if (GetSilkscreenEnabled()) {
    const float w = static_cast<float>(GetSilkscreenLineWidth());
    const float sx1 = static_cast<float>(static_cast<long double>(cx) - static_cast<long double>(R1) / 2);
    const float sx2 = static_cast<float>(static_cast<long double>(cx) + static_cast<long double>(R1) / 2);
    const float sy1 = static_cast<float>(static_cast<long double>(cy) + static_cast<long double>(R2) / 2);
    const float sy2 = static_cast<float>(static_cast<long double>(cy) - static_cast<long double>(R2) / 2);
    // With a pad, each pair of lines is drawn only when it clears the land by more than 0.8 mm:
    // the long sides need R1 - 0.8 > E2t, the short sides R2 - 0.8 > D2t.
    if (!padExists || static_cast<long double>(R1) - 0.8L > E2t) {
      c.Track(33, sx1, sy1, sx1, sy2, w);
      c.Track(33, sx2, sy1, sx2, sy2, w);
    }
    if (!padExists || static_cast<long double>(R2) - 0.8L > D2t) {
      c.Track(33, sx1, sy1, sx2, sy1, w);
      c.Track(33, sx1, sy2, sx2, sy2, w);
    }
    // The pin-1 dot sits at x = 0, half the pad width X plus 0.3 clearance plus 0.25 for its
    // radius and half its line width.
    c.Arc(33, 0.0f, static_cast<float>(static_cast<long double>(X) / 2 + 0.3L + 0.25L), 0.125f, 0.0f, 360.0f, 0.25f);
    // The larger ring, 1 mm in from the silkscreen's upper-left corner, is drawn only when the
    // land leaves 3.8 mm on at least one axis.
    if (!padExists || static_cast<long double>(R2) - 3.8L > D2t || static_cast<long double>(R1) - 3.8L > E2t)
      c.Arc(33, static_cast<float>(sx1 + 1.0L), static_cast<float>(sy1 - 1.0L), 0.3f, 0.0f, 360.0f, 0.6f);
  }

  // The courtyard, assembly and body outlines come last, from V1, V2, A and B.
  PlaceOutlines(c, V1, V2, A, B);
}
