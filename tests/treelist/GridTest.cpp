// The tree-list grid through the test driver: clicks and keys against focus and selection,
// header sorting and sizing, in-place editing, UTF-8 end to end, deleting, scrolling, timers
// keyed by control and id, and painting probed by pixel.
#include <gtest/gtest.h>

#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace {

// Builds two columns, Name holding "row<i>" and Value holding i*10 (row 3 holds "row3" and "30").
// Ok is the default button and Cancel the cancel button, and both count their clicks, so tests can
// show that keys the grid used never reached them.
struct GridForm : TForm {
  TdxTreeList* Grid;
  TButton* Ok;
  TButton* Cancel;
  TButton* Other;
  int okClicks = 0, cancelClicks = 0;
  explicit GridForm(int Rows = 10) : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(100, 100, 420, 320);
    SetCaption("Grid");
    Grid = new TdxTreeList(this);
    Grid->SetParent(this);
    Grid->SetBounds(10, 10, 300, 200);
    Ok = new TButton(this);
    Ok->SetParent(this);
    Ok->SetBounds(320, 10, 80, 25);
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Ok->OnClick = [this](TObject*) { ++okClicks; };
    Cancel = new TButton(this);
    Cancel->SetParent(this);
    Cancel->SetBounds(320, 40, 80, 25);
    Cancel->SetCaption("Cancel");
    Cancel->Cancel = true;
    Cancel->OnClick = [this](TObject*) { ++cancelClicks; };
    Other = new TButton(this);
    Other->SetParent(this);
    Other->SetBounds(320, 70, 80, 25);
    Other->SetCaption("Other");
    EndFormLoading();
    // Rows are plain: no root or lines, until the tree test turns ShowRoot on again.
    Grid->ShowRoot = false;
    Grid->ShowLines = false;
    auto* a = Grid->CreateColumn();
    a->SetCaption("Name");
    a->SetWidth(120);
    auto* b = Grid->CreateColumn();
    b->SetCaption("Value");
    b->SetWidth(120);
    for (int i = 0; i < Rows; ++i) {
      TdxTreeListNode* n = Grid->Add();
      n->SetStrings(0, "row" + std::to_string(i));
      n->SetStrings(1, std::to_string(i * 10));
    }
  }
};

struct GridTest : ::testing::Test {
  TTestDriver driver;
  // Aims at the middle of the cell and sends a move, a press and a release with the same shift
  // state, as a real click would.
  void ClickCell(TdxTreeList& g, int Row, int Col, TShiftState Shift = 0, TMouseButton B = TMouseButton::mbLeft) {
    TRect r = g.CellRect(g.RowNode(Row), g.Columns(Col));
    TPoint p = g.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Application().MouseMove(p, Shift);
    Application().MouseDown(B, p, Shift);
    Application().MouseUp(B, p, Shift);
  }
  // Sorting makes the result independent of the order in which rows were selected, so it can be
  // compared with a literal list.
  static std::vector<int> SelectedRows(TdxTreeList& g) {
    std::vector<int> r;
    for (int i = 0; i < g.SelectedCount(); ++i) r.push_back(g.RowOf(g.SelectedNodes(i)));
    std::sort(r.begin(), r.end());
    return r;
  }
};

}  // namespace

TEST_F(GridTest, ClicksAndKeysMoveFocusAndSelection) {
  GridForm f;
  f.Grid->Options |= aoMultiSelect;
  f.Show();
  struct Step {
    const char* what;
    std::function<void(GridTest&, TdxTreeList&)> act;
    int focused;
    std::vector<int> selected;
  };
  // Each step acts, then checks the focused row and the sorted selection. The Ctrl+click that
  // unselects row 2 still makes it the anchor, so Shift+click on row 7 selects rows 2 to 7. The
  // plain Down drops the block and selects row 8 alone. Shift+Up twice from 8 selects 6 to 8, and
  // Ctrl+Down then moves only the focus.
  std::vector<Step> steps = {
      {"click row 2", [](GridTest& t, TdxTreeList& g) { t.ClickCell(g, 2, 0); }, 2, {2}},
      {"ctrl+click row 5", [](GridTest& t, TdxTreeList& g) { t.ClickCell(g, 5, 0, ssCtrl); }, 5, {2, 5}},
      {"ctrl+click row 2 again", [](GridTest& t, TdxTreeList& g) { t.ClickCell(g, 2, 1, ssCtrl); }, 2, {5}},
      {"shift+click row 7", [](GridTest& t, TdxTreeList& g) { t.ClickCell(g, 7, 0, ssShift); }, 7, {2, 3, 4, 5, 6, 7}},
      {"down", [](GridTest& t, TdxTreeList&) { t.driver.PressKey(VK_DOWN); }, 8, {8}},
      {"shift+up twice",
       [](GridTest& t, TdxTreeList&) {
         t.driver.PressKey(VK_UP, ssShift);
         t.driver.PressKey(VK_UP, ssShift);
       },
       6, {6, 7, 8}},
      {"ctrl+down moves focus only", [](GridTest& t, TdxTreeList&) { t.driver.PressKey(VK_DOWN, ssCtrl); }, 7, {6, 7, 8}},
      {"home", [](GridTest& t, TdxTreeList&) { t.driver.PressKey(VK_HOME); }, 0, {0}},
      {"end", [](GridTest& t, TdxTreeList&) { t.driver.PressKey(VK_END); }, 9, {9}},
      {"page up", [](GridTest& t, TdxTreeList& g) { t.driver.PressKey(VK_PRIOR); }, -2, {}},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*this, *f.Grid);
    // The value -2 marks a step whose expected row depends on the page height: with 7 visible
    // rows, Page Up from row 9 lands on row 2. The selection is not checked here.
    if (s.focused == -2) {
      int page = f.Grid->VisibleRowCount();
      EXPECT_EQ(f.Grid->RowOf(f.Grid->FocusedNode()), 9 - page);
      continue;
    }
    EXPECT_EQ(f.Grid->RowOf(f.Grid->FocusedNode()), s.focused);
    EXPECT_EQ(SelectedRows(*f.Grid), s.selected);
  }
}

TEST_F(GridTest, PressOnASelectedRowReselectsOnReleaseUnlessCancelled) {
  GridForm f;
  f.Grid->Options |= aoMultiSelect;
  f.Show();
  ClickCell(*f.Grid, 1, 0);
  ClickCell(*f.Grid, 3, 0, ssShift);
  ASSERT_EQ(SelectedRows(*f.Grid), (std::vector<int>{1, 2, 3}));
  // Press keeps the block (a drag could start); the release reselects the pressed row.
  TRect r = f.Grid->CellRect(f.Grid->RowNode(2), f.Grid->Columns(0));
  TPoint p = f.Grid->ClientToScreen({r.Left + 5, r.Top + 5});
  Application().MouseMove(p);
  Application().MouseDown(TMouseButton::mbLeft, p);
  EXPECT_EQ(SelectedRows(*f.Grid), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(f.Grid->ReselectPending());
  Application().MouseUp(TMouseButton::mbLeft, p);
  EXPECT_EQ(SelectedRows(*f.Grid), (std::vector<int>{2}));
  // Cancelled: the block survives the release.
  ClickCell(*f.Grid, 4, 0, ssShift);
  Application().MouseDown(TMouseButton::mbLeft, p);
  f.Grid->CancelReselect();
  Application().MouseUp(TMouseButton::mbLeft, p);
  EXPECT_EQ(SelectedRows(*f.Grid), (std::vector<int>{2, 3, 4}));
}

TEST_F(GridTest, WithoutMultiSelectTheSelectionFollowsTheFocus) {
  GridForm f;
  f.Show();
  std::vector<std::pair<TdxTreeListNode*, TdxTreeListNode*>> changes;
  // Each focus change records its old and new node. The first pair's old node is null because
  // nothing was focused before the click.
  f.Grid->OnChangeNode = [&](TObject*, TdxTreeListNode* o, TdxTreeListNode* n) { changes.push_back({o, n}); };
  // Without aoMultiSelect the Ctrl of this click and the Shift of the next key add nothing: each
  // time, one row follows the focus. The clicked column 1 becomes the focused column.
  ClickCell(*f.Grid, 4, 1, ssCtrl);
  EXPECT_EQ(SelectedRows(*f.Grid), (std::vector<int>{4}));
  EXPECT_EQ(f.Grid->FocusedColumn(), 1);
  driver.PressKey(VK_DOWN, ssShift);
  EXPECT_EQ(SelectedRows(*f.Grid), (std::vector<int>{5}));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].first, nullptr);
  EXPECT_EQ(changes[1].first, f.Grid->RowNode(4));
  EXPECT_EQ(changes[1].second, f.Grid->RowNode(5));
}

TEST_F(GridTest, HeaderClicksSortUpThenDownAndShiftAddsAColumn) {
  GridForm f(0);
  f.Grid->Options |= aoAutoSort;
  f.Grid->OptionsEx |= aoMultiSort;
  // Rows are added after the empty form is built, in the order b2, a9, b1, c5.
  for (auto [a, b] : {std::pair{"b", "2"}, {"a", "9"}, {"b", "1"}, {"c", "5"}}) {
    auto* n = f.Grid->Add();
    n->SetStrings(0, a);
    n->SetStrings(1, b);
  }
  f.Show();
  // Joins name and value of each row in grid order, with a trailing space: "b2 a9 b1 c5 " before
  // any sort.
  auto names = [&] {
    std::string s;
    for (int i = 0; i < f.Grid->Count(); ++i) s += f.Grid->Items(i)->Strings(0) + f.Grid->Items(i)->Strings(1) + " ";
    return s;
  };
  auto clickHeader = [&](int col, TShiftState shift) {
    TRect r = f.Grid->HeaderRect(f.Grid->Columns(col));
    TPoint p = f.Grid->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Application().MouseMove(p, shift);
    Application().MouseDown(TMouseButton::mbLeft, p, shift);
    Application().MouseUp(TMouseButton::mbLeft, p, shift);
  };
  // The first click sorts Value upward (1, 2, 5, 9) and the second click turns it downward.
  clickHeader(1, 0);
  EXPECT_EQ(f.Grid->Columns(1)->Sorted(), TdxSortOrder::csUp);
  EXPECT_EQ(names(), "b1 b2 c5 a9 ");
  clickHeader(1, 0);
  EXPECT_EQ(f.Grid->Columns(1)->Sorted(), TdxSortOrder::csDown);
  EXPECT_EQ(names(), "a9 c5 b2 b1 ");
  // Name alone orders only by letter, so b1 and b2 are left in an order the test does not check.
  clickHeader(0, 0);  // a plain click replaces the sort
  EXPECT_EQ(f.Grid->Columns(1)->Sorted(), TdxSortOrder::csNone);
  clickHeader(1, ssShift);  // Shift adds a second sorted column
  EXPECT_EQ(f.Grid->SortedColumns().size(), 2u);
  // Name is the first key and Value the second, so the two b rows go b1 then b2. The next
  // Shift+click turns Value downward, which swaps only them.
  EXPECT_EQ(names(), "a9 b1 b2 c5 ");
  clickHeader(1, ssShift);
  EXPECT_EQ(names(), "a9 b2 b1 c5 ");
}

TEST_F(GridTest, ARowAddedOrEditedInASortedGridTakesItsPlaceAlone) {
  GridForm f(0);
  f.Grid->OptionsEx |= aoAutoSortRefresh;
  // A comparer that sorts by the first letter only: the rest keep their order around the new row.
  f.Grid->OnCompare = [](TObject*, TdxTreeListNode* a, TdxTreeListNode* b, int& r) {
    // Compares first letters only, so rows with the same first letter count as equal.
    r = static_cast<int>(a->Strings(0)[0]) - static_cast<int>(b->Strings(0)[0]);
  };
  // The sorted state is set after the four rows exist. The row added later goes after b1 and b2,
  // the rows that compare equal to it, without reordering them.
  for (const char* s : {"a1", "b1", "b2", "c1"}) f.Grid->Add()->SetStrings(0, s);
  f.Grid->Columns(0)->SetSorted(TdxSortOrder::csUp);
  f.Grid->Add()->SetStrings(0, "b0");
  std::string order;
  for (int i = 0; i < f.Grid->Count(); ++i) order += f.Grid->Items(i)->Strings(0) + " ";
  EXPECT_EQ(order, "a1 b1 b2 b0 c1 ");
  // An edit with aoAutoSortRefresh moves the edited row only.
  f.Show();
  f.Grid->Options |= aoEditing;
  // Row 0 is "a1". The typed "z" replaces it, and only that row moves, to the end; the focus goes
  // with it.
  ClickCell(*f.Grid, 0, 0);
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.Grid->Editing());
  driver.Type("z");
  driver.PressKey(VK_RETURN);
  order.clear();
  for (int i = 0; i < f.Grid->Count(); ++i) order += f.Grid->Items(i)->Strings(0) + " ";
  EXPECT_EQ(order, "b1 b2 b0 c1 z ");
  EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), "z");
}

TEST_F(GridTest, AnsiSortComparesWithoutCaseAndTheDefaultHookIsUsedOtherwise) {
  GridForm f(0);
  for (const char* s : {"b", "A", "a10", "a9"}) f.Grid->Add()->SetStrings(0, s);
  // Without case, "A" is a prefix of "a10" and comes first. "a10" still precedes "a9" because '1'
  // comes before '9'.
  f.Grid->OptionsEx |= aoAnsiSort;
  f.Grid->Columns(0)->SetSorted(TdxSortOrder::csUp);
  std::string order;
  for (int i = 0; i < f.Grid->Count(); ++i) order += f.Grid->Items(i)->Strings(0) + " ";
  EXPECT_EQ(order, "A a10 a9 b ");
  // The hook point: a comparer installed for every grid (the module installs a natural one).
  TdxRowComparer saved = DefaultRowComparer();
  // Orders longer texts first: lengths a10=3, a9=2, A=1, b=1. A and b compare equal and keep their
  // order from the previous sort.
  SetDefaultRowComparer([](const TNodeVariant* a, const TNodeVariant* b) {
    return static_cast<int>(VarToStr(b->value).size()) - static_cast<int>(VarToStr(a->value).size());
  });
  f.Grid->OptionsEx &= ~aoAnsiSort;
  f.Grid->SortNodes();
  order.clear();
  for (int i = 0; i < f.Grid->Count(); ++i) order += f.Grid->Items(i)->Strings(0) + " ";
  EXPECT_EQ(order, "a10 a9 A b ");
  // The comparer is shared by every grid, so the old one is put back for later tests.
  SetDefaultRowComparer(saved);
}

TEST_F(GridTest, AHeaderEdgeDragSizesTheColumnAndNotifiesOnce) {
  GridForm f;
  f.Grid->Options &= ~aoAutoWidth;
  f.Show();
  int notified = 0;
  f.Grid->OnChangedColumnsWidth = [&](TObject*) { ++notified; };
  TRect r = f.Grid->HeaderRect(f.Grid->Columns(0));
  // One pixel inside the right edge of the first header is the sizing zone, shown by the crSizeWE
  // cursor.
  TPoint p = f.Grid->ClientToScreen({r.Right - 1, (r.Top + r.Bottom) / 2});
  Application().MouseMove(p);
  EXPECT_EQ(f.Grid->Cursor(), crSizeWE);
  Application().MouseDown(TMouseButton::mbLeft, p);
  // Six moves of 5 pixels each take the edge 30 pixels right, so the width goes from 120 to 150.
  // The handler still fires once, on release, and no late message adds another call.
  for (int dx = 5; dx <= 30; dx += 5) Application().MouseMove({p.X + dx, p.Y}, ssLeft);
  Application().MouseUp(TMouseButton::mbLeft, {p.X + 30, p.Y});
  EXPECT_EQ(f.Grid->Columns(0)->Width(), 150);
  EXPECT_EQ(notified, 1);
  driver.ProcessMessages();
  EXPECT_EQ(notified, 1);
  // Dragging the edge is not a header click, so the column stays unsorted.
  EXPECT_EQ(f.Grid->Columns(0)->Sorted(), TdxSortOrder::csNone);
  // With aoAutoWidth the neighbour gives what the column takes; the sum stays.
  f.Grid->Options |= aoAutoWidth;
  // The two draw widths are summed before the drag; after a 20-pixel drag to the left the sum is
  // unchanged.
  int before = f.Grid->ColumnDrawWidth(f.Grid->Columns(0)) + f.Grid->ColumnDrawWidth(f.Grid->Columns(1));
  r = f.Grid->HeaderRect(f.Grid->Columns(0));
  p = f.Grid->ClientToScreen({r.Right - 1, (r.Top + r.Bottom) / 2});
  Application().MouseMove(p);
  Application().MouseDown(TMouseButton::mbLeft, p);
  Application().MouseMove({p.X - 20, p.Y}, ssLeft);
  Application().MouseUp(TMouseButton::mbLeft, {p.X - 20, p.Y});
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(f.Grid->ColumnDrawWidth(f.Grid->Columns(0)) + f.Grid->ColumnDrawWidth(f.Grid->Columns(1)), before);
}

TEST_F(GridTest, EditingStartsCommitsAndCancelsWithoutTouchingTheFormButtons) {
  GridForm f;
  f.Show();
  std::vector<std::string> edited;
  f.Grid->OnEdited = [&](TObject*, TdxTreeListNode* n) { edited.push_back(n->Strings(1)); };
  ClickCell(*f.Grid, 3, 1);
  ASSERT_EQ(f.Grid->FocusedNode(), f.Grid->RowNode(3));
  ASSERT_FALSE(f.Grid->Editing());

  // F2 starts, Enter commits and stays away from the default button.
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.Grid->Editing());
  EXPECT_EQ(f.Grid->InplaceEditor()->EditControl()->ClassName(), "TdxInplaceTreeListTextEdit");
  // The typed "12" replaces the cell's "30". Enter commits and the grid keeps the focus, and
  // okClicks stays zero.
  driver.Type("12");
  driver.PressKey(VK_RETURN);
  EXPECT_FALSE(f.Grid->Editing());
  EXPECT_EQ(f.Grid->RowNode(3)->Strings(1), "12");
  EXPECT_TRUE(f.Grid->Focused());
  // Enter on the grid starts the editor again; Escape cancels: no button heard either key.
  driver.PressKey(VK_RETURN);
  ASSERT_TRUE(f.Grid->Editing());
  driver.Type("99");
  driver.PressKey(VK_ESCAPE);
  EXPECT_FALSE(f.Grid->Editing());
  // Escape dropped "99": the cell keeps "12", and OnEdited heard only the commit.
  EXPECT_EQ(f.Grid->RowNode(3)->Strings(1), "12");
  EXPECT_EQ(f.okClicks, 0);
  EXPECT_EQ(f.cancelClicks, 0);

  // A typed character starts the editor with that character.
  driver.Type("7");
  ASSERT_TRUE(f.Grid->Editing());
  EXPECT_EQ(f.Grid->InplaceEditor()->GetEditText(), "7");
  // Losing the focus commits.
  f.Other->SetFocus();
  EXPECT_FALSE(f.Grid->Editing());
  EXPECT_EQ(f.Grid->RowNode(3)->Strings(1), "7");
  // Only committed edits reach OnEdited; the edit cancelled by Escape does not appear.
  EXPECT_EQ(edited, (std::vector<std::string>{"12", "7"}));

  // A click on the focused cell starts it; a read-only column or OnEditing refuses.
  ClickCell(*f.Grid, 3, 1);
  EXPECT_TRUE(f.Grid->Editing());
  driver.PressKey(VK_ESCAPE);
  f.Grid->Columns(1)->ReadOnly = true;
  driver.PressKey(VK_F2);
  EXPECT_FALSE(f.Grid->Editing());
  driver.Type("5");
  EXPECT_FALSE(f.Grid->Editing());
  // With the column read-only, F2 and typing open nothing, and Enter falls through to the default
  // OK button.
  driver.PressKey(VK_RETURN);  // nothing to edit: Enter is the form's again
  EXPECT_EQ(f.okClicks, 1);
  f.Grid->Columns(1)->ReadOnly = false;
  // OnEditing can refuse through its bool argument. Later, taking away aoEditing refuses without
  // any handler.
  f.Grid->OnEditing = [](TObject*, TdxTreeListNode*, bool& allow) { allow = false; };
  driver.PressKey(VK_F2);
  EXPECT_FALSE(f.Grid->Editing());
  f.Grid->OnEditing = nullptr;
  f.Grid->Options &= ~aoEditing;
  driver.PressKey(VK_F2);
  EXPECT_FALSE(f.Grid->Editing());
}

TEST_F(GridTest, ImmediateEditorOpensOnTheFirstClick) {
  GridForm f;
  f.Grid->Options |= aoImmediateEditor;
  f.Show();
  ClickCell(*f.Grid, 2, 0);
  EXPECT_TRUE(f.Grid->Editing());
  // The editor opens on the clicked cell, holding its whole text, "row2".
  EXPECT_EQ(f.Grid->InplaceEditor()->GetEditText(), "row2");
}

TEST_F(GridTest, Utf8TextRoundTripsThroughCellsEditsAndCopy) {
  const std::string text = "\xC3\x98" "0.5 \xC2\xB5m \xE7\xAB\xAF\xE5\xAD\x90";  // Ø0.5 µm 端子
  GridForm f(3);
  f.Show();
  f.Grid->RowNode(0)->SetStrings(0, text);
  EXPECT_EQ(f.Grid->RowNode(0)->Strings(0), text);
  ClickCell(*f.Grid, 1, 0);
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.Grid->Editing());
  // Selecting all first makes the typed text replace "row1" instead of adding to it.
  f.Grid->InplaceEditor()->SelectAllText();
  driver.Type(text);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(f.Grid->RowNode(1)->Strings(0), text);
  f.Grid->Options |= aoMultiSelect;
  ClickCell(*f.Grid, 0, 0);
  ClickCell(*f.Grid, 1, 0, ssShift);
  Clipboard().Clear();
  driver.PressKey('C', ssCtrl);
  // The copy holds the selected rows 0 and 1. Cells are separated by a tab and rows end in CR LF,
  // and the multibyte text comes back byte for byte.
  EXPECT_EQ(Clipboard().AsText(), text + "\t0\r\n" + text + "\t10\r\n");
}

TEST_F(GridTest, DeletingOrClearingDropsEveryReference) {
  GridForm f;
  f.Grid->Options |= aoMultiSelect;
  f.Show();
  ClickCell(*f.Grid, 4, 0);
  ClickCell(*f.Grid, 6, 0, ssShift);
  // Rows 4 to 6 are selected, and row 5 is given an expanded child so that deleting row 5 also
  // deletes the node being edited.
  TdxTreeListNode* child = f.Grid->RowNode(5)->AddChild();
  child->SetStrings(0, "child");
  f.Grid->RowNode(5)->SetExpanded(true);
  // Editing a cell of the child, then deleting its parent: the edit is cancelled first.
  f.Grid->SetFocusedNode(child);
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.Grid->Editing());
  driver.Type("lost");
  int edited = 0;
  f.Grid->OnEdited = [&](TObject*, TdxTreeListNode*) { ++edited; };
  // Deleting the parent cancels the child's open edit: OnEdited never fires and the typed "lost"
  // is dropped.
  f.Grid->RowNode(5)->Delete();
  EXPECT_FALSE(f.Grid->Editing());
  EXPECT_EQ(edited, 0);
  // Count covers top-level nodes only: 10 minus the deleted row 5 is 9.
  EXPECT_EQ(f.Grid->Count(), 9);
  for (int i = 0; i < f.Grid->SelectedCount(); ++i) EXPECT_NE(f.Grid->SelectedNodes(i)->Strings(0), "row5");
  ASSERT_NE(f.Grid->FocusedNode(), nullptr);
  // The focus moved on to the row after the deleted one.
  EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), "row6");
  // Deleting the focused row moves the focus on; the selection and anchor hold no dead node.
  f.Grid->FocusedNode()->Delete();
  EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), "row7");
  driver.PressKey(VK_UP, ssShift);
  // After the two deletions the row above row7 is row4, and Shift+Up reaches it without touching a
  // dead anchor.
  EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), "row4");
  f.Grid->ClearNodes();
  EXPECT_EQ(f.Grid->FocusedNode(), nullptr);
  EXPECT_EQ(f.Grid->SelectedCount(), 0);
  EXPECT_EQ(f.Grid->SelectionAnchor(), nullptr);
  EXPECT_EQ(f.Grid->RowCount(), 0);
  // With no rows, Down must do nothing; after one row is added, Down focuses it.
  driver.PressKey(VK_DOWN);  // nothing to move to, nothing breaks
  f.Grid->Add()->SetStrings(0, "new");
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(f.Grid->FocusedNode(), f.Grid->Items(0));
}

TEST_F(GridTest, ScrollingByWheelMessagesAndKeysKeepsTheFocusedRowInView) {
  GridForm f(200);
  f.Show();
  int page = f.Grid->VisibleRowCount();
  ASSERT_GT(page, 3);
  EXPECT_TRUE(f.Grid->VScrollVisible());
  driver.MoveTo(*f.Grid);
  // One wheel notch of -120 scrolls down by 3 rows.
  driver.Wheel(-120);
  EXPECT_EQ(f.Grid->TopRow(), 3);
  f.Grid->Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(f.Grid->TopRow(), 3 + page);
  // SB_THUMBPOSITION carries the position in the high word, so 150 << 16 asks for top row 150.
  f.Grid->Perform(WM_VSCROLL, SB_THUMBPOSITION | (150 << 16));
  EXPECT_EQ(f.Grid->TopRow(), 150);
  f.Grid->Perform(WM_VSCROLL, SB_BOTTOM);
  // SB_BOTTOM puts the last row at the bottom, so the top row is 200 minus the page.
  EXPECT_EQ(f.Grid->TopRow(), 200 - page);
  {
    // The thumb sits at the bottom of the track now.
    std::unique_ptr<TDC> dc = f.Render();
    TRect c = f.Grid->CellsRect();
    TPoint o = f.ClientOffset();
    auto at = [&](int y) {
      // Samples the middle of the scroll bar right of the cells, and converts grid coordinates to
      // the form and then to the rendered picture.
      TPoint p = f.Grid->ClientToParent({c.Right + TdxTreeList::ScrollBarSize / 2, y}, &f);
      return dc->GetPixel(p.X + o.X, p.Y + o.Y);
    };
    // Above the lower arrow the thumb's clBtnFace shows; below the upper arrow the bare track's
    // clScrollBar shows.
    EXPECT_EQ(at(c.Bottom - TdxTreeList::ScrollBarSize - 4), ColorToRGB(clBtnFace));
    EXPECT_EQ(at(c.Top + TdxTreeList::ScrollBarSize + 4), ColorToRGB(clScrollBar));
  }
  ClickCell(*f.Grid, 199, 0);
  driver.PressKey(VK_HOME);
  EXPECT_EQ(f.Grid->TopRow(), 0);
  // Moving down page + 2 times from row 0 focuses row page + 2. Keeping it as the last visible row
  // gives top row page + 2 - page + 1 = 3.
  for (int i = 0; i < page + 2; ++i) driver.PressKey(VK_DOWN);
  EXPECT_EQ(f.Grid->RowOf(f.Grid->FocusedNode()), page + 2);
  EXPECT_EQ(f.Grid->TopRow(), 3);
}

TEST_F(GridTest, TypedSearchFindsTheNextRowByPrefix) {
  GridForm f(0);
  f.Grid->Options &= ~aoEditing;
  f.Grid->OptionsEx |= aoAutoSearch;
  for (const char* s : {"QFP", "SOIC", "SOT23", "SOT89"}) f.Grid->Add()->SetStrings(0, s);
  f.Show();
  ClickCell(*f.Grid, 0, 0);
  // The search is case-insensitive and collects keys typed close together, so "sot8" goes past
  // SOIC and SOT23 to SOT89.
  driver.Type("sot8");
  EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), "SOT89");
  // After a 1500 ms pause the typed prefix starts over, so "q" finds QFP.
  driver.Advance(1500);
  driver.Type("q");
  EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), "QFP");
  // The same letter again goes on to the next row that starts with it, round to the first.
  struct Typed {
    const char* Keys;
    unsigned Pause;
    const char* Row;
  };
  // The search starts after the focused row. From QFP, "s" finds SOIC; quick repeats go to SOT23,
  // then SOT89, then back round to SOIC. After a pause, "S" from SOIC finds SOT23, and "so" from
  // SOT23 finds SOT89.
  const Typed table[] = {{"s", 1500, "SOIC"}, {"s", 100, "SOT23"}, {"s", 100, "SOT89"},
                         {"s", 100, "SOIC"},  {"S", 1500, "SOT23"}, {"so", 1500, "SOT89"}};
  for (const Typed& t : table) {
    driver.Advance(t.Pause);
    driver.Type(t.Keys);
    EXPECT_EQ(f.Grid->FocusedNode()->Strings(0), t.Row) << t.Keys;
  }
}

TEST_F(GridTest, TimersOfTwoControlsWithTheSameIdStayApart) {
  GridForm f;
  f.Show();
  int a = 0, b = 0;
  // Both timers use id 99 and are told apart by their control. Over 300 ms the 100 ms timer fires
  // 3 times and the 150 ms one twice.
  Application().SetTimer(f.Grid, 99, 100, [&] { ++a; });
  Application().SetTimer(f.Ok, 99, 150, [&] { ++b; });
  EXPECT_TRUE(Application().HasTimer(f.Grid, 99));
  EXPECT_TRUE(Application().HasTimer(f.Ok, 99));
  driver.Advance(300);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  Application().KillTimer(f.Grid, 99);
  EXPECT_TRUE(Application().HasTimer(f.Ok, 99));
  // Once the grid's timer is killed, only Ok's keeps running: 2 more ticks, 4 in all.
  driver.Advance(300);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  Application().KillTimer(f.Ok, 99);
}

TEST_F(GridTest, PaintingShowsSelectionCustomColoursAndOnlyRowsInView) {
  GridForm f(100);
  f.Grid->Options |= aoRowSelect;
  // HideSelection false keeps the selection painted after the focus leaves the grid, which the
  // second part of the test relies on.
  f.Grid->HideSelection = false;
  f.Grid->ShowGrid = true;
  f.Show();
  ClickCell(*f.Grid, 1, 0);
  int drawn = 0;
  // Counts the cells drawn and paints cell (3,1) red with new text. It also checks that the
  // selected flag is set only for the focused row 1.
  f.Grid->OnCustomDrawCell = [&](TObject*, TCanvas&, TRect, TdxTreeListNode* n, TdxTreeListColumn* c, bool sel, bool,
                                 std::string& text, TColor& color, TFont& font, TAlignment&, bool&) {
    ++drawn;
    if (n->Strings(0) == "row3" && c->Index() == 1) {
      color = clRed;
      font.SetColor(clWhite);
      text = "changed";
    }
    if (sel) {
      EXPECT_EQ(n->Strings(0), "row1");
    }
  };
  std::unique_ptr<TDC> dc = f.Render();
  TPoint off = f.ClientOffset();
  // Reads the pixel 4 pixels inside the right edge and 3 below the top, where the background shows
  // rather than the text.
  auto probe = [&](int row, int col) {
    TRect r = f.Grid->CellRect(f.Grid->RowNode(row), f.Grid->Columns(col));
    TPoint p = f.Grid->ClientToParent({r.Right - 4, r.Top + 3}, &f);
    return dc->GetPixel(p.X + off.X, p.Y + off.Y);
  };
  EXPECT_EQ(probe(1, 0), ColorToRGB(clHighlight));
  EXPECT_EQ(probe(2, 0), ColorToRGB(clWindow));
  EXPECT_EQ(probe(3, 1), ColorToRGB(clRed));
  // Only rows in view are drawn: 2 columns times the visible rows, plus one row that is partly
  // shown, out of 100 rows.
  EXPECT_LE(drawn, 2 * (f.Grid->VisibleRowCount() + 1));
  EXPECT_GT(drawn, 0);
  // Cell selection without row selection: only the focused column of a selected row is marked.
  f.Grid->OnCustomDrawCell = nullptr;
  f.Grid->Options &= ~aoRowSelect;
  f.Grid->OptionsEx |= aoCellMultiSelect;
  f.Other->SetFocus();
  dc = f.Render();
  // With aoRowSelect cleared, only the focused column 0 of row 1 keeps the highlight.
  EXPECT_EQ(probe(1, 0), ColorToRGB(clHighlight));
  EXPECT_EQ(probe(1, 1), ColorToRGB(clWindow));
  // A transparent grid leaves its parent's colour where no row is drawn.
  f.Grid->ClearNodes();
  f.Grid->DrawTransparent = true;
  dc = f.Render();
  TRect c = f.Grid->CellsRect();
  TPoint p = f.Grid->ClientToParent({c.Left + 20, c.Top + 20}, &f);
  // With no rows and DrawTransparent set, the form's clBtnFace shows through instead of clWindow.
  EXPECT_EQ(dc->GetPixel(p.X + off.X, p.Y + off.Y), ColorToRGB(clBtnFace));
}

TEST_F(GridTest, PickAndDropDownColumnsEditWithTheGridsOwnEditors) {
  GridForm f(3);
  auto* pick = f.Grid->CreateColumn<TdxTreeListPickColumn>();
  pick->SetCaption("Pick");
  // ItemsSorted is set after the items are added. With the list dropped, Down then Enter chooses
  // the value that commits as "pad1".
  for (const char* s : {"pad10", "Pad2", "pad1"}) pick->Items.Add(s);
  pick->ItemsSorted = true;
  auto* drop = f.Grid->CreateColumn<TdxTreeListDropDownColumn>();
  drop->SetCaption("Drop");
  f.Show();
  ClickCell(*f.Grid, 0, 2);
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.Grid->Editing());
  EXPECT_EQ(f.Grid->InplaceEditor()->EditControl()->ClassName(), "TdxInplaceTreeListPickEdit");
  driver.PressKey(VK_F4);
  EXPECT_TRUE(f.Grid->InplaceEditor()->DroppedDown());
  driver.PressKey(VK_DOWN);
  // The first Enter only closes the list; the second Enter commits the cell.
  driver.PressKey(VK_RETURN);  // closes the list with its choice, the edit stays open
  EXPECT_TRUE(f.Grid->Editing());
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(f.Grid->RowNode(0)->Strings(2), "pad1");
  ClickCell(*f.Grid, 0, 3);
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.Grid->Editing());
  EXPECT_EQ(f.Grid->InplaceEditor()->EditControl()->ClassName(), "TdxInplaceTreeListDropDownEdit");
  driver.PressKey(VK_ESCAPE);
}

TEST_F(GridTest, CheckColumnsToggleByClickAndSpace) {
  GridForm f(2);
  auto* chk = f.Grid->CreateColumn<TdxTreeListCheckColumn>();
  f.Grid->RowNode(0)->SetStrings(2, "True");
  f.Show();
  // The first click focuses the cell and the second toggles it. The cell's text switches between
  // "True" and "False".
  ClickCell(*f.Grid, 0, 2);
  ClickCell(*f.Grid, 0, 2);
  EXPECT_EQ(f.Grid->RowNode(0)->Strings(2), "False");
  driver.Char(u' ');
  EXPECT_EQ(f.Grid->RowNode(0)->Strings(2), "True");
  chk->ReadOnly = true;
  // A read-only check column ignores Space, so the value stays "True".
  driver.Char(u' ');
  EXPECT_EQ(f.Grid->RowNode(0)->Strings(2), "True");
}

TEST_F(GridTest, TreeNodesExpandByButtonAndKeysAndCollapsingTakesTheFocusUp) {
  GridForm f(3);
  f.Grid->ShowRoot = true;
  f.Grid->ShowButtons = true;
  TdxTreeListNode* parent = f.Grid->Items(1);
  for (int i = 0; i < 3; ++i) parent->AddChild()->SetStrings(0, "child" + std::to_string(i));
  f.Show();
  // RowCount counts visible rows only: the three children are hidden until their parent expands.
  EXPECT_EQ(f.Grid->RowCount(), 3);
  // The button sits in the indent of the parent's first cell.
  TRect r = f.Grid->CellRect(parent, f.Grid->Columns(0));
  // The button is hit half an indent into the parent's first cell, and GetHitInfo confirms it
  // before the click.
  TPoint b = f.Grid->ClientToScreen({r.Left + f.Grid->Indent / 2, (r.Top + r.Bottom) / 2});
  EXPECT_EQ(f.Grid->GetHitInfo(f.Grid->ScreenToClient(b)).Kind, TdxHitKind::htButton);
  Application().MouseMove(b);
  Application().MouseDown(TMouseButton::mbLeft, b);
  Application().MouseUp(TMouseButton::mbLeft, b);
  EXPECT_TRUE(parent->Expanded());
  EXPECT_EQ(f.Grid->RowCount(), 6);
  EXPECT_EQ(f.Grid->RowNode(3)->Strings(0), "child1");
  // In tree order the last child is followed by the next top-level row, row2.
  EXPECT_EQ(parent->Items(2)->GetNext(), f.Grid->Items(2));
  f.Grid->SetFocusedNode(parent->Items(2));
  // Collapsing hides the focused child, so the focus goes up to the parent.
  parent->Collapse();
  EXPECT_EQ(f.Grid->FocusedNode(), parent);
  EXPECT_EQ(f.Grid->RowCount(), 3);
  // Editing is turned off so that '+' and '-' expand and collapse instead of opening the editor.
  f.Grid->Options &= ~aoEditing;
  driver.Char(u'+');
  EXPECT_TRUE(parent->Expanded());
  driver.Char(u'-');
  EXPECT_FALSE(parent->Expanded());
  // The copy of everything takes the tree order, children after their parent.
  f.Grid->FullExpand();
  // AbsoluteCount counts every node, three rows plus three children. The children have no Value,
  // hence their empty second cells in the copy.
  EXPECT_EQ(f.Grid->AbsoluteCount(), 6);
  f.Grid->CopyToClipboard(false);
  EXPECT_EQ(Clipboard().AsText(), "row0\t0\r\nrow1\t10\r\nchild0\t\r\nchild1\t\r\nchild2\t\r\nrow2\t20\r\n");
}
