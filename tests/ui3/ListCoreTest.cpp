/*
 * Tests the list core's item choice, sorting, check states, type-ahead search, keyboard paging,
 * shift ranges and hit testing through the subclass List. List counts the Click, ClickCheck and
 * SelectionChanged hooks, and its TickCount returns the field now. TypeKey sets now before
 * ListKeyPress, so each test controls the pause between key presses. Obj keeps a static count of
 * live instances, so a test can see whether the list destroys objects attached to its items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPListCore.h"
#include "vcl/Messages.h"

using namespace ui;

namespace {
struct List : TXPListCore {
  int clicks = 0, checks = 0, selChanges = 0;
  // The clock the core reads through TickCount; tests set it per key, including values that wrap
  // past 32 bits.
  uint32_t now = 0;
  void Click() override { ++clicks; }
  void ClickCheck() override { ++checks; }
  void SelectionChanged() override { ++selChanges; }
  uint32_t TickCount() const override { return now; }
  void AddAll(std::initializer_list<const char*> items) {
    for (auto* s : items) Items().Add(s);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (int i = 0; i < Count(); ++i) v.push_back(Items()[i]);
    return v;
  }
  void TypeKey(char16_t c, uint32_t at) {
    now = at;
    ListKeyPress(c);
  }
};

struct Obj : vcl::TObject {
  static int alive;
  Obj() { ++alive; }
  ~Obj() override { --alive; }
};
int Obj::alive = 0;
}  // namespace

TEST(ListCore, FirstAddChoosesTheFirstItemWithoutClick) {
  List l;
  l.Items().Add("one");
  EXPECT_EQ(l.ItemIndex(), 0);
  l.Items().Add("two");
  EXPECT_EQ(l.ItemIndex(), 0);
  EXPECT_EQ(l.clicks, 0);
  // Sorted: the chosen text stays chosen when an item lands before it.
  List s;
  s.SetSorted(true);
  s.Items().Add("b");
  s.Items().Add("a");
  // "b" is chosen at index 0; the sorted add puts "a" before it, so the index must move to 1 for
  // the text to stay "b".
  EXPECT_EQ(s.ItemText(s.ItemIndex()), "b");
}

TEST(ListCore, NaturalOrderSorting) {
  List l;
  l.SetSorted(true);
  l.AddAll({"2", "9", "10"});
  // Natural order compares digit runs as numbers (2 < 9 < 10); plain text order puts "10" first
  // because '1' sorts before '2'.
  EXPECT_EQ(l.Texts(), (std::vector<std::string>{"2", "9", "10"}));
  l.SetAlphaNumericSorting(false);
  EXPECT_EQ(l.Texts(), (std::vector<std::string>{"10", "2", "9"}));
  l.SetAlphaNumericSorting(true);
  EXPECT_EQ(l.Items().IndexOf("10"), 2);
}

TEST(ListCore, ItemIndexClampingAndDeletion) {
  List l;
  l.AddAll({"a", "b", "c"});
  l.SetItemIndex(-5);
  EXPECT_EQ(l.ItemIndex(), -1);
  l.LeftButtonDown = true;
  l.SetItemIndex(-5);
  // With the left button held, -5 is clamped to 0 instead of clearing the choice to -1.
  EXPECT_EQ(l.ItemIndex(), 0);
  l.LeftButtonDown = false;
  l.SetItemIndex(99);
  // 99 is clamped to the last index, 2.
  EXPECT_EQ(l.ItemIndex(), 2);
  l.Items().Delete(2);  // the chosen last item: the new last is chosen
  EXPECT_EQ(l.ItemIndex(), 1);
  l.Items().Add("c");
  l.Items().Add("d");
  l.SetItemIndex(2);
  l.Items().Delete(0);  // above the chosen one: the index stays (now another item)
  EXPECT_EQ(l.ItemIndex(), 2);
  EXPECT_EQ(l.ItemText(2), "d");
  EXPECT_TRUE(l.Selected(2));
  List e;
  e.SetItemIndex(3);
  // On an empty list any index gives -1.
  EXPECT_EQ(e.ItemIndex(), -1);
}

TEST(ListCore, ObjectsAreTheCallersAndNeverFreed) {
  {
    Obj a, b;
    {
      List l;
      l.Items().AddObject("a", &a);
      l.Items().AddObject("b", &b);
      EXPECT_EQ(l.Items().GetObject(1), &b);
      l.Items().Delete(0);
      l.Items().Move(0, 0);
    }
    // Both objects outlive the list, so neither Delete nor the list's destruction freed them.
    EXPECT_EQ(Obj::alive, 2);
  }
  EXPECT_EQ(Obj::alive, 0);
}

TEST(ListCore, CheckStatesCycle) {
  List l;
  l.UseCheckBoxes = true;
  l.AllowGrayed = true;
  l.Items().Add("x");
  // Three clicks on the box: unchecked -> grayed -> checked -> unchecked.
  auto cycle = [&](TCheckBoxState s) {
    // Mirrors a click on the box: with AllowGrayed, unchecked goes to grayed first.
    return s == cbUnchecked ? (l.AllowGrayed ? cbGrayed : cbChecked) : s == cbGrayed ? cbChecked : cbUnchecked;
  };
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    l.SetState(0, cycle(l.State(0)));
    seen.push_back(l.State(0));
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  // Each SetState call reached ClickCheck, giving 3.
  EXPECT_EQ(l.checks, 3);
  // Space toggles the box back from unchecked to checked.
  l.ListKeyDown(vcl::VK_SPACE, 0);
  EXPECT_TRUE(l.Checked(0));
}

TEST(ListCore, TypeAheadSearchesAfterTheChosenItem) {
  List l;
  l.AddAll({"Alpha", "Beta", "Berlin"});
  l.SetItemIndex(-1);
  l.TypeKey(u'b', 1000);
  EXPECT_EQ(l.ItemText(l.ItemIndex()), "Beta");
  l.TypeKey(u'e', 1100);
  // "be" still matches Beta, but the search starts after the chosen Beta, so Berlin is found.
  EXPECT_EQ(l.ItemText(l.ItemIndex()), "Berlin");
  l.TypeKey(u't', 1200);
  // "bet" wraps past the end back to Beta.
  EXPECT_EQ(l.ItemText(l.ItemIndex()), "Beta");
  // A pause of the delay starts a new search.
  l.TypeKey(u'a', 1700);
  EXPECT_EQ(l.ItemText(l.ItemIndex()), "Alpha");
  // No item starts with "bx": the shortened search "b" starts after the chosen item.
  List m;
  m.AddAll({"Alpha", "Beta", "Berlin"});
  m.SetItemIndex(-1);
  m.TypeKey(u'b', 5000);
  m.TypeKey(u'x', 5100);
  // "bx" matches nothing, so "b" is searched after Beta and finds Berlin, while SearchText keeps
  // "bx".
  EXPECT_EQ(m.ItemText(m.ItemIndex()), "Berlin");
  EXPECT_EQ(m.SearchText(), "bx");
  // A tick count that wrapped around still measures the pause.
  List w;
  w.AddAll({"ab", "ac"});
  w.TypeKey(u'a', 0xFFFFFF00u);
  w.TypeKey(u'c', 0x00000010u);
  // In unsigned arithmetic 0x10 - 0xFFFFFF00 = 0x110 = 272 ticks, shorter than the 500-tick pause
  // that reset the search above, so "c" extends it.
  EXPECT_EQ(w.SearchText(), "ac");
}

TEST(ListCore, KeyboardPaging) {
  List l;
  for (int i = 0; i < 10; ++i) l.Items().Add("item" + std::to_string(i));
  l.SetPageRows(3);
  l.SetItemIndex(0);
  l.ListKeyDown(vcl::VK_NEXT, 0);
  // With 3 page rows, Next moves to the last visible row: 0 -> 2, then 2 -> 4 with the top
  // scrolled to 4 - 3 + 1 = 2.
  EXPECT_EQ(l.ItemIndex(), 2);
  EXPECT_EQ(l.TopIndex(), 0);
  l.ListKeyDown(vcl::VK_NEXT, 0);
  EXPECT_EQ(l.ItemIndex(), 4);
  EXPECT_EQ(l.TopIndex(), 2);  // scrolled so the item is the last visible row
  l.ListKeyDown(vcl::VK_PRIOR, 0);
  EXPECT_EQ(l.ItemIndex(), 2);
  l.ListKeyDown(vcl::VK_END, 0);
  EXPECT_EQ(l.ItemIndex(), 9);
  // End gives 9 with top 9 - 3 + 1 = 7.
  EXPECT_EQ(l.TopIndex(), 7);
  l.ListKeyDown(vcl::VK_NEXT, 0);
  EXPECT_EQ(l.ItemIndex(), 9);
  l.ListKeyDown(vcl::VK_HOME, 0);
  EXPECT_EQ(l.ItemIndex(), 0);
  EXPECT_EQ(l.TopIndex(), 0);
  l.ListKeyDown(vcl::VK_UP, 0);
  EXPECT_EQ(l.ItemIndex(), 0);
  l.ListKeyDown(vcl::VK_PRIOR, 0);
  EXPECT_EQ(l.ItemIndex(), 0);
  // Outside column mode Left and Right do not move.
  l.SetItemIndex(5);
  l.ListKeyDown(vcl::VK_RIGHT, 0);
  EXPECT_EQ(l.ItemIndex(), 5);
}

TEST(ListCore, ShiftRangesInMultiSelect) {
  List l;
  for (int i = 0; i < 6; ++i) l.Items().Add(std::string(1, static_cast<char>('a' + i)));
  l.SetMultiSelect(true);
  l.SetPageRows(6);
  l.SetItemIndex(1);
  l.ListKeyDown(vcl::VK_HOME, 0);
  l.ListKeyDown(vcl::VK_DOWN, vcl::ssShift);
  l.ListKeyDown(vcl::VK_DOWN, vcl::ssShift);
  std::vector<bool> sel;
  for (int i = 0; i < 6; ++i) sel.push_back(l.Selected(i));
  // Home sets the anchor at 0, so two shifted Downs select 0 through 2; the shifted Up shrinks the
  // range to 0 and 1.
  EXPECT_EQ(sel, (std::vector<bool>{true, true, true, false, false, false}));
  l.ListKeyDown(vcl::VK_UP, vcl::ssShift);
  EXPECT_FALSE(l.Selected(2));
  EXPECT_TRUE(l.Selected(1));
}

TEST(ListCore, ItemAtPosition) {
  List l;
  for (int i = 0; i < 10; ++i) l.Items().Add("x");
  l.SetRowHeight(16);
  l.SetPageRows(4);
  l.SetTopIndex(2);
  EXPECT_EQ(l.ItemAtPos({5, 0}, false), 2);
  // Rows are 16 px from top 2: y 33 is row 33 / 16 = 2, so item 4; y -3 is the row above the top,
  // item 1.
  EXPECT_EQ(l.ItemAtPos({5, 33}, false), 4);
  EXPECT_EQ(l.ItemAtPos({5, -3}, false), 1);
  EXPECT_EQ(l.ItemAtPos({5, 16 * 5}, false), -1);
  // y 80 is row 5, past the 4 page rows, so -1 unless the second argument is true, which gives 2 +
  // 5 = 7.
  EXPECT_EQ(l.ItemAtPos({5, 16 * 5}, true), 7);
}
