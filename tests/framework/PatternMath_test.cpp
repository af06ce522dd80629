// Rounding helpers, the name formatter, value text and the small footprint utilities.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "FootprintUtilities.h"
#include "PatternMath.h"
#include "Rt_Patternsmith.h"

namespace {

// The last case is an exact tie only if long double keeps the 0.5 at 1e18, which the expected
// values 1e18 and 1e18 + 1 require.
TEST(Rounding, HalfEvenAndHalfAwayOnExactTies) {
  struct Case {
    long double x, even, away;
  } cases[] = {{0.5L, 0, 1},   {1.5L, 2, 2},   {2.5L, 2, 3},     {-0.5L, 0, -1},  {-1.5L, -2, -2},
               {-2.5L, -2, -3}, {2.4999L, 2, 2}, {2.5001L, 3, 3}, {7.0L, 7, 7},    {1e18L + 0.5L, 1e18L, 1e18L + 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.x), c.even) << static_cast<double>(c.x);
    EXPECT_EQ(RoundHalfAway(c.x), c.away) << static_cast<double>(c.x);
  }
  // The ToInt forms return integers, and a value beyond the int64 range, like 1e30, raises
  // range_error.
  EXPECT_EQ(RoundHalfEvenToInt(4.5L), 4);
  EXPECT_EQ(RoundHalfAwayToInt(-4.5L), -5);
  EXPECT_THROW(RoundHalfEvenToInt(1e30L), std::range_error);
}

// RoundHalfEven takes the unit's own rounding while it rounds to the nearest; the result,
// zero's sign included, must be that of floor and the halfway test in every rounding mode.
TEST(Rounding, HalfEvenAgreesWithFloorInEveryMode) {
  // The reference takes floor plus the fraction, and an exact half goes to the even floor. So -2.5
  // has floor -3 and fmod -1, giving -2. For -0.3 it gives fl + 1 = +0, so RoundHalfEven must not
  // return -0 there, while -0.0 itself stays -0.
  auto reference = [](long double x) -> long double {
    if (!std::isfinite(x)) return x;
    const long double fl = std::floor(x), d = x - fl;
    if (d < 0.5L) return fl;
    if (d > 0.5L) return fl + 1;
    return std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
  };
  // Values near 2^62 and 2^63 sit where halves stop being representable and where the int64
  // conversion overflows.
  std::vector<long double> values = {0.0L, -0.0L, 0.3L, -0.3L, 0.5L, -0.5L, 0.7L, -0.7L, 1e-4000L, -1e-4000L,
                                     0x1p63L, -0x1p63L, 0x1p63L - 0.5L, 0x1p62L + 0.5L, -(0x1p62L + 0.5L), 1e30L,
                                     -1e30L, INFINITY, -INFINITY};
  // i / 8 covers multiples of 0.125 in [-500, 500], including every .5 tie. Neighbours one step
  // either side must round away from the tie, and i * 0.05 / 0.05 gives the near-integer quotients
  // that the step helpers produce.
  for (int i = -4000; i <= 4000; ++i) {
    const long double v = i / 8.0L;
    values.push_back(v);
    values.push_back(std::nextafter(v, 1e9L));
    values.push_back(std::nextafter(v, -1e9L));
    values.push_back(static_cast<long double>(i * 0.05) / 0.05L);  // the steps' quotients
  }
  // The rounding mode is global, so the caller's mode is saved and put back after the loop.
  const int saved = std::fegetround();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (long double v : values) {
      const long double got = RoundHalfEven(v), want = reference(v);
      EXPECT_TRUE(got == want && std::signbit(got) == std::signbit(want))
          << static_cast<double>(v) << " in mode " << mode << ": " << static_cast<double>(got);
      // The int64 conversion is checked only below 2^62, well inside the range. Exactly 2^63 must
      // raise in every mode.
      if (std::fabs(v) < 0x1p62L) {
        EXPECT_EQ(RoundHalfEvenToInt(v), static_cast<int64_t>(want)) << static_cast<double>(v) << " mode " << mode;
      }
    }
    EXPECT_THROW(RoundHalfEvenToInt(0x1p63L), std::range_error);
  }
  std::fesetround(saved);
  // NaN passes through RoundHalfEven unchanged.
  EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

TEST(Rounding, StepsWithBinaryTies) {
  // 0.125 / 0.25 and 0.375 / 0.25 are exact halves.
  EXPECT_EQ(NearestStep(0.125L, 0.25L), 0.0L);
  EXPECT_EQ(NearestStep(0.375L, 0.25L), 0.5L);
  EXPECT_EQ(AwayStep(0.125L, 0.25L), 0.25L);
  EXPECT_EQ(AwayStep(-0.125L, 0.25L), -0.25L);
  // UpStep and DownStep round away from zero by sign, but a value already on a step, like 0.5,
  // stays put.
  EXPECT_EQ(UpStep(0.26L, 0.25L), 0.5L);
  EXPECT_EQ(DownStep(-0.26L, 0.25L), -0.5L);
  EXPECT_EQ(UpStep(0.5L, 0.25L), 0.5L);
  // Stored doubles rounded on decimal grids, as the families store them.
  EXPECT_EQ(static_cast<double>(NearestStep(1.234, 0.05L)), 1.25);
  EXPECT_EQ(static_cast<double>(NearestStep(6.0 + 0.5, 1.0L)), 6.0);
}

TEST(Rounding, MultiplesWorkOnTheStoredValue) {
  // The double nearest 4.2 lies just above it: up to the next tenth.
  EXPECT_EQ(static_cast<double>(RoundUpToMultiple(4.2, 0.1L)), 4.3);
  // 1.01 / 0.05 = 20.2 rounds up to 21 steps, or 1.05. 1.04 / 0.05 = 20.8 rounds down to 20, or
  // 1.0.
  EXPECT_EQ(static_cast<double>(RoundUpToMultiple(1.01, 0.05L)), 1.05);
  EXPECT_EQ(static_cast<double>(RoundDownToMultiple(1.04, 0.05L)), 1.0);
}

// True binary ties round away from zero, so 0.125 to two decimals gives 0.13. -0.001 rounds to
// zero and prints without its minus sign.
TEST(Formatter, FixedNotationTiesAwayFromZero) {
  struct Case {
    long double v;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125L, 2, "0.13"}, {0.375L, 2, "0.38"}, {-0.125L, 2, "-0.13"}, {3.25L, 1, "3.3"},
      {0.5L, 0, "1"},      {1.5L, 0, "2"},      {2.5L, 0, "3"},       {-2.5L, 0, "-3"},
      {0.0625L, 3, "0.063"},
      // Not ties: the stored doubles lie below or above the decimal half.
      {2.675, 2, "2.67"},  {1.005, 2, "1.00"},  {4.45, 1, "4.5"},     {3.35, 1, "3.4"},
      {4.9, 1, "4.9"},     {1.27, 2, "1.27"},   {7.0L, 1, "7.0"},     {12.0L, 0, "12"},
      {-0.001L, 2, "0.00"}, {0.0L, 2, "0.00"},  {1234567.891L, 2, "1234567.89"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.v, c.decimals), c.text) << static_cast<double>(c.v);
  // NaN cannot be formatted and raises invalid_argument.
  EXPECT_THROW(FormatFixed(NAN, 2), std::invalid_argument);
}

// FormatFixed decides most roundings without the full decimal expansion; it must give the
// text of the exact formatter for every value and every number of decimals.
TEST(Formatter, QuickRoundingGivesTheExactText) {
  // Each value is added with both signs, because ties round away from zero on either side.
  std::vector<long double> values;
  auto both = [&](long double v) {
    values.push_back(v);
    values.push_back(-v);
  };
  // Decimal grids the families store (doubles and floats), and binary ties of every depth.
  for (int i = 0; i <= 20000; ++i) {
    both(static_cast<long double>(i / 1000.0));
    both(static_cast<long double>(static_cast<float>(i / 100.0)));
    both(static_cast<long double>(i) / 64.0L);
    both(static_cast<long double>(i) + 0.5L);
  }
  // Powers of two from 2^-70 to 2^66 and sums near 0.5, 1.5 and 2.5 put binary ties at every
  // depth, with their one-step neighbours.
  for (int e = -70; e <= 66; ++e) {
    const long double p = std::ldexp(1.0L, e);
    for (long double v : {p, 3 * p, 5 * p, 0.5L + p, 1.5L + p, 2.5L - p}) {
      both(v);
      both(std::nextafter(v, 0.0L));
      both(std::nextafter(v, 1e30L));
    }
  }
  // Decimal halves at every precision and their neighbours: ties in decimal, near ties in binary.
  for (int d = 0; d <= 18; ++d) {
    for (long double m : {0.5L, 1.5L, 2.5L, 12.5L, 999.5L, 123456.5L}) {
      const long double v = m / std::pow(10.0L, d);
      both(v);
      both(static_cast<long double>(static_cast<double>(v)));
      both(std::nextafter(v, 0.0L));
      both(std::nextafter(v, 1e30L));
    }
  }
  // Large, tiny and at the ends of the quick way (products near 2^63).
  for (long double v : {1e17L, 9.2e17L, 9.2e18L, 9.3e18L, 1e19L, 1e30L, 1e300L, 1e-5L, 1e-19L, 1e-30L, 1e-300L,
                        0.0L, -0.0L, 4.9e-4932L, 1.797e308L})
    both(v);
  // Pseudo-random bit patterns over a wide range of magnitudes.
  uint64_t x = 0x9E3779B97F4A7C15ULL;
  // A xorshift generator with a fixed seed, so runs repeat. x >> 11 keeps 53 bits, and dividing by
  // 2^53 gives [0, 1). It is then scaled by 2^-40 up to 2^49.
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const long double m = static_cast<long double>(x >> 11) / 9007199254740992.0L;  // [0, 1)
    both(std::ldexp(m, static_cast<int>(x % 90) - 40));
  }
  // ASSERT stops at the first mismatch, so one bad value does not flood the output.
  for (long double v : values)
    for (int d = 0; d <= 18; ++d)
      ASSERT_EQ(FormatFixed(v, d), FormatFixedExact(v, d)) << static_cast<double>(v) << " with " << d;
  // Decimals out of range are clamped alike.
  for (int d : {-3, 19, 40}) EXPECT_EQ(FormatFixed(2.675L, d), FormatFixedExact(2.675L, d));
}

// FormatPattern follows printf for %s, %d, %.Nf, %f and %%. %.1f of 0.25 gives 0.3, matching
// FormatFixed's ties away from zero, and plain %f shows six decimals. Unknown conversions, too few
// arguments, type mismatches, a precision with no digits and a lone trailing % all raise
// invalid_argument.
TEST(Formatter, NameAndDescriptionPatterns) {
  EXPECT_EQ(FormatPattern("%s%dP%dX%d%s-%d", {"SOIC", 127, 600, 175, "_HS", 8}), "SOIC127P600X175_HS-8");
  EXPECT_EQ(FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                          {"SOIC", 8, 4.9, 3.9, 1.27, "IPC Medium Density"}),
            "SOIC, 8-Leads, Body 4.9x3.9mm (max), Pitch 1.27mm, IPC Medium Density");
  EXPECT_EQ(FormatPattern("%.1f%% %f", {0.25L, 1.0}), "0.3% 1.000000");
  EXPECT_THROW(FormatPattern("%x", {1}), std::invalid_argument);
  EXPECT_THROW(FormatPattern("%d %d", {1}), std::invalid_argument);
  EXPECT_THROW(FormatPattern("%d", {1.5}), std::invalid_argument);
  EXPECT_THROW(FormatPattern("%s", {2}), std::invalid_argument);
  EXPECT_THROW(FormatPattern("%.f", {2.0}), std::invalid_argument);
  EXPECT_THROW(FormatPattern("50%", {}), std::invalid_argument);
}

// A mm or mil suffix in any case overrides the unit, and a bare number takes the given unit, so 50
// mil is 50 * 0.0254 = 1.27 mm. Results compare at five decimals: 1.234567 gives 1.23457 and
// 0.000001 gives 0.
TEST(ValueText, ParseUnitValue) {
  struct Case {
    const char* text;
    TUnit units;
    double mm;
  } cases[] = {
      {"1.27mm", eMetric, 1.27}, {"1.27MM", eImperial, 1.27}, {"1.27", eMetric, 1.27},
      {"50mil", eMetric, 1.27},  {"50", eImperial, 1.27},     {"25mil", eMetric, 0.635},
      {"-1.5", eMetric, -1.5},   {"+.5mm", eMetric, 0.5},     {"2.", eMetric, 2.0},
      {"1e1", eMetric, 10.0},    {"0.000001", eMetric, 0.0},  {"1.234567", eMetric, 1.23457},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseUnitValue(c.text, c.units), c.mm) << c.text;
}

// Commas, inner spaces, inf, nan, hex, an exponent overflow and values out of range all raise.
// 999999 mil is about 25400 mm, and 6000 mm is also over the limit. The message quotes the text as
// typed.
TEST(ValueText, ParseUnitValueRejectsWithTheTextAsTyped) {
  const char* bad[] = {"1,27", "1.27 mm", "abc", "", "mm", "inf", "nan", "0x10", "1e5000", "6000", "--1",
                       "1.2.3", " ", "1e", "-6000mm", "999999mil"};
  for (const char* t : bad) {
    try {
      ParseUnitValue(t, eMetric);
      ADD_FAILURE() << t;
    } catch (const EInvalidValue& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid String Value \"") + t + "\"");
    }
  }
  // A text too long to say whole is said by its start and its length.
  const std::string along(300, 'x');
  // Only the first 200 characters are quoted, followed by the full length.
  try {
    ParseUnitValue(along, eMetric);
    ADD_FAILURE() << "300 letters read";
  } catch (const EInvalidValue& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid String Value \"" + along.substr(0, 200) + "...\" (300 characters)");
  }
}

// 1.27 mm in imperial shows as 50mil, and 1.0000001 snaps to the grid as 1mm. 1e6 mm is outside
// the coordinate range and raises ECoordRangeError.
TEST(ValueText, FormatUnitValueShowsTheBoardGrid) {
  struct Case {
    TUnit units;
    double value;
    const char* text;
  } cases[] = {{eMetric, 1.27, "1.27mm"}, {eMetric, 0.1, "0.1mm"}, {eMetric, 11, "11mm"},
               {eMetric, 0.6, "0.6mm"},   {eMetric, 0, "0mm"},    {eImperial, 1.27, "50mil"},
               {eMetric, 1.0000001, "1mm"}, {eMetric, -0.635, "-0.635mm"}};
  for (const auto& c : cases) EXPECT_EQ(FormatUnitValue(c.units, c.value), c.text) << c.value;
  EXPECT_THROW(FormatUnitValue(eMetric, 1e6), ECoordRangeError);
  // Formatting in imperial leaves the global CurrentUnits at metric.
  EXPECT_EQ(CurrentUnits, eMetric);
}

TEST(FilletRows, BuildFillsEveryField) {
  TSolderFilletsLUTRow row;
  // After the name come six range bounds, then toe, heel and side for each of goals 0, 1 and 2 in
  // turn.
  BuildFilletsLUTRow("SOIC", row, 1, 2, 3, 4, 5, 6, 0.55, 0.45, 0.05, 0.35, 0.35, 0.03, 0.15, 0.25, 0.01);
  EXPECT_EQ(row.Name, "SOIC");
  EXPECT_EQ(row.Range1Min, 1);
  EXPECT_EQ(row.Range1Max, 2);
  EXPECT_EQ(row.Range2Min, 3);
  EXPECT_EQ(row.Range2Max, 4);
  EXPECT_EQ(row.Range3Min, 5);
  EXPECT_EQ(row.Range3Max, 6);
  EXPECT_EQ(row.Goals[0].Toe, 0.55);
  EXPECT_EQ(row.Goals[0].Heel, 0.45);
  EXPECT_EQ(row.Goals[0].Side, 0.05);
  EXPECT_EQ(row.Goals[1].Toe, 0.35);
  EXPECT_EQ(row.Goals[1].Side, 0.03);
  EXPECT_EQ(row.Goals[2].Heel, 0.25);
  EXPECT_EQ(row.Goals[2].Side, 0.01);
  // The near-zero bound lies between 0.0009 and 0.001.
  EXPECT_TRUE(IsNearZero(0.0009));
  EXPECT_FALSE(IsNearZero(-0.001));
}

TEST(Utilities, InRangeAndLayerTests) {
  // A maximum of 0 means no upper bound. The lower end is inclusive and the upper end exclusive,
  // so 6 is outside [5, 6). The drawing layers run from 57 to 72, with 56 and 73 outside.
  EXPECT_TRUE(InRange(5, 0, 0));
  EXPECT_TRUE(InRange(5, 5, 6));
  EXPECT_FALSE(InRange(6, 5, 6));
  EXPECT_FALSE(InRange(4.9, 5, 0));
  EXPECT_TRUE(InRange(-3, 1e-13, 0));  // a bound this small is open
  EXPECT_FALSE(IsDrawingLayer(56));
  EXPECT_FALSE(IsDrawingLayer(73));
  EXPECT_TRUE(IsDrawingLayer(57));
  EXPECT_TRUE(IsDrawingLayer(72));
  EXPECT_TRUE(IsComponentBodyLayer(69));
  EXPECT_FALSE(IsComponentBodyLayer(1));
}

TEST(Utilities, SegmentIntersection) {
  // The crossing point is written to x and y.
  double x = 9, y = 9;
  EXPECT_TRUE(SegmentIntersection(x, y, 0, 0, 2, 0, 1, -1, 1, 1));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  x = y = 9;
  EXPECT_FALSE(SegmentIntersection(x, y, 0, 0, 2, 0, 0, 1, 2, 1));
  // When the segments miss, x and y are set to 0 rather than left alone.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(SegmentIntersection(x, y, 0, 0, 1, 0, 2, -1, 2, 1));
  // Touching at a segment's end counts as crossing.
  EXPECT_TRUE(SegmentIntersection(x, y, 0, 0, 1, 0, 1, -1, 1, 1));  // ends count
  EXPECT_EQ(x, 1);
}

}  // namespace

#include "vcl/Graphics.h"
#include "vcl/Resources.h"

vcl::TResourceModule* ModuleResources();

namespace {
// An unknown name gives nullptr. Each known name loads a new, non-empty bitmap on every call, and
// unique_ptr frees each one.
TEST(Pictures, BitmapResourcesByName) {
  EXPECT_EQ(LoadBitmapResource("NO_SUCH_PACKAGE_BITMAP"), nullptr);
  for (const std::string& name : ModuleResources()->Names(vcl::RT_BITMAP)) {
    std::unique_ptr<vcl::TBitmap> a(LoadBitmapResource(name)), b(LoadBitmapResource(name));
    ASSERT_TRUE(a && b) << name;
    EXPECT_NE(a.get(), b.get());  // a new object on every call
    EXPECT_FALSE(a->GetEmpty()) << name;
  }
}
}  // namespace

#include <random>

namespace {
// Any text either parses or raises the value error; nothing else escapes, nothing crashes.
TEST(ValueText, ArbitraryTextNeverEscapesTheValueError) {
  // A fixed seed keeps the run repeatable. The alphabet mixes digits, signs, exponents, unit
  // letters, separators and high bytes, and lengths up to 299 pass the 200-character quoting
  // cutoff.
  std::mt19937 rng(12345);
  const std::string alphabet = "0123456789+-.eEmMiIlL ,\t\xff\x80xX";
  for (int i = 0; i < 20000; ++i) {
    std::string s(rng() % 300, ' ');
    for (auto& c : s) c = alphabet[rng() % alphabet.size()];
    try {
      // Odd and even iterations alternate between metric and imperial. Anything accepted must be
      // finite.
      const double v = ParseUnitValue(s, (i & 1) ? eMetric : eImperial);
      EXPECT_TRUE(std::isfinite(v)) << s;
    } catch (const EInvalidValue&) {
    }
    // coord starts at 1 so a failed StringToCoord visibly writes 0.
    int32_t coord = 1;
    TUnit unit = eMetric;
    if (!StringToCoord(s, coord, unit)) { EXPECT_EQ(coord, 0) << s; }
  }
}
}  // namespace
