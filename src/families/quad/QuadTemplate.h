// What the quad families (QFP, BQFP, CQFP, PLCC) share: the walk that places four rows of pads
// counter-clockwise, the pad-count checks made before anything is drawn, and the small drawing
// helpers of their outlines.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "FamilyTemplate.h"
#include "PCBProcs.h"

// ---------------------------------------------------------------- pad walk

// Four pad rows walked counter-clockwise: left column (top to bottom), bottom row (left to
// right), right column (bottom to top), top row (right to left). Side order 0..3.
struct TQuadPadWalk {
  std::array<int64_t, 4> PerSide{};  // pads on the left, bottom, right and top side
  int64_t Total = 0;                 // pads of the whole walk (the package's lead count)
  int64_t FirstPin = 1;              // designator of the first pad (top of the left column)
  float CentreX = 0, CentreY = 0;
  float C1 = 0;  // centre distance of the left and right columns
  float C2 = 0;  // centre distance of the top and bottom rows
  float Pitch = 0;
  float PadX = 0, PadY = 0;
  uint8_t Shape = 1;
};

// Refuses a walk that would not place each of its Total designators exactly once: a count
// below one, a negative side, sides that do not add up to Total, more pads (Extra: the
// thermal land) than a footprint may hold.
void CheckQuadPadWalk(const TQuadPadWalk& Walk, int64_t Extra = 0);

// What sets a quad pattern's lands, for a family's ExplainOverlap. X: the left and right columns,
// which face each other along x; Y: the top and bottom rows. RowX and RowY: how long the rows
// running along x and along y are (their lead counts and the pitch).
struct TQuadOverlapInputs {
  TLeadRowInputs X, Y;
  std::function<void(TOverlapCause::TSide&)> RowX, RowY;
};
// Side by side and facing as ExplainLeadRows on the axis they meet on; two sides meeting at a
// corner: the row's length (its count and pitch, the two lands' sizes) against the spacing of
// the rows that cross it.
void ExplainQuadOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause, const TQuadOverlapInputs& Inputs);

// Refuses a lead count of a square package that its four equal sides cannot hold.
void CheckSquareLeadCount(int64_t Leads);

// Places the pads on layer 1 (rotation 90 on the columns, 0 on the rows, no hole); OnPin1 runs
// right after the pad with designator 1, with its centre.
void PlaceQuadPads(TFootprintCanvas& Canvas, const TQuadPadWalk& Walk,
                   const std::function<void(float X, float Y)>& OnPin1);

// The small dot beside pad 1 on the top overlay: 0.3 mm beyond the pad's upper edge at
// HalfExtent above the pad centre.
void PlacePin1Dot(TFootprintCanvas& Canvas, float PadX, float PadY, float HalfExtent);

// Single precision of an extended intermediate.
inline float F32(long double V) { return static_cast<float>(V); }

// Tolerances of one square package from its lead span D, lead length L and lead width B:
// CD = D range, CS = RMS of the D range and both L ranges, CB = B range.
struct TQuadTolerances {
  double CD, CS, CB;
};
TQuadTolerances QuadComponentTolerances(double Dmin, double Dmax, double Lmin, double Lmax, double Bmin, double Bmax);

// Heel spacing of one axis: Smin = Dmin - 2 Lmax, Smax = Smin + CS.
void QuadHeelSpacing(double Dmin, double Lmax, double CS, double& Smin, double& Smax);

// The wizard pages of a quad family, each title led by Family; the thermal pad page follows
// the pin page where the package has one.
std::vector<TFamilyPageList::TEntry> QuadPageEntries(const std::string& Family, bool WithThermalPad);

// Pin 1 of a square quad package is unambiguous for "S", and for "C" when each side (a
// quarter of Nref) has a centre lead.
inline bool SquareQuadPin1Unambiguous(const std::string& Pin1, int32_t Nref) {
  if (Pin1 == "S") return true;
  return Pin1 == "C" && (Nref / 4) % 2 != 0;
}

// The nominal body size (mean of D1min and D1max) to 0.01 mm: assembly outline and 3D body.
double QuadNominalBodySize(double D1min, double D1max);
