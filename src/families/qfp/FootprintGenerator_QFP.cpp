/*
 * Turns QFP package dimensions into land-pattern values and draws the footprint from them.
 * Calculate runs a fixed chain over the shared package and footprint definitions, and each step
 * reads what earlier steps stored. The chain covers component tolerances, heel spacings,
 * density-level fillet goals, the Z and G extents, the thermal land, pad size and spacing,
 * silkscreen, assembly, courtyard, body, and then name and description. Most steps return early
 * when their switch is off, which leaves the stored or hand-entered value in place. DrawFootprint
 * places pads, an optional thermal land with a via grid, and the outlines around a centre derived
 * from C1ref and C2ref. ExplainOverlap maps a pad overlap back to the inputs that set it.
 */
#include "FootprintGenerator_QFP.h"
#include "IpcLand.h"

#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "RT_PCBProcs.h"

namespace {

// One set of toe, heel and side fillet goals, picked by density level and pitch band.
struct TGoals {
  double JT, JH, JS;
};
// By level, then by pitch band: above 0.7, (0.6, 0.7], [0.45, 0.6], [0, 0.45).
constexpr TGoals FilletGoals[3][4] = {
    {{0.59, 0.44, 0.05}, {0.59, 0.44, 0.01}, {0.54, 0.54, -0.02}, {0.54, 0.54, 0.0}},
    {{0.39, 0.34, 0.02}, {0.39, 0.34, 0.01}, {0.34, 0.44, -0.02}, {0.34, 0.44, -0.03}},
    {{0.19, 0.24, 0.02}, {0.19, 0.24, 0.01}, {0.21, 0.32, -0.045}, {0.21, 0.32, -0.04}},
};

// The bands are stated for the pitch as stored: exactly 0.7 is the second band, exactly 0.6
// the third. -1 for a negative (or unusable) pitch.
int PitchBand(double Pitch) {
  // For example, pitch 0.65 gives band 1, 0.5 gives band 2 and 0.4 gives band 3. NaN fails every
  // comparison and gets -1, as a negative pitch does.
  if (Pitch > 0.7) return 0;
  if (Pitch > 0.6) return 1;
  if (Pitch >= 0.45) return 2;
  if (Pitch >= 0.0) return 3;
  return -1;
}

// The helpers work in long double so that sums and squares keep extra precision before being cast
// back to double.
long double Sq(long double V) { return V * V; }
long double Mean(long double A, long double B) { return (A + B) / 2.0L; }

}  // namespace

// Builds the generator through the base class's CreateAs, which reaches the protected constructor
// through the friend declaration.
TFootprintGeneratorPtr CreateGenerator_QFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                           TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_QFP>(OptionsPrefix, std::move(Painter), PreviewControl);
}

// The pages registered for this generator are released when it is destroyed.
TFootprintGenerator_QFP::~TFootprintGenerator_QFP() { Pages.FreePages(); }

// The base is created first so that OptionsPrefix and the definitions exist. NamePrefix is set
// from OptionsPrefix, but the ApplyDensityLevel call inside Calculate resets it.
void TFootprintGenerator_QFP::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                     TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
  Pages.SetEntries(QuadPageEntries("PQFP", true));
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // This overwrites the name Calculate has just computed, so a new generator shows the placeholder
  // until the name is calculated again.
  SetFootprintName(PlaceholderName);
}

TBitmap* TFootprintGenerator_QFP::CreatePackageBitmap() { return LoadBitmapResource("PQFP_PACKAGE_BITMAP"); }

// With Pin1 "C1", an even NEref leaves no lead at the centre of the E side: NEref 20 gives false
// and 21 gives true. Any other Pin1 string gives false.
bool TFootprintGenerator_QFP::IsPin1Unambiguous() const {
  const auto& pin1 = FootprintDef()->Pin1;
  if (pin1 == "S2") return true;
  return pin1 == "C1" && PackageDef()->NEref % 2 != 0;
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_QFP::CalculateComponentTolerances() {
  // The lead-length tolerance is added in twice under the root. With the defaults, CD = 23.45 −
  // 22.95 = 0.5 and l = 1.05 − 0.7 = 0.35, so CSD = √(0.25 + 2·0.1225) ≈ 0.704.
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
  pk->CE = static_cast<double>(static_cast<long double>(pk->Emax) - pk->Emin);
  pk->CD = static_cast<double>(static_cast<long double>(pk->Dmax) - pk->Dmin);
  pk->CSD = static_cast<double>(std::sqrt(Sq(pk->CD) + 2.0L * Sq(l)));
  pk->CSE = static_cast<double>(std::sqrt(Sq(pk->CE) + 2.0L * Sq(l)));
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
}

// The E axis uses CSE and the D axis uses CSD, which CalculateComponentTolerances has just set,
// because Calculate runs it first.
void TFootprintGenerator_QFP::CalculateHeelSpacingValues() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  QuadHeelSpacing(pk->Emin, pk->Lmax, pk->CSE, pk->SEmin, pk->SEmax);
  QuadHeelSpacing(pk->Dmin, pk->Lmax, pk->CSD, pk->SDmin, pk->SDmax);
}

// No switch is checked here, so Z is recomputed on every calculation from the lead span minimum,
// the toe goal and the span tolerance, then stepped down to 0.05.
void TFootprintGenerator_QFP::CalculateZmax() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  fp->Z1max = static_cast<double>(DownStep(IpcLandZ(pk->Emin, pk->JTmin, pk->CE, pk->F, pk->P), 0.05L));
  fp->Z2max = static_cast<double>(DownStep(IpcLandZ(pk->Dmin, pk->JTmin, pk->CD, pk->F, pk->P), 0.05L));
}

// G uses the largest heel spacing, the heel goal and the heel tolerance, stepped down to 0.1. Like
// Z, it is computed whatever the switches say.
void TFootprintGenerator_QFP::CalculateGmin() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  fp->G1min = static_cast<double>(DownStep(IpcLandG(pk->SEmax, pk->JHmin, pk->CSE, pk->F, pk->P), 0.1L));
  fp->G2min = static_cast<double>(DownStep(IpcLandG(pk->SDmax, pk->JHmin, pk->CSD, pk->F, pk->P), 0.1L));
}

// The land is 0 on both axes when there is no pad, or when either pad maximum is within 0.01 of
// zero.
void TFootprintGenerator_QFP::CalculateThermalPad() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  if (!pk->ThermalPadExists || std::fabs(pk->E2max) <= 0.01 || std::fabs(pk->D2max) <= 0.01) {
    fp->E2tref = 0;
    fp->D2tref = 0;
    return;
  }
  // A land that leaves the inner gap too narrow is cut back to 0.3 mm clear of each row.
  auto land = [](double Gap, double Max) {
    // With G1min 15.0 and E2max 5.0: 14.1 ≥ 5.0, so the land is 5.0 + 0.3 = 5.3. With E2max 14.5
    // the test fails, so the land is 15.0 − 0.6 = 14.4.
    if (Gap - 0.9L >= NearestStep(Max, 0.05L)) return static_cast<double>(UpStep(Max, 0.1L) + 0.3L);
    return static_cast<double>(Gap - 0.6L);
  };
  fp->E2tref = land(fp->G1min, pk->E2max);
  fp->D2tref = land(fp->G2min, pk->D2max);
  // `!(x > 0)` also catches NaN. Each axis is clamped on its own, and DrawFootprint draws the land
  // only when both are above 0.
  if (!(fp->E2tref > 0)) fp->E2tref = 0;
  if (!(fp->D2tref > 0)) fp->D2tref = 0;
}

// Pad width comes from the minimum lead width, the side goal and the width tolerance, rounded on a
// 0.05 step.
void TFootprintGenerator_QFP::CalculatePadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  fp->Xmax = static_cast<double>(AwayStep(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L));
}

// With the defaults, (24.9 − 21.0) / 2 = 1.95, which is the stored Yref.
void TFootprintGenerator_QFP::CalculatePadLengths() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The D-axis values give the one pad length of all four sides.
  fp->Yref = static_cast<double>(AwayStep((static_cast<long double>(fp->Z2max) - fp->G2min) / 2.0L, 0.05L));
}

// The pad length is added to the gap, giving the pad centre-to-centre spacing across the package:
// 1.95 + 15.0 = 16.95. It relies on CalculatePadLengths having run just before.
void TFootprintGenerator_QFP::CalculatePadSpacings() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  fp->C1ref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->G1min);
  fp->C2ref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->G2min);
}

// The silkscreen box sits 0.8 inside the heel gap: 15.0 − 0.8 = 14.2 for R1ref.
void TFootprintGenerator_QFP::CalculateSilkscreenValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  fp->R1ref = static_cast<double>(NearestStep(fp->G1min - 0.8L, 0.05L));
  fp->R2ref = static_cast<double>(NearestStep(fp->G2min - 0.8L, 0.05L));
}

// Assembly outline: the mean body size, e.g. (14.0 + 14.0) / 2 = 14.0 for Aref.
void TFootprintGenerator_QFP::CalculateAssemblyValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  auto* pk = PackageDef();
  fp->Aref = static_cast<double>(NearestStep(Mean(pk->E1max, pk->E1min), 0.01L));
  fp->Bref = static_cast<double>(NearestStep(Mean(pk->D1max, pk->D1min), 0.01L));
}

// The courtyard is the outer land extent plus the excess on each side: 18.9 + 2·0.25 = 19.4.
void TFootprintGenerator_QFP::CalculateCourtyardValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  fp->V1ref = static_cast<double>(fp->Z1max + 2.0L * fp->CYExess);
  fp->V2ref = static_cast<double>(fp->Z2max + 2.0L * fp->CYExess);
}

// The component body uses the same mean body size as the assembly outline, but is kept through the
// generator's setters instead of the footprint fields.
void TFootprintGenerator_QFP::CalculateComponentBodyValues() {
  if (!FootprintDef()->CalculateComponentBody) return;
  auto* pk = PackageDef();
  SetComponentBodyWidth(static_cast<double>(NearestStep(Mean(pk->E1max, pk->E1min), 0.01L)));
  SetComponentBodyLength(static_cast<double>(NearestStep(Mean(pk->D1max, pk->D1min), 0.01L)));
}

// The thermal pad ranges are checked only when a pad exists. Each side count is limited to a
// quarter of MostPads, since four sides share it.
void TFootprintGenerator_QFP::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("E1min", pk->E1min, "E1max", pk->E1max);
  Check.Range("D1min", pk->D1min, "D1max", pk->D1max);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Count("NEref", pk->NEref, 1, TPackageCheck::MostPads / 4);
  Check.Count("NDref", pk->NDref, 1, TPackageCheck::MostPads / 4);
  Check.Length("Pitch", pk->Pitch);
  if (pk->ThermalPadExists) {
    Check.Range("D2min", pk->D2min, "D2max", pk->D2max, true);
    Check.Range("E2min", pk->E2min, "E2max", pk->E2max, true);
  }
}

// What gets listed depends on whether the footprint is calculated (package inputs) or hand-entered
// (land values), and, when calculated, on whether heel spacings are derived from the lead spans or
// entered as SE/SD.
void TFootprintGenerator_QFP::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  TLeadRowInputs axis;
  axis.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  axis.Pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  // When the footprint is calculated but heel spacings are entered, this side adds no length
  // input.
  axis.Length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  // The columns face each other across the lead span E, the rows across D.
  TQuadOverlapInputs In{axis, axis, {}, {}};
  // Hand-entered footprint: C1ref. Derived heel spacing: the lead span E. Otherwise: the entered
  // heel span SE.
  In.X.Spacing = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("C1ref", fp->C1ref);
    else if (heels)
      S.Add("Emin", pk->Emin).Add("Emax", pk->Emax);
    else
      S.Add("SEmin", pk->SEmin).Add("SEmax", pk->SEmax);
  };
  In.Y.Spacing = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("C2ref", fp->C2ref);
    else if (heels)
      S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax);
    else
      S.Add("SDmin", pk->SDmin).Add("SDmax", pk->SDmax);
  };
  In.RowX = [pk](TOverlapCause::TSide& S) { S.Add("NEref", pk->NEref).Add("Pitch", pk->Pitch); };
  In.RowY = [pk](TOverlapCause::TSide& S) { S.Add("NDref", pk->NDref).Add("Pitch", pk->Pitch); };
  // The thermal land carries the number after the last lead, the same one DrawFootprint gives it:
  // NEref 20 and NDref 30 give "101".
  const std::string thermal = std::to_string(2LL * pk->NEref + 2LL * pk->NDref + 1);
  if (pk->ThermalPadExists && Overlap.Has(thermal)) {
    ExplainCentreLand(
        Overlap, thermal, Cause, "thermal pad",
        [pk, fp, calculated](TOverlapCause::TSide& S, bool x) {
          if (calculated && x)
            S.Add("E2min", pk->E2min).Add("E2max", pk->E2max);
          else if (calculated)
            S.Add("D2min", pk->D2min).Add("D2max", pk->D2max);
          else
            S.Add(x ? "E2tref" : "D2tref", x ? fp->E2tref : fp->D2tref);
        },
        [&In](TOverlapCause::TSide& S, bool x) {
          (x ? In.X : In.Y).Spacing(S);
          (x ? In.X : In.Y).Length(S);
        });
    return;
  }
  ExplainQuadOverlap(Overlap, Cause, In);
}

// Order matters. Tolerances feed heel spacing. The density level sets the goals Z and G read. Z
// and G feed the thermal land, pad length, spacing, silkscreen and courtyard. Pad length feeds
// spacing.
void TFootprintGenerator_QFP::Calculate() {
  // The copies the pin page makes follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->NEref = PackageDef()->NEref;
  FootprintDef()->NDref = PackageDef()->NDref;
  CalculateComponentTolerances();
  CalculateHeelSpacingValues();
  // This must precede CalculateZmax and CalculateGmin, which read the fillet goals it sets. It
  // also sets the NamePrefix that the name and description use.
  ApplyDensityLevel(PackageDef()->DensityLevel);
  ApplyDefaultTolerances();
  ApplyDefaultCourtyardExcess();
  CalculateZmax();
  CalculateGmin();
  CalculateThermalPad();
  CalculatePadWidth();
  CalculatePadLengths();
  CalculatePadSpacings();
  CalculateSilkscreenValues();
  CalculateAssemblyValues();
  CalculateCourtyardValues();
  CalculateComponentBodyValues();
  CalculateFootprintName();
  CalculateDescription();
  // Silkscreen is switched back on by every calculation.
  SetSilkscreenEnabled(true);
}

// Goals change only when fillets drive the footprint, the level is 0..2 and the pitch has a band;
// for example, level 1 at pitch 0.65 gives 0.39/0.34/0.01. The prefix is rebuilt every time: pitch
// ≤ 0.625 adds "S", then Amax ≤ 1.6001 adds "T", so pitch 0.5 with Amax 1.2 gives "TSQFP". Always
// returns true.
bool TFootprintGenerator_QFP::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (fp->CalculateFootprintValuesFromFillets && Level >= 0 && Level <= 2) {
    const int band = PitchBand(pk->Pitch);
    if (band >= 0) {
      const TGoals& g = FilletGoals[Level][band];
      pk->JTmin = g.JT;
      pk->JHmin = g.JH;
      pk->JSmin = g.JS;
    }
  }
  NamePrefix = "QFP";
  if (pk->Pitch <= 0.625) NamePrefix = "S" + NamePrefix;
  if (pk->Amax <= 1.6001L) NamePrefix = "T" + NamePrefix;
  fp->DensityLetter = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_QFP::CalculateFootprintName() {
  // With the defaults, NameNumber receives 65 for the pitch, 1720 and 2320 for the mean spans E
  // and D, and 245 for the height. The lead count is 100. "_HS" is added only for a thermal pad.
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long long leads = 2LL * pk->NEref + 2LL * pk->NDref;
  const std::string text = FormatPattern(
      "%s%dP%dX%dX%d%s-%d",
      {NamePrefix, static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
       static_cast<long long>(NameNumber("The lead span E", Mean(pk->Emin, pk->Emax) * 100.0L)),
       static_cast<long long>(NameNumber("The lead span D", Mean(pk->Dmin, pk->Dmax) * 100.0L)),
       static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pk->ThermalPadExists ? "_HS" : "",
       leads});
  // The letter comes from the package's stored level, not from the level last passed to
  // ApplyDensityLevel.
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

// The "Body" dimensions in the text are the maximum lead spans, D first, then E.
void TFootprintGenerator_QFP::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long long leads = 2LL * pk->NEref + 2LL * pk->NDref;
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {NamePrefix, leads, DescriptionNumber("The lead span D", pk->Dmax),
                                DescriptionNumber("The lead span E", pk->Emax), DescriptionNumber("The pitch", pk->Pitch),
                                DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_QFP::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // "C1" starts numbering at the centre of the top side, and also moves the pin-1 markers to that
  // pad.
  const bool centre = fp->Pin1 == "C1";
  const float pitch = static_cast<float>(pk->Pitch);
  const float C1 = static_cast<float>(fp->C1ref), C2 = static_cast<float>(fp->C2ref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  const float D2t = static_cast<float>(fp->D2tref), E2t = static_cast<float>(fp->E2tref);
  const bool thermalPad = pk->ThermalPadExists;
  const bool land = thermalPad && D2t > 0 && E2t > 0;

  // The centre sits half the pad spacing right of the origin and half down, so the footprint is
  // placed around (C1/2, −C2/2).
  CentreX = F32(C1 / 2.0L);
  CentreY = F32(-(C2 / 2.0L));
  const long double cx = CentreX, cy = CentreY;

  TQuadPadWalk walk;
  // Sides run D, E, D, E. For a centre pin 1, FirstPin is (NEref + 1)/2 + 1: NEref 21 gives 12 and
  // NEref 20 gives 11.
  walk.PerSide = {fp->NDref, fp->NEref, fp->NDref, fp->NEref};
  walk.Total = 2LL * pk->NEref + 2LL * pk->NDref;
  walk.FirstPin = centre ? (static_cast<int64_t>(fp->NEref) + 1) / 2 + 1 : 1;
  walk.CentreX = CentreX, walk.CentreY = CentreY;
  walk.C1 = C1, walk.C2 = C2, walk.Pitch = pitch;
  walk.PadX = X, walk.PadY = Y, walk.Shape = GetPadShape();
  // The check runs before anything is placed and counts one extra pad when a thermal land will be
  // drawn.
  CheckQuadPadWalk(walk, land ? 1 : 0);

  // The via grid is counted before anything is drawn.
  long double rows = 0, cols = 0;
  if (land) {
    // Vias sit on a 1.2 grid. For a 5.3 land, (5.3 + 0.54) / 1.2 ≈ 4.87 gives 4 rows. A land below
    // 0.66 gives 0 rows, so it is drawn without vias.
    rows = std::floor((UpStep(D2t, 0.1L) + 0.54L) / 1.2L);
    cols = std::floor((UpStep(E2t, 0.1L) + 0.54L) / 1.2L);
    if (rows > 0 && cols > 0) CheckViaCount(rows * cols);
  }

  float pin1X = 0;
  // The callback records pin 1's x for the silkscreen and assembly markers. The dot size is half
  // the pad length for a centre pin 1, and half the width otherwise.
  PlaceQuadPads(Canvas, walk, [&](float PX, float PY) {
    pin1X = PX;
    PlacePin1Dot(Canvas, PX, PY, centre ? F32(Y / 2.0L) : F32(X / 2.0L));
  });

  if (land) {
    Canvas.Pad(2, 1, CentreX, CentreY, E2t, D2t, 0.0f, std::to_string(walk.Total + 1), 0.0f);
    if (rows > 0 && cols > 0) {
      const int64_t nD = static_cast<int64_t>(rows), nE = static_cast<int64_t>(cols);
      // The grid is centred on the land. It starts (rows − 1)·0.6 above the centre and steps down
      // by 1.2, so 4 rows sit at +1.8, +0.6, −0.6 and −1.8.
      float vy = F32(cy + (rows - 1) * 1.2L / 2.0L);
      for (int64_t r = 0; r < nD; ++r) {
        float vx = F32(cx - (cols - 1) * 1.2L / 2.0L);
        for (int64_t c = 0; c < nE; ++c) {
          Canvas.Via(0, 1, vx, vy, 0.66f, 74, 0.33f);
          vx = F32(vx + 1.2L);
        }
        vy = F32(vy - 1.2L);
      }
    }
  }

  if (GetSilkscreenEnabled()) {
    const float w = static_cast<float>(GetSilkscreenLineWidth());
    const float xS1 = F32(cx - R1 / 2.0L), xS2 = F32(cx + R1 / 2.0L);
    const float yS1 = F32(cy + R2 / 2.0L), yS2 = F32(cy - R2 / 2.0L);
    // Edges the thermal land leaves no room for are left out.
    if (!(thermalPad && R1 - 0.8L <= E2t)) {
      Canvas.Track(33, xS1, yS1, xS1, yS2, w);
      Canvas.Track(33, xS2, yS1, xS2, yS2, w);
    }
    if (!(thermalPad && R2 - 0.8L <= D2t)) {
      Canvas.Track(33, xS1, yS1, xS2, yS1, w);
      Canvas.Track(33, xS1, yS2, xS2, yS2, w);
    }
    // A pin-1 dot needs 3.8 of clearance beyond the land. For example, R2 20.2 with D2t 16.5 gives
    // 16.4 ≤ 16.5, so there is no room on D. A side pin 1 needs room on either axis; a centre pin
    // 1 needs room on D.
    const bool roomD = !(thermalPad && R2 - 3.8L <= D2t);
    const bool roomE = !(thermalPad && R1 - 3.8L <= E2t);
    if (!centre && (roomD || roomE))
      Canvas.Arc(33, F32(xS1 + 1.0L), F32(yS1 - 1.0L), 0.3f, 0.0f, 360.0f, 0.6f);
    if (centre && roomD) Canvas.Arc(33, pin1X, F32(yS1 - 1.0L), 0.3f, 0.0f, 360.0f, 0.6f);
  }

  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));

  if (GetAssemblyEnabled()) {
    const uint8_t layer = GetAssemblyLayer();
    const float w = static_cast<float>(GetAssemblyLineWidth());
    const float xA1 = F32(cx - A / 2.0L), yA1 = F32(cy + B / 2.0L);
    Canvas.Rectangle(layer, xA1, yA1, F32(cx + A / 2.0L), F32(cy - B / 2.0L), w);
    // The marker is inset by the line width plus 0.85 from the top-left corner, or placed at pin
    // 1's x when pin 1 is at the centre.
    const long double inset = static_cast<long double>(w) + 0.85L;
    Canvas.Arc(layer, centre ? pin1X : F32(xA1 + inset), F32(yA1 - inset), 0.5f, 0.0f, 360.0f, 0.1f);
  }

  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, static_cast<float>(GetComponentBodyWidth()),
                     static_cast<float>(GetComponentBodyLength()), static_cast<float>(pk->A1min),
                     static_cast<float>(pk->Amax));
}

