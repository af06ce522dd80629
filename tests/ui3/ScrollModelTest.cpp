/*
 * Checks the integer MulDiv helper and the scroll-bar model that turns a range, a page and a
 * client size into positions, scroll targets, part rectangles and drag results. Each test builds a
 * fresh TXPScrollModel, sets it up with SetParams, SetPageSize and SetClientSize, and then reads
 * the fields and methods derived from those values. The tests call ThumbRect before reading
 * ThumbSize or calling DragPosition. The last test covers the up-down halves and
 * AutoScrollInterval.
 */
#include <gtest/gtest.h>

#include <vector>

#include "XPScrollModel.h"
#include "vcl/MulDiv.h"

using namespace ui;

TEST(MulDiv, RoundsHalvesAwayFromZeroAndNeverDividesByZero) {
  struct Case { int a, b, c, r; };
  // Worked cases: 10*10/3 = 33.3 gives 33, and 5*1/2 = 2.5 gives 3, with the sign following the
  // operands. A zero divisor gives -1. 2147483647*2/2 comes back whole, so the product is held
  // wider than int. 2147483647*2/1 does not fit in an int and gives -1.
  const std::vector<Case> cases = {
      {10, 10, 3, 33},  {5, 1, 2, 3},     {-5, 1, 2, -3},  {5, -1, 2, -3}, {-5, -1, 2, 3},
      {7, 1, 0, -1},    {0, 5, 0, -1},    {1, 1, 3, 0},    {2, 1, 3, 1},
      {2147483647, 2, 2, 2147483647},     {2147483647, 2, 1, -1},  // the result must fit
      {-2147483647 - 1, 1, 1, -2147483647 - 1},
  };
  // The streamed operands show which case failed.
  for (const auto& c : cases) EXPECT_EQ(vcl::MulDiv(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}

TEST(ScrollModel, RangeAndPageRules) {
  TXPScrollModel m;
  EXPECT_TRUE(m.SetParams(500, 0, 100));
  // MaxPosition is Max - PageSize + 1, so with no page it is 100 - 0 + 1 = 101, and 500 clamps to
  // that.
  EXPECT_EQ(m.Position, 101);  // no page: positions up to Max + 1
  m.SetPageSize(10);
  // 100 - 10 + 1 = 91.
  EXPECT_EQ(m.MaxPosition, 91);
  EXPECT_EQ(m.Position, 101);  // the page writer does not clamp the position
  // SetParams clamps again, so the stored 101 drops to 91.
  EXPECT_TRUE(m.SetParams(500, 0, 100));
  EXPECT_EQ(m.Position, 91);
  // The rejected call returns false and leaves Min at 0.
  EXPECT_FALSE(m.SetParams(5, 10, 9));  // Max below Min changes nothing
  EXPECT_EQ(m.Min, 0);
  EXPECT_TRUE(m.SetPageSize(1000));
  // A page longer than the range is cut to Max - Min + 1 = 101, and the call still reports a
  // change.
  EXPECT_EQ(m.PageSize, 101);
  EXPECT_EQ(m.Position, 91);
}

TEST(ScrollModel, ScrollCodes) {
  TXPScrollModel m;
  m.SetPageSize(10);
  m.LargeChange = 10;
  m.SmallChange = 3;
  m.SetParams(50, 0, 100);
  // Line steps use SmallChange (50 ± 3), page steps use LargeChange (50 ± 10), Top goes to Min and
  // Bottom goes to MaxPosition; scTrack keeps the current position.
  EXPECT_EQ(m.ScrollTarget(scLineUp), 47);
  EXPECT_EQ(m.ScrollTarget(scLineDown), 53);
  EXPECT_EQ(m.ScrollTarget(scPageUp), 40);
  EXPECT_EQ(m.ScrollTarget(scPageDown), 60);
  EXPECT_EQ(m.ScrollTarget(scTop), 0);
  EXPECT_EQ(m.ScrollTarget(scBottom), 91);
  EXPECT_EQ(m.ScrollTarget(scTrack), 50);
  m.SetParams(1, 0, 100);
  // 1 - 10 clamps to Min.
  EXPECT_EQ(m.ScrollTarget(scPageUp), 0);
}

TEST(ScrollModel, ArrowsOfAShortVerticalBarShareTheHeight) {
  TXPScrollModel m;
  m.Kind = sbVertical;
  // A bar 20 long is shorter than two 17-pixel arrows, so each arrow gets half the length: 10.
  m.SetClientSize(17, 20);
  EXPECT_EQ(m.ArrowSize, 10);
  EXPECT_EQ(m.FirstArrowRect(), (vcl::TRect{0, 0, 17, 10}));
  EXPECT_EQ(m.SecondArrowRect(), (vcl::TRect{0, 10, 17, 20}));
  m.SetClientSize(17, 200);
  // On a long bar the arrow is square, as long as the bar is thick.
  EXPECT_EQ(m.ArrowSize, 17);
}

TEST(ScrollModel, ThumbGeometryAndDrag) {
  TXPScrollModel m;
  // Track = 217 - 2*17 = 183.
  m.SetClientSize(217, 17);  // horizontal, L = 217, A = 17: track of 183
  m.SetPageSize(10);
  m.SetParams(0, 0, 99);  // 100 values, page 10: max position 90
  vcl::TRect t = m.ThumbRect();
  // 10*183/100 = 18.3, which rounds to 18.
  EXPECT_EQ(m.ThumbSize, vcl::MulDiv(10, 183, 100));
  // At position 0 the thumb starts where the first arrow ends.
  EXPECT_EQ(t.Left, 17);
  m.SetParams(90, 0, 99);
  t = m.ThumbRect();
  // At MaxPosition 90 the thumb ends where the second arrow begins, at 200, so its left edge is
  // 182 and x = 30 falls in the track before it.
  EXPECT_EQ(t.Right, 217 - 17);
  EXPECT_EQ(m.PartAt({5, 5}), spFirstArrow);
  EXPECT_EQ(m.PartAt({210, 5}), spSecondArrow);
  EXPECT_EQ(m.PartAt({30, 5}), spTrackBefore);
  EXPECT_EQ(m.PartAt({(t.Left + t.Right) / 2, 5}), spThumb);
  // Grabbing the thumb and moving the pointer back to the track's start gives Min.
  int grab = m.GrabOffset(t.Left + 3);
  // The pointer at 20, less the 3-pixel grab, puts the thumb left edge at 17, the start of the
  // track, which gives Min.
  EXPECT_EQ(m.DragPosition(20, grab), 0);
  EXPECT_EQ(m.DragPosition(t.Left + 3, grab), 90);
  // A thumb as long as the track leaves nothing to drag: Min.
  TXPScrollModel full;
  // 34 pixels hold just the two 17-pixel arrows, so no track is left.
  full.SetClientSize(34, 17);
  full.SetPageSize(101);
  // Called for its effect on the thumb state that DragPosition reads.
  full.ThumbRect();
  EXPECT_EQ(full.DragPosition(10, 0), 0);
}

TEST(UpDownGeometry, Halves) {
  TXPUpDownGeometry h;
  // The default geometry is 32 wide and 16 high, split into two 16-pixel halves side by side.
  EXPECT_EQ(h.FirstHalf(), (vcl::TRect{0, 0, 16, 16}));
  EXPECT_EQ(h.SecondHalf(), (vcl::TRect{16, 0, 32, 16}));
  TXPUpDownGeometry v{true, 16, 33};
  EXPECT_EQ(v.FirstHalf(), (vcl::TRect{0, 0, 16, 16}));
  // An odd height of 33 leaves row 16 in neither half.
  EXPECT_EQ(v.SecondHalf(), (vcl::TRect{0, 17, 16, 33}));
  // Larger arguments give shorter intervals: 25 above 100, 75 at 100 and 300 at 50.
  EXPECT_EQ(AutoScrollInterval(101), 25u);
  EXPECT_EQ(AutoScrollInterval(100), 75u);
  EXPECT_EQ(AutoScrollInterval(50), 300u);
}
