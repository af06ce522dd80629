/*
 * Tests the combo box model without any windows, driving it with keys, wheel steps, button clicks,
 * popup hovers and releases and a press outside the popup. The Combo subclass fills in the model's
 * hooks: it counts each event, logs change and select in the order they fire, and returns its own
 * popup list. Type-ahead timing runs on a virtual clock that Type sets before each key. PopupList
 * forwards its click and its add-time first-item choice back to the combo, closing the loop
 * between list and model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPComboCore.h"
#include "vcl/Messages.h"

using namespace ui;

namespace {
// Declared ahead because PopupList keeps a Combo pointer, and its overrides, defined after Combo,
// call into it.
struct Combo;
struct PopupList : TXPListCore {
  Combo* combo = nullptr;
  void Click() override;
  void FirstItemChosenByAdd() override;
};

// A combo model with its popup list; counts every event and runs on a virtual clock.
struct Combo : TXPComboCore {
  PopupList list;
  int changes = 0, selects = 0, drops = 0, closes = 0, clicks = 0;
  // Virtual milliseconds returned by ComboTickCount; only Type moves it, so pauses between keys
  // are exact.
  uint32_t now = 0;
  std::vector<std::string> log;
  // The back link is set before any item can be added, because the first Add calls
  // FirstItemChosenByAdd, which goes through this pointer.
  Combo() { list.combo = this; }
  TXPListCore& ComboList() override { return list; }
  // The text is logged at the moment of the change event, so tests see what the combo showed when
  // it fired.
  void DoChange() override { ++changes; log.push_back("change:" + GetText()); }
  void DoSelect() override { ++selects; log.push_back("select"); }
  void DropDown() override { ++drops; }
  void CloseUp() override { ++closes; log.push_back("closeup"); }
  void DoClick() override { ++clicks; }
  uint32_t ComboTickCount() const override { return now; }
  // ComboKeyPress takes the character by reference, so a local copy is handed over rather than the
  // parameter.
  void Type(char16_t c, uint32_t at) {
    now = at;
    char16_t k = c;
    ComboKeyPress(k);
  }
  // Only counters and the log are cleared; items, the chosen item, the text and the clock stay as
  // they were.
  void Reset() { changes = selects = drops = closes = clicks = 0; log.clear(); }
  std::string Chosen() { return list.ItemText(list.ItemIndex()); }
};

void PopupList::Click() { combo->ListClicked(); }
void PopupList::FirstItemChosenByAdd() { combo->ListFirstItemChosen(); }

// Adding through the combo's items means the first string added becomes the chosen item without
// any change event.
void Fill(Combo& c, std::initializer_list<const char*> items) {
  for (auto* s : items) c.GetItems().Add(s);
}
}  // namespace

TEST(ComboCore, AddingChoosesTheFirstItemSilently) {
  Combo c;
  c.GetItems().AddObject("first", nullptr);
  EXPECT_EQ(c.GetText(), "first");
  EXPECT_EQ(c.GetItemIndex(), 0);
  EXPECT_EQ(c.changes, 0);
  c.GetItems().Add("second");
  EXPECT_EQ(c.GetText(), "first");
}

// Choosing another index fires change then select; the same index fires nothing. Index 99 is
// clamped to the last item (2 of three). Index -1 clears the text with a change but no select, and
// on an empty list index 0 stays -1.
TEST(ComboCore, SetItemIndexEvents) {
  Combo c;
  Fill(c, {"a", "b", "c"});
  c.Reset();
  c.SetItemIndex(1);
  EXPECT_EQ(c.log, (std::vector<std::string>{"change:b", "select"}));
  c.Reset();
  c.SetItemIndex(1);
  EXPECT_TRUE(c.log.empty());
  c.SetItemIndex(99);
  EXPECT_EQ(c.GetItemIndex(), 2);
  c.Reset();
  c.SetItemIndex(-1);
  EXPECT_EQ(c.log, (std::vector<std::string>{"change:"}));
  c.Reset();
  c.SetItemIndex(-1);
  EXPECT_TRUE(c.log.empty());
  Combo e;
  e.SetItemIndex(0);
  EXPECT_EQ(e.GetItemIndex(), -1);
}

// In list style an unmatched text clears both the index and the text, and a drop-down count of
// zero is raised to one.
TEST(ComboCore, TextOfAListStyleComboMustBeAnItem) {
  Combo c;
  Fill(c, {"a", "b"});
  c.SetStyle(csDropDownList);
  c.SetComboText("b");
  EXPECT_EQ(c.GetItemIndex(), 1);
  c.SetComboText("zzz");
  EXPECT_EQ(c.GetItemIndex(), -1);
  EXPECT_EQ(c.GetText(), "");
  c.SetDropDownCount(0);
  EXPECT_EQ(c.DropDownCount(), 1);
}

// Trace: "b" at 1000 searches after "apple" and finds "ba"; "a" at 1200, 200 ms later, extends the
// search to "ba" and moves past the current "ba" to "banana". In the second combo the 600 ms pause
// restarts the search as "a", which from after "ba" skips "banana" and "b" and reaches "axe".
TEST(ComboCore, ListStyleTypeAheadRestartsAfterThePause) {
  Combo c;
  Fill(c, {"apple", "ba", "banana", "b", "axe"});
  c.SetStyle(csDropDownList);
  c.SetItemIndex(0);
  c.Type(u'b', 1000);
  EXPECT_EQ(c.Chosen(), "ba");
  c.Type(u'a', 1200);  // within 500 ms: "ba"
  EXPECT_EQ(c.SearchText(), u"ba");
  EXPECT_EQ(c.Chosen(), "banana");
  // 600 ms apart: "b", then "a" alone.
  Combo d;
  Fill(d, {"apple", "ba", "banana", "b", "axe"});
  d.SetStyle(csDropDownList);
  d.SetItemIndex(0);
  d.Type(u'b', 1000);
  d.Type(u'a', 1600);
  EXPECT_EQ(d.SearchText(), u"a");
  EXPECT_EQ(d.Chosen(), "axe");
  // A character that matches nothing leaves the choice and the search text.
  d.Type(u'q', 1700);
  EXPECT_EQ(d.Chosen(), "axe");
  EXPECT_EQ(d.SearchText(), u"a");
  EXPECT_EQ(d.GetText(), "axe");
}

// A type-ahead that moves the list style to another item also drops the popup and counts as one
// click.
TEST(ComboCore, TypeAheadChoosingAnotherItemOpensTheListStylePopup) {
  Combo c;
  Fill(c, {"one", "two"});
  c.SetStyle(csDropDownList);
  c.Type(u't', 100);
  EXPECT_EQ(c.Chosen(), "two");
  EXPECT_TRUE(c.DroppedDown());
  EXPECT_EQ(c.clicks, 1);
}

// "ap" completes to "apple" with the caret after the typed two letters and the completed rest,
// three characters, selected. Character 8 is Backspace.
TEST(ComboCore, DropDownStyleCompletesTheTypedPrefix) {
  Combo c;
  Fill(c, {"banana", "apple", "cherry"});
  c.SetItemIndex(-1);
  c.Type(u'a', 10);
  c.Type(u'p', 20);
  EXPECT_EQ(c.GetText(), "apple");
  EXPECT_EQ(c.Caret(), 2);
  EXPECT_EQ(c.GetSelStart(), 2);
  EXPECT_EQ(c.GetSelLength(), 3);
  // Backspace deletes the completed rest and no item stays chosen.
  c.Type(8, 30);
  EXPECT_EQ(c.GetText(), "ap");
  EXPECT_EQ(c.GetItemIndex(), -1);
  // A text that matches nothing is typed as it is.
  c.Type(u'x', 40);
  EXPECT_EQ(c.GetText(), "apx");
}

// A press on the combo's own button while open marks the combo as closed by that press, so the
// click that follows does not reopen it; the count stays at one drop and one close.
TEST(ComboCore, ButtonWhileOpenClosesAndStaysClosed) {
  Combo c;
  Fill(c, {"a", "b"});
  c.ButtonClick();
  EXPECT_TRUE(c.DroppedDown());
  EXPECT_EQ(c.drops, 1);
  // The press on the button lies outside the popup but on the combo.
  c.PressOutsidePopup(true);
  EXPECT_FALSE(c.DroppedDown());
  c.ButtonClick();
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.drops, 1);
  EXPECT_EQ(c.closes, 1);
  c.ButtonClick();
  EXPECT_TRUE(c.DroppedDown());
  // A press elsewhere closes without marking the combo.
  c.PressOutsidePopup(false);
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_FALSE(c.ClosedByPress());
}

// Hovering only moves the list's highlight; Return reports the key as handled, closes, and leaves
// item 0 with no change event.
TEST(ComboCore, ReturnAfterHoverKeepsThePreviousItem) {
  Combo c;
  Fill(c, {"a", "b", "c"});
  c.ButtonClick();
  c.PopupHover(2);
  c.Reset();
  EXPECT_TRUE(c.PopupKeyDown(vcl::VK_RETURN, 0));
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.GetItemIndex(), 0);
  EXPECT_EQ(c.GetText(), "a");
  EXPECT_EQ(c.changes, 0);
  EXPECT_EQ(c.closes, 1);
}

// In the popup an arrow key changes the combo's item at once, so Escape afterwards has nothing to
// undo.
TEST(ComboCore, EscapeAfterArrowKeepsTheArrowedItem) {
  Combo c;
  Fill(c, {"a", "b", "c"});
  c.ButtonClick();
  c.Reset();
  c.PopupKeyDown(vcl::VK_DOWN, 0);
  EXPECT_EQ(c.GetText(), "b");
  EXPECT_EQ(c.log, (std::vector<std::string>{"change:b", "select"}));
  c.PopupKeyDown(vcl::VK_ESCAPE, 0);
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.GetText(), "b");
  EXPECT_EQ(c.GetItemIndex(), 1);
}

// Releasing the mouse over row 2 accepts it, firing exactly one change and one select, and closes
// the popup.
TEST(ComboCore, ReleaseInTheListAccepts) {
  Combo c;
  Fill(c, {"a", "b", "c"});
  c.ButtonClick();
  c.Reset();
  c.PopupRelease(2);
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.GetText(), "c");
  EXPECT_EQ(c.changes, 1);
  EXPECT_EQ(c.selects, 1);
}

// End jumps to "c" and Up steps to "b". A wheel delta of -360 is three steps down from index 1,
// clamped at the last index 2; +120 is one step up, back to "b". Alt+Down opens the popup and
// Alt+Up in the popup closes it.
TEST(ComboCore, ClosedComboKeysAndWheel) {
  Combo c;
  Fill(c, {"a", "b", "c"});
  c.SetStyle(csDropDownList);
  uint16_t k = vcl::VK_END;
  c.ComboKeyDown(k, 0);
  EXPECT_EQ(c.GetText(), "c");
  k = vcl::VK_UP;
  c.ComboKeyDown(k, 0);
  EXPECT_EQ(c.GetText(), "b");
  c.ComboWheel(-360);
  EXPECT_EQ(c.GetText(), "c");
  c.ComboWheel(120);
  EXPECT_EQ(c.GetText(), "b");
  k = vcl::VK_DOWN;
  c.ComboKeyDown(k, vcl::ssAlt);
  EXPECT_TRUE(c.DroppedDown());
  EXPECT_TRUE(c.PopupKeyDown(vcl::VK_UP, vcl::ssAlt));
  EXPECT_FALSE(c.DroppedDown());
}
