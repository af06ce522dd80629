/*
 * Shared quad helpers: the check of a pad walk, the counter-clockwise placing of four pad rows
 * with wrapping designators, the explanation of corner overlaps, and small formulas for
 * tolerances, heel spacing, the page list and body size. PlaceQuadPads calls CheckQuadPadWalk
 * itself, so a malformed walk throws before any pad reaches the canvas. Intermediates are computed
 * in long double and narrowed to float with F32 wherever a coordinate goes to the canvas.
 */
#include "QuadTemplate.h"

#include <cmath>
#include <string>

#include "PatternMath.h"

// The checks run in order: the total, then each side's sign and count, then the sum of the sides,
// then the total with Extra.
void CheckQuadPadWalk(const TQuadPadWalk& Walk, int64_t Extra) {
  if (Walk.Total < 1)
    throw EFootprintBuildError("The package has " + std::to_string(Walk.Total) + " leads; a footprint needs at least one");
  int64_t sum = 0;
  for (int64_t n : Walk.PerSide) {
    if (n < 0) throw EFootprintBuildError("A pad row of " + std::to_string(n) + " pads cannot be drawn");
    // Each side is checked on its own first, so the sum cannot overflow.
    CheckPadCount(n);
    sum += n;
  }
  // Without this rule a sum below Total would send PlaceQuadPads' loop round the sides again,
  // repeating designators, or round forever when every side holds zero pads.
  if (sum != Walk.Total)
    throw EFootprintBuildError("The pad rows hold " + std::to_string(sum) + " pads but the package has " +
                               std::to_string(Walk.Total) + " leads");
  // Extra adds pads outside the walk, such as a thermal land, so the whole footprint's count is
  // checked and not only the perimeter.
  CheckPadCount(Walk.Total + Extra);
}

void ExplainQuadOverlap(const TPadOverlap& O, TOverlapCause& C, const TQuadOverlapInputs& In) {
  // The axis inputs follow the overlap's direction; anything but a corner is explained as facing
  // or side-by-side lead rows on that axis.
  const TLeadRowInputs& axis = O.AlongX ? In.X : In.Y;
  if (O.Kind != TPadOverlap::TKind::Corner) return ExplainLeadRows(O, C, axis);
  // The row running along the axis reaches as far as its lands and its end land's width; the
  // land of the crossing row stands in by its length.
  const auto& row = O.AlongX ? In.RowX : In.RowY;
  // Every input is an optional function; an empty one adds nothing to the cause.
  if (row) row(C.Pads);
  for (const TPadOverlap::TPad* P : {&O.First, &O.Second}) {
    // A pad adds Width when its width lies along the overlap's axis, and Length otherwise.
    const auto& size = P->WidthAlongX() == O.AlongX ? axis.Width : axis.Length;
    if (size) size(C.Pads);
  }
  if (axis.Spacing) axis.Spacing(C.Room);
}

// Example: 44 passes with 11 leads a side, while 42 (not a multiple of 4) and 0 (below 4) throw.
void CheckSquareLeadCount(int64_t Leads) {
  if (Leads < 4 || Leads % 4 != 0)
    throw EFootprintBuildError("The lead count " + std::to_string(Leads) +
                               " cannot be drawn: the four sides need the same number of leads, at least one each");
}

void PlaceQuadPads(TFootprintCanvas& Canvas, const TQuadPadWalk& Walk,
                   const std::function<void(float X, float Y)>& OnPin1) {
  CheckQuadPadWalk(Walk);
  const long double cx = Walk.CentreX, cy = Walk.CentreY, e = Walk.Pitch;
  int64_t placed = 0;
  // FirstPin is wrapped into 1..Total, including zero or negative values: FirstPin 0 with Total 44
  // gives ((-1 % 44) + 44) % 44 + 1 = 44, and FirstPin 45 gives 1.
  int64_t pin = ((Walk.FirstPin - 1) % Walk.Total + Walk.Total) % Walk.Total + 1;
  int side = 0;
  // The loop ends because the sides add up to Total and Total is at least 1; a side with zero pads
  // is passed over.
  while (placed < Walk.Total) {
    const long double n = static_cast<long double>(Walk.PerSide[side]);
    float x = 0, y = 0;
    switch (side) {
      // Each side's start lies one pitch before its first pad, at (n + 1)/2 pitches from the
      // centre. Example: n = 11 and pitch 0.5 start the left column 3.0 above cy, so its first pad
      // sits at 2.5.
      case 0: x = F32(cx - Walk.C1 / 2.0L), y = F32(cy + (n + 1) * e / 2.0L); break;
      case 1: x = F32(cx - (n + 1) * e / 2.0L), y = F32(cy - Walk.C2 / 2.0L); break;
      case 2: x = F32(cx + Walk.C1 / 2.0L), y = F32(cy - (n + 1) * e / 2.0L); break;
      default: x = F32(cx + (n + 1) * e / 2.0L), y = F32(cy + Walk.C2 / 2.0L); break;
    }
    const float rotation = (side == 0 || side == 2) ? 90.0f : 0.0f;
    for (int64_t k = 0; k < Walk.PerSide[side]; ++k) {
      // The running point moves one pitch before each pad, in single precision.
      switch (side) {
        case 0: y = F32(y - e); break;
        case 1: x = F32(x + e); break;
        case 2: y = F32(y + e); break;
        default: x = F32(x - e); break;
      }
      Canvas.Pad(Walk.Shape, 1, x, y, Walk.PadX, Walk.PadY, rotation, std::to_string(pin), 0.0f);
      if (pin == 1 && OnPin1) OnPin1(x, y);
      ++placed;
      // Designators wrap from Total back to 1, so a walk begun at FirstPin k numbers k..Total,
      // then 1..k-1, and pin 1 is met exactly once.
      if (++pin > Walk.Total) pin -= Walk.Total;
    }
    side = (side + 1) % 4;
  }
}

void PlacePin1Dot(TFootprintCanvas& Canvas, float PadX, float PadY, float HalfExtent) {
  // The ring's radius 0.125 plus half its 0.25 width reaches 0.25 from its centre, so a centre 0.3
  // + 0.25 beyond the pad edge leaves a 0.3 mm gap.
  Canvas.Arc(33, PadX, F32(PadY + static_cast<long double>(HalfExtent) + 0.3L + 0.125L + 0.125L), 0.125f, 0.0f,
             360.0f, 0.25f);
}

TQuadTolerances QuadComponentTolerances(double Dmin, double Dmax, double Lmin, double Lmax, double Bmin, double Bmax) {
  // CS = sqrt(d² + 2l²): a D range of 0.4 and an L range of 0.3 give sqrt(0.16 + 0.18) ≈ 0.583.
  const long double d = static_cast<long double>(Dmax) - Dmin;
  const long double l = static_cast<long double>(Lmax) - Lmin;
  TQuadTolerances t;
  t.CD = static_cast<double>(d);
  t.CS = static_cast<double>(std::sqrt(d * d + 2.0L * (l * l)));
  t.CB = static_cast<double>(static_cast<long double>(Bmax) - Bmin);
  return t;
}

void QuadHeelSpacing(double Dmin, double Lmax, double CS, double& Smin, double& Smax) {
  // Example: Dmin 16.8, Lmax 0.75 and CS 0.58 give Smin 15.3 and Smax 15.88; Smax is built on Smin
  // after it is narrowed to double.
  Smin = static_cast<double>(Dmin - 2.0L * Lmax);
  Smax = static_cast<double>(static_cast<long double>(Smin) + CS);
}

std::vector<TFamilyPageList::TEntry> QuadPageEntries(const std::string& Family, bool WithThermalPad) {
  // The same closing text ends the descriptions of the four calculated pages.
  const std::string more = PageDescriptionBreak + "You can review and modify them here.";
  std::vector<TFamilyPageList::TEntry> entries = {
      {Family + " Package Overall Dimensions", "Enter the required package values."},
      {Family + " Package Pin Dimensions", "Enter the required package values."},
  };
  // Without a thermal pad the list holds ten entries; with one it holds eleven.
  if (WithThermalPad) entries.push_back({Family + " Package Thermal Pad Dimensions", "Enter the required thermal pad values."});
  entries.insert(
      entries.end(),
      {
          {Family + " Package Heel Spacing", "Enter the heel spacing values."},
          {Family + " Solder Fillets", "Enter the required fillet values."},
          {Family + " Component Tolerances", "Enter the required package values."},
          {Family + " IPC Tolerances", "Enter the required tolerance values."},
          {Family + " Footprint Dimensions",
           "The footprint dimensions can now be inferred from the package dimensions. " + more},
          {Family + " Silkscreen Dimensions",
           "The silkscreen dimensions can now be inferred from the package dimensions. " + more},
          {Family + " Courtyard, Assembly and Component Body Information",
           "The mechanical dimensions can now be inferred from the package dimensions. " + more},
          {Family + " Footprint Description",
           "The footprint values can now be inferred from the package dimensions. " + more},
      });
  return entries;
}

double QuadNominalBodySize(double D1min, double D1max) {
  // The mean is rounded to the nearest 0.01 step: D1min 9.8 and D1max 10.2 give 10.00.
  return static_cast<double>(NearestStep((static_cast<long double>(D1min) + D1max) / 2.0L, 0.01L));
}
