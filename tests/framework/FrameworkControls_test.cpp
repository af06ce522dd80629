// The coordinate edit and the resource pictures of the pages, on the headless backend.
#include <gtest/gtest.h>

#include <memory>

#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/TestDriver.h"

using namespace vcl;

namespace {
struct FrameworkControls : ::testing::Test {
  TTestDriver driver;
};

TEST_F(FrameworkControls, CoordEditStartsImperialAtZero) {
  TForm form(nullptr);
  auto* e = new TEditCoord(&form);
  e->SetParent(&form);
  EXPECT_EQ(e->GetUnits(), eImperial);
  EXPECT_EQ(e->GetText(), "0.0Mil");
  EXPECT_EQ(e->GetState(), 0);
}

TEST_F(FrameworkControls, CoordEditKeepsTheCoordinateAcrossUnits) {
  TForm form(nullptr);
  auto* e = new TEditCoord(&form);
  e->SetParent(&form);
  e->SetState(1000000);
  EXPECT_EQ(e->GetText(), "100mil");
  e->SetUnits(eMetric);
  EXPECT_EQ(e->GetText(), "2.54mm");
  EXPECT_EQ(e->GetState(), 1000000);
  // The written text, in any letter case, gives the written state back, even off the text's grid.
  e->SetText("2.54MM");
  EXPECT_EQ(e->GetState(), 1000000);
  e->SetState(123);
  EXPECT_EQ(e->GetText(), "0.00031mm");
  EXPECT_EQ(e->GetState(), 123);
  e->SetText("0.00031mm ");  // changed text is read again
  EXPECT_EQ(e->GetState(), 122);
}

TEST_F(FrameworkControls, CoordEditReadsTypedText) {
  struct Case {
    const char* text;
    int32_t state;
  } cases[] = {
      {"3000mm", 999990000},    // beyond the edit's range: clamped
      {"-3000mm", -999990000},
      {"6000mm", 999990000},    // beyond the board's 32-bit range too
      {"-1e30mm", -999990000},
      {"300000mil", 999990000},
      {"1e400", 999990000},
      {"1mm", 393701},
      {"25mil", 250000},
      {"10", 3937008},          // no suffix: the edit's unit (mm here)
      {"abc", 0},
      {"", 0},
      {"1,5mm", 0},
  };
  TForm form(nullptr);
  auto* e = new TEditCoord(&form);
  e->SetParent(&form);
  e->SetUnits(eMetric);
  for (const Case& c : cases) {
    e->SetText(c.text);
    EXPECT_EQ(e->GetState(), c.state) << c.text;
    EXPECT_EQ(e->GetUnits(), eMetric) << c.text;  // a suffix never changes the edit's unit
  }
}

TEST_F(FrameworkControls, ImageFromResourceShowsOrEmpties) {
  TForm form(nullptr);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  LoadImageFromResource(image, "SOIC_PACKAGE_BITMAP");
  ASSERT_NE(image->Picture().Graphic(), nullptr);
  EXPECT_GT(image->Picture().Width(), 0);
  EXPECT_FALSE(image->Picture().Graphic()->GetEmpty());
  // The picture is a copy: a second load makes a new graphic with the same size.
  const int w = image->Picture().Width();
  LoadImageFromResource(image, "SOIC_PACKAGE_BITMAP");
  EXPECT_EQ(image->Picture().Width(), w);
  LoadImageFromResource(image, "NO_SUCH_PACKAGE_BITMAP");
  EXPECT_EQ(image->Picture().Graphic(), nullptr);
  EXPECT_EQ(image->Picture().Width(), 0);
  LoadImageFromResource(nullptr, "SOIC_PACKAGE_BITMAP");  // no image: nothing happens
}
}  // namespace
