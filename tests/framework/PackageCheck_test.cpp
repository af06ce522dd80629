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

}  // namespace
