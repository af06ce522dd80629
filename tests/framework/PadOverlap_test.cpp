// Two overlapping pads as a family reads them (side by side, facing, at a corner) and the
// message that names what makes them overlap.
#include <gtest/gtest.h>

#include <cmath>

#include "PadOverlap.h"

namespace {

// Board units of a length in mm, as the pad check keeps them.
double U(double MM) { return std::round(MM / 0.0254 * 10000.0); }

struct TPadSpec {
  const char* Name;
  double X, Y, Width, Length, Rotation;  // mm
};

TPadOverlap Pair(const TPadSpec& A, const TPadSpec& B) {
  return TPadOverlap::Of(A.Name, U(A.X), U(A.Y), U(A.Width) / 2, U(A.Length) / 2, A.Rotation, B.Name, U(B.X), U(B.Y),
                         U(B.Width) / 2, U(B.Length) / 2, B.Rotation);
}

}  // namespace

// Lands are drawn with X across the lead and Y along it, turned 90 degrees in a column: the
// offset of the centres says whether two meet side by side or end to end, and the sizes they
// show go with it only where both lands have that size.
TEST(PadOverlap, KindAxisAndSizesOfTwoLands) {
  struct Case {
    const char* What;
    TPadSpec A, B;
    TPadOverlap::TKind Kind;
    bool AlongX;
    const char* Sizes;  // the cause's text with an input on each side
  } cases[] = {
      {"one column at a pitch of 1.27", {"1", 0, 0, 1.6, 2.1, 90}, {"2", 0, -1.27, 1.6, 2.1, 90},
       TPadOverlap::TKind::Row, false, "A 1 (pad width 1.6) against B 2 (pitch 1.27)"},
      {"a row along x", {"5", 1, -3, 0.6, 1.5, 0}, {"6", 1.5, -3, 0.6, 1.5, 0}, TPadOverlap::TKind::Row, true,
       "A 1 (pad width 0.6) against B 2 (pitch 0.5)"},
      {"two columns facing", {"1", 0, 0, 0.6, 2.5, 90}, {"8", 2.2, 0, 0.6, 2.5, 90}, TPadOverlap::TKind::Facing,
       true, "A 1 (pad length 2.5) against B 2 (row spacing 2.2)"},
      {"facing a little out of line (three leads)", {"1", 0, 0.95, 0.6, 1.2, 90}, {"3", 1.0, 0, 0.6, 1.2, 90},
       TPadOverlap::TKind::Facing, true, "A 1 (pad length 1.2) against B 2 (row spacing 1)"},
      {"a column's last land and a row's first", {"10", -5, -3, 0.3, 1.5, 90}, {"11", -4.2, -3.4, 0.3, 1.5, 0},
       TPadOverlap::TKind::Corner, true, "A 1 against B 2"},
      {"lands of two widths in one column", {"1", 0, 0, 0.6, 1.1, 90}, {"2", 0, -0.8, 1.1, 1.1, 90},
       TPadOverlap::TKind::Row, false, "A 1 against B 2"},
      // On one centre nothing places them apart: they meet end to end, along their length.
      {"two columns at a spacing of 0", {"1", 0, 0, 0.6, 2.3, 90}, {"16", 0, 0, 0.6, 2.3, 90},
       TPadOverlap::TKind::Facing, true, "A 1 (pad length 2.3) against B 2 (row spacing 0)"},
      {"two rows at a spacing of 0", {"12", -3.175, 0, 0.4, 1.95, 0}, {"44", -3.175, 0, 0.4, 1.95, 0},
       TPadOverlap::TKind::Facing, false, "A 1 (pad length 1.95) against B 2 (row spacing 0)"},
      {"a walked column's land four board units off", {"1", 0, -1.65, 0.45, 2.05, 90},
       {"80", 0, -1.65001, 0.45, 2.05, 90}, TPadOverlap::TKind::Facing, true,
       "A 1 (pad length 2.05) against B 2 (row spacing 0)"},
      {"a lead and a wider tab", {"2", 5.3, -2.28, 0.95, 1.9, 90}, {"4", 5.3, -2.28, 6.8, 1.9, 90},
       TPadOverlap::TKind::Facing, true, "A 1 (pad length 1.9) against B 2 (row spacing 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TPadOverlap o = Pair(c.A, c.B);
    EXPECT_EQ(o.Kind, c.Kind);
    EXPECT_EQ(o.AlongX, c.AlongX);
    EXPECT_EQ(o.OneCentre, c.A.X == c.B.X && std::fabs(c.A.Y - c.B.Y) < 0.0001);
    TOverlapCause cause(o);
    const double a = 1, b = 2;
    cause.Pads.Add("A", a);
    cause.Room.Add("B", b);
    EXPECT_EQ(cause.Text(), c.Sizes);
  }
}

// A size that only repeats the one input of its side is not said again; a side without inputs
// says its size; a field is named once however often it is added; no inputs, no text.
TEST(PadOverlap, TextNamesEachInputOnceWithTheSizesThatAddToIt) {
  const double bmin = 1.3, bmax = 1.4, pitch = 1.27;
  const int32_t pins = 40;
  TOverlapCause c;
  EXPECT_TRUE(c.Empty());
  EXPECT_EQ(c.Text(), "");
  c.Pads.Says("pad width", 1.6).Add("Bmin", bmin).Add("Bmax", bmax).Add("Bmin", bmin);
  c.Room.Says("pitch", 1.27);
  EXPECT_EQ(c.Text(), "Bmin 1.3 and Bmax 1.4 (pad width 1.6) against pitch 1.27");
  c.Room.Add("Pitch", pitch);
  EXPECT_EQ(c.Text(), "Bmin 1.3 and Bmax 1.4 (pad width 1.6) against Pitch 1.27");
  c.Pads.Unsaid().Add("NEref", pins);
  EXPECT_EQ(c.Text(), "Bmin 1.3, Bmax 1.4 and NEref 40 against Pitch 1.27");
  EXPECT_TRUE(c.Pads.Inputs[2].Count);
}

// Sizes come back from board units: a tenth of a micrometre is all they say.
TEST(PadOverlap, NumbersAsAMessageShowsThem) {
  struct Case {
    double Value;
    bool Count;
    const char* Text;
  } cases[] = {
      {1.27, false, "1.27"},     {1.2699999999, false, "1.27"}, {1.59999873, false, "1.6"},
      {-0.00001, false, "0"},    {0.00016, false, "0.0002"},    {12345.6789, false, "12345.6789"},
      {3000, false, "3000"},     {40, true, "40"},              {-3, true, "-3"},
  };
  for (const Case& c : cases) EXPECT_EQ(TOverlapCause::Number(c.Value, c.Count), c.Text) << c.Value;
}
