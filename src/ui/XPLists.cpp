/*
 * Builds the list box control on top of the list model TXPListCore: it owns two embedded scroll
 * bars, a small device context used only to measure text, and a timer for scrolling while
 * dragging. Layout turns the client size, row height and column count into the page and the scroll
 * bars' visibility, then MoveScrollBars feeds them their range and position. Paint draws the
 * border, the background and each visible row, either itself or through OnDrawItem. Keys go to the
 * model's keyboard and type-ahead handlers, while mouse handlers cover check-box presses, click
 * and drag selection with autoscroll, and wheel scrolling. Row coordinates are relative to the
 * border inset.
 */
#include "XPLists.h"

#include <algorithm>

#include "XPGraphics.h"

namespace ui {

using namespace vcl;

namespace {
// The border drawn around the rows: one line in the non-classic looks, a sunken edge in the classic one.
int Inset() { return GetXPLookMode() == 0 ? 2 : 1; }
}  // namespace

TCustomXPListBox::TCustomXPListBox(TComponent* AOwner)
    : TXPCustomControl(AOwner), FMeasureDC(std::make_unique<TDC>(1, 1)) {
  // SetBounds runs before the bars exist, which is why SetBounds and Layout check FVert for null.
  ControlStyle |= csClickEvents | csDoubleClicks | csCaptureMouse;
  DoubleBuffered = true;
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FVert = new TCustomXPScrollBar(this);
  FVert->SetEmbedded(true);
  FVert->SetTabStop(false);
  FVert->SetVisible(false);
  FVert->SetKind(sbVertical);
  FVert->SetSmallChange(1);
  FVert->SetParent(this);
  FHorz = new TCustomXPScrollBar(this);
  FHorz->SetEmbedded(true);
  FHorz->SetTabStop(false);
  FHorz->SetVisible(false);
  FHorz->SetSmallChange(4);
  FHorz->SetLargeChange(40);
  FHorz->SetParent(this);
  // Layout never shows the vertical bar in column mode, so its changes are ignored there.
  FVert->OnChange = [this](TObject*) {
    if (FColumns == 0) SetTopIndex(FVert->Position());
  };
  // The horizontal position counts pixels in single-column mode and whole columns otherwise:
  // position 3 with 10 rows per column puts item 30 on top.
  FHorz->OnChange = [this](TObject*) {
    if (FColumns == 0) SetHorizontalOffset(FHorz->Position());
    else SetTopIndex(FHorz->Position() * FRowsPerColumn);
  };
  FAutoScroll = new TTimer(this);
  FAutoScroll->SetEnabled(false);
  // While the button is held beyond the rows, each tick re-reads the cursor and extends the drag
  // with AllowOutside set, so rows past the edge can still be reached.
  FAutoScroll->OnTimer = [this](TObject*) {
    TPoint p = ScreenToClient(Application().CursorPos());
    const int in = Inset();
    DragSelectTo(ItemAtPos({p.X - in, p.Y - in}, true));
  };
  RecalcRowHeight();
}

TCustomXPListBox::~TCustomXPListBox() = default;

void TCustomXPListBox::CreateWnd() {
  TXPCustomControl::CreateWnd();
  RecalcRowHeight();
}

int TCustomXPListBox::GetTextHeight() {
  // The current font is selected on every measure, so a font change needs no separate
  // notification.
  FMeasureDC->SelectFont(Font().Data());
  return FMeasureDC->GetTextMetrics().tmHeight;
}

int TCustomXPListBox::GetItemTextWidth(int Index) {
  FMeasureDC->SelectFont(Font().Data());
  return FMeasureDC->GetTextExtentPoint(Utf8ToUtf16(ItemText(Index))).cx;
}

// A 13-pixel box plus a 2-pixel gap; OnCheckBox uses the same 15.
int TCustomXPListBox::GetCheckWidth() { return UseCheckBoxes ? 13 + 2 : 0; }

void TCustomXPListBox::RecalcRowHeight() {
  int h;
  // The base height is the owner-draw item height, else 1 without check boxes, else the check-box
  // height for the current look. AdjustRowHeight may then alter it, and the standard style keeps
  // at least the text height: check boxes in the non-classic look with a 14-pixel font give
  // max(16, 14) = 16.
  if (FStyle == lbOwnerDrawFixed) h = FItemHeight;
  else if (!UseCheckBoxes) h = 1;
  else h = GetXPLookMode() != 0 ? 13 + 3 : GetCheckBoxSize().Y;
  AdjustRowHeight(h);
  if (FStyle == lbStandard) h = std::max(h, GetTextHeight());
  SetRowHeight(h);
  // A new row height changes the rows per page, so the layout is recomputed.
  Layout();
}

void TCustomXPListBox::SetStyle(TXPListBoxStyle V) {
  FStyle = V;
  RecalcRowHeight();
  Invalidate();
}

void TCustomXPListBox::SetItemHeight(int V) {
  FItemHeight = V;
  RecalcRowHeight();
  Invalidate();
}

void TCustomXPListBox::SetUseCheckBoxes(bool V) {
  UseCheckBoxes = V;
  RecalcRowHeight();
  Invalidate();
}

void TCustomXPListBox::SetColumnsCount(unsigned V) {
  if (V == FColumns) return;
  // Entering column mode drops the pixel offset, because the horizontal bar then counts columns.
  if (V > 0) FHorzOffset = 0;
  SetColumns(V);
  RecalcRowHeight();
}

void TCustomXPListBox::SetScrollBars(TXPScrollStyle V) {
  FScrollBars = V;
  Layout();
  Invalidate();
}

void TCustomXPListBox::SetBounds(int L, int T, int W, int H) {
  TXPCustomControl::SetBounds(L, T, W, H);
  if (FVert) Layout();
}

void TCustomXPListBox::UpdateContentWidth() {
  if (FColumns > 0) {
    FContentWidth = ColumnWidth;
    return;
  }
  int w = 0;
  for (int i = 0; i < Count(); ++i)
    if (!ItemText(i).empty()) w = std::max(w, GetItemTextWidth(i));
  // Widest non-empty text plus 4 pixels of padding plus the box: 90 with check boxes gives 90 + 4
  // + 15 = 109.
  FContentWidth = w + 4 + (UseCheckBoxes ? GetCheckWidth() : 0);
}

// Places the scroll bars and computes the page; runs again while a bar's visibility changes.
void TCustomXPListBox::Layout() {
  // FLayout stops Layout from running again through calls it makes itself.
  if (FLayout || !FVert) return;
  FLayout = true;
  const int S = XPScrollBarSize, in = Inset();
  const int cw = ClientWidth() - 2 * in, ch = ClientHeight() - 2 * in;
  bool vert = false, horz = false;
  // Showing one bar shrinks the other dimension and may make the other bar needed, so up to three
  // passes run until neither decision changes.
  for (int pass = 0; pass < 3; ++pass) {
    FVisibleWidth = std::max(0, cw - (vert ? S : 0));
    FVisibleHeight = std::max(0, ch - (horz ? S : 0));
    // At least one row, even when the height is smaller than a row.
    int rows = std::max(1, FVisibleHeight / std::max(1, FRowHeight));
    if (FColumns > 0) {
      FRowsPerColumn = rows;
      FVisibleCount = static_cast<int>(FColumns) * rows;
      ColumnWidth = std::max(1, FVisibleWidth / static_cast<int>(FColumns));
    } else {
      FRowsPerColumn = 0;
      FVisibleCount = rows;
      ColumnWidth = std::max(FContentWidth, FVisibleWidth);
    }
    UpdateContentWidth();
    bool v = FColumns == 0 && (FScrollBars == pssVertical || FScrollBars == pssBoth ||
                               ((FScrollBars == pssAuto || FScrollBars == pssAutoVertical) && FVisibleCount < Count()));
    // Columns needed for all items: 25 items at 10 rows per column need 3.
    int needed = FRowsPerColumn > 0 && Count() > 0 ? (Count() - 1) / FRowsPerColumn + 1 : 0;
    bool h = FScrollBars == pssHorizontal || FScrollBars == pssBoth ||
             ((FScrollBars == pssAuto || FScrollBars == pssAutoHorizontal) &&
              (FColumns == 0 ? FVisibleWidth < FContentWidth : static_cast<int>(FColumns) < needed));
    if (v == vert && h == horz) break;
    vert = v;
    horz = h;
  }
  FVert->SetVisible(vert);
  FHorz->SetVisible(horz);
  if (vert) FVert->SetBounds(in + FVisibleWidth, in, S, FVisibleHeight);
  if (horz) FHorz->SetBounds(in, in + FVisibleHeight, FVisibleWidth, S);
  // Without a horizontal bar nothing may stay scrolled sideways.
  if (!horz) FHorzOffset = 0;
  FLayout = false;
  MoveScrollBars();
}

void TCustomXPListBox::UpdateScrollBars() { Layout(); }

void TCustomXPListBox::MoveScrollBars() {
  if (!FVert) return;
  const int n = Count();
  if (FVert->Visible()) {
    // The range is item indices 0..n-1 and the page is the visible rows capped at n-1: 50 items
    // with 10 visible give range 0..49, page 10 and large change 9.
    int page = std::min(FVisibleCount, n - 1);
    FVert->SetPageSize(0);
    FVert->SetParams(FTopIndex, 0, std::max(0, n - 1));
    FVert->SetPageSize(page);
    FVert->SetLargeChange(static_cast<uint16_t>(std::max(1, page - 1)));
  }
  if (FHorz->Visible()) {
    if (FColumns == 0) {
      FHorz->SetPageSize(0);
      FHorz->SetParams(FHorzOffset, 0, std::max(0, FContentWidth - 1));
      FHorz->SetPageSize(std::min(FVisibleWidth, FContentWidth - 1));
      FHorz->SetLargeChange(40);
    } else if (FRowsPerColumn > 0) {
      // In column mode the position is a column: top index 30 with 10 rows per column is position
      // 3.
      int needed = n > 0 ? (n - 1) / FRowsPerColumn + 1 : 0;
      int page = std::min(static_cast<int>(FColumns), n - 1);
      FHorz->SetPageSize(0);
      FHorz->SetParams(FTopIndex / FRowsPerColumn, 0, std::max(0, needed - 1));
      FHorz->SetPageSize(page);
      FHorz->SetLargeChange(static_cast<uint16_t>(std::max(1, page - 1)));
    }
  }
  Invalidate();
}

void TCustomXPListBox::SetHorizontalOffset(int V) {
  // Content 300 wide in a 200-pixel view allows offsets 0..100; column mode always forces 0.
  V = FColumns > 0 ? 0 : std::clamp(V, 0, std::max(0, FContentWidth - FVisibleWidth));
  if (V == FHorzOffset) return;
  FHorzOffset = V;
  MoveScrollBars();
}

TRect TCustomXPListBox::RowRect(int Index) const {
  const int in = Inset(), rh = FRowHeight;
  if (FColumns > 0 && FRowsPerColumn > 0) {
    // Index 34 with top 20 and 10 rows per column gives k = 14, so column 1, row 4.
    int k = Index - FTopIndex;
    int x = ColumnWidth * (k / FRowsPerColumn) + in, y = (k % FRowsPerColumn) * rh + in;
    return {x, y, x + ColumnWidth, y + rh};
  }
  // Single-column rows shift left by the scroll offset and span at least the visible width.
  int x = in - FHorzOffset, y = (Index - FTopIndex) * rh + in;
  return {x, y, x + std::max(FContentWidth, FVisibleWidth), y + rh};
}

// ---- painting ---------------------------------------------------------------------------------

void TCustomXPListBox::PaintBackground() {
  HDC dc = Canvas().Handle();
  const TColor bk = IsEnabledChain() ? XPColorWindow : XPColorBtnHighlight;
  const int in = Inset();
  dc->FillRect({in, in, in + FVisibleWidth, in + FVisibleHeight}, bk);
  // With nothing chosen, focus is shown around the first row, but only while that row is at the
  // top.
  if (Focused() && FItemIndex < 0 && FTopIndex == 0) {
    TRect r = RowRect(0);
    r.Right = std::min(r.Right, in + FVisibleWidth);
    dc->DrawFocusRect(r);
  }
}

void TCustomXPListBox::DrawCheckBox(int Index) {
  HDC dc = Canvas().Handle();
  TRect row = RowRect(Index);
  const bool enabled = IsEnabledChain();
  dc->FillRect({row.Left, row.Top, row.Left + GetCheckWidth(), row.Bottom}, enabled ? XPColorWindow : XPColorBtnHighlight);
  TCheckBoxState st = State(Index);
  uint32_t f = DFCS_BUTTONCHECK;
  if (!enabled || st == cbGrayed) f |= DFCS_INACTIVE;
  if (Index == HotItem) f |= DFCS_HOT;
  if (Index == PressedCheckItem) f |= DFCS_PUSHED;
  if (st != cbUnchecked) f |= DFCS_CHECKED;
  // The 13-pixel box is centred vertically, 1 pixel in from the row's left edge; a grayed state
  // draws as checked and inactive.
  int top = row.Top + (row.Height() - 13) / 2;
  TRect box{row.Left + 1, top, row.Left + 14, top + 13};
  dc->DrawFrameControl(box, DFC_BUTTON, f);
}

void TCustomXPListBox::DrawItem(int Index) {
  // DrawItem reaches an owner-draw fixed single-column list only while designing, and then no box
  // is drawn.
  if (UseCheckBoxes && !(FStyle == lbOwnerDrawFixed && FColumns == 0)) DrawCheckBox(Index);
  HDC dc = Canvas().Handle();
  TRect r = RowRect(Index);
  // The text always starts after the box width, even where the box is not drawn.
  r.Left += GetCheckWidth();
  const bool enabled = IsEnabledChain(), sel = Selected(Index);
  TColor bk = enabled ? (sel ? XPColorHighlight : XPColorWindow) : (sel ? XPColorBtnShadow : XPColorBtnHighlight);
  TColor fg = enabled ? (sel ? XPColorHighlightText : Font().Color()) : (sel ? XPColorBtnHighlight : XPColorBtnShadow);
  dc->FillRect(r, bk);
  TRect tr = r;
  tr.Left += 2;
  if (FColumns > 0) tr.Right -= 2;
  DrawXPTextDC(dc, tr, Utf8ToUtf16(ItemText(Index)), Font(), fg, TAlignment::taLeftJustify, TTextLayout::tlCenter,
               xtfNoPrefix, xteNone);
  if (Focused() && Index == FItemIndex) {
    TRect fr = r;
    // The focus frame is cut to the visible width so its right side stays in view on wide rows.
    fr.Right = std::min(fr.Right, fr.Left + FVisibleWidth);
    dc->DrawFocusRect(fr);
  }
}

void TCustomXPListBox::DoDrawItem(int Index) {
  TOwnerDrawState st = 0;
  if (Selected(Index)) st |= odSelected;
  if (!IsEnabledChain()) st |= odDisabled;
  if (Checked(Index)) st |= odChecked;
  if (Index == FItemIndex) st |= odFocused;
  if (Index == HotItem) st |= odHotLight;
  // Without an OnDrawItem handler nothing is drawn for the row.
  if (OnDrawItem) OnDrawItem(this, Index, RowRect(Index), st);
}

void TCustomXPListBox::Paint() {
  HDC dc = Canvas().Handle();
  TRect c = ClientRect();
  if (GetXPLookMode() != 0) {
    dc->FrameRect(c, BorderColor);
  } else {
    dc->DrawEdge(c, EDGE_SUNKEN, BF_RECT);
  }
  PaintBackground();
  const int in = Inset();
  int s = dc->SaveDC();
  dc->IntersectClipRect({in, in, in + FVisibleWidth, in + FVisibleHeight});
  // One extra row covers a partly visible row at the bottom, and indices past the end are skipped:
  // top 5, 10 visible, 12 items gives min(10, 7) + 1 = 8 passes over 5..12, and 12 is skipped.
  const int last = std::min(FVisibleCount, Count() - FTopIndex) + 1;
  for (int k = 0; k < last; ++k) {
    int i = FTopIndex + k;
    if (i < 0 || i >= Count()) continue;
    if (FColumns > 0 || FStyle == lbStandard || IsDesigning()) DrawItem(i);
    else DoDrawItem(i);
  }
  dc->RestoreDC(s);
  // Fills the corner square between the two bars.
  if (FVert->Visible() && FHorz->Visible())
    dc->FillRect({in + FVisibleWidth, in + FVisibleHeight, c.Right - in, c.Bottom - in}, clBtnFace);
}

// ---- keys and mouse ---------------------------------------------------------------------------

void TCustomXPListBox::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_SETTEXT:
      // Setting the text chooses the item with that text; IndexOf gives -1 when none matches.
      SetItemIndex(Items().IndexOf(SetTextParam(M)));
      M.Result = 1;
      return;
    case WM_GETTEXTLENGTH: case WM_GETTEXT:
      M.Result = AnswerGetText(ItemText(ItemIndex()), M);
      return;
    case WM_GETDLGCODE:
      // Arrow and character keys are asked for so the dialog leaves them to the list.
      M.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case CM_MOUSELEAVE:
      TXPCustomControl::WndProc(M);
      HotItem = LastMouseItem = -1;
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TXPCustomControl::WndProc(M);
      RecalcRowHeight();
      return;
    case CM_ENABLEDCHANGED:
      TXPCustomControl::WndProc(M);
      FVert->SetEnabled(Enabled());
      FHorz->SetEnabled(Enabled());
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TXPCustomControl::WndProc(M);
      Invalidate();
      return;
  }
  TXPCustomControl::WndProc(M);
}

void TCustomXPListBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  TXPCustomControl::KeyDown(Key, Shift);
  // The inherited handler may clear Key, and then the list ignores it.
  if (Key != 0) ListKeyDown(Key, Shift);
}

void TCustomXPListBox::KeyPress(char16_t& Key) {
  TXPCustomControl::KeyPress(Key);
  if (Key != 0 && ListKeyPress(Key)) Key = 0;
}

bool TCustomXPListBox::OnCheckBox(int X) const {
  if (!UseCheckBoxes) return false;
  const int in = Inset();
  int x = X - in;
  // In column mode the offset is taken within the column, so every column's box counts: X - inset
  // 205 with columns 100 wide gives 5, inside the box.
  if (FColumns > 0 && ColumnWidth > 0) x %= ColumnWidth;
  else x += FHorzOffset;
  return x >= 0 && x < 15;
}

void TCustomXPListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TXPCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  LeftButtonDown = true;
  if (CanFocus() && !Focused()) SetFocus();
  const int in = Inset();
  const int row = ItemAtPos({X - in, Y - in}, false);
  // A press on a box only marks it; MouseUp toggles it when the button is released on the same
  // box.
  if (OnCheckBox(X) && row >= 0 && row < Count()) {
    PressedCheckItem = row;
    Invalidate();
    return;
  }
  const bool toggle = (Shift & ssCtrl) && !(Shift & ssShift);
  if (row >= 0 && row < Count()) {
    MouseDriven = true;
    SetItemIndex(row);
  }
  // Shift in multi-select keeps the old anchor so the range extends from it.
  if (!FMultiSelect || !(Shift & ssShift)) Anchor = FItemIndex;
  LastFocus = FItemIndex;
  if (FItemIndex < 0) return;
  // Ctrl-click, or any click in simple multi-select, flips the item; single-select just selects
  // it. DragValue is what a following drag applies.
  if (toggle || (FMultiSelect && !ExtendedSelect)) {
    bool v = FMultiSelect ? !Selected(FItemIndex) : true;
    SetSelected(FItemIndex, v);
    DragValue = v;
  } else {
    for (int i = 0; i < Count(); ++i)
      if (i != FItemIndex) SetSelected(i, false);
    SetSelected(FItemIndex, true);
    DragValue = true;
    if (FMultiSelect && (Shift & ssShift))
      for (int i = std::min(Anchor, FItemIndex); i <= std::max(Anchor, FItemIndex); ++i) SetSelected(i, true);
  }
}

void TCustomXPListBox::DragSelectTo(int R) {
  LastMouseItem = R;
  if (R < 0) return;
  // A point past the last item counts as the last item; negative rows change nothing but
  // LastMouseItem.
  R = std::min(R, Count() - 1);
  if (R < 0) return;
  if (R != LastFocus) {
    if (!FMultiSelect) {
      for (int i = 0; i < Count(); ++i) SetSelected(i, i == R);
    } else if (ExtendedSelect) {
      // Flipping from the old focus to R and then setting anchor..R to DragValue shrinks or grows
      // the range. With anchor 2, focus 5, R 3 and DragValue true, items 3 to 5 flip off, then 2
      // and 3 are set on, leaving 2 and 3 selected.
      for (int i = std::min(LastFocus, R); i <= std::max(LastFocus, R); ++i)
        if (i >= 0) SetSelected(i, !Selected(i));
      for (int i = std::min(Anchor, R); i <= std::max(Anchor, R); ++i)
        if (i >= 0) SetSelected(i, DragValue);
    }
  }
  LastFocus = R;
  SetItemIndex(R);
}

void TCustomXPListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TXPCustomControl::MouseMove(Shift, X, Y);
  const int in = Inset();
  int hot = ClientRect().Contains({X, Y}) ? ItemAtPos({X - in, Y - in}, false) : -1;
  if (hot >= Count()) hot = -1;
  if (hot != HotItem) {
    HotItem = hot;
    Invalidate();
  }
  // No drag selection while a box is pressed.
  if (!LeftButtonDown || PressedCheckItem >= 0) return;
  if (Y < in || Y >= in + FVisibleHeight) {
    // The distance beyond the row area chooses the timer interval: 3 pixels above the rows gives
    // 3.
    int d = Y < in ? in - Y : Y - (in + FVisibleHeight) + 1;
    FAutoScroll->SetInterval(AutoScrollInterval(d));
    FAutoScroll->SetEnabled(true);
  } else {
    FAutoScroll->SetEnabled(false);
  }
  DragSelectTo(ItemAtPos({X - in, Y - in}, false));
}

void TCustomXPListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft) {
    LeftButtonDown = false;
    const int pressed = PressedCheckItem;
    PressedCheckItem = -1;
    const int in = Inset();
    if (pressed >= 0 && OnCheckBox(X) && ItemAtPos({X - in, Y - in}, false) == pressed) {
      TCheckBoxState s = State(pressed);
      // Unchecked goes to grayed when AllowGrayed is set, else to checked; grayed goes to checked,
      // and checked goes to unchecked.
      TCheckBoxState n = s == cbUnchecked ? (AllowGrayed ? cbGrayed : cbChecked) : s == cbGrayed ? cbChecked : cbUnchecked;
      SetState(pressed, n);
    }
    FAutoScroll->SetEnabled(false);
  }
  TXPCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomXPListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // One step per 120 units, so deltas under 120 scroll nothing. Ctrl alone moves a page less one
  // row, otherwise 3 rows, or in column mode one column's rows. A delta of 240 at 3 rows moves the
  // top index up by 6.
  int steps = WheelDelta / 120;
  if (steps != 0) {
    int amount = (Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl ? FVisibleCount - 1 : FColumns > 0 ? 1 : 3;
    if (FColumns > 0) amount *= FRowsPerColumn;
    SetTopIndex(FTopIndex - steps * amount);
    TPoint p = ScreenToClient(MousePos);
    const int in = Inset();
    // Rows moved under a still cursor, so the hot item is found again.
    HotItem = LastMouseItem = ItemAtPos({p.X - in, p.Y - in}, false);
  }
  return true;
}

}  // namespace ui
