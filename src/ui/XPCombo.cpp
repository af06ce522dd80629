/*
 * A self-drawn combo box, and the list that drops down under it in its own pop-up window. The
 * combo creates the list and deletes it; the list creates its pop-up window and deletes it. While
 * the combo is dropped down, the list holds the mouse capture. Its WndProc turns presses, moves
 * and releases into calls back to the combo: PopupHover, PopupRelease and PressOutsidePopup.
 * Presses outside the window close the combo and are forwarded. On the combo side, keys go to
 * PopupKeyDown while the list is open and to ComboKeyDown otherwise. WM_SETTEXT keeps the list's
 * chosen item in step with the text, and FSetTextLock guards against re-entry.
 */
#include "XPCombo.h"
#include "RT_WindowUtils.h"

#include <algorithm>

namespace ui {

using namespace vcl;

// ---- TXPPopupListBox --------------------------------------------------------------------------

std::string TXPPopupListBox::LoadingItemText(const std::string& S) {
  return vcl::LoadingString(*FCombo, "Items", S);
}

TXPPopupListBox::TXPPopupListBox(TXPCustomComboBox* Combo) : TCustomXPListBox(Combo), FCombo(Combo) {
  // The window has no owner; the destructor deletes it.
  FWindow = new TPopupWindow(nullptr);
  // A placeholder size; Popup sets the real bounds each time it opens.
  FWindow->SetBounds(0, 0, 121, 97);
  SetParent(FWindow);
  SetAlign(TAlign::alClient);
  SetTabStop(false);
  BorderColor = clWindowFrame;
  ClickWhenUnchanged = false;
  // After a scroll bar of the open list was used, the list takes the mouse back.
  auto back = [this](TObject*, TScrollCode code, int&) {
    // Using a scroll bar can take the capture. When a scroll ends while the combo is still open,
    // the capture comes back here, so clicks outside still close the list.
    if (code == scEndScroll && FCombo->DroppedDown()) Application().SetCaptureControl(this);
  };
  FVert->OnScroll = back;
  FHorz->OnScroll = back;
}

TXPPopupListBox::~TXPPopupListBox() {
  // Releases the capture first, so the application keeps no capture pointing at a destroyed
  // control.
  if (Application().CaptureControl() == this) Application().SetCaptureControl(nullptr);
  TPopupWindow* w = FWindow;
  // FWindow is cleared before the delete, so any call reached during teardown sees no window.
  FWindow = nullptr;
  if (w) {
    SetParent(nullptr);
    delete w;
  }
}

void TXPPopupListBox::Click() { FCombo->ListClicked(); }

void TXPPopupListBox::FirstItemChosenByAdd() { FCombo->ListFirstItemChosen(); }

int TXPPopupListBox::RowAt(TPoint P) const {
  // The inset is 2 pixels in look mode 0 and 1 otherwise. For example, with look mode 0, P = (1,
  // 5) lies in the border and gives -1.
  const int in = GetXPLookMode() == 0 ? 2 : 1;
  if (P.X < in || P.X >= in + FVisibleWidth || P.Y < in || P.Y >= in + FVisibleHeight) return -1;
  int r = ItemAtPos({P.X - in, P.Y - in}, false);
  // Positions below the last item give -1, not an out-of-range index.
  return r >= 0 && r < Count() ? r : -1;
}

void TXPPopupListBox::Popup(int X, int Y) {
  const bool look = GetXPLookMode() != 0;
  SetParentFont(false);
  SetFont(FCombo->Font());
  // The hot-track underline of the combo's font is not carried into the list.
  if (FCombo->HotTrack()) Font().SetStyle(Font().Style() & ~fsUnderline);
  RecalcRowHeight();
  int w;
  if (FCombo->AutoDropWidth) {
    w = 0;
    for (int i = 0; i < Count(); ++i) w = std::max(w, FCombo->GetItemWidth(i));
    // A vertical scroll bar will appear when there are more items than DropDownCount rows, so its
    // width is added.
    if (Count() > FCombo->DropDownCount()) w += XPScrollBarSize;
    // Room for the text margins inside the list's border too, so the widest item needs no bar.
    w += std::max(2 * (1 + 2 + (look ? 1 : 0)), 4 + 2 * (look ? 1 : 2));
    w = std::min(w, 400);
    w = std::max(w, FCombo->Width());
  } else {
    w = FCombo->Width();
  }
  // At least one row even with no items, and at most DropDownCount. For example, 0 items give 1
  // row, and 20 items with DropDownCount 8 give 8.
  const int n = std::max(1, std::min(Count(), FCombo->DropDownCount()));
  // The frame is at least the list's own border (a sunken edge of 2 in the classic look), so the
  // last row is not cut and calls for no scroll bar.
  const int frame = std::max(1 + (look ? 1 : 0), look ? 1 : 2);
  int h = 2 * frame + RowHeight() * n;
  // Lay the list out at that size first: a horizontal bar adds its height.
  FWindow->SetBounds(X, Y, w, h);
  if (FHorz->Visible()) h += FHorz->Height();
  TMonitorInfo monitor;
  GetMonitorInfoForPoint({X, Y}, monitor);
  // A zero cbSize means no monitor was found, and the position stays as given. Otherwise the popup
  // is moved left or up to end at the monitor's edge. For example, X = 1800, w = 200 and Right =
  // 1920 give X = 1720.
  if (monitor.cbSize) {
    if (X + w > monitor.rcMonitor.Right) X -= X + w - monitor.rcMonitor.Right;
    if (Y + h > monitor.rcMonitor.Bottom) Y -= Y + h - monitor.rcMonitor.Bottom;
  }
  FWindow->ShowAt(Bounds(X, Y, w, h));
  SetVisible(true);
  if (FItemIndex >= 0) SetTopIndex(FItemIndex);
  // With the capture, every mouse message comes to WndProc below, including presses outside the
  // popup, in this list's client coordinates.
  Application().SetCaptureControl(this);
}

void TXPPopupListBox::ClosePopupWindow() {
  if (Application().CaptureControl() == this) Application().SetCaptureControl(nullptr);
  if (FWindow) FWindow->HidePopup();
}

void TXPPopupListBox::WndProc(TMessage& M) {
  // While closed, the list behaves as a plain list box.
  if (!FCombo->DroppedDown()) {
    TCustomXPListBox::WndProc(M);
    return;
  }
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      TPoint p = LParamToPoint(M.LParam);
      TPoint s = ClientToScreen(p);
      const TRect win = FWindow->BoundsRect();
      if (!win.Contains(s)) {
        const TPoint co = FCombo->ClientToScreen({0, 0});
        // onCombo tells PressOutsidePopup that the press hit the combo itself. The click that
        // follows then does not reopen the list it just closed.
        const bool onCombo = Bounds(co.X, co.Y, FCombo->Width(), FCombo->Height()).Contains(s);
        const TMouseButton b = M.Msg == WM_RBUTTONDOWN ? TMouseButton::mbRight
                               : M.Msg == WM_MBUTTONDOWN ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
        if (b == TMouseButton::mbLeft) FCombo->PressOutsidePopup(onCombo);
        else FCombo->SetDroppedDown(false);
        // The press is re-sent at its screen point to whatever lies there; only the Shift and Ctrl
        // states go with it.
        TPopupWindow::ForwardPress(b, s, static_cast<TShiftState>(M.WParam & MK_SHIFT ? uint32_t{ssShift} : 0u) |
                                             static_cast<TShiftState>(M.WParam & MK_CONTROL ? uint32_t{ssCtrl} : 0u));
        return;
      }
      for (TCustomXPScrollBar* bar : {FVert, FHorz}) {
        if (!bar->Visible() || !bar->BoundsRect().Contains(p)) continue;
        // Any button pressed on a visible bar reaches it as a left press, in the bar's own
        // coordinates.
        bar->Perform(WM_LBUTTONDOWN, M.WParam, PointToLParam({p.X - bar->Left(), p.Y - bar->Top()}));
        return;
      }
      // Right and middle presses on the rows do nothing.
      if (M.Msg != WM_LBUTTONDOWN && M.Msg != WM_LBUTTONDBLCLK) return;
      // Marks the press as begun inside the popup; only such a press lets the matching release
      // choose a row.
      FPressedInside = true;
      FCombo->PopupHover(RowAt(p));
      return;
    }
    case WM_MOUSEMOVE: {
      TPoint p = LParamToPoint(M.LParam);
      int r = RowAt(p);
      if (r >= 0) FCombo->PopupHover(r);
      // HotItem also takes -1, which clears the highlight once the mouse leaves the rows.
      if (r != HotItem) {
        HotItem = r;
        Invalidate();
      }
      return;
    }
    case WM_LBUTTONUP: {
      TPoint p = LParamToPoint(M.LParam);
      TPoint s = ClientToScreen(p);
      const bool inside = FWindow->BoundsRect().Contains(s);
      const bool pressed = FPressedInside;
      // The flag is cleared on every release. So a release that ends a press begun elsewhere, such
      // as the press on the combo's button that opened the list, chooses nothing.
      FPressedInside = false;
      if (!inside) {
        FCombo->PressOutsidePopup(false);
        return;
      }
      int r = RowAt(p);
      if (pressed && r >= 0) FCombo->PopupRelease(r);
      return;
    }
    case WM_CANCELMODE:
      // The application was deactivated: close without accepting.
      FCombo->SetDroppedDown(false);
      return;
  }
  TCustomXPListBox::WndProc(M);
}

// ---- TXPCustomComboBox ------------------------------------------------------------------------

TXPCustomComboBox::TXPCustomComboBox(TComponent* AOwner) : TXPCustomButtonEdit(AOwner) {
  // The combo creates the list here and deletes it in the destructor; its pop-up window goes with
  // it.
  FList = new TXPPopupListBox(this);
  FList->SetVisible(false);
  FButton2 = new TXPEditButton(this);
  FButton2->SetLeft(Width());
  FButton2->SetAlign(TAlign::alRight);
  FButton2->SetParent(this);
  FButton2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
  // Both buttons are as wide as a scroll bar.
  FButton->SetWidth(XPScrollBarSize);
  FButton2->SetWidth(XPScrollBarSize);
  UpdateButtonVisibility();
  FList->SetItemIndex(-1);
  FCaseSensitive = true;
  FList->Items().SetCaseSensitive(false);
}

TXPCustomComboBox::~TXPCustomComboBox() {
  // The popup closes, but handlers of a form being destroyed are not called any more.
  OnChange = OnDropDown = OnCloseUp = OnSelect = nullptr;
  if (FDroppedDown) SetDroppedDown(false);
  TXPPopupListBox* l = FList;
  delete l;  // takes its pop-up window with it
}

void TXPCustomComboBox::SetCaseSensitive(bool V) {
  if (V == FCaseSensitive) return;
  FCaseSensitive = V;
  FList->Items().SetCaseSensitive(V);
}

void TXPCustomComboBox::SetShowButton2(bool V) {
  if (V == FShowButton2) return;
  FShowButton2 = V;
  UpdateButtonVisibility();
  Invalidate();
}

void TXPCustomComboBox::StyleChanged() {
  // Only csOwnerDrawFixed makes the list owner-drawn. Setting the caret again lets the list styles
  // move it to 0 through TXPComboCore::SetCaretPos.
  FList->SetStyle(Style() == csOwnerDrawFixed ? lbOwnerDrawFixed : lbStandard);
  SetCaretPos(FCaret);
}

void TXPCustomComboBox::Button2Click(TObject* Sender) {
  // A handler replaces DoButton2Click; it is not called in addition to it.
  if (OnButton2Click) OnButton2Click(Sender);
  else DoButton2Click();
}

void TXPCustomComboBox::ClickButton() { Button2Click(FButton2); }

TBitmap* TXPCustomComboBox::GetButtonGlyph(TXPEditButton* Button) {
  // The second button shows the ellipsis glyph; any other button shows the combo glyph.
  return Button == FButton2 ? GetEllipsisGlyph() : GetComboGlyph();
}

void TXPCustomComboBox::UpdateButtonVisibility() {
  if (FButton2) {
    // Acts only when the button's visibility really changes.
    bool v = IsButtonVisible(FButton2, FShowButton2);
    if (v != FButton2->Visible()) {
      FButton2->SetLeft(Width());
      FButton2->SetVisible(v);
    }
  }
  TXPCustomButtonEdit::UpdateButtonVisibility();
}

void TXPCustomComboBox::GetButtonRect(TRect& R) {
  TXPCustomButtonEdit::GetButtonRect(R);
  // With the second button shown, the button area covers both buttons, and the edit area below
  // loses that button's width.
  if (FShowButton2 && FButton2) UnionRect(R, R, FButton2->BoundsRect());
}

void TXPCustomComboBox::GetEditRect(TRect& R) {
  TXPCustomButtonEdit::GetEditRect(R);
  if (FShowButton2 && FButton2) R.Right -= FButton2->Width();
}

void TXPCustomComboBox::HotChanged(bool Hot) {
  // Hot changes are ignored while the list is open; SetDroppedDown itself switches the hot state
  // off.
  if (FDroppedDown) return;
  TXPCustomButtonEdit::HotChanged(Hot);
}

void TXPCustomComboBox::Click() {
  TControl::Click();
  // In the list styles, a click anywhere on the combo opens the list, as the button does.
  if (IsListStyle()) ButtonClick();
}

int TXPCustomComboBox::GetItemWidth(int Index) {
  if (Index < 0 || Index >= FList->Count()) return 0;
  std::string s = FList->ItemText(Index);
  if (s.empty()) return 0;
  // The text is measured in UTF-16 with the combo's font selected.
  FMeasureDC->SelectFont(Font().Data());
  return FMeasureDC->GetTextExtentPoint(Utf8ToUtf16(s)).cx;
}

int TXPCustomComboBox::NarrowestWidth() {
  int widest = TextWidth(0, DisplayLength());
  for (int i = 0; i < FList->Count(); ++i) widest = std::max(widest, GetItemWidth(i));
  TRect r;
  GetEditRect(r);
  // The edit rectangle's margins are added. For example, widest 80, Width 120 and an edit
  // rectangle 96 wide give 104.
  return widest + (Width() - r.Width());
}

void TXPCustomComboBox::ShowPopup() {
  // The popup opens at the combo's bottom-left corner, in screen coordinates.
  TPoint p = ClientToScreen({0, Height()});
  FList->Popup(p.X, p.Y);
}

void TXPCustomComboBox::FocusCombo() {
  if (CanFocus() && !Focused() && GetParentForm()) SetFocus();
}

void TXPCustomComboBox::EditKeyPress(char16_t& Key) {
  TXPCustomControl::KeyPress(Key);
  // While ComboKeyPress holds the key lock, only the OnKeyPress handlers run and the text is not
  // edited.
  if (Key != 0 && KeyLock() == 0) HandleChar(Key);
}

void TXPCustomComboBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  // While the list is open, keys that PopupKeyDown handles are eaten before OnKeyDown sees them.
  if (FDroppedDown && PopupKeyDown(Key, Shift)) {
    Key = 0;
    return;
  }
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key != 0) ComboKeyDown(Key, Shift);
}

void TXPCustomComboBox::KeyPress(char16_t& Key) { ComboKeyPress(Key); }

bool TXPCustomComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (ReadOnly()) return TXPCustomButtonEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
  if (FDroppedDown) {
    FList->Perform(WM_MOUSEWHEEL,
                   static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(WheelDelta)) << 16) | (Shift & 0xFFFF)),
                   PointToLParam(MousePos));
    return true;
  }
  ComboWheel(WheelDelta);
  return true;
}

void TXPCustomComboBox::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_SETTEXT: {
      // The message always reports success, even when the text is refused.
      M.Result = 1;
      if (FSetTextLock > 0) return;
      const std::string text = SetTextParam(M);
      // Any text is taken while loading, in the drop-down style, or when it is empty. The list
      // styles take only an item's text: "Blue" with no such item leaves the text as it is.
      if (IsLoading() || Style() == csDropDown || text.empty()) {
        SetEditText(text);
      } else if (ComboList().Items().IndexOf(text) < 0) {
        return;  // the list styles refuse a text that is no item; the text stays
      } else {
        SetEditText(text);
      }
      // Unless changes are locked, the list reselects the item matching the text. FSetTextLock
      // makes any WM_SETTEXT caused by that reselection return at once. The lock is released on an
      // exception too.
      if (ChangeLock() == 0) {
        ++FSetTextLock;
        try {
          ComboList().SetItemIndex(ComboList().Items().IndexOf(GetText()));
        } catch (...) {
          --FSetTextLock;
          throw;
        }
        --FSetTextLock;
      }
      return;
    }
    case WM_GETDLGCODE:
      TXPCustomButtonEdit::WndProc(M);
      // While open, the combo asks for all keys, so the dialog does not take Enter, Esc or Tab for
      // itself.
      if (FDroppedDown) M.Result |= DLGC_WANTALLKEYS;
      return;
    case WM_KILLFOCUS:
      if (FDroppedDown) SetDroppedDown(false);
      TXPCustomButtonEdit::WndProc(M);
      Invalidate();
      return;
    case WM_SETFOCUS:
      TXPCustomButtonEdit::WndProc(M);
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
      if (FDroppedDown) SetDroppedDown(false);
      TXPCustomButtonEdit::WndProc(M);
      // The second button follows the first button's enabled state.
      FButton2->SetEnabled(FButton->Enabled());
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TXPCustomButtonEdit::WndProc(M);
      if (Transparent()) Invalidate();
      return;
  }
  TXPCustomButtonEdit::WndProc(M);
}

void TXPCustomComboBox::DrawText(const TRect& Rect, TColor BackColor, TColor TextColor, TColor SelBackColor,
                                 TColor SelTextColor) {
  // A focused, closed combo in a list style draws its text on the highlight colour with a focus
  // rectangle. The rectangle is 1 pixel outside an area extended 2 pixels down.
  if (IsListStyle() && Focused() && !FDroppedDown) {
    TRect r = Rect;
    r.Bottom += 2;
    HDC dc = Canvas().Handle();
    if (!Transparent()) dc->FillRect(r, XPColorHighlight);
    dc->SelectFont(Font().Data());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(XPColorHighlightText);
    dc->ExtTextOut(r.Left, r.Top, ETO_CLIPPED, &r, FDisplayText);
    TRect f = r;
    InflateRect(f, 1, 1);
    dc->DrawFocusRect(f);
    return;
  }
  TXPCustomButtonEdit::DrawText(Rect, BackColor, TextColor, SelBackColor, SelTextColor);
}

void TXPCustomComboBox::CreateEditCaret() {
  // Only the editable drop-down style has a caret.
  if (Style() == csDropDown) TXPCustomButtonEdit::CreateEditCaret();
}

void TXPCustomComboBox::DestroyEditCaret() {
  if (Style() == csDropDown) TXPCustomButtonEdit::DestroyEditCaret();
}

void TXPCustomComboBox::UpdateCursor() {
  if (Style() == csDropDown) TXPCustomButtonEdit::UpdateCursor();
  else SetCursor(crDefault);
}

void TXPCustomComboBox::DblClick() {
  if (Style() == csDropDown) TXPCustomButtonEdit::DblClick();
}

}  // namespace ui
