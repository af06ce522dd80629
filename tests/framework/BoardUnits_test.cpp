// Board units, coordinate texts and layer numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RT_PCB.h"
#include "RT_PCBProcs.h"

namespace {

// Restores the process-wide digits after a test changed them.
struct DigitsGuard {
  // These members capture the digits in force when the guard is declared. The destructor puts both
  // back on any exit from the test body, so later tests see the usual digits.
  int32_t mm = GetFractionalDigits(eMetric);
  int32_t mil = GetFractionalDigits(eImperial);
  ~DigitsGuard() {
    SetFractionalDigits(eMetric, mm);
    SetFractionalDigits(eImperial, mil);
  }
};

// One mil is 10000 units, so one millimetre is 10000 / 0.0254 = 393700.79 units, which rounds to
// 393701. 0.0254 mm is exactly one mil.
TEST(BoardUnits, MillimetreAndMilConversions) {
  EXPECT_EQ(MMToCoord(1.0), 393701);
  EXPECT_EQ(MMToCoord(-1.0), -393701);
  EXPECT_EQ(MMToCoord(0.0254), 10000);
  EXPECT_EQ(MilsToCoord(1.0), 10000);
  EXPECT_EQ(MilsToCoord(-2.5), -25000);
}

TEST(BoardUnits, ExactHalfUnitGoesToEven) {
  // k/32 mil is exact in binary and k/32 * 10000 ends in exactly .5 for odd k.
  struct Case {
    double mils;
    int64_t coord;
  } cases[] = {{0.03125, 312}, {0.09375, 938}, {-0.03125, -312}, {-0.09375, -938}, {0.0625, 625}};
  // 0.03125 * 10000 = 312.5 goes down to the even 312. 0.09375 * 10000 = 937.5 goes up to the even
  // 938. Negatives mirror these, and 0.0625 gives an exact 625.
  for (const auto& c : cases) EXPECT_EQ(MilsToCoord(c.mils), c.coord) << c.mils;
}

TEST(BoardUnits, BoardRangeIsChecked) {
  // 5454 mm is 5454 * 393700.79 = 2147244094, which is inside the int32 limit of 2147483647. 5455
  // mm would be about 2147637795, so it throws. NaN and infinity are refused as well.
  EXPECT_EQ(MMToBoardCoord(5454.0), 2147244094);
  EXPECT_THROW(MMToBoardCoord(5455.0), ECoordRangeError);
  EXPECT_THROW(MMToBoardCoord(-5455.0), ECoordRangeError);
  EXPECT_THROW(MMToBoardCoord(std::numeric_limits<double>::quiet_NaN()), ECoordRangeError);
  EXPECT_THROW(MMToBoardCoord(std::numeric_limits<double>::infinity()), ECoordRangeError);
  EXPECT_THROW(MMToCoord(1e300), ECoordRangeError);
  // 214748.3647 mil * 10000 lands exactly on 2147483647. One more ten-thousandth of a mil passes
  // the limit.
  EXPECT_EQ(MilsToBoardCoord(214748.3647), 2147483647);
  EXPECT_THROW(MilsToBoardCoord(214748.3648), ECoordRangeError);
}

// Each text is trimmed of trailing zeros and ends in its unit. 500000 units is 50 mil, or 1.27 mm.
// 15 units is 0.0015 mil, shown as 0.002 at three imperial digits.
TEST(BoardUnits, CoordinateTexts) {
  struct Case {
    int32_t coord;
    TUnit unit;
    const char* text;
  } cases[] = {
      {393701, eMetric, "1mm"},     {10000, eMetric, "0.0254mm"}, {0, eMetric, "0mm"},
      {-393701, eMetric, "-1mm"},   {10000, eImperial, "1mil"},   {0, eImperial, "0mil"},
      {15, eImperial, "0.002mil"},  {500000, eMetric, "1.27mm"},  {254000, eImperial, "25.4mil"},
  };
  for (const auto& c : cases) EXPECT_EQ(CoordToUnitString(c.coord, c.unit), c.text) << c.coord;
  EXPECT_EQ(CoordToMMString(393701), "1mm");
  EXPECT_EQ(CoordToMilString(10000), "1mil");
}

// At three metric digits, 10000 units (0.0254 mm) print as 0.025, and CoordToMM returns the same
// rounded value. Four imperial digits are enough to show 0.0015 mil whole.
TEST(BoardUnits, FewerMillimetreDigitsRoundTheFraction) {
  DigitsGuard g;
  SetFractionalDigits(eMetric, 3);
  EXPECT_EQ(CoordToMMString(10000), "0.025mm");
  EXPECT_EQ(CoordToMM(10000), 0.025);
  SetFractionalDigits(eImperial, 4);
  EXPECT_EQ(CoordToMilString(15), "0.0015mil");
}

TEST(BoardUnits, TrimTrailingZeros) {
  // "1.00000" loses its zeros and then its dot, which leaves "1". An empty text stays empty.
  EXPECT_EQ(TrimTrailingZeros("1.25000"), "1.25");
  EXPECT_EQ(TrimTrailingZeros("1.00000"), "1");
  EXPECT_EQ(TrimTrailingZeros("100"), "1");  // as the routine is written: zeros first
  EXPECT_EQ(TrimTrailingZeros(""), "");
}

// The result is true when the text counts as metric. A "mm" suffix gives true whatever unit is
// passed in, and "mil" gives false. Either suffix is cut from s. Without a suffix, the passed unit
// decides.
TEST(BoardUnits, StripUnitSuffix) {
  std::string s = "1.5mm";
  EXPECT_TRUE(StripUnitSuffix(s, 255, eImperial));
  EXPECT_EQ(s, "1.5");
  s = "20mil";
  EXPECT_FALSE(StripUnitSuffix(s, 255, eMetric));
  EXPECT_EQ(s, "20");
  s = "7";
  EXPECT_FALSE(StripUnitSuffix(s, 255, eImperial));
  s = "7";
  EXPECT_TRUE(StripUnitSuffix(s, 255, eMetric));
}

// Blanks are removed before parsing, so "1 m m" reads as 1 mm. Suffixes match in any letter case
// and set the unit, and a bare number keeps the passed unit: 2.5 mm = 984251.97, which rounds to
// 984252. On failure the coordinate becomes 0 and the unit stays as passed. A comma does not
// parse, and 6000 mm is beyond the board's range.
TEST(BoardUnits, StringToCoord) {
  struct Case {
    const char* text;
    TUnit unitIn;
    bool ok;
    int32_t coord;
    TUnit unitOut;
  } cases[] = {
      {"  1 m m ", eImperial, true, 393701, eMetric},  // blanks go first
      {" 1 mm ", eImperial, true, 393701, eMetric},
      {"25MIL", eMetric, true, 250000, eImperial},
      {"2.5", eImperial, true, 25000, eImperial},
      {"2.5", eMetric, true, 984252, eMetric},
      {"mm", eImperial, false, 0, eImperial},
      {"", eMetric, false, 0, eMetric},
      {"12abc", eMetric, false, 0, eMetric},
      {"1,5mm", eImperial, false, 0, eImperial},
      {"6000mm", eImperial, false, 0, eImperial},
      {"-0.5mil", eMetric, true, -5000, eImperial},
  };
  for (const auto& c : cases) {
    int32_t coord = 12345;
    TUnit unit = c.unitIn;
    const bool ok = StringToCoord(c.text, coord, unit);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(coord, c.coord) << c.text;
    EXPECT_EQ(unit, c.unitOut) << c.text;
  }
}

// Each call returns the previous setting. Metric is clamped into 3..5, so 7 becomes 5 and 0
// becomes 3. Imperial is capped at 4. An unknown unit throws "Unexpected Unit" and changes
// nothing.
TEST(BoardUnits, FractionalDigitsAreClamped) {
  DigitsGuard g;
  SetFractionalDigits(eMetric, 5);
  EXPECT_EQ(SetFractionalDigits(eMetric, 7), 5);
  EXPECT_EQ(GetFractionalDigits(eMetric), 5);
  EXPECT_EQ(SetFractionalDigits(eMetric, 0), 5);
  EXPECT_EQ(GetFractionalDigits(eMetric), 3);
  EXPECT_EQ(SetFractionalDigits(eImperial, 9), 3);
  EXPECT_EQ(GetFractionalDigits(eImperial), 4);
  try {
    SetFractionalDigits(static_cast<TUnit>(2), 4);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Unexpected Unit");
  }
  EXPECT_EQ(GetFractionalDigits(eImperial), 4);
}

// Legacy numbers up to 82 keep their value as the id, and 83 or 255 fall back to 0, "No Layer". A
// mid layer's name number is one below its id: 2 is "Mid Layer 1".
TEST(Layers, LegacyNumbersAndNames) {
  struct Case {
    int legacy;
    int32_t id;
    const char* name;
  } cases[] = {
      {0, 0, "No Layer"},           {1, 1, "Top Layer"},          {2, 2, "Mid Layer 1"},
      {31, 31, "Mid Layer 30"},     {32, 32, "Bottom Layer"},     {33, 33, "Top Overlay"},
      {34, 34, "Bottom Overlay"},   {35, 35, "Top Paste"},        {36, 36, "Bottom Paste"},
      {37, 37, "Top Solder Mask"},  {38, 38, "Bottom Solder Mask"}, {39, 39, "Internal Plane 1"},
      {54, 54, "Internal Plane 16"}, {55, 55, "Drill Guide"},     {56, 56, "Keep Out Layer"},
      {57, 57, "Mechanical Layer 1"}, {69, 69, "Mechanical Layer 13"}, {71, 71, "Mechanical Layer 15"},
      {72, 72, "Mechanical Layer 16"}, {73, 73, "Drill Drawing"}, {74, 74, "Multi Layer"},
      {75, 75, "Connect Layer"},    {76, 76, "BackGround"},       {77, 77, "DRC Errors"},
      {78, 78, "Highlight Layer"},  {79, 79, "Grid Color 1"},     {80, 80, "Grid Color 10"},
      {81, 81, "Pad Hole Layer"},   {82, 82, "Via Hole Layer"},   {83, 0, "No Layer"},
      {255, 0, "No Layer"},
  };
  for (const auto& c : cases) {
    const int32_t id = LegacyLayerToLayerId(static_cast<uint8_t>(c.legacy));
    EXPECT_EQ(id, c.id) << c.legacy;
    EXPECT_EQ(LayerToShortString(id), c.name) << c.legacy;
  }
}

// SignalLayer maps 65535 to 32, the bottom layer. A signal number past the legacy range, such as
// 40, gives the MakeLayerId form, named "Mid Layer 39". Plane 16 and mechanical 13 still land on
// legacy ids 54 and 69. Group words with index 0 print group names, and unknown ids print "No
// Layer".
TEST(Layers, IdentifierClassesAndGroups) {
  EXPECT_EQ(SignalLayer(1), 1);
  EXPECT_EQ(SignalLayer(65535), 32);
  EXPECT_EQ(SignalLayer(40), MakeLayerId(0x0101, 40));
  EXPECT_EQ(LayerToShortString(SignalLayer(40)), "Mid Layer 39");
  EXPECT_EQ(InternalPlaneLayer(16), 54);
  EXPECT_EQ(LayerToShortString(InternalPlaneLayer(17)), "Internal Plane 17");
  EXPECT_EQ(MechanicalLayer(13), 69);
  EXPECT_EQ(LayerToShortString(MechanicalLayer(20)), "Mechanical Layer 20");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0xFFFF, 0)), "All Layers");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0x0101, 0)), "Signal Layers");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0x0102, 0)), "Mid Layers");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0x0104, 0)), "Internal Plane Layers");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0x0100, 0)), "Electrical Layers");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0x0400, 0)), "Mechanical Layers");
  EXPECT_EQ(LayerToShortString(MakeLayerId(0x0777, 3)), "No Layer");
  EXPECT_EQ(LayerToShortString(200), "No Layer");
}

// Each refusal throws ELayerException whose message names the constructor and its argument. Plane
// and mechanical numbers start at 1, and all three constructors stop below 65536 or 70000.
TEST(Layers, ConstructorsRefuseNumbersOutOfRange) {
  struct Case {
    int32_t (*make)(int64_t);
    int64_t n;
    const char* message;
  } cases[] = {
      {&SignalLayer, 65536, "Creating SignalLayer(65536)"},
      {&InternalPlaneLayer, 0, "Creating InternalPlaneLayer(0)"},
      {&InternalPlaneLayer, 70000, "Creating InternalPlaneLayer(70000)"},
      {&MechanicalLayer, 0, "Creating MechanicalLayer(0)"},
      {&MechanicalLayer, 65536, "Creating MechanicalLayer(65536)"},
  };
  for (const auto& c : cases) {
    try {
      c.make(c.n);
      ADD_FAILURE() << c.message;
    } catch (const ELayerException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// With no registered client, GetPCBServer gives an empty result.
TEST(Layers, NoServerWithoutClient) { EXPECT_FALSE(GetPCBServer()); }

}  // namespace

#include "Pcbclass.h"

namespace {
// Before the editor is loaded, the flat calls answer empty or false, and exporting with a null
// handle does not throw.
TEST(FlatApi, NeutralWhileTheEditorIsNotLoaded) {
  EXPECT_FALSE(PcbApiCreatePainter());
  EXPECT_FALSE(PcbApiIsBound());
  EXPECT_NO_THROW(PcbApiExportToPainterByHandle(nullptr, 42));
}
}  // namespace
