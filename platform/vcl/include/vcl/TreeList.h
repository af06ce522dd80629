// The tree-list grid of the platform pack: one band with a caption row, columns (text,
// drop-down, pick, check), nodes as a tree with UTF-8 texts, focus and multiple selection,
// in-place editing with the grid's own classic editors (or editors a module installs for
// grids that ask for wide ones), sorting by one or more columns, own scroll bars and painting
// of only the rows in view. Every operation a derived grid may take over is virtual.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/Variants.h"

namespace vcl {

class TdxTreeList;
class TdxTreeListNode;
class TdxTreeListColumn;

// ---- Sort records --------------------------------------------------------------------------
// What a row comparer needs of a row.
class TSortNode {
 public:
  virtual ~TSortNode() = default;
  virtual int ValueCount() const = 0;
  virtual std::string Texts(int Index) const = 0;
};

// One sort record per row and sorted column; the records of a row form a chain in sort order.
struct TNodeVariant {
  TSortNode* node = nullptr;  // not owned
  Variant value;
  bool descending = false;
  TNodeVariant* next = nullptr;  // the next sorted column of the same row
};
using TdxRowComparer = int (*)(const TNodeVariant* A, const TNodeVariant* B);
// The comparer of grids without OnCompare and without aoAnsiSort; a module installs its own at
// load. Without one, texts compare without regard to case.
void SetDefaultRowComparer(TdxRowComparer Comparer);
TdxRowComparer DefaultRowComparer();

// ---- Options -------------------------------------------------------------------------------
enum TdxTreeListOption : uint32_t {
  aoColumnSizing = 1u << 0, aoColumnMoving = 1u << 1, aoEditing = 1u << 2, aoMultiSelect = 1u << 3,
  aoImmediateEditor = 1u << 4, aoAutoWidth = 1u << 5, aoAutoSort = 1u << 6, aoRowSelect = 1u << 7,
  aoHideFocusRect = 1u << 8, aoTabThrough = 1u << 9, aoCaseInsensitive = 1u << 10, aoKeepColumnWidth = 1u << 11,
  aoPreview = 1u << 12, aoExtMultiSelect = 1u << 13, aoCanDelete = 1u << 14, aoCanInsert = 1u << 15,
  aoEnterShowEditor = 1u << 16,
};
using TdxTreeListOptions = uint32_t;
enum TdxTreeListOptionEx : uint32_t {
  aoUseBitmap = 1u << 0, aoBandHeaderWidth = 1u << 1, aoAutoCalcPreviewLines = 1u << 2, aoBandSizing = 1u << 3,
  aoBandMoving = 1u << 4, aoDragScroll = 1u << 5, aoDragExpand = 1u << 6, aoShowHourGlass = 1u << 7,
  aoMultiSort = 1u << 8, aoAutoSortRefresh = 1u << 9, aoAutoSearch = 1u << 10, aoCellMultiSelect = 1u << 11,
  aoAnsiSort = 1u << 12, aoExtCustomizing = 1u << 13, aoFullSizing = 1u << 14,
};
using TdxTreeListOptionsEx = uint32_t;

enum class TdxLookAndFeel { lfStandard, lfFlat, lfUltraFlat };
enum class TdxSortOrder { csNone, csUp, csDown };
enum class TdxCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TdxBorderStyle { bsNone, bsSingle };

// ---- Nodes ---------------------------------------------------------------------------------
class TdxTreeListNode : public TSortNode {
 public:
  ~TdxTreeListNode() override;
  TdxTreeList* Owner() const { return FOwner; }
  TdxTreeListNode* Parent() const { return FParent; }
  int Level() const;
  // Index among the siblings.
  int Index() const;
  int Count() const { return static_cast<int>(FChildren.size()); }
  TdxTreeListNode* Items(int I) const { return FChildren.at(static_cast<size_t>(I)); }
  bool HasChildren() const { return !FChildren.empty(); }
  TdxTreeListNode* AddChild();
  TdxTreeListNode* InsertChild(int Index);
  // Deletes the node and its children (the grid drops every reference to them first).
  void Delete();
  void DeleteChildren();
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool V);
  void Expand(bool Recurse = false);
  void Collapse(bool Recurse = false);
  bool IsVisible() const;  // every parent expanded
  // The next node in tree order (a node before its children), nullptr after the last.
  TdxTreeListNode* GetNext() const;
  bool IsParentOf(const TdxTreeListNode* Node) const;

  // Texts per column index (UTF-8, kept exactly).
  std::string Strings(int Column) const;
  void SetStrings(int Column, const std::string& Text);
  Variant Values(int Column) const { return Variant(Strings(Column)); }
  int ValueCount() const override { return static_cast<int>(FTexts.size()); }
  std::string Texts(int Index) const override { return Strings(Index); }

  void* Data = nullptr;  // not owned
  int ImageIndex = -1;
  int SelectedIndex = -1;
  bool Selected() const { return FSelected; }
  void SetSelected(bool V);
  bool Focused() const;
  void SetFocused(bool V);

 private:
  friend class TdxTreeList;
  TdxTreeListNode(TdxTreeList* Owner, TdxTreeListNode* Parent) : FOwner(Owner), FParent(Parent) {}
  void DeleteChildrenQuiet();
  TdxTreeList* FOwner;
  TdxTreeListNode* FParent;
  std::vector<TdxTreeListNode*> FChildren;  // owned
  std::vector<std::string> FTexts;
  mutable int FIndex = 0;
  mutable bool FIndexDirty = true;  // the children's indexes need renumbering
  bool FExpanded = false;
  bool FSelected = false;
};

// ---- In-place editors ------------------------------------------------------------------------
// What the grid needs of an editor: its control, its text and its drop-down state. The grid owns
// the editor while a cell is edited.
class TdxInplaceEdit {
 public:
  virtual ~TdxInplaceEdit() = default;
  virtual TWinControl* EditControl() = 0;
  virtual std::string GetEditText() = 0;
  virtual void SetEditText(const std::string& Text) = 0;
  virtual void SelectAllText() {}
  // Set-up from the edited column (case, length, OEM conversion, items).
  virtual void SetupFromColumn(TdxTreeListColumn& Column);
  virtual bool DroppedDown() const { return false; }
  virtual void CloseDropDown(bool Accept) {}
  // The grid that edits with it; the editor hands Enter, Escape and focus loss back.
  TdxTreeList* Grid = nullptr;
  TdxCharCase EditCharCase = TdxCharCase::ecNormal;
  int EditMaxLength = 0;
  bool EditOEMConvert = false;  // stored and passed on, nothing converted
};
using TdxInplaceEditFactory = std::function<TdxInplaceEdit*(TdxTreeList& Grid, TdxTreeListColumn& Column)>;
enum class TdxEditorKind { ekText, ekDropDown, ekPick };
// Wide editors a module offers for grids with EnableUnicodeSupport; empty ones keep the grid's own.
struct TdxWideEditors {
  TdxInplaceEditFactory Text, DropDown, Pick;
};
TdxWideEditors& WideInplaceEditors();

// ---- Columns -------------------------------------------------------------------------------
class TdxTreeListColumn {
 public:
  virtual ~TdxTreeListColumn() = default;
  TdxTreeList* TreeList() const { return FOwner; }
  // Index among all columns (the node texts' index).
  int Index() const { return FIndex; }
  // Index among the visible columns, -1 for a hidden one.
  int VisibleIndex() const;
  // The column's name, given before its caption: a caption given while the grid loads passes
  // the translation under it.
  std::string Name;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V);
  int Width() const { return FWidth; }
  void SetWidth(int V);
  int MinWidth = 16;
  bool ReadOnly = false;
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  TdxSortOrder Sorted() const { return FSorted; }
  void SetSorted(TdxSortOrder V);
  TdxCharCase CharCase = TdxCharCase::ecNormal;
  int MaxLength = 0;
  bool OEMConvert = false;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TAlignment HeaderAlignment = TAlignment::taLeftJustify;

  virtual TdxEditorKind EditorKind() const { return TdxEditorKind::ekText; }
  // The editor-class hook: the wide editor of the kind when the grid asks for wide editors and
  // one is installed, else the grid's own.
  virtual TdxInplaceEdit* CreateEditor();
  // Whether the column's grid (or its owner, when that is a grid) asks for wide editors.
  bool IsWide() const;
  // How a cell of the column is drawn: text (default) or a check box.
  virtual bool IsCheckColumn() const { return false; }

 protected:
  friend class TdxTreeList;
  TdxTreeList* FOwner = nullptr;
  int FIndex = 0;
  int FWidth = 100;
  bool FVisible = true;
  TdxSortOrder FSorted = TdxSortOrder::csNone;
  std::string FCaption;
};

// The grid's band above the column headers (shown with ShowBands); named like a column, and its
// caption is looked up the same way.
class TdxTreeListBand {
 public:
  std::string Name;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V);

 private:
  friend class TdxTreeList;
  TdxTreeList* FOwner = nullptr;
  std::string FCaption;
};

class TdxTreeListDropDownColumn : public TdxTreeListColumn {
 public:
  TdxEditorKind EditorKind() const override { return TdxEditorKind::ekDropDown; }
  // Stored for the grid's own drop-down editor; the wide one takes none of them.
  bool ImmediateDropDown = true;
  int DropDownRows = 7;
  int DropDownWidth = 0;
  bool ImmediatePopup = false;
  TNotifyEvent OnCloseUp;
};

class TdxTreeListPickColumn : public TdxTreeListDropDownColumn {
 public:
  TdxEditorKind EditorKind() const override { return TdxEditorKind::ekPick; }
  TStringList Items;
  bool ItemsSorted = false;
  bool CaseSensitive = false;
  bool DropDownListStyle = false;
  bool CanDeleteText = false;
  bool Revertable = false;
};

// Draws "True" and "False" as a check box.
class TdxTreeListCheckColumn : public TdxTreeListColumn {
 public:
  std::string ValueChecked = "True";
  std::string ValueUnchecked = "False";
  bool IsCheckColumn() const override { return true; }
};

// ---- Hit test ------------------------------------------------------------------------------
enum class TdxHitKind { htNowhere, htBand, htColumn, htColumnEdge, htIndent, htButton, htIcon, htLabel, htRight,
                        htBelow, htVScroll, htHScroll, htSizeGrip };
struct TdxHitInfo {
  TdxHitKind Kind = TdxHitKind::htNowhere;
  TdxTreeListNode* Node = nullptr;
  TdxTreeListColumn* Column = nullptr;
  bool IsCell() const { return Node && Column; }
};

// ---- Events --------------------------------------------------------------------------------
using TdxChangeNodeEvent = std::function<void(TObject* Sender, TdxTreeListNode* OldNode, TdxTreeListNode* Node)>;
using TdxChangeColumnEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node, int Column)>;
using TdxCustomDrawCellEvent =
    std::function<void(TObject* Sender, TCanvas& Canvas, TRect ARect, TdxTreeListNode* Node, TdxTreeListColumn* Column,
                       bool Selected, bool Focused, std::string& Text, TColor& Color, TFont& Font,
                       TAlignment& Alignment, bool& Done)>;
using TdxEditingEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node, bool& Allow)>;
using TdxEditedEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node)>;
using TdxCompareEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node1, TdxTreeListNode* Node2, int& Compare)>;

// ---- The grid ------------------------------------------------------------------------------
class TdxTreeList : public TCustomControl {
 public:
  explicit TdxTreeList(TComponent* AOwner);
  ~TdxTreeList() override;
  std::string ClassName() const override { return "TdxTreeList"; }

  // Columns
  template <class C = TdxTreeListColumn>
  C* CreateColumn() {
    auto* c = new C;
    AddColumn(c);
    return c;
  }
  void AddColumn(TdxTreeListColumn* Column);  // takes ownership
  void DeleteColumn(int Index);
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  TdxTreeListColumn* Columns(int Index) const;
  int VisibleColumnCount() const;
  TdxTreeListColumn* VisibleColumns(int Index) const;
  // The widths the columns are drawn with (aoAutoWidth fits them into the client width).
  int ColumnDrawWidth(const TdxTreeListColumn* Column) const;
  // Band
  TdxTreeListBand& Band() { return FBand; }
  const TdxTreeListBand& Band() const { return FBand; }
  bool ShowBands = false;
  bool ShowHeader = true;
  int HeaderPanelRowCount = 1;

  // Nodes
  TdxTreeListNode* Add();
  TdxTreeListNode* Insert(int Index);
  int Count() const { return static_cast<int>(FRoot.FChildren.size()); }
  TdxTreeListNode* Items(int Index) const { return FRoot.Items(Index); }
  int AbsoluteCount() const;
  void ClearNodes();
  void DeleteNode(TdxTreeListNode* Node);
  TdxTreeListNode* TopNode() const { return Count() ? Items(0) : nullptr; }
  TdxTreeListNode* LastNode() const;
  void FullExpand();
  void FullCollapse();
  // Visible (expanded) order.
  int RowCount() const;
  TdxTreeListNode* RowNode(int Row) const;
  int RowOf(const TdxTreeListNode* Node) const;  // -1 when not shown

  // Focus and selection
  TdxTreeListNode* FocusedNode() const { return FFocused; }
  void SetFocusedNode(TdxTreeListNode* Node);
  // The focused column's index among all columns, -1 for none.
  int FocusedColumn() const { return FFocusedColumn; }
  void SetFocusedColumn(int ColumnIndex);
  int FocusedVisibleColumn() const;
  int SelectedCount() const { return static_cast<int>(FSelection.size()); }
  TdxTreeListNode* SelectedNodes(int Index) const { return FSelection.at(static_cast<size_t>(Index)); }
  void SelectNode(TdxTreeListNode* Node, bool Selected);
  void ClearSelection();
  virtual void SelectAll();
  // A selection batch: selection changes inside it repaint once at its end.
  void BeginSelection();
  void EndSelection();
  TdxTreeListNode* SelectionAnchor() const { return FAnchor; }
  void SetSelectionAnchor(TdxTreeListNode* Node) { FAnchor = Node; }
  TdxTreeListNode* TopVisibleNode() const { return RowNode(FTopRow); }
  void SetTopVisibleNode(TdxTreeListNode* Node);
  int TopRow() const { return FTopRow; }
  void SetTopRow(int Row);
  int LeftCoord() const { return FLeftCoord; }
  void SetLeftCoord(int V);
  void MakeNodeVisible(TdxTreeListNode* Node);
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateLock > 0; }
  TdxHitInfo GetHitInfo(TPoint P);
  // Geometry in client coordinates.
  int RowHeight() const;
  int HeaderHeight() const;
  TRect CellsRect() const;  // the area the rows are drawn in
  TRect CellRect(const TdxTreeListNode* Node, const TdxTreeListColumn* Column) const;
  TRect HeaderRect(const TdxTreeListColumn* Column) const;
  int VisibleRowCount() const;  // rows that fit whole

  // Options and look
  TdxTreeListOptions Options = aoColumnSizing | aoEditing | aoAutoWidth;
  TdxTreeListOptionsEx OptionsEx = aoDragScroll | aoDragExpand;
  bool ShowLines = true, ShowButtons = true, ShowRoot = true, ShowGrid = false, HideSelection = true;
  TColor GridLineColor = clBtnFace;
  TColor TreeLineColor = clGrayText;
  TColor HighlightColor = clHighlight;
  TColor HighlightTextColor = clHighlightText;
  TdxLookAndFeel LookAndFeel = TdxLookAndFeel::lfStandard;
  TdxBorderStyle BorderStyle = TdxBorderStyle::bsSingle;
  TCustomImageList* Images = nullptr;  // not owned
  bool DrawTransparent = false;
  bool EnableUnicodeSupport = false;
  int Indent = 16;
  int DefaultRowHeight = 0;  // 0: from the font
  // Stored only.
  bool ShowIndicator = false, ShowPreview = false, ShowFooter = false, ShowNewItemRow = false;
  int PreviewLines = 0;
  std::string PreviewFieldName;

  // Events
  TdxChangeNodeEvent OnChangeNode;
  TdxChangeColumnEvent OnChangeColumn;
  TdxCustomDrawCellEvent OnCustomDrawCell;
  TdxEditingEvent OnEditing;
  TdxEditedEvent OnEdited;
  TNotifyEvent OnChangedColumnsWidth;
  TdxCompareEvent OnCompare;
  TNotifyEvent OnSelectionChanged;

  // Editing
  bool Editing() const { return FEditor != nullptr; }
  TdxInplaceEdit* InplaceEditor() const { return FEditor.get(); }
  TdxTreeListColumn* EditColumn() const { return FEditColumn; }
  // Starts editing the focused cell when it may be edited; answers whether an editor shows.
  bool ShowEditor();
  // Commit: the editor's text goes into the cell; cancel: the cell keeps its text.
  void HideEditor(bool Commit);
  // The cell editing may start in: aoEditing, a writable column, OnEditing.
  virtual bool CanEditCell(TdxTreeListNode* Node, TdxTreeListColumn* Column);
  // What an editor hands back: its keys (Enter commits, Escape cancels, Tab and the row keys
  // commit) and the loss of its focus (commits unless the focus stays inside the editor).
  void EditorKey(uint16_t& Key, TShiftState Shift);
  void EditorFocusLost(TWinControl* NewFocus);

  // Sorting
  // The sorted columns in sort order.
  const std::vector<TdxTreeListColumn*>& SortedColumns() const { return FSortedColumns; }
  bool IsSorted() const { return !FSortedColumns.empty(); }
  void SortNodes();
  // Compares two rows by the sort in force (OnCompare, aoAnsiSort, the default comparer).
  int CompareNodes(TdxTreeListNode* A, TdxTreeListNode* B);
  // Moves a node to its place among its sorted siblings.
  void PlaceNode(TdxTreeListNode* Node);
  // A header click: sorts by the column (up, then down); Add keeps the other sorted columns.
  void ColumnClickSort(TdxTreeListColumn* Column, bool Add);

  // Copy: the selected rows (or all) as tab-separated lines, each ended by CRLF.
  virtual void CopyToClipboard(bool SelectedOnly);
  virtual std::string RowsText(bool SelectedOnly);

  // Deferred reselection of a pressed selected row on release.
  bool ReselectPending() const { return FReselectNode != nullptr; }
  void CancelReselect() { FReselectNode = nullptr; }

  // Scroll bars
  bool VScrollVisible() const { return FVScroll; }
  bool HScrollVisible() const { return FHScroll; }
  int ContentWidth() const;
  static constexpr int ScrollBarSize = 16;
  static constexpr uint32_t CheckCaptureMessage = WM_USER + 0x113;
  // Typed search
  const std::u16string& SearchText() const { return FSearchText; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  bool CanFocus() const override { return TWinControl::CanFocus(); }

 protected:
  friend class TdxTreeListNode;
  friend class TdxTreeListColumn;
  friend class TdxInplaceTextEdit;
  // Hooks
  virtual void DoChangeNode(TdxTreeListNode* OldNode, TdxTreeListNode* Node);
  virtual void DoChangeColumn(TdxTreeListNode* Node, int OldColumn, int Column);
  virtual void DoDeleteNode(TdxTreeListNode* Node) {}
  virtual void DoColumnRemoved(TdxTreeListColumn* Column) {}
  virtual void DoEditingStarted() {}
  // Edit committed (the cell holds the new text): raises OnEdited.
  virtual void DoEdited(TdxTreeListNode* Node);
  // Cell colours before OnCustomDrawCell.
  virtual void GetCellColors(TdxTreeListNode* Node, TdxTreeListColumn* Column, bool Selected, bool Focused,
                             TColor& Color, TColor& FontColor);
  virtual void DrawBorder(TDC* DC);
  virtual int BorderWidth() const;
  // Key acceptance: a refused key does nothing in the grid after OnKeyDown saw it.
  virtual bool IsKeyAccepted(uint16_t Key, TShiftState Shift) { return true; }
  // The header layout queries: columns of a band row and the column at a position.
  virtual int GetHeaderColumnCount(int BandRow);
  virtual TdxTreeListColumn* GetHeaderColumn(int BandRow, int Position);

  void WndProc(TMessage& Message) override;
  void Paint() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  virtual void DoScroll(bool Vertical, int Code, int Pos);
  virtual void PaintCell(TDC* DC, TCanvas& Canvas, TdxTreeListNode* Node, TdxTreeListColumn* Column, const TRect& R);
  virtual void PaintHeader(TDC* DC);
  virtual void PaintScrollBars(TDC* DC);
  bool GridFocused() const;
  void NotifySelectionChanged();
  void UpdateScrollBars();
  void InvalidateRows() { FRowsDirty = true; Invalidate(); }
  void NodeTextChanged(TdxTreeListNode* Node);
  void ForgetNode(TdxTreeListNode* Node);
  void ClickFocus(TdxTreeListNode* Node, TdxTreeListColumn* Column, TShiftState Shift, bool Right);
  void KeyMoveTo(int Row, TShiftState Shift);
  void SelectRange(TdxTreeListNode* From, TdxTreeListNode* To, bool Keep);
  void SetSelectedQuiet(TdxTreeListNode* Node, bool V);

  TdxTreeListNode FRoot{this, nullptr};
  std::vector<std::unique_ptr<TdxTreeListColumn>> FColumns;
  TdxTreeListBand FBand;
  std::vector<TdxTreeListColumn*> FSortedColumns;
  std::vector<TdxTreeListNode*> FSelection;
  mutable std::vector<TdxTreeListNode*> FRows;
  mutable bool FRowsDirty = true;
  TdxTreeListNode* FFocused = nullptr;
  TdxTreeListNode* FAnchor = nullptr;
  TdxTreeListNode* FReselectNode = nullptr;
  int FFocusedColumn = -1;
  int FTopRow = 0, FLeftCoord = 0;
  int FUpdateLock = 0, FSelectionLock = 0;
  bool FSortPending = false, FSelectionChanged = false;
  mutable bool FVScroll = false, FHScroll = false;
  // Editing
  std::unique_ptr<TdxInplaceEdit> FEditor;
  std::vector<std::unique_ptr<TdxInplaceEdit>> FRetired;  // hidden editors, freed at the next start
  TdxTreeListNode* FEditNode = nullptr;
  TdxTreeListColumn* FEditColumn = nullptr;
  bool FHidingEditor = false;
  // Header sizing and clicks
  TdxTreeListColumn* FSizingColumn = nullptr;
  int FSizingStartX = 0, FSizingStartWidth = 0;
  bool FSizingChanged = false;
  TdxTreeListColumn* FPressedHeader = nullptr;
  // Scroll bar drag
  int FThumbDrag = 0;  // 0 none, 1 vertical, 2 horizontal
  int FThumbStart = 0, FThumbStartPos = 0;
  // Search
  std::u16string FSearchText;
  uint64_t FSearchTime = 0;
  bool FPressedOnFocusedCell = false;
  mutable int FRowHeightCache = 0;
  TdxTreeListNode* FPlacedNode = nullptr;  // the node placed last in its sorted siblings, and where
  size_t FPlacedAt = 0;
  int ColumnLeft(const TdxTreeListColumn* Column) const;  // content x of the column's left edge
  void Layout();
  void DrawCheck(TDC* DC, const TRect& R, bool Checked);
  void DrawCellText(TDC* DC, const std::string& Text, const TRect& R, TAlignment Align);
  TFontData FMetricsFont;  // the font the cached text height and "..." width belong to
  int FMetricsHeight = 0, FDotsWidth = 0;
  bool FMetricsValid = false;
};

}  // namespace vcl
