// The grid of the control set: the platform's tree list with a rectangular block of cells
// selected by dragging (auto-scrolling past the edges), selection colouring by style, an
// odd-row colour, a flat border colour, text access to cells by position, a copy of the block
// as tab- and line-separated text, and a notification when an edit really changed a cell.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vcl/TreeList.h"

namespace ui {

using vcl::TdxTreeListColumn;
using vcl::TdxTreeListNode;

enum TSelectionDrawStyle : uint8_t { sdsDefault, sdsCellsOnly, sdsRowColumn, sdsSpreadsheet };

using TXPTreeListCanChangeCellContents =
    std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node, TdxTreeListColumn* Column, bool& CanChange)>;
using TXPTreeListCanDeleteSelection = std::function<void(vcl::TObject* Sender, bool& CanDelete)>;
using TXPTreeListCanOverwriteSelection = std::function<void(vcl::TObject* Sender, bool& CanOverwrite)>;
using TXPTreeListReadCellData =
    std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node, TdxTreeListColumn* Column, std::string& Text)>;
using TXPTreeListWriteCellData =
    std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node, TdxTreeListColumn* Column, const std::string& Text)>;
using TXPTreeListEditedAndChanged = std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node)>;
using TXPUpdateNodeFromColumnStrings =
    std::function<void(vcl::TObject* Sender, TdxTreeListNode* Node, const std::vector<std::string>& Strings)>;
using TRowList = std::vector<TdxTreeListNode*>;

class TXPTreeList : public vcl::TdxTreeList {
 public:
  explicit TXPTreeList(vcl::TComponent* AOwner);
  ~TXPTreeList() override;
  std::string ClassName() const override { return "TXPTreeList"; }

  TXPTreeListCanChangeCellContents OnCanChangeCellContents;
  TXPTreeListCanDeleteSelection OnCanDeleteSelection;        // published, not raised here
  TXPTreeListCanOverwriteSelection OnCanOverwriteSelection;  // published, not raised here
  TXPTreeListReadCellData OnReadCellData;                    // published, not raised here
  TXPTreeListWriteCellData OnWriteCellData;                  // published, not raised here
  TXPTreeListEditedAndChanged OnEditedAndChanged;
  TXPUpdateNodeFromColumnStrings OnUpdateNodeFromColumnStrings;  // published, not raised here

  TSelectionDrawStyle SelectionDrawStyle = sdsRowColumn;
  vcl::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(vcl::TColor V);
  vcl::TColor OddRowColor = 0x00FAFAFA;
  bool ShowOddRowColor = false;
  bool RectangularSelection() const { return FRectangularSelection; }
  void SetRectangularSelection(bool V);

  // The block: columns as visible column indexes, rows as node indexes (-1 each when none).
  int FirstColumn() const { return FFirstColumn; }
  int LastColumn() const { return FLastColumn; }
  int FirstRow() const { return FFirstRow; }
  int LastRow() const { return FLastRow; }
  int AnchorRow() const { return FAnchorRow; }
  int AnchorColumn() const { return FAnchorColumn; }
  bool Dragging() const { return FDragging; }
  bool SelectionChangedByDrag() const { return FChangedByDrag; }
  bool ClickedFocusedCell() const { return FClickedFocusedCell; }
  uintptr_t AutoScrollTimer() const { return FAutoScrollTimer; }

  int GetSelectedColumnCount();
  TdxTreeListColumn* GetSelectedColumn(int I);
  void GetSelectedCellText(int I, int J, std::string& Text);
  void SetSelectedCellText(int I, int J, const std::string& Text);
  void GetCellText(int ColumnIndex, int ItemIndex, std::string& Text);
  void SetCellText(int ColumnIndex, int ItemIndex, const std::string& Text);

  // Copy of the selected rows' block (SelectedOnly) or of everything (the grid's own copy).
  void CopyToClipboard(bool SelectedOnly) override;
  void SelectAll() override;
  bool CanEditCell(TdxTreeListNode* Node, TdxTreeListColumn* Column) override;
  // The block test of a cell in reading order (used without RectangularSelection).
  bool InReadingOrderBlock(int Row, int Column) const;

  static constexpr uintptr_t AutoScrollTimerId = 99;
  static constexpr uint32_t CheckDragMessage = vcl::WM_USER + 0x114;

 protected:
  void DoChangeNode(TdxTreeListNode* OldNode, TdxTreeListNode* Node) override;
  void DoChangeColumn(TdxTreeListNode* Node, int OldColumn, int Column) override;
  void DoDeleteNode(TdxTreeListNode* Node) override;
  void DoColumnRemoved(TdxTreeListColumn* Column) override;
  void DoEditingStarted() override;
  void DoEdited(TdxTreeListNode* Node) override;
  void GetCellColors(TdxTreeListNode* Node, TdxTreeListColumn* Column, bool Selected, bool Focused, vcl::TColor& Color,
                     vcl::TColor& FontColor) override;
  void DrawBorder(vcl::TDC* DC) override;
  bool IsKeyAccepted(uint16_t Key, vcl::TShiftState Shift) override;
  int GetHeaderColumnCount(int BandRow) override;
  TdxTreeListColumn* GetHeaderColumn(int BandRow, int Position) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;

  void UpdateSelectionAt(int X, int Y);
  void CheckAutoScroll();
  void StopAutoScroll();
  void BeginXPUpdate();
  void EndXPUpdate();
  bool BlockHasManyCells() const;
  std::string FocusedCellText();
  void PaintSpreadsheetFrame(vcl::TDC* DC);

  TRowList FRowList;
  uintptr_t FAutoScrollTimer = 0;
  std::string FTextBeforeEdit, FTextAfterEdit;
  vcl::TColor FBorderColor = vcl::clWindowFrame;
  int FUpdateDepth = 0;
  bool FSavedAutoSortRefresh = false;
  bool FRectangularSelection = true;
  bool FSelectionUpdate = false, FClickedFocusedCell = false, FCopying = false;
  int FFirstColumn = -1, FLastColumn = -1, FFirstRow = -1, FLastRow = -1;
  int FAnchorRow = 0, FAnchorColumn = -1;
  int FDragAnchorColumn = -1;
  TdxTreeListNode* FDragAnchorNode = nullptr;
  bool FDragging = false;
  bool FChangedByDrag = false;
};

}  // namespace ui
