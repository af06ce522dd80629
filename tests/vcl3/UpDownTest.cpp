/*
 * Tests the up-down control's range rules, its click stepping and its press-and-hold repeat.
 * UpDownForm records each OnClick as the button reported together with the Position after the
 * step. The fixture shows the form before each test and supplies Up and Down points inside the
 * control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;

namespace {
struct UpDownForm : TForm {
  TUpDown* UpDown;
  std::vector<std::pair<TUDBtnType, int>> clicks;
  UpDownForm() : TForm(nullptr) {
    SetBounds(100, 100, 200, 120);
    UpDown = new TUpDown(this);
    UpDown->SetParent(this);
    UpDown->SetBounds(20, 20, 17, 30);
    UpDown->OnClick = [this](TObject*, TUDBtnType b) { clicks.emplace_back(b, UpDown->Position()); };
  }
};
struct UpDownTest : ::testing::Test {
  TTestDriver driver;
  UpDownForm f;
  void SetUp() override { f.Show(); }
  // Both points are relative to the 17 x 30 control: y 4 lies in the upper half (next) and y 26 in
  // the lower half (prev).
  const TPoint Up{8, 4}, Down{8, 26};
};
}  // namespace

TEST_F(UpDownTest, DefaultsAndPositionKeptInRange) {
  TUpDown u(nullptr);
  EXPECT_EQ(u.Min(), 0);
  EXPECT_EQ(u.Max(), 100);
  EXPECT_EQ(u.Position(), 0);
  EXPECT_EQ(u.Increment, 1);
  EXPECT_FALSE(u.Wrap);
  u.SetPosition(150);
  EXPECT_EQ(u.Position(), 100);
  u.SetPosition(-3);
  EXPECT_EQ(u.Position(), 0);
  u.SetPosition(40);
  // A maximum below the current position pulls the position down to 20. A minimum of 30 above that
  // maximum then raises Max to 30 as well.
  u.SetMax(20);
  EXPECT_EQ(u.Position(), 20);
  u.SetMin(30);
  EXPECT_EQ(u.Max(), 30);
  EXPECT_EQ(u.Position(), 30);
}

TEST_F(UpDownTest, ClicksStepWithoutWrapAndReportTheButton) {
  f.UpDown->SetMax(2);
  driver.Click(*f.UpDown, Up);
  driver.Click(*f.UpDown, Up);
  driver.Click(*f.UpDown, Up);  // at Max: stays, still reported
  driver.Click(*f.UpDown, Down);
  using P = std::pair<TUDBtnType, int>;
  EXPECT_EQ(f.clicks, (std::vector<P>{{TUDBtnType::btNext, 1}, {TUDBtnType::btNext, 2}, {TUDBtnType::btNext, 2},
                                      {TUDBtnType::btPrev, 1}}));
  f.UpDown->Increment = 5;
  f.UpDown->SetPosition(1);
  // Stepping 5 down from 1 stops at Min 0 because Wrap is off.
  driver.Click(*f.UpDown, Down);
  EXPECT_EQ(f.UpDown->Position(), 0);
}

TEST_F(UpDownTest, HoldingRepeatsUntilReleasedOrLeft) {
  driver.MoveTo(*f.UpDown, Up);
  driver.Press();
  EXPECT_TRUE(f.UpDown->NextPressed());
  EXPECT_EQ(f.UpDown->Position(), 1);
  // Trace: the press steps once to 1 and the first repeat comes after 400 ms. The next 300 ms give
  // three more steps, which is 100 ms apiece.
  driver.Advance(400);  // first repeat after the delay
  EXPECT_EQ(f.UpDown->Position(), 2);
  driver.Advance(300);
  EXPECT_EQ(f.UpDown->Position(), 5);
  driver.MoveTo(*f.UpDown, {60, 4});  // off the button: no steps
  driver.Advance(300);
  EXPECT_EQ(f.UpDown->Position(), 5);
  driver.MoveTo(*f.UpDown, Up);
  driver.Advance(100);
  EXPECT_EQ(f.UpDown->Position(), 6);
  driver.Release();
  EXPECT_FALSE(f.UpDown->NextPressed());
  driver.Advance(1000);
  EXPECT_EQ(f.UpDown->Position(), 6);
}

TEST_F(UpDownTest, DisabledIgnoresClicks) {
  f.UpDown->SetEnabled(false);
  driver.Click(*f.UpDown, Up);
  EXPECT_EQ(f.UpDown->Position(), 0);
  EXPECT_TRUE(f.clicks.empty());
}
