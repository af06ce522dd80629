// Progress bar: chunk counts in each look mode (look 2 draws skins where a theme would be),
// clamping, repaint economy, orientation and small heights; split button: menu and popup control
// roads, clicks and the container's place.
#include <gtest/gtest.h>

#include "Ui4Support.h"
#include "XPProgress.h"
#include "XPSplitButton.h"
#include "vcl/Menus.h"

using namespace vcl;
using namespace ui;

namespace {

TEST(ProgressBar, ChunkCountsOfTheBatchBarInEachLookMode) {
  uitest::LookGuard guard;
  // Metrics gives R, the chunk area; C, the chunk width; S, the gap; and N, the chunks at 50%.
  struct Case { int Look; int RW, RH, C, S, N; };
  // N is the half length rounded up to whole steps of C + S: look 0 gives 262/10 = 26.2, so 27;
  // look 1 gives 260/10 = 26; look 2 gives 260/12 ≈ 21.7, so 22.
  const Case cases[] = {{0, 524, 12, 8, 2, 27}, {1, 520, 10, 10, 0, 26}, {2, 520, 10, 10, 2, 22}};
  for (const auto& c : cases) {
    uitest::SetLook(c.Look);
    TXPProgressBar bar(nullptr);
    bar.SetBounds(0, 0, 528, 16);
    bar.SetPosition(50);
    const auto m = bar.Metrics();
    EXPECT_EQ(m.R.Width(), c.RW) << uitest::LookName(c.Look);
    EXPECT_EQ(m.R.Height(), c.RH) << uitest::LookName(c.Look);
    EXPECT_EQ(m.C, c.C) << uitest::LookName(c.Look);
    EXPECT_EQ(m.S, c.S) << uitest::LookName(c.Look);
    EXPECT_EQ(m.N, c.N) << uitest::LookName(c.Look);
  }
}

// ProgressChunkCount(Pos, Min, Max, T, C, S) scales T by (Pos - Min)/(Max - Min) and rounds up to
// steps of C + S; the cases expect 0 for an empty range, a step of 0 or below, or a length of 0 or
// below.
TEST(ProgressBar, ChunkCountEdges) {
  struct Case { int Pos, Min, Max, T, C, S, N; };
  const Case cases[] = {
      {50, 0, 100, 520, 10, 0, 26},            // exactly 26: no extra chunk
      {5, 5, 5, 520, 10, 0, 0},                // Min = Max
      {50, 0, 100, 524, -2, 2, 0},             // C + S = 0 (a 1-pixel classic bar)
      {50, 0, 100, 524, -3, 2, 0},             // negative
      {50, 0, 100, 0, 8, 2, 0},                // no length
      {50, 0, 100, -4, 8, 2, 0},
      {2000000000, -2000000000, 2000000000, 2000000000, 1, 0, 2000000000 > 1000000 ? 1000000 : 0},
      {0, -2000000000, 2000000000, 1000, 10, 0, 50},  // (Position - Min) and (Max - Min) need 64 bits
  };
  // The seventh case expects 1000000 from steps of 1 over a 2000000000 length; the last expects
  // half of 1000, in steps of 10, which is 50.
  for (const auto& c : cases)
    EXPECT_EQ(ProgressChunkCount(c.Pos, c.Min, c.Max, c.T, c.C, c.S), c.N) << c.Pos << " " << c.T << " " << c.C;
}

TEST(ProgressBar, PositionIsClampedUnlessMinAndMaxAreZero) {
  TXPProgressBar bar(nullptr);
  // The default range is 0 to 100, so 150 is clamped to 100 and -5 to 0.
  EXPECT_EQ(bar.Width(), 150);
  EXPECT_EQ(bar.Height(), XPScrollBarSize);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  const int n = bar.InvalidateCount();
  bar.SetPosition(0);
  // Setting the position it already has doesn't repaint.
  EXPECT_EQ(bar.InvalidateCount(), n);  // unchanged: no repaint
  bar.SetMax(0);
  // Min and Max are both 0 now, so any position is kept as given, negative ones too.
  bar.SetPosition(777);
  EXPECT_EQ(bar.Position(), 777);
  bar.SetPosition(-3);
  EXPECT_EQ(bar.Position(), -3);
}

TEST(ProgressBar, VerticalSwapsTheSizeUnlessAligned) {
  TForm f(nullptr);
  auto* bar = new TXPProgressBar(&f);
  bar->SetParent(&f);
  bar->SetBounds(10, 10, 150, 17);
  // A vertical bar that isn't aligned swaps its width and height; an aligned one keeps its bounds.
  bar->SetOrientation(TProgressBarOrientation::pbVertical);
  EXPECT_EQ(bar->Width(), 17);
  EXPECT_EQ(bar->Height(), 150);
  auto* aligned = new TXPProgressBar(&f);
  aligned->SetParent(&f);
  aligned->SetAlign(TAlign::alTop);
  const TRect before = aligned->BoundsRect();
  aligned->SetOrientation(TProgressBarOrientation::pbVertical);
  EXPECT_EQ(aligned->BoundsRect(), before);
}

TEST(ProgressBar, SmallClassicBarsPaintAndChunksLandWhereCounted) {
  uitest::LookGuard guard;
  uitest::SetLook(0);
  TForm f(nullptr);
  f.SetBounds(0, 0, 600, 200);
  std::vector<TXPProgressBar*> bars;
  // Heights 0 to 5 are included so that very small classic bars go through painting as well.
  for (int h = 0; h <= 5; ++h) {
    auto* b = new TXPProgressBar(&f);
    b->SetParent(&f);
    b->SetBounds(10, 10 + h * 10, 200, h);
    b->SetPosition(50);
    bars.push_back(b);
  }
  auto* big = new TXPProgressBar(&f);
  big->SetParent(&f);
  big->SetBounds(10, 100, 528, 16);
  big->SetPosition(50);
  // The first render only has to not throw; the second gives the image the pixels are read from.
  EXPECT_NO_THROW(f.Render());
  auto img = f.Render();
  const TPoint o = f.ClientOffset();
  // 27 chunks of 8 with gaps of 2: the last one starts at 2 + 26 * 10 and the space after it is empty.
  EXPECT_EQ(img->GetPixel(o.X + 10 + 2 + 26 * 10 + 1, o.Y + 100 + 8), ColorToRGB(clHighlight));
  EXPECT_EQ(img->GetPixel(o.X + 10 + 2 + 27 * 10 + 1, o.Y + 100 + 8), ColorToRGB(big->Color()));
}

struct SplitFixture : ::testing::Test {
  TTestDriver driver;
  TForm form{nullptr};
  TXPSplitButton* button = nullptr;
  TPopupMenu* menu = nullptr;
  // These count every notice, so each test can check that a notice came exactly once, or not at
  // all.
  int clicks = 0, afterHide = 0, beforeShow = 0, itemClicks = 0;
  bool pressedDuringItem = false;
  void SetUp() override {
    form.SetBounds(100, 100, 400, 300);
    button = new TXPSplitButton(&form);
    button->SetParent(&form);
    button->SetBounds(20, 20, 109, 24);
    button->SetCaption("Generate");
    button->OnClick = [this](TObject*) { ++clicks; };
    button->OnAfterHidePopup = [this](TObject*) { ++afterHide; };
    button->OnBeforeShowPopup = [this](TObject*) { ++beforeShow; };
    menu = new TPopupMenu(&form);
    auto* item = new TMenuItem(menu);
    item->Caption = "Generate all";
    // The item records whether the arrow is still pressed while it runs, and checks that the
    // after-hide notice hasn't come yet.
    item->OnClick = [this](TObject*) {
      ++itemClicks;
      pressedDuringItem = button->DroppedDown();
      EXPECT_EQ(afterHide, 0);
    };
    menu->Items().Add(item);
    form.Show();
  }
  // 8 pixels in from the right edge is on the arrow; {20, 12} further on is the body.
  TPoint ArrowPoint() const { return {button->Width() - 8, button->Height() / 2}; }
};

TEST_F(SplitFixture, ArrowOpensTheMenuAtTheBottomLeftAndItemClosesIt) {
  button->SetDropDownMenu(menu);
  driver.Click(*button, ArrowPoint());
  // The test runs the queued messages before it looks at the popup.
  driver.ProcessMessages();
  ASSERT_NE(menu->MenuForm(), nullptr);
  // The menu's corner is the button's bottom-left, its bottom pixel row (Height - 1), in screen
  // coordinates.
  const TPoint corner = button->ClientToScreen({0, button->Height() - 1});
  EXPECT_EQ(menu->MenuForm()->Left(), corner.X);
  EXPECT_EQ(menu->MenuForm()->Top(), corner.Y);
  EXPECT_TRUE(button->DroppedDown());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(beforeShow, 1);
  // {30, 10} on the menu form hits its one item.
  driver.Click(*menu->MenuForm(), {30, 10});
  EXPECT_EQ(itemClicks, 1);
  EXPECT_TRUE(pressedDuringItem);  // the arrow stays pressed until the hide runs
  // The arrow comes up and the after-hide notice runs only once the queued messages are processed.
  driver.ProcessMessages();
  EXPECT_FALSE(button->DroppedDown());
  EXPECT_EQ(afterHide, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SplitFixture, SecondArrowPressClosesWithOneNotice) {
  button->SetDropDownMenu(menu);
  driver.Click(*button, ArrowPoint());
  driver.ProcessMessages();
  ASSERT_NE(menu->MenuForm(), nullptr);
  // Two hides are posted here, but the notice is given once.
  driver.Click(*button, ArrowPoint());  // closes the menu and toggles the arrow: two hides posted
  driver.ProcessMessages();
  EXPECT_EQ(menu->MenuForm(), nullptr);
  EXPECT_FALSE(button->DroppedDown());
  EXPECT_EQ(afterHide, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SplitFixture, BodyClickOnlyClicksAndNoPopupKeepsTheArrowDown) {
  button->SetDropDownMenu(menu);
  driver.Click(*button, {20, 12});
  driver.ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(menu->MenuForm(), nullptr);
  EXPECT_EQ(beforeShow, 0);
  // With no menu, the arrow only toggles its pressed state, with no show or hide notices.
  button->SetDropDownMenu(nullptr);
  driver.Click(*button, ArrowPoint());
  driver.ProcessMessages();
  EXPECT_TRUE(button->DroppedDown());
  driver.Click(*button, ArrowPoint());
  driver.ProcessMessages();
  EXPECT_FALSE(button->DroppedDown());
  EXPECT_EQ(afterHide, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SplitFixture, PopupControlContainerSizeCloseButtonAndOwnerProcedure) {
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 60, 40);
  // The popup control is taken off its parent and hidden until it is shown in the container.
  button->SetPopupControl(panel);
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_FALSE(panel->Visible());
  driver.Click(*button, ArrowPoint());
  driver.ProcessMessages();
  TPopupContainer* c = button->Container();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClientWidth(), 91);
  EXPECT_EQ(c->ClientHeight(), 73);
  auto* close = dynamic_cast<TXPBitBtn*>(c->FindComponent("CloseButton"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->Left(), 8);
  // The close button's top, 40, lies right below the panel, which is 40 high.
  EXPECT_EQ(close->Top(), 40);
  EXPECT_EQ(close->Caption(), "&Close");
  EXPECT_EQ(panel->Parent(), c);
  EXPECT_TRUE(c->Active());
  // The owner keeps its caption active: its window procedure answers WM_NCACTIVATE itself.
  EXPECT_EQ(form.Perform(WM_NCACTIVATE, 0), 1);
  // Activating the owner deactivates the container, which hides it.
  Application().ActivateForm(&form);
  // Processing messages lets the hide finish: the container is gone, the panel is detached again,
  // one after-hide, and the arrow is up.
  driver.ProcessMessages();
  EXPECT_EQ(button->Container(), nullptr);
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_EQ(afterHide, 1);
  EXPECT_FALSE(button->DroppedDown());
  // The owner's own procedure is back.
  int seen = 0;
  auto saved = form.WindowProc;
  // A wrapping procedure counts WM_NCACTIVATE; it sees the message once, so the form's procedure
  // is in use again, and it is restored afterwards.
  form.WindowProc = [&](TMessage& M) { if (M.Msg == WM_NCACTIVATE) ++seen; saved(M); };
  form.Perform(WM_NCACTIVATE, 1);
  EXPECT_EQ(seen, 1);
  form.WindowProc = saved;
}

TEST_F(SplitFixture, ContainerPastTheMonitorMovesLeftAndFreeingHidesIt) {
  auto* panel = new TPanel(&form);
  panel->SetBounds(0, 0, 200, 100);
  button->SetPopupControl(panel);
  const TRect mon = Screen().MonitorFromPoint({0, 0})->BoundsRect;
  // The container's right edge would lie 30 pixels past the monitor's.
  const TPoint at = button->ClientToScreen({1, button->Height() - 1});
  const int containerWidth = 200;
  // at.X moves by as much as the form, so it ends at mon.Right + 30 - 200, and a 200-wide
  // container from there would end 30 pixels past the monitor.
  form.SetLeft(form.Left() + (mon.Right + 30 - containerWidth) - at.X);
  driver.Click(*button, ArrowPoint());
  driver.ProcessMessages();
  ASSERT_NE(button->Container(), nullptr);
  EXPECT_EQ(button->Container()->Left() + button->Container()->Width(), mon.Right);
  // The container is moved left by exactly those 30 pixels, so its right edge meets the monitor's.
  EXPECT_EQ(button->Container()->Left(), button->ClientToScreen({1, 0}).X - 30);
  auto saved = form.WindowProc;
  // Freeing the button while the popup is up detaches the panel and puts the form's procedure
  // back: WM_NCACTIVATE answers alike twice, and a wrapper sees WM_NULL once.
  delete button;  // with its popup shown
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_EQ(form.Perform(WM_NCACTIVATE, 0), form.Perform(WM_NCACTIVATE, 0));
  int seen = 0;
  form.WindowProc = [&](TMessage& M) { ++seen; saved(M); };
  form.Perform(WM_NULL);
  EXPECT_EQ(seen, 1);
  form.WindowProc = saved;
  delete panel;
}

}  // namespace
