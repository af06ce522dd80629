// TXPTreeList through the test driver: the block selected by dragging and by keys, auto-scroll on
// the virtual clock, colouring by style probed by pixel, the block's copy text, key refusals,
// the edit-changed notification; and a plain grid that sorts naturally once the module's
// comparer is installed.
#include <gtest/gtest.h>

#include "XPTreeList.h"
#include "XPTreeListSort.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {

// A form with one TXPTreeList of Rows by Cols cells holding "r<row>c<col>" in 80-pixel columns
// captioned "C<n>"; AddSecond puts a two-column list to its right for the test with two lists
// scrolling at once.
struct PinForm : TForm {
  TXPTreeList* List;
  TXPTreeList* Second = nullptr;
  explicit PinForm(int Rows = 8, int Cols = 3) : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(50, 50, 560, 360);
    List = new TXPTreeList(this);
    List->SetParent(this);
    List->SetBounds(10, 10, 260, 200);
    EndFormLoading();
    Fill(*List, Rows, Cols);
  }
  static void Fill(TXPTreeList& l, int Rows, int Cols) {
    for (int c = 0; c < Cols; ++c) {
      auto* col = l.CreateColumn();
      col->SetCaption("C" + std::to_string(c));
      col->SetWidth(80);
    }
    for (int r = 0; r < Rows; ++r) {
      auto* n = l.Add();
      for (int c = 0; c < Cols; ++c) n->SetStrings(c, "r" + std::to_string(r) + "c" + std::to_string(c));
    }
  }
  void AddSecond(int Rows) {
    Second = new TXPTreeList(this);
    Second->SetParent(this);
    Second->SetBounds(290, 10, 260, 200);
    Fill(*Second, Rows, 2);
  }
};

struct XPTreeListTest : ::testing::Test {
  TTestDriver driver;
  // The centre of the cell's rectangle in screen coordinates, where the driver's pointer moves go.
  static TPoint CellPoint(TdxTreeList& g, int Row, int Col) {
    TRect r = g.CellRect(g.Items(Row), g.Columns(Col));
    return g.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // Selected row indices in ascending order, so the checks do not depend on the order of
  // SelectedNodes.
  static std::vector<int> Selected(TdxTreeList& g) {
    std::vector<int> v;
    for (int i = 0; i < g.SelectedCount(); ++i) v.push_back(g.SelectedNodes(i)->Index());
    std::sort(v.begin(), v.end());
    return v;
  }
};

}  // namespace

TEST_F(XPTreeListTest, ADragTwoRowsDownAndOneColumnLeftSelectsATwoByThreeBlock) {
  PinForm f;
  f.Show();
  // With nothing selected there are no block columns, the cell text is empty and column 0 of the
  // block is null.
  EXPECT_EQ(f.List->GetSelectedColumnCount(), 0);
  std::string t;
  f.List->GetSelectedCellText(0, 0, t);
  EXPECT_EQ(t, "");
  EXPECT_EQ(f.List->GetSelectedColumn(0), nullptr);

  // A press on row 2 column 2 and moves to rows 3 and 4 in column 1 give rows 2 to 4 by columns 1
  // to 2. FirstRow is the row under the pointer (4) and LastRow is the anchor (2), so they are not
  // the minimum and maximum.
  driver.MoveTo(CellPoint(*f.List, 2, 2));
  driver.Press();
  EXPECT_TRUE(f.List->Dragging());
  driver.MoveTo(CellPoint(*f.List, 3, 1));
  driver.MoveTo(CellPoint(*f.List, 4, 1));
  driver.Release();
  EXPECT_FALSE(f.List->Dragging());
  EXPECT_EQ(f.List->GetSelectedColumnCount(), 2);
  EXPECT_EQ(Selected(*f.List), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(f.List->FirstRow(), 4);  // the row under the pointer
  EXPECT_EQ(f.List->LastRow(), 2);
  EXPECT_EQ(f.List->FirstColumn(), 1);
  EXPECT_EQ(f.List->LastColumn(), 2);
  EXPECT_TRUE(f.List->SelectionChangedByDrag());
  EXPECT_EQ(f.List->FocusedNode(), f.List->Items(4));
  EXPECT_FALSE(f.List->Editing());  // the release of a block drag is not a click on a cell
  // Arguments are the column and then the row inside the block, counted from its top-left: (1, 2)
  // is column 2 of row 4, and (0, 0) is column 1 of row 2.
  f.List->GetSelectedCellText(1, 2, t);
  EXPECT_EQ(t, "r4c2");
  f.List->SetSelectedCellText(0, 0, "x");
  EXPECT_EQ(f.List->Items(2)->Strings(1), "x");
  f.List->SetSelectedCellText(5, 0, "never");
  // Row 3 of the block is past its three rows, so the text comes back empty.
  f.List->GetSelectedCellText(0, 3, t);
  EXPECT_EQ(t, "");

  // The block's copy: its columns of the selected rows, tab-separated, CRLF after each line.
  Clipboard().Clear();
  f.List->CopyToClipboard(true);
  // Each line holds the block's two columns of one selected row, with the "x" written above in
  // place of r2c1.
  EXPECT_EQ(Clipboard().AsText(), "x\tr2c2\r\nr3c1\tr3c2\r\nr4c1\tr4c2\r\n");
}

// A press and release on the same cell selects one column and one row without a drag, and the grid
// then opens its editor as for a click.
TEST_F(XPTreeListTest, ADragEndingOnItsStartCellIsAnOrdinaryClick) {
  PinForm f;
  f.Show();
  driver.MoveTo(CellPoint(*f.List, 1, 0));
  driver.Press();
  driver.Release();
  EXPECT_EQ(f.List->GetSelectedColumnCount(), 1);
  EXPECT_EQ(f.List->FirstRow(), 1);
  EXPECT_EQ(f.List->LastRow(), 1);
  EXPECT_FALSE(f.List->SelectionChangedByDrag());
  EXPECT_TRUE(f.List->Editing());  // the grid's own release handling: the immediate editor
}

TEST_F(XPTreeListTest, KeysWithShiftGrowTheBlockFromTheAnchor) {
  PinForm f;
  f.Show();
  // The click opens the editor and Escape closes it, so the arrow keys then move the selection
  // instead of the caret.
  driver.Click(*f.List, f.List->ScreenToClient(CellPoint(*f.List, 1, 0)));
  driver.PressKey(VK_ESCAPE);
  ASSERT_EQ(f.List->FocusedNode(), f.List->Items(1));
  driver.KeyDown(VK_SHIFT, ssShift);
  // With Shift held, Right and then Down grow the block from the anchor at row 1, column 0 to
  // column 1, row 2; the plain Down that follows collapses it to row 3 and moves the anchor there.
  driver.PressKey(VK_RIGHT, ssShift);
  driver.PressKey(VK_DOWN, ssShift);
  driver.KeyUp(VK_SHIFT);
  EXPECT_EQ(f.List->FirstColumn(), 0);
  EXPECT_EQ(f.List->LastColumn(), 1);
  EXPECT_EQ(f.List->FirstRow(), 1);
  EXPECT_EQ(f.List->LastRow(), 2);
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(f.List->FirstRow(), 3);
  EXPECT_EQ(f.List->LastRow(), 3);
  EXPECT_EQ(f.List->AnchorRow(), 3);
  f.List->SelectAll();
  EXPECT_EQ(f.List->GetSelectedColumnCount(), 3);
  // SelectAll covers all three columns, and deleting one of them leaves no block columns.
  f.List->DeleteColumn(2);
  EXPECT_EQ(f.List->GetSelectedColumnCount(), 0);
}

TEST_F(XPTreeListTest, HoldingThePointerBelowScrollsByDistanceOnTheVirtualClock) {
  // 200 rows give the list room to scroll down.
  PinForm f(200);
  f.Show();
  driver.MoveTo(CellPoint(*f.List, 3, 0));
  driver.Press();
  TPoint below = f.List->ClientToScreen({40, f.List->Height() + 10});
  driver.MoveTo(below);
  // The first move 10 pixels below the list scrolls one line at once and starts the timer; after
  // that one line comes every 150 ms: nothing at 149, one more at 150, and two more after another
  // 300.
  EXPECT_EQ(f.List->TopRow(), 1);  // one line at once
  EXPECT_TRUE(Application().HasTimer(f.List, TXPTreeList::AutoScrollTimerId));
  driver.Advance(149);
  EXPECT_EQ(f.List->TopRow(), 1);
  driver.Advance(1);
  EXPECT_EQ(f.List->TopRow(), 2);
  driver.Advance(300);
  EXPECT_EQ(f.List->TopRow(), 4);
  // 40 pixels and more: as fast as the timers go.
  driver.MoveTo(f.List->ClientToScreen({40, f.List->Height() + 40}));
  int top = f.List->TopRow();
  driver.Advance(10);
  // 40 pixels below, every timer tick scrolls, so 10 ms of the virtual clock move at least ten
  // rows.
  EXPECT_GE(f.List->TopRow(), top + 10);
  driver.MoveTo(CellPoint(*f.List, f.List->TopRow() + 1, 0));
  // Moving the pointer back over a row stops the timer.
  EXPECT_FALSE(Application().HasTimer(f.List, TXPTreeList::AutoScrollTimerId));
  // A capture taken away (a modal loop starting) ends the drag and its scrolling.
  driver.MoveTo(below);
  ASSERT_TRUE(Application().HasTimer(f.List, TXPTreeList::AutoScrollTimerId));
  // Taking the capture away ends the drag and kills the timer once messages are processed, and
  // further time on the clock scrolls nothing.
  Application().SetCaptureControl(nullptr);
  driver.ProcessMessages();
  EXPECT_FALSE(f.List->Dragging());
  EXPECT_FALSE(Application().HasTimer(f.List, TXPTreeList::AutoScrollTimerId));
  top = f.List->TopRow();
  driver.Advance(500);
  EXPECT_EQ(f.List->TopRow(), top);
  driver.Release();
}

TEST_F(XPTreeListTest, TwoListsAutoScrollingAtOnceKeepTheirOwnTimers) {
  PinForm f(100);
  f.AddSecond(100);
  // The second list needs auto width off, a 400-wide column and a left offset of 200 before it has
  // room to scroll left.
  f.Second->Options &= ~aoAutoWidth;
  f.Second->Columns(0)->SetWidth(400);
  f.Show();
  driver.MoveTo(CellPoint(*f.List, 2, 0));
  driver.Press();
  // Below the first list and left of the second: one scrolls down, the other left to right.
  TPoint out = f.List->ClientToScreen({f.List->Width() - 20, f.List->Height() + 10});
  driver.MoveTo(out);
  // The second list takes a press of its own (as a second pointer would give it) and the same move.
  TPoint p2 = f.Second->ScreenToClient(CellPoint(*f.Second, 2, 0));
  // Perform sends the messages straight to the second list, since the driver has only one pointer.
  f.Second->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p2));
  f.Second->SetLeftCoord(200);
  f.Second->Perform(WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(f.Second->ScreenToClient(out)));
  EXPECT_TRUE(Application().HasTimer(f.List, TXPTreeList::AutoScrollTimerId));
  EXPECT_TRUE(Application().HasTimer(f.Second, TXPTreeList::AutoScrollTimerId));
  int a = f.List->TopRow(), b = f.Second->LeftCoord();
  EXPECT_EQ(a, 1);
  driver.Advance(450);
  // 450 ms at 10 pixels below give three more rows, at the same 150 ms per line as in the test
  // above.
  EXPECT_EQ(f.List->TopRow(), a + 3);
  EXPECT_LT(f.Second->LeftCoord(), b);
  // The button-up stops only the second list's timer; the first keeps scrolling.
  f.Second->Perform(WM_LBUTTONUP, 0, PointToLParam(f.Second->ScreenToClient(out)));
  EXPECT_FALSE(Application().HasTimer(f.Second, TXPTreeList::AutoScrollTimerId));
  EXPECT_TRUE(Application().HasTimer(f.List, TXPTreeList::AutoScrollTimerId));
  driver.Release();
}

TEST_F(XPTreeListTest, CtrlCAndTheOtherEditingKeysLeaveTheClipboardAlone) {
  PinForm f;
  // Replaces the whole option set with row select and a hidden focus rectangle.
  f.List->Options = aoRowSelect | aoHideFocusRect;
  f.Show();
  driver.Click(*f.List, f.List->ScreenToClient(CellPoint(*f.List, 1, 0)));
  Clipboard().SetAsText("kept");
  int keys = 0;
  f.List->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++keys; };
  // Ctrl+C, the character 3, Ctrl+Insert and Delete leave the clipboard and all 8 rows alone; the
  // three key-downs still reach OnKeyDown, while the character does not count.
  driver.PressKey('C', ssCtrl);
  driver.Char(3);
  driver.PressKey(VK_INSERT, ssCtrl);
  driver.PressKey(VK_DELETE);
  EXPECT_EQ(Clipboard().AsText(), "kept");
  EXPECT_EQ(keys, 3);  // the owner still hears the keys
  EXPECT_EQ(f.List->Count(), 8);
}

TEST_F(XPTreeListTest, OddRowsTakeTheOddRowColourAndRowColumnStyleColoursTheBlock) {
  PinForm f;
  f.List->ShowOddRowColor = true;
  f.List->OddRowColor = 0x00D0F0F0;
  // Grid lines are off so that the probed pixel shows the cell's background.
  f.List->ShowGrid = false;
  f.Show();
  // Renders the form, takes a point 3 pixels in from the cell's right edge and 2 below its top,
  // converts it to form coordinates and adds the client offset to address the rendered image.
  auto probe = [&](int row, int col) {
    std::unique_ptr<TDC> dc = f.Render();
    TRect r = f.List->CellRect(f.List->Items(row), f.List->Columns(col));
    TPoint p = f.List->ClientToParent({r.Right - 3, r.Top + 2}, &f);
    TPoint o = f.ClientOffset();
    return dc->GetPixel(p.X + o.X, p.Y + o.Y);
  };
  // Odd rows 1, 3 and 5 take the odd row colour and even rows the window colour.
  for (int row : {0, 1, 2, 3, 4, 5})
    EXPECT_EQ(probe(row, 0), row % 2 ? 0x00D0F0F0u : ColorToRGB(clWindow)) << row;
  // sdsRowColumn: block cells of selected rows in the hot-light colour; the rest of selected rows
  // and of block columns in light grey.
  f.List->ShowOddRowColor = false;
  driver.MoveTo(CellPoint(*f.List, 2, 1));
  driver.Press();
  driver.MoveTo(CellPoint(*f.List, 3, 1));
  driver.Release();
  // After a drag over rows 2 and 3 in column 1, block cells are hot-light; column 0 of a selected
  // row and column 1 of the unselected row 5 are light grey, and row 5 column 0 keeps the window
  // colour.
  EXPECT_EQ(probe(2, 1), ColorToRGB(clHotLight));
  EXPECT_EQ(probe(3, 1), ColorToRGB(clHotLight));
  EXPECT_EQ(probe(2, 0), 0x00E8E8E8u);
  EXPECT_EQ(probe(5, 1), 0x00E8E8E8u);
  EXPECT_EQ(probe(5, 0), ColorToRGB(clWindow));
  // Cells only: the block of selected rows in the highlight colour, nothing else coloured.
  f.List->SelectionDrawStyle = sdsCellsOnly;
  // Cells only: the block cell takes the highlight colour, and column 0 of the same selected row
  // stays the window colour.
  EXPECT_EQ(probe(2, 1), ColorToRGB(clHighlight));
  EXPECT_EQ(probe(2, 0), ColorToRGB(clWindow));
  // Reading order instead of a rectangle: row 2 from column 1 on, row 3 up to column 1.
  f.List->SelectionDrawStyle = sdsRowColumn;
  f.List->SetRectangularSelection(false);
  // In reading order row 2 from column 1 on is inside, so column 2 is too; row 3 ends at column 1,
  // so its column 2 is not.
  EXPECT_TRUE(f.List->InReadingOrderBlock(2, 2));
  EXPECT_FALSE(f.List->InReadingOrderBlock(3, 2));
}

TEST_F(XPTreeListTest, AnEditToTheSameTextRaisesOnlyOnEdited) {
  PinForm f;
  f.Show();
  int edited = 0, changed = 0;
  f.List->OnEdited = [&](TObject*, TdxTreeListNode*) { ++edited; };
  f.List->OnEditedAndChanged = [&](TObject*, TdxTreeListNode*) { ++changed; };
  driver.Click(*f.List, f.List->ScreenToClient(CellPoint(*f.List, 1, 1)));
  ASSERT_TRUE(f.List->Editing());
  // Committing the unchanged text raises OnEdited alone; after typing "new", the commit raises
  // both events.
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(edited, 1);
  EXPECT_EQ(changed, 0);
  driver.PressKey(VK_F2);
  ASSERT_TRUE(f.List->Editing());
  driver.Type("new");
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(edited, 2);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(f.List->Items(1)->Strings(1), "new");
  // The auto-sort refresh option is set again once the commit is done.
  EXPECT_TRUE(f.List->OptionsEx & aoAutoSortRefresh);  // put back after the commit
}

TEST_F(XPTreeListTest, CanChangeCellContentsIsAskedAfterTheEditingQuery) {
  PinForm f;
  f.Show();
  std::vector<std::string> asked;
  f.List->OnEditing = [&](TObject*, TdxTreeListNode*, bool&) { asked.push_back("editing"); };
  f.List->OnCanChangeCellContents = [&](TObject*, TdxTreeListNode*, TdxTreeListColumn* c, bool& can) {
    asked.push_back("change");
    can = c->Index() != 0;
  };
  // For column 0 both queries are asked in this order and the answer refuses the editor; column 1
  // is allowed, so the editor opens.
  driver.Click(*f.List, f.List->ScreenToClient(CellPoint(*f.List, 1, 0)));
  EXPECT_FALSE(f.List->Editing());
  EXPECT_EQ(asked, (std::vector<std::string>{"editing", "change"}));
  driver.Click(*f.List, f.List->ScreenToClient(CellPoint(*f.List, 1, 1)));
  EXPECT_TRUE(f.List->Editing());
}

TEST_F(XPTreeListTest, CellTextsByPositionKeepUtf8AndIgnoreWritesOutside) {
  // Split into two literals because "\xC3\x98" followed directly by "0" would be read as one
  // longer hex escape.
  const std::string text = "\xC3\x98" "0.5 \xC2\xB5m \xE7\xAB\xAF\xE5\xAD\x90";
  PinForm f;
  // The column comes first (0 to 2 here) and then the row (0 to 7); this works on a form that was
  // never shown.
  f.List->SetCellText(2, 5, text);
  std::string t;
  f.List->GetCellText(2, 5, t);
  EXPECT_EQ(t, text);
  // Writes to column 7 or row 99 are ignored, and reads at column -1 or row 8 give empty text.
  f.List->SetCellText(7, 0, "x");
  f.List->SetCellText(0, 99, "x");
  f.List->GetCellText(-1, 0, t);
  EXPECT_EQ(t, "");
  f.List->GetCellText(0, 8, t);
  EXPECT_EQ(t, "");
}

TEST_F(XPTreeListTest, DeletingTheDragAnchorEndsTheDrag) {
  PinForm f;
  f.Show();
  driver.MoveTo(CellPoint(*f.List, 2, 0));
  driver.Press();
  driver.MoveTo(CellPoint(*f.List, 4, 0));
  ASSERT_TRUE(f.List->Dragging());
  // Deleting the anchor row ends the drag, so the later move and release select nothing, and 7
  // rows remain.
  f.List->Items(2)->Delete();
  EXPECT_FALSE(f.List->Dragging());
  driver.MoveTo(CellPoint(*f.List, 5, 0));
  driver.Release();
  EXPECT_EQ(f.List->Count(), 7);
}

TEST_F(XPTreeListTest, AMessagesListFedFileNamesSortsThemNaturally) {
  // Installed before sorting, so f2, f9 and f10 sort by their numbers and not character by
  // character.
  InstallTreeListComparer();
  TForm f(nullptr);
  f.SetBounds(0, 0, 300, 200);
  TdxTreeList list(nullptr);
  list.SetParent(&f);
  list.SetBounds(0, 0, 280, 180);
  auto* file = list.CreateColumn();
  file->SetCaption("File");
  list.CreateColumn()->SetCaption("Message");
  file->SetSorted(TdxSortOrder::csUp);
  for (const char* s : {"f10.csv", "f9.csv", "f2.csv"}) {
    auto* n = list.Add();
    n->SetStrings(0, s);
    n->SetStrings(1, "Warning: check");
  }
  std::vector<std::string> order;
  for (int i = 0; i < list.Count(); ++i) order.push_back(list.Items(i)->Strings(0));
  EXPECT_EQ(order, (std::vector<std::string>{"f2.csv", "f9.csv", "f10.csv"}));
  list.SetParent(nullptr);
}
