// Page control: tabs of visible pages, tab index clamping, removing pages, OnChanging on keys
// but not on clicks, scrolling tabs that overflow, OnShow errors, containment.
#include <gtest/gtest.h>

#include "Ui4Support.h"

using namespace vcl;
using namespace ui;

namespace {

// The form is shown and holds a 380x220 page control; pages are owned by the form and kept in
// `pages` in the order they were added.
struct PagesFixture : ::testing::Test {
  TTestDriver driver;
  TForm form{nullptr};
  TXPPageControl* pc = nullptr;
  std::vector<TXPTabSheet*> pages;
  void SetUp() override {
    form.SetBounds(100, 100, 420, 300);
    pc = new TXPPageControl(&form);
    pc->SetParent(&form);
    pc->SetBounds(8, 8, 380, 220);
    form.Show();
  }
  TXPTabSheet* AddPage(const std::string& Caption) {
    auto* p = new TXPTabSheet(&form);
    p->SetCaption(Caption);
    // Joining the control gives the page a tab; its caption becomes the tab's text.
    p->SetPageControl(pc);
    pages.push_back(p);
    return p;
  }
  void AddPages(int n) {
    for (int i = 0; i < n; ++i) AddPage("Page " + std::to_string(i + 1));
  }
};

// A hidden tab leaves Tabs: TabIndex counts shown tabs only, while PageIndex counts every page,
// and the hidden page's TabIndex is -1.
TEST_F(PagesFixture, HiddenTabIsNoEntryAndLaterPagesCountOnlyShownTabs) {
  AddPages(3);
  pages[1]->SetTabVisible(false);
  EXPECT_EQ(pc->Tabs().Count(), 2);
  EXPECT_EQ(pages[2]->TabIndex(), 1);
  EXPECT_EQ(pages[2]->PageIndex(), 2);
  EXPECT_EQ(pages[1]->TabIndex(), -1);
  EXPECT_EQ(pc->Tabs().Page(1), pages[2]);
  // Shown again, the tab takes back its place by page order.
  pages[1]->SetTabVisible(true);
  EXPECT_EQ(pc->Tabs().Count(), 3);
  EXPECT_EQ(pc->Tabs().Page(1), pages[1]);
}

// An index past the last tab becomes the last one, 7 giving 2; a negative index clears the active
// page and hides the page that was shown.
TEST_F(PagesFixture, SetTabIndexClampsAboveAndClearsBelow) {
  AddPages(3);
  pc->SetTabIndex(7);
  EXPECT_EQ(pc->TabIndex(), 2);
  EXPECT_EQ(pc->ActivePage(), pages[2]);
  EXPECT_TRUE(pages[2]->Visible());
  pc->SetTabIndex(-5);
  EXPECT_EQ(pc->TabIndex(), -1);
  EXPECT_EQ(pc->ActivePage(), nullptr);
  EXPECT_FALSE(pages[2]->Visible());
}

TEST_F(PagesFixture, RemovingAPageMakesTheNextOneActive) {
  AddPages(4);
  pc->SetActivePage(pages[0]);
  // Removing a page that isn't active still leaves the page after it active; pages[3] moves to tab
  // 2, and the removed page loses its parent.
  pages[2]->SetPageControl(nullptr);  // not the active one
  EXPECT_EQ(pc->ActivePage(), pages[3]);
  EXPECT_EQ(pc->TabIndex(), 2);
  EXPECT_EQ(pc->PageCount(), 3);
  EXPECT_EQ(pages[2]->Parent(), nullptr);
  // The last page removed wraps round to the first.
  pages[3]->SetPageControl(nullptr);
  EXPECT_EQ(pc->ActivePage(), pages[0]);
  // A page freed leaves its control first.
  delete pages[1];
  EXPECT_EQ(pc->PageCount(), 1);
  EXPECT_EQ(pc->Tabs().Count(), 1);
}

TEST_F(PagesFixture, NegativePageIndexIsAListErrorAndLargeOnesGoLast) {
  AddPages(3);
  // A negative index throws and leaves the order as it was; an index past the end puts the page
  // last, and its tab text goes with it.
  EXPECT_THROW(pages[0]->SetPageIndex(-1), EListError);
  EXPECT_EQ(pages[0]->PageIndex(), 0);
  pages[0]->SetPageIndex(9);
  EXPECT_EQ(pages[0]->PageIndex(), 2);
  EXPECT_EQ(pc->Tabs().Page(2), pages[0]);
  EXPECT_EQ(pc->Tabs().Get(2), "Page 1");
  EXPECT_EQ(pc->TabIndex(), 2);
}

// A tab click changes the page and fires OnChange without asking OnChanging; Ctrl+Tab asks
// OnChanging and stays put when Allow is false.
TEST_F(PagesFixture, ClickSkipsOnChangingButCtrlTabAsksIt) {
  AddPages(3);
  pc->SetTabIndex(0);
  int asked = 0, changes = 0;
  bool allow = true;
  pc->OnChanging = [&](TObject*, bool& Allow) {
    ++asked;
    Allow = allow;
  };
  pc->OnChange = [&](TObject*) { ++changes; };
  TRect r = pc->GetTabRect(1);
  driver.Click(*pc, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  EXPECT_EQ(pc->TabIndex(), 1);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(changes, 1);
  // Ctrl+Tab only reaches the page control while the focus is inside it.
  pages[1]->SetFocus();  // the focus inside the page control
  allow = false;
  driver.PressKey(VK_TAB, ssCtrl);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pc->TabIndex(), 1);
  allow = true;
  driver.PressKey(VK_TAB, ssCtrl);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(pc->TabIndex(), 2);
  EXPECT_EQ(changes, 2);
  // Ctrl+Shift+Tab steps back one tab.
  driver.PressKey(VK_TAB, ssCtrl | ssShift);
  EXPECT_EQ(pc->TabIndex(), 1);
}

// Twelve tabs don't fit in 380 pixels, so the up-down shows in the top-right corner at 32x16.
TEST_F(PagesFixture, OverflowShowsTheUpDownAndScrollingRightLeavesNoGap) {
  AddPages(12);
  ASSERT_TRUE(pc->UpDown()->Visible());
  EXPECT_EQ(pc->UpDown()->Left() + pc->UpDown()->Width(), pc->Width());
  EXPECT_EQ(pc->UpDown()->Top(), 0);
  // Flat and horizontal: two flat halves side by side, the one under the pointer framed.
  EXPECT_TRUE(pc->UpDown()->Flat());
  EXPECT_EQ(pc->UpDown()->Kind(), udkHorizontal);
  EXPECT_EQ(pc->UpDown()->Width(), 32);
  EXPECT_EQ(pc->UpDown()->Height(), 16);
  const int last = pc->Tabs().Count() - 1;
  // The test clicks 20 times, more than the scroll needs, so scrolling stops at the last position
  // that still shows the last tab whole.
  for (int i = 0; i < 20; ++i) driver.Click(*pc->UpDown(), {pc->UpDown()->Width() - 4, 8});  // right half
  // The DC starts all white, so only painted pixels change; the checks read the face and two
  // pixels at and next to the middle column, where the two halves meet.
  TDC ud(32, 16, 0xFFFFFFFFu);
  pc->UpDown()->PaintTo(&ud, 0, 0);
  EXPECT_EQ(ud.GetPixel(1, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(ud.GetPixel(16, 0), ColorToRGB(TColor(0x006A240A)));
  EXPECT_EQ(ud.GetPixel(18, 2), ColorToRGB(TColor(0x00D2BDB6)));
  const int first = pc->FirstVisibleTab();
  EXPECT_GT(first, 0);
  const int right = pc->GetTabRect(last).Right;
  EXPECT_LE(right, pc->UpDown()->Left());
  // One tab further left would no longer fit: no empty space behind the last tab.
  pc->UpDown()->OnUpClick(pc->UpDown());
  EXPECT_EQ(pc->FirstVisibleTab(), first - 1);
  EXPECT_GT(pc->GetTabRect(last).Right, pc->UpDown()->Left());
  // Choosing the last tab keeps it in view; choosing the first scrolls back.
  pc->SetTabIndex(0);
  EXPECT_EQ(pc->FirstVisibleTab(), 0);
  pc->SetTabIndex(last);
  EXPECT_LT(pc->GetTabRect(last).Right, pc->UpDown()->Left());
  EXPECT_GT(pc->GetTabRect(last).Right, 0);
  // Few enough pages: the up-down goes and the tabs start at 0.
  while (pc->PageCount() > 2) delete pc->GetPage(pc->PageCount() - 1);
  EXPECT_FALSE(pc->UpDown()->Visible());
  EXPECT_EQ(pc->FirstVisibleTab(), 0);
}

TEST_F(PagesFixture, OnShowErrorGoesToTheApplicationHandler) {
  AddPages(2);
  std::string seen;
  // The previous handler is saved and restored, so later tests get it back.
  auto saved = Application().OnException;
  Application().OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  int hides = 0;
  pages[0]->OnHide = [&](TObject*) { ++hides; };
  pages[1]->OnShow = [](TObject*) { throw Exception("page failed"); };
  pc->SetTabIndex(0);
  // The exception from OnShow goes to Application().OnException, not to the caller; the switch
  // still finishes, with the old page hidden once and the new one active.
  EXPECT_NO_THROW(pc->SetTabIndex(1));
  Application().OnException = saved;
  EXPECT_EQ(seen, "page failed");
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(pc->ActivePage(), pages[1]);
}

// Only tab sheets can go into a page control, and a tab sheet only into a page control; the
// exception texts are checked word for word.
TEST_F(PagesFixture, ContainmentAndJoiningThroughParent) {
  auto* b = new TXPUpDown(&form);
  try {
    b->SetParent(pc);
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "TXPUpDown can't be inserted into TXPPageControl.");
  }
  auto* p = new TXPTabSheet(&form);
  try {
    p->SetParent(&form);
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "TXPTabSheet can be inserted only in TXPCustomPageControl.");
  }
  // SetParent onto a page control has the same effect as SetPageControl.
  p->SetParent(pc);  // a page put onto a page control joins it
  EXPECT_EQ(p->PageControl(), pc);
  EXPECT_EQ(pc->PageCount(), 1);
  EXPECT_EQ(pc->Tabs().Count(), 1);
}

TEST_F(PagesFixture, TabGeometryFollowsTheTextAndImages) {
  AddPages(2);
  TDC dc(1, 1);
  dc.SelectFont(pc->Font().Data());
  const TSize ext = dc.GetTextExtentPoint(std::string("Page 1"));
  // Tab height is text height plus 4; e.g. a text 13 high gives h = 17, h - h/2 = 9, a width of
  // text plus 26, and an overlap of 9/2 + 2 = 6.
  const int h = ext.cy + 4;
  EXPECT_EQ(pages[0]->TabHeight(), h);
  EXPECT_EQ(pages[0]->TabWidth(), ext.cx + 2 * (h - h / 2 + 4));
  const int overlap = (h - h / 2) / 2 + 2;
  // The first tab starts at x 5, and each next tab overlaps the one before it by that amount.
  EXPECT_EQ(pc->GetTabRect(0), (TRect{5, 0, 5 + pages[0]->TabWidth(), h}));
  EXPECT_EQ(pc->GetTabRect(1).Left, 5 + pages[0]->TabWidth() - overlap);
  // The page area lies inside a 1-pixel border, below the tab row.
  EXPECT_EQ(pc->PageRect(), (TRect{1, h + 1, pc->Width() - 1, pc->Height() - 1}));
  TImageList images(nullptr, 24, 24);
  pc->SetImages(&images);
  pages[0]->SetImageIndex(0);
  // With 24-pixel images the height becomes 28, so h - h/2 is 14, and the width adds 26 for the
  // image.
  EXPECT_EQ(pages[0]->TabHeight(), 28);
  EXPECT_EQ(pages[0]->TabWidth(), ext.cx + 2 * (28 - 14 + 4) + 26);
  pc->SetTabPosition(TXPTabPosition::xtpBottom);
  EXPECT_EQ(pc->GetTabRect(0).Bottom, pc->Height() - 1);
  // The images are taken off before the local list is destroyed at the end of the test.
  pc->SetImages(nullptr);
}

}  // namespace
