/*
 * Generates ball grid array footprints. It derives the pad diameter, the assembly, courtyard,
 * silkscreen and body sizes, and the name and description from the package definition. It builds a
 * 0/1 ball matrix from the rows, columns and layout counts, and draws pads and outlines onto a
 * canvas. Create sets up the six page entries, runs Calculate, then resets the layout to a full
 * plain matrix and builds it. Calculate copies pitch, ball count and height into the footprint
 * definition before the guarded sub-calculations whose results DrawFootprint reads. Pages come
 * from one factory shared by all BGA generators, installed with SetPageFactory.
 */
#include "FootprintGenerator_BGA.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "PatternMath.h"

namespace {

// Function-local static, so every BGA generator shares one factory; it stays empty until
// SetPageFactory runs.
TFamilyPageFactory& PageFactory() {
  static TFamilyPageFactory factory;
  return factory;
}

// Mean of A and B on the 0.05 grid, halves away from zero.
double Round05(double A, double B) {
  // (A + B) / 0.1 is the mean counted in 0.05 steps; for example, 4.9 and 5.2 give 101 steps,
  // which is 5.05.
  return static_cast<double>(0.05L * RoundHalfAway((static_cast<long double>(A) + B) / 0.1L));
}
// Stored as a double, as every rounded value is.
double Round2(long double X) { return static_cast<double>(0.01L * RoundHalfAway(X / 0.01L)); }
// Long double mean with no grid rounding, used where the exact centre value is wanted.
long double Mean(double A, double B) { return (static_cast<long double>(A) + B) / 2.0L; }

// A row applies when the ball diameter is strictly greater than Above; MMC and LMC are the land
// diameters for that case.
struct TLandRow {
  double Above;
  float MMC, LMC;
};
// Sorted by falling Above, so the first row matched is the largest threshold the ball exceeds.
constexpr TLandRow LandRows[] = {
    {0.74, 0.6f, 0.5f},  {0.59, 0.5f, 0.4f},  {0.49, 0.45f, 0.35f}, {0.44, 0.4f, 0.3f},   {0.39, 0.35f, 0.25f},
    {0.29, 0.25f, 0.2f}, {0.24, 0.2f, 0.17f}, {0.19, 0.15f, 0.12f}, {0.14, 0.1f, 0.08f},
};
struct TFactorRow {
  double Above;
  float K;
};
// Same scheme as LandRows, giving the land factor K.
constexpr TFactorRow FactorRows[] = {
    {0.74, 0.8f}, {0.59, 0.833f}, {0.44, 0.9f}, {0.39, 0.875f}, {0.29, 0.833f}, {0.24, 0.8f}, {0.19, 0.75f},
};

}  // namespace

TFootprintGeneratorPtr CreateGenerator_BGA(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_BGA>(OptionsPrefix, std::move(Painter), PreviewControl);
}

TFootprintGenerator_BGA::~TFootprintGenerator_BGA() { Pages.FreePages(); }

// PackageDef and FootprintDef static_cast to these exact types, so the definitions must be made
// here.
void TFootprintGenerator_BGA::CreateDefinitions() {
  PackageDefinition = std::make_unique<TBGAPackageDefinition>();
  FootprintDefinition = std::make_unique<TBGAFootprintDefinition>();
}

void TFootprintGenerator_BGA::FreeDefinitions() {
  PackageDefinition.reset();
  FootprintDefinition.reset();
}

void TFootprintGenerator_BGA::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                     TExternalFormComponent* APreviewControl) {
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // Taken after the base Create has run; every calculated name starts with it.
  NamePrefix = OptionsPrefix;
  const std::string more = PageDescriptionBreak + "You can review and modify them here.";
  // Six entries, matching PageCount; CreatePages makes one page per entry.
  Pages.SetEntries({
      {"BGA Package Dimensions", "Enter the required package values"},
      {"BGA Package Layout Options",
       "These options allow the basic ball layout for the package to be manipulated by adding or removing balls, "
       "and changing between Staggered or Plain grid types."},
      {"BGA Pads Diameter", "Select the required options to specify the pads diameter"},
      {"BGA Silkscreen Dimensions", "The silkscreen dimensions can now be inferred from the package dimensions. " + more},
      {"BGA Courtyard, Assembly and Component Body Information",
       "The mechanical dimensions can now be inferred from the package dimensions. " + more},
      {"BGA Footprint Description", "The footprint values can now be inferred from the package dimensions. " + more},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  // Stored values the calculation refuses (a height too large for a name, left by a batch
  // row) fail the construction: the generator is made again with only those at their
  // defaults, and the wizard says which (CreateGenerator).
  Calculate();
  // The layout page starts from a full plain matrix without cavity.
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  fp->MatrixType = bgaFullMatrix;
  fp->GridType = bgaPlainGrid;
  pk->CavityD = pk->CavityE = pk->CenterD = pk->CenterE = 0;
  pk->EdgeMidD = pk->EdgeMidE = pk->EdgeCorD = pk->EdgeCorE = 0;
  BuildBallMatrix();
  // Overwrites the name Calculate produced.
  SetFootprintName(PlaceholderName);
}

void TFootprintGenerator_BGA::CreatePages() {
  const auto& factory = PageFactory();
  // Pages that already exist are never replaced, so repeated calls make pages only once.
  if (!factory || Pages.HasPages()) return;
  for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, factory(*this, i));
}

// Affects every BGA generator, but only pages made after this call.
void TFootprintGenerator_BGA::SetPageFactory(TFamilyPageFactory Factory) { PageFactory() = std::move(Factory); }

TBitmap* TFootprintGenerator_BGA::CreatePackageBitmap() { return LoadBitmapResource("BGA_PACKAGE_BITMAP"); }

// ---------------------------------------------------------------- calculation

void TFootprintGenerator_BGA::LandsForBall(double B, float& LandMMC, float& LandLMC, float& Factor) {
  // These 0.9 and 0.8 multiples of B remain only for balls of 0.14 or less, which no row matches;
  // for example, B = 0.5 matches the 0.49 row, giving 0.45 and 0.35.
  LandMMC = static_cast<float>(0.9L * B);
  LandLMC = static_cast<float>(0.8L * B);
  for (const auto& row : LandRows)
    if (B > row.Above) {
      LandMMC = row.MMC;
      LandLMC = row.LMC;
      break;
    }
  // 0.667 remains for B of 0.19 or less; B = 0.5 takes 0.9 from the 0.44 row.
  Factor = 0.667f;
  for (const auto& row : FactorRows)
    if (B > row.Above) {
      Factor = row.K;
      break;
    }
}

void TFootprintGenerator_BGA::CalculatePadGrid() {
  auto* fp = FootprintDef();
  if (!fp->CalculateFootprint) return;
  // The pad grid spans E1ave across and D1ave down; DrawFootprint centres the pads at half of
  // each.
  fp->C1 = PackageDef()->E1ave;
  fp->C2 = PackageDef()->D1ave;
}

void TFootprintGenerator_BGA::CalculateAssembly() {
  auto* fp = FootprintDef();
  if (!fp->CalculateAssembly) return;
  auto* pk = PackageDef();
  // Width from E and length from D, each a mean rounded to 0.05.
  fp->Aref = Round05(pk->Emin, pk->Emax);
  fp->Bref = Round05(pk->Dmin, pk->Dmax);
}

void TFootprintGenerator_BGA::CalculateCourtyard() {
  auto* fp = FootprintDef();
  if (!fp->CalculateCourtyard) return;
  auto* pk = PackageDef();
  // Unrounded mean plus CYExcess on each side; for example, a mean of 10 with an excess of 0.5
  // gives 11.
  fp->V1ref = static_cast<double>(Mean(pk->Emin, pk->Emax) + 2.0L * fp->CYExcess);
  fp->V2ref = static_cast<double>(Mean(pk->Dmin, pk->Dmax) + 2.0L * fp->CYExcess);
}

void TFootprintGenerator_BGA::CalculateSilkscreen() {
  auto* fp = FootprintDef();
  if (!fp->CalculateSilkscreen) return;
  auto* pk = PackageDef();
  fp->R1ref = Round05(pk->Emin, pk->Emax);
  fp->R2ref = Round05(pk->Dmin, pk->Dmax);
}

void TFootprintGenerator_BGA::CalculatePads() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  float k = 0;
  // The land diameters are rewritten into the package definition on every calculation.
  LandsForBall(pk->Bnom, pk->LandMMC, pk->LandLMC, k);
  pk->ReductionFactor = k;
  // Default land is Bnom times the factor on the 0.05 grid; Bnom 0.5 and k 0.9 give 9 steps, which
  // is 0.45.
  fp->Xref = static_cast<double>(0.05L * RoundHalfAway(pk->Bnom * static_cast<long double>(k) / 0.05L));
  // Seeds the percent from the table factor once, then clears the flag so a percent typed later
  // survives recalculation. Round2 absorbs float error: 0.8f gives 1 - k just under 0.2, which
  // would truncate to 19 instead of 20.
  if (pk->RecalculateReduction) {
    pk->ReductionPercent = static_cast<int32_t>(std::trunc(100.0L * Round2(1.0L - pk->ReductionFactor)));
    pk->RecalculateReduction = false;
  }
  // The first chosen option wins, in the order MMC, LMC, reduction; with none chosen, the
  // factor-based land stays.
  if (pk->UseMMC) {
    fp->Xref = pk->LandMMC;
  } else if (pk->UseLMC) {
    fp->Xref = pk->LandLMC;
  } else if (pk->UseReduction) {
    // The percent replaces the table factor; for example, 20 % of Bnom 0.5 gives a reduced land of
    // 0.40.
    pk->ReductionFactor = static_cast<float>(1.0L - pk->ReductionPercent / 100.0L);
    pk->LandReduced = static_cast<float>(Round2(static_cast<long double>(pk->ReductionFactor) * pk->Bnom));
    fp->Xref = pk->LandReduced;
  }
}

void TFootprintGenerator_BGA::CalculateComponentBody() {
  if (!FootprintDef()->CalculateComponentBody) return;
  auto* pk = PackageDef();
  // Width from E and length from D, as for assembly and silkscreen.
  SetComponentBodyWidth(Round05(pk->Emin, pk->Emax));
  SetComponentBodyLength(Round05(pk->Dmin, pk->Dmax));
}

void TFootprintGenerator_BGA::ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {
  // The lands follow the ball size; the grid (staggered: half a pitch across) places them.
  auto* pk = PackageDef();
  // Ties an overlap to the package values a user can change: land width to Bnom, spacing to Pitch.
  Cause.Pads.Unsaid().Says("land", Overlap.First.Width).Add("Bnom", pk->Bnom);
  Cause.Room.Unsaid().Says("ball spacing", Overlap.Distance()).Add("Pitch", pk->Pitch);
}

void TFootprintGenerator_BGA::CheckPackage(TPackageCheck& Check) {
  auto* pk = PackageDef();
  Check.Range("Dmin", pk->Dmin, "Dmax", pk->Dmax);
  Check.Range("Emin", pk->Emin, "Emax", pk->Emax);
  Check.LengthOrZero("D1ave", pk->D1ave);
  Check.LengthOrZero("E1ave", pk->E1ave);
  Check.Heights("A1min", pk->A1min, "Amax", pk->Amax);
  Check.Length("Bnom", pk->Bnom);
  Check.Length("Pitch", pk->Pitch);
  // Each count must lie in 1 .. MostPads.
  Check.Count("Rows", pk->Rows, 1, TPackageCheck::MostPads);
  Check.Count("Columns", pk->Columns, 1, TPackageCheck::MostPads);
  Check.Count("Np", pk->Np, 1, TPackageCheck::MostPads);
  // More balls than the matrix has places relates three values: the pages check it only when
  // the page is left, so that rows, columns and balls can be typed in any order.
  const int64_t cells = std::clamp<int64_t>(static_cast<int64_t>(pk->Rows) * pk->Columns, 1, TPackageCheck::MostPads);
  // Np out of range already gets Count's message, so only an in-range Np is tested against the
  // matrix.
  if (pk->Np >= 1 && pk->Np <= TPackageCheck::MostPads && pk->Np > cells) {
    // A grid of no rows or columns has no count of places worth saying.
    const int64_t places = static_cast<int64_t>(pk->Rows) * pk->Columns;
    const std::string grid = std::to_string(pk->Rows) + " rows x " + std::to_string(pk->Columns) + " columns";
    // For example, 9 x 9 with Np 82 gives "Np 82 (more than the 81 ball places of 9 rows x 9
    // columns)". With 0 rows the count of places is left out of the message.
    Check.Add({{"Np", &pk->Np}, {"Rows", &pk->Rows}, {"Columns", &pk->Columns}},
              "Np " + std::to_string(pk->Np) + " (more than the " +
                  (pk->Rows >= 1 && pk->Columns >= 1 ? std::to_string(places) + " " : std::string()) +
                  "ball places of " + grid + ")",
              std::to_string(pk->Np) + " balls do not fit " + grid);
  }
}

void TFootprintGenerator_BGA::Calculate() {
  // The copies the package page makes follow their source on every calculation.
  FootprintDef()->Pref = PackageDef()->Pitch;
  FootprintDef()->Nref = PackageDef()->Np;
  FootprintDef()->Height = PackageDef()->Amax;
  // None of the outline, name or description steps reads Xref, so the second pass gives the same
  // outlines from the same package values.
  CalculatePadGrid();
  CalculateAssembly();
  CalculateCourtyard();
  CalculateSilkscreen();
  CalculateFootprintName();
  CalculateDescription();
  // Pads come after the first pass, so an exception thrown by the first name or description step
  // leaves the pads uncalculated.
  CalculatePads();
  CalculateSilkscreen();
  CalculateAssembly();
  CalculateCourtyard();
  CalculateComponentBody();
  CalculateFootprintName();
  CalculateDescription();
  // Silkscreen is switched on again after every calculation.
  SetSilkscreenEnabled(true);
}

void TFootprintGenerator_BGA::CalculateFootprintName() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  // For example, prefix "BGA", plain grid, Np 81, pitch 1.00, 9 x 9, body 10 x 10 and Amax 1.2
  // give "BGA81C100P9X9_1000X1000X120"; a staggered grid adds "S" after the prefix. Each value is
  // passed to NameNumber already scaled by 100, with a label naming it.
  SetFootprintName(FormatPattern(
      "%s%s%dC%dP%dX%d_%dX%dX%d",
      {NamePrefix, FootprintDef()->GridType == bgaStaggeredGrid ? "S" : "", pk->Np,
       static_cast<long long>(NameNumber("The pitch", pk->Pitch * 100.0L)), pk->Rows, pk->Columns,
       static_cast<long long>(NameNumber("The body length", Mean(pk->Dmin, pk->Dmax) * 100.0L)),
       static_cast<long long>(NameNumber("The body width", Mean(pk->Emin, pk->Emax) * 100.0L)),
       static_cast<long long>(NameNumber("The height", pk->Amax * 100.0L))}));
}

void TFootprintGenerator_BGA::CalculateDescription() {
  if (!FootprintDef()->CalculateFootprintNameAndDescription) return;
  auto* pk = PackageDef();
  const long double d = Mean(pk->Dmin, pk->Dmax), e = Mean(pk->Emin, pk->Emax);
  // Checks the means, not the inputs, before formatting; for example, "BGA, 81-Leads, Body
  // 10.0x10.0mm,  Pitch 1.00mm".
  if (!std::isfinite(d) || !std::isfinite(e)) throw EFootprintBuildError("The body size is not a number");
  SetDescription(FormatPattern("%s%d%s%.1f%s%.1f%s%.2f%s",
                               {"BGA, ", FootprintDef()->Nref, "-Leads, Body ", d, "x", e, "mm,  Pitch ",
                                DescriptionNumber("The pitch", pk->Pitch), "mm"}));
}

// ---------------------------------------------------------------- ball matrix

void TFootprintGenerator_BGA::BuildBallMatrix() {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Negative counts act as zero, giving an empty matrix.
  const int32_t R = std::max(pk->Rows, 0), C = std::max(pk->Columns, 0);
  // Cleared first, so a matrix refused for size is left empty rather than stale.
  fp->BallMatrix.clear();
  // A matrix beyond any real package is not kept; the drawing refuses it.
  if (static_cast<int64_t>(R) * C > MaxMatrixCells) return;
  fp->BallMatrix.assign(R, std::vector<uint8_t>(C, 1));
  auto& m = fp->BallMatrix;
  // Clips both ranges to the matrix, so empty or partly outside ranges are harmless.
  auto fill = [&](int32_t r1, int32_t r2, int32_t c1, int32_t c2, uint8_t v) {
    for (int32_t r = std::max(r1, 0); r <= std::min(r2, R - 1); ++r)
      for (int32_t c = std::max(c1, 0); c <= std::min(c2, C - 1); ++c) m[r][c] = v;
  };
  // Only ever adds a ball, and ignores cells outside the matrix.
  auto set = [&](int64_t r, int64_t c) {
    if (r >= 0 && r < R && c >= 0 && c < C) m[r][c] = 1;
  };
  if (fp->MatrixType != bgaFullMatrix) {
    // The cavity is centred: R = 9 with cD = 3 gives rows 3..5. When R - cD is odd, one extra row
    // is removed; R = 10 with cD = 3 gives rows 3..6.
    const int32_t cD = std::clamp(pk->CavityD, 0, R), cE = std::clamp(pk->CavityE, 0, C);
    const int32_t top = (R - cD) / 2, bottom = R - 1 - (R - cD) / 2;
    const int32_t left = (C - cE) / 2, right = C - 1 - (C - cE) / 2;
    if (cD > 0 && cE > 0) fill(top, bottom, left, right, 0);
    if (fp->MatrixType == bgaThermallyEnhanced || fp->MatrixType == bgaSelectivelyDepopulated) {
      // The thermal array is at most the cavity size and is re-filled, centred, inside it; for
      // example, R = 9, cD = 5 and eD = 1 restore row 4.
      const int32_t eD = std::clamp(pk->CenterD, 0, cD), eE = std::clamp(pk->CenterE, 0, cE);
      if (eD > 0 || eE > 0) fill((R - eD) / 2, R - 1 - (R - eD) / 2, (C - eE) / 2, C - 1 - (C - eE) / 2, 1);
    }
    if (fp->MatrixType == bgaSelectivelyDepopulated) {
      const int32_t mD = std::clamp(pk->EdgeMidD, 0, cD);
      if (pk->EdgeMidD > 0)
        for (int32_t r = (R - mD) / 2; r <= R - 1 - (R - mD) / 2; ++r) set(r, left), set(r, right);
      const int32_t mE = std::clamp(pk->EdgeMidE, 0, cE);
      if (pk->EdgeMidE > 0)
        for (int32_t c = (C - mE) / 2; c <= C - 1 - (C - mE) / 2; ++c) set(top, c), set(bottom, c);
      const int32_t tD = std::clamp(pk->EdgeCorD, 0, cD);
      // Corner balls run inward from the cavity's top and bottom rows, along both side columns.
      if (pk->EdgeCorD > 0 && tD > 0)
        for (int64_t k = 1; k <= tD; ++k) {
          set(top - 1 + k, left), set(bottom + 1 - k, left);
          set(top - 1 + k, right), set(bottom + 1 - k, right);
        }
      const int32_t tE = std::clamp(pk->EdgeCorE, 0, cE);
      if (pk->EdgeCorE > 0 && tE > 0)
        for (int64_t k = 1; k <= tE; ++k) {
          set(top, left - 1 + k), set(top, right + 1 - k);
          set(bottom, left - 1 + k), set(bottom, right + 1 - k);
        }
    }
  }
  // Checkerboard: cells with r + c odd are cleared, so A1 at (0, 0) is kept.
  if (fp->GridType == bgaStaggeredGrid)
    for (int32_t r = 0; r < R; ++r)
      for (int32_t c = 0; c < C; ++c)
        if ((r + c) % 2 == 1) m[r][c] = 0;
}

int64_t TFootprintGenerator_BGA::BallCount() const {
  int64_t n = 0;
  for (const auto& row : FootprintDef()->BallMatrix)
    for (uint8_t v : row) n += v;
  return n;
}

std::string TFootprintGenerator_BGA::RowLabel(int64_t Row) {
  // Twenty letters, skipping I, O, Q, S, X and Z; a negative Row is labelled "A".
  static const char Letters[] = "ABCDEFGHJKLMNPRTUVWY";
  // Bijective base 20: 0 "A", 19 "Y", 20 "AA", 420 "AAA".
  std::string label;
  int64_t n = Row < 0 ? 0 : Row;
  do {
    label.insert(label.begin(), Letters[n % 20]);
    // Subtracting one makes the base bijective: Row 20 gives "A", then n = 0 gives a second "A",
    // so the label is "AA".
    n = n / 20 - 1;
  } while (n >= 0);
  return label;
}

// ---------------------------------------------------------------- build

void TFootprintGenerator_BGA::CheckMatrixCells(int64_t Rows, int64_t Columns) {
  // Computed in int64; negative counts give a non-positive product, which passes.
  if (Rows * Columns > MaxMatrixCells)
    throw EFootprintBuildError("A matrix of " + std::to_string(Rows) + " x " + std::to_string(Columns) +
                               " balls is too large for one footprint");
}

void TFootprintGenerator_BGA::DrawFootprint(TFootprintCanvas& Canvas) {
  auto* pk = PackageDef();
  auto* fp = FootprintDef();
  // Every coordinate goes through float before reaching the canvas.
  const auto f = [](long double v) { return static_cast<float>(v); };
  const float P = f(fp->Pref), X = f(fp->Xref), C1 = f(fp->C1), C2 = f(fp->C2);
  const int64_t R = pk->Rows, C = pk->Columns;
  const bool staggered = fp->GridType == bgaStaggeredGrid;
  // Both checks run before anything is drawn, on the counts and on the matrix as built.
  CheckMatrixCells(R, C);
  CheckPadCount(BallCount());
  CentreX = f(static_cast<long double>(C1) / 2);
  CentreY = f(-static_cast<long double>(C2) / 2);
  const long double cx = CentreX, cy = CentreY, p = P;
  // On a staggered grid the pads sit half a pitch apart on both axes. For C = 9 and p = 1, a plain
  // grid starts 4 left of centre, while a staggered grid starts 2 left of centre with 0.5 steps.
  const long double div = staggered ? 4.0L : 2.0L, step = staggered ? p / 2 : p;
  const long double x0 = cx - (C - 1) * p / div, y0 = cy + (R - 1) * p / div;

  // Pads: cells outside a matrix that was not rebuilt for these counts hold no ball.
  const auto& m = fp->BallMatrix;
  for (int64_t i = 0; i < R; ++i) {
    const std::string label = RowLabel(i);
    // The staggered stride visits exactly the r + c even cells that BuildBallMatrix keeps.
    for (int64_t j = staggered ? i % 2 : 0; j < C; j += staggered ? 2 : 1) {
      if (i >= static_cast<int64_t>(m.size()) || j >= static_cast<int64_t>(m[i].size()) || m[i][j] != 1) continue;
      // Pad name is the row label plus the 1-based column; row 1, column 3 gives "B3".
      Canvas.Pad(1, 1, f(x0 + j * step), f(y0 - i * step), X, X, 0.0f, label + std::to_string(j + 1), 0.0f);
    }
  }

  // Outline corners around the centre, with W across and L down, each narrowed to float first.
  const auto box = [&](double W, double L, long double& left, long double& right, long double& top,
                       long double& bottom) {
    left = cx - static_cast<long double>(f(W)) / 2, right = cx + static_cast<long double>(f(W)) / 2;
    top = cy + static_cast<long double>(f(L)) / 2, bottom = cy - static_cast<long double>(f(L)) / 2;
  };
  long double l, r, t, b;
  if (GetSilkscreenEnabled()) {
    const long double w = f(GetSilkscreenLineWidth());
    box(fp->R1ref, fp->R2ref, l, r, t, b);
    // Keep 0.3 mm between the pin-1 chamfer and ball A1.
    long double c = 1.0L;
    // Distance from the outline corner to the point (-0.5, 0.5), less half the line width and half
    // the land.
    const long double clearance = std::hypot(l + 0.5L, t - 0.5L) - w / 2 - static_cast<long double>(X) / 2;
    // The chamfer starts at 1 and shrinks by the shortfall over cos 45 degrees; a shortfall of 0.1
    // leaves about 0.859.
    if (clearance < 0.3L) c -= (0.3L - clearance) / std::cos(std::acos(-1.0L) / 4);
    const float W = f(w);
    Canvas.Track(33, f(l + c), f(t), f(l), f(t - c), W);
    Canvas.Rectangle(33, f(l), f(t), f(r), f(b), W);
    // Fills the corner triangle cut off by the chamfer.
    const TFloatPoint corner[3] = {{f(l + c), f(t)}, {f(l), f(t - c)}, {f(l), f(t)}};
    Canvas.Region(corner, 33);
    // A ring of radius 0.125 at y = 0, left of the outline by half the line width plus 0.3 plus
    // 0.25.
    Canvas.Arc(33, f(l - (w / 2 + 0.3L + 0.25L)), 0.0f, 0.125f, 0.0f, 360.0f, 0.25f);
  }
  if (GetAssemblyEnabled()) {
    box(fp->Aref, fp->Bref, l, r, t, b);
    Canvas.Rectangle(GetAssemblyLayer(), f(l), f(t), f(r), f(b), f(GetAssemblyLineWidth()));
  }
  if (GetCourtyardEnabled())
    PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, f(fp->V1ref), f(fp->V2ref),
                   f(GetCourtyardLineWidth()));
  if (GetComponentBodyEnabled())
    PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, f(GetComponentBodyWidth()),
                     f(GetComponentBodyLength()), f(pk->A1min), f(pk->Amax));
}

void TFootprintGenerator_BGA::BuildFootprint(const IPtr<IPCB_LibComponent>& Component) {
  DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
}

IPtr<IPCB_LibComponent> TFootprintGenerator_BGA::CreateLibraryComponent(const IPtr<IPCB_Library>& Library) {
  // Height is the Amax copy Calculate made.
  return BuildLibraryComponent(Library, FootprintDef()->Height);
}
