// Painting of the tree-list grid: border, band and column headers with sort marks, the rows in
// view with tree lines, buttons, images, check boxes and texts ended by an ellipsis, grid lines,
// selection and focus, and the grid's own scroll bars.
#include <algorithm>

#include "vcl/SysUtils.h"
#include "vcl/TreeList.h"

namespace vcl {

// Standard look gets a sunken 3D edge; the other looks get a single shadow-coloured frame.
void TdxTreeList::DrawBorder(TDC* DC) {
  TRect r{0, 0, FWidth, FHeight};
  if (LookAndFeel == TdxLookAndFeel::lfStandard) DC->DrawEdge(r, EDGE_SUNKEN, BF_RECT);
  else DC->FrameRect(r, clBtnShadow);
}

// Flat draws light top and left lines and shadow right and bottom lines; pressing turns the light
// lines to shadow. UltraFlat draws only right and bottom lines, and pressing adds a full frame.
static void HeaderFace(TDC* DC, TRect R, TdxLookAndFeel Look, bool Pressed) {
  DC->FillRect(R, clBtnFace);
  switch (Look) {
    case TdxLookAndFeel::lfStandard: {
      TRect e = R;
      DC->DrawEdge(e, Pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
      break;
    }
    case TdxLookAndFeel::lfFlat:
      DC->FillRect({R.Left, R.Top, R.Right, R.Top + 1}, Pressed ? clBtnShadow : clBtnHighlight);
      DC->FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, Pressed ? clBtnShadow : clBtnHighlight);
      DC->FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, clBtnShadow);
      DC->FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBtnShadow);
      break;
    case TdxLookAndFeel::lfUltraFlat:
      DC->FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, clBtnShadow);
      DC->FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBtnShadow);
      if (Pressed) DC->FrameRect(R, clBtnShadow);
      break;
  }
}

// Header rows are RowHeight() + 2 high and sit between the border and the cells' top. When there
// is a vertical scroll bar they stretch over its column too.
void TdxTreeList::PaintHeader(TDC* DC) {
  TRect cells = CellsRect();
  int b = BorderWidth();
  int one = RowHeight() + 2;
  DC->SelectFont(Font().Data());
  DC->SetBkMode(TRANSPARENT);
  DC->SetTextColor(clBtnText);
  int s = DC->SaveDC();
  DC->IntersectClipRect({cells.Left, b, FVScroll ? cells.Right + ScrollBarSize : cells.Right, cells.Top});
  int top = b;
  if (ShowBands) {
    TRect band{cells.Left, top, FVScroll ? cells.Right + ScrollBarSize : cells.Right, top + one};
    HeaderFace(DC, band, LookAndFeel, false);
    TRect t = band;
    InflateRect(t, -3, 0);
    DC->DrawText(FBand.Caption(), t, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    top += one;
  }
  if (ShowHeader) {
    TRect row{cells.Left, top, FVScroll ? cells.Right + ScrollBarSize : cells.Right, cells.Top};
    HeaderFace(DC, row, LookAndFeel, false);  // behind the last column
    for (int i = 0; i < GetHeaderColumnCount(0); ++i) {
      TdxTreeListColumn* c = GetHeaderColumn(0, i);
      TRect r = HeaderRect(c);
      // Columns scrolled fully out of the cells' width are skipped.
      if (r.IsEmpty() || r.Right <= cells.Left || r.Left >= cells.Right) continue;
      HeaderFace(DC, r, LookAndFeel, c == FPressedHeader);
      TRect t = r;
      InflateRect(t, -3, 0);
      if (c->Sorted() != TdxSortOrder::csNone) {
        // The sort mark: a small triangle at the right, pointing up for ascending.
        int cx = r.Right - 10, cy = (r.Top + r.Bottom) / 2;
        // The caption loses 14 pixels so it never runs under the mark.
        t.Right -= 14;
        bool up = c->Sorted() == TdxSortOrder::csUp;
        for (int k = 0; k < 4; ++k) {
          // Four rows of width 1, 3, 5 and 7; for ascending with cy = 20 they run from y = 18
          // (width 1) to y = 21 (width 7), so the point is at the top.
          int y = up ? cy - 2 + k : cy + 1 - k;
          DC->FillRect({cx - k, y, cx + k + 1, y + 1}, clBtnShadow);
        }
      }
      uint32_t al = c->HeaderAlignment == TAlignment::taCenter ? DT_CENTER
                    : c->HeaderAlignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
      DC->DrawText(c->Caption(), t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | al);
    }
  }
  DC->RestoreDC(s);
}

// Only Selected affects the colours; node, column and focus are ignored.
void TdxTreeList::GetCellColors(TdxTreeListNode*, TdxTreeListColumn*, bool Selected, bool, TColor& Bg, TColor& Fg) {
  Bg = FColor;
  Fg = Font().Color();
  if (Selected) {
    Bg = HighlightColor;
    Fg = HighlightTextColor;
  }
}

// A 13-pixel box centred in the rectangle, drawn flat for every look except standard.
void TdxTreeList::DrawCheck(TDC* DC, const TRect& R, bool Checked) {
  int size = 13;
  int x = (R.Left + R.Right - size) / 2, y = (R.Top + R.Bottom - size) / 2;
  TRect box{x, y, x + size, y + size};
  DC->DrawFrameControl(box, DFC_BUTTON, DFCS_BUTTONCHECK | (Checked ? uint32_t(DFCS_CHECKED) : 0u) |
                                            (LookAndFeel != TdxLookAndFeel::lfStandard ? uint32_t(DFCS_FLAT) : 0u));
}

static void DottedH(TDC* DC, int X1, int X2, int Y, TColor C) {
  for (int x = X1; x < X2; x += 2) DC->FillRect({x, Y, x + 1, Y + 1}, C);
}
// Starting on an even y keeps the dots of stacked rows in one pattern, e.g. Y1 = 17 starts at 18.
static void DottedV(TDC* DC, int X, int Y1, int Y2, TColor C) {
  for (int y = Y1 + (Y1 & 1); y < Y2; y += 2) DC->FillRect({X, y, X + 1, y + 1}, C);
}

void TdxTreeList::PaintCell(TDC* DC, TCanvas& Canvas, TdxTreeListNode* Node, TdxTreeListColumn* Column, const TRect& R) {
  bool focusedRow = Node == FFocused;
  bool focusedCell = focusedRow && Column->Index() == FFocusedColumn;
  bool showSel = !HideSelection || GridFocused();
  // A focused cell of a grid that edits by cells shows as the current cell, not as selected.
  bool selected = Node->Selected() && showSel &&
                  ((Options & aoRowSelect) || !focusedCell || !GridFocused() || (Options & aoMultiSelect && SelectedCount() > 1));
  // Cell selection marks the focused column of the selected rows only.
  if (selected && (OptionsEx & aoCellMultiSelect) && !(Options & aoRowSelect) && Column->Index() != FFocusedColumn)
    selected = false;
  TColor bg, fg;
  // Colours come first, then OnCustomDrawCell may change the text, background, font and alignment,
  // or set done to skip the default drawing.
  GetCellColors(Node, Column, selected, focusedCell, bg, fg);
  std::string text = Node->Strings(Column->Index());
  TAlignment align = Column->Alignment;
  TFont font;
  font.Assign(&Font());
  font.SetColor(fg);
  bool done = false;
  if (OnCustomDrawCell) OnCustomDrawCell(this, Canvas, R, Node, Column, selected, focusedCell, text, bg, font, align, done);
  if (!done) {
    // In transparent mode only cells whose colour differs from the grid's are filled, so selected
    // cells still show.
    if (!(DrawTransparent && bg == FColor)) DC->FillRect(R, bg);
    TRect tr = R;
    // Only the first visible column carries tree lines, buttons and images; ShowRoot adds one
    // indent level.
    if (Column == VisibleColumns(0)) {
      int lvl = Node->Level() + (ShowRoot ? 1 : 0);
      int mid = (R.Top + R.Bottom) / 2;
      if (ShowLines && lvl > 0) {
        // Lines of the ancestors that have rows below them, then the node's own connector.
        int k = lvl - 1;
        const TdxTreeListNode* a = Node;
        // The walk goes up from the node with k as its indent slot, e.g. Indent 16 and k = 2 give
        // x = R.Left + 40. The node draws its connector, and each ancestor draws a through-line
        // only when a later sibling follows it.
        for (; a && a->Parent() && k >= 0; a = a->Parent(), --k) {
          int x = R.Left + k * Indent + Indent / 2;
          bool hasNext = a->Index() + 1 < a->Parent()->Count();
          if (a == Node) {
            // Only the first top-level node has no line above it; a last child's line stops at the
            // middle.
            bool hasPrev = a->Parent()->Parent() || a->Index() > 0;
            DottedV(DC, x, hasPrev ? R.Top : mid, hasNext ? R.Bottom : mid + 1, TreeLineColor);
            DottedH(DC, x, R.Left + (k + 1) * Indent, mid, TreeLineColor);
          } else if (hasNext) {
            DottedV(DC, x, R.Top, R.Bottom, TreeLineColor);
          }
        }
      }
      // A 9x9 box centred on the node's own slot. The minus is always drawn, and a vertical bar
      // turns it into a plus while collapsed.
      if (ShowButtons && Node->HasChildren() && lvl > 0) {
        int x = R.Left + (lvl - 1) * Indent + Indent / 2;
        TRect box{x - 4, mid - 4, x + 5, mid + 5};
        DC->FillRect(box, clWindow);
        DC->FrameRect(box, clGrayText);
        DC->FillRect({x - 2, mid, x + 3, mid + 1}, clWindowText);
        if (!Node->Expanded()) DC->FillRect({x, mid - 2, x + 1, mid + 3}, clWindowText);
      }
      tr.Left += lvl * Indent;
      if (Images && Node->ImageIndex >= 0 && Node->ImageIndex < Images->Count()) {
        // A selected node uses SelectedIndex when it is not negative.
        int idx = (Node->Selected() && Node->SelectedIndex >= 0) ? Node->SelectedIndex : Node->ImageIndex;
        Images->Draw(Canvas, tr.Left + 1, (R.Top + R.Bottom - Images->Height()) / 2, idx);
        tr.Left += Images->Width() + 3;
      }
    }
    if (Column->IsCheckColumn()) {
      // The box is checked only when the text equals the column's ValueChecked exactly.
      DrawCheck(DC, tr, text == static_cast<TdxTreeListCheckColumn*>(Column)->ValueChecked);
    } else {
      InflateRect(tr, -2, 0);
      DC->SelectFont(font.Data());
      DC->SetTextColor(font.Color());
      DC->SetBkMode(TRANSPARENT);
      DrawCellText(DC, text, tr, align);
    }
  }
  // Grid lines take the cell's own right and bottom pixels.
  if (ShowGrid) {
    DC->FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, GridLineColor);
    DC->FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, GridLineColor);
  }
  // The cell focus frame shows only outside row selection and never on the column being edited.
  if (focusedCell && !(Options & aoRowSelect) && !(Options & aoHideFocusRect) && Focused() && FEditColumn != Column) {
    TRect f = R;
    InflateRect(f, -1, -1);
    DC->SetTextColor(clWindowText);
    DC->SetBkColor(clWindow);
    DC->DrawFocusRect(f);
  }
}

// One line in the cell, vertically centred, ended by "..." when it does not fit: measured once,
// and cut by the characters' extents only when it overflows.
void TdxTreeList::DrawCellText(TDC* DC, const std::string& Text, const TRect& R, TAlignment Align) {
  if (Text.empty() || R.Width() <= 0) return;
  // ASCII text is widened byte by byte. The first byte of 0x80 or above drops that and converts
  // the whole string from UTF-8. Both paths turn line breaks into spaces.
  std::u16string w;
  w.reserve(Text.size());
  for (char c : Text) {
    if (static_cast<unsigned char>(c) >= 0x80) { w.clear(); break; }
    w += (c == '\r' || c == '\n') ? u' ' : static_cast<char16_t>(c);
  }
  if (w.empty()) {
    w = Utf8ToUtf16(Text);
    for (char16_t& c : w)
      if (c == u'\r' || c == u'\n') c = u' ';
  }
  // Font height and the width of "..." are cached and measured again only when the DC's font
  // changes.
  if (!FMetricsValid || !(FMetricsFont == DC->GetFont())) {
    FMetricsFont = DC->GetFont();
    FMetricsHeight = DC->GetTextMetrics().tmHeight;
    FDotsWidth = DC->GetTextExtentPoint(std::u16string(u"...")).cx;
    FMetricsValid = true;
  }
  int width = DC->GetTextExtentPoint(w).cx;
  if (width > R.Width()) {
    const std::u16string dots = u"...";
    int dotsW = FDotsWidth;
    std::vector<int> ext = DC->GetTextExtentExPoint(w);
    size_t n = 0;
    while (n < ext.size() && ext[n] + dotsW <= R.Width()) ++n;
    if (n > 0 && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;  // never half a pair
    width = (n ? ext[n - 1] : 0) + dotsW;
    w = w.substr(0, n) + dots;
  }
  int x = R.Left;
  if (Align == TAlignment::taCenter) x = (R.Left + R.Right - width) / 2;
  else if (Align == TAlignment::taRightJustify) x = R.Right - width;
  int h = FMetricsHeight;
  int s = DC->SaveDC();
  // The clip keeps text inside the cell even when the dots alone are wider than it.
  DC->IntersectClipRect(R);
  DC->TextOut(x, (R.Top + R.Bottom - h) / 2, w);
  DC->RestoreDC(s);
}

// The vertical bar lies to the right of the cells and the horizontal bar below them. The thumb is
// proportional with a minimum of 8. E.g. track 100, page 20, total 100: thumb 20, and cur 40 gives
// pos ScrollBarSize + 80 * 40 / 80 = ScrollBarSize + 40.
void TdxTreeList::PaintScrollBars(TDC* DC) {
  TRect cells = CellsRect();
  auto bar = [&](bool v) {
    TRect r = v ? TRect{cells.Right, cells.Top, cells.Right + ScrollBarSize, cells.Bottom}
                : TRect{cells.Left, cells.Bottom, cells.Right, cells.Bottom + ScrollBarSize};
    DC->FillRect(r, clScrollBar);
    int len = v ? r.Height() : r.Width();
    TRect a1 = v ? TRect{r.Left, r.Top, r.Right, r.Top + ScrollBarSize} : TRect{r.Left, r.Top, r.Left + ScrollBarSize, r.Bottom};
    TRect a2 = v ? TRect{r.Left, r.Bottom - ScrollBarSize, r.Right, r.Bottom}
                 : TRect{r.Right - ScrollBarSize, r.Top, r.Right, r.Bottom};
    uint32_t flat = LookAndFeel != TdxLookAndFeel::lfStandard ? uint32_t(DFCS_FLAT) : 0u;
    DC->DrawFrameControl(a1, DFC_SCROLL, (v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | flat);
    DC->DrawFrameControl(a2, DFC_SCROLL, (v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | flat);
    int total = v ? RowCount() : ContentWidth();
    int page = v ? std::max(1, VisibleRowCount()) : cells.Width();
    int cur = v ? FTopRow : FLeftCoord;
    int track = len - 2 * ScrollBarSize;
    // Arrows are drawn, but no thumb, when the track is too short or everything fits.
    if (track <= 8 || total <= page) return;
    int thumb = std::max(8, track * page / total);
    int pos = ScrollBarSize + (track - thumb) * cur / std::max(1, total - page);
    TRect t = v ? TRect{r.Left, r.Top + pos, r.Right, r.Top + pos + thumb} : TRect{r.Left + pos, r.Top, r.Left + pos + thumb, r.Bottom};
    DC->FillRect(t, clBtnFace);
    if (flat) DC->FrameRect(t, clBtnShadow);
    else DC->DrawEdge(t, EDGE_RAISED, BF_RECT);
  };
  if (FVScroll) bar(true);
  if (FHScroll) bar(false);
  // The corner between the two bars is filled so it is not left blank.
  if (FVScroll && FHScroll)
    DC->FillRect({cells.Right, cells.Bottom, cells.Right + ScrollBarSize, cells.Bottom + ScrollBarSize}, clBtnFace);
}

// Border and header are drawn first, then the rows clipped to the cells. Scroll bars come last,
// after the clip is restored, since they lie outside the cells.
void TdxTreeList::Paint() {
  TDC* DC = Canvas().Handle();
  TRect cells = CellsRect();
  if (BorderWidth() > 0) DrawBorder(DC);
  if (ShowBands || ShowHeader) PaintHeader(DC);
  int s = DC->SaveDC();
  DC->IntersectClipRect(cells);
  if (!DrawTransparent) DC->FillRect(cells, FColor);
  int rh = RowHeight();
  // Rounding up draws a partly visible last row, e.g. height 100 and row height 18 give 6 rows.
  int rows = (cells.Height() + rh - 1) / rh;
  // Only the rows and columns in view are drawn.
  for (int i = 0; i < rows; ++i) {
    TdxTreeListNode* n = RowNode(FTopRow + i);
    if (!n) break;
    int top = cells.Top + i * rh;
    int x = cells.Left - FLeftCoord;
    // The row rectangle grows over the cells actually drawn, reaching left into a column scrolled
    // partly out, to frame the focused row in row-select mode.
    TRect rowRect{cells.Left, top, cells.Left, top + rh};
    for (const auto& c : FColumns) {
      if (!c->Visible()) continue;
      int w = ColumnDrawWidth(c.get());
      if (x + w > cells.Left && x < cells.Right) {
        TRect r{x, top, x + w, top + rh};
        PaintCell(DC, Canvas(), n, c.get(), r);
        rowRect.Right = std::max(rowRect.Right, r.Right);
        if (rowRect.Left == cells.Left && x < cells.Left) rowRect.Left = x;
      }
      x += w;
    }
    if (n == FFocused && (Options & aoRowSelect) && !(Options & aoHideFocusRect) && Focused()) {
      TRect f = rowRect;
      InflateRect(f, -1, -1);
      DC->SetTextColor(clWindowText);
      DC->SetBkColor(clWindow);
      DC->DrawFocusRect(f);
    }
  }
  // Without a focused row the focus would show nowhere: the rows' area is framed instead.
  if (!FFocused && !(Options & aoHideFocusRect) && Focused()) {
    TRect f = cells;
    InflateRect(f, -1, -1);
    DC->SetTextColor(clWindowText);
    DC->SetBkColor(clWindow);
    DC->DrawFocusRect(f);
  }
  DC->RestoreDC(s);
  PaintScrollBars(DC);
}

}  // namespace vcl
