/*
 * Generates a quad flat no-lead footprint. Calculate copies pin counts and pitches into the
 * footprint definition, derives tolerances and heel spacings, and applies density-level fillet
 * goals. It then computes outer and inner land extents, pad sizes, row spacings, thermal land, bar
 * sizes, silkscreen, assembly, courtyard and body, each step gated by its Calculate switch.
 * DrawFootprint places perimeter pads, optional power and ground bars, the thermal land with vias,
 * silkscreen corners and outlines from those values. ExplainOverlap maps a clash back to the
 * inputs that sized and placed each pad.
 */
#include "FootprintGenerator_QFN.h"
#include "IpcLand.h"

#include <cmath>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "QuadTemplate.h"

namespace {

// A function-local static is built on first use, so setting the factory from another file's static
// initialisation finds it ready.
TFamilyPageFactory& PageFactory() {
  static TFamilyPageFactory factory;
  return factory;
}

// Squares in long double, for the root-sum-square tolerances.
long double Sq(long double V) { return V * V; }
double Nearest(long double V, long double Step) { return static_cast<double>(NearestStep(V, Step)); }

}  // namespace

TFootprintGeneratorPtr CreateGenerator_QFN(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_QFN>(OptionsPrefix, std::move(Painter), PreviewControl);
}

// Pages are freed with the generator.
TFootprintGenerator_QFN::~TFootprintGenerator_QFN() { Pages.FreePages(); }

void TFootprintGenerator_QFN::CreateDefinitions() {
  PackageDefinition = std::make_unique<TQFNPackageDefinition>();
  FootprintDefinition = std::make_unique<TQFNFootprintDefinition>();
}

void TFootprintGenerator_QFN::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_QFN::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                     TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // This prefix is temporary: ApplyDensityLevel replaces it with "QFN" during the first Calculate.
  NamePrefix = OptionsPrefix;
  const std::string more = PageDescriptionBreak + "You can review and modify them here.";
  // There are twelve entries. GetNextPage compares page indexes, offset by 2, against
  // PowerPadFootprintPage.
  Pages.SetEntries({
      {"QFN Package Overall Dimensions", "Enter the required package values."},
      {"QFN Package Pin Dimensions", "Enter the required package values."},
      {"QFN Package Power Pad Dimensions", "Enter the required package values."},
      {"QFN Package Heel Spacing", "Enter the heel spacing values."},
      {"QFN Solder Fillets", "Enter the required fillet values."},
      {"QFN Component Tolerances", "Enter the required package values."},
      {"QFN IPC Tolerances", "Enter the required tolerance values."},
      {"QFN Footprint Dimensions", "The footprint dimensions can now be inferred from the package dimensions. " + more},
      {"QFN Power Pad Footprint Dimensions",
       "The power pad footprint dimensions can now be inferred from the package dimensions. " + more},
      {"QFN Silkscreen Dimensions", "The silkscreen dimensions can now be inferred from the package dimensions. " + more},
      {"QFN Courtyard, Assembly and Component Body Information",
       "The mechanical dimensions can now be inferred from the package dimensions. " + more},
      {"QFN Footprint Description", "The footprint values can now be inferred from the package dimensions. " + more},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  // Stored values the calculation refuses (a height too large for a name, left by a batch
  // row) must not keep the wizard from opening: they stand, and the next calculation of a
  // build refuses them again.
  try {
    Calculate();
  } catch (const std::exception&) {
  }
  // Replaces whatever name Calculate produced, so a fresh wizard shows the placeholder.
  SetFootprintName(PlaceholderName);
}

void TFootprintGenerator_QFN::CreatePages() {
  const auto& factory = PageFactory();
  // With no factory set, no pages are built; once pages exist they are not rebuilt.
  if (!factory || Pages.HasPages()) return;
  for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, factory(*this, i));
}

void TFootprintGenerator_QFN::SetPageFactory(TFamilyPageFactory Factory) { PageFactory() = std::move(Factory); }

TBitmap* TFootprintGenerator_QFN::CreatePackageBitmap() { return LoadBitmapResource("QFN_PACKAGE_BITMAP"); }

// k is NewPage less 2. When it equals PowerPadFootprintPage, lies within the entries and no bars
// exist, the move continues one step in its direction: forward gives NewPage + 1, back gives
// NewPage - 1. When NewPage equals OldPage, it is returned as is. The 64-bit subtraction cannot
// overflow.
int32_t TFootprintGenerator_QFN::GetNextPage(int32_t NewPage, int32_t OldPage) {
  const int64_t k = static_cast<int64_t>(NewPage) - 2;
  if (k == PowerPadFootprintPage && k < Pages.Count() && !PackageDef()->PowerBarsExist) {
    if (NewPage > OldPage) return NewPage + 1;
    if (NewPage < OldPage) return NewPage - 1;
  }
  return NewPage;
}

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_QFN::ComputeAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  // The assembly outline is the maximum body, E by D, to the nearest 0.01.
  fp->Aref = Nearest(PackageDef()->Emax, 0.01L);
  fp->Bref = Nearest(PackageDef()->Dmax, 0.01L);
}

void TFootprintGenerator_QFN::ComputeComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  SetComponentBodyWidth(Nearest(PackageDef()->Emax, 0.01L));
  SetComponentBodyLength(Nearest(PackageDef()->Dmax, 0.01L));
}

void TFootprintGenerator_QFN::ComputeComponentTolerances() {
  if (!FootprintDef()->CalculateCompTolerances) return;
  auto* pk = PackageDef();
  // With D from 4.9 to 5.1 and L from 0.3 to 0.5: CD = 0.2 and CSD = sqrt(0.04 + 2 x 0.04) ≈
  // 0.346. CSE follows in the same way from E.
  const long double e = static_cast<long double>(pk->Emax) - pk->Emin;
  const long double d = static_cast<long double>(pk->Dmax) - pk->Dmin;
  const long double l = static_cast<long double>(pk->Lmax) - pk->Lmin;
  pk->CE = static_cast<double>(e);
  pk->CD = static_cast<double>(d);
  pk->CSD = static_cast<double>(std::sqrt(Sq(d) + 2.0L * Sq(l)));
  pk->CSE = static_cast<double>(std::sqrt(Sq(e) + 2.0L * Sq(l)));
  pk->CB = static_cast<double>(static_cast<long double>(pk->Bmax) - pk->Bmin);
}

void TFootprintGenerator_QFN::ComputeHeelSpacings() {
  if (!FootprintDef()->CalculateHeelSpacings) return;
  auto* pk = PackageDef();
  // With Emin 4.9 and Lmax 0.5: SEmin = 4.9 - 1.0 = 3.9, and SEmax = 3.9 + CSE. This reads CSE, so
  // tolerances must be computed first.
  pk->SEmin = static_cast<double>(pk->Emin - 2.0L * pk->Lmax);
  pk->SEmax = static_cast<double>(static_cast<long double>(pk->SEmin) + pk->CSE);
  pk->SDmin = static_cast<double>(pk->Dmin - 2.0L * pk->Lmax);
  pk->SDmax = static_cast<double>(static_cast<long double>(pk->SDmin) + pk->CSD);
}

void TFootprintGenerator_QFN::ComputeRowSpans() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The row span is the distance between first and last pad centres: 8 pads at 0.5 give 3.5. The
  // silkscreen corners use it.
  fp->RowSpanD = Nearest((static_cast<long double>(pk->NDref) - 1) * pk->PitchD, 0.01L);
  fp->RowSpanE = Nearest((static_cast<long double>(pk->NEref) - 1) * pk->PitchE, 0.01L);
}

void TFootprintGenerator_QFN::ComputeZmax() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Z1max spans the E direction and Z2max the D direction, each from the minimum body size, the
  // toe goal and that direction's body tolerance.
  fp->Z1max = static_cast<double>(DownStep(IpcLandZ(pk->Emin, pk->JTmin, pk->CE, pk->F, pk->P), 0.1L));
  fp->Z2max = static_cast<double>(DownStep(IpcLandZ(pk->Dmin, pk->JTmin, pk->CD, pk->F, pk->P), 0.1L));
}

void TFootprintGenerator_QFN::ComputeGmin() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // The inner gaps come from the maximum heel spacings and the heel goal, so ComputeHeelSpacings
  // must have run.
  fp->G1min = Nearest(IpcLandG(pk->SEmax, pk->JHmin, pk->CSE, pk->F, pk->P), 0.1L);
  fp->G2min = Nearest(IpcLandG(pk->SDmax, pk->JHmin, pk->CSD, pk->F, pk->P), 0.1L);
}

void TFootprintGenerator_QFN::ComputeThermalLand() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  // The room for the thermal land is the inner gap, between opposite rows or between the bar pair
  // when bars exist, less 0.4.
  const long double limitX = (pk->PowerBarsExist ? fp->G4min : fp->G1min) - 0.4L;
  const long double limitY = (pk->PowerBarsExist ? fp->G6min : fp->G2min) - 0.4L;
  auto land = [](long double Limit, double Max) -> double {
    // If the room reaches E2max rounded to 0.05, the land follows the exposed pad; otherwise it
    // takes the room itself. With G1min 3.0 and E2max 2.1, the room of 2.6 lets the pad size lead.
    // With G1min 2.3, the land is 1.9.
    const double v = Limit >= NearestStep(Max, 0.05L) ? static_cast<double>(UpStep(Max, 0.1L))
                                                      : static_cast<double>(Limit);
    // 0 means no thermal land.
    return v > 0 ? v : 0.0;
  };
  fp->E2tref = land(limitX, pk->E2max);
  fp->D2tref = land(limitY, pk->D2max);
}

void TFootprintGenerator_QFN::ComputePadLength() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Only the E-direction extents are used, and the same pad length serves all four sides. With
  // Z1max 5.6 and G1min 3.4, Yref = 1.1.
  fp->Yref = Nearest((static_cast<long double>(fp->Z1max) - fp->G1min) / 2.0L, 0.05L);
}

void TFootprintGenerator_QFN::ComputePadWidth() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  auto* pk = PackageDef();
  fp->Xmax = Nearest(IpcLandX(pk->Bmin, pk->JSmin, pk->CB, pk->F, pk->P), 0.05L);
}

void TFootprintGenerator_QFN::ComputeRowSpacings() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // Centre-to-centre distance of opposite pads is the inner gap plus one pad length: 3.4 + 1.1 =
  // 4.5.
  fp->C1ref = static_cast<double>(static_cast<long double>(fp->G1min) + fp->Yref);
  fp->C2ref = static_cast<double>(static_cast<long double>(fp->G2min) + fp->Yref);
}

void TFootprintGenerator_QFN::CopyPowerBarDimensions() {
  auto* fp = FootprintDef();
  if (!fp->CalculatePowerBarFootprint) return;
  auto* pk = PackageDef();
  // Package bar sizes become footprint sizes: L2 is every bar's width, and B2 to B5 are the
  // lengths of the four bar pairs.
  fp->Y2 = pk->L2;
  fp->X2 = pk->B2;
  fp->X3 = pk->B3;
  fp->X4 = pk->B4;
  fp->X5 = pk->B5;
  fp->G3min = pk->G3min;
  fp->G4min = pk->G4min;
  fp->G5min = pk->G5min;
  fp->G6min = pk->G6min;
}

void TFootprintGenerator_QFN::ComputeSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  // The silkscreen box is the maximum body rounded up with UpStep at 0.1.
  fp->R1ref = static_cast<double>(UpStep(PackageDef()->Emax, 0.1L));
  fp->R2ref = static_cast<double>(UpStep(PackageDef()->Dmax, 0.1L));
}

void TFootprintGenerator_QFN::ComputeCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  // The courtyard adds the excess on both sides: Z1max 5.6 with CYExess 0.25 gives 6.1.
  fp->V1ref = static_cast<double>(fp->Z1max + 2.0L * fp->CYExess);
  fp->V2ref = static_cast<double>(fp->Z2max + 2.0L * fp->CYExess);
}

// Recomputes the land group as a block; it is skipped entirely when the fillet switch is off.
void TFootprintGenerator_QFN::ComputeFromFillets() {
  if (!FootprintDef()->CalculateFootprintValuesFromFillets) return;
  ComputeZmax();
  ComputeGmin();
  ComputeThermalLand();
  ComputePadLength();
  ComputePadWidth();
  ComputeRowSpacings();
  CopyPowerBarDimensions();
  ComputeSilkscreen();
  ComputeCourtyard();
}

void TFootprintGenerator_QFN::ApplyDefaultTolerances() {
  if (!FootprintDef()->CalculateDefaultTolerances) return;
  PackageDef()->F = 0.1;
  PackageDef()->P = 0.1;
}

// The excess depends on the density level and is reset only with the default-tolerance switch.
void TFootprintGenerator_QFN::ApplyDefaultCourtyardExcess() {
  if (FootprintDef()->CalculateDefaultTolerances) ApplyCourtyardExcess(PackageDef()->DensityLevel);
}

void TFootprintGenerator_QFN::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Bmin", pk->Bmin, "Bmax", pk->Bmax);
  Check.Range("Lmin", pk->Lmin, "Lmax", pk->Lmax);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("E2min", pk->E2min, "E2max", pk->E2max, true);
  Check.Range("D2min", pk->D2min, "D2max", pk->D2max, true);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Range("A3min", pk->A3min, "A3max", pk->A3max, true);
  // Each side's pad count runs from 1 to a quarter of the pad limit, since all four sides carry
  // pads.
  Check.Count("NEref", pk->NEref, 1, TPackageCheck::MostPads / 4);
  Check.Count("NDref", pk->NDref, 1, TPackageCheck::MostPads / 4);
  Check.Length("Pitch", pk->PitchE);
  Check.Length("Pitch1", pk->PitchD);
  if (pk->PowerBarsExist) {
    // Bar sizes and gaps are checked only while bars are switched on; zero passes this loop and is
    // handled by the next one.
    for (auto [Name, Field] : {std::pair<const char*, const double*>{"L2", &pk->L2}, {"B2", &pk->B2}, {"B3", &pk->B3},
                               {"B4", &pk->B4}, {"B5", &pk->B5}, {"G3", &pk->G3min}, {"G4", &pk->G4min},
                               {"G5", &pk->G5min}, {"G6", &pk->G6min}})
      Check.LengthOrZero(Name, *Field);
    // A bar has a width and a length (its spacing may be 0: the pair meets in the middle). A
    // size of 0 is one the edits start with, so it is refused with the switch that asks for
    // bars: when the page is left, not while the sizes are typed.
    for (auto [Name, Field] : {std::pair<const char*, const double*>{"L2", &pk->L2}, {"B2", &pk->B2}, {"B3", &pk->B3},
                               {"B4", &pk->B4}, {"B5", &pk->B5}})
      if (*Field == 0)
        Check.Add({{Name, Field}, {"PowerBarsExist", &pk->PowerBarsExist}}, std::string(Name) + " 0",
                  TPackageCheck::LengthText(0) + " is not above 0");
  }
}

// Reports the inputs that sized and placed the two clashing pads. Which inputs are named depends
// on whether the footprint is calculated and whether heel spacings are derived.
void TFootprintGenerator_QFN::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // calculated means the lands were derived from package values; heels means the heel spacings
  // were derived from E, D and L.
  const bool calculated = fp->CalculateFootprint, heels = fp->CalculateHeelSpacings;
  TQuadOverlapInputs In;
  auto width = [pk, fp, calculated](TOverlapCause::TSide& S) {
    if (calculated)
      S.Add("Bmin", pk->Bmin).Add("Bmax", pk->Bmax);
    else
      S.Add("Xmax", fp->Xmax);
  };
  // When lands are calculated but heel spacings were typed, nothing is named for pad length.
  auto length = [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
    if (!calculated)
      S.Add("Yref", fp->Yref);
    else if (heels)
      S.Add("Lmin", pk->Lmin).Add("Lmax", pk->Lmax);
  };
  // The rows run along x at the pitch e across the body span E, the columns along y at e1
  // across D.
  In.X = {width, [pk](TOverlapCause::TSide& S) { S.Add("Pitch", pk->PitchE); }, length,
          [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
            // Typed lands name the row spacing itself; derived heels name the body span; typed
            // heels name the heel spacing.
            if (!calculated)
              S.Add("C1ref", fp->C1ref);
            else if (heels)
              S.Add("Emin", pk->Emin).Add("Emax", pk->Emax);
            else
              S.Add("SEmin", pk->SEmin).Add("SEmax", pk->SEmax);
          }};
  In.Y = {width, [pk](TOverlapCause::TSide& S) { S.Add("Pitch1", pk->PitchD); }, length,
          [pk, fp, calculated, heels](TOverlapCause::TSide& S) {
            if (!calculated)
              S.Add("C2ref", fp->C2ref);
            else if (heels)
              S.Add("Dmin", pk->Dmin).Add("Dmax", pk->Dmax);
            else
              S.Add("SDmin", pk->SDmin).Add("SDmax", pk->SDmax);
          }};
  In.RowX = [pk](TOverlapCause::TSide& S) { S.Add("NEref", pk->NEref).Add("Pitch", pk->PitchE); };
  In.RowY = [pk](TOverlapCause::TSide& S) { S.Add("NDref", pk->NDref).Add("Pitch1", pk->PitchD); };

  // T counts perimeter pads, so with NE = ND = 8, T = 32. The thermal land is "33", or "41" when
  // the eight bars take 33 to 40.
  const int64_t T = 2LL * pk->NEref + 2LL * pk->NDref;
  const bool bars = pk->PowerBarsExist;
  const std::string thermal = std::to_string(bars ? T + 9 : T + 1);
  // The thermal land follows the exposed pad while the rows (or the bars nearest it) leave room
  // for it; else their spacing sizes it.
  auto thermalSize = [pk, fp, calculated, bars, &In](TOverlapCause::TSide& S, bool X) {
    if (!calculated) {
      S.Add(X ? "E2tref" : "D2tref", X ? fp->E2tref : fp->D2tref);
      return;
    }
    // With the bar footprint switch off, the footprint's own bar values are the sizes in use, and
    // they are named instead of the package values.
    const bool own = !fp->CalculatePowerBarFootprint;
    const double& gap = X ? (own ? fp->G4min : pk->G4min) : (own ? fp->G6min : pk->G6min);
    // Mirrors ComputeThermalLand: the same room less 0.4 decides whether the exposed pad or the
    // gap sized the land.
    const long double limit = (bars ? gap : X ? fp->G1min : fp->G2min) - 0.4L;
    if (limit >= NearestStep(X ? pk->E2max : pk->D2max, 0.05L))
      S.Add(X ? "E2min" : "D2min", X ? pk->E2min : pk->D2min).Add(X ? "E2max" : "D2max", X ? pk->E2max : pk->D2max);
    else if (bars)
      S.Add(own ? (X ? "G4min" : "G6min") : (X ? "G4" : "G6"), gap);
    else
      (X ? In.X : In.Y).Spacing(S);
  };
  // The bars, power (G3, G4 beside the columns, G5, G6 beside the rows) and ground, mirrored
  // about the centre: bar k is drawn as lands T + 1 + k and T + 5 + k.
  auto barOf = [T](const std::string& Name) {
    for (int k = 0; k < 4; ++k)
      if (Name == std::to_string(T + 1 + k) || Name == std::to_string(T + 5 + k)) return k;
    return -1;
  };
  // A clash that involves any bar is explained here, pad by pad, rather than by the quad or
  // centre-land helpers.
  if (bars && (barOf(Overlap.First.Name) >= 0 || barOf(Overlap.Second.Name) >= 0)) {
    const bool own = !fp->CalculatePowerBarFootprint;
    const double* lengths[4] = {own ? &fp->X2 : &pk->B2, own ? &fp->X3 : &pk->B3, own ? &fp->X4 : &pk->B4,
                                own ? &fp->X5 : &pk->B5};
    const char* lengthNames[4] = {own ? "X2" : "B2", own ? "X3" : "B3", own ? "X4" : "B4", own ? "X5" : "B5"};
    const double* gaps[4] = {own ? &fp->G3min : &pk->G3min, own ? &fp->G4min : &pk->G4min,
                             own ? &fp->G5min : &pk->G5min, own ? &fp->G6min : &pk->G6min};
    const char* gapNames[4] = {own ? "G3min" : "G3", own ? "G4min" : "G4", own ? "G5min" : "G5",
                               own ? "G6min" : "G6"};
    const double& barWidth = own ? fp->Y2 : pk->L2;
    const bool x = Overlap.AlongX;
    Cause.Pads.Unsaid();
    Cause.Room.Unsaid();
    // Each land by what sizes it along the axis they meet on, and by what places it there.
    for (const TPadOverlap::TPad* P : {&Overlap.First, &Overlap.Second}) {
      const int k = barOf(P->Name);
      // byWidth is true when the pad's width runs along the axis of the clash.
      const bool byWidth = P->WidthAlongX() == x;
      if (k >= 0) {
        // A bar's X size is its length; the bars beside the columns stand off the centre in x.
        if (byWidth)
          Cause.Pads.Add(lengthNames[k], *lengths[k]);
        else
          Cause.Pads.Add(own ? "Y2" : "L2", barWidth);
        // Bars 0 and 1 (G3, G4) form vertical pairs offset in x, and bars 2 and 3 pairs offset in
        // y. A bar's gap therefore places it only on its own axis.
        if ((k < 2) == x) Cause.Room.Add(gapNames[k], *gaps[k]);
      } else if (P->Name == thermal) {
        thermalSize(Cause.Pads, x);
      } else {
        if (byWidth)
          width(Cause.Pads);
        else
          length(Cause.Pads);
        // A perimeter pad is placed along its width axis by pad count and pitch, and across it by
        // the row spacing.
        const TLeadRowInputs& axis = x ? In.X : In.Y;
        if (byWidth)
          (x ? In.RowX : In.RowY)(Cause.Room);
        else
          axis.Spacing(Cause.Room);
      }
    }
    return;
  }
  // Both remaining cases involve no bar: one clashes with the thermal land, and the last is
  // between perimeter pads only.
  if (Overlap.Has(thermal)) {
    ExplainCentreLand(Overlap, thermal, Cause, "thermal pad", thermalSize, [&In](TOverlapCause::TSide& S, bool x) {
      (x ? In.X : In.Y).Spacing(S);
      (x ? In.X : In.Y).Length(S);
    });
    return;
  }
  ExplainQuadOverlap(Overlap, Cause, In);
}

// Several steps run twice. Tolerances and heel spacings run before and after the fillet block. The
// first name and description use whatever NamePrefix holds, which is OptionsPrefix on the first
// run from Create. The closing pass, after ApplyDensityLevel has set "QFN", gives the name that
// stands.
void TFootprintGenerator_QFN::Calculate() {
  // The copies the pin pages make follow their source on every calculation.
  FootprintDef()->Height = PackageDef()->Amax;
  FootprintDef()->PEref = PackageDef()->PitchE;
  FootprintDef()->PDref = PackageDef()->PitchD;
  FootprintDef()->NEref = PackageDef()->NEref;
  FootprintDef()->NDref = PackageDef()->NDref;
  // The level is read once, so every step of this run uses the same level.
  const int32_t level = PackageDef()->DensityLevel;
  ComputeAssembly();
  ComputeComponentTolerances();
  ComputeHeelSpacings();
  CalculateFootprintName();
  CalculateDescription();
  ComputeRowSpans();
  ComputeHeelSpacings();
  ApplyDensityLevel(level);
  ComputeFromFillets();
  ComputeComponentTolerances();
  ApplyDefaultTolerances();
  // The excess is set before ComputeCourtyard reads it below.
  ApplyDefaultCourtyardExcess();
  ComputeZmax();
  ComputeGmin();
  ComputeThermalLand();
  ComputePadLength();
  ComputePadWidth();
  ComputeRowSpacings();
  CopyPowerBarDimensions();
  ComputeSilkscreen();
  ComputeAssembly();
  ComputeCourtyard();
  ComputeComponentBody();
  ApplyDefaultCourtyardExcess();
  CalculateFootprintName();
  CalculateDescription();
  SetSilkscreenEnabled(true);
}

// JHmin is always -0.2. JTmin is set only for levels 0 to 2, and other levels keep the stored toe
// goal.
bool TFootprintGenerator_QFN::ApplyDensityLevel(int32_t Level) {
  auto* pk = PackageDef();
  if (FootprintDef()->CalculateFootprintValuesFromFillets) {
    pk->JHmin = -0.2;
    switch (Level) {
      case 0: pk->JTmin = 0.42; break;
      case 1: pk->JTmin = 0.32; break;
      case 2: pk->JTmin = 0.22; break;
      default: break;
    }
    const double pitch = pk->PitchD < pk->PitchE ? pk->PitchD : pk->PitchE;
    // The limit of 0.5501 counts a 0.55 pitch as fine. At pitch 0.5, a body of mean D 5.0 and mean
    // E 4.0 differs by 1.0 and gets -0.03, while a square body keeps -0.06. A pitch of 0.65 gets
    // -0.04.
    if (pitch <= 0.5501) {
      pk->JSmin = -0.06;
      const long double meanD = (static_cast<long double>(pk->Dmin) + pk->Dmax) / 2.0L;
      const long double meanE = (static_cast<long double>(pk->Emin) + pk->Emax) / 2.0L;
      if (std::fabs(meanD - meanE) > 0.2L) pk->JSmin = -0.03;
    } else {
      pk->JSmin = -0.04;
    }
  }
  // The prefix and density letter are set even when the fillet switch is off.
  NamePrefix = "QFN";
  FootprintDef()->DensityLetter = DensityLevelLetter(Level);
  return true;
}

// Levels outside 0 to 2 leave the stored excess unchanged.
void TFootprintGenerator_QFN::ApplyCourtyardExcess(int32_t Level) {
  auto* fp = FootprintDef();
  switch (Level) {
    case 0: fp->CYExess = 0.5; break;
    case 1: fp->CYExess = 0.25; break;
    case 2: fp->CYExess = 0.1; break;
    default: break;
  }
}

// ---------------------------------------------------------------- name and description

void TFootprintGenerator_QFN::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // Uses the smaller pitch and the mean body sizes. Pitch 0.5, E and D of 4.9 to 5.1, Amax 1.0 and
  // NE = ND = 8 scale to 50, 500, 500 and 100 with 32 pins. The pattern then gives
  // QFN50P500X500X100-32 before the density letter.
  const double pitch = pk->PitchE < pk->PitchD ? pk->PitchE : pk->PitchD;
  const long double meanE = (static_cast<long double>(pk->Emin) + pk->Emax) / 2.0L;
  const long double meanD = (static_cast<long double>(pk->Dmin) + pk->Dmax) / 2.0L;
  const long long pins = 2LL * pk->NEref + 2LL * pk->NDref;
  const std::string text =
      FormatPattern("%s%dP%dX%dX%d-%d", {NamePrefix, static_cast<long long>(NameNumber("The pitch", pitch * 100.0L)),
                                         static_cast<long long>(NameNumber("The body width", meanE * 100.0L)),
                                         static_cast<long long>(NameNumber("The body length", meanD * 100.0L)),
                                         static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L)), pins});
  SetFootprintName(text + DensityLevelLetter(pk->DensityLevel));
}

void TFootprintGenerator_QFN::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long long pins = 2LL * pk->NEref + 2LL * pk->NDref;
  const std::string density = DensityLevelText(pk->DensityLevel);
  const double dmax = DescriptionNumber("The body length", pk->Dmax);
  const double emax = DescriptionNumber("The body width", pk->Emax);
  const double pitchE = DescriptionNumber("The pitch", pk->PitchE);
  // Pitches within 0.001 of each other are treated as one; otherwise both are listed.
  if (std::fabs(static_cast<long double>(pk->PitchE) - pk->PitchD) <= 0.001L) {
    SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                                 {NamePrefix, pins, dmax, emax, pitchE, density}));
  } else {
    SetDescription(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, Pitch1 %.2fmm, %s",
                                 {NamePrefix, pins, dmax, emax, pitchE, DescriptionNumber("The pitch", pk->PitchD),
                                  density}));
  }
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_QFN::DrawFootprint(TFootprintCanvas& Canvas) {
  // Reads mostly the footprint definition, so typed footprint values are drawn even when the
  // package would give others.
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  const int32_t NE = fp->NEref, ND = fp->NDref;
  const int64_t T = 2LL * NE + 2LL * ND;
  const float C1 = static_cast<float>(fp->C1ref), C2 = static_cast<float>(fp->C2ref);
  const float X = static_cast<float>(fp->Xmax), Y = static_cast<float>(fp->Yref);
  // The pattern centre sits at (C1/2, -C2/2), and the bars, thermal land, silkscreen and outlines
  // are all placed about it.
  CentreX = static_cast<float>(static_cast<long double>(C1) / 2);
  CentreY = static_cast<float>(-static_cast<long double>(C2) / 2);
  const long double cx = CentreX, cy = CentreY;
  const uint8_t shape = GetPadShape();
  // Any Pin1 other than "S2" puts pad 1 at the centre of a side and its dot beyond the pad in y;
  // "S2" puts the dot to its left.
  const bool centreOfE = fp->Pin1 != "S2";

  // Perimeter pads, the pin-1 mark with pad 1.
  ForEachQuadPad(NE, ND, static_cast<float>(fp->PEref), static_cast<float>(fp->PDref), C1, C2, CentreX, CentreY,
                 QuadRingStart(fp->Pin1, NE), T, [&](const TQuadPad& Pad) {
                   Canvas.Pad(shape, 1, Pad.X, Pad.Y, X, Y, Pad.Rotation, std::to_string(Pad.Designator), 0.0f);
                   if (Pad.Designator != 1) return;
                   // With a pad length of 0.8, the dot sits 0.95 from pad 1's centre.
                   const long double off = static_cast<long double>(Y) / 2 + 0.55L;
                   if (centreOfE) {
                     const float dotY = static_cast<float>(Pad.Y + off);
                     Canvas.Arc(33, Pad.X, dotY, 0.125f, 0.0f, 360.0f, 0.25f);
                     if (NE % 2 == 0)
                       Canvas.Text("Check Pin 1 Location", 33, Pad.X, static_cast<float>(Pad.Y + off + 0.5L), 0.15f,
                                   1.5f);
                   } else {
                     Canvas.Arc(33, static_cast<float>(Pad.X - off), Pad.Y, 0.125f, 0.0f, 360.0f, 0.25f);
                   }
                 });

  // Power and ground bars, in pairs mirrored about the centre.
  const bool bars = pk->PowerBarsExist;
  if (bars) {
    // T + 9 lands covers the perimeter, the eight bars and the thermal land.
    CheckPadCount(T + 9);
    const long double y2 = static_cast<float>(fp->Y2);
    const float Y2 = static_cast<float>(fp->Y2);
    struct TBar {
      double Gap, Length;
      bool Vertical;
    };
    const TBar list[4] = {{fp->G3min, fp->X2, true}, {fp->G4min, fp->X3, true}, {fp->G5min, fp->X4, false},
                          {fp->G6min, fp->X5, false}};
    for (int i = 0; i < 4; ++i) {
      // A pair's gap is the distance between the bars' inner edges. With gap 1.0 and width 0.4,
      // the centres are at ±0.7 and the inner edges at ±0.5.
      const long double o = (static_cast<float>(list[i].Gap) + y2) / 2;
      const float len = static_cast<float>(list[i].Length);
      const std::string first = std::to_string(T + 1 + i), second = std::to_string(T + 5 + i);
      if (list[i].Vertical) {
        // Rotating by 90 degrees runs a vertical bar's length along y.
        Canvas.Pad(2, 1, static_cast<float>(cx - o), CentreY, len, Y2, 90.0f, first, 0.0f);
        Canvas.Pad(2, 1, static_cast<float>(cx + o), CentreY, len, Y2, 90.0f, second, 0.0f);
      } else {
        Canvas.Pad(2, 1, CentreX, static_cast<float>(cy + o), len, Y2, 0.0f, first, 0.0f);
        Canvas.Pad(2, 1, CentreX, static_cast<float>(cy - o), len, Y2, 0.0f, second, 0.0f);
      }
    }
  }

  // Thermal land with its via grid on a 1.2 mm pitch.
  const float E2t = static_cast<float>(fp->E2tref), D2t = static_cast<float>(fp->D2tref);
  // Each size plus 0.54 is divided by the 1.2 via pitch; for 3.0 this gives 2.95 before DownStep.
  const long double nD = DownStep((static_cast<long double>(D2t) + 0.54L) / 1.2L, 1.0L);
  const long double nE = DownStep((static_cast<long double>(E2t) + 0.54L) / 1.2L, 1.0L);
  // When either count is below 1, neither the land nor any via is drawn.
  if (nE >= 1 && nD >= 1) {
    CheckViaCount(nE * nD);
    const int64_t rows = static_cast<int64_t>(nD), cols = static_cast<int64_t>(nE);
    Canvas.Pad(2, 1, CentreX, CentreY, E2t, D2t, 0.0f, std::to_string(bars ? T + 9 : T + 1), 0.0f);
    for (int64_t r = 0; r < rows; ++r) {
      // Rows are centred on the land: two rows sit at cy + 0.6 and cy - 0.6.
      const float vy = static_cast<float>(cy + (rows - 1) * 0.6L - r * 1.2L);
      for (int64_t c = 0; c < cols; ++c) {
        const float vx = static_cast<float>(cx - (cols - 1) * 0.6L + c * 1.2L);
        Canvas.Via(0, 1, vx, vy, 0.66f, 74, 0.33f);
      }
    }
  }

  // Silkscreen corner marks, each arm 0.3 mm plus half a line short of the nearest pad.
  if (GetSilkscreenEnabled()) {
    const float w = static_cast<float>(GetSilkscreenLineWidth());
    const long double R1 = static_cast<float>(fp->R1ref), R2 = static_cast<float>(fp->R2ref);
    const long double spanE = static_cast<float>(fp->RowSpanE), spanD = static_cast<float>(fp->RowSpanD);
    // Each arm is the distance from the box edge to the outer pad centre, less 0.3, half a pad
    // width and half a line. R1 5.0, span 3.5, X 0.25 and w 0.2 give 0.75 - 0.3 - 0.125 - 0.1 =
    // 0.225.
    const long double segX = std::fabs(R1 / 2 - spanE / 2) - 0.3L - static_cast<long double>(X) / 2 - w / 2.0L;
    const long double segY = std::fabs(R2 / 2 - spanD / 2) - 0.3L - static_cast<long double>(X) / 2 - w / 2.0L;
    const float L = static_cast<float>(cx - R1 / 2), R = static_cast<float>(cx + R1 / 2);
    const float Tp = static_cast<float>(cy + R2 / 2), Bt = static_cast<float>(cy - R2 / 2);
    const float sx = static_cast<float>(segX), sy = static_cast<float>(segY);
    const auto f = [](long double v) { return static_cast<float>(v); };
    const TFloatPoint topLeft[3] = {{L, f(Tp - static_cast<long double>(sy))}, {L, Tp}, {f(L + static_cast<long double>(sx)), Tp}};
    const TFloatPoint topRight[3] = {{f(R - static_cast<long double>(sx)), Tp}, {R, Tp}, {R, f(Tp - static_cast<long double>(sy))}};
    const TFloatPoint bottomRight[3] = {{R, f(Bt + static_cast<long double>(sy))}, {R, Bt}, {f(R - static_cast<long double>(sx)), Bt}};
    const TFloatPoint bottomLeft[3] = {{f(L + static_cast<long double>(sx)), Bt}, {L, Bt}, {L, f(Bt + static_cast<long double>(sy))}};
    Canvas.Polyline(topLeft, w, 33);
    Canvas.Polyline(topRight, w, 33);
    Canvas.Polyline(bottomRight, w, 33);
    Canvas.Polyline(bottomLeft, w, 33);
  }

  // The courtyard, assembly and body outlines are each drawn only when enabled, all centred like
  // the pads.
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, static_cast<float>(fp->V1ref),
                   static_cast<float>(fp->V2ref), static_cast<float>(GetCourtyardLineWidth()));
  if (GetAssemblyEnabled())
    PlaceAssemblyOutline(Canvas, GetAssemblyLayer(), CentreX, CentreY, static_cast<float>(fp->Aref),
                         static_cast<float>(fp->Bref), static_cast<float>(GetAssemblyLineWidth()));
  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, static_cast<float>(GetComponentBodyWidth()),
                     static_cast<float>(GetComponentBodyLength()), static_cast<float>(pk->A1min),
                     static_cast<float>(pk->Amax));
}

void TFootprintGenerator_QFN::BuildFootprint(const IPtr<IPCB_LibComponent>& Component) {
  // Drawing goes through DrawChecked with the same DrawFootprint used elsewhere.
  DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
}

IPtr<IPCB_LibComponent> TFootprintGenerator_QFN::CreateLibraryComponent(const IPtr<IPCB_Library>& Library) {
  // The library component takes Height, which Calculate copies from Amax.
  return BuildLibraryComponent(Library, FootprintDef()->Height);
}
