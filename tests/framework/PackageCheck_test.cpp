// Numbers in refusals read as a person writes them, lengths with their unit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PackageCheck.h"

namespace {

TEST(PackageCheckNumber, IsTheShortestTextWithoutAnExponentWithinAnyLength) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {3000, "3000"},       {1000, "1000"},     {1e15, "1000000000000000"}, {10.63, "10.63"},
      {0.1, "0.1"},         {0.00001, "0.00001"}, {-0.1, "-0.1"},           {1.0 / 3, "0.3333333333333333"},
      {123456.789, "123456.789"}, {0, "0"},     {-0.0, "0"},                {1e300, "1e300"},
      {1e-20, "1e-20"},     {-1.5e-300, "-1.5e-300"}, {1e308, "1e308"},     {1.25e20, "1.25e20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TPackageCheck::Number(c.Value), c.Text) << c.Value;
    // What it says reads back to the value itself.
    EXPECT_EQ(std::strtod(TPackageCheck::Number(c.Value).c_str(), nullptr), c.Value) << c.Value;
  }
  EXPECT_EQ(TPackageCheck::Number(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(TPackageCheck::Number(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(TPackageCheck::Number(-std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(PackageCheckWords, NameLengthsWithTheirUnit) {
  double A = 3000, Dmin = 11, Dmax = 10.63, Pitch = 0;
  int32_t N = 1;
  TPackageCheck check;
  check.Length("Amax", A);
  check.Range("Dmin", Dmin, "Dmax", Dmax);
  check.Length("Pitch", Pitch);
  check.Count("N", N, 2, 100);
  ASSERT_EQ(check.Findings().size(), 4u);
  EXPECT_EQ(check.Findings()[0].Words, "3000mm is above 1000mm");
  EXPECT_EQ(check.Findings()[1].Words, "minimum 11mm is above maximum 10.63mm");
  EXPECT_EQ(check.Findings()[2].Words, "0mm is not above 0");
  EXPECT_EQ(check.Findings()[3].Words, "1 is below 2");
  // The lists' own words: numbers as the lists hold them, in millimetres, and why where the
  // number alone does not say it.
  EXPECT_EQ(check.Text(), "Amax 3000 (above 1000mm), Dmin 11 above Dmax 10.63, Pitch 0 and N 1 (below 2)");
}

// Each kind of value no part has, on a page (the words after its caption) and in a list (its
// name, the value as written, and why): a zero with its unit as any length, a number beyond any
// part as a person writes it, what is no number said so.
TEST(PackageCheckWords, SayTheValueAndWhyItIsRefused) {
  const double Inf = std::numeric_limits<double>::infinity(), NaN = std::numeric_limits<double>::quiet_NaN();
  enum Kind { Length, LengthOrZero, Tolerance, Offset };
  const struct {
    Kind K;
    double Value;
    const char* Words;
    const char* Text;
  } cases[] = {
      {Length, 0, "0mm is not above 0", "W 0"},
      {Length, -0.0, "0mm is not above 0", "W 0"},
      {Length, -2.5, "-2.5mm is not above 0", "W -2.5"},
      {Length, 1e-308, "1e-308mm is below 0.001mm", "W 1e-308 (below 0.001mm)"},
      {Length, 1e308, "1e308mm is above 1000mm", "W 1e308 (above 1000mm)"},
      {Length, Inf, "inf is not a finite number", "W inf (not a finite number)"},
      {Length, NaN, "nan is not a number", "W nan (not a number)"},
      {LengthOrZero, -1, "-1mm is below 0", "W -1"},
      {LengthOrZero, 1e308, "1e308mm is above 1000mm", "W 1e308 (above 1000mm)"},
      {LengthOrZero, -Inf, "-inf is not a finite number", "W -inf (not a finite number)"},
      {Tolerance, -0.5, "-0.5mm is below 0", "W -0.5"},
      {Tolerance, 5000, "5000mm is above 1000mm", "W 5000 (above 1000mm)"},
      {Offset, -1e308, "-1e308mm is below -1000mm", "W -1e308 (below -1000mm)"},
      {Offset, NaN, "nan is not a number", "W nan (not a number)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words);
    TPackageCheck check;
    switch (c.K) {
      case Length: check.Length("W", c.Value); break;
      case LengthOrZero: check.LengthOrZero("W", c.Value); break;
      case Tolerance: check.Finite("W", c.Value); break;
      case Offset: check.Finite("W", c.Value, true); break;
    }
    ASSERT_EQ(check.Findings().size(), 1u);
    EXPECT_EQ(check.Findings()[0].Words, c.Words);
    EXPECT_EQ(check.Text(), c.Text);
  }
  // A standoff and a height beyond any part: both said with why, not "1e+308".
  const double A1 = 1e308, A = 1e308;
  TPackageCheck heights;
  heights.Heights("A1min", A1, "Amax", A);
  EXPECT_EQ(heights.Text(), "A1min 1e308 (above 1000mm) and Amax 1e308 (above 1000mm)");
  // A range's ends say which they are.
  const double Lo = 0, Hi = Inf;
  TPackageCheck range;
  range.Range("Bmin", Lo, "Bmax", Hi);
  ASSERT_EQ(range.Findings().size(), 2u);
  EXPECT_EQ(range.Findings()[0].Words, "minimum 0mm is not above 0");
  EXPECT_EQ(range.Findings()[1].Words, "maximum inf is not a finite number");
  EXPECT_EQ(range.Text(), "Bmin 0 and Bmax inf (not a finite number)");
  // Counts say their limit.
  const int32_t Many = 2147483647;
  TPackageCheck counts;
  counts.Count("Np", Many, 1, 10000);
  EXPECT_EQ(counts.Findings()[0].Words, "2147483647 is above 10000");
  EXPECT_EQ(counts.Text(), "Np 2147483647 (above 10000)");
}

// A standoff below the height stands the body on it; at or above the height it is refused as a
// rule between the two, the height named by the caption the user sees where one is given.
TEST(PackageCheckHeights, AStandoffBelowTheHeight) {
  const struct {
    double Standoff, Height;
    const char* Text;  // empty: nothing refused
    const char* Words;
  } cases[] = {
      {0.1, 1.75, "", ""},
      {0, 1.75, "", ""},
      {1.75, 1.75, "A1min 1.75 not below Amax 1.75", "1.75mm is not above A1min 1.75mm"},
      {2.75, 1.75, "A1min 2.75 not below Amax 1.75", "1.75mm is not above A1min 2.75mm"},
      // A value wrong on its own is said alone.
      {-1, 1.75, "A1min -1", "-1mm is below 0"},
      {2.75, 0, "Amax 0", "0mm is not above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Standoff) + " " + std::to_string(c.Height));
    TPackageCheck check;
    check.Heights("A1min", c.Standoff, "Amax", c.Height);
    EXPECT_EQ(check.Text(), c.Text);
    if (check.Empty()) continue;
    ASSERT_EQ(check.Findings().size(), 1u);
    EXPECT_EQ(check.Findings()[0].Words, c.Words);
    EXPECT_EQ(check.Findings()[0].Fields.size(), *c.Text && std::string(c.Text).find("below") != std::string::npos ? 2u : 1u);
  }
  const double A1 = 5, A = 1, Other = 0;
  {
    // The newest captions that know the field name it; one that does not leaves it to the others.
    TPackageCheck::TFieldCaptions pages([&](const void* F) { return F == &A1 ? "Minimum Standoff Height (A1)" : ""; });
    TPackageCheck::TFieldCaptions unrelated([&](const void* F) { return F == &Other ? "Other" : ""; });
    TPackageCheck check;
    check.Heights("A1min", A1, "Amax", A);
    ASSERT_EQ(check.Findings().size(), 1u);
    EXPECT_EQ(check.Findings()[0].Words, "1mm is not above Minimum Standoff Height (A1) 5mm");
    // The height first: the words follow its caption.
    EXPECT_EQ(check.Findings()[0].Names, (std::vector<std::string>{"Amax", "A1min"}));
    EXPECT_EQ(check.Text(), "A1min 5 not below Amax 1");
  }
  TPackageCheck check;
  check.Heights("A1min", A1, "Amax", A);
  EXPECT_EQ(check.Findings()[0].Words, "1mm is not above A1min 5mm");
}

}  // namespace
