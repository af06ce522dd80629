/*
 * Generator for QFN-2ROW footprints. It derives two concentric rings of lands, plus an optional
 * thermal land with a via grid, from the package dimensions and draws them. Calculate is the
 * single entry point and runs its steps in a fixed order. Tolerances come before heel spacings,
 * pin counts and density goals before the land chain (Z1max → G1min → X → Y1 → C1/C2 → Y2 → G2min
 * → D2t), then silkscreen, assembly, courtyard, body, name and description. Most steps return
 * early when their Calculate flag is off, keeping the stored value. Pages come from a factory
 * installed through SetPageFactory; CheckPackage and ExplainOverlap name the inputs behind an
 * error.
 */
#include "FootprintGenerator_QFN2ROW.h"
#include "IpcLand.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "QuadTemplate.h"

namespace {

// A function-local static is built on first use, so a registration that runs during another file's
// static initialisation still finds it.
TFamilyPageFactory& PageFactory() {
  static TFamilyPageFactory factory;
  return factory;
}

// Toe fillet goals by density level 0, 1 and 2.
constexpr std::array<double, 3> ToeGoals = {0.41, 0.31, 0.21};

long double Sq(long double V) { return V * V; }
// The sum is formed in long double before halving.
long double Mean(double A, double B) { return (static_cast<long double>(A) + B) / 2.0L; }

}  // namespace

TFootprintGeneratorPtr CreateGenerator_QFN2ROW(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                              TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_QFN2ROW>(OptionsPrefix, std::move(Painter),
                                                                   PreviewControl);
}

// The pages are freed before the generator's members are destroyed.
TFootprintGenerator_QFN2ROW::~TFootprintGenerator_QFN2ROW() { Pages.FreePages(); }

void TFootprintGenerator_QFN2ROW::CreateDefinitions() {
  PackageDefinition = std::make_unique<TQFN2ROWPackageDefinition>();
  FootprintDefinition = std::make_unique<TQFN2ROWFootprintDefinition>();
}

void TFootprintGenerator_QFN2ROW::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_QFN2ROW::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                         TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
  const std::string more = PageDescriptionBreak + "You can review and modify them here.";
  // Nine entries; CreatePages asks the factory for one page per entry, by index.
  Pages.SetEntries({
      {"QFN-2ROW Package Overall Dimensions", "Enter the required package values."},
      {"QFN-2ROW Package Pin Dimensions", "Enter the required package values."},
      {"QFN-2ROW Package Heel Spacing", "Enter the heel spacing values."},
      {"QFN-2ROW Solder Fillets", "Enter the required fillet values."},
      {"QFN-2ROW Component Tolerances", "Enter the required package values."},
      {"QFN-2ROW IPC Tolerances", "Enter the required tolerance values."},
      {"QFN-2ROW Footprint Dimensions",
       "The footprint dimensions can now be inferred from the package dimensions. " + more},
      {"QFN-2ROW Courtyard, Assembly and Component Body Information",
       "The mechanical dimensions can now be inferred from the package dimensions. " + more},
      {"QFN-2ROW Footprint Description", "The footprint values can now be inferred from the package dimensions. " + more},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  // Stored values the calculation refuses (a height too large for a name, left by a batch
  // row) fail the construction: the generator is made again with only those at their
  // defaults, and the wizard says which (CreateGenerator).
  Calculate();
  SetFootprintName(PlaceholderName);
}

void TFootprintGenerator_QFN2ROW::CreatePages() {
  const auto& factory = PageFactory();
  // With no factory installed, or with pages already made, this does nothing, so a second call
  // creates no duplicates.
  if (!factory || Pages.HasPages()) return;
  for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, factory(*this, i));
}

void TFootprintGenerator_QFN2ROW::SetPageFactory(TFamilyPageFactory Factory) { PageFactory() = std::move(Factory); }

TBitmap* TFootprintGenerator_QFN2ROW::CreatePackageBitmap() { return LoadBitmapResource("QFN2ROW_PACKAGE_BITMAP"); }

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_QFN2ROW::ComputeAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // The square body gives equal assembly sides: Dmax rounded up to a 0.01 step.
  fp->Aref = fp->Bref = static_cast<double>(UpStep(PackageDef()->Dmax, 0.01L));
}

void TFootprintGenerator_QFN2ROW::ComputeComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  const double size = static_cast<double>(UpStep(PackageDef()->Dmax, 0.01L));
  SetComponentBodyWidth(size);
  SetComponentBodyLength(size);
}

void TFootprintGenerator_QFN2ROW::ComputeComponentTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // With Dmin 9.8/Dmax 10.2 and Lmin 0.4/Lmax 0.6: d = 0.4, l = 0.2, and CS = √(0.16 + 2 × 0.04) ≈
  // 0.49.
  const long double d = static_cast<long double>(pk->Dmax) - pk->Dmin;
  const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
  pk->CD = static_cast<double>(d);
  pk->CS = static_cast<double>(std::sqrt(Sq(d) + 2.0L * Sq(l)));
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
}

void TFootprintGenerator_QFN2ROW::ComputeHeelSpacings() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  // S1min = Dmin − 2 × Lmax (9.8 − 1.2 = 8.6); S1max adds CS, so the component tolerances must be
  // computed first.
  pk->S1min = static_cast<double>(pk->Dmin - 2.0L * pk->Lmax);
  pk->S1max = static_cast<double>(static_cast<long double>(pk->S1min) + pk->CS);
}

int32_t QFN2ROWRoundedPinCount(int32_t N) {
  // Fewer than 32 becomes 32; anything else is rounded down to a multiple of 8, so 130 gives 128
  // and 128 stays 128.
  if (N < 32) return 32;
  return N - N % 8;
}

void TFootprintGenerator_QFN2ROW::ComputePinCounts() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  if (fp->CalculateNrefs) {
    // Nref is split into eighths: 128 gives 16/20 outer and 16/12 inner, and 2 × (16 + 20) + 2 ×
    // (16 + 12) = 128. A remainder is lost (130 still gives sides summing to 128), and below 32
    // ND2ref goes negative (24 gives −1).
    const int32_t eighth = pk->Nref / 8;
    pk->NEref = eighth;
    pk->NDref = eighth + 4;
    pk->NE2ref = eighth;
    pk->ND2ref = eighth - 4;
  } else {
    // The doubled sum is formed in 64 bits and clamped, so large per-side counts cannot overflow
    // Nref.
    const int64_t n = 2LL * (static_cast<int64_t>(pk->NEref) + pk->NDref + pk->NE2ref + pk->ND2ref);
    pk->Nref = static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
  }
  // The footprint always takes the package counts; DrawFootprint and ExplainOverlap read these
  // copies.
  fp->Nref = pk->Nref;
  fp->NEref = pk->NEref;
  fp->NDref = pk->NDref;
  fp->NE2ref = pk->NE2ref;
  fp->ND2ref = pk->ND2ref;
}

void TFootprintGenerator_QFN2ROW::ComputeZmax() {
  auto* pk = PackageDef();
  // This step has no flag check, so Z1max is rederived on every call from Dmin, JTmin, CD, F and
  // P, rounded to a 0.05 step.
  FootprintDef()->Z1max =
      static_cast<double>(NearestStep(IpcLandZ(pk->Dmin, pk->JTmin, pk->CD, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_QFN2ROW::ComputeGmin() {
  auto* pk = PackageDef();
  // Also unconditional: G1min comes from S1max, JHmin and CS, rounded down to a 0.1 step.
  FootprintDef()->G1min =
      static_cast<double>(DownStep(IpcLandG(pk->S1max, pk->JHmin, pk->CS, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_QFN2ROW::ComputePadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  fp->Xmax = static_cast<double>(UpStep(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L));
}

void TFootprintGenerator_QFN2ROW::ComputePadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Land length is half the span between outer and inner edges: (10.85 − 8.9) / 2 = 0.975, rounded
  // to a 0.01 step.
  fp->Y1ref = static_cast<double>(NearestStep((static_cast<long double>(fp->Z1max) - fp->G1min) / 2.0L, 0.01L));
}

void TFootprintGenerator_QFN2ROW::ComputeRowSpacings() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // C1ref, the centre-to-centre span of the outer rows, is Y1ref + G1min (0.98 + 8.9 = 9.88),
  // rounded to a 0.05 step.
  fp->C1ref = static_cast<double>(NearestStep(static_cast<long double>(fp->Y1ref) + fp->G1min, 0.05L));
  // C2ref is not rounded: mean body − mean lead length − 2 × Pitch1, for example 10 − 0.5 − 2 =
  // 7.5.
  fp->C2ref = static_cast<double>(Mean(pk->Dmin, pk->Dmax) - Mean(pk->Lmin, pk->Lmax) - 2.0L * pk->Pitch1);
}

void TFootprintGenerator_QFN2ROW::ComputeInnerPadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Half of between is the distance from an outer land's centre to the inner land's centre on the
  // same side.
  const long double between = static_cast<long double>(fp->C1ref) - fp->C2ref;
  // The inner land keeps the outer length unless that leaves less than 0.2 mm between them.
  if (fp->Y1ref + 0.2L >= between / 2.0L)
    fp->Y2ref = static_cast<double>(between - fp->Y1ref - 0.4L);
  else
    fp->Y2ref = fp->Y1ref;
}

void TFootprintGenerator_QFN2ROW::ComputeG2min() {
  auto* fp = FootprintDef();
  // G2min, the gap between facing inner lands, is always rederived with no flag check.
  fp->G2min = static_cast<double>(static_cast<long double>(fp->C2ref) - fp->Y2ref);
}

void TFootprintGenerator_QFN2ROW::ComputeThermalLand() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  const double d2max = PackageDef()->D2max;
  // The limit keeps the thermal land 0.2 mm from the inner lands on each side. With G2min 6.9 the
  // limit is 6.5, so D2max 4.24 (about 4.25 in 0.05 steps) fits and gives 4.3 rounded up.
  const long double limit = fp->G2min - 0.4L;
  fp->D2tref = limit >= NearestStep(d2max, 0.05L) ? static_cast<double>(UpStep(d2max, 0.1L))
                                                  : static_cast<double>(limit);
  // The negated test also turns NaN to 0; a D2tref of 0 suppresses the thermal land in
  // DrawFootprint.
  if (!(fp->D2tref > 0)) fp->D2tref = 0;
}

void TFootprintGenerator_QFN2ROW::ComputeSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  fp->R1ref = fp->R2ref = static_cast<double>(UpStep(PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_QFN2ROW::ComputeCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // Courtyard = Z1max + 2 × excess, for example 10.85 + 2 × 0.25 = 11.35, on both sides.
  fp->V1ref = fp->V2ref = static_cast<double>(fp->Z1max + 2.0L * fp->CYExess);
}

// One pass of the land chain; Calculate runs the same chain again after F and P and the tolerances
// are refreshed, so the second pass decides the final values.
void TFootprintGenerator_QFN2ROW::ComputeFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  ComputeZmax();
  ComputeGmin();
  ComputePadWidth();
  ComputePadLength();
  ComputeRowSpacings();
  ComputeInnerPadLength();
  ComputeG2min();
  ComputeThermalLand();
  ComputeSilkscreen();
  ComputeCourtyard();
}

void TFootprintGenerator_QFN2ROW::ApplyDefaultTolerances() {
  if (!FootprintDef()->CalculateDefaultTolerances) return;
  // Default fabrication and placement tolerances of 0.1 each.
  PackageDef()->F = 0.1;
  PackageDef()->P = 0.1;
}

void TFootprintGenerator_QFN2ROW::ApplyDefaultCourtyardExcess() {
  // Only levels 0 to 2 change the excess; any other level keeps the stored value.
  if (FootprintDef()->CalculateDefaultTolerances) ApplyCourtyardExcess(PackageDef()->DensityLevel);
}

void TFootprintGenerator_QFN2ROW::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The three flags decide whether a cause is told in package inputs or in the footprint values
  // typed in.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  const bool counts = fp->CalculateNrefs;
  // Land width: the lead width range when lands are calculated, otherwise the Xmax typed in.
  auto width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  auto pitch = [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->Pitch); };
  // The outer ring's lands follow the body span and the lead length; the inner ring stands a
  // row pitch (Pitch1) further in.
  TLeadRowInputs outer{width, pitch,
                       [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
                         // Outer length: Y1ref typed in, or the lead length range when heel
                         // spacings are derived; with given S1 values no length input is added.
                         if (!calculated)
                           S.Add("Y1ref", fp->Y1ref);
                         else if (heels)
                           S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
                       },
                       [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
                         // Outer span: C1ref typed in, the body range when heel spacings are
                         // derived, or else the S1 range.
                         if (!calculated)
                           S.Add("C1ref", fp->C1ref);
                         else if (heels)
                           S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax);
                         else
                           S.Add("S1min", pk->S1min).Add("S1max", pk->S1max);
                       }};
  TLeadRowInputs inner{width, pitch,
                       [pk, fp, calculated](TOverlapCause::TSide& S) {
                         if (!calculated) {
                           S.Add("Y2ref", fp->Y2ref);
                           return;
                         }
                         S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
                         // A land cut short to keep its room from the outer one: the row pitch sets it.
                         if (fp->Y2ref != fp->Y1ref) S.Add("Pitch1", pk->Pitch1);
                       },
                       [pk, fp, calculated](TOverlapCause::TSide& S) {
                         if (!calculated)
                           S.Add("C2ref", fp->C2ref);
                         else
                           S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax).Add("Pitch1", pk->Pitch1);
                       }};
  // Builds, for either ring, the side that names the lead counts: Nref when counts are derived,
  // otherwise that ring's per-side counts, with the pitch in every case.
  auto rows = [pk, counts](bool Inner) {
    return [pk, counts, Inner](TOverlapCause::TSide& S) {
      if (counts)
        S.Add("PinCount", pk->Nref, "Nref");
      else if (Inner)
        S.Add("NE-InnerRow", pk->NE2ref, "NE2ref").Add("ND-InnerRow", pk->ND2ref, "ND2ref");
      else
        S.Add("NE-OuterRow", pk->NEref, "NEref").Add("ND-OuterRow", pk->NDref, "NDref");
      S.Add("Pitch", pk->Pitch);
    };
  };
  // Designators 1 to outerCount are the outer ring and higher ones the inner ring. Negative counts
  // count as 0, as in DrawFootprint.
  const int64_t outerCount = 2LL * (std::max(fp->NEref, 0) + static_cast<int64_t>(std::max(fp->NDref, 0)));
  // The thermal land's designator is Nref + 1, the name DrawFootprint gives it.
  const std::string thermal = std::to_string(static_cast<int64_t>(fp->Nref) + 1);
  if (pk->ThermalPadExists && Overlap.Has(thermal)) {
    const TPadOverlap::TPad& lead = Overlap.Other(*Overlap.Named(thermal));
    // The ring of the lead touching the thermal land is chosen by that lead's designator number.
    const TLeadRowInputs& ring = std::atoll(lead.Name.c_str()) > outerCount ? inner : outer;
    ExplainCentreLand(
        Overlap, thermal, Cause, "thermal pad",
        [pk, fp, calculated](TOverlapCause::TSide& S, bool) {
          if (calculated)
            S.Add("D2min", pk->D2min).Add("D2max", pk->D2max);
          else
            S.Add("D2tref", fp->D2tref);
        },
        [&ring](TOverlapCause::TSide& S, bool) {
          ring.Spacing(S);
          ring.Length(S);
        });
    return;
  }
  // A name that is not a number parses as 0 and counts as outer.
  const bool firstInner = std::atoll(Overlap.First.Name.c_str()) > outerCount;
  const bool secondInner = std::atoll(Overlap.Second.Name.c_str()) > outerCount;
  // Lands from different rings can only collide across the ring gap, so the rows and counts are
  // left out of the cause.
  if (firstInner != secondInner) {
    // A land of each ring: both lengths against the room the row pitch leaves between the rings.
    Cause.Pads.Unsaid();
    Cause.Room.Unsaid();
    outer.Length(Cause.Pads);
    inner.Length(Cause.Pads);
    if (calculated)
      Cause.Room.Add("Pitch1", pk->Pitch1);
    else
      Cause.Room.Add("C1ref", fp->C1ref).Add("C2ref", fp->C2ref);
    return;
  }
  // Both lands are in one ring, so the same ring's inputs describe both sides.
  const TLeadRowInputs& ring = firstInner ? inner : outer;
  ExplainQuadOverlap(Overlap, Cause, TQuadOverlapInputs{ring, ring, rows(firstInner), rows(firstInner)});
}

void TFootprintGenerator_QFN2ROW::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  // Each min/max pair is checked as a range, and A1min/Amax as heights.
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Length("Pitch", pk->Pitch);
  Check.Length("Pitch1", pk->Pitch1);
  // D2 is checked only when the thermal pad exists.
  if (pk->ThermalPadExists) Check.Range("D2min", pk->D2min, "D2max", pk->D2max, true);
  if (FootprintDef()->CalculateNrefs) {
    // A derived split checks only the total. Entered counts are checked per side: at least 1 for
    // the outer ring, 0 allowed for the inner ring, at most MostPads / 8 each.
    Check.Count("PinCount", pk->Nref, QFN2ROWLeastPinCount, TPackageCheck::MostPads, "Nref");
  } else {
    Check.Count("NE-OuterRow", pk->NEref, 1, TPackageCheck::MostPads / 8, "NEref");
    Check.Count("ND-OuterRow", pk->NDref, 1, TPackageCheck::MostPads / 8, "NDref");
    Check.Count("NE-InnerRow", pk->NE2ref, 0, TPackageCheck::MostPads / 8, "NE2ref");
    Check.Count("ND-InnerRow", pk->ND2ref, 0, TPackageCheck::MostPads / 8, "ND2ref");
  }
}

void TFootprintGenerator_QFN2ROW::Calculate() {
  // The copies the pin pages make follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->P1ref = PackageDef()->Pitch1;
  ComputeAssembly();
  ComputeComponentTolerances();
  ComputeHeelSpacings();
  // The name and description are computed once here with the stored counts and again at the end;
  // the final pair is what remains.
  CalculateFootprintName();
  CalculateDescription();
  ComputePinCounts();
  // Heel spacings are rederived after the second chance at CS, since S1max depends on it.
  ComputeHeelSpacings();
  // The density goals (JTmin, JHmin, JSmin) must be in place before the fillet chain uses them.
  ApplyDensityLevel(PackageDef()->DensityLevel);
  ComputeFromFillets();
  ComputeComponentTolerances();
  // F and P set here, after the first chain, are used by the full chain that follows.
  ApplyDefaultTolerances();
  ApplyDefaultCourtyardExcess();
  ComputeZmax();
  ComputeGmin();
  ComputePadWidth();
  ComputePadLength();
  ComputeRowSpacings();
  ComputeInnerPadLength();
  ComputeG2min();
  ComputeThermalLand();
  ComputeSilkscreen();
  ComputeAssembly();
  ComputeCourtyard();
  ComputeComponentBody();
  // The excess is applied again after the courtyard, so a stored excess changed in between does
  // not survive; the courtyard itself was sized with the earlier value.
  ApplyDefaultCourtyardExcess();
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

bool TFootprintGenerator_QFN2ROW::ApplyDensityLevel(int32_t Level) {
  // The checked level indexes ToeGoals, so a stored level out of range cannot read past the array.
  const int32_t lv = ValidDensityLevel(Level);
  auto* pk = PackageDef();
  if (FootprintDef()->CalculateFootprintValuesFromFillets) {
    pk->JTmin = ToeGoals[lv];
    pk->JHmin = -0.2;
    pk->JSmin = -0.07;
  }
  // NamePrefix is reset to "QFN" on each call, replacing the options prefix that Create assigned.
  NamePrefix = "QFN";
  FootprintDef()->DensityLetter = DensityLevelLetter(lv);
  return true;
}

void TFootprintGenerator_QFN2ROW::ApplyCourtyardExcess(int32_t Level) {
  auto* fp = FootprintDef();
  switch (Level) {
    // Excess for levels 0, 1 and 2; other levels leave CYExess unchanged.
    case 0: fp->CYExess = 0.5; break;
    case 1: fp->CYExess = 0.25; break;
    case 2: fp->CYExess = 0.1; break;
    default: break;
  }
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_QFN2ROW::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The body part of the name uses the mean of Dmin and Dmax times 100, 1000 for 9.8/10.2, and
  // appears twice because the body is square.
  const long long body = NameNumber("The body size", Mean(pk->Dmin, pk->Dmax) * 100.0L);
  // The name is prefix, pitch × 100, body, body, height × 100 and lead count, followed by the
  // density letter.
  SetFootprintName(FormatPattern("%s%dP%dX%dX%d-%d",
                                 {NamePrefix, static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)), body,
                                  body, static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)),
                                  pk->Nref}) +
                   DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_QFN2ROW::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // The description shows Dmax for both body sides.
  const double dmax = DescriptionNumber("The body size", pk->Dmax);
  SetDescription(FormatPattern("%s %s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                               {"Double Row", NamePrefix, pk->Nref, dmax, dmax,
                                DescriptionNumber("The pitch", pk->Pitch), DensityLevelText(pk->DensityLevel)}));
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_QFN2ROW::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const auto f = [](long double v) { return static_cast<float>(v); };
  const int64_t N = fp->Nref;
  const int32_t NE = fp->NEref, ND = fp->NDref, NE2 = fp->NE2ref, ND2 = fp->ND2ref;
  const float p = f(fp->Pref), C1 = f(fp->C1ref), C2 = f(fp->C2ref);
  const float X = f(fp->Xmax), Y1 = f(fp->Y1ref), Y2 = f(fp->Y2ref), D2t = f(fp->D2tref);
  // The pattern centre is set from the row spans; rings and thermal land are placed around it.
  CentreX = f(static_cast<long double>(C1) / 2);
  CentreY = f(-static_cast<long double>(C2) / 2);
  const long double cx = CentreX, cy = CentreY;
  const uint8_t shape = GetPadShape();
  // Negative counts count as 0, so a derived ND2ref of −1 draws no inner lands on that side.
  const int64_t outer = 2LL * (std::max(NE, 0) + static_cast<int64_t>(std::max(ND, 0)));
  const int64_t inner = 2LL * (std::max(NE2, 0) + static_cast<int64_t>(std::max(ND2, 0)));
  // The pad limit counts both rings and the thermal land.
  CheckPadCount(outer + inner + 1);

  // Each row's four sides once; counts that do not add up give overlapping lands, never an
  // endless drawing.
  bool first = true;
  // The outer ring takes designators from 1, with N as the upper designator.
  ForEachQuadPad(NE, ND, p, p, C1, C1, CentreX, CentreY, 1, N, [&](const TQuadPad& Pad) {
    Canvas.Pad(shape, 1, Pad.X, Pad.Y, X, Y1, Pad.Rotation, std::to_string(Pad.Designator), 0.0f);
    const bool mark = first;
    first = false;
    // The silkscreen dot follows land 1, the first land drawn.
    if (mark)
      Canvas.Arc(33, f(Pad.X - (static_cast<long double>(Y1) / 2 + 0.3L + 0.125L + 0.125L)), Pad.Y, 0.125f, 0.0f,
                 360.0f, 0.25f);
  });
  // Inner numbering continues after the outer ring, 2 × (20 + 16) + 1 = 73 by default, and wraps
  // by N if that passes N.
  int64_t start = 2LL * (static_cast<int64_t>(ND) + NE) + 1;
  if (N > 0 && start > N) start -= N;
  ForEachQuadPad(NE2, ND2, p, p, C2, C2, CentreX, CentreY, start, N, [&](const TQuadPad& Pad) {
    Canvas.Pad(shape, 1, Pad.X, Pad.Y, X, Y2, Pad.Rotation, std::to_string(Pad.Designator), 0.0f);
  });

  // Thermal land with an n x n via grid on a 1.2 mm pitch.
  if (pk->ThermalPadExists && D2t > 0) {
    // D2t 4.3 gives (4.3 + 0.54) / 1.2 ≈ 4.03, stepped down to 4 vias per side, a 4 × 4 grid.
    const long double n = DownStep((static_cast<long double>(D2t) + 0.54L) / 1.2L, 1.0L);
    // Fewer than 1 gives no vias; the count per side is capped at one million before the grid is
    // checked.
    const int64_t vias = n >= 1 ? static_cast<int64_t>(std::min(n, 1.0e6L)) : 0;
    CheckViaCount(static_cast<long double>(vias) * vias);
    // The thermal land is square, D2t on each side, named N + 1.
    Canvas.Pad(2, 1, CentreX, CentreY, D2t, D2t, 0.0f, std::to_string(N + 1), 0.0f);
    for (int64_t r = 0; r < vias; ++r) {
      // Rows run from the top down and columns from the left; the grid is centred on the land.
      const float vy = f(cy + (vias - 1) * 1.2L / 2 - r * 1.2L);
      for (int64_t c = 0; c < vias; ++c) Canvas.Via(0, 1, f(cx - (vias - 1) * 1.2L / 2 + c * 1.2L), vy, 0.66f, 74, 0.33f);
    }
  }

  // Each outline is drawn only when its output is enabled, centred like the lands.
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, f(fp->V1ref), f(fp->V2ref),
                   f(GetCourtyardLineWidth()));
  if (GetAssemblyEnabled())
    PlaceAssemblyOutline(Canvas, GetAssemblyLayer(), CentreX, CentreY, f(fp->Aref), f(fp->Bref),
                         f(GetAssemblyLineWidth()));
  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, f(GetComponentBodyWidth()),
                     f(GetComponentBodyLength()), f(pk->A1min), f(pk->Amax));
}

void TFootprintGenerator_QFN2ROW::BuildFootprint(const IPtr<IPCB_LibComponent>& Component) {
  // The drawing runs inside DrawChecked, which is given the component.
  DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
}

IPtr<IPCB_LibComponent> TFootprintGenerator_QFN2ROW::CreateLibraryComponent(const IPtr<IPCB_Library>& Library) {
  // The component height is FootprintDef()->Height, which Calculate copies from Amax.
  return BuildLibraryComponent(Library, FootprintDef()->Height);
}
