#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPEdits2.h"
#include "XPExtCtrls.h"
#include "XPScrolls.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {
struct Host : TForm {
  Host() : TForm(nullptr) { SetBounds(50, 50, 400, 300); }
};
struct ScrollControlsTest : ::testing::Test {
  TTestDriver driver;
};
}  // namespace

TEST_F(ScrollControlsTest, UpDownClicksAndRepeats) {
  Host f;
  auto* ud = new TXPUpDown(&f);
  ud->SetParent(&f);
  ud->SetLeft(10);
  ud->SetTop(10);
  std::vector<std::string> log;
  ud->OnUpClick = [&](TObject*) { log.push_back("up@" + std::to_string(driver.Now())); };
  ud->OnDownClick = [&](TObject*) { log.push_back("down@" + std::to_string(driver.Now())); };
  f.Show();
  const uint64_t t0 = driver.Now();
  driver.MoveTo(*ud, {4, 8});
  driver.Press();
  driver.Release();
  EXPECT_EQ(log, (std::vector<std::string>{"up@" + std::to_string(t0)}));
  log.clear();
  driver.Press();
  driver.Advance(750);
  driver.Release();
  const uint64_t s = t0;
  EXPECT_EQ(log, (std::vector<std::string>{"up@" + std::to_string(s + 500), "up@" + std::to_string(s + 600),
                                           "up@" + std::to_string(s + 700), "up@" + std::to_string(s + 750)}));
  log.clear();
  driver.Advance(1000);
  driver.MoveTo(*ud, {4, 8});
  driver.Press();
  driver.MoveTo(*ud, {28, 8});
  driver.Release();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 5), "down@");
  ud->SetFlat(true);
  EXPECT_EQ(ud->Width(), 32);
  EXPECT_EQ(ud->Height(), 16);
}

TEST_F(ScrollControlsTest, ScrollBarKeysAndThumbDrag) {
  Host f;
  auto* sb = new TCustomXPScrollBar(&f);
  sb->SetParent(&f);
  sb->SetBounds(10, 10, 217, 17);
  sb->SetPageSize(10);
  sb->SetLargeChange(10);
  sb->SetParams(0, 0, 99);
  std::vector<std::string> codes;
  sb->OnScroll = [&](TObject*, TScrollCode c, int& p) { codes.push_back(std::to_string(int(c)) + ":" + std::to_string(p)); };
  f.Show();
  sb->SetFocus();
  driver.PressKey(VK_END);
  EXPECT_EQ(sb->Position(), 90);
  driver.PressKey(VK_PRIOR);
  EXPECT_EQ(sb->Position(), 80);
  driver.PressKey(VK_HOME);
  EXPECT_EQ(sb->Position(), 0);
  EXPECT_EQ(codes, (std::vector<std::string>{"7:90", "8:90", "2:80", "8:80", "6:0", "8:0"}));
  codes.clear();
  // Drag the thumb to the far end: scTrack on each change, scPosition at the release, then scEndScroll.
  TRect t = sb->Model().ThumbRect();
  driver.MoveTo(*sb, {t.Left + 3, 8});
  driver.Press();
  driver.MoveTo(*sb, {t.Left + 60, 8});
  driver.MoveTo(*sb, {t.Left + 400, 8});
  driver.Release();
  EXPECT_EQ(sb->Position(), 90);
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0].substr(0, 2), "5:");
  EXPECT_EQ(codes[codes.size() - 2], "4:90");
  EXPECT_EQ(codes.back(), "8:90");
}

TEST_F(ScrollControlsTest, ArrowPressStepsThenRepeats) {
  Host f;
  auto* sb = new TCustomXPScrollBar(&f);
  sb->SetParent(&f);
  sb->SetBounds(10, 10, 217, 17);
  sb->SetParams(0, 0, 100);
  f.Show();
  driver.MoveTo(*sb, {200, 8});  // the second arrow
  driver.Press();
  EXPECT_EQ(sb->Position(), 1);
  driver.Advance(199);
  EXPECT_EQ(sb->Position(), 1);
  driver.Advance(1);
  EXPECT_EQ(sb->Position(), 2);
  driver.Advance(60);
  EXPECT_EQ(sb->Position(), 4);
  driver.Release();
  driver.Advance(100);
  EXPECT_EQ(sb->Position(), 4);
}

TEST_F(ScrollControlsTest, AClickOnAnEmbeddedBarLeavesTheFocusWithItsOwner) {
  Host f;
  auto* owner = new TXPEdit(&f);
  owner->SetParent(&f);
  owner->SetBounds(10, 10, 100, 21);
  auto* other = new TXPEdit(&f);
  other->SetParent(&f);
  other->SetBounds(10, 100, 100, 21);
  auto* sb = new TCustomXPScrollBar(owner);
  sb->SetEmbedded(true);
  sb->SetParent(&f);
  sb->SetBounds(10, 50, 150, 17);
  f.Show();
  other->SetFocus();
  driver.Click(*sb);
  EXPECT_TRUE(owner->Focused());
}
