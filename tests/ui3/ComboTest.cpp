/*
 * Tests the windowed combo box and list box under the test driver, which supplies the clicks,
 * keys, mouse moves and clock. Page is a form holding a combo, an edit and a default OK button,
 * and logs the combo's events alongside OK's clicks. Tests open the popup through the combo's
 * button, then check which keys it takes from the dialog, how it closes and what it accepts. They
 * also check its size and its position on the monitor in each look mode. One test covers a plain
 * list box's paging and type-ahead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPCombo.h"
#include "XPLists.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {
// The items are added and the handlers attached after loading ends, so the silent choice of "Gull
// wing" by the first Add leaves the log empty.
struct Page : TForm {
  TXPComboBox* Combo;
  TXPEdit* Edit;
  TButton* Ok;
  std::vector<std::string> log;
  explicit Page(TXPComboBoxStyle style, int left = 100, int top = 100) : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(left, top, 320, 240);
    Combo = new TXPComboBox(this);
    Combo->SetParent(this);
    Combo->SetBounds(10, 10, 150, 21);
    Combo->SetStyle(style);
    Edit = new TXPEdit(this);
    Edit->SetParent(this);
    Edit->SetBounds(10, 150, 100, 21);
    Ok = new TButton(this);
    Ok->SetParent(this);
    Ok->SetBounds(200, 150, 75, 25);
    // As the default button, OK receives Return whenever the combo does not keep the key, which
    // the log shows as "ok".
    Ok->SetDefault(true);
    Ok->OnClick = [this](TObject*) { log.push_back("ok"); };
    EndFormLoading();
    for (const char* s : {"Gull wing", "J lead", "Flat", "Ball"}) Combo->GetItems().Add(s);
    Combo->OnChange = [this](TObject*) { log.push_back("change:" + Combo->GetText()); };
    Combo->OnSelect = [this](TObject*) { log.push_back("select"); };
    Combo->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
    Combo->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
  }
  // The window of the combo's popup list, used to check whether the popup is showing and how big
  // it is.
  TPopupWindow* Popup() { return Combo->PopupList()->Window(); }
};

// Each test gets a fresh driver; ClickButton clicks the combo's drop button rather than its text
// area.
struct ComboTest : ::testing::Test {
  TTestDriver driver;
  void ClickButton(TXPComboBox& c) { driver.Click(*c.Button()); }
};
}  // namespace

TEST_F(ComboTest, ReturnAcceptsTheArrowedItemWithoutPressingTheDefaultButton) {
  Page p(csDropDownList);
  p.Show();
  EXPECT_EQ(p.Combo->GetText(), "Gull wing");
  ClickButton(*p.Combo);
  ASSERT_TRUE(p.Combo->DroppedDown());
  EXPECT_TRUE(p.Popup()->Showing());
  EXPECT_TRUE(p.Combo->Focused());
  p.log.clear();
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_RETURN);
  EXPECT_FALSE(p.Combo->DroppedDown());
  EXPECT_FALSE(p.Popup()->Showing());
  EXPECT_EQ(p.Combo->GetText(), "J lead");
  EXPECT_EQ(p.log, (std::vector<std::string>{"change:J lead", "select", "closeup"}));
  // Closed, Enter is the dialog's again.
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(p.log.back(), "ok");
}

// Moving the mouse over row 2 sets only the list's index; the combo still holds item 0 until
// something accepts the row.
TEST_F(ComboTest, EscapeAndAPressOutsideCloseWithoutAccepting) {
  Page p(csDropDownList);
  p.Show();
  ClickButton(*p.Combo);
  // Hovering chooses in the list only; Escape keeps the combo's item.
  TXPPopupListBox* list = p.Combo->PopupList();
  TRect row = list->RowRect(2);
  driver.MoveTo(*list, {row.Left + 5, row.Top + 3});
  EXPECT_EQ(list->ItemIndex(), 2);
  p.log.clear();
  driver.PressKey(VK_ESCAPE);
  EXPECT_FALSE(p.Combo->DroppedDown());
  EXPECT_EQ(p.Combo->GetText(), "Gull wing");
  EXPECT_EQ(p.Combo->GetItemIndex(), 0);
  // The list goes back to the combo's item, which it reports as a choice (no change).
  EXPECT_EQ(p.log, (std::vector<std::string>{"select", "closeup"}));
  // A press on another control closes the popup and still reaches that control.
  ClickButton(*p.Combo);
  ASSERT_TRUE(p.Combo->DroppedDown());
  driver.Click(*p.Edit);
  EXPECT_FALSE(p.Combo->DroppedDown());
  EXPECT_TRUE(p.Edit->Focused());
}

// The same toggle as in the model tests, here with the edit-style combo and real button clicks.
TEST_F(ComboTest, TheButtonWhileOpenClosesAndLeavesItClosed) {
  Page p(csDropDown);
  p.Show();
  ClickButton(*p.Combo);
  ASSERT_TRUE(p.Combo->DroppedDown());
  ClickButton(*p.Combo);
  EXPECT_FALSE(p.Combo->DroppedDown());
  ClickButton(*p.Combo);
  EXPECT_TRUE(p.Combo->DroppedDown());
}

// A click on row 3 accepts "Ball" and logs change, select and closeup in that order.
TEST_F(ComboTest, AClickInTheListAcceptsTheItem) {
  Page p(csDropDownList);
  p.Show();
  ClickButton(*p.Combo);
  TXPPopupListBox* list = p.Combo->PopupList();
  TRect row = list->RowRect(3);
  p.log.clear();
  driver.Click(*list, {row.Left + 5, row.Top + 3});
  EXPECT_FALSE(p.Combo->DroppedDown());
  EXPECT_EQ(p.Combo->GetText(), "Ball");
  EXPECT_EQ(p.log, (std::vector<std::string>{"change:Ball", "select", "closeup"}));
}

// The driver's Advance moves the clock: 200 ms keeps one search going, while 600 ms is past the
// pause and starts a new one.
TEST_F(ComboTest, TypeAheadRestartsAfterHalfASecondOnTheClock) {
  Page p(csDropDownList);
  p.Combo->GetItems().Clear();
  for (const char* s : {"apple", "ba", "banana", "b", "axe"}) p.Combo->GetItems().Add(s);
  p.Show();
  p.Combo->SetFocus();
  p.Combo->SetItemIndex(0);
  driver.Char(u'b');
  EXPECT_EQ(p.Combo->GetText(), "ba");
  ASSERT_TRUE(p.Combo->DroppedDown());  // the list styles open on a new choice
  driver.Advance(200);
  driver.Char(u'a');
  EXPECT_EQ(p.Combo->GetText(), "banana");
  driver.PressKey(VK_ESCAPE);
  driver.Advance(600);
  driver.Char(u'a');  // a new search, from the item after the chosen one
  EXPECT_EQ(p.Combo->GetText(), "axe");
}

// Twenty items show eight rows plus a 4-pixel frame, with a scroll bar for the rest. The second
// page sits 170 pixels from the monitor's right edge and 60 from its bottom. Its 60-character item
// widens the popup past the combo, though to no more than 400, and the popup is moved to end
// exactly at the monitor's corner. An empty list still gets one row of height.
TEST_F(ComboTest, PopupSizeFollowsTheItemsAndStaysOnTheMonitor) {
  Page p(csDropDownList);
  p.Combo->GetItems().Clear();
  for (int i = 0; i < 20; ++i) p.Combo->GetItems().Add("item " + std::to_string(i));
  p.Show();
  ClickButton(*p.Combo);
  TPopupWindow* w = p.Popup();
  const int rh = p.Combo->PopupList()->RowHeight();
  const int frame = 4;
  EXPECT_EQ(w->Height(), frame + 8 * rh);
  EXPECT_EQ(w->Width(), p.Combo->Width());  // short items: the combo's width
  EXPECT_TRUE(p.Combo->PopupList()->VertScrollBar()->Visible());
  driver.PressKey(VK_ESCAPE);
  // Near the bottom right corner of the monitor the popup is pushed inside, not flipped.
  const TRect mon = Screen().Monitors()[0].BoundsRect;
  Page q(csDropDownList, mon.Right - 170, mon.Bottom - 60);
  q.Combo->GetItems().Add(std::string(60, 'W'));
  q.Show();
  ClickButton(*q.Combo);
  TPopupWindow* v = q.Popup();
  EXPECT_EQ(v->BoundsRect().Right, mon.Right);
  EXPECT_EQ(v->BoundsRect().Bottom, mon.Bottom);
  EXPECT_LE(v->Width(), 400);
  EXPECT_GT(v->Width(), q.Combo->Width());
  driver.PressKey(VK_ESCAPE);
  Page e(csDropDownList);
  e.Combo->GetItems().Clear();
  e.Show();
  ClickButton(*e.Combo);
  EXPECT_EQ(e.Popup()->Height(), frame + e.Combo->PopupList()->RowHeight());
}

// In each look mode (classic, skins, and skins where a theme would be) a list of up to
// DropDownCount items shows all of them whole, with no scroll bar, also when its widest item is
// wider than the combo.
TEST_F(ComboTest, ShortListsShowEveryItemWithoutScrollBars) {
  // The table's order matters: the assertion below requires each entry's index to equal the look
  // mode it produces.
  struct Look {
    const char* Name;
    bool SkinsInPlaceOfTheme;
    int Minor;
  } looks[] = {{"classic", false, 1}, {"skins", false, 0}, {"skins where a theme would be", true, 1}};
  for (int look = 0; look < 3; ++look) {
    SetSkinsInPlaceOfTheme(looks[look].SkinsInPlaceOfTheme);
    SetPlatformVersion(5, looks[look].Minor);
    UpdateXPColors();
    ASSERT_EQ(GetXPLookMode(), look);
    // The counts run from one up to eight, the number of rows the popup showed whole above, and
    // the wide variant uses 20 W's per item.
    for (int count : {1, 4, 8}) {
      for (bool wide : {false, true}) {
        Page p(csDropDownList);
        p.Combo->GetItems().Clear();
        for (int i = 0; i < count; ++i) p.Combo->GetItems().Add((wide ? std::string(20, 'W') : "item ") + std::to_string(i));
        p.Show();
        ClickButton(*p.Combo);
        TXPPopupListBox* list = p.Combo->PopupList();
        SCOPED_TRACE(std::string(looks[look].Name) + ", " + std::to_string(count) + (wide ? " wide" : "") + " items");
        EXPECT_FALSE(list->VertScrollBar()->Visible());
        EXPECT_FALSE(list->HorzScrollBar()->Visible());
        // The visible height must hold every row whole, not just show part of the last one.
        EXPECT_GE(list->VisibleHeight(), count * list->RowHeight());
        driver.PressKey(VK_ESCAPE);
      }
    }
  }
  // The settings go back to the classic entry of the table, so later tests run in the first look
  // mode.
  SetSkinsInPlaceOfTheme(false);
  SetPlatformVersion(5, 1);
  UpdateXPColors();
}

// The list box is three rows plus a frame of 4 pixels in look mode 0, otherwise 2. Page Down from
// 0 goes to 2, the last visible row; again to 4, scrolling the top to 2. End reaches 29, and the
// typed characters add up to the prefix "row 12".
TEST_F(ComboTest, ListBoxKeyboardPagingAndTypeAhead) {
  TForm f(nullptr);
  f.SetBounds(10, 10, 300, 300);
  auto* l = new TXPListBox(&f);
  l->SetParent(&f);
  for (int i = 0; i < 30; ++i) l->Items().Add("row " + std::to_string(i));
  const int rh = l->RowHeight();
  const int frame = GetXPLookMode() == 0 ? 4 : 2;
  l->SetBounds(10, 10, 150, 3 * rh + frame);  // three rows visible
  f.Show();
  l->SetFocus();
  EXPECT_EQ(l->VisibleCount(), 3);
  EXPECT_TRUE(l->VertScrollBar()->Visible());
  l->SetItemIndex(0);
  driver.PressKey(VK_NEXT);
  EXPECT_EQ(l->ItemIndex(), 2);
  driver.PressKey(VK_NEXT);
  EXPECT_EQ(l->ItemIndex(), 4);
  EXPECT_EQ(l->TopIndex(), 2);
  EXPECT_EQ(l->VertScrollBar()->Position(), 2);
  driver.PressKey(VK_END);
  EXPECT_EQ(l->ItemIndex(), 29);
  driver.Char(u'r');
  driver.Char(u'o');
  driver.Char(u'w');
  driver.Char(u' ');
  driver.Char(u'1');
  driver.Char(u'2');
  EXPECT_EQ(l->ItemText(l->ItemIndex()), "row 12");
}

// WM_CANCELMODE sent to the control holding the mouse capture closes the popup and keeps the item
// the combo had.
TEST_F(ComboTest, LosingTheApplicationsActivationClosesThePopup) {
  Page p(csDropDownList);
  p.Show();
  ClickButton(*p.Combo);
  ASSERT_TRUE(p.Combo->DroppedDown());
  // What the desktop backend sends the mouse owner when another program takes the focus.
  Application().CaptureControl()->Perform(WM_CANCELMODE);
  EXPECT_FALSE(p.Combo->DroppedDown());
  EXPECT_EQ(p.Combo->GetText(), "Gull wing");
}
