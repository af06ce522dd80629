/*
 * Turns a CQFP package description into a land pattern and draws it. Calculate copies height,
 * pitch and lead count into the footprint, derives the formed lead span Df and length Lf from body
 * size, pitch and pin-1 location, then tolerances and heel spacing. It picks toe, heel and side
 * goals from the tables below by density level, and from those computes Z, G, X, pad length, pad
 * centre distance, silkscreen, courtyard, assembly and body sizes. Many steps read what earlier
 * ones wrote, so the order inside Calculate matters. DrawFootprint uses only these stored results
 * and places four equal pad rows around the centre it sets.
 */
#include "FootprintGenerator_CQFP.h"
#include "IpcLand.h"

#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "RT_PCBProcs.h"

namespace {

// Side goal by pitch band (up to 0.51, 0.645, 0.66, 0.81, above) and level.
constexpr double SideGoals[5][3] = {
    {-0.04, -0.06, -0.06}, {0.04, 0.02, 0.02}, {-0.01, -0.03, -0.03}, {0.04, 0.02, 0.02}, {0.05, 0.05, 0.0}};

// One row of toe and heel goals. ApplyDensityLevel takes the first row whose range holds the mean
// of Dfmin and Dfmax; a mean that no row holds leaves JTmin and JHmin unchanged.
struct TToeHeelRow {
  double From, To;  // mean formed lead span; 0 is open
  double Goals[3][2];  // by level: toe, heel
};
// With the defaults, Df 33.5..34.0 has a mean of 33.75, which falls in the 33.1..33.8 row. At
// level 1 that gives JTmin 0.39 and JHmin 0.37, the stored defaults.
constexpr TToeHeelRow ToeHeelGoals[] = {
    {0, 14.7, {{0.59, 0.42}, {0.39, 0.32}, {0.19, 0.22}}},
    {14.7, 16.0, {{0.54, 0.57}, {0.34, 0.47}, {0.14, 0.37}}},
    {16.0, 18.5, {{0.59, 0.49}, {0.39, 0.39}, {0.19, 0.29}}},
    {18.5, 20.5, {{0.62, 0.46}, {0.42, 0.36}, {0.22, 0.26}}},
    {20.5, 21.5, {{0.59, 0.32}, {0.39, 0.22}, {0.19, 0.12}}},
    {21.5, 22.0, {{0.59, 0.42}, {0.39, 0.32}, {0.19, 0.22}}},
    {22.0, 23.1, {{0.65, 0.43}, {0.45, 0.33}, {0.25, 0.23}}},
    {23.1, 25.7, {{0.59, 0.40}, {0.39, 0.30}, {0.19, 0.20}}},
    {25.7, 29.3, {{0.61, 0.47}, {0.41, 0.37}, {0.21, 0.27}}},
    {29.3, 31.7, {{0.57, 0.47}, {0.37, 0.37}, {0.17, 0.27}}},
    {31.7, 32.3, {{0.57, 0.50}, {0.37, 0.40}, {0.17, 0.30}}},
    {32.3, 33.1, {{0.57, 0.41}, {0.37, 0.31}, {0.17, 0.21}}},
    {33.1, 33.8, {{0.59, 0.47}, {0.39, 0.37}, {0.19, 0.27}}},
    {33.8, 34.3, {{0.59, 0.47}, {0.39, 0.37}, {0.19, 0.27}}},
    {34.3, 35.3, {{0.59, 0.43}, {0.39, 0.33}, {0.19, 0.23}}},
    {35.3, 36.8, {{0.59, 0.47}, {0.39, 0.37}, {0.19, 0.27}}},
    {36.8, 39.2, {{0.63, 0.45}, {0.43, 0.35}, {0.23, 0.25}}},
    {39.2, 42.5, {{0.61, 0.22}, {0.41, 0.12}, {0.21, 0.02}}},
    {42.5, 46.4, {{0.59, 0.20}, {0.39, 0.10}, {0.19, 0.00}}},
    {46.4, 50.7, {{0.61, 0.27}, {0.41, 0.17}, {0.21, 0.07}}},
    {50.7, 54.7, {{0.70, 0.36}, {0.50, 0.26}, {0.30, 0.16}}},
    {54.7, 64.4, {{0.61, 0.35}, {0.41, 0.25}, {0.21, 0.15}}},
    {64.4, 0, {{0.58, 0.12}, {0.38, 0.02}, {0.18, -0.08}}},
};

// Picks the row of SideGoals for a pitch. Each bound belongs to the lower band, so 0.645 gives 1
// and 0.65 gives 2. The default 0.635 gives band 1, whose level-1 goal of 0.02 is the stored
// JSmin.
int PitchBand(double Pitch) {
  if (Pitch <= 0.51) return 0;
  if (Pitch <= 0.645) return 1;
  if (Pitch <= 0.66) return 2;
  if (Pitch <= 0.81) return 3;
  return 4;
}


}  // namespace

TFootprintGeneratorPtr CreateGenerator_CQFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_CQFP>(OptionsPrefix, std::move(Painter), PreviewControl);
}

TFootprintGenerator_CQFP::~TFootprintGenerator_CQFP() { Pages.FreePages(); }

void TFootprintGenerator_CQFP::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                      TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  SetPadShape(1);
  // The first ApplyDensityLevel inside Calculate replaces this prefix with "CQFP", so the final
  // name and description that Calculate produces start with "CQFP".
  NamePrefix = OptionsPrefix;
  Pages.SetEntries(QuadPageEntries("CQFP", false));
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // Because it is set after Calculate, the placeholder replaces the computed name until the next
  // Calculate runs.
  SetFootprintName(PlaceholderName);
}

TBitmap* TFootprintGenerator_CQFP::CreatePackageBitmap() { return LoadBitmapResource("CQFP_PACKAGE_BITMAP"); }

bool TFootprintGenerator_CQFP::IsPin1Unambiguous() const {
  return SquareQuadPin1Unambiguous(FootprintDef()->Pin1, PackageDef()->Nref);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_CQFP::CalculateDf() {
  // Sets Df as D1min + a and D1max + b, with a and b chosen by pitch, pin-1 location and D1max. A
  // pitch up to 0.51, a centred pin 1 with D1max above 22.86, or another pin 1 with D1max above 38
  // keeps 4.7. Example: pitch 0.635, pin 1 not "C", D1max 28.71 gives a = b = 5.29.
  if (!FootprintDef()->CalculateDfandLf) return;
  auto* pk = PackageDef();
  const bool centre = FootprintDef()->Pin1 == "C";
  const double p = pk->Pitch, d1 = pk->D1max;
  long double a = 4.7L, b = 4.7L;
  if (p <= 0.51) {
  } else if (p <= 0.645) {
    if (centre) {
      if (d1 <= 19.431) a = 4.69L, b = 4.83L;
      else if (d1 <= 22.86) a = 4.69L, b = 5.46L;
    } else {
      if (d1 <= 20) a = 4.69L, b = 4.83L;
      else if (d1 <= 26) a = 3.2L, b = 3.4L;
      else if (d1 <= 29) a = 5.29L, b = 5.29L;
      else if (d1 <= 33) a = 4.7L, b = 4.7L;
      else if (d1 <= 34.66) a = 1.6L, b = 1.82L;
      else if (d1 <= 38) a = 1.58L, b = 1.84L;
    }
  } else if (p <= 0.81) {
    // Every pitch above 0.645 up to 0.81 shares one offset, whereas PitchBand splits this range at
    // 0.66.
    a = b = 4.15L;
  } else if (d1 <= 11.35) {
    a = 5.35L, b = 4.75L;
  } else {
    a = 5.46L, b = 4.69L;
  }
  pk->Dfmin = static_cast<double>(pk->D1min + a);
  pk->Dfmax = static_cast<double>(pk->D1max + b);
}

void TFootprintGenerator_CQFP::CalculateLf() {
  // Sets Lf, defaulting to 1.02..1.27, which pitches up to 0.51 or above 0.81 keep. At pitches up
  // to 0.645, a centred pin 1 with D1max above 20 and up to 28 gets 0.5..0.76. Any other pin 1
  // with D1max from 18 up to, but not including, 28 gets a maximum of 1.1, and a minimum of 0.7
  // only when D1min is within 0.01 of 23.75. Note that the band test reads D1max but this match
  // reads D1min.
  if (!FootprintDef()->CalculateDfandLf) return;
  auto* pk = PackageDef();
  const bool centre = FootprintDef()->Pin1 == "C";
  const double p = pk->Pitch, d1 = pk->D1max;
  double lo = 1.02, hi = 1.27;
  if (p <= 0.51) {
  } else if (p <= 0.645) {
    if (centre) {
      if (d1 > 20 && d1 <= 28) lo = 0.5, hi = 0.76;
    } else if (d1 >= 18 && d1 < 28) {
      // The minimum of the general case is 0.07, as the table has it.
      lo = std::fabs(static_cast<long double>(pk->D1min) - 23.75L) < 0.01L ? 0.7 : 0.07;
      hi = 1.1;
    }
  } else if (p <= 0.81) {
    lo = 0.7, hi = 1.1;
  }
  pk->Lfmin = lo;
  pk->Lfmax = hi;
}

void TFootprintGenerator_CQFP::CalculateAssemblySize() {
  // Aref and Bref take the same nominal size because the package is square. For D1 28.21..28.71,
  // the stored default 28.46 is the midpoint.
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  auto* pk = PackageDef();
  fp->Aref = fp->Bref = QuadNominalBodySize(pk->D1min, pk->D1max);
}

void TFootprintGenerator_CQFP::CalculateComponentTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  const TQuadTolerances t = QuadComponentTolerances(pk->Dfmin, pk->Dfmax, pk->Lfmin, pk->Lfmax, pk->Bmin, pk->Bmax);
  pk->CDf = t.CD;
  pk->CS = t.CS;
  pk->CB = t.CB;
}

void TFootprintGenerator_CQFP::CalculateHeelSpacing() {
  // The return value of QuadHeelSpacing is not used, so any result reaches the package only
  // through the Smin and Smax arguments. Df, Lf and CS must be set before this step.
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  QuadHeelSpacing(pk->Dfmin, pk->Lfmax, pk->CS, pk->Smin, pk->Smax);
}

// No switch guards this step or CalculateGmin, so every Calculate recomputes Z and G to the
// nearest 0.1 from the goal, its tolerance, F and P.
void TFootprintGenerator_CQFP::CalculateZmax() {
  auto* pk = PackageDef();
  FootprintDef()->Zmax =
      static_cast<double>(NearestStep(IpcLandZ(pk->Dfmin, pk->JTmin, pk->CDf, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_CQFP::CalculateGmin() {
  auto* pk = PackageDef();
  FootprintDef()->Gmin = static_cast<double>(NearestStep(IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_CQFP::CalculateXmax() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  fp->Xmax = static_cast<double>(AwayStep(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L));
}

// Pad length is half of Z - G, kept on a 0.05 grid: Z 34.8 and G 30.2 give 4.6 / 0.1 = 46 steps,
// and 46 × 0.05 = 2.3.
void TFootprintGenerator_CQFP::CalculateYref() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  fp->Yref = static_cast<double>(0.05L * RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L));
}

// Gives the distance between centres of opposite pads: 30.2 + 2.3 = 32.5, which equals (Z + G) / 2
// when Y comes from CalculateYref.
void TFootprintGenerator_CQFP::CalculateCref() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  fp->Cref = static_cast<double>(static_cast<long double>(fp->Gmin) + fp->Yref);
}

void TFootprintGenerator_CQFP::CalculateSilkscreenSize() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // The silkscreen square lies 0.4 inside the inner pad edges on each side: 30.2 - 0.8 = 29.4.
  fp->R1ref = fp->R2ref = static_cast<double>(NearestStep(fp->Gmin - 0.8L, 0.05L));
}

void TFootprintGenerator_CQFP::CalculateCourtyardSize() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // The courtyard adds the excess on both sides of the pad extent: 34.8 + 2 × 0.25 = 35.3.
  fp->V1ref = fp->V2ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExess);
}

void TFootprintGenerator_CQFP::CalculateBodySize() {
  if (!FootprintDef()->CalculateComponentBody) return;
  auto* pk = PackageDef();
  const double size = QuadNominalBodySize(pk->D1min, pk->D1max);
  SetComponentBodyWidth(size);
  SetComponentBodyLength(size);
}

void TFootprintGenerator_CQFP::CalculateFromFillets() {
  // Calculate calls this right after ApplyDensityLevel, and later runs the same steps again
  // without this switch, where each step still obeys its own switch.
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  CalculateZmax();
  CalculateGmin();
  CalculateXmax();
  CalculateYref();
  CalculateCref();
  CalculateSilkscreenSize();
  CalculateCourtyardSize();
}

void TFootprintGenerator_CQFP::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // Formed leads that follow the body and the pitch: the body sets their span, a table their length.
  const bool formed = fp->CalculateDfandLf;
  TLeadRowInputs axis;
  axis.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  axis.Pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  axis.Length = [pk, fp, calculated, heels, formed](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels && !formed)
      S.Add("Lfmin", pk->Lfmin).Add("Lfmax", pk->Lfmax);
  };
  // Names the deepest input that sets the rows apart: Cref when the footprint is entered by hand,
  // S when heel spacing is entered, D1 when Df follows the body, and Df otherwise.
  axis.Spacing = [pk, fp, calculated, heels, formed](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Cref", fp->Cref);
    else if (!heels)
      S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
    else if (formed)
      S.Add("D1min", pk->D1min).Add("D1max", pk->D1max);
    else
      S.Add("Dfmin", pk->Dfmin).Add("Dfmax", pk->Dfmax);
  };
  // A square package: both axes alike, a quarter of the leads on each side.
  auto row = [pk](TOverlapCause::TSide& S) { S.Add("Nref", pk->Nref).Add("Pitch", pk->Pitch); };
  ExplainQuadOverlap(Overlap, Cause, TQuadOverlapInputs{axis, axis, row, row});
}

void TFootprintGenerator_CQFP::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("D1min", pk->D1min, "D1max", pk->D1max);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Count("Nref", pk->Nref, 4, TPackageCheck::MostPads);
  Check.Length("Pitch", pk->Pitch);
}

void TFootprintGenerator_CQFP::Calculate() {
  // The copies the pin page makes follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  // Df and Lf come first, because tolerances, heel spacing, the toe/heel row choice and the name
  // all read them.
  CalculateDf();
  CalculateLf();
  CalculateAssemblySize();
  CalculateComponentTolerances();
  CalculateHeelSpacing();
  CalculateFootprintName();
  CalculateDescription();
  CalculateHeelSpacing();
  // The goals must be set after Df, whose mean picks the toe/heel row, and before the land steps,
  // which read JTmin, JHmin and JSmin.
  ApplyDensityLevel(PackageDef()->DensityLevel);
  CalculateFromFillets();
  CalculateComponentTolerances();
  ApplyDefaultTolerances();
  ApplyDefaultCourtyardExcess();
  CalculateZmax();
  CalculateGmin();
  CalculateXmax();
  CalculateYref();
  CalculateCref();
  CalculateSilkscreenSize();
  CalculateAssemblySize();
  CalculateCourtyardSize();
  CalculateBodySize();
  ApplyDefaultCourtyardExcess();
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// Returns true for any level. With the fillet switch clear, the goals also stay as they are, and
// only NamePrefix and the density letter change.
bool TFootprintGenerator_CQFP::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // A level outside 0..2 keeps the goals.
  if (fp->CalculateFootprintValuesFromFillets && Level >= 0 && Level <= 2) {
    pk->JSmin = SideGoals[PitchBand(pk->Pitch)][Level];
    const double m = static_cast<double>((static_cast<long double>(pk->Dfmin) + pk->Dfmax) / 2.0L);
    for (const auto& row : ToeHeelGoals) {
      if (!InRange(m, row.From, row.To)) continue;
      pk->JTmin = row.Goals[Level][0];
      pk->JHmin = row.Goals[Level][1];
      break;
    }
  }
  NamePrefix = "CQFP";
  fp->DensityLetter = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_CQFP::CalculateFootprintName() {
  // The name is the prefix, the pitch, "P", the mean Df twice, the height (each × 100 through
  // NameNumber), the lead count and the density letter. The defaults give span 3375, height 310
  // and count 148, so "P3375X3375X310-148" follows the prefix and pitch.
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long long span =
      NameNumber("The formed lead span", (static_cast<long double>(pk->Dfmin) + pk->Dfmax) / 2.0L * 100.0L);
  const std::string text =
      FormatPattern("%s%dP%dX%dX%d-%d", {NamePrefix, static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
                                         span, span, static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)),
                                         pk->Nref});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_CQFP::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const double span = DescriptionNumber("The formed lead span", pk->Dfmax);
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {NamePrefix, pk->Nref, span, span, DescriptionNumber("The pitch", pk->Pitch),
                                DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_CQFP::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool centre = fp->Pin1 == "C";
  const float pitch = static_cast<float>(pk->Pitch);
  const float C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  const int64_t n = fp->Nref / 4;

  CentreX = F32(C / 2.0L);
  CentreY = F32(-(C / 2.0L));
  const long double cx = CentreX, cy = CentreY;

  CheckSquareLeadCount(pk->Nref);
  TQuadPadWalk walk;
  walk.PerSide = {n, n, n, n};
  walk.Total = pk->Nref;
  // For a centred pin 1, FirstPin lands mid-side: with 37 pads per side, (37 + 1) / 2 + 1 = 20.
  // Otherwise it is 1.
  walk.FirstPin = centre ? (n + 1) / 2 + 1 : 1;
  walk.CentreX = CentreX, walk.CentreY = CentreY;
  walk.C1 = walk.C2 = C;
  walk.Pitch = pitch;
  walk.PadX = X, walk.PadY = Y, walk.Shape = GetPadShape();
  CheckQuadPadWalk(walk);

  // First to last pad centre of one side, on the 0.01 grid.
  const long double lrow = RoundHalfEven((static_cast<long double>(pk->Nref) - 4) * pitch / 0.04L) * 0.01L;
  // (Nref - 4) / 4 is n - 1 gaps. For 148 leads at 0.635: 144 × 0.635 / 0.04 = 2286 hundredths =
  // 22.86, so half is 11.43.
  const float half = F32(lrow / 2.0L);

  float x1 = 0;
  PlaceQuadPads(Canvas, walk, [&](float PX, float PY) {
    // The callback draws the pin-1 dot at the position it receives and keeps that X in x1 for the
    // centred marks. The dot size is half the pad length for a centred pin 1 and half the pad
    // width otherwise.
    x1 = PX;
    PlacePin1Dot(Canvas, PX, PY, centre ? F32(Y / 2.0L) : F32(X / 2.0L));
  });

  if (GetSilkscreenEnabled()) {
    const float w = static_cast<float>(GetSilkscreenLineWidth());
    const float xL = F32(cx - R1 / 2.0L), xR = F32(cx + R1 / 2.0L);
    const float yT = F32(cy + R2 / 2.0L), yB = F32(cy - R2 / 2.0L);
    const float up = F32(cy + half), down = F32(cy - half), left = F32(cx - half), right = F32(cx + half);
    // Eight tracks make an R1 by R2 square with chamfered corners. The straight parts run ±half
    // about the centre and the diagonals join them: for R1 29.4, from 14.7 to 11.43 off centre, a
    // chamfer of 3.27.
    Canvas.Track(33, xL, up, xL, down, w);
    Canvas.Track(33, xR, up, xR, down, w);
    Canvas.Track(33, left, yT, right, yT, w);
    Canvas.Track(33, left, yB, right, yB, w);
    Canvas.Track(33, xL, up, left, yT, w);
    Canvas.Track(33, xR, up, right, yT, w);
    Canvas.Track(33, xL, down, left, yB, w);
    Canvas.Track(33, xR, down, right, yB, w);
    std::array<TFloatPoint, 4> mark;
    // The mark is an open four-point line. For a centred pin 1 it is a notch 0.5 wide and 1.5 deep
    // hanging from the top edge at x1; otherwise it is three sides of a 1.5 by 0.5 box at the
    // upper end of the left side.
    if (centre) {
      const float a = F32(x1 + 0.25L), b = F32(x1 - 0.25L), d = F32(yT - 1.5L);
      mark = {MakeFloatPoint(a, yT), MakeFloatPoint(a, d), MakeFloatPoint(b, d), MakeFloatPoint(b, yT)};
    } else {
      const float r = F32(xL + 1.5L), d = F32(up - 0.5L);
      mark = {MakeFloatPoint(xL, up), MakeFloatPoint(r, up), MakeFloatPoint(r, d), MakeFloatPoint(xL, d)};
    }
    Canvas.Polyline(mark, w, 33);
  }

  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));

  if (GetAssemblyEnabled()) {
    const uint8_t layer = GetAssemblyLayer();
    const float w = static_cast<float>(GetAssemblyLineWidth());
    const float xaL = F32(cx - A / 2.0L), yaT = F32(cy + B / 2.0L);
    Canvas.Rectangle(layer, xaL, yaT, F32(cx + A / 2.0L), F32(cy - B / 2.0L), w);
    // The circle of radius 0.5 sits this far in from the top-left corner of the body on both axes,
    // for example 0.95 with a 0.1 line. For a centred pin 1 it sits at x1, below the top edge by
    // w/4 + 0.85.
    const long double inset = static_cast<long double>(w) + 0.3L + 0.5L + 0.05L;
    if (centre)
      Canvas.Arc(layer, x1, F32(yaT - (w / 4.0L + 0.3L + 0.5L + 0.05L)), 0.5f, 0.0f, 360.0f, 0.1f);
    else
      Canvas.Arc(layer, F32(xaL + inset), F32(yaT - inset), 0.5f, 0.0f, 360.0f, 0.1f);
  }

  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, static_cast<float>(GetComponentBodyWidth()),
                     static_cast<float>(GetComponentBodyLength()), static_cast<float>(pk->A1min),
                     static_cast<float>(pk->Amax));
}

