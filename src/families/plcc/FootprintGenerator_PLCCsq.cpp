/*
 * Turns PLCC package dimensions and per-density fillet goals into a square J-lead land pattern,
 * and draws it. Calculate is the entry point. It copies height, pitch and lead count into the
 * footprint, picks toe and heel goals from a table row chosen by lead count and mean row spacing,
 * then derives Zmax, pad spacing and length, pad width, silkscreen, courtyard, body, name and
 * description. Pad spacing and length come either from the IpcLand formulas or from the row
 * spacing D2. Each step reads fields that earlier steps wrote into the shared package and
 * footprint definitions, so the call order matters. DrawFootprint then places pads, outlines and
 * the body from those stored results.
 */
#include "FootprintGenerator_PLCCsq.h"
#include "IpcLand.h"

#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "RT_PCBProcs.h"

namespace {

// Toe and heel goals by row, then level.
constexpr double FilletGoals[18][3][2] = {
    {{-0.12, 0.57}, {-0.22, 0.37}, {-0.32, 0.17}}, {{-0.15, 0.60}, {-0.25, 0.40}, {-0.35, 0.20}},
    {{0.10, 0.60}, {0.00, 0.40}, {-0.10, 0.20}},   {{-0.11, 0.56}, {-0.21, 0.36}, {-0.31, 0.16}},
    {{0.00, 0.56}, {-0.10, 0.36}, {-0.20, 0.16}},  {{0.13, 0.56}, {0.03, 0.36}, {-0.07, 0.16}},
    {{0.21, 0.51}, {0.11, 0.31}, {0.01, 0.11}},    {{-0.14, 0.59}, {-0.24, 0.39}, {-0.34, 0.19}},
    {{0.10, 0.58}, {0.00, 0.38}, {-0.10, 0.18}},   {{-0.10, 0.65}, {-0.20, 0.45}, {-0.30, 0.25}},
    {{0.07, 0.65}, {-0.03, 0.45}, {-0.13, 0.25}},  {{0.14, 0.65}, {0.04, 0.45}, {-0.06, 0.25}},
    {{0.16, 0.61}, {0.06, 0.41}, {-0.04, 0.21}},   {{-0.06, 0.61}, {-0.16, 0.41}, {-0.26, 0.21}},
    {{-0.01, 0.61}, {-0.11, 0.41}, {-0.21, 0.21}}, {{0.18, 0.61}, {0.08, 0.41}, {-0.02, 0.21}},
    {{-0.12, 0.57}, {-0.22, 0.37}, {-0.32, 0.17}}, {{-0.11, 0.56}, {-0.21, 0.36}, {-0.31, 0.16}},
};

// One pin-count class: its first row and the upper bounds of the mean row spacing of all its
// rows but the last (which takes the rest).
struct TLeadClass {
  // A class takes lead counts up to and including UpTo. The first class in list order that accepts
  // the count wins, so the list stays ascending with the unbounded class last.
  int32_t UpTo;  // 0: no upper bound
  // Row of FilletGoals used in IPC mode. In row-spacing mode it is the first of consecutive rows,
  // one per bound plus one for the rest.
  int FirstRow;
  std::initializer_list<double> Bounds;
};
// Row ranges: up to 24 leads use row 0, 36 use 1..2, 48 use 3..6, 60 use 7..8, 76 use 9..12, 92
// use 13..15, 112 use 16, and more leads use 17. Together they cover the table's 18 rows.
const TLeadClass LeadClasses[] = {
    {24, 0, {}},           {36, 1, {10.55}}, {48, 3, {15.56, 15.68, 15.9}}, {60, 7, {18.22}},
    {76, 9, {23.27, 23.34, 23.5}}, {92, 13, {28.24, 28.3}}, {112, 16, {}}, {0, 17, {}},
};

// Squares in long double, for the sqrt(F² + P²) term of the row-spacing pad formula.
long double Sq(long double V) { return V * V; }

}  // namespace

// Example: 44 leads fall in the 48 class. IPC mode returns 3. With mean spacing 15.6 the walk
// passes the 15.56 bound and returns 4 inside 15.56..15.68. Above 15.9 the walk ends and returns
// 6.
int TFootprintGenerator_PLCCsq::FilletRow(int32_t Leads, double MeanRowSpacing, bool IPCFormula) {
  for (const auto& cls : LeadClasses) {
    // Skips classes whose bound is below the count; UpTo 0 accepts any count.
    if (cls.UpTo != 0 && Leads > cls.UpTo) continue;
    if (IPCFormula) return cls.FirstRow;
    int row = cls.FirstRow;
    double lower = 0;
    // Each bound closes one interval starting at the previous bound (0 for the first), and each
    // failed interval moves to the next row.
    for (double bound : cls.Bounds) {
      if (InRange(MeanRowSpacing, lower, bound)) return row;
      lower = bound;
      ++row;
    }
    // Spacing past the last bound, or a class with no bounds, takes the row after the walked ones.
    return row;
  }
  return 17;
}

TFootprintGeneratorPtr CreateGenerator_PLCCsq(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                              TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_PLCCsq>(OptionsPrefix, std::move(Painter),
                                                                   PreviewControl);
}

// Frees the wizard pages installed by Create.
TFootprintGenerator_PLCCsq::~TFootprintGenerator_PLCCsq() { Pages.FreePages(); }

void TFootprintGenerator_PLCCsq::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                        TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // Only until Calculate runs: ApplyDensityLevel inside it replaces NamePrefix with "PLCC".
  NamePrefix = OptionsPrefix;
  auto entries = QuadPageEntries("PLCC Square", false);
  // The description page keeps its own title in this family.
  entries.back().Title = "PLCCsq Square Footprint Description";
  Pages.SetEntries(std::move(entries));
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // Set after Calculate, so the name shown right after Create is the placeholder, whatever
  // CalculateFootprintName produced.
  SetFootprintName(PlaceholderName);
}

TBitmap* TFootprintGenerator_PLCCsq::CreatePackageBitmap() { return LoadBitmapResource("PLCC_PACKAGE_BITMAP"); }

bool TFootprintGenerator_PLCCsq::IsPin1Unambiguous() const {
  return SquareQuadPin1Unambiguous(FootprintDef()->Pin1, PackageDef()->Nref);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_PLCCsq::CalculateAssemblyValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // Square body: both assembly dimensions are the maximum body length.
  fp->Aref = fp->Bref = PackageDef()->D1max;
}

void TFootprintGenerator_PLCCsq::CalculateComponentTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // CD, CS and CB come from the D, L and B ranges. CalculateHeelSpacingValues reads CS, so this
  // must run first.
  const TQuadTolerances t = QuadComponentTolerances(pk->Dmin, pk->Dmax, pk->Lmin, pk->Lmax, pk->Bmin, pk->Bmax);
  pk->CD = t.CD;
  pk->CS = t.CS;
  pk->CB = t.CB;
}

void TFootprintGenerator_PLCCsq::CalculateHeelSpacingValues() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  // Passes Dmin, Lmax and CS together with the Smin and Smax fields that the IPC gap formula
  // reads.
  QuadHeelSpacing(pk->Dmin, pk->Lmax, pk->CS, pk->Smin, pk->Smax);
}

// Not gated by any Calculate flag, so every call overwrites Zmax, including one typed by hand.
void TFootprintGenerator_PLCCsq::CalculateZmax() {
  auto* pk = PackageDef();
  // The J lead's outer fillet is its heel.
  FootprintDef()->Zmax =
      static_cast<double>(NearestStep(IpcLandZ(pk->Dmin, pk->JHmin, pk->CD, pk->F, pk->P), 0.05L));
}

// The inner land edge follows the toe goal over the heel spacing Smax. It is rounded to the
// nearest 0.05 like Zmax.
void TFootprintGenerator_PLCCsq::CalculateGmin() {
  auto* pk = PackageDef();
  FootprintDef()->Gref =
      static_cast<double>(NearestStep(IpcLandG(pk->Smax, pk->JTmin, pk->CS, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_PLCCsq::CalculatePadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Half the outer-to-inner distance, in 0.05 steps with ties to even. Example: (Z − G)/0.1 = 31
  // gives 1.55, while 30.5 rounds to 30 and gives 1.50 rather than 1.55.
  fp->Yref = static_cast<double>(0.05L * RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->Gref) / 0.1L));
}

void TFootprintGenerator_PLCCsq::CalculatePadSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Centre-to-centre spacing is the gap plus two half pads. Example: G 15.35 and Y 1.55 give C
  // 16.90.
  fp->Cref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->Gref);
}

void TFootprintGenerator_PLCCsq::CalculatePadSpacingFromRowSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // Example: D2 16.0..16.2 (mean 16.1), heel 0.36, toe −0.10, D 17.40..17.65, F = P = 0.1. That
  // gives 16.1 + 0.46 − 0.125 + 0.1414 = 16.576, which UpStep turns into 16.6.
  const long double c = (static_cast<long double>(pk->D2min) + pk->D2max) / 2.0L +
                        (static_cast<long double>(pk->JHmin) - pk->JTmin) -
                        (static_cast<long double>(pk->Dmax) - pk->Dmin) / 2.0L + std::sqrt(Sq(pk->F) + Sq(pk->P));
  fp->Cref = static_cast<double>(UpStep(c, 0.1L));
}

void TFootprintGenerator_PLCCsq::CalculatePadLengthFromSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The outer edge is C + Y, so Y = Z − C, with no rounding. It needs Cref from the step before.
  fp->Yref = static_cast<double>(static_cast<long double>(fp->Zmax) - fp->Cref);
}

void TFootprintGenerator_PLCCsq::CalculateGminFromSpacing() {
  auto* fp = FootprintDef();
  // The inner edge is C − Y = 2C − Z. It needs both Cref and Zmax, so it runs last in its branch.
  fp->Gref = static_cast<double>(2.0L * fp->Cref - fp->Zmax);
}

// Both branches assume Zmax is already current. In the IPC branch Y needs G, and C needs Y and G.
void TFootprintGenerator_PLCCsq::CalculateSpacingByMode() {
  if (FootprintDef()->CalculateUsingIPCFormula) {
    CalculateGmin();
    CalculatePadLength();
    CalculatePadSpacing();
  } else {
    CalculatePadSpacingFromRowSpacing();
    CalculatePadLengthFromSpacing();
    CalculateGminFromSpacing();
  }
}

void TFootprintGenerator_PLCCsq::CalculatePadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // Pad width from the narrowest lead Bmin and the side goal JSmin, rounded with AwayStep on a
  // 0.05 step.
  fp->Xmax = static_cast<double>(AwayStep(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_PLCCsq::CalculateSilkscreenValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // The silkscreen square sits 0.4 inside the inner land edge on each side. Example: G 15.35 gives
  // R1 = R2 = 14.55.
  fp->R1ref = fp->R2ref = static_cast<double>(NearestStep(fp->Gref - 0.8L, 0.05L));
}

void TFootprintGenerator_PLCCsq::CalculateCourtyardValues() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // Example: Zmax 18.45 with CYExess 0.25 gives a square courtyard of 18.95.
  fp->V1ref = fp->V2ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExess);
}

void TFootprintGenerator_PLCCsq::CalculateComponentBodyValues() {
  if (!FootprintDef()->CalculateComponentBody) return;
  SetComponentBodyWidth(PackageDef()->D1max);
  SetComponentBodyLength(PackageDef()->D1max);
}

// Calculate later repeats the Z, spacing, width, silkscreen and courtyard steps. This first pass
// only happens with the fillet flag set.
void TFootprintGenerator_PLCCsq::CalculateFootprintFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  CalculateZmax();
  CalculateSpacingByMode();
  CalculatePadWidth();
  CalculateSilkscreenValues();
  CalculateCourtyardValues();
}

// Lists, for a reported pad overlap, which inputs fixed each dimension, following the calculation
// path in use. Hand-entered Xmax, Yref and Cref are listed when CalculateFootprint is off.
// Otherwise D2 when the row spacing places the lands, D with heel calculation, and S without it.
void TFootprintGenerator_PLCCsq::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // Without the IPC formula the row spacing where the leads meet the board places the lands.
  const bool ipc = fp->CalculateUsingIPCFormula;
  TLeadRowInputs axis;
  axis.Width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  axis.Pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  // In calculated mode, L is listed only with IPC and heel calculation together. Otherwise the
  // length adds no inputs.
  axis.Length = [pk, fp, calculated, heels, ipc](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (ipc && heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  axis.Spacing = [pk, fp, calculated, heels, ipc](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Cref", fp->Cref);
    else if (!ipc)
      S.Add("D2min", pk->D2min).Add("D2max", pk->D2max);
    else if (heels)
      S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax);
    else
      S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
  };
  // A square package: both axes alike, a quarter of the leads on each side.
  auto row = [pk](TOverlapCause::TSide& S) { S.Add("Nref", pk->Nref).Add("Pitch", pk->Pitch); };
  // The same axis description serves both axes, and the same row description serves both row
  // pairs.
  ExplainQuadOverlap(Overlap, Cause, TQuadOverlapInputs{axis, axis, row, row});
}

void TFootprintGenerator_PLCCsq::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("D1min", pk->D1min, "D1max", pk->D1max);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Count("Nref", pk->Nref, 4, TPackageCheck::MostPads);
  Check.Length("Pitch", pk->Pitch);
}

// ApplyDensityLevel must run before every Z, G and X step, because it writes JTmin, JHmin and
// JSmin, which they read. Silkscreen follows spacing because it reads Gref.
void TFootprintGenerator_PLCCsq::Calculate() {
  // The copies the pin page makes follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Nref;
  CalculateAssemblyValues();
  // Component tolerances precede heel spacing, which reads CS.
  CalculateComponentTolerances();
  CalculateHeelSpacingValues();
  CalculateFootprintName();
  CalculateDescription();
  CalculateHeelSpacingValues();
  ApplyDensityLevel(PackageDef()->DensityLevel);
  CalculateFootprintFromFillets();
  CalculateComponentTolerances();
  ApplyDefaultTolerances();
  // Puts CYExess in place before CalculateCourtyardValues below reads it.
  ApplyDefaultCourtyardExcess();
  CalculateZmax();
  CalculateSpacingByMode();
  CalculatePadWidth();
  CalculateSilkscreenValues();
  CalculateAssemblyValues();
  CalculateCourtyardValues();
  CalculateComponentBodyValues();
  ApplyDefaultCourtyardExcess();
  // Name and description are rebuilt last, so they use the NamePrefix that ApplyDensityLevel set.
  // The earlier calls ran before it.
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// Example: 44 leads at level 1 in IPC mode give row 3. That sets JSmin 0.01, JTmin −0.21 and JHmin
// 0.36. A level outside 0..2 still sets the prefix and letter, and the result is true in every
// case.
bool TFootprintGenerator_PLCCsq::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // A level outside 0..2 keeps the goals.
  if (fp->CalculateFootprintValuesFromFillets && Level >= 0 && Level <= 2) {
    pk->JSmin = Level == 0 ? 0.06 : 0.01;
    const double m = static_cast<double>((static_cast<long double>(pk->D2min) + pk->D2max) / 2.0L);
    const int row = FilletRow(pk->Nref, m, fp->CalculateUsingIPCFormula);
    pk->JTmin = FilletGoals[row][Level][0];
    pk->JHmin = FilletGoals[row][Level][1];
  }
  // Set whatever the fillet flag and level are.
  NamePrefix = "PLCC";
  fp->DensityLetter = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_PLCCsq::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The span is the mean of Dmin and Dmax in hundredths. With values passing through whole, pitch
  // 1.27, D 17.40..17.60, Amax 4.57 and 44 leads give PLCC127P1750X1750X457-44.
  const long long span = NameNumber("The lead span", (static_cast<long double>(pk->Dmin) + pk->Dmax) / 2.0L * 100.0L);
  const std::string text =
      FormatPattern("%s%dP%dX%dX%d-%d", {NamePrefix, static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
                                         span, span, static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)),
                                         pk->Nref});
  // The letter comes from the package's DensityLevel.
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_PLCCsq::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Dmax is printed as both body dimensions.
  const double span = DescriptionNumber("The lead span", pk->Dmax);
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.3fmm, %s",
                               {NamePrefix, pk->Nref, span, span, DescriptionNumber("The pitch", pk->Pitch),
                                DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_PLCCsq::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // "C" marks pin 1 at the centre of the top side. DrawFootprint treats any other value as the
  // corner start.
  const bool centre = fp->Pin1 == "C";
  const float C = static_cast<float>(fp->Cref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  const float W = static_cast<float>(GetComponentBodyWidth()), L = static_cast<float>(GetComponentBodyLength());
  // Pads per side. CheckSquareLeadCount below rejects counts that four equal sides cannot hold,
  // before anything is drawn.
  const int64_t n = fp->Nref / 4;

  // The pad ring is centred at (C/2, −C/2), and the outlines below are centred on the same point.
  CentreX = F32(C / 2.0L);
  CentreY = F32(-(C / 2.0L));
  const long double cx = CentreX, cy = CentreY;

  CheckSquareLeadCount(pk->Nref);
  TQuadPadWalk walk;
  walk.PerSide = {n, n, n, n};
  walk.Total = pk->Nref;
  // Example: 44 leads give n = 11, so the walk starts at pin 7. With 20 leads, n = 5 and it starts
  // at pin 4.
  walk.FirstPin = centre ? (n + 1) / 2 + 1 : 1;
  walk.CentreX = CentreX, walk.CentreY = CentreY;
  walk.C1 = walk.C2 = C;
  walk.Pitch = static_cast<float>(pk->Pitch);
  walk.PadX = X, walk.PadY = Y, walk.Shape = GetPadShape();
  CheckQuadPadWalk(walk);

  PlaceQuadPads(Canvas, walk, [&](float PX, float PY) {
    // The pin-1 dot is scaled to half the pad length for a centre start, or half the pad width for
    // a corner start.
    PlacePin1Dot(Canvas, PX, PY, centre ? F32(Y / 2.0L) : F32(X / 2.0L));
  });

  // A box with its top left corner cut by Cut, and the line across it at the cut's foot.
  struct TBox {
    // Y grows upward: Top = cy + height/2 lies above Bottom. CutY and CutX are where the chamfer
    // meets the left and top edges.
    float Left, Right, Top, Bottom, CutY, CutX;
  };
  // Example: width 14.55 and cut 1.0 put CutX 1.0 right of Left and CutY 1.0 below Top.
  auto box = [&](float Width, float Height, long double Cut) {
    TBox b;
    b.Left = F32(cx - Width / 2.0L), b.Right = F32(cx + Width / 2.0L);
    b.Top = F32(cy + Height / 2.0L), b.Bottom = F32(cy - Height / 2.0L);
    b.CutY = F32(b.Top - Cut), b.CutX = F32(b.Left + Cut);
    return b;
  };

  if (GetSilkscreenEnabled()) {
    const float s = static_cast<float>(GetSilkscreenLineWidth());
    const TBox b = box(R1, R2, 1.0L);
    const TFloatPoint outline[6] = {MakeFloatPoint(b.CutX, b.Top),    MakeFloatPoint(b.Left, b.CutY),
                                    MakeFloatPoint(b.Left, b.Bottom), MakeFloatPoint(b.Right, b.Bottom),
                                    MakeFloatPoint(b.Right, b.Top),   MakeFloatPoint(b.CutX, b.Top)};
    // Six points close the chamfered outline at its start. The silkscreen uses fixed layer 33,
    // while assembly, courtyard and body ask for their layers.
    Canvas.Polyline(outline, s, 33);
    Canvas.Track(33, b.Left, b.CutY, b.Right, b.CutY, s);
    // A filled 0.3-radius dot, 0.9 plus half a line width inside the cut line. It is centred
    // horizontally for a centre pin 1, or near the left edge otherwise.
    const float dotY = F32(b.CutY - s / 2.0L - 0.9L);
    Canvas.Arc(33, centre ? CentreX : F32(b.Left + s / 2.0L + 0.9L), dotY, 0.3f, 0.0f, 360.0f, 0.6f);
  }

  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));

  // Same closed chamfered shape as the silkscreen, starting at the left end of the cut.
  auto cutOutline = [](const TBox& b) {
    return std::array<TFloatPoint, 6>{MakeFloatPoint(b.Left, b.CutY),    MakeFloatPoint(b.Left, b.Bottom),
                                      MakeFloatPoint(b.Right, b.Bottom), MakeFloatPoint(b.Right, b.Top),
                                      MakeFloatPoint(b.CutX, b.Top),     MakeFloatPoint(b.Left, b.CutY)};
  };

  if (GetAssemblyEnabled()) {
    const uint8_t layer = GetAssemblyLayer();
    const float w = static_cast<float>(GetAssemblyLineWidth());
    const TBox b = box(A, B, 1.1L);
    Canvas.Polyline(cutOutline(b), w, layer);
    Canvas.Track(layer, b.Left, b.CutY, b.Right, b.CutY, w);
  }

  if (GetComponentBodyEnabled()) {
    const auto outline = cutOutline(box(W, L, 1.1L));
    // Extruded from the standoff A1min up to the maximum height Amax.
    Canvas.Body(outline, static_cast<float>(pk->A1min), static_cast<float>(pk->Amax), 0, GetComponentBodyLayer());
  }
}

