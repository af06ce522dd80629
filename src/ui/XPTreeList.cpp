/*
 * Adds a rectangular cell block on top of the TdxTreeList grid's node selection. FFirstRow and
 * FLastRow hold node indexes, FFirstColumn and FLastColumn hold visible column indexes (-1 when
 * unset), and anchor fields record where the block began. The keyboard path (DoChangeNode,
 * DoChangeColumn) updates the block, and so does the mouse path: MouseDown starts a drag, then
 * UpdateSelectionAt runs from MouseMove and MouseUp, with timer auto-scroll while the cursor is
 * outside. Cell colours, the spreadsheet frame, the copy and the selected-cell accessors read the
 * block, taking their rows from FillRowList.
 */
#include "XPTreeList.h"

#include <algorithm>
#include <unordered_map>

#include "Rt_Util.h"
#include "XPControls.h"
#include "XPDXCombo.h"
#include "XPTreeListSort.h"

using namespace vcl;

namespace ui {

TXPTreeList::TXPTreeList(TComponent* AOwner) : TdxTreeList(AOwner) {
  // Plain grids of the module sort naturally too; the module installs the comparer at load,
  // this keeps a grid made before that (or in a program without the module's start-up) right.
  if (!DefaultRowComparer()) InstallTreeListComparer();
  // The in-place editors are installed the same way, only while no Text editor is set.
  if (!WideInplaceEditors().Text) InstallWideInplaceEditors();
  HeaderPanelRowCount = 1;
  BorderStyle = TdxBorderStyle::bsNone;
  LookAndFeel = TdxLookAndFeel::lfFlat;
  Options = aoColumnSizing | aoEditing | aoMultiSelect | aoImmediateEditor | aoAutoWidth | aoAutoSort;
  OptionsEx = aoUseBitmap | aoBandHeaderWidth | aoAutoCalcPreviewLines | aoBandSizing | aoBandMoving | aoDragScroll |
              aoDragExpand | aoShowHourGlass | aoMultiSort | aoAutoSortRefresh | aoAutoSearch;
  TreeLineColor = clGrayText;
  ShowGrid = true;
  ShowRoot = false;
  ShowLines = false;
  GridLineColor = clBtnFace;
  DoubleBuffered = true;
}

TXPTreeList::~TXPTreeList() { StopAutoScroll(); }

void TXPTreeList::SetBorderColor(TColor V) {
  FBorderColor = V;
  Invalidate();
}

void TXPTreeList::SetRectangularSelection(bool V) {
  FRectangularSelection = V;
  Invalidate();
}

// ---- Block access ----------------------------------------------------------------------------

int TXPTreeList::GetSelectedColumnCount() {
  if (FFirstColumn < 0 || FLastColumn < 0) return 0;
  // Inclusive count: first 2 and last 4 give 3, and either one at -1 gives 0.
  return FLastColumn - FFirstColumn + 1;
}

TdxTreeListColumn* TXPTreeList::GetSelectedColumn(int I) {
  if (I < 0 || I >= GetSelectedColumnCount()) return nullptr;
  return VisibleColumns(FFirstColumn + I);
}

// The selected nodes in tree order: a node before its descendants, siblings by index.
static void FillRowList(TdxTreeList& Grid, TRowList& List) {
  List.clear();
  for (int i = 0; i < Grid.SelectedCount(); ++i) List.push_back(Grid.SelectedNodes(i));
  std::unordered_map<const TdxTreeListNode*, int> order;
  int k = 0;
  // Each call numbers every node reached from TopNode through GetNext, then sorts the selection by
  // that number, so the cost grows with the whole tree rather than the selection.
  for (TdxTreeListNode* n = Grid.TopNode(); n; n = n->GetNext()) order[n] = k++;
  std::sort(List.begin(), List.end(), [&](auto* a, auto* b) { return order[a] < order[b]; });
}

void TXPTreeList::GetSelectedCellText(int I, int J, std::string& Text) {
  Text.clear();
  TdxTreeListColumn* c = GetSelectedColumn(I);
  FillRowList(*this, FRowList);
  if (!c || J < 0 || J >= static_cast<int>(FRowList.size())) return;
  Text = FRowList[static_cast<size_t>(J)]->Strings(c->Index());
}

void TXPTreeList::SetSelectedCellText(int I, int J, const std::string& Text) {
  TdxTreeListColumn* c = GetSelectedColumn(I);
  FillRowList(*this, FRowList);
  if (!c || J < 0 || J >= static_cast<int>(FRowList.size())) return;
  FRowList[static_cast<size_t>(J)]->SetStrings(c->Index(), Text);
}

void TXPTreeList::GetCellText(int ColumnIndex, int ItemIndex, std::string& Text) {
  Text.clear();
  if (!Columns(ColumnIndex) || ItemIndex < 0 || ItemIndex >= Count()) return;
  Text = Items(ItemIndex)->Strings(ColumnIndex);
}

void TXPTreeList::SetCellText(int ColumnIndex, int ItemIndex, const std::string& Text) {
  if (!Columns(ColumnIndex) || ItemIndex < 0 || ItemIndex >= Count()) return;
  Items(ItemIndex)->SetStrings(ColumnIndex, Text);
}

bool TXPTreeList::InReadingOrderBlock(int Row, int Column) const {
  int r1 = FFirstRow, c1 = FFirstColumn, r2 = FLastRow, c2 = FLastColumn;
  // Puts the earlier corner first, then tests row-major order. Example: first (5, 3) and last (2,
  // 1) swap to (2, 1)..(5, 3); cell (3, 0) is inside, while (2, 0) and (5, 4) are not.
  if (r2 < r1 || (r2 == r1 && c2 < c1)) {
    std::swap(r1, r2);
    std::swap(c1, c2);
  }
  return (Row > r1 || (Row == r1 && Column >= c1)) && (Row < r2 || (Row == r2 && Column <= c2));
}

bool TXPTreeList::BlockHasManyCells() const {
  if (FFirstColumn < 0 || FLastColumn < 0) return false;
  return FLastColumn != FFirstColumn || FLastRow != FFirstRow;
}

// ---- Keyboard selection ----------------------------------------------------------------------

void TXPTreeList::DoChangeNode(TdxTreeListNode* OldNode, TdxTreeListNode* Node) {
  // Skipped while a drag moves the focus, so the drag's block survives. Without Shift, the block
  // collapses onto the new row and re-anchors. With Shift, the first row moves when the focus is
  // in the first block column; otherwise the last row moves.
  if (!FSelectionUpdate) {
    if (Node) {
      int r = Node->Index();
      if (!Application().IsKeyDown(VK_SHIFT)) {
        FAnchorRow = FFirstRow = FLastRow = r;
      } else if (FocusedVisibleColumn() == FFirstColumn) {
        FFirstRow = r;
      } else {
        FLastRow = r;
      }
    } else {
      FFirstRow = FLastRow = FAnchorRow = -1;
    }
    Invalidate();
  }
  TdxTreeList::DoChangeNode(OldNode, Node);
}

void TXPTreeList::DoChangeColumn(TdxTreeListNode* Node, int OldColumn, int Column) {
  TdxTreeListColumn* col = Columns(Column);
  int c = col ? col->VisibleIndex() : -1;
  if (c >= 0 && Application().IsKeyDown(VK_SHIFT)) {
    int row = Node ? Node->Index() : -1;
    // The row pair follows the column order, in (row, column) form. Example: with the anchor at
    // (4, 1), Shift to (7, 3) gives first (4, 1) and last (7, 3), while Shift to (7, 0) gives
    // first (7, 0) and last (4, 1). Without Shift, or for a hidden column (c = -1), everything
    // collapses onto c.
    if (FAnchorColumn < c) {
      FFirstColumn = FAnchorColumn;
      FLastColumn = c;
      FFirstRow = FAnchorRow;
      FLastRow = row;
    } else {
      FFirstColumn = c;
      FLastColumn = FAnchorColumn;
      FFirstRow = row;
      FLastRow = FAnchorRow;
    }
  } else {
    FFirstColumn = FLastColumn = FAnchorColumn = c;
  }
  Invalidate();
  TdxTreeList::DoChangeColumn(Node, OldColumn, Column);
}

void TXPTreeList::SelectAll() {
  TdxTreeList::SelectAll();
  FFirstColumn = 0;
  // Covers every visible column; with none, FLastColumn is -1 and the block counts as empty.
  FLastColumn = VisibleColumnCount() - 1;
  FAnchorColumn = 0;
  Invalidate();
}

void TXPTreeList::DoColumnRemoved(TdxTreeListColumn* Column) {
  TdxTreeList::DoColumnRemoved(Column);
  FFirstColumn = FLastColumn = FAnchorColumn = -1;
}

void TXPTreeList::DoDeleteNode(TdxTreeListNode* Node) {
  // A deleted drag anchor ends the drag and its timer, and the node leaves the cached row list so
  // no stale pointer stays there.
  if (Node == FDragAnchorNode) {
    FDragAnchorNode = nullptr;
    if (FDragging) {
      FDragging = false;
      StopAutoScroll();
    }
  }
  FRowList.erase(std::remove(FRowList.begin(), FRowList.end(), Node), FRowList.end());
  TdxTreeList::DoDeleteNode(Node);
}

// ---- Editing ---------------------------------------------------------------------------------

bool TXPTreeList::CanEditCell(TdxTreeListNode* Node, TdxTreeListColumn* Column) {
  if (!TdxTreeList::CanEditCell(Node, Column)) return false;
  bool can = true;
  // The base grid must allow editing first; the handler can then only veto, starting from true.
  if (OnCanChangeCellContents) OnCanChangeCellContents(this, Node, Column, can);
  return can;
}

std::string TXPTreeList::FocusedCellText() {
  TdxTreeListNode* n = FocusedNode();
  if (!n || FocusedColumn() < 0) return {};
  return n->Strings(FocusedColumn());
}

void TXPTreeList::DoEditingStarted() {
  FTextBeforeEdit = FocusedCellText();
  TdxTreeList::DoEditingStarted();
}

void TXPTreeList::BeginXPUpdate() {
  // Only the outermost Begin saves aoAutoSortRefresh and turns it off. EndXPUpdate restores it at
  // depth 0 only if it was on, and an End at depth 0 is ignored.
  if (FUpdateDepth++ == 0) {
    BeginSelection();
    FSavedAutoSortRefresh = (OptionsEx & aoAutoSortRefresh) != 0;
    OptionsEx &= ~aoAutoSortRefresh;
  }
}

void TXPTreeList::EndXPUpdate() {
  if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
    if (FSavedAutoSortRefresh) OptionsEx |= aoAutoSortRefresh;
    EndSelection();
  }
}

void TXPTreeList::DoEdited(TdxTreeListNode* Node) {
  BeginXPUpdate();
  EndXPUpdate();
  TdxTreeList::DoEdited(Node);
  FTextAfterEdit = FocusedCellText();
  // The text saved in DoEditingStarted is compared here, so an edit that leaves the text unchanged
  // fires no OnEditedAndChanged.
  if (FTextAfterEdit != FTextBeforeEdit && OnEditedAndChanged) OnEditedAndChanged(this, Node);
  FTextBeforeEdit.clear();
  FTextAfterEdit.clear();
}

// ---- Colours, border, keys -------------------------------------------------------------------

void TXPTreeList::GetCellColors(TdxTreeListNode* Node, TdxTreeListColumn* Column, bool Selected, bool Focused,
                                TColor& Color, TColor& FontColor) {
  TdxTreeList::GetCellColors(Node, Column, Selected, Focused, Color, FontColor);
  int b = Column ? Column->VisibleIndex() : -1;
  bool inBlock = b >= 0 && b >= FFirstColumn && b <= FLastColumn;
  bool sel = Node->Selected();
  // Non-default styles start each cell from the window colour; the odd-row and block colours are
  // then applied on top.
  if (SelectionDrawStyle != sdsDefault) Color = clWindow;
  // The default style keeps the grid's own selection colours: an odd-row background under the
  // selection's white text would hide the text.
  if (ShowOddRowColor && RowOf(Node) % 2 == 1 && !(SelectionDrawStyle == sdsDefault && Selected)) Color = OddRowColor;
  // With FCopying set, only the background rules above apply; the style's text and block colours
  // are skipped.
  if (FCopying) return;
  switch (SelectionDrawStyle) {
    case sdsCellsOnly:
      FontColor = clWindowText;
      if (sel && inBlock) {
        FontColor = clHighlightText;
        Color = clHighlight;
      }
      break;
    case sdsRowColumn: {
      FontColor = clWindowText;
      // With rectangular selection, a cell needs a selected node and a block column; otherwise the
      // reading-order test by node index decides. Cells that are only in a selected row or only in
      // a block column get a plain tint.
      bool cell = FRectangularSelection ? (sel && inBlock) : (sel && InReadingOrderBlock(Node->Index(), b));
      if (cell) {
        FontColor = clHighlightText;
        Color = clHotLight;
      } else if (sel || inBlock) {
        Color = 0x00E8E8E8;
      }
      break;
    }
    case sdsSpreadsheet: FontColor = clWindowText; break;
    case sdsDefault: break;
  }
}

void TXPTreeList::DrawBorder(TDC* DC) {
  if (LookAndFeel == TdxLookAndFeel::lfUltraFlat) {
    DC->FrameRect({0, 0, Width(), Height()}, FBorderColor);
    return;
  }
  TdxTreeList::DrawBorder(DC);
}

bool TXPTreeList::IsKeyAccepted(uint16_t Key, TShiftState Shift) {
  // While editing, every key is accepted. Otherwise Delete, Insert with Shift or Ctrl, and Ctrl+C,
  // X or V are refused, so the grid does not act on them.
  if (Editing() || Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU) return true;
  bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
  if (Key == VK_DELETE) return false;
  if (Key == VK_INSERT && (shift || ctrl)) return false;
  if (ctrl && (Key == 'C' || Key == 'X' || Key == 'V')) return false;
  return TdxTreeList::IsKeyAccepted(Key, Shift);
}

void TXPTreeList::KeyPress(char16_t& Key) {
  // 3, 22 and 24 are the characters that Ctrl+C, Ctrl+V and Ctrl+X produce; outside editing they
  // are swallowed, matching the refused keys.
  if (!Editing() && (Key == 3 || Key == 22 || Key == 24)) {
    Key = 0;
    return;
  }
  TdxTreeList::KeyPress(Key);
}

// ---- Copy ------------------------------------------------------------------------------------

int TXPTreeList::GetHeaderColumnCount(int BandRow) {
  if (!FCopying) return TdxTreeList::GetHeaderColumnCount(BandRow);
  // While copying, the header is limited to the block: the count is the visible columns from
  // FFirstColumn to FLastColumn, and Position is an offset into that range.
  int n = 0;
  for (int v = 0; v < VisibleColumnCount(); ++v)
    if (v >= FFirstColumn && v <= FLastColumn) ++n;
  return n;
}

TdxTreeListColumn* TXPTreeList::GetHeaderColumn(int BandRow, int Position) {
  if (!FCopying) return TdxTreeList::GetHeaderColumn(BandRow, Position);
  return VisibleColumns(FFirstColumn + Position);
}

void TXPTreeList::CopyToClipboard(bool SelectedOnly) {
  if (!SelectedOnly) {
    TdxTreeList::CopyToClipboard(false);
    return;
  }
  FillRowList(*this, FRowList);
  std::string text;
  for (TdxTreeListNode* n : FRowList) {
    // A row with children adds only its first column and a tab. Other rows add the block columns
    // tab-separated, and every row ends with CRLF. Example: block columns holding "a" and "b" give
    // "a\tb\r\n".
    if (n->HasChildren()) {
      text += n->Strings(0) + "\t";
    } else {
      bool first = true;
      for (int i = 0; i < GetSelectedColumnCount(); ++i) {
        TdxTreeListColumn* c = GetSelectedColumn(i);
        if (!c) continue;
        if (!first) text += '\t';
        first = false;
        text += n->Strings(c->Index());
      }
    }
    text += "\r\n";
  }
  if (FRowList.empty()) return;
  // The clipboard holds text only: the copy flag brackets what a picture of the block would take.
  TdxTreeListNode* top = TopVisibleNode();
  int left = LeftCoord();
  Clipboard().SetAsText(text);
  FCopying = true;
  FCopying = false;
  // The top node and horizontal offset saved before the copy are put back before the refresh; an
  // empty selection has already returned without touching the clipboard.
  SetTopVisibleNode(top);
  SetLeftCoord(left);
  Refresh();
}

// ---- Mouse selection -------------------------------------------------------------------------

void TXPTreeList::UpdateSelectionAt(int X, int Y) {
  vcl::TdxHitInfo h = GetHitInfo({X, Y});
  if (!h.IsCell() || !FDragAnchorNode) return;
  TdxTreeListNode* n = h.Node;
  int c = h.Column->VisibleIndex();
  // Set so the DoChangeNode that SetFocusedNode triggers below leaves this block alone.
  FSelectionUpdate = true;
  bool multi = (Options & aoMultiSelect) != 0;
  if (multi) BeginSelection();
  int nr = n->Index(), ar = FDragAnchorNode->Index();
  int lo = std::min(nr, ar), hi = std::max(nr, ar);
  // Each node is made selected exactly when its index lies between the anchor row and the current
  // row. A second SetSelected is issued when the first did not take.
  for (int i = 0; i < Count(); ++i) {
    TdxTreeListNode* t = Items(i);
    bool want = i >= lo && i <= hi;
    if (t->Selected() != want) {
      t->SetSelected(want);
      if (t->Selected() != want) t->SetSelected(want);
    }
  }
  // Rows pair with columns as in DoChangeColumn: with the anchor at column 2, row 5 and the cursor
  // at column 0, row 8, the result is first (8, 0) and last (5, 2).
  FFirstColumn = std::min(c, FDragAnchorColumn);
  FLastColumn = std::max(c, FDragAnchorColumn);
  if (c < FDragAnchorColumn) {
    FFirstRow = nr;
    FLastRow = ar;
  } else {
    FFirstRow = ar;
    FLastRow = nr;
  }
  FAnchorColumn = FDragAnchorColumn;
  FChangedByDrag = FFirstColumn != FLastColumn || FFirstRow != FLastRow;
  if (multi) EndSelection();
  Invalidate();
  SetFocusedNode(n);
  FSelectionUpdate = false;
}

void TXPTreeList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  vcl::TdxHitInfo h = GetHitInfo({X, Y});
  bool started = false;
  if (h.IsCell()) {
    int c = h.Column->VisibleIndex();
    FClickedFocusedCell = h.Node == FocusedNode() && c == FocusedVisibleColumn();
    if (Button == TMouseButton::mbRight && h.Node->Selected() && c >= FFirstColumn && c <= FLastColumn) {
      // Consumed, so a context menu can act on the block.
      TControl::MouseDown(Button, Shift, X, Y);
      return;
    }
    // Only a plain left click, without Shift, Ctrl or a double click, starts a drag from this
    // cell.
    if (Button == TMouseButton::mbLeft && !(Shift & (ssShift | ssCtrl | ssDouble))) {
      FDragging = true;
      started = true;
      FDragAnchorColumn = c;
      FDragAnchorNode = h.Node;
      SetSelectionAnchor(h.Node);
      SetMouseCapture(true);
    }
  }
  TdxTreeList::MouseDown(Button, Shift, X, Y);
  if (started) CancelReselect();
}

void TXPTreeList::MouseMove(TShiftState Shift, int X, int Y) {
  if (FDragging) {
    UpdateSelectionAt(X, Y);
    CheckAutoScroll();
    TControl::MouseMove(Shift, X, Y);
    return;
  }
  TdxTreeList::MouseMove(Shift, X, Y);
}

void TXPTreeList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FDragging) {
    StopAutoScroll();
    if (MouseCapture()) SetMouseCapture(false);
    UpdateSelectionAt(X, Y);
    FDragging = false;
    bool many = BlockHasManyCells();
    // For a block of more than one cell, the grid's MouseUp does not run and the click stops
    // counting as one on the focused cell; a single cell falls through to the grid.
    if (many) {
      FClickedFocusedCell = false;
      TControl::MouseUp(Button, Shift, X, Y);
      return;
    }
  }
  TdxTreeList::MouseUp(Button, Shift, X, Y);
}

void TXPTreeList::StopAutoScroll() {
  if (FAutoScrollTimer) {
    Application().KillTimer(this, FAutoScrollTimer);
    FAutoScrollTimer = 0;
  }
}

void TXPTreeList::CheckAutoScroll() {
  TPoint tl = ClientToScreen({0, 0});
  TRect b{tl.X, tl.Y, tl.X + Width(), tl.Y + Height()};
  TPoint p = Application().CursorPos();
  int dir = 0, d = 0;
  // Horizontal overshoot is tested before vertical, so at a corner the grid scrolls sideways. d is
  // the distance beyond the edge.
  if (p.X < b.Left) {
    dir = 1;
    d = b.Left - p.X;
  } else if (p.X >= b.Right) {
    dir = 3;
    d = p.X - b.Right;
  } else if (p.Y < b.Top) {
    dir = 2;
    d = b.Top - p.Y;
  } else if (p.Y >= b.Bottom) {
    dir = 4;
    d = p.Y - b.Bottom;
  }
  if (dir == 0) {
    StopAutoScroll();
    return;
  }
  if (dir == 1 || dir == 3) Perform(WM_HSCROLL, dir == 1 ? SB_LINELEFT : SB_LINERIGHT);
  else Perform(WM_VSCROLL, dir == 2 ? SB_LINEUP : SB_LINEDOWN);
  // The farther out the cursor, the shorter the interval: d = 10 gives 200 - 50 = 150 ms, d of 40
  // or more gives 0, and d = 0 (exactly on the right or bottom edge) gives 199.
  int s = d == 0 ? 1 : std::min(200, d * 5);
  FAutoScrollTimer = Application().SetTimer(this, AutoScrollTimerId, static_cast<unsigned>(200 - s));
}

void TXPTreeList::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_TIMER:
      TdxTreeList::WndProc(M);
      // Each tick stops the timer. During a drag, CheckAutoScroll then scrolls one line and arms
      // the timer again with a fresh interval.
      if (static_cast<uintptr_t>(M.WParam) == AutoScrollTimerId) {
        StopAutoScroll();
        if (FDragging) CheckAutoScroll();
      }
      return;
    case WM_ERASEBKGND:
      // The result is always 1, so the default erase never runs; a transparent grid outside design
      // mode draws its parent's background instead.
      if (DrawTransparent && !IsDesigning()) DrawParentBackground(this, reinterpret_cast<HDC>(M.WParam), nullptr);
      M.Result = 1;
      return;
    case WM_CAPTURECHANGED:
      TdxTreeList::WndProc(M);
      // A release takes the capture away just before it arrives; only a capture still gone
      // after the pending input (a modal loop, a cancelled mode) ends the drag.
      if (FDragging && !Application().CaptureControl()) Application().PostMessage(this, CheckDragMessage);
      return;
    case CheckDragMessage:
      // The drag ends only if the capture has not returned by the time the posted message arrives.
      if (FDragging && Application().CaptureControl() != this) {
        FDragging = false;
        StopAutoScroll();
      }
      return;
  }
  TdxTreeList::WndProc(M);
}

// ---- Painting --------------------------------------------------------------------------------

void TXPTreeList::Paint() {
  TdxTreeList::Paint();
  if (SelectionDrawStyle == sdsSpreadsheet) PaintSpreadsheetFrame(Canvas().Handle());
}

void TXPTreeList::PaintSpreadsheetFrame(TDC* DC) {
  if (SelectedCount() == 0 || FFirstColumn < 0 || FLastColumn < 0) return;
  FillRowList(*this, FRowList);
  TdxTreeListNode* first = FRowList.front();
  TdxTreeListNode* last = FRowList.back();
  TdxTreeListColumn* c1 = VisibleColumns(FFirstColumn);
  TdxTreeListColumn* c2 = VisibleColumns(FLastColumn);
  if (!c1 || !c2) return;
  TRect cells = CellsRect();
  int r1 = RowOf(first), r2 = RowOf(last);
  if (r1 < 0 || r2 < 0) return;
  int rh = RowHeight();
  // Rows become pixels from TopRow. Example: row height 18, TopRow 10, rows 12 to 13 and cells.Top
  // = 20 give a top of 56 and a bottom of 92. Column edges come from the cells of the first row.
  int top = cells.Top + (r1 - TopRow()) * rh, bottom = cells.Top + (r2 - TopRow() + 1) * rh;
  TRect a = CellRect(first, c1), b = CellRect(first, c2);
  int left = a.Left, right = b.Right;
  // Only when the block meets the rows and columns in view.
  if (bottom <= cells.Top || top >= cells.Bottom || right <= cells.Left || left >= cells.Right) return;
  // An edge outside the view moves 3 px past the clip, so that side's 2 px frame line is clipped
  // away and the frame stays open there.
  if (top < cells.Top) top = cells.Top - 3;
  if (bottom > cells.Bottom) bottom = cells.Bottom + 3;
  if (left < cells.Left) left = cells.Left - 3;
  if (right > cells.Right) right = cells.Right + 3;
  int s = DC->SaveDC();
  DC->IntersectClipRect(cells);
  DC->FillRect({right - 2, top, right, bottom}, cl3DDkShadow);
  DC->FillRect({left, top, left + 2, bottom}, cl3DDkShadow);
  DC->FillRect({left, bottom - 2, right, bottom}, cl3DDkShadow);
  DC->FillRect({left, top, right, top + 2}, cl3DDkShadow);
  // The inside is masked with the blend of the highlight and the list colour (the mask pen mix).
  COLORREF mask = ColorToRGB(BlendColors(static_cast<TColor>(ColorToRGB(clHighlight)), static_cast<TColor>(ColorToRGB(Color()))));
  // Each pixel inside the 2 px frame is ANDed with the mask; pixels that GetPixel cannot read are
  // left alone.
  for (int y = top + 2; y < bottom - 2; ++y)
    for (int x = left + 2; x < right - 2; ++x) {
      COLORREF px = DC->GetPixel(x, y);
      if (px == CLR_INVALID) continue;
      DC->SetPixel(x, y, static_cast<TColor>(px & mask));
    }
  DC->RestoreDC(s);
}

}  // namespace ui
