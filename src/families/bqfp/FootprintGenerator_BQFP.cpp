/*
 * Calculates and draws BQFP footprints. Calculate copies height, pitch and lead count into the
 * footprint definition, then derives land sizes with the IPC-style IpcLand formulas from the
 * package ranges and fillet goals, then silkscreen, courtyard, assembly and body sizes, name and
 * description. Most steps are skipped when their Calculate switch in the footprint definition is
 * off. ApplyDensityLevel picks the toe, heel and side goals from FilletTable by maximum lead span.
 * DrawFootprint walks the pads around a square, draws silkscreen corners from CornerGeometry, and
 * uses BumperOutline as the assembly outline and 3D body profile.
 */
#include "FootprintGenerator_BQFP.h"
#include "IpcLand.h"

#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "RT_PCBProcs.h"

namespace {

// Goals is indexed by density level 0 to 2, then by toe, heel and side.
struct TGoalRow {
  double Min, Max;  // maximum lead span Dmax; 0 is open
  double Goals[3][3];  // by level: toe, heel, side
};
// Rows are searched in order and the first whose range holds Dmax wins. A Dmax in no row keeps the
// current goals. Example: the default Dmax of 13.58 selects the first row, so level 0 gives 0.62,
// 0.43 and 0.01.
constexpr TGoalRow FilletTable[] = {
    {0, 14.095, {{0.62, 0.43, 0.01}, {0.42, 0.33, 0.01}, {0.22, 0.23, 0.01}}},
    {14.095, 16.0, {{0.56, 0.43, 0.01}, {0.36, 0.33, 0.01}, {0.16, 0.23, 0.01}}},
    {16.0, 18.54, {{0.61, 0.43, 0.01}, {0.41, 0.33, 0.01}, {0.21, 0.23, 0.01}}},
    {18.54, 21.08, {{0.59, 0.45, 0.01}, {0.39, 0.35, 0.01}, {0.19, 0.25, 0.01}}},
    {21.08, 24.89, {{0.62, 0.42, 0.01}, {0.42, 0.32, 0.01}, {0.22, 0.22, 0.01}}},
    {24.89, 28.7, {{0.56, 0.43, 0.01}, {0.36, 0.33, 0.01}, {0.16, 0.23, 0.01}}},
    {28.7, 31.24, {{0.61, 0.43, 0.01}, {0.41, 0.33, 0.01}, {0.21, 0.23, 0.01}}},
    {31.24, 34.99, {{0.59, 0.45, 0.01}, {0.39, 0.35, 0.01}, {0.19, 0.25, 0.01}}},
    {34.99, 41.53, {{0.59, 0.43, 0.01}, {0.39, 0.33, 0.01}, {0.19, 0.23, 0.01}}},
    {41.53, 0, {{0.58, 0.43, 0.01}, {0.38, 0.33, 0.01}, {0.18, 0.23, 0.01}}},
};


}  // namespace

TFootprintGeneratorPtr CreateGenerator_BQFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_BQFP>(OptionsPrefix, std::move(Painter), PreviewControl);
}

// The generator frees its pages itself when destroyed.
TFootprintGenerator_BQFP::~TFootprintGenerator_BQFP() { Pages.FreePages(); }

void TFootprintGenerator_BQFP::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                      TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
  // The page entries are the shared quad list under the "BQFP" key.
  Pages.SetEntries(QuadPageEntries("BQFP", false));
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // Set after Calculate, so the placeholder replaces any name Calculate produced.
  SetFootprintName(PlaceholderName);
}

TBitmap* TFootprintGenerator_BQFP::CreatePackageBitmap() { return LoadBitmapResource("BQFP_PACKAGE_BITMAP"); }

bool TFootprintGenerator_BQFP::IsPin1Unambiguous() const {
  return SquareQuadPin1Unambiguous(FootprintDef()->Pin1, PackageDef()->Nref);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_BQFP::CalculateAssemblyValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  auto* pk = PackageDef();
  // Square package: both assembly sides take the nominal body size from the D1 range.
  fp->Aref = fp->Bref = QuadNominalBodySize(pk->D1min, pk->D1max);
}

void TFootprintGenerator_BQFP::CalculateComponentBodyValues() {
  if (!FootprintDef()->CalculateComponentBody) return;
  auto* pk = PackageDef();
  const double size = QuadNominalBodySize(pk->D1min, pk->D1max);
  SetComponentBodyWidth(size);
  SetComponentBodyLength(size);
}

void TFootprintGenerator_BQFP::CalculateComponentTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // The three tolerances come from the lead span, lead length and lead width ranges.
  const TQuadTolerances t = QuadComponentTolerances(pk->Dmin, pk->Dmax, pk->Lmin, pk->Lmax, pk->Bmin, pk->Bmax);
  pk->CD = t.CD;
  pk->CS = t.CS;
  pk->CB = t.CB;
}

void TFootprintGenerator_BQFP::CalculateHeelSpacingValues() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  QuadHeelSpacing(pk->Dmin, pk->Lmax, pk->CS, pk->Smin, pk->Smax);
}

void TFootprintGenerator_BQFP::CalculateZmax() {
  auto* pk = PackageDef();
  // Runs without checking a switch, unlike pad width, length and spacing. The result is stepped
  // down on a 0.1 grid.
  FootprintDef()->Zmax = static_cast<double>(DownStep(IpcLandZ(pk->Dmin, pk->JTmin, pk->CD, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_BQFP::CalculateGmin() {
  auto* pk = PackageDef();
  FootprintDef()->Gmin = static_cast<double>(DownStep(IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_BQFP::CalculatePadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // Pad width is stepped away on a 0.05 grid.
  fp->Xmax = static_cast<double>(AwayStep(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_BQFP::CalculatePadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Half the difference on the 0.05 grid, halves away from zero.
  fp->Yref = static_cast<double>(0.05L * RoundHalfAway((static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L));
}

void TFootprintGenerator_BQFP::CalculatePadSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Pad centre spacing is the inner gap plus one pad length. Example: 10.9 + 1.95 = 12.85. It must
  // run after Gmin and Yref are set.
  fp->Cref = static_cast<double>(static_cast<long double>(fp->Gmin) + fp->Yref);
}

void TFootprintGenerator_BQFP::CalculateSilkscreenValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // Example: Gmin 10.9 gives 10.1 on the nearest 0.05 step.
  fp->R1ref = fp->R2ref = static_cast<double>(NearestStep(fp->Gmin - 0.8L, 0.05L));
}

void TFootprintGenerator_BQFP::CalculateCourtyardValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // Example: Zmax 14.8 and an excess of 0.5 give 15.8. Zmax must already be current.
  fp->V1ref = fp->V2ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExess);
}

// The order matters: Yref needs Zmax and Gmin, Cref needs Yref, and the courtyard needs Zmax.
void TFootprintGenerator_BQFP::CalculateFootprintFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  CalculateZmax();
  CalculateGmin();
  CalculatePadWidth();
  CalculatePadLength();
  CalculatePadSpacing();
  CalculateSilkscreenValues();
  CalculateCourtyardValues();
}

// Describes an overlap in the inputs that produced it. Width lists the lead width range when the
// footprint is calculated and Xmax otherwise. Length lists Yref when not calculated, the lead
// length range when heel spacings are calculated, and nothing otherwise. Spacing lists Cref, the
// lead span range or the heel spacing range in the same way.
void TFootprintGenerator_BQFP::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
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
  axis.Length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  axis.Spacing = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Cref", fp->Cref);
    else if (heels)
      S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax);
    else
      S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
  };
  // A square package: both axes alike, a quarter of the leads on each side.
  auto row = [pk](TOverlapCause::TSide& S) { S.Add("Nref", pk->Nref).Add("Pitch", pk->Pitch); };
  // The same axis description serves both directions.
  ExplainQuadOverlap(Overlap, Cause, TQuadOverlapInputs{axis, axis, row, row});
}

void TFootprintGenerator_BQFP::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("D1min", pk->D1min, "D1max", pk->D1max);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  // Nref is checked against the figure 4 and the MostPads limit.
  Check.Count("Nref", pk->Nref, 4, TPackageCheck::MostPads);
  Check.Length("Pitch", pk->Pitch);
}

// The order carries dependencies. Tolerances come before heel spacing because heel spacing reads
// CS. ApplyDensityLevel sets the fillet goals and NamePrefix before the fillet-based land sizes
// and the final name. The land, silkscreen, assembly and courtyard steps run again after
// CalculateFootprintFromFillets, so they run even when the fillets switch is off. The earlier name
// and description are redone at the end with the final values.
void TFootprintGenerator_BQFP::Calculate() {
  // The copies the pin page makes follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  CalculateAssemblyValues();
  CalculateComponentTolerances();
  CalculateHeelSpacingValues();
  CalculateFootprintName();
  CalculateDescription();
  CalculateHeelSpacingValues();
  // The returned value is not used here.
  ApplyDensityLevel(PackageDef()->DensityLevel);
  CalculateFootprintFromFillets();
  CalculateComponentTolerances();
  ApplyDefaultTolerances();
  ApplyDefaultCourtyardExcess();
  CalculateZmax();
  CalculateGmin();
  CalculatePadWidth();
  CalculatePadLength();
  CalculatePadSpacing();
  CalculateSilkscreenValues();
  CalculateAssemblyValues();
  CalculateCourtyardValues();
  CalculateComponentBodyValues();
  ApplyDefaultCourtyardExcess();
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// Always returns true. NamePrefix is reset to "BQFP" on every call, replacing the options prefix
// that Create set.
bool TFootprintGenerator_BQFP::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // A level outside 0..2 keeps the goals.
  if (fp->CalculateFootprintValuesFromFillets && Level >= 0 && Level <= 2) {
    for (const auto& row : FilletTable) {
      // Only the first matching row is applied; the break stops the search.
      if (!InRange(pk->Dmax, row.Min, row.Max)) continue;
      pk->JTmin = row.Goals[Level][0];
      pk->JHmin = row.Goals[Level][1];
      pk->JSmin = row.Goals[Level][2];
      break;
    }
  }
  NamePrefix = "BQFP";
  fp->DensityLetter = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_BQFP::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The name uses the mean of the lead span range in hundredths, while the description uses Dmax.
  const long long span = NameNumber("The lead span", (static_cast<long double>(pk->Dmin) + pk->Dmax) / 2.0L * 100.0L);
  // Pattern: prefix, an extra C for centre pin 1, pitch after P, span twice and height separated
  // by X, then a dash and the lead count. The density letter is appended after. Example: Amax 2.54
  // gives a height field of 254, and 44 leads end the name in "-44" before the letter.
  const std::string text = FormatPattern(
      "%s%dP%dX%dX%d-%d", {NamePrefix + (FootprintDef()->Pin1 == "C" ? "C" : ""),
                           static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)), span, span,
                           static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pk->Nref});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_BQFP::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Only Dmax is used, printed to one decimal for both body sides.
  const double span = DescriptionNumber("The lead span", pk->Dmax);
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.3fmm, %s",
                               {NamePrefix, pk->Nref, span, span, DescriptionNumber("The pitch", pk->Pitch),
                                DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

TFootprintGenerator_BQFP::TCorner TFootprintGenerator_BQFP::CornerGeometry() const {
  // Builds the top-left silkscreen corner as six points P, and a copy Q whose end points are
  // pushed outward and clipped to the assembly body. The corner sits h from the centre: half of
  // Zmax less the line width, less 0.05. Example with Zmax 14.8 and a 0.2 line: h = 7.25. W is the
  // drop from the silkscreen edge to the inner pad edge plus the half line and 0.3. With Gmin 10.9
  // that is 7.25 - 5.45 = 1.8, so W = 2.2.
  auto* fp = FootprintDef();
  const float C = static_cast<float>(fp->Cref), Z = static_cast<float>(fp->Zmax), G = static_cast<float>(fp->Gmin);
  const float lw = static_cast<float>(GetSilkscreenLineWidth());
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  const long double cx = F32(C / 2.0L), cy = F32(-(C / 2.0L));
  const float h = F32((static_cast<long double>(Z) - lw) / 2.0L - 0.05L);
  const float L = F32(cx - h), T = F32(cy + h);
  const long double K = 1.11L;
  const float W = F32(lw / 2.0L + (static_cast<long double>(T) - (cy + G / 2.0L)) + 0.3L);
  TCorner c;
  // P[2] and P[3] form the K-wide chamfer at the corner. P[1] and P[4] lie 0.89 further along each
  // edge. P[0] and P[5] slant inward by W while moving 0.65 W along the edge.
  c.P[0] = {F32(L + static_cast<long double>(W)), F32(T - K - 0.89L - 0.65L * W)};
  c.P[1] = {L, F32(T - K - 0.89L)};
  c.P[2] = {L, F32(T - K)};
  c.P[3] = {F32(L + K), T};
  c.P[4] = {F32(L + K + 0.89L), T};
  c.P[5] = {F32(L + K + 0.89L + 0.65L * W), F32(static_cast<long double>(T) - W)};
  c.Q = c.P;
  // Returns the point ten times as far from From as To is, along the same line.
  auto extend = [](TFloatPoint From, TFloatPoint To) {
    return TFloatPoint{F32(From.X + 10.0L * (static_cast<long double>(To.X) - From.X)),
                       F32(From.Y + 10.0L * (static_cast<long double>(To.Y) - From.Y))};
  };
  c.Q[0] = extend(c.P[1], c.P[0]);
  c.Q[5] = extend(c.P[4], c.P[5]);
  // Edges of the assembly body, centred on the footprint centre.
  const double AL = F32(cx - A / 2.0L), AR = F32(cx + A / 2.0L);
  const double AT = F32(cy + B / 2.0L), AB = F32(cy - B / 2.0L);
  double x = 0, y = 0;
  // The slanted edges end where they meet the assembly body.
  if (SegmentIntersection(x, y, c.P[4].X, c.P[4].Y, c.Q[5].X, c.Q[5].Y, AL, AT, AR, AT))
    c.Q[5] = {static_cast<float>(x), static_cast<float>(y)};
  if (SegmentIntersection(x, y, c.P[1].X, c.P[1].Y, c.Q[0].X, c.Q[0].Y, AL, AT, AL, AB))
    c.Q[0] = {static_cast<float>(x), static_cast<float>(y)};
  return c;
}

// Mirrors the corner into all four quadrants around the centre. The top-right and bottom-left
// copies are walked backwards, so the points form one continuous path. A point within 0.001 of any
// point already added is skipped. The path is closed by repeating its first point.
std::vector<TFloatPoint> TFootprintGenerator_BQFP::BumperOutline(const TCorner& Corner) const {
  const long double C = static_cast<float>(FootprintDef()->Cref);
  const long double cx = F32(C / 2.0L), cy = F32(-(C / 2.0L));
  std::vector<TFloatPoint> out;
  auto add = [&](long double X, long double Y) {
    const TFloatPoint p{F32(X), F32(Y)};
    for (const auto& q : out)
      if (std::fabs(static_cast<long double>(q.X) - p.X) <= 0.001L &&
          std::fabs(static_cast<long double>(q.Y) - p.Y) <= 0.001L)
        return;
    out.push_back(p);
  };
  const auto& Q = Corner.Q;
  for (int i = 0; i <= 5; ++i) add(Q[i].X, Q[i].Y);
  for (int i = 5; i >= 0; --i) add(2.0L * cx - Q[i].X, Q[i].Y);
  for (int i = 0; i <= 5; ++i) add(2.0L * cx - Q[i].X, 2.0L * cy - Q[i].Y);
  for (int i = 5; i >= 0; --i) add(Q[i].X, 2.0L * cy - Q[i].Y);
  out.push_back(out.front());
  return out;
}

void TFootprintGenerator_BQFP::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool centre = fp->Pin1 == "C";
  const float C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  // The footprint's Nref is the copy Calculate keeps equal to the package's Nref. Integer division
  // gives a quarter of it per side.
  const int64_t perSide = fp->Nref / 4;

  // The footprint centre is stored in the generator's CentreX and CentreY at (C/2, -C/2).
  CentreX = F32(C / 2.0L);
  CentreY = F32(-(C / 2.0L));
  const long double cx = CentreX, cy = CentreY;

  // The lead count and the pad walk are both checked before anything is drawn.
  CheckSquareLeadCount(pk->Nref);
  TQuadPadWalk walk;
  walk.PerSide = {perSide, perSide, perSide, perSide};
  walk.Total = pk->Nref;
  // For a centre pin 1 the walk starts mid-side. Example: 44 leads give 11 per side and a first
  // pin of 12 / 2 + 1 = 7. Otherwise it starts at pin 1.
  walk.FirstPin = centre ? (perSide + 1) / 2 + 1 : 1;
  walk.CentreX = CentreX, walk.CentreY = CentreY;
  walk.C1 = walk.C2 = C;
  walk.Pitch = static_cast<float>(pk->Pitch);
  walk.PadX = X, walk.PadY = Y, walk.Shape = GetPadShape();
  CheckQuadPadWalk(walk);

  const TCorner corner = CornerGeometry();
  const auto& P = corner.P;

  float pin1X = 0, pin1Y = 0;
  // The callback gets pin 1's position. It is kept for the silkscreen and assembly markers and
  // marked with a dot sized from the pad length for a centre pin 1 or the pad width otherwise.
  PlaceQuadPads(Canvas, walk, [&](float PX, float PY) {
    pin1X = PX, pin1Y = PY;
    PlacePin1Dot(Canvas, PX, PY, centre ? F32(Y / 2.0L) : F32(X / 2.0L));
  });

  if (GetSilkscreenEnabled()) {
    const float lw = static_cast<float>(GetSilkscreenLineWidth());
    // The silkscreen pin-1 circle sits inset inside the corner outline. For a centre pin 1 it goes
    // below P[5] at pin 1's x; otherwise it goes right of P[0] at pin 1's y.
    const long double inset = lw / 2.0L + 0.9L;
    if (centre)
      Canvas.Arc(33, pin1X, F32(P[5].Y - inset), 0.3f, 0.0f, 360.0f, 0.6f);
    else
      Canvas.Arc(33, F32(P[0].X + inset), pin1Y, 0.3f, 0.0f, 360.0f, 0.6f);
    auto mirrored = [&](bool MirrorX, bool MirrorY) {
      std::array<TFloatPoint, 6> m = P;
      for (auto& p : m) {
        if (MirrorX) p.X = F32(2.0L * cx - p.X);
        if (MirrorY) p.Y = F32(2.0L * cy - p.Y);
      }
      return m;
    };
    // The original corner is drawn, then four straight tracks join each corner to its mirrors,
    // then the three mirrored corners.
    Canvas.Polyline(P, lw, 33);
    const float rx = F32(2.0L * cx - P[0].X), by0 = F32(2.0L * cy - P[0].Y);
    const float rx5 = F32(2.0L * cx - P[5].X), by5 = F32(2.0L * cy - P[5].Y);
    Canvas.Track(33, P[0].X, P[0].Y, P[0].X, by0, lw);
    Canvas.Track(33, rx, P[0].Y, rx, by0, lw);
    Canvas.Track(33, P[5].X, P[5].Y, rx5, P[5].Y, lw);
    Canvas.Track(33, P[5].X, by5, rx5, by5, lw);
    Canvas.Polyline(mirrored(true, false), lw, 33);
    Canvas.Polyline(mirrored(true, true), lw, 33);
    Canvas.Polyline(mirrored(false, true), lw, 33);
  }

  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));

  const bool assembly = GetAssemblyEnabled(), body = GetComponentBodyEnabled();
  if (assembly || body) {
    // Built once and shared by the assembly outline and the body, only when either is enabled.
    const std::vector<TFloatPoint> outline = BumperOutline(corner);
    if (assembly) {
      const uint8_t layer = GetAssemblyLayer();
      const float aw = static_cast<float>(GetAssemblyLineWidth());
      Canvas.Polyline(outline, aw, layer);
      // The assembly pin-1 circle is inset half the line width plus 0.85 from the body edge: the
      // top edge for a centre pin 1, the left edge otherwise.
      const long double inset = aw / 2.0L + 0.3L + 0.5L + 0.05L;
      if (centre)
        Canvas.Arc(layer, pin1X, F32(F32(cy + B / 2.0L) - inset), 0.5f, 0.0f, 360.0f, 0.1f);
      else
        Canvas.Arc(layer, F32(F32(cx - A / 2.0L) + inset), pin1Y, 0.5f, 0.0f, 360.0f, 0.1f);
    }
    // The body is extruded from the minimum standoff A1min up to the maximum height Amax.
    if (body)
      Canvas.Body(outline, static_cast<float>(pk->A1min), static_cast<float>(pk->Amax), 0, GetComponentBodyLayer());
  }
}

