/*
 * Draws an owner-drawn list: rows of text cells under a band caption and a column header, with one
 * focused row. AddNode appends nodes and Clear drops them all. FFocused and FTopRow are the state
 * every method shares: SetFocusedIndex scrolls FTopRow to keep the focus in view, Paint draws from
 * FTopRow downwards, and MouseDown and KeyDown turn clicks and arrow keys into SetFocusedIndex
 * calls. All geometry derives from HeaderHeight and RowHeight, both 18 pixels.
 */
#include "FootprintTypeList.h"

#include <algorithm>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

using namespace vcl;

TFootprintTypeList::TFootprintTypeList(TComponent* AOwner) : TCustomControl(AOwner) {
  // The tab stop lets the list take the keyboard focus, which it needs before KeyDown receives any
  // arrow key.
  SetTabStop(true);
  SetColor(clWindow);
}

void TFootprintTypeList::Clear() {
  FNodes.clear();
  // Clear drops the focus without calling OnChangeNode.
  FFocused = -1;
  FTopRow = 0;
  Invalidate();
}

int TFootprintTypeList::AddNode(std::vector<std::string> Texts, void* Data) {
  FNodes.push_back({std::move(Texts), Data});
  Invalidate();
  // Returns the new node's index; the focus is left where it was.
  return NodeCount() - 1;
}

void TFootprintTypeList::SetFocusedIndex(int Index) {
  // An out-of-range index clears the focus instead of failing: asking for row 5 of a 3-row list
  // gives -1.
  if (Index < -1 || Index >= NodeCount()) Index = -1;
  // No repaint and no OnChangeNode when the focus does not actually change.
  if (Index == FFocused) return;
  FFocused = Index;
  // Keep the focused row in view.
  const int visible = std::max(1, (Height() - HeaderHeight - 2) / RowHeight);
  if (FFocused >= 0) {
    // Example: with FTopRow 0 and 10 visible rows, focusing row 12 sets FTopRow to 3, so rows 3 to
    // 12 are shown.
    if (FFocused < FTopRow) FTopRow = FFocused;
    else if (FFocused >= FTopRow + visible) FTopRow = FFocused - visible + 1;
  }
  Invalidate();
  // Fires after every real change, including a change to no focus at all.
  if (OnChangeNode) OnChangeNode(this);
}

int TFootprintTypeList::IndexOfFirstColumn(const std::string& Text) const {
  // The first exact, case-sensitive match wins; nodes with no texts are skipped.
  for (int i = 0; i < NodeCount(); ++i)
    if (!FNodes[i].Texts.empty() && FNodes[i].Texts[0] == Text) return i;
  return -1;
}

TRect TFootprintTypeList::RowRect(int Index) const {
  // Rows start below a one-pixel border, the band caption and the column header, so the top row
  // sits at 37; row 5 with FTopRow 2 starts at 37 + 3 * 18 = 91.
  const int top = 1 + 2 * HeaderHeight + (Index - FTopRow) * RowHeight;
  return {1, top, Width() - 1, top + RowHeight};
}

void TFootprintTypeList::Paint() {
  TCanvas& c = Canvas();
  const int w = Width(), h = Height();
  c.Brush().SetColor(clWindow);
  // The whole control is cleared on every paint, so nothing left over from a previous scroll
  // position remains visible.
  c.FillRect({0, 0, w, h});
  c.Font().Assign(&Font());
  // Band and column headers.
  c.Brush().SetColor(clBtnFace);
  c.FillRect({1, 1, w - 1, 1 + HeaderHeight});
  c.Font().SetColor(clWindowText);
  c.TextRect({1, 1, w - 1, 1 + HeaderHeight}, 4, 3, BandCaption);
  int x = 1;
  for (const auto& col : Columns) {
    // Columns are laid out from x = 1 by their summed widths; they are not clipped to the
    // control's width.
    TRect r{x, 1 + HeaderHeight, x + col.Width, 1 + 2 * HeaderHeight};
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
    c.TextRect(r, r.Left + 4, r.Top + 2, col.Caption);
    c.Pen().SetColor(clBtnShadow);
    c.MoveTo(r.Right - 1, r.Top);
    c.LineTo(r.Right - 1, r.Bottom);
    x += col.Width;
  }
  for (int i = FTopRow; i < NodeCount(); ++i) {
    TRect row = RowRect(i);
    // Drawing stops at the first row whose top reaches the bottom border.
    if (row.Top >= h - 1) break;
    x = 1;
    for (size_t k = 0; k < Columns.size(); ++k) {
      // The cell's bottom is clipped one pixel short of the edge, so the last partial row never
      // covers the border line.
      TRect cell{x, row.Top, x + Columns[k].Width, std::min(row.Bottom, h - 1)};
      TColor bk = clWindow, fg = clWindowText;
      // Each cell starts with window colours; the owner may change them, and Selected is true only
      // on the focused row.
      if (OnCustomDrawCell) OnCustomDrawCell(*this, i, static_cast<int>(k), i == FFocused, bk, fg);
      c.Brush().SetColor(bk);
      c.FillRect(cell);
      c.Font().SetColor(fg);
      // A node with fewer texts than there are columns leaves the extra cells blank.
      if (k < FNodes[i].Texts.size()) c.TextRect(cell, cell.Left + 4, cell.Top + 2, FNodes[i].Texts[k]);
      x += Columns[k].Width;
    }
  }
  c.Pen().SetColor(clBtnShadow);
  // A clear brush makes Rectangle draw only the outline, over the cells already painted.
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Rectangle({0, 0, w, h});
  c.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TFootprintTypeList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (CanFocus()) SetFocus();
  // Clicks on the header bands select nothing. Example: Y = 60 with FTopRow 0 gives (60 - 1 - 36)
  // / 18 = 1, so row 1 is focused.
  if (Y >= 1 + 2 * HeaderHeight) {
    const int row = FTopRow + (Y - 1 - 2 * HeaderHeight) / RowHeight;
    if (row >= 0 && row < NodeCount()) SetFocusedIndex(row);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TFootprintTypeList::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (NodeCount() > 0) {
    // With nothing focused (-1), Down goes to 0 and Up is clamped to 0 as well.
    if (Key == VK_DOWN) SetFocusedIndex(std::min(FFocused + 1, NodeCount() - 1));
    else if (Key == VK_UP) SetFocusedIndex(std::max(FFocused - 1, 0));
    else if (Key == VK_HOME) SetFocusedIndex(0);
    else if (Key == VK_END) SetFocusedIndex(NodeCount() - 1);
  }
  // The base class still sees every key, so any OnKeyDown handler keeps working.
  TCustomControl::KeyDown(Key, Shift);
}

void TFootprintTypeList::WndProc(TMessage& M) {
  if (M.Msg == WM_GETDLGCODE) {
    // The result is replaced rather than combined with the base class's answer: only arrow keys
    // are requested, so Tab, Enter and Escape keep their dialog meaning.
    M.Result = DLGC_WANTARROWS;
    return;
  }
  TCustomControl::WndProc(M);
}
