/*
 * Generates the SOT89 land pattern. Calculate turns the package definition into footprint values:
 * component tolerances, density-level fillet goals, pad widths, lengths and spacing, silkscreen,
 * courtyard, assembly and body sizes, and the name and description. DrawFootprint then places the
 * four pads and the graphics from those values. Both definitions are owned by the generator and
 * shared by every step. Most steps return early when their Calculate flag is off, leaving the
 * stored value as edited. ExplainOverlap and ExplainPadSize name the inputs behind a reported
 * overlap or pad size, and CheckPackage checks the package ranges.
 */
#include "FootprintGenerator_SOT89.h"
#include "IpcLand.h"

#include <array>
#include <cmath>

#include "PatternMath.h"

namespace {

// Fillet goals by density level: toe, heel, outer leads, centre lead, tab.
struct TSOT89Goals {
  double JT, JH, JS1, JS2, JS3;
};
// Rows are indexed by the validated density level, 0 to 2; row 1 equals the defaults Load gives
// JTmin to JS3min.
constexpr std::array<TSOT89Goals, 3> FilletGoals = {{
    {0.56, 0.18, 0.03, 0.04, 0.06},
    {0.36, 0.09, 0.03, -0.01, 0.01},
    {0.16, -0.02, -0.02, -0.06, -0.04},
}};

// Tolerance accumulation of a range with the fabrication and placement tolerances.

double Diff(double Max, double Min) { return static_cast<double>(static_cast<long double>(Max) - Min); }

}  // namespace

TFootprintGeneratorPtr CreateGenerator_SOT89(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOT89>(OptionsPrefix, std::move(Painter), PreviewControl);
}

void TFootprintGenerator_SOT89::CreateDefinitions() {
  PackageDefinition = std::make_unique<TSOT89PackageDefinition>();
  FootprintDefinition = std::make_unique<TSOT89FootprintDefinition>();
}

void TFootprintGenerator_SOT89::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_SOT89::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                       TExternalFormComponent* APreviewControl) {
  TSOTFamilyGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // Shape 2 is used for the three lead pads; DrawFootprint always gives the tab pad shape 3.
  SetPadShape(2);
  SetPageEntries({
      {"SOT89 Package Overall Dimensions", SOTPageText::PackageValues},
      {"SOT89 Package Pin Dimensions", SOTPageText::PackageValues},
      {"SOT89 Solder Fillets", SOTPageText::Fillets},
      {"SOT89 Component Tolerances", SOTPageText::PackageValues},
      {"SOT89 IPC Tolerances", SOTPageText::Tolerances},
      {"SOT89 Footprint Dimensions", SOTPageText::FootprintDimensions},
      {"SOT89 Silkscreen Dimensions", SOTPageText::SilkscreenDimensions},
      {"SOT89 Courtyard, Assembly and Component Body Information", SOTPageText::MechanicalDimensions},
      {"SOT89 Footprint Description", SOTPageText::FootprintValues},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // This replaces the name Calculate just set, so a new generator shows the placeholder until the
  // next Calculate.
  SetFootprintName(PlaceholderName);
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_SOT89::CalcAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // The rectangle is the body width Emax along X and the body length Dmax along Y, e.g. 2.6 by 4.6
  // with the defaults.
  fp->Aref = PackageDef()->Emax;
  fp->Bref = PackageDef()->Dmax;
}

void TFootprintGenerator_SOT89::CalcComponentTolerances() {
  auto* pk = PackageDef();
  if (!FootprintDef()->CalculateCompTolerances) return;
  // Example: Hmax 4.25 and Hmin 3.94 give CH 0.31; the subtraction is done in long double and
  // rounded once.
  pk->CH = Diff(pk->Hmax, pk->Hmin);
  pk->CL = Diff(pk->Lmax, pk->Lmin);
  pk->CB = Diff(pk->Bmax, pk->Bmin);
  pk->CB1 = Diff(pk->B1max, pk->B1min);
  pk->CD1 = Diff(pk->D1max, pk->D1min);
}

void TFootprintGenerator_SOT89::CalcZmax() {
  auto* pk = PackageDef();
  // Has no CalculateFootprint check, so Zmax is recomputed on every call from the minimum lead
  // span, toe goal, CH, F and P, rounded to 0.1.
  FootprintDef()->Zmax =
      static_cast<double>(NearestStep(IpcLandZ(pk->Hmin, pk->JTmin, pk->CH, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_SOT89::CalcPadWidths() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Each width comes from the minimum width of the outer lead, centre lead or tab, with that
  // land's side goal and tolerance, rounded to 0.1.
  fp->X1max =
      static_cast<double>(NearestStep(IpcLandX(pk->Bmin, pk->JS1min, pk->CB, pk->F, pk->P), 0.1L));
  fp->X2max =
      static_cast<double>(NearestStep(IpcLandX(pk->B1min, pk->JS2min, pk->CB1, pk->F, pk->P), 0.1L));
  fp->X3max =
      static_cast<double>(NearestStep(IpcLandX(pk->D1min, pk->JS3min, pk->CD1, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_SOT89::CalcPadLengths() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Two derived values kept for the options store, from the values as they stand.
  fp->Y2ref = static_cast<double>(static_cast<long double>(fp->X3max) / 4.0L + fp->Y_X2);
  fp->Y3ref = static_cast<double>(static_cast<long double>(fp->Zmax) - static_cast<long double>(fp->X3max) / 4.0L);
  if (!fp->CalculateFootprint) return;
  // The tab takes one toe goal: its heel joins the centre lead.
  const long double tabTol = RootSumSquares(static_cast<long double>(pk->H1max) - pk->H1min, pk->F, pk->P);
  // The tab land's length is its minimum length plus the toe goal plus the tab tolerance, rounded
  // to 0.1.
  fp->Y_X3 = static_cast<double>(NearestStep(pk->H1min + pk->JTmin + tabTol, 0.1L));
  // The centre lead's land takes the rest of Zmax, e.g. 5.2 − 3.2 = 2.0, so the two lands together
  // span Zmax.
  fp->Y_X2 = static_cast<double>(static_cast<long double>(fp->Zmax) - fp->Y_X3);
  // The outer lead lands use the same helper as Zmax, applied to the lead length with the heel
  // goal.
  fp->Y1ref =
      static_cast<double>(NearestStep(IpcLandZ(pk->Lmin, pk->JHmin, pk->CL, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_SOT89::CalcPadSpacing() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Both spacings run centre to centre along X. The outer and centre lands are aligned at their
  // outer ends, and the tab land starts where the centre land ends. The defaults give (1.8 − 1.4)
  // / 2 = 0.2 and (3.2 − 1.4) / 2 + 1.8 = 2.7.
  fp->C1ref = static_cast<double>((static_cast<long double>(fp->Y_X2) - fp->Y1ref) / 2.0L);
  fp->C2ref = static_cast<double>((static_cast<long double>(fp->Y_X3) - fp->Y1ref) / 2.0L + fp->Y_X2);
}

void TFootprintGenerator_SOT89::CalcSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // The outline is the body size rounded to 0.05: R1ref comes from Emax along X and R2ref from
  // Dmax along Y.
  fp->R1ref = static_cast<double>(NearestStep(PackageDef()->Emax, 0.05L));
  fp->R2ref = static_cast<double>(NearestStep(PackageDef()->Dmax, 0.05L));
}

void TFootprintGenerator_SOT89::CalcCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // V1ref and V2ref come from the land span Zmax and the body length Dmax, with the excess
  // CYExess.
  SpanCourtyard(fp->Zmax, PackageDef()->Dmax, fp->CYExess, fp->V1ref, fp->V2ref);
}

void TFootprintGenerator_SOT89::CalcComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  SetComponentBodyWidth(PackageDef()->Emax);
  SetComponentBodyLength(PackageDef()->Dmax);
}

void TFootprintGenerator_SOT89::CalcFromFillets() {
  // Runs the geometry steps only when values follow the fillet goals; Calculate runs the same
  // steps again afterwards.
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  CalcZmax();
  CalcPadWidths();
  CalcPadLengths();
  CalcPadSpacing();
  CalcSilkscreen();
  CalcCourtyard();
}

void TFootprintGenerator_SOT89::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint;
  auto outerWidth = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("X1max", fp->X1max);
  };
  auto pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  Cause.Pads.Unsaid();
  Cause.Room.Unsaid();
  // Without pad "2" in the pair, both pads are the outer leads "1" and "3".
  const TPadOverlap::TPad* two = Overlap.Named("2");
  if (!two) {
    // The outer leads, two pitches apart.
    outerWidth(Cause.Pads);
    pitch(Cause.Room);
    Cause.Pads.Says("pad width", Overlap.First.Width);
    Cause.Room.Says("pad spacing", Overlap.Distance(false));
    return;
  }
  // Pin 2 has two lands: the centre lead's, which starts where the outer leads' do (so only
  // the widths can make them meet), and the tab's.
  const bool tab = std::fabs(two->Width - fp->X3max) < std::fabs(two->Width - fp->X2max);
  // Across the lead row, any pair is limited by pad widths against the pitch; only the tab against
  // an outer lead along X depends on lengths.
  if (!tab || !Overlap.AlongX) {
    outerWidth(Cause.Pads);
    if (tab && calculated)
      Cause.Pads.Add("D1min", pk->D1min).Add("D1max", pk->D1max);
    else if (tab)
      Cause.Pads.Add("X3max", fp->X3max);
    else if (calculated)
      Cause.Pads.Add("B1min", pk->B1min).Add("B1max", pk->B1max);
    else
      Cause.Pads.Add("X2max", fp->X2max);
    pitch(Cause.Room);
    return;
  }
  // The tab's land against an outer lead's, across: their lengths against the lead span.
  if (calculated) {
    Cause.Pads.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax).Add("H1min", pk->H1min).Add("H1max", pk->H1max);
    Cause.Room.Add("Hmin", pk->Hmin).Add("Hmax", pk->Hmax);
  } else {
    Cause.Pads.Add("Y1ref", fp->Y1ref).Add("Y_X3", fp->Y_X3);
    Cause.Room.Add("C2ref", fp->C2ref);
  }
}

void TFootprintGenerator_SOT89::ExplainPadSize(const TPadOverlap::TPad& Pad, bool Width, TOverlapCause::TSide& Side) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool calculated = fp->CalculateFootprint;
  if (Pad.Name != "2") {
    if (Width)
      calculated ? Side.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax) : Side.Add("X1max", fp->X1max);
    else
      calculated ? Side.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax) : Side.Add("Y1ref", fp->Y1ref);
    return;
  }
  // Pad "2" is matched to whichever land its width and length together lie closer to; a tie goes
  // to the centre lead.
  const double offCentre = std::fabs(Pad.Width - fp->X2max) + std::fabs(Pad.Length - fp->Y_X2);
  const double offTab = std::fabs(Pad.Width - fp->X3max) + std::fabs(Pad.Length - fp->Y_X3);
  if (offTab < offCentre) {
    if (Width)
      calculated ? Side.Add("D1min", pk->D1min).Add("D1max", pk->D1max) : Side.Add("X3max", fp->X3max);
    else
      calculated ? Side.Add("H1min", pk->H1min).Add("H1max", pk->H1max) : Side.Add("Y_X3", fp->Y_X3);
    return;
  }
  // The centre lead's land runs from the outer end of the leads to the tab's land.
  if (Width)
    calculated ? Side.Add("B1min", pk->B1min).Add("B1max", pk->B1max) : Side.Add("X2max", fp->X2max);
  else if (calculated)
    Side.Add("Hmin", pk->Hmin).Add("Hmax", pk->Hmax).Add("H1min", pk->H1min).Add("H1max", pk->H1max);
  else
    Side.Add("Y_X2", fp->Y_X2);
}

void TFootprintGenerator_SOT89::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  // Each min/max pair is checked as a range, and Amax and Pitch as single lengths; A1min, Nref and
  // the fillet goals are not checked here.
  Check.Range("Hmin", pk->Hmin, "Hmax", pk->Hmax);
  Check.Range("H1min", pk->H1min, "H1max", pk->H1max);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("B1min", pk->B1min, "B1max", pk->B1max);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("D1min", pk->D1min, "D1max", pk->D1max);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Length("Amax", pk->Amax);
  Check.Length("Pitch", pk->Pitch);
}

void TFootprintGenerator_SOT89::Calculate() {
  // The copies the package pages make follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  CalcAssembly();
  CalcComponentTolerances();
  CalculateFootprintName();
  CalculateDescription();
  // The goals must be in place before CalcFromFillets reads JTmin to JS3min.
  ApplyDensityLevel(PackageDef()->DensityLevel);
  CalcFromFillets();
  CalcComponentTolerances();
  SetDefaultTolerances(PackageDef()->F, PackageDef()->P);
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  // Zmax precedes the lengths because Y_X2 = Zmax − Y_X3. Widths precede lengths because Y2ref and
  // Y3ref read X3max. Lengths precede the spacing, and the courtyard reads Zmax.
  CalcZmax();
  CalcPadWidths();
  CalcPadLengths();
  CalcPadSpacing();
  CalcSilkscreen();
  CalcAssembly();
  CalcCourtyard();
  CalcComponentBody();
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

bool TFootprintGenerator_SOT89::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  // With fillet-driven values off, the stored goals and suffix stay as edited; every path returns
  // true.
  if (!fp->CalculateFootprintValuesFromFillets) return true;
  // A level from a hand-edited store counts as 1.
  const int32_t lv = ValidDensityLevel(Level);
  auto* pk = PackageDef();
  const auto& g = FilletGoals[lv];
  pk->JTmin = g.JT;
  pk->JHmin = g.JH;
  pk->JS1min = g.JS1;
  pk->JS2min = g.JS2;
  pk->JS3min = g.JS3;
  fp->DensitySuffix = DensityLevelLetter(lv);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_SOT89::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The lead span in the name is the mean of Hmin and Hmax. Each value is scaled by 100 before
  // NameNumber; a 1.5 mm pitch gives 150. The density letter follows the lead count.
  const long double mean = (static_cast<long double>(pk->Hmin) + pk->Hmax) / 2.0L;
  // The first word is the family's, whatever the options prefix.
  const std::string text = FormatPattern(
      "%s%s-%dP%dX%d-%d",
      {"SOT89", pk->ReversePins ? "R" : "", static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)),
       static_cast<long long>(NameNumber("The lead span", mean * 100.0L)),
       static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pk->Nref});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_SOT89::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The description gives the lead count, body length by width (max), pitch, mean lead span, a
  // reverse-pinning note when set, then the density text.
  const double mean = static_cast<double>((static_cast<long double>(pk->Hmin) + pk->Hmax) / 2.0L);
  SetDescription(FormatPattern(
      "%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, Lead Span %.1fmm%s, %s",
      {NamePrefix, pk->Nref, DescriptionNumber("The body length", pk->Dmax),
       DescriptionNumber("The body width", pk->Emax), DescriptionNumber("The pitch", pk->Pitch),
       DescriptionNumber("The lead span", mean), pk->ReversePins ? " - Reverse Pinning" : "",
       DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_SOT89::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const bool reverse = pk->ReversePins;
  const float Z = static_cast<float>(fp->Zmax), P = static_cast<float>(fp->Pref);
  const float X1 = static_cast<float>(fp->X1max), X2 = static_cast<float>(fp->X2max);
  const float X3 = static_cast<float>(fp->X3max), Y1 = static_cast<float>(fp->Y1ref);
  const float YX2 = static_cast<float>(fp->Y_X2), YX3 = static_cast<float>(fp->Y_X3);
  const float C1 = static_cast<float>(fp->C1ref), C2 = static_cast<float>(fp->C2ref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);

  // The pattern centre lies on the centre lead's row, one pitch below pad 1's row; CentreX is half
  // of C2ref.
  CentreX = static_cast<float>(static_cast<long double>(C2) / 2.0L);
  CentreY = -P;
  const long double cx = CentreX, cy = CentreY;
  // X of the outer lead pads' centres; the first lead pad lies on Y = 0.
  const float xa = static_cast<float>(cx - static_cast<long double>(Z) / 2.0L + static_cast<long double>(Y1) / 2.0L);

  // "Reverse Pin Order" swaps only the designators of the outer lead pads.
  const uint8_t shape = GetPadShape();
  // The outer lands' outer ends sit at CentreX − Zmax / 2; pads "1" and "3" are one pitch either
  // side of the centre row.
  Canvas.Pad(shape, 1, xa, static_cast<float>(cy + P), X1, Y1, 90.0f, reverse ? "3" : "1", 0.0f);
  Canvas.Pad(shape, 1, static_cast<float>(xa + static_cast<long double>(C1)), CentreY, X2, YX2, 90.0f, "2", 0.0f);
  Canvas.Pad(shape, 1, xa, static_cast<float>(cy - P), X1, Y1, 90.0f, reverse ? "1" : "3", 0.0f);
  // The tab pad uses shape 3 whatever GetPadShape returns, and it shares designator "2" with the
  // centre lead.
  Canvas.Pad(3, 1, static_cast<float>(xa + static_cast<long double>(C2)), CentreY, X3, YX3, 90.0f, "2", 0.0f);

  if (GetSilkscreenEnabled()) {
    const long double w = static_cast<float>(GetSilkscreenLineWidth());
    const float x1 = static_cast<float>(cx - R1 / 2.0L), x2 = static_cast<float>(cx + R1 / 2.0L);
    const float yT = static_cast<float>(cy + R2 / 2.0L), yB = static_cast<float>(cy - R2 / 2.0L);
    // No line on the lead side; on the tab side each line stops short of the tab pad.
    const float tabT = static_cast<float>(cy + X3 / 2.0L + 0.3L + w / 2.0L);
    const float tabB = static_cast<float>(cy - X3 / 2.0L - 0.3L - w / 2.0L);
    Canvas.Track(33, x1, yT, x2, yT, static_cast<float>(w));
    Canvas.Track(33, x2, yT, x2, tabT, static_cast<float>(w));
    Canvas.Track(33, x1, yB, x2, yB, static_cast<float>(w));
    Canvas.Track(33, x2, yB, x2, tabB, static_cast<float>(w));
    // The dot sits 0.3 mm beyond the outer edge of the pad named "1" and keeps 0.3 mm from
    // the outline's lead-side end.
    const long double offset = static_cast<long double>(P) + X1 / 2.0L + 0.3L + 0.25L;
    long double dotX = xa;
    const float dotY = static_cast<float>(reverse ? cy - offset : cy + offset);
    // This is the space between the dot's edge and the outline line's outer edge; a gap of −0.4
    // moves the dot 0.7 further toward −X.
    const long double gap = (x1 - w / 2.0L) - (dotX + 0.25L);
    if (gap < 0.3L) dotX -= 0.3L - gap;
    PlacePin1Dot(Canvas, static_cast<float>(dotX), dotY);
  }
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));
  if (GetAssemblyEnabled()) {
    const uint8_t layer = GetAssemblyLayer();
    const long double aw = static_cast<float>(GetAssemblyLineWidth());
    PlaceAssemblyRectangle(Canvas, layer, CentreX, CentreY, A, B, static_cast<float>(aw));
    // Pin-1 circle in the corner nearest the pad named "1" (0.85 = 0.3 + 0.5 + 0.05).
    const float circleX = static_cast<float>(cx - A / 2.0L + aw + 0.85L);
    // The circle follows the pad named "1": it is at the +Y corner normally and at the −Y corner
    // when the pins are reversed.
    const float circleY =
        static_cast<float>(reverse ? cy - B / 2.0L + aw + 0.85L : cy + B / 2.0L - aw - 0.85L);
    Canvas.Arc(layer, circleX, circleY, 0.5f, 0.0f, 360.0f, 0.1f);
  }
  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, static_cast<float>(GetComponentBodyWidth()),
                     static_cast<float>(GetComponentBodyLength()), static_cast<float>(pk->A1min),
                     static_cast<float>(pk->Amax));
}
