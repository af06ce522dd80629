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
      {123456.789, "123456.789"}, {0, "0"},     {1e300, "1e+300"},          {1e-20, "1e-20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TPackageCheck::Number(c.Value), c.Text) << c.Value;
    // What it says reads back to the value itself.
    EXPECT_EQ(std::strtod(TPackageCheck::Number(c.Value).c_str(), nullptr), c.Value) << c.Value;
  }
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
  EXPECT_EQ(check.Findings()[2].Words, "0 is not above 0");
  EXPECT_EQ(check.Findings()[3].Words, "1 is below 2");
  // The lists' own words: numbers as the lists hold them, in millimetres.
  EXPECT_EQ(check.Text(), "Amax 3000, Dmin 11 above Dmax 10.63, Pitch 0 and N 1");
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
      {2.75, 0, "Amax 0", "0 is not above 0"},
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
