// The quad pad walk refuses what it cannot number, and the range check covers every drawing
// operation.
#include <gtest/gtest.h>

#include <functional>

#include "QuadTestSupport.h"

namespace {

// Builds a walk with the given per-side counts and lead total on fixed geometry: C1 and C2 of 10,
// a pitch of 1 and pads of 0.5 by 2. The positions checked below follow from these numbers.
TQuadPadWalk Walk(std::array<int64_t, 4> Sides, int64_t Total) {
  TQuadPadWalk w;
  w.PerSide = Sides;
  w.Total = Total;
  w.C1 = w.C2 = 10.0f;
  w.Pitch = 1.0f;
  w.PadX = 0.5f, w.PadY = 2.0f;
  return w;
}

// Each case must throw EFootprintBuildError with exactly its message. The last case totals
// 8000000000 and is reported in full, so the pad count is not cut to 32 bits before the 10000-pad
// limit is checked.
TEST(QuadPadWalk, RefusesWalksThatDoNotNumberEveryLeadOnce) {
  struct {
    std::array<int64_t, 4> Sides;
    int64_t Total;
    const char* Message;
  } cases[] = {
      {{0, 0, 0, 0}, 44, "The pad rows hold 0 pads but the package has 44 leads"},
      {{11, 11, 11, 11}, 45, "The pad rows hold 44 pads but the package has 45 leads"},
      {{11, 11, 11, 11}, 0, "The package has 0 leads; a footprint needs at least one"},
      {{-1, 1, 1, 1}, 2, "A pad row of -1 pads cannot be drawn"},
      {{2500, 2500, 2500, 2501}, 10001, "The footprint would have 10001 pads; at most 10000 pads fit one footprint"},
      {{2000000000LL * 4, 0, 0, 0}, 8000000000LL,
       "The footprint would have 8000000000 pads; at most 10000 pads fit one footprint"},
  };
  for (const auto& c : cases) {
    TQuadRecordingCanvas canvas;
    try {
      PlaceQuadPads(canvas, Walk(c.Sides, c.Total), nullptr);
      // ADD_FAILURE is used instead of FAIL so that the loop still reaches the empty-canvas check
      // and the remaining cases.
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const EFootprintBuildError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    // This runs whether or not the walk threw: a refused walk must not have drawn any pad before
    // refusing.
    EXPECT_TRUE(canvas.Rec.Items.empty());
  }
  // 4 × 2500 = 10000 pads sits exactly on the limit and passes. The same walk is refused once
  // CheckQuadPadWalk also receives 1.
  EXPECT_NO_THROW(CheckQuadPadWalk(Walk({2500, 2500, 2500, 2500}, 10000)));
  EXPECT_THROW(CheckQuadPadWalk(Walk({2500, 2500, 2500, 2500}, 10000), 1), EFootprintBuildError);
}

// Sides of 1, 2, 1 and 2 hold the 6 leads, and FirstPin 3 makes the numbering run 3 to 6 and then
// wrap to 1 and 2. The callback is called once, with pin 1's position.
TEST(QuadPadWalk, NumbersCounterClockwiseAndWrapsFromAnyFirstPin) {
  TQuadPadWalk w = Walk({1, 2, 1, 2}, 6);
  w.FirstPin = 3;
  TQuadRecordingCanvas canvas;
  float px = 0, py = 0;
  int calls = 0;
  // Keeps the last position passed and counts the calls.
  PlaceQuadPads(canvas, w, [&](float X, float Y) { px = X, py = Y, ++calls; });
  EXPECT_EQ(canvas.PadNames(), (std::vector<std::string>{"3", "4", "5", "6", "1", "2"}));
  EXPECT_EQ(calls, 1);
  // Pin 1 is the first pad of the top row, which runs from the right.
  EXPECT_FLOAT_EQ(px, 0.5f);
  EXPECT_FLOAT_EQ(py, 5.0f);
  // With C1 = C2 = 10 the rows sit at ±5. The bottom row's two pads at pitch 1 are centred, giving
  // -0.5 and 0.5. The left pad is turned 90 degrees; the bottom pads are not turned.
  const auto pads = canvas.Of("pad");
  EXPECT_EQ(pads[0].Rotation, 90.0f);
  EXPECT_EQ(pads[1].Rotation, 0.0f);
  EXPECT_FLOAT_EQ(pads[0].X, -5.0f);
  EXPECT_FLOAT_EQ(pads[0].Y, 0.0f);
  EXPECT_FLOAT_EQ(pads[1].X, -0.5f);
  EXPECT_FLOAT_EQ(pads[1].Y, -5.0f);
}

// A point at 1e9 mm lies beyond the board, so the whole polyline is refused even though its first
// point is at the origin.
TEST(QuadRangeCheck, PolylinePointsBeyondTheBoardAreRefused) {
  TBoardRangeCheck check;
  const TFloatPoint fine[2] = {{0, 0}, {10, 10}};
  EXPECT_NO_THROW(check.Polyline(fine, 0.2f, 33));
  const TFloatPoint far[2] = {{0, 0}, {1e9f, 0}};
  EXPECT_THROW(check.Polyline(far, 0.2f, 33), EFootprintBuildError);
}

// The board ends about 5454.6 mm from the origin.
TEST(BoardRangeCheck, EveryCoordinateOfTheNewOperationsIsChecked) {
  const TFloatPoint inside[3] = {{0, 0}, {5000, -5000}, {-5000, 0}};
  const TFloatPoint outside[3] = {{0, 0}, {5000, -6000}, {-5000, 0}};
  // The text cases treat the two characters backslash and n as a line break. Empty text passes
  // even at y 1e9, because it draws nothing.
  struct {
    const char* What;
    std::function<void(TFootprintCanvas&)> Draw;
    bool Fits;
  } cases[] = {
      {"region inside", [&](TFootprintCanvas& C) { C.Region(inside, 1); }, true},
      {"region corner outside", [&](TFootprintCanvas& C) { C.Region(outside, 1); }, false},
      {"fill inside", [](TFootprintCanvas& C) { C.Fill(33, -5000, 5000, 5000, -5000); }, true},
      {"fill first corner outside", [](TFootprintCanvas& C) { C.Fill(33, -6000, 0, 0, 0); }, false},
      {"fill last corner outside", [](TFootprintCanvas& C) { C.Fill(33, 0, 0, 0, -6000); }, false},
      {"text", [](TFootprintCanvas& C) { C.Text("Pin 1", 33, 0, -5450, 0.15f, 1.0f); }, true},
      {"text height", [](TFootprintCanvas& C) { C.Text("Pin 1", 33, 0, 0, 0.15f, 6000); }, false},
      {"text second line fits", [](TFootprintCanvas& C) { C.Text("a\\nb", 33, 0, -5452, 0.15f, 1); }, true},
      // The third line of the text lies 4.3 mm lower, beyond the board edge.
      {"text third line", [](TFootprintCanvas& C) { C.Text("a\\nb\\nc", 33, 0, -5452, 0.15f, 1); }, false},
      {"empty text draws nothing", [](TFootprintCanvas& C) { C.Text("", 33, 0, 1e9f, 0.15f, 1); }, true},
  };
  // A new check is made for each case, so nothing drawn in an earlier case counts toward a later
  // one.
  for (const auto& c : cases) {
    TBoardRangeCheck check;
    if (c.Fits)
      EXPECT_NO_THROW(c.Draw(check)) << c.What;
    else
      EXPECT_THROW(c.Draw(check), EFootprintBuildError) << c.What;
  }
}

// Pads and vias are counted separately on each check object. The 10000th of each passes and the
// 10001st throws; the via message names the count reached.
TEST(BoardRangeCheck, CountsPadsAndVias) {
  TBoardRangeCheck pads;
  for (int i = 0; i < 10000; ++i) pads.Pad(1, 1, 0, 0, 1, 1, 0, "1", 0);
  EXPECT_THROW(pads.Pad(1, 1, 0, 0, 1, 1, 0, "1", 0), EFootprintBuildError);
  TBoardRangeCheck vias;
  for (int i = 0; i < 10000; ++i) vias.Via(0, 1, 0, 0, 0.66f, 74, 0.33f);
  try {
    vias.Via(0, 1, 0, 0, 0.66f, 74, 0.33f);
    ADD_FAILURE() << "10001 vias accepted";
  } catch (const EFootprintBuildError& e) {
    EXPECT_STREQ(e.what(), "The thermal pad would have 10001 vias; at most 10000 vias fit one footprint");
  }
}

}  // namespace
