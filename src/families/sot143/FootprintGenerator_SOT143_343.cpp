/*
 * Turns a four-lead SOT143 or SOT343 package description into a footprint. Calculate copies the
 * pitches into the footprint definition, then works out tolerances, heel spacings, the land sizes
 * Zmax, Gmin, Xmax, X2max, Yref and Cref, and the silkscreen, courtyard, assembly and body sizes;
 * a step is skipped when its Calculate flag in the footprint definition is off. The package's
 * large-lead flags, read through LargeLeads, decide which pads get the wide land X2max and stand
 * at the secondary pitch. LandPitch and SecondaryPitchFromOffset carry that choice into the name,
 * the description, the package checks, the overlap explanation and the pages. DrawFootprint places
 * pads and outlines from the values Calculate stored, so Calculate has to run first, which Create
 * does. Every method reaches the data through PackageDef and FootprintDef, which hold objects only
 * between CreateDefinitions and FreeDefinitions.
 */
#include "FootprintGenerator_SOT143_343.h"
#include "IpcLand.h"

#include <array>
#include <cmath>

#include "FootprintUtilities.h"
#include "PatternMath.h"

namespace {

// One row of fillet goals; ApplyDensityLevel copies Toe, Heel and Side into JTmin, JHmin and
// JSmin.
struct TGoals {
  double Toe, Heel, Side;
};
// Rows are picked by ValidDensityLevel(Level), which has to give an index from 0 to 2 for the
// three rows here.
constexpr std::array<TGoals, 3> FilletGoals = {{{0.57, 0.19, 0.03}, {0.37, 0.09, 0.03}, {0.17, -0.01, 0.03}}};

}  // namespace

// Factory for this family: the constructor is protected, so construction goes through
// TFootprintGenerator::CreateAs, which the class names as a friend.
TFootprintGeneratorPtr CreateGenerator_SOT143_343(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                 TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOT143_343>(OptionsPrefix, std::move(Painter),
                                                                       PreviewControl);
}

void TFootprintGenerator_SOT143_343::CreateDefinitions() {
  // PackageDef and FootprintDef static_cast these pointers back, so they must hold exactly these
  // SOT143/343 types.
  PackageDefinition = std::make_unique<TSOT143_343PackageDefinition>();
  FootprintDefinition = std::make_unique<TSOT143_343FootprintDefinition>();
}

void TFootprintGenerator_SOT143_343::FreeDefinitions() {
  // From here until the next CreateDefinitions, PackageDef and FootprintDef return null, so
  // nothing that calculates or draws may run in between.
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_SOT143_343::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                            TExternalFormComponent* APreviewControl) {
  TSOTFamilyGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  using namespace SOTPageText;
  // Each entry pairs a page title with the SOTPageText text set shown for it; three of the pages
  // share PackageValues.
  SetPageEntries({
      {"SOT143/343 Package Overall Dimensions", PackageValues},
      {"SOT143/343 Package Pin Dimensions", PackageValues},
      {"SOT143/343 Package Heel Spacing", HeelSpacing},
      {"SOT143/343 Solder Fillets", Fillets},
      {"SOT143/343 Component Tolerances", PackageValues},
      {"SOT143/343 IPC Tolerances", Tolerances},
      {"SOT143/343 Footprint Dimensions", FootprintDimensions},
      {"SOT143/343 Silkscreen Dimensions", SilkscreenDimensions},
      {"SOT143/343 Courtyard, Assembly and Component Body Information", MechanicalDimensions},
      {"SOT143/343 Footprint Description", FootprintValues},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  Calculate();
  // Set after Calculate, so the placeholder replaces whatever name Calculate has just computed.
  SetFootprintName(PlaceholderName);
}

std::string TFootprintGenerator_SOT143_343::TypeText() const {
  return PackageDef()->CompSubType == 1 ? "SOT343" : "SOT143";
}

TFootprintGenerator_SOT143_343::TLargeLeads TFootprintGenerator_SOT143_343::LargeLeads() const {
  const auto* pk = PackageDef();
  const bool a = pk->PinAIsLarge, b = pk->PinBIsLarge, c = pk->PinCIsLarge, d = pk->PinDIsLarge;
  // The flags are counted as 0 or 1 each. One flag names its own lead. Two flags give AD or BC
  // only for A with D or B with C. For example, B alone gives B, A with D gives AD, and A with C
  // falls through to the last line and gives A.
  const int count = a + b + c + d;
  if (count == 1) return a ? TLargeLeads::A : b ? TLargeLeads::B : c ? TLargeLeads::C : TLargeLeads::D;
  if (count == 2 && a && d) return TLargeLeads::AD;
  if (count == 2 && b && c) return TLargeLeads::BC;
  return TLargeLeads::A;
}

bool TFootprintGenerator_SOT143_343::TwoLargeLeads() const {
  const TLargeLeads l = LargeLeads();
  return l == TLargeLeads::AD || l == TLargeLeads::BC;
}

double TFootprintGenerator_SOT143_343::LandPitch() const {
  return TwoLargeLeads() ? PackageDef()->Pitch1 : PackageDef()->Pitch;
}

// ---------------------------------------------------------------- calculation

bool TFootprintGenerator_SOT143_343::SecondaryPitchFromOffset() const {
  return FootprintDef()->CalculateSecondaryPitch && !TwoLargeLeads();
}

void TFootprintGenerator_SOT143_343::CalcSecondaryPitch() {
  if (!SecondaryPitchFromOffset()) return;
  auto* pk = PackageDef();
  // Pitch1 becomes the pitch less the offset, worked in long double before narrowing; Pitch 1.90
  // and E2 0.20 give 1.70. When SecondaryPitchFromOffset is false, the typed Pitch1 stays as it
  // is.
  pk->Pitch1 = static_cast<double>(static_cast<long double>(pk->Pitch) - pk->E2);
}

void TFootprintGenerator_SOT143_343::CalcAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // The assembly outline is body width E1max by body length Dmax, each put through NearestStep
  // with a 0.01 step.
  fp->Aref = static_cast<double>(NearestStep(PackageDef()->E1max, 0.01L));
  fp->Bref = static_cast<double>(NearestStep(PackageDef()->Dmax, 0.01L));
}

void TFootprintGenerator_SOT143_343::CalcCompTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // LeadRowTolerances is passed CE and CS. CalcZ reads CE and CalcHeelSpacings reads CS
  // afterwards, which is why this runs before both in Calculate.
  LeadRowTolerances(pk->Emin, pk->Emax, pk->Lmin, pk->Lmax, pk->CE, pk->CS);
  // A width tolerance is its range: Bmax 0.50 and Bmin 0.30 give CB 0.20. CB2 is worked out the
  // same way for the large lead and feeds CalcX2.
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
  pk->CB2 = static_cast<double>(static_cast<long double>(pk->B2max) - pk->B2min);
}

void TFootprintGenerator_SOT143_343::CalcHeelSpacings() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  // Uses the CS left by CalcCompTolerances; CalcG then reads Smax.
  LeadRowHeelSpacing(pk->Emin, pk->Lmax, pk->CS, pk->Smin, pk->Smax);
}

void TFootprintGenerator_SOT143_343::CalcZ() {
  auto* pk = PackageDef();
  // Unlike X, Y and C, Zmax and Gmin are worked out on every call whatever CalculateFootprint
  // says. Zmax comes from the minimum span, the toe goal JTmin, CE and the F and P tolerances, put
  // through NearestStep with a 0.05 step.
  const long double v = IpcLandZ(pk->Emin, pk->JTmin, pk->CE, pk->F, pk->P);
  FootprintDef()->Zmax = static_cast<double>(NearestStep(v, 0.05L));
}

void TFootprintGenerator_SOT143_343::CalcG() {
  auto* pk = PackageDef();
  // Gmin comes from the maximum heel spacing Smax, the heel goal JHmin and CS, with the same 0.05
  // step.
  const long double v = IpcLandG(pk->Smax, pk->JHmin, pk->CS, pk->F, pk->P);
  FootprintDef()->Gmin = static_cast<double>(NearestStep(v, 0.05L));
}

void TFootprintGenerator_SOT143_343::CalcX() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // The thin-lead land width comes from Bmin, the side goal JSmin and CB; CalcX2 does the same for
  // the large lead with B2min and CB2.
  const long double v = IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P);
  fp->Xmax = static_cast<double>(NearestStep(v, 0.05L));
}

void TFootprintGenerator_SOT143_343::CalcX2() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  const long double v = IpcLandX(pk->B2min, pk->JSmin, pk->CB2, pk->F, pk->P);
  fp->X2max = static_cast<double>(NearestStep(v, 0.05L));
}

void TFootprintGenerator_SOT143_343::CalcY() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The land length is half of Zmax − Gmin on a 0.05 grid: the difference in tenths is rounded
  // half-to-even, then halved. Example: Zmax 3.00 and Gmin 1.10 give 19 tenths, so Yref is 0.95.
  fp->Yref = static_cast<double>(RoundHalfEven((static_cast<long double>(fp->Zmax) - fp->Gmin) / 0.1L) * 0.05L);
}

void TFootprintGenerator_SOT143_343::CalcC() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The row spacing, centre to centre, is the inner gap plus one land length: 1.10 + 0.95 = 2.05,
  // the same as (Zmax + Gmin) / 2 when Yref needed no rounding.
  fp->Cref = static_cast<double>(static_cast<long double>(fp->Yref) + fp->Gmin);
}

void TFootprintGenerator_SOT143_343::CalcSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // DrawFootprint draws the silkscreen lines R1ref long and R2ref apart; both come from the body
  // width and length on a 0.1 step.
  fp->R1ref = static_cast<double>(NearestStep(PackageDef()->E1max, 0.1L));
  fp->R2ref = static_cast<double>(NearestStep(PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_SOT143_343::CalcCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // V1ref is the land span plus the excess on both sides, with no step. V2ref, the body length
  // plus twice the excess, goes through UpStep with a 0.1 step. The last call in Calculate comes
  // after SetDefaultCourtyardExcess has set CYExess.
  fp->V1ref = static_cast<double>(fp->Zmax + 2.0L * fp->CYExess);
  fp->V2ref = static_cast<double>(UpStep(PackageDef()->Dmax + 2.0L * fp->CYExess, 0.1L));
}

void TFootprintGenerator_SOT143_343::CalcComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  // Body width comes from E1max and body length from Dmax, with the same 0.01 step as the assembly
  // outline.
  SetComponentBodyWidth(static_cast<double>(NearestStep(PackageDef()->E1max, 0.01L)));
  SetComponentBodyLength(static_cast<double>(NearestStep(PackageDef()->Dmax, 0.01L)));
}

void TFootprintGenerator_SOT143_343::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // For each of the two overlapping pads, lists the inputs that set its size and spacing: the
  // typed footprint values when CalculateFootprint is off, the package ranges otherwise.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  // The land length side lists Yref when it is typed. With a calculated footprint it lists Lmin
  // and Lmax only when heel spacings are calculated, and nothing otherwise.
  auto length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  TLandInputs thin{[pk, fp, calculated](TOverlapCause::TSide& S) {
                     if (calculated)
                       S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
                     else
                       S.Add("Xmax", fp->Xmax);
                   },
                   length};
  TLandInputs large{[pk, fp, calculated](TOverlapCause::TSide& S) {
                      if (calculated)
                        S.Add("B2min", pk->B2min).Add("B2max", pk->B2max);
                      else
                        S.Add("X2max", fp->X2max);
                    },
                    length};
  // Pad names are matched against the pin numbers written as decimal text. The first matching pin
  // decides, and a name that matches no pin counts as thin.
  auto isLarge = [pk](const std::string& Name) {
    const std::pair<int32_t, bool> pins[4] = {{pk->PinANumber, pk->PinAIsLarge},
                                              {pk->PinBNumber, pk->PinBIsLarge},
                                              {pk->PinCNumber, pk->PinCIsLarge},
                                              {pk->PinDNumber, pk->PinDIsLarge}};
    for (const auto& [Number, Large] : pins)
      if (std::to_string(Number) == Name) return Large;
    return false;
  };
  // The two lands of a side stand the secondary pitch apart, calculated from the pitch and its
  // offset where the page says so.
  ExplainLands(
      Overlap, Cause, isLarge(Overlap.First.Name) ? large : thin, isLarge(Overlap.Second.Name) ? large : thin,
      [this, pk](TOverlapCause::TSide& S) {
        if (SecondaryPitchFromOffset())
          S.Add("Pitch", pk->Pitch).Add("PitchOffset", pk->E2);
        else
          S.Add("Pitch1", pk->Pitch1);
      },
      [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
        // The row spacing side lists Cref when it is typed, the span range when heel spacings are
        // calculated from it, and Smin and Smax otherwise.
        if (!calculated)
          S.Add("Cref", fp->Cref);
        else if (heels)
          S.Add("Emin", pk->Emin).Add("Emax", pk->Emax);
        else
          S.Add("Smin", pk->Smin).Add("Smax", pk->Smax);
      });
}

void TFootprintGenerator_SOT143_343::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("B2min", pk->B2min, "B2max", pk->B2max);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("E1min", pk->E1min, "E1max", pk->E1max);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Length("Pitch", pk->Pitch);
  // E2 is checked only when Pitch1 is worked out from it; Pitch1 is checked either way, as the
  // lands are always placed with it.
  if (SecondaryPitchFromOffset()) Check.Finite("PitchOffset", pk->E2, true);
  Check.Length("Pitch1", pk->Pitch1);
}

void TFootprintGenerator_SOT143_343::Calculate() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Runs first so that Pitch1 is current before it is copied into P1ref and before the name and
  // description read LandPitch.
  CalcSecondaryPitch();
  // The copies the pin pages make follow their source on every calculation (the secondary
  // pitch once it is calculated).
  pk->Nref = 4;
  // This family always has four leads.
  fp->Nref = 4;
  fp->Height = pk->Amax;
  fp->Pref = pk->Pitch;
  fp->P1ref = pk->Pitch1;
  CalcAssembly();
  // CalcCompTolerances fills CE and CS before CalcHeelSpacings reads CS. ApplyDensityLevel then
  // sets the fillet goals before CalcZ, CalcG, CalcX and CalcX2 read them.
  CalcCompTolerances();
  CalcHeelSpacings();
  CalculateFootprintName();
  CalculateDescription();
  CalcHeelSpacings();
  ApplyDensityLevel(pk->DensityLevel);
  // When the values come from fillets, the land, silkscreen and courtyard steps run once here and
  // again below. The second pass also runs when this flag is off, and each step then obeys only
  // its own flag.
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
  // The default F and P tolerances and the courtyard excess are set before the second pass, which
  // reads them in CalcZ to CalcX2 and in CalcCourtyard.
  SetDefaultTolerances(PackageDef()->F, PackageDef()->P);
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  CalcZ();
  CalcG();
  CalcX();
  CalcX2();
  // CalcY needs this pass's Zmax and Gmin, and CalcC needs Yref, so these keep this order.
  CalcY();
  CalcC();
  CalcSilkscreen();
  CalcAssembly();
  CalcCourtyard();
  CalcComponentBody();
  SetDefaultCourtyardExcess(PackageDef()->DensityLevel);
  // The name and description are rebuilt last, so they show the final pitch, span and height.
  CalculateFootprintName();
  CalculateDescription();
  // The silkscreen is switched on at the end of every calculation.
  SetSilkscreenEnabled(true);
}

bool TFootprintGenerator_SOT143_343::ApplyDensityLevel(int32_t Level) {
  auto* fp = FootprintDef();
  if (fp->CalculateFootprintValuesFromFillets) {
    // A level from outside (a hand-edited store) reads the table as the medium level.
    const TGoals& g = FilletGoals[ValidDensityLevel(Level)];
    PackageDef()->JTmin = g.Toe;
    PackageDef()->JHmin = g.Heel;
    PackageDef()->JSmin = g.Side;
  }
  // The suffix follows Level even when the goals are left alone, and the method returns true for
  // any level.
  fp->DensitySuffix = DensityLevelLetter(Level);
  return true;
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_SOT143_343::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The lead span in the name is the middle of its range.
  const long double mean = (static_cast<long double>(pk->Emin) + pk->Emax) / 2.0L;
  // Example: a land pitch of 1.90, a span of 2.10 to 2.50 (mean 2.30), Amax 1.10 and four leads
  // give SOT190P230X110-4, and then the density letter is added.
  const std::string text =
      FormatPattern("%s%dP%dX%d-%d", {"SOT", static_cast<long long>(NameNumber("The pitch", LandPitch() * 100.0L)),
                                      static_cast<long long>(NameNumber("The lead span", mean * 100.0L)),
                                      static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pk->Nref});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_SOT143_343::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The body is printed as Dmax by Emax, the maximum lead span, followed by the land pitch; for
  // instance "SOT343, 4-Leads, Body 2.2x2.4mm (max), Pitch 1.30mm, " followed by the density text.
  SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {TypeText(), pk->Nref, DescriptionNumber("The body length", pk->Dmax),
                                DescriptionNumber("The lead span", pk->Emax),
                                DescriptionNumber("The pitch", LandPitch()), DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- drawing

void TFootprintGenerator_SOT143_343::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const float C = static_cast<float>(fp->Cref), P1 = static_cast<float>(fp->P1ref);
  // With two large leads both columns stand at P1 and the pitch is not drawn: the centre, and
  // so the reference point, follows the lands alone.
  const float Pt = TwoLargeLeads() ? P1 : static_cast<float>(fp->Pref);
  const float X = static_cast<float>(fp->Xmax), X2 = static_cast<float>(fp->X2max), Y = static_cast<float>(fp->Yref);
  const float R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
  const float V1 = static_cast<float>(fp->V1ref), V2 = static_cast<float>(fp->V2ref);
  const float A = static_cast<float>(fp->Aref), B = static_cast<float>(fp->Bref);
  auto f = [](long double v) { return static_cast<float>(v); };

  // The centre lies midway between the two columns (x 0 and C) and the two grid rows (y 0 and
  // −Pt).
  CentreX = f(C / 2.0L);
  CentreY = f(-Pt / 2.0L);

  // Top marks the pads of the y 0 row, which decides on which side of pad 1 its dot is placed.
  struct TPadRec {
    float X, Y, W;
    std::string Name;
    bool Top;
  };
  // Locations A, B, C, D: regular grid first, then the arrangement moves the wide pads.
  TPadRec pads[4] = {{0, 0, X, std::to_string(pk->PinANumber), true},
                     {0, -Pt, X, std::to_string(pk->PinBNumber), false},
                     {C, -Pt, X, std::to_string(pk->PinCNumber), false},
                     {C, 0, X, std::to_string(pk->PinDNumber), true}};
  // upper and lower are used only with two large leads, where Pt equals P1. Then upper is 0 and
  // lower is −P1; P1 1.70 gives rows at 0 and −1.70.
  const float upper = f(-Pt / 2.0L + P1 / 2.0L), lower = f(-Pt / 2.0L - P1 / 2.0L);
  switch (LargeLeads()) {
    // A single large pad moves within its column so it stands P1 from the thin pad there, which
    // stays on the grid. With Pt 1.90 and P1 1.70, A or D moves to y −0.20 (1.70 above −1.90), and
    // B or C to −1.70 (1.70 below 0).
    case TLargeLeads::A: pads[0].Y = f(-Pt + static_cast<long double>(P1)), pads[0].W = X2; break;
    case TLargeLeads::B: pads[1].Y = -P1, pads[1].W = X2; break;
    case TLargeLeads::C: pads[2].Y = -P1, pads[2].W = X2; break;
    case TLargeLeads::D: pads[3].Y = f(-Pt + static_cast<long double>(P1)), pads[3].W = X2; break;
    case TLargeLeads::AD:
    case TLargeLeads::BC: {
      const bool ad = LargeLeads() == TLargeLeads::AD;
      pads[0].Y = upper, pads[1].Y = lower, pads[2].Y = lower, pads[3].Y = upper;
      // AD widens the two top pads; BC widens the two bottom pads.
      pads[0].W = ad ? X2 : X, pads[3].W = ad ? X2 : X;
      pads[1].W = ad ? X : X2, pads[2].W = ad ? X : X2;
      break;
    }
  }
  // Each pad is X or X2max wide and Yref long, turned by 90 degrees.
  for (const auto& p : pads) Canvas.Pad(2, 1, p.X, p.Y, p.W, Y, 90.0f, p.Name, 0.0f);

  // The dot stays at (−1, −1) when no pad is named "1"; when several are, the last one in A-to-D
  // order wins.
  float dotX = -1, dotY = -1;
  for (const auto& p : pads) {
    if (p.Name != "1") continue;
    // The dot sits 0.55 beyond half the pad's width along y: above pads of the top row, below
    // those of the bottom row. X 0.60 gives an offset of 0.85.
    const long double off = p.W / 2.0L + 0.3L + 0.125L + 0.125L;
    dotX = p.X;
    dotY = f(p.Top ? p.Y + off : p.Y - off);
  }

  const long double cx = CentreX, cy = CentreY;
  if (GetSilkscreenEnabled()) {
    const float W = static_cast<float>(GetSilkscreenLineWidth());
    PlacePin1Dot(Canvas, dotX, dotY);
    // Two silkscreen lines, R1ref long and centred on the footprint, are drawn R2ref/2 above and
    // below the centre.
    const float x1 = f(cx - R1 / 2.0L), x2 = f(cx + R1 / 2.0L);
    Canvas.Track(33, x1, f(cy + R2 / 2.0L), x2, f(cy + R2 / 2.0L), W);
    Canvas.Track(33, x1, f(cy - R2 / 2.0L), x2, f(cy - R2 / 2.0L), W);
  }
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
