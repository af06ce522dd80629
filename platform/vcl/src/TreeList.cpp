// The tree-list grid: nodes, columns, focus and selection, input, editing and sorting.
// Painting lives in TreeListPaint.cpp, the grid's own editors in TreeListEdit.cpp.
#include "vcl/TreeList.h"

#include <algorithm>
#include <unordered_map>

#include "vcl/SysUtils.h"

namespace vcl {

namespace {
// The row comparer installed by SetDefaultRowComparer. While it is null, CompareChains uses
// PlainRowCompare.
TdxRowComparer gDefaultComparer = nullptr;

// Without an installed comparer: the sort values as text without regard to case, column by
// column (descending ones reversed), ties in their present order.
int PlainRowCompare(const TNodeVariant* A, const TNodeVariant* B) {
  // Walks both chains in step, one record per sort key, and the first key whose texts differ
  // decides. For example, A = ("apple", "2") and B = ("Apple", "10") tie on the first key; on the
  // second, "10" sorts before "2" as text, so A comes after B, and the result flips for a
  // descending key.
  for (; A && B; A = A->next, B = B->next) {
    int r = CompareText(VarToStr(A->value), VarToStr(B->value));
    if (r != 0) return A->descending ? -r : r;
  }
  // Equal on every key, so the merge sort leaves the two rows in their present order.
  return 0;
}
}  // namespace

// Passing nullptr takes the comparer out, and unsorted comparisons go back to PlainRowCompare.
void SetDefaultRowComparer(TdxRowComparer Comparer) { gDefaultComparer = Comparer; }
TdxRowComparer DefaultRowComparer() { return gDefaultComparer; }

// A function-local static, created on first use and shared by every grid. CreateEditor consults it
// for wide columns, and an empty factory falls back to the grid's own editor.
TdxWideEditors& WideInplaceEditors() {
  static TdxWideEditors e;
  return e;
}

// ShowEditor calls this right after creating the editor and before setting its text, so the
// column's case, length and OEM rules already apply to that text.
void TdxInplaceEdit::SetupFromColumn(TdxTreeListColumn& Column) {
  EditCharCase = Column.CharCase;
  EditMaxLength = Column.MaxLength;
  EditOEMConvert = Column.OEMConvert;
}

// ---- Nodes -----------------------------------------------------------------------------------

TdxTreeListNode::~TdxTreeListNode() {
  // Each child's destructor frees its own children, so the whole subtree goes. The grid hears
  // nothing here: DeleteNode and ClearNodes run ForgetNode on every node before deleting.
  for (TdxTreeListNode* c : FChildren) delete c;
}

// Counts ancestors but not the parentless root, so a top-level node is level 0 and its child is
// level 1.
int TdxTreeListNode::Level() const {
  int l = 0;
  for (const TdxTreeListNode* p = FParent; p && p->FParent; p = p->FParent) ++l;
  return l;
}

// Indexes are renumbered lazily. The first call after a parent's list changed numbers all its
// children in one pass, and later calls only read the stored value. A node without a parent
// reports 0.
int TdxTreeListNode::Index() const {
  if (!FParent) return 0;
  if (FParent->FIndexDirty) {
    int i = 0;
    for (TdxTreeListNode* c : FParent->FChildren) c->FIndex = i++;
    FParent->FIndexDirty = false;
  }
  return FIndex;
}

TdxTreeListNode* TdxTreeListNode::AddChild() { return InsertChild(Count()); }

TdxTreeListNode* TdxTreeListNode::InsertChild(int Index) {
  // An out-of-range index appends or prepends. An append onto clean indexes can just take the next
  // number, while an insert before the end shifts later siblings, so the whole list is marked for
  // renumbering.
  Index = std::clamp(Index, 0, Count());
  auto* n = new TdxTreeListNode(FOwner, this);
  if (Index == Count() && !FIndexDirty) {
    n->FIndex = Index;
  } else {
    FIndexDirty = true;
  }
  FChildren.insert(FChildren.begin() + Index, n);
  // RowCount rebuilds the flat row list on its next call.
  FOwner->FRowsDirty = true;
  // A new row of a sorted list takes its place when it gets its texts.
  FOwner->Invalidate();
  return n;
}

// Goes through the grid so that focus, selection and editor references are cleared before the node
// is freed.
void TdxTreeListNode::Delete() { FOwner->DeleteNode(this); }

// Each DeleteNode removes that child from FChildren, so the loop ends when the list is empty;
// deleting from the back leaves earlier siblings' positions unchanged.
void TdxTreeListNode::DeleteChildren() {
  while (!FChildren.empty()) FOwner->DeleteNode(FChildren.back());
}

// Unchanged state does nothing, so no repaint and no editor or focus moves.
void TdxTreeListNode::SetExpanded(bool V) {
  if (V == FExpanded) return;
  FExpanded = V;
  FOwner->FRowsDirty = true;
  if (!V) {
    // A collapsed branch cannot hold the focus or the editor.
    if (FOwner->FEditNode && IsParentOf(FOwner->FEditNode)) FOwner->HideEditor(true);
    // The editor commits and the focus moves up to this node, because rows under a collapsed node
    // no longer exist in the row list.
    if (FOwner->FFocused && IsParentOf(FOwner->FFocused)) FOwner->SetFocusedNode(this);
  }
  // Re-clamps the top row to the new row count; collapsing near the bottom would otherwise leave
  // blank space below the last row.
  FOwner->SetTopRow(FOwner->FTopRow);
  FOwner->Invalidate();
}

// The parent is expanded before its children. A child that is already expanded still passes the
// recursion down to its own children.
void TdxTreeListNode::Expand(bool Recurse) {
  SetExpanded(true);
  if (Recurse)
    for (TdxTreeListNode* c : FChildren) c->Expand(true);
}

// Children collapse before this node. Each SetExpanded(false) may pull focus up one level, and the
// last call leaves it on this node.
void TdxTreeListNode::Collapse(bool Recurse) {
  if (Recurse)
    for (TdxTreeListNode* c : FChildren) c->Collapse(true);
  SetExpanded(false);
}

// True when every ancestor below the root is expanded. The root's own flag is never looked at, so
// top-level nodes always count as visible.
bool TdxTreeListNode::IsVisible() const {
  for (const TdxTreeListNode* p = FParent; p && p->FParent; p = p->FParent)
    if (!p->FExpanded) return false;
  return true;
}

// Pre-order over every node, collapsed or not: first child, else the next sibling of this node or
// of the nearest ancestor that has one. For example, A(A1, A2), B gives A, A1, A2, B, then null.
TdxTreeListNode* TdxTreeListNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front();
  const TdxTreeListNode* n = this;
  while (n->FParent) {
    const TdxTreeListNode* p = n->FParent;
    int i = n->Index();
    if (i + 1 < p->Count()) return p->FChildren[static_cast<size_t>(i + 1)];
    n = p;
  }
  return nullptr;
}

// Checks every ancestor, not just the direct parent. It is false for the node itself and for null.
bool TdxTreeListNode::IsParentOf(const TdxTreeListNode* Node) const {
  for (const TdxTreeListNode* p = Node ? Node->FParent : nullptr; p; p = p->FParent)
    if (p == this) return true;
  return false;
}

std::string TdxTreeListNode::Strings(int Column) const {
  // Columns beyond the stored texts read as empty, so nodes can hold shorter text lists than there
  // are columns.
  if (Column < 0 || Column >= static_cast<int>(FTexts.size())) return {};
  return FTexts[static_cast<size_t>(Column)];
}

void TdxTreeListNode::SetStrings(int Column, const std::string& Text) {
  if (Column < 0) return;
  if (Column >= static_cast<int>(FTexts.size())) {
    // An empty text past the end already reads as empty, so the list is not grown for it.
    if (Text.empty()) return;
    FTexts.resize(static_cast<size_t>(Column) + 1);
  }
  // Only a real change reaches NodeTextChanged, which may move the node to its sorted place among
  // its siblings.
  if (FTexts[static_cast<size_t>(Column)] == Text) return;
  FTexts[static_cast<size_t>(Column)] = Text;
  FOwner->NodeTextChanged(this);
}

// SelectNode clears the other rows first when multi-select is off.
void TdxTreeListNode::SetSelected(bool V) { FOwner->SelectNode(this, V); }
bool TdxTreeListNode::Focused() const { return FOwner->FFocused == this; }
// Clearing focus acts only when this node holds it; otherwise another node's focus is kept.
void TdxTreeListNode::SetFocused(bool V) {
  if (V) FOwner->SetFocusedNode(this);
  else if (Focused()) FOwner->SetFocusedNode(nullptr);
}

// ---- Columns ---------------------------------------------------------------------------------

void TdxTreeListColumn::SetCaption(const std::string& V) {
  // With an owner, the stored caption is whatever LoadingPartString returns for this name, the
  // "Caption" property and the value. Without an owner the value is stored as given and nothing
  // repaints.
  FCaption = FOwner ? LoadingPartString(*FOwner, Name, "Caption", V) : V;
  if (FOwner) FOwner->Invalidate();
}

void TdxTreeListBand::SetCaption(const std::string& V) {
  FCaption = FOwner ? LoadingPartString(*FOwner, Name, "Caption", V) : V;
  if (FOwner) FOwner->Invalidate();
}

// Position among visible columns only; a hidden or ownerless column gives -1. For example, with A
// visible, B hidden and C visible, C is at 1.
int TdxTreeListColumn::VisibleIndex() const {
  if (!FVisible || !FOwner) return -1;
  int v = 0;
  for (const auto& c : FOwner->FColumns) {
    if (c.get() == this) return v;
    if (c->FVisible) ++v;
  }
  return -1;
}

void TdxTreeListColumn::SetWidth(int V) {
  // Widths below MinWidth are raised to it. An unchanged result skips the repaint.
  V = std::max(V, MinWidth);
  if (V == FWidth) return;
  FWidth = V;
  if (FOwner) FOwner->Invalidate();
}

void TdxTreeListColumn::SetVisible(bool V) {
  if (V == FVisible) return;
  // The editor of a column being hidden commits first, since a hidden column has an empty cell
  // rect.
  if (!V && FOwner && FOwner->FEditColumn == this) FOwner->HideEditor(true);
  FVisible = V;
  if (FOwner) FOwner->Invalidate();
}

// FSortedColumns keeps the order in which keys were added. A column already listed keeps its place
// when only its direction changes, and csNone removes it. The resort is deferred while an update
// lock is held.
void TdxTreeListColumn::SetSorted(TdxSortOrder V) {
  if (V == FSorted) return;
  FSorted = V;
  if (!FOwner) return;
  auto& s = FOwner->FSortedColumns;
  auto it = std::find(s.begin(), s.end(), this);
  if (V == TdxSortOrder::csNone) {
    if (it != s.end()) s.erase(it);
  } else if (it == s.end()) {
    s.push_back(this);
  }
  FOwner->SortNodes();
}

// Wide when this grid or a TdxTreeList owner component has EnableUnicodeSupport set.
bool TdxTreeListColumn::IsWide() const {
  if (!FOwner) return false;
  if (FOwner->EnableUnicodeSupport) return true;
  auto* o = dynamic_cast<TdxTreeList*>(FOwner->Owner());
  return o && o->EnableUnicodeSupport;
}

TdxInplaceEdit* CreateOwnEditor(TdxTreeList& Grid, TdxTreeListColumn& Column);  // TreeListEdit.cpp

// For wide columns, the registered factory for the editor kind is tried first. When there is no
// factory, or it returns null, the grid's own editor is created.
TdxInplaceEdit* TdxTreeListColumn::CreateEditor() {
  if (IsWide()) {
    TdxWideEditors& w = WideInplaceEditors();
    const TdxInplaceEditFactory& f = EditorKind() == TdxEditorKind::ekPick       ? w.Pick
                                     : EditorKind() == TdxEditorKind::ekDropDown ? w.DropDown
                                                                                 : w.Text;
    if (f)
      if (TdxInplaceEdit* e = f(*FOwner, *this)) return e;
  }
  return CreateOwnEditor(*FOwner, *this);
}

// ---- The grid ------------------------------------------------------------------------------

TdxTreeList::TdxTreeList(TComponent* AOwner) : TCustomControl(AOwner) {
  // Sets the band's owner so that band caption changes repaint this grid.
  FBand.FOwner = this;
  FWidth = 250;
  FHeight = 150;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  ControlStyle |= csOpaque;
}

TdxTreeList::~TdxTreeList() {
  // The editor goes first, since its control is parented to the grid. Retired editors go next, and
  // the nodes are freed last without any delete events.
  FEditor.reset();
  FRetired.clear();
  FRoot.DeleteChildrenQuiet();
}

// The grid takes ownership through FColumns, and the index is the column's position. A column that
// arrives already sorted joins the sort keys at the end and resorts the rows.
void TdxTreeList::AddColumn(TdxTreeListColumn* Column) {
  Column->FOwner = this;
  Column->FIndex = ColumnCount();
  FColumns.emplace_back(Column);
  if (Column->FSorted != TdxSortOrder::csNone) {
    FSortedColumns.push_back(Column);
    SortNodes();
  }
  Invalidate();
}

void TdxTreeList::DeleteColumn(int Index) {
  if (Index < 0 || Index >= ColumnCount()) return;
  TdxTreeListColumn* c = FColumns[static_cast<size_t>(Index)].get();
  // The edit is dropped without commit because its column is going away; the pressed and sizing
  // pointers are cleared so they never point at a freed column.
  if (FEditColumn == c) HideEditor(false);
  if (FPressedHeader == c) FPressedHeader = nullptr;
  if (FSizingColumn == c) FSizingColumn = nullptr;
  FSortedColumns.erase(std::remove(FSortedColumns.begin(), FSortedColumns.end(), c), FSortedColumns.end());
  // Keeps the column alive through DoColumnRemoved; it is freed when the function returns.
  std::unique_ptr<TdxTreeListColumn> keep = std::move(FColumns[static_cast<size_t>(Index)]);
  FColumns.erase(FColumns.begin() + Index);
  // Renumbers the columns so each Index() again equals its position.
  for (int i = 0; i < ColumnCount(); ++i) FColumns[static_cast<size_t>(i)]->FIndex = i;
  // Node texts follow their columns.
  for (TdxTreeListNode* n = TopNode(); n; n = n->GetNext())
    if (Index < static_cast<int>(n->FTexts.size())) n->FTexts.erase(n->FTexts.begin() + Index);
  // A focused column that is removed leaves no focused column; one after it shifts down with the
  // renumbering.
  if (FFocusedColumn == Index) FFocusedColumn = -1;
  else if (FFocusedColumn > Index) --FFocusedColumn;
  DoColumnRemoved(keep.get());
  Invalidate();
}

TdxTreeListColumn* TdxTreeList::Columns(int Index) const {
  if (Index < 0 || Index >= ColumnCount()) return nullptr;
  return FColumns[static_cast<size_t>(Index)].get();
}

int TdxTreeList::VisibleColumnCount() const {
  int n = 0;
  for (const auto& c : FColumns)
    if (c->FVisible) ++n;
  return n;
}

// Counts down Index on each visible column, so it returns the Index-th visible one, or null when
// there are fewer.
TdxTreeListColumn* TdxTreeList::VisibleColumns(int Index) const {
  if (Index < 0) return nullptr;
  for (const auto& c : FColumns)
    if (c->FVisible && Index-- == 0) return c.get();
  return nullptr;
}

TdxTreeListNode* TdxTreeList::Add() { return FRoot.AddChild(); }
TdxTreeListNode* TdxTreeList::Insert(int Index) { return FRoot.InsertChild(Index); }

// Counts every node, including those inside collapsed branches, by walking GetNext.
int TdxTreeList::AbsoluteCount() const {
  int n = 0;
  for (TdxTreeListNode* p = TopNode(); p; p = p->GetNext()) ++n;
  return n;
}

// The last top-level node, not the deepest last row.
TdxTreeListNode* TdxTreeList::LastNode() const { return Count() ? Items(Count() - 1) : nullptr; }

// Only parents are expanded. The update lock makes EndUpdate rebuild the rows, re-clamp the top
// row and run any deferred sort once.
void TdxTreeList::FullExpand() {
  BeginUpdate();
  for (TdxTreeListNode* n = TopNode(); n; n = n->GetNext())
    if (n->HasChildren()) n->SetExpanded(true);
  EndUpdate();
}

void TdxTreeList::FullCollapse() {
  BeginUpdate();
  // Each top-level node collapses its whole branch, and that pulls any focus inside up to the
  // top-level node.
  for (int i = 0; i < Count(); ++i) Items(i)->Collapse(true);
  EndUpdate();
}

// Frees the children without ForgetNode or events. Callers clear the grid's references themselves,
// as ClearNodes does before calling this.
void TdxTreeListNode::DeleteChildrenQuiet() {
  for (TdxTreeListNode* c : FChildren) delete c;
  FChildren.clear();
  FIndexDirty = true;
}

// Every reference the grid keeps to a node goes before the node does.
void TdxTreeList::ForgetNode(TdxTreeListNode* Node) {
  // The delete event sees the node still selected. The selection change is only flagged here, and
  // the caller reports it once for the whole batch.
  DoDeleteNode(Node);
  if (Node->FSelected) {
    Node->FSelected = false;
    FSelection.erase(std::remove(FSelection.begin(), FSelection.end(), Node), FSelection.end());
    FSelectionChanged = true;
  }
  if (FAnchor == Node) FAnchor = nullptr;
  if (FReselectNode == Node) FReselectNode = nullptr;
  if (FPlacedNode == Node) FPlacedNode = nullptr;
}

void TdxTreeList::DeleteNode(TdxTreeListNode* Node) {
  // Null, the root and another grid's nodes are ignored.
  if (!Node || Node == &FRoot || Node->FOwner != this) return;
  // The edit is dropped without commit when it is on the node or anything under it.
  if (FEditNode && (FEditNode == Node || Node->IsParentOf(FEditNode))) HideEditor(false);
  // The focus moves to the row after the branch, else the one before it.
  TdxTreeListNode* newFocus = FFocused;
  bool focusInside = FFocused && (FFocused == Node || Node->IsParentOf(FFocused));
  if (focusInside) {
    // For example, with rows A, A1, A2, B and the focus on A1, deleting A skips A1 and A2, which
    // are inside the branch, and focuses B. With nothing after the branch, the row just above it
    // is focused.
    int row = RowOf(Node);
    newFocus = nullptr;
    if (row >= 0) {
      for (int r = row + 1; r < RowCount(); ++r)
        if (!Node->IsParentOf(RowNode(r))) { newFocus = RowNode(r); break; }
      if (!newFocus && row > 0) newFocus = RowNode(row - 1);
    }
  }
  // Breadth-first list of the node and all its descendants, gathered before anything is freed so
  // that ForgetNode sees each one.
  std::vector<TdxTreeListNode*> branch{Node};
  for (size_t i = 0; i < branch.size(); ++i)
    for (TdxTreeListNode* c : branch[i]->FChildren) branch.push_back(c);
  for (TdxTreeListNode* n : branch) ForgetNode(n);
  // Top-level nodes have the root as their parent, so this is never null for nodes that passed the
  // guard.
  TdxTreeListNode* parent = Node->FParent;
  auto& sib = parent->FChildren;
  sib.erase(std::remove(sib.begin(), sib.end(), Node), sib.end());
  parent->FIndexDirty = true;
  FRowsDirty = true;
  if (focusInside) {
    // Clearing FFocused first means SetFocusedNode never compares against or reports the freed
    // node; the change event gets null as the old node.
    FFocused = nullptr;
    delete Node;
    SetFocusedNode(newFocus);
    // Multi-select focus does not select anything, so if the deleted branch held the only selected
    // rows, the new focus becomes the selection.
    if (newFocus && (Options & aoMultiSelect) && FSelection.empty()) SetSelectedQuiet(newFocus, true);
  } else {
    delete Node;
  }
  // Re-clamps the top row to the shorter row list, then reports the deselections made by
  // ForgetNode in one notification.
  SetTopRow(FTopRow);
  NotifySelectionChanged();
  Invalidate();
}

void TdxTreeList::ClearNodes() {
  // The edit is dropped without commit. The selection block turns all the deselections into one
  // notification at EndSelection.
  HideEditor(false);
  BeginSelection();
  for (TdxTreeListNode* n = TopNode(); n; n = n->GetNext()) ForgetNode(n);
  // The focus is cleared directly, not through SetFocusedNode, so nothing is expanded or scrolled.
  // A change event with two nulls fires only when something was focused.
  TdxTreeListNode* old = FFocused;
  FFocused = nullptr;
  FAnchor = nullptr;
  FReselectNode = nullptr;
  FRoot.DeleteChildrenQuiet();
  FPlacedNode = nullptr;
  FRowsDirty = true;
  FTopRow = 0;
  if (old) DoChangeNode(nullptr, nullptr);
  EndSelection();
  Invalidate();
}

// The row list is cached and rebuilt only after a change marks it dirty. Children are pushed in
// reverse so the first child pops first, which gives pre-order over expanded branches. For
// example, A expanded with A1 and A2, and B collapsed with B1, gives rows A, A1, A2, B.
int TdxTreeList::RowCount() const {
  if (FRowsDirty) {
    FRows.clear();
    std::vector<const TdxTreeListNode*> stack;
    for (auto it = FRoot.FChildren.rbegin(); it != FRoot.FChildren.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      const TdxTreeListNode* n = stack.back();
      stack.pop_back();
      FRows.push_back(const_cast<TdxTreeListNode*>(n));
      if (n->FExpanded)
        for (auto it = n->FChildren.rbegin(); it != n->FChildren.rend(); ++it) stack.push_back(*it);
    }
    FRowsDirty = false;
  }
  return static_cast<int>(FRows.size());
}

TdxTreeListNode* TdxTreeList::RowNode(int Row) const {
  // Goes through RowCount so a dirty row list is rebuilt before it is indexed.
  if (Row < 0 || Row >= RowCount()) return nullptr;
  return FRows[static_cast<size_t>(Row)];
}

int TdxTreeList::RowOf(const TdxTreeListNode* Node) const {
  if (!Node) return -1;
  // Called only to rebuild the cache. The search is linear, and a node inside a collapsed branch,
  // or null, gives -1.
  RowCount();
  auto it = std::find(FRows.begin(), FRows.end(), Node);
  return it == FRows.end() ? -1 : static_cast<int>(it - FRows.begin());
}

// ---- Focus and selection -----------------------------------------------------------------------

void TdxTreeList::SetFocusedNode(TdxTreeListNode* Node) {
  // Refocusing the same node does nothing, and another grid's nodes are refused. Any open edit
  // commits first.
  if (Node == FFocused) return;
  if (Node && Node->FOwner != this) return;
  if (FEditor) HideEditor(true);
  // Expands every collapsed ancestor so that the node has a row to scroll to.
  if (Node)
    for (TdxTreeListNode* p = Node->FParent; p && p->FParent; p = p->FParent)
      if (!p->FExpanded) p->SetExpanded(true);
  TdxTreeListNode* old = FFocused;
  FFocused = Node;
  // In single-select mode the selection follows the focus. The loop walks a copy because
  // SetSelectedQuiet erases from FSelection. In multi-select mode, ClickFocus and KeyMoveTo handle
  // the selection instead.
  if (!(Options & aoMultiSelect)) {
    BeginSelection();
    for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection))
      if (s != Node) SetSelectedQuiet(s, false);
    if (Node) SetSelectedQuiet(Node, true);
    EndSelection();
  }
  // The first focus with no focused column picks the first visible column.
  if (FFocusedColumn < 0 && Node && VisibleColumnCount() > 0) FFocusedColumn = VisibleColumns(0)->Index();
  MakeNodeVisible(Node);
  Invalidate();
  // The change event fires last, after focus, selection and scrolling are settled.
  DoChangeNode(old, Node);
}

void TdxTreeList::DoChangeNode(TdxTreeListNode* OldNode, TdxTreeListNode* Node) {
  if (OnChangeNode) OnChangeNode(this, OldNode, Node);
}

void TdxTreeList::SetFocusedColumn(int ColumnIndex) {
  // -1 is allowed and means no focused column. Other out-of-range values are ignored.
  if (ColumnIndex < -1 || ColumnIndex >= ColumnCount()) return;
  if (ColumnIndex == FFocusedColumn) return;
  if (FEditor) HideEditor(true);
  int old = FFocusedColumn;
  FFocusedColumn = ColumnIndex;
  // The focused column comes into view.
  if (TdxTreeListColumn* c = Columns(ColumnIndex); c && c->FVisible && !(Options & aoAutoWidth)) {
    // Scrolls as little as needed. For example, with l = 300, w = 100, a view 250 wide and no
    // scroll, the cell ends at 400 > 250, so the view scrolls to min(300, 150) = 150 and the
    // cell's right edge meets the view's edge. A cell wider than the view shows its left edge.
    int l = ColumnLeft(c), w = ColumnDrawWidth(c), cw = CellsRect().Width();
    if (l < FLeftCoord) SetLeftCoord(l);
    else if (l + w > FLeftCoord + cw) SetLeftCoord(std::min(l, l + w - cw));
  }
  Invalidate();
  DoChangeColumn(FFocused, old, ColumnIndex);
}

// The old column index is not passed on to the handler.
void TdxTreeList::DoChangeColumn(TdxTreeListNode* Node, int, int Column) {
  if (OnChangeColumn) OnChangeColumn(this, Node, Column);
}

// -1 when no column is focused or the focused column is hidden.
int TdxTreeList::FocusedVisibleColumn() const {
  TdxTreeListColumn* c = Columns(FFocusedColumn);
  return c ? c->VisibleIndex() : -1;
}

// Keeps each node's flag and FSelection in step, in the order the nodes were selected. It only
// sets the flag that NotifySelectionChanged reports later.
void TdxTreeList::SetSelectedQuiet(TdxTreeListNode* Node, bool V) {
  if (!Node || Node->FSelected == V) return;
  Node->FSelected = V;
  if (V) FSelection.push_back(Node);
  else FSelection.erase(std::remove(FSelection.begin(), FSelection.end(), Node), FSelection.end());
  FSelectionChanged = true;
}

void TdxTreeList::NotifySelectionChanged() {
  // Inside a selection block the flag is kept, so the outermost EndSelection reports every change
  // at once.
  if (FSelectionLock > 0 || !FSelectionChanged) return;
  FSelectionChanged = false;
  Invalidate();
  if (OnSelectionChanged) OnSelectionChanged(this);
}

// Turning a node on in single-select mode first turns all the others off; the result is one
// notification.
void TdxTreeList::SelectNode(TdxTreeListNode* Node, bool Selected) {
  if (!Node || Node->FOwner != this) return;
  BeginSelection();
  if (Selected && !(Options & aoMultiSelect))
    for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection))
      if (s != Node) SetSelectedQuiet(s, false);
  SetSelectedQuiet(Node, Selected);
  EndSelection();
}

void TdxTreeList::ClearSelection() {
  BeginSelection();
  for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection)) SetSelectedQuiet(s, false);
  EndSelection();
}

void TdxTreeList::SelectAll() {
  if (!(Options & aoMultiSelect)) return;
  BeginSelection();
  for (TdxTreeListNode* n = TopNode(); n; n = n->GetNext()) SetSelectedQuiet(n, true);
  EndSelection();
}

void TdxTreeList::BeginSelection() { ++FSelectionLock; }
// An unbalanced EndSelection does not go below zero. It notifies on every call, but
// NotifySelectionChanged does nothing until the count is back to zero.
void TdxTreeList::EndSelection() {
  if (FSelectionLock > 0) --FSelectionLock;
  NotifySelectionChanged();
}

void TdxTreeList::SelectRange(TdxTreeListNode* From, TdxTreeListNode* To, bool Keep) {
  // Selects the rows between the two nodes, inclusive, in either order. For example, From at row 5
  // and To at row 2 selects rows 2 to 5. A null or hidden From uses To's row alone.
  int a = RowOf(From ? From : To), b = RowOf(To);
  if (a < 0) a = b;
  if (a > b) std::swap(a, b);
  BeginSelection();
  // Without Keep, every selected node outside the range is dropped, including nodes hidden in
  // collapsed branches, whose row is -1.
  if (!Keep)
    for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection)) {
      int r = RowOf(s);
      if (r < a || r > b) SetSelectedQuiet(s, false);
    }
  // The r >= 0 test stops the loop at once when the range starts at -1, which happens when To has
  // no row.
  for (int r = a; r >= 0 && r <= b; ++r) SetSelectedQuiet(RowNode(r), true);
  EndSelection();
}

void TdxTreeList::SetTopVisibleNode(TdxTreeListNode* Node) {
  int r = RowOf(Node);
  if (r >= 0) SetTopRow(r);
}

void TdxTreeList::SetTopRow(int Row) {
  // The last top row still fills the view. For example, 50 rows with 10 visible allow top rows 0
  // to 40. A real move commits the editor, because its cell moves.
  int maxTop = std::max(0, RowCount() - std::max(1, VisibleRowCount()));
  Row = std::clamp(Row, 0, maxTop);
  if (Row == FTopRow) return;
  if (FEditor) HideEditor(true);
  FTopRow = Row;
  Invalidate();
}

void TdxTreeList::SetLeftCoord(int V) {
  // Same clamping as SetTopRow but in pixels: the right end of the content may meet the right edge
  // of the cells area, no further.
  int maxLeft = std::max(0, ContentWidth() - CellsRect().Width());
  V = std::clamp(V, 0, maxLeft);
  if (V == FLeftCoord) return;
  if (FEditor) HideEditor(true);
  FLeftCoord = V;
  Invalidate();
}

void TdxTreeList::MakeNodeVisible(TdxTreeListNode* Node) {
  int r = RowOf(Node);
  if (r < 0) return;
  // Scrolls the least amount. For example, with top row 10 and 5 rows visible, row 17 makes 13 the
  // top row, so 17 becomes the last visible row.
  int vis = std::max(1, VisibleRowCount());
  if (r < FTopRow) SetTopRow(r);
  else if (r >= FTopRow + vis) SetTopRow(r - vis + 1);
}

// The count nests, and only the outermost EndUpdate acts. An extra EndUpdate does nothing.
void TdxTreeList::BeginUpdate() { ++FUpdateLock; }
void TdxTreeList::EndUpdate() {
  if (FUpdateLock > 0 && --FUpdateLock == 0) {
    // Runs a sort deferred while the lock was held, then rebuilds the rows and re-clamps the top
    // row.
    if (FSortPending) SortNodes();
    FRowsDirty = true;
    SetTopRow(FTopRow);
    Invalidate();
  }
}

// ---- Geometry ------------------------------------------------------------------------------

int TdxTreeList::RowHeight() const {
  // A positive DefaultRowHeight wins. Otherwise the height is measured once from the font on a 1x1
  // device context: text height plus 4, at least 16. CM_FONTCHANGED clears the cache.
  if (DefaultRowHeight > 0) return DefaultRowHeight;
  if (FRowHeightCache == 0) {
    TDC dc(1, 1);
    dc.SelectFont(Font().Data());
    FRowHeightCache = std::max(16, dc.GetTextMetrics().tmHeight + 4);
  }
  return FRowHeightCache;
}

// The band row and each header panel row are RowHeight + 2. A panel row count below 1 counts as
// one. For example, with a row height of 18, bands plus one header row give 40.
int TdxTreeList::HeaderHeight() const {
  int h = 0;
  int one = RowHeight() + 2;
  if (ShowBands) h += one;
  if (ShowHeader) h += one * std::max(1, HeaderPanelRowCount);
  return h;
}

int TdxTreeList::BorderWidth() const {
  if (BorderStyle == TdxBorderStyle::bsNone) return 0;
  return LookAndFeel == TdxLookAndFeel::lfStandard ? 2 : 1;
}

// Adds stored widths, not the auto-width drawn widths.
int TdxTreeList::ContentWidth() const {
  int w = 0;
  for (const auto& c : FColumns)
    if (c->FVisible) w += c->FWidth;
  return w;
}

// The client area less the border and the header, never inverted when the control is tiny.
TRect TdxTreeList::CellsRect() const {
  int b = BorderWidth();
  TRect r{b, b + HeaderHeight(), std::max(b, FWidth - b), std::max(b + HeaderHeight(), FHeight - b)};
  int rh = RowHeight();
  bool v = false, h = false;
  // Two passes because one scroll bar can force the other. For example, rows that exactly fit the
  // height become too tall once a horizontal bar takes space at the bottom.
  for (int pass = 0; pass < 2; ++pass) {
    int height = r.Height() - (h ? ScrollBarSize : 0);
    int width = r.Width() - (v ? ScrollBarSize : 0);
    v = RowCount() * rh > height;
    h = !(Options & aoAutoWidth) && ContentWidth() > width;
  }
  if (v) r.Right = std::max(r.Left, r.Right - ScrollBarSize);
  if (h) r.Bottom = std::max(r.Top, r.Bottom - ScrollBarSize);
  // Stores the scroll bar state that GetHitInfo and the mouse handlers read after calling this.
  const_cast<TdxTreeList*>(this)->FVScroll = v;
  const_cast<TdxTreeList*>(this)->FHScroll = h;
  return r;
}

// Counts only whole rows. A short grid can give 0, so callers take at least 1.
int TdxTreeList::VisibleRowCount() const { return CellsRect().Height() / RowHeight(); }

// Without auto width this is the stored width. With it, the stored widths are scaled to the
// available width.
int TdxTreeList::ColumnDrawWidth(const TdxTreeListColumn* Column) const {
  if (!Column || !Column->FVisible) return 0;
  if (!(Options & aoAutoWidth)) return Column->FWidth;
  int total = ContentWidth(), avail = CellsRect().Width();
  if (total <= 0) return 0;
  // Proportional shares; the last visible column takes what rounding leaves.
  int used = 0;
  const TdxTreeListColumn* last = nullptr;
  for (const auto& c : FColumns)
    if (c->FVisible) last = c.get();
  // For example, widths 100, 100 and 200 in 300 pixels draw as 75, 75 and 150. The last visible
  // column takes what is left after the others, so rounding loses no pixels, and the 64-bit
  // product cannot overflow.
  for (const auto& c : FColumns) {
    if (!c->FVisible) continue;
    int w = c.get() == last ? avail - used : static_cast<int>(static_cast<long long>(c->FWidth) * avail / total);
    if (c.get() == Column) return std::max(0, w);
    used += w;
  }
  return 0;
}

// Adds the drawn widths of the columns before this one, with hidden ones counting 0. An unknown
// column gets the full content width.
int TdxTreeList::ColumnLeft(const TdxTreeListColumn* Column) const {
  int x = 0;
  for (const auto& c : FColumns) {
    if (c.get() == Column) return x;
    x += ColumnDrawWidth(c.get());
  }
  return x;
}

// The rect is not clipped, so rows scrolled off the view get rects outside the cells area. A
// hidden row or column gives an empty rect.
TRect TdxTreeList::CellRect(const TdxTreeListNode* Node, const TdxTreeListColumn* Column) const {
  int r = RowOf(Node);
  if (r < 0 || !Column || !Column->FVisible) return {};
  TRect c = CellsRect();
  int top = c.Top + (r - FTopRow) * RowHeight();
  int left = c.Left + ColumnLeft(Column) - FLeftCoord;
  return {left, top, left + ColumnDrawWidth(Column), top + RowHeight()};
}

// The header panel rows sit directly above the cells area; the band row above them is not part of
// the rect.
TRect TdxTreeList::HeaderRect(const TdxTreeListColumn* Column) const {
  if (!ShowHeader || !Column || !Column->FVisible) return {};
  TRect c = CellsRect();
  int top = c.Top - (RowHeight() + 2) * std::max(1, HeaderPanelRowCount);
  int left = c.Left + ColumnLeft(Column) - FLeftCoord;
  return {left, top, left + ColumnDrawWidth(Column), c.Top};
}

// The panel row argument is ignored: every visible column is on one header row.
int TdxTreeList::GetHeaderColumnCount(int) { return VisibleColumnCount(); }
TdxTreeListColumn* TdxTreeList::GetHeaderColumn(int, int Position) { return VisibleColumns(Position); }

// Checked in order: the scroll bars, then anything outside the cells horizontally, then the header
// zone, then the rows. Calling CellsRect first refreshes the scroll bar flags.
TdxHitInfo TdxTreeList::GetHitInfo(TPoint P) {
  TdxHitInfo h;
  TRect cells = CellsRect();
  if (FVScroll && P.X >= cells.Right && P.X < cells.Right + ScrollBarSize && P.Y >= cells.Top && P.Y < cells.Bottom) {
    h.Kind = TdxHitKind::htVScroll;
    return h;
  }
  if (FHScroll && P.Y >= cells.Bottom && P.Y < cells.Bottom + ScrollBarSize && P.X >= cells.Left && P.X < cells.Right) {
    h.Kind = TdxHitKind::htHScroll;
    return h;
  }
  if (P.X < cells.Left || P.X >= cells.Right) return h;
  int b = BorderWidth();
  if (P.Y >= b && P.Y < cells.Top) {
    int bandBottom = b + (ShowBands ? RowHeight() + 2 : 0);
    if (P.Y < bandBottom) {
      h.Kind = TdxHitKind::htBand;
      return h;
    }
    for (int i = 0; i < GetHeaderColumnCount(0); ++i) {
      TdxTreeListColumn* c = GetHeaderColumn(0, i);
      TRect r = HeaderRect(c);
      // The sizing zone is 3 pixels either side of each column's right edge. For example, with A
      // at 0 to 100 and B at 100 to 200, x = 98 returns A's edge at once. At x = 101 the search
      // goes on, and the hit inside B returns A's edge, so the left column is always the one
      // sized.
      if (P.X >= r.Right - 3 && P.X < r.Right + 3 && (Options & aoColumnSizing)) {
        h.Kind = TdxHitKind::htColumnEdge;
        h.Column = c;
        // The edge of the next column's left side belongs to this one; keep looking for a closer match.
        if (P.X < r.Right) return h;
      } else if (P.X >= r.Left && P.X < r.Right) {
        if (h.Kind == TdxHitKind::htColumnEdge) return h;
        h.Kind = TdxHitKind::htColumn;
        h.Column = c;
        return h;
      }
    }
    return h;
  }
  if (P.Y < cells.Top || P.Y >= cells.Bottom) return h;
  // For example, with the cells' top at 40, a row height of 18, the pointer at y = 75 and top row
  // 10, the row is 10 + 35 / 18 = 11.
  int row = FTopRow + (P.Y - cells.Top) / RowHeight();
  TdxTreeListNode* n = RowNode(row);
  if (!n) {
    h.Kind = TdxHitKind::htBelow;
    return h;
  }
  h.Node = n;
  // Converts x to content coordinates by adding the horizontal scroll.
  int x = P.X - cells.Left + FLeftCoord;
  for (const auto& c : FColumns) {
    if (!c->FVisible) continue;
    int l = ColumnLeft(c.get()), w = ColumnDrawWidth(c.get());
    if (x >= l && x < l + w) {
      h.Column = c.get();
      h.Kind = TdxHitKind::htLabel;
      // Only the first visible column holds the tree indent: (level, plus 1 with ShowRoot) ×
      // Indent pixels, with its last step being the button when the node has children. For
      // example, level 1 with ShowRoot and Indent 16 gives an indent of 0 to 32 and a button at 16
      // to 32.
      if (c.get() == VisibleColumns(0)) {
        int lvl = n->Level() + (ShowRoot ? 1 : 0);
        int indentEnd = l + lvl * Indent;
        if (x < indentEnd) {
          h.Kind = (ShowButtons && n->HasChildren() && x >= indentEnd - Indent) ? TdxHitKind::htButton
                                                                                 : TdxHitKind::htIndent;
        } else if (Images && n->ImageIndex >= 0 && x < indentEnd + Images->Width() + 2) {
          h.Kind = TdxHitKind::htIcon;
        }
      }
      return h;
    }
  }
  // Past the last visible column.
  h.Kind = TdxHitKind::htRight;
  return h;
}

void TdxTreeList::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // An open editor follows its cell when the grid is resized.
  if (FEditor && FEditNode && FEditColumn) {
    TRect r = CellRect(FEditNode, FEditColumn);
    FEditor->EditControl()->SetBoundsRect(r);
  }
}

// The grid also counts as focused while its editor's control holds the focus.
bool TdxTreeList::GridFocused() const {
  if (Focused()) return true;
  return FEditor && FEditor->EditControl()->Focused();
}

// ---- Sorting ---------------------------------------------------------------------------------

namespace {
// recs holds k records per node in one block, and heads points to each node's first record.
// Sorting heads leaves recs in place, so the next pointers stay valid; recs is sized once before
// any pointer into it is taken.
struct SortChains {
  std::vector<TNodeVariant> recs;
  std::vector<TNodeVariant*> heads;
};
// Recs must have room for one record per key. Each record holds that key column's text and
// direction, linked in key order and ending in null.
void BuildChain(TdxTreeListNode* N, const std::vector<TdxTreeListColumn*>& Cols, TNodeVariant* Recs) {
  for (size_t i = 0; i < Cols.size(); ++i) {
    Recs[i].node = N;
    Recs[i].value = Variant(N->Strings(Cols[i]->Index()));
    Recs[i].descending = Cols[i]->Sorted() == TdxSortOrder::csDown;
    Recs[i].next = i + 1 < Cols.size() ? &Recs[i + 1] : nullptr;
  }
}
}  // namespace

// The comparison in force: OnCompare (answering the ascending order; a descending first column
// reverses it), else aoAnsiSort (texts without regard to case), else the default row comparer.
static int CompareChains(TdxTreeList* Grid, const TNodeVariant* A, const TNodeVariant* B) {
  if (Grid->OnCompare) {
    // r starts at 0, so a handler that leaves it unset makes the rows equal. Only the first key's
    // direction is applied to its answer.
    int r = 0;
    Grid->OnCompare(Grid, static_cast<TdxTreeListNode*>(A->node), static_cast<TdxTreeListNode*>(B->node), r);
    return A->descending ? -r : r;
  }
  if ((Grid->OptionsEx & aoAnsiSort) || !DefaultRowComparer()) return PlainRowCompare(A, B);
  return DefaultRowComparer()(A, B);
}

int TdxTreeList::CompareNodes(TdxTreeListNode* A, TdxTreeListNode* B) {
  // With no sort keys every pair is equal.
  if (FSortedColumns.empty()) return 0;
  std::vector<TNodeVariant> ra(FSortedColumns.size()), rb(FSortedColumns.size());
  BuildChain(A, FSortedColumns, ra.data());
  BuildChain(B, FSortedColumns, rb.data());
  return CompareChains(this, ra.data(), rb.data());
}

void TdxTreeList::SortNodes() {
  if (FSortedColumns.empty()) return;
  // Under an update lock the sort is only recorded, and the outermost EndUpdate runs it.
  if (FUpdateLock > 0) {
    FSortPending = true;
    return;
  }
  FSortPending = false;
  const size_t k = FSortedColumns.size();
  std::vector<TdxTreeListNode*> parents{&FRoot};
  // Breadth-first over parents: each sibling list is sorted on its own, so nodes never change
  // parent. Parents found on the way are appended, and lists shorter than 2 are skipped.
  for (size_t p = 0; p < parents.size(); ++p) {
    TdxTreeListNode* parent = parents[p];
    auto& kids = parent->FChildren;
    for (TdxTreeListNode* c : kids)
      if (c->HasChildren()) parents.push_back(c);
    if (kids.size() < 2) continue;
    SortChains s;
    s.recs.resize(kids.size() * k);
    for (size_t i = 0; i < kids.size(); ++i) {
      BuildChain(kids[i], FSortedColumns, &s.recs[i * k]);
      s.heads.push_back(&s.recs[i * k]);
    }
    // Neither comparer is a strict weak order: the merge sort never relies on one.
    SafeSort(s.heads, [this](const TNodeVariant* a, const TNodeVariant* b) { return CompareChains(this, a, b); });
    // Writes the sorted order back. The indexes are renumbered on next use.
    for (size_t i = 0; i < kids.size(); ++i) kids[i] = static_cast<TdxTreeListNode*>(s.heads[i]->node);
    parent->FIndexDirty = true;
  }
  FRowsDirty = true;
  Invalidate();
}

// Moves one node to its sorted place instead of resorting everything. This relies on its siblings
// already being in order.
void TdxTreeList::PlaceNode(TdxTreeListNode* Node) {
  if (FSortedColumns.empty() || !Node || !Node->FParent) return;
  if (FUpdateLock > 0) {
    FSortPending = true;
    return;
  }
  auto& kids = Node->FParent->FChildren;
  const size_t k = FSortedColumns.size();
  std::vector<TNodeVariant> mine(k), other(k);
  BuildChain(Node, FSortedColumns, mine.data());
  // Where the node is now: the last place given (rows are filled a column at a time), the end
  // (a new row), else its index.
  size_t at;
  if (FPlacedNode == Node && FPlacedAt < kids.size() && kids[FPlacedAt] == Node) at = FPlacedAt;
  else if (kids.back() == Node) at = kids.size() - 1;
  else at = static_cast<size_t>(Node->Index());
  // Compares this node's chain with another sibling's, reusing one buffer for the other sibling.
  auto cmp = [&](TdxTreeListNode* o) {
    BuildChain(o, FSortedColumns, other.data());
    return CompareChains(this, mine.data(), other.data());
  };
  // Still in order between its neighbours: nothing moves.
  if ((at == 0 || cmp(kids[at - 1]) >= 0) && (at + 1 == kids.size() || cmp(kids[at + 1]) < 0)) {
    FPlacedNode = Node;
    FPlacedAt = at;
    return;
  }
  // The rest stay in their order; the node goes after its last equal (searched among the others).
  auto other_at = [&](size_t i) { return kids[i < at ? i : i + 1]; };
  size_t lo = 0, hi = kids.size() - 1;
  // Finds the first other sibling that sorts after this node. For example, siblings a, c, d with
  // the node b at slot 3: a sorts before it and c after, so lo = 1.
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (cmp(other_at(mid)) < 0) hi = mid;
    else lo = mid + 1;
  }
  // One move of the rows in between.
  auto b = kids.begin();
  // Moving down rotates slots lo to at so the node lands at lo; moving up rotates at to lo. In the
  // example, slots 1 to 3 turn into b, c, d.
  if (lo < at) std::rotate(b + static_cast<long>(lo), b + static_cast<long>(at), b + static_cast<long>(at) + 1);
  else if (lo > at) std::rotate(b + static_cast<long>(at), b + static_cast<long>(at) + 1, b + static_cast<long>(lo) + 1);
  if (lo != at) {
    Node->FParent->FIndexDirty = true;
    FRowsDirty = true;
  }
  // Remembers where the node went, so the next text change on the same row starts there.
  FPlacedNode = Node;
  FPlacedAt = lo;
  Invalidate();
}

void TdxTreeList::NodeTextChanged(TdxTreeListNode* Node) {
  // With sort keys, a changed text moves its node among its siblings. Under an update lock this
  // only marks a sort as pending.
  if (!FSortedColumns.empty()) PlaceNode(Node);
  Invalidate();
}

void TdxTreeList::ColumnClickSort(TdxTreeListColumn* Column, bool Add) {
  if (!Column) return;
  if (FEditor) HideEditor(true);
  // Ascending turns descending; anything else turns ascending.
  TdxSortOrder next = Column->FSorted == TdxSortOrder::csUp ? TdxSortOrder::csDown : TdxSortOrder::csUp;
  // Without Add, or without the multi-sort option, every other key is dropped. Their FSorted is
  // set directly, not through SetSorted.
  if (!Add || !(OptionsEx & aoMultiSort)) {
    for (TdxTreeListColumn* c : FSortedColumns)
      if (c != Column) c->FSorted = TdxSortOrder::csNone;
    FSortedColumns.clear();
  }
  // A column already among the keys keeps its place in the key order.
  if (std::find(FSortedColumns.begin(), FSortedColumns.end(), Column) == FSortedColumns.end())
    FSortedColumns.push_back(Column);
  Column->FSorted = next;
  SortNodes();
  // The sort may have moved the focused row, so it is scrolled back into view.
  MakeNodeVisible(FFocused);
}

// ---- Copy ------------------------------------------------------------------------------------

std::string TdxTreeList::RowsText(bool SelectedOnly) {
  // Tab-separated texts of the visible columns, in column order, with CRLF after each row. Without
  // SelectedOnly every node is included, also those in collapsed branches.
  std::vector<TdxTreeListNode*> nodes;
  if (SelectedOnly) {
    std::unordered_map<const TdxTreeListNode*, int> order;
    int i = 0;
    // Selected nodes are listed in tree order, using each node's place in a pre-order walk, not in
    // the order they were selected.
    for (TdxTreeListNode* n = TopNode(); n; n = n->GetNext()) order[n] = i++;
    nodes = FSelection;
    std::sort(nodes.begin(), nodes.end(), [&](auto* a, auto* b) { return order[a] < order[b]; });
  } else {
    for (TdxTreeListNode* n = TopNode(); n; n = n->GetNext()) nodes.push_back(n);
  }
  std::string out;
  for (TdxTreeListNode* n : nodes) {
    bool first = true;
    for (const auto& c : FColumns) {
      if (!c->FVisible) continue;
      if (!first) out += '\t';
      first = false;
      out += n->Strings(c->Index());
    }
    out += "\r\n";
  }
  return out;
}

void TdxTreeList::CopyToClipboard(bool SelectedOnly) {
  std::string t = RowsText(SelectedOnly);
  // Empty text, for example when nothing is selected, leaves the clipboard untouched.
  if (!t.empty()) Clipboard().SetAsText(t);
}

// ---- Editing ---------------------------------------------------------------------------------

bool TdxTreeList::CanEditCell(TdxTreeListNode* Node, TdxTreeListColumn* Column) {
  // Static rules first. The OnEditing handler can then veto by clearing allow, which starts true.
  if (!Node || !Column || !Column->FVisible || !(Options & aoEditing) || Column->ReadOnly) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, Node, allow);
  return allow;
}

bool TdxTreeList::ShowEditor() {
  // An open editor counts as success. Editors retired by earlier HideEditor calls are freed here.
  if (FEditor) return true;
  FRetired.clear();
  TdxTreeListColumn* col = Columns(FFocusedColumn);
  if (!FFocused || !col || !col->FVisible) return false;
  if (!CanEditCell(FFocused, col)) return false;
  // The scrolling must happen before FEditor is set, because SetTopRow and SetLeftCoord hide any
  // open editor. It also lets CellRect below give the cell's final place.
  MakeNodeVisible(FFocused);
  if (!(Options & aoAutoWidth)) {
    int l = ColumnLeft(col), w = ColumnDrawWidth(col), cw = CellsRect().Width();
    if (l < FLeftCoord) SetLeftCoord(l);
    else if (l + w > FLeftCoord + cw) SetLeftCoord(std::min(l, l + w - cw));
  }
  TdxInplaceEdit* e = col->CreateEditor();
  if (!e) return false;
  // The grid owns the editor from here on. The back pointer lets the editor report keys and lost
  // focus to the grid.
  FEditor.reset(e);
  FEditNode = FFocused;
  FEditColumn = col;
  e->Grid = this;
  e->SetupFromColumn(*col);
  TWinControl* ctl = e->EditControl();
  ctl->SetParent(this);
  ctl->SetBoundsRect(CellRect(FFocused, col));
  // The text is set after the column's limits, then selected, so the first typed key replaces the
  // old text.
  e->SetEditText(FFocused->Strings(col->Index()));
  e->SelectAllText();
  DoEditingStarted();
  // Focus is taken only when the grid is showing and the control can accept it.
  if (Showing() && ctl->CanFocus()) ctl->SetFocus();
  Invalidate();
  return true;
}

void TdxTreeList::HideEditor(bool Commit) {
  // FHidingEditor stops reentry, for example when the SetFocus below makes the editor report lost
  // focus.
  if (!FEditor || FHidingEditor) return;
  FHidingEditor = true;
  // An open drop-down closes with the same commit choice, and the text is read after that.
  if (FEditor->DroppedDown()) FEditor->CloseDropDown(Commit);
  std::string text = FEditor->GetEditText();
  TWinControl* ctl = FEditor->EditControl();
  bool hadFocus = ctl->Focused();
  // Focus returns to the grid before the control is hidden, so it does not pass to another
  // control.
  if (hadFocus && CanFocus()) SetFocus();
  ctl->Hide();
  ctl->SetParent(nullptr);
  // The editor may be inside its own key handler: it is freed later, not now.
  FRetired.push_back(std::move(FEditor));
  // The edit state is cleared before the commit, so the OnEdited handler sees no open editor.
  TdxTreeListNode* node = FEditNode;
  TdxTreeListColumn* col = FEditColumn;
  FEditNode = nullptr;
  FEditColumn = nullptr;
  FHidingEditor = false;
  Invalidate();
  // The text is written directly, not through SetStrings, so NodeTextChanged does not run.
  // OnEdited fires even when the text is unchanged.
  if (Commit && node && col) {
    if (static_cast<int>(node->FTexts.size()) <= col->Index()) node->FTexts.resize(static_cast<size_t>(col->Index()) + 1);
    node->FTexts[static_cast<size_t>(col->Index())] = text;
    DoEdited(node);
    // The edited node moves to its sorted place only with aoAutoSortRefresh, and only while it
    // still belongs to this grid under a parent.
    if ((OptionsEx & aoAutoSortRefresh) && node->FOwner == this && node->FParent) {
      PlaceNode(node);
      MakeNodeVisible(node);
    }
  }
}

void TdxTreeList::DoEdited(TdxTreeListNode* Node) {
  if (OnEdited) OnEdited(this, Node);
}

void TdxTreeList::EditorKey(uint16_t& Key, TShiftState Shift) {
  // Enter and Tab commit and Escape cancels. Setting Key to 0 keeps the editor from acting on the
  // key as well.
  switch (Key) {
    case VK_RETURN:
      Key = 0;
      HideEditor(true);
      break;
    case VK_ESCAPE:
      Key = 0;
      HideEditor(false);
      break;
    case VK_TAB:
      Key = 0;
      HideEditor(true);
      break;
    // Vertical navigation keys commit and are then passed to the grid's KeyDown, so the focus
    // moves a row or a page. With Alt held they stay with the editor.
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
      if (Shift & ssAlt) break;
      {
        uint16_t k = Key;
        Key = 0;
        HideEditor(true);
        KeyDown(k, Shift);
      }
      break;
  }
}

void TdxTreeList::EditorFocusLost(TWinControl* NewFocus) {
  if (!FEditor || FHidingEditor) return;
  // Focus moving inside the editor's own controls keeps it open. Anywhere else, or nowhere,
  // commits.
  if (NewFocus && (NewFocus == FEditor->EditControl() || FEditor->EditControl()->ContainsControl(NewFocus))) return;
  HideEditor(true);
}

// ---- Input -----------------------------------------------------------------------------------

void TdxTreeList::ClickFocus(TdxTreeListNode* Node, TdxTreeListColumn* Column, TShiftState Shift, bool Right) {
  // The whole click makes one selection notification, sent at EndSelection.
  BeginSelection();
  if (Options & aoMultiSelect) {
    // Shift selects from the anchor, or else the focused row, to the clicked row. Adding Ctrl
    // keeps the rows already selected, and the anchor stays where it is.
    if (Shift & ssShift) {
      TdxTreeListNode* from = FAnchor ? FAnchor : FFocused;
      SelectRange(from, Node, (Shift & ssCtrl) != 0);
    } else if (Shift & ssCtrl) {
      // Ctrl toggles the clicked row and moves the anchor to it.
      SetSelectedQuiet(Node, !Node->FSelected);
      FAnchor = Node;
    } else if (Node->FSelected && (FSelection.size() > 1 || Right)) {
      // The selection stays for a drag or a context menu; the release reselects the row.
      if (!Right) FReselectNode = Node;
      FAnchor = Node;
    } else {
      for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection))
        if (s != Node) SetSelectedQuiet(s, false);
      SetSelectedQuiet(Node, true);
      FAnchor = Node;
    }
  }
  // In multi-select mode this only moves the focus; the branches above have already set the
  // selection.
  SetFocusedNode(Node);
  if (Column) SetFocusedColumn(Column->Index());
  EndSelection();
}

void TdxTreeList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Per-press state is reset, any open edit commits, and the grid takes focus.
  FPressedOnFocusedCell = false;
  FReselectNode = nullptr;
  if (FEditor) HideEditor(true);
  if (CanFocus() && !Focused()) SetFocus();
  TdxHitInfo h = GetHitInfo({X, Y});
  TRect cells = CellsRect();
  if (Button == TMouseButton::mbLeft) {
    if (h.Kind == TdxHitKind::htVScroll || h.Kind == TdxHitKind::htHScroll) {
      bool v = h.Kind == TdxHitKind::htVScroll;
      // The grid draws and drives its own scroll bars. For example, with a ScrollBarSize of 16, a
      // bar 200 long has a track of 168. With 100 rows and 10 visible the thumb is max(8, 16) =
      // 16, and at top row 45 it starts at 16 + 152 × 45 / 90 = 92. A press at 50 is above the
      // thumb, so it pages up.
      int pos = v ? Y - cells.Top : X - cells.Left;
      int len = v ? cells.Height() : cells.Width();
      int total = v ? RowCount() : ContentWidth();
      int page = v ? std::max(1, VisibleRowCount()) : cells.Width();
      int cur = v ? FTopRow : FLeftCoord;
      int track = len - 2 * ScrollBarSize;
      int thumb = total > 0 ? std::max(8, track * std::min(page, total) / total) : track;
      int thumbPos = ScrollBarSize + (total > page ? (track - thumb) * cur / (total - page) : 0);
      if (pos < ScrollBarSize) DoScroll(v, 0, 0);
      else if (pos >= len - ScrollBarSize) DoScroll(v, 1, 0);
      else if (pos < thumbPos) DoScroll(v, 2, 0);
      else if (pos >= thumbPos + thumb) DoScroll(v, 3, 0);
      else {
        // A press on the thumb starts a drag; MouseMove maps later moves to positions measured
        // from here.
        FThumbDrag = v ? 1 : 2;
        FThumbStart = pos;
        FThumbStartPos = cur;
      }
      TCustomControl::MouseDown(Button, Shift, X, Y);
      return;
    }
    if (h.Kind == TdxHitKind::htColumnEdge) {
      FSizingColumn = h.Column;
      FSizingStartX = X;
      // Sizing starts from the drawn width, so it also works under auto width.
      FSizingStartWidth = ColumnDrawWidth(h.Column);
      FSizingChanged = false;
    } else if (h.Kind == TdxHitKind::htColumn) {
      FPressedHeader = h.Column;
      Invalidate();
    }
  }
  if (h.Node) {
    if (h.Kind == TdxHitKind::htButton && Button == TMouseButton::mbLeft) {
      h.Node->SetExpanded(!h.Node->Expanded());
    } else {
      // Recorded before ClickFocus moves the focus. A press on the cell that was already focused
      // opens the editor on release.
      FPressedOnFocusedCell = h.Column && h.Node == FFocused && h.Column->Index() == FFocusedColumn;
      // A click right of the last column keeps the focused column.
      if (!h.Column) h.Column = Columns(FFocusedColumn);
      ClickFocus(h.Node, h.Column, Shift, Button == TMouseButton::mbRight);
      // A double click expands or collapses a parent row only when its cell cannot be edited.
      if ((Shift & ssDouble) && h.Node->HasChildren() && !CanEditCell(h.Node, h.Column))
        h.Node->SetExpanded(!h.Node->Expanded());
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TdxTreeList::MouseMove(TShiftState Shift, int X, int Y) {
  if (FSizingColumn) {
    // The new width is the start width plus the drag distance, never below MinWidth.
    int w = std::max(FSizingColumn->MinWidth, FSizingStartWidth + X - FSizingStartX);
    if (w != ColumnDrawWidth(FSizingColumn)) {
      if (Options & aoAutoWidth) {
        // The next column gives or takes what this one gains or loses.
        int vi = FSizingColumn->VisibleIndex();
        TdxTreeListColumn* next = VisibleColumns(vi + 1);
        if (next) {
          // All visible stored widths first become their drawn widths, so the auto-width shares
          // match the pixels. The two columns then trade width, and the next one keeps its
          // MinWidth. For example, A at 120 and B at 80 with a MinWidth of 20: dragging A to 190
          // gives A 180 and B 20.
          int both = ColumnDrawWidth(FSizingColumn) + ColumnDrawWidth(next);
          w = std::min(w, both - next->MinWidth);
          for (const auto& c : FColumns)
            if (c->FVisible) c->FWidth = ColumnDrawWidth(c.get());
          FSizingColumn->FWidth = w;
          next->FWidth = both - w;
        }
      } else {
        FSizingColumn->FWidth = w;
      }
      FSizingChanged = true;
      Invalidate();
    }
  } else if (FThumbDrag) {
    TRect cells = CellsRect();
    bool v = FThumbDrag == 1;
    int len = (v ? cells.Height() : cells.Width()) - 2 * ScrollBarSize;
    int total = v ? RowCount() : ContentWidth();
    int page = v ? std::max(1, VisibleRowCount()) : cells.Width();
    int thumb = total > 0 ? std::max(8, len * std::min(page, total) / total) : len;
    // Pointer travel scales from track pixels to scroll units. For example, a track of 168 with a
    // thumb of 16 gives a range of 152. With 90 rows of scroll, dragging 76 pixels moves 45 rows,
    // and SetTopRow clamps the result.
    int d = (v ? Y - cells.Top : X - cells.Left) - FThumbStart;
    int range = std::max(1, len - thumb);
    int pos = FThumbStartPos + static_cast<int>(static_cast<long long>(d) * std::max(0, total - page) / range);
    DoScroll(v, 5, pos);
  } else {
    TdxHitInfo h = GetHitInfo({X, Y});
    // Shows the sizing cursor over a column edge.
    SetCursor(h.Kind == TdxHitKind::htColumnEdge ? crSizeWE : crDefault);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TdxTreeList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The end of a thumb drag or a column sizing consumes the release. Sizing reports new widths
  // only when something changed.
  if (FThumbDrag) {
    FThumbDrag = 0;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    return;
  }
  if (FSizingColumn) {
    FSizingColumn = nullptr;
    if (FSizingChanged && OnChangedColumnsWidth) OnChangedColumnsWidth(this);
    FSizingChanged = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    return;
  }
  TdxHitInfo h = GetHitInfo({X, Y});
  if (FPressedHeader) {
    TdxTreeListColumn* c = FPressedHeader;
    FPressedHeader = nullptr;
    Invalidate();
    // A sort needs a left release over the same header that was pressed, with aoAutoSort; Shift
    // adds the column as a further key.
    if (Button == TMouseButton::mbLeft && h.Kind == TdxHitKind::htColumn && h.Column == c && (Options & aoAutoSort))
      ColumnClickSort(c, (Shift & ssShift) != 0);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    return;
  }
  // A press on a row inside a multi-row selection kept the selection; releasing without a drag now
  // leaves only that row selected.
  if (FReselectNode) {
    TdxTreeListNode* n = FReselectNode;
    FReselectNode = nullptr;
    BeginSelection();
    for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection))
      if (s != n) SetSelectedQuiet(s, false);
    SetSelectedQuiet(n, true);
    EndSelection();
  }
  // A plain left release on the focused cell opens the editor, with aoImmediateEditor or when the
  // press was already on that cell, which makes a second click.
  if (Button == TMouseButton::mbLeft && !(Shift & (ssShift | ssCtrl | ssDouble)) && h.IsCell() && h.Node == FFocused &&
      h.Column->Index() == FFocusedColumn && ((Options & aoImmediateEditor) || FPressedOnFocusedCell)) {
    if (h.Column->IsCheckColumn()) {
      // A click on a writable check cell toggles it, as an edit would.
      if (CanEditCell(h.Node, h.Column)) {
        auto* cc = static_cast<TdxTreeListCheckColumn*>(h.Column);
        // Going through the editor keeps the editing rules and the OnEdited event. For example,
        // text equal to ValueChecked becomes ValueUnchecked, and any other text, empty included,
        // becomes ValueChecked.
        std::string now = h.Node->Strings(cc->Index()) == cc->ValueChecked ? cc->ValueUnchecked : cc->ValueChecked;
        if (ShowEditor()) {
          FEditor->SetEditText(now);
          HideEditor(true);
        }
      }
    } else {
      ShowEditor();
    }
  }
  FPressedOnFocusedCell = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TdxTreeList::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The base handler runs first and can take the wheel. Otherwise 120 units scroll 3 rows, against
  // the sign, so 120 gives -3 and -240 gives +6.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  int lines = -WheelDelta * 3 / 120;
  // Small deltas such as 30 round to 0 rows and are made a single row, so no wheel step is lost.
  if (lines == 0) lines = WheelDelta > 0 ? -1 : 1;
  SetTopRow(FTopRow + lines);
  return true;
}

void TdxTreeList::DoScroll(bool Vertical, int Code, int Pos) {
  TRect cells = CellsRect();
  if (Vertical) {
    int page = std::max(1, VisibleRowCount());
    // Codes 0 and 1 step one row, 2 and 3 a page, 4 and 5 go to Pos, and 6 and 7 go to the ends.
    // SetTopRow clamps the RowCount passed for the end.
    switch (Code) {
      case 0: SetTopRow(FTopRow - 1); break;
      case 1: SetTopRow(FTopRow + 1); break;
      case 2: SetTopRow(FTopRow - page); break;
      case 3: SetTopRow(FTopRow + page); break;
      case 4: case 5: SetTopRow(Pos); break;
      case 6: SetTopRow(0); break;
      case 7: SetTopRow(RowCount()); break;
    }
  } else {
    // Horizontal steps are 16 pixels a line and a page is the cells area's width.
    int line = 16, page = std::max(1, cells.Width());
    switch (Code) {
      case 0: SetLeftCoord(FLeftCoord - line); break;
      case 1: SetLeftCoord(FLeftCoord + line); break;
      case 2: SetLeftCoord(FLeftCoord - page); break;
      case 3: SetLeftCoord(FLeftCoord + page); break;
      case 4: case 5: SetLeftCoord(Pos); break;
      case 6: SetLeftCoord(0); break;
      case 7: SetLeftCoord(ContentWidth()); break;
    }
  }
}

void TdxTreeList::KeyMoveTo(int Row, TShiftState Shift) {
  // An empty grid ignores the key. Out-of-range rows are clamped to the first or last row.
  if (RowCount() == 0) return;
  Row = std::clamp(Row, 0, RowCount() - 1);
  TdxTreeListNode* n = RowNode(Row);
  // In single-select mode, focusing the row also selects it.
  if (!(Options & aoMultiSelect)) {
    SetFocusedNode(n);
    return;
  }
  BeginSelection();
  if (Shift & ssShift) {
    // Shift replaces the selection with the range from the anchor, or else the old focus. That
    // start becomes the anchor if there was none, so repeated Shift moves keep extending from the
    // same row.
    TdxTreeListNode* from = FAnchor ? FAnchor : FFocused;
    SetFocusedNode(n);
    SelectRange(from, n, false);
    if (!FAnchor) FAnchor = from;
  } else if (Shift & ssCtrl) {
    // Ctrl moves only the focus; the selection stays as it is.
    SetFocusedNode(n);
  } else {
    SetFocusedNode(n);
    for (TdxTreeListNode* s : std::vector<TdxTreeListNode*>(FSelection))
      if (s != n) SetSelectedQuiet(s, false);
    SetSelectedQuiet(n, true);
    FAnchor = n;
  }
  EndSelection();
}

void TdxTreeList::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The base handler runs first, and an event that sets Key to 0 consumes the key. IsKeyAccepted
  // can also refuse it.
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  if (!IsKeyAccepted(Key, Shift)) {
    Key = 0;
    return;
  }
  // While an editor is open the grid leaves keys alone; EditorKey handles them.
  if (FEditor) return;
  // With no focused row, every movement key starts from the first row.
  int row = RowOf(FFocused);
  int page = std::max(1, VisibleRowCount());
  switch (Key) {
    case VK_UP: KeyMoveTo(row < 0 ? 0 : row - 1, Shift); break;
    case VK_DOWN: KeyMoveTo(row < 0 ? 0 : row + 1, Shift); break;
    case VK_PRIOR: KeyMoveTo(row < 0 ? 0 : row - page, Shift); break;
    case VK_NEXT: KeyMoveTo(row < 0 ? 0 : row + page, Shift); break;
    case VK_HOME: KeyMoveTo(0, Shift); break;
    case VK_END: KeyMoveTo(RowCount() - 1, Shift); break;
    case VK_LEFT: case VK_RIGHT: {
      // Left and Right move across visible columns. At the first or last column they collapse or
      // expand the focused node. With no focused column, Right picks the first column and Left
      // collapses.
      int v = FocusedVisibleColumn();
      int next = Key == VK_LEFT ? v - 1 : v + 1;
      if (TdxTreeListColumn* c = VisibleColumns(next)) SetFocusedColumn(c->Index());
      else if (FFocused && FFocused->HasChildren()) FFocused->SetExpanded(Key == VK_RIGHT);
      break;
    }
    case VK_F2: ShowEditor(); break;
    case VK_RETURN: ShowEditor(); break;
    case VK_SPACE:
      // Ctrl+Space toggles the focused row and makes it the anchor.
      if ((Shift & ssCtrl) && FFocused && (Options & aoMultiSelect)) {
        SelectNode(FFocused, !FFocused->Selected());
        FAnchor = FFocused;
      }
      break;
    case VK_INSERT:
      // Ctrl+Insert and Ctrl+C copy the selected rows; Ctrl+A selects all, in multi-select mode
      // only.
      if (Shift & ssCtrl) CopyToClipboard(true);
      break;
    default:
      if ((Shift & ssCtrl) && (Key == 'C')) CopyToClipboard(true);
      else if ((Shift & ssCtrl) && Key == 'A') SelectAll();
      break;
  }
}

void TdxTreeList::KeyPress(char16_t& Key) {
  TCustomControl::KeyPress(Key);
  // Only printable characters act. Control characters, DEL and anything typed while editing are
  // skipped.
  if (Key == 0 || FEditor || Key < 32 || Key == 127) return;
  TdxTreeListColumn* col = Columns(FFocusedColumn);
  if (FFocused && col && !col->IsCheckColumn() && CanEditCell(FFocused, col)) {
    char16_t k = Key;
    Key = 0;
    // The typed character opens the editor and is sent to it as WM_CHAR, so it replaces the
    // selected old text.
    if (ShowEditor()) FEditor->EditControl()->Perform(WM_CHAR, k, 0);
    return;
  }
  // Space on a writable check cell toggles it through the editor, as MouseUp does.
  if (FFocused && col && col->IsCheckColumn() && Key == u' ' && CanEditCell(FFocused, col)) {
    auto* cc = static_cast<TdxTreeListCheckColumn*>(col);
    std::string now = FFocused->Strings(cc->Index()) == cc->ValueChecked ? cc->ValueUnchecked : cc->ValueChecked;
    if (ShowEditor()) {
      FEditor->SetEditText(now);
      HideEditor(true);
    }
    return;
  }
  if (Key == u'+' && FFocused && FFocused->HasChildren()) { FFocused->SetExpanded(true); return; }
  if (Key == u'-' && FFocused && FFocused->HasChildren()) { FFocused->SetExpanded(false); return; }
  if (!(OptionsEx & aoAutoSearch) || !col) return;
  // Typed search: the row whose text starts with what was typed. A first letter looks from the
  // row after the focused one, so the same letter typed again goes on to the next such row;
  // letters typed quickly after it extend the text and keep a row that still matches.
  uint64_t now = Application().Now();
  // A pause of more than 1000 units of Application().Now() since the previous key starts a new
  // search text.
  if (now - FSearchTime > 1000) FSearchText.clear();
  FSearchTime = now;
  FSearchText += Key;
  std::u16string search = FSearchText;
  const std::string first = Utf16ToUtf8(search.substr(0, 1));
  // A run of the same letter, ignoring case, searches for that one letter. Typing "aa" therefore
  // moves to the next row starting with "a", not to one starting with "aa".
  if (std::all_of(search.begin(), search.end(),
                  [&](char16_t c) { return CompareText(Utf16ToUtf8(std::u16string(1, c)), first) == 0; }))
    search.resize(1);
  std::string prefix = Utf16ToUtf8(search);
  const int focusedRow = RowOf(FFocused);
  // A single letter starts at the row after the focus. A longer text starts at the focused row, so
  // a row that still matches keeps the focus.
  int start = focusedRow < 0 ? 0 : search.size() == 1 ? focusedRow + 1 : focusedRow;
  for (int i = 0; i < RowCount(); ++i) {
    // The search wraps from the last row to the first and visits each row once.
    TdxTreeListNode* n = RowNode((start + i) % RowCount());
    std::string t = n->Strings(col->Index());
    if (t.size() >= prefix.size() && CompareText(t.substr(0, prefix.size()), prefix) == 0) {
      // Moves as a plain key press would, with no Shift or Ctrl.
      KeyMoveTo(RowOf(n), 0);
      break;
    }
  }
}

void TdxTreeList::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_GETDLGCODE:
      // The grid asks for arrow keys and characters from the dialog manager, and for Enter only
      // when the focused cell can be edited.
      M.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      // Enter starts editing here instead of pressing the form's default button.
      if (M.WParam == VK_RETURN && FFocused && CanEditCell(FFocused, Columns(FFocusedColumn)))
        M.Result |= DLGC_WANTALLKEYS;
      return;
    case WM_VSCROLL: case WM_HSCROLL:
      // The low word of WParam is the scroll code and the high word is the thumb position, read as
      // signed 16 bits.
      DoScroll(M.Msg == WM_VSCROLL, static_cast<int>(M.WParam & 0xFFFF), static_cast<int16_t>((M.WParam >> 16) & 0xFFFF));
      return;
    case WM_SETFOCUS: case WM_KILLFOCUS:
      // The focus look changes, so the grid repaints, and the default handling still runs.
      Invalidate();
      break;
    case CM_FONTCHANGED:
      // The next RowHeight call measures the new font.
      FRowHeightCache = 0;
      break;
    case WM_ERASEBKGND:
      // A transparent grid leaves what its parent painted behind it.
      if (DrawTransparent) {
        M.Result = 1;
        return;
      }
      break;
    case WM_CAPTURECHANGED:
      // A release takes the capture just before it arrives; a capture still gone after the
      // pending input (a modal loop, a cancelled mode) ends a column sizing or a thumb drag.
      if ((FSizingColumn || FThumbDrag) && !Application().CaptureControl())
        Application().PostMessage(this, CheckCaptureMessage);
      break;
    case CheckCaptureMessage:
      // The capture is still not on the grid: sizing ends with the same width report MouseUp would
      // send, and any thumb drag stops.
      if (Application().CaptureControl() != this) {
        if (FSizingColumn) {
          FSizingColumn = nullptr;
          if (FSizingChanged && OnChangedColumnsWidth) OnChangedColumnsWidth(this);
          FSizingChanged = false;
        }
        FThumbDrag = 0;
      }
      return;
  }
  TCustomControl::WndProc(M);
}

}  // namespace vcl
