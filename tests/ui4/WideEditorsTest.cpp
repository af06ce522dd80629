// The editor choice of grid columns and the wide in-place editors: a grid without
// EnableUnicodeSupport keeps its own editors in text, drop-down and pick columns; with it the
// control set's wide edit and combo take over, with the pick column's items and case rule.
#include <gtest/gtest.h>

#include "XPDXCombo.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {

// A form holding a grid with a text, a drop-down and a pick column, and a default OK button;
// okClicks counts OK clicks, so a test can check that Enter in an in-place editor never reaches
// the default button.
struct EditForm : TForm {
  TdxTreeList* Grid;
  TButton* Ok;
  int okClicks = 0;
  TdxTreeListPickColumn* Pick;
  EditForm() : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(60, 60, 460, 260);
    Grid = new TdxTreeList(this);
    Grid->SetParent(this);
    Grid->SetBounds(10, 10, 360, 200);
    Ok = new TButton(this);
    Ok->SetParent(this);
    Ok->SetBounds(375, 10, 70, 25);
    Ok->SetDefault(true);
    Ok->OnClick = [this](TObject*) { ++okClicks; };
    EndFormLoading();
    Grid->CreateColumn()->SetCaption("Text");
    Grid->CreateColumn<TdxTreeListDropDownColumn>()->SetCaption("Drop");
    Pick = Grid->CreateColumn<TdxTreeListPickColumn>();
    Pick->SetCaption("Pick");
    // The items go in unsorted, so the sorted-editor test can tell a sorted list (pad1, Pad2,
    // pad10) from the insertion order.
    for (const char* s : {"pad10", "Pad2", "pad1"}) Pick->Items.Add(s);
    // Only the text column gets strings; the drop-down and pick cells start empty, which the
    // Escape check relies on.
    for (int i = 0; i < 3; ++i) Grid->Add()->SetStrings(0, "row" + std::to_string(i));
  }
};

struct WideEditorsTest : ::testing::Test {
  TTestDriver driver;
  // Runs before each test, so a grid with EnableUnicodeSupport set can choose the wide editors.
  void SetUp() override { InstallWideInplaceEditors(); }
  // Focuses the node and column first, so that F2 opens the in-place editor on exactly that cell.
  void EditCell(EditForm& f, int Row, int Col) {
    f.Grid->SetFocusedNode(f.Grid->Items(Row));
    f.Grid->SetFocusedColumn(Col);
    driver.PressKey(VK_F2);
  }
};

}  // namespace

TEST_F(WideEditorsTest, TheGridsUnicodeSwitchChoosesTheEditorsOfEveryColumnKind) {
  struct Case {
    bool wide;
    int col;
    const char* editor;
  };
  // Each case pairs the grid's switch and a column index with the class name expected for the edit
  // control; with the switch on, the names end in W.
  const Case cases[] = {
      {false, 0, "TdxInplaceTreeListTextEdit"},   {false, 1, "TdxInplaceTreeListDropDownEdit"},
      {false, 2, "TdxInplaceTreeListPickEdit"},   {true, 0, "TdxInplaceTreeListTextEditW"},
      {true, 1, "TdxInplaceTreeListDropDownEditW"}, {true, 2, "TdxInplaceTreeListPickEditW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.editor));
    // A fresh form for each case, so no switch setting or cell edit carries over into the next
    // case.
    EditForm f;
    f.Grid->EnableUnicodeSupport = c.wide;
    f.Show();
    EditCell(f, 1, c.col);
    ASSERT_TRUE(f.Grid->Editing());
    EXPECT_EQ(f.Grid->InplaceEditor()->EditControl()->ClassName(), c.editor);
    EXPECT_TRUE(f.Grid->InplaceEditor()->EditControl()->Focused());
    // Selecting all makes the typed text replace "row1" instead of being added to it.
    f.Grid->InplaceEditor()->SelectAllText();
    driver.Type("\xE7\xAB\xAF\xE5\xAD\x90 7");
    // Enter commits the text, and okClicks staying 0 shows that the editor kept the key from the
    // form's default button.
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(f.Grid->Editing());
    EXPECT_EQ(f.Grid->Items(1)->Strings(c.col), "\xE7\xAB\xAF\xE5\xAD\x90 7");
    EXPECT_EQ(f.okClicks, 0);
    // Escape cancels in both.
    EditCell(f, 2, c.col);
    driver.Type("gone");
    driver.PressKey(VK_ESCAPE);
    // Escape restores the earlier text, which is "row2" in the text column and empty in the other
    // two.
    EXPECT_EQ(f.Grid->Items(2)->Strings(c.col), c.col == 0 ? "row2" : "");
  }
}

TEST_F(WideEditorsTest, AnOwnerGridsSwitchCountsForAnEmbeddedGrid) {
  EditForm f;
  f.Grid->EnableUnicodeSupport = true;
  // The inner grid gets f.Grid as its owner, and the column's IsWide reads the owner's switch each
  // time: turning the switch off after the column exists flips the result.
  TdxTreeList inner(f.Grid);
  auto* c = inner.CreateColumn();
  EXPECT_TRUE(c->IsWide());
  f.Grid->EnableUnicodeSupport = false;
  EXPECT_FALSE(c->IsWide());
}

TEST_F(WideEditorsTest, AWidePickEditorShowsSortedItemsWithTheColumnsCaseRule) {
  EditForm f;
  f.Grid->EnableUnicodeSupport = true;
  f.Pick->ItemsSorted = true;
  f.Pick->CaseSensitive = true;
  f.Pick->MaxLength = 5;
  f.Show();
  EditCell(f, 0, 2);
  // The in-place editor is the control set's combo itself; a failed cast would mean the grid's own
  // pick editor was chosen.
  auto* combo = dynamic_cast<TXPDXCustomComboBox*>(f.Grid->InplaceEditor());
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->Sorted());
  EXPECT_TRUE(combo->CaseSensitive());
  EXPECT_EQ(combo->MaxLength(), 5);
  std::vector<std::string> items;
  for (int i = 0; i < combo->Items().Count(); ++i) items.push_back(combo->Items()[i]);
  // The combo holds the column's items in sorted order, not the order they were added in.
  EXPECT_EQ(items, (std::vector<std::string>{"pad1", "Pad2", "pad10"}));

  // The list opens under the cell, moved up by the edge; Alt+Down opens, Enter takes the item
  // and leaves the editor open, a second Enter commits.
  driver.PressKey(VK_DOWN, ssAlt);
  ASSERT_TRUE(combo->DroppedDown());
  // The popup's top is 3 pixels above the combo's bottom edge in screen coordinates: a combo whose
  // bottom is at screen y 120 puts the list at y 117.
  EXPECT_EQ(combo->PopupList()->Window()->Top(), combo->ClientToScreen({0, combo->Height()}).Y - 3);
  EXPECT_GE(combo->PopupList()->Window()->Width(), combo->Width() + 8);
  driver.PressKey(VK_DOWN);
  // Enter in the open list takes the highlighted item and closes the list, but the cell stays in
  // edit mode.
  driver.PressKey(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  ASSERT_TRUE(f.Grid->Editing());
  driver.PressKey(VK_RETURN);
  EXPECT_FALSE(f.Grid->Editing());
  // Not empty, because Down highlighted an item and the first Enter took it.
  EXPECT_FALSE(f.Grid->Items(0)->Strings(2).empty());
  EXPECT_EQ(f.okClicks, 0);
}

TEST_F(WideEditorsTest, TheWideDropDownTakesNoneOfTheColumnsDropDownSettings) {
  EditForm f;
  f.Grid->EnableUnicodeSupport = true;
  auto* drop = static_cast<TdxTreeListDropDownColumn*>(f.Grid->Columns(1));
  // The column asks for 2 rows, but the wide combo keeps its own count of 8 and gets no items.
  drop->DropDownRows = 2;
  f.Show();
  EditCell(f, 0, 1);
  auto* combo = dynamic_cast<TXPDXCustomComboBox*>(f.Grid->InplaceEditor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->DropDownCount(), 8);
  EXPECT_EQ(combo->Items().Count(), 0);
  driver.PressKey(VK_ESCAPE);
}
