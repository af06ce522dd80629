// The grid's own in-place editors: a plain classic single-line edit, and a drop-down and a pick
// editor that open a list of items under the cell. Text is UTF-8 outside and UTF-16 inside, so
// nothing passes through a code page.
#include <algorithm>

#include "vcl/Popups.h"
#include "vcl/SysUtils.h"
#include "vcl/TreeList.h"

namespace vcl {

// Single-line editor whose text lives in FText as UTF-16, with FCaret and FAnchor as code-unit
// indices into it; the selection is the range between the two, in either order. All editing goes
// through ReplaceSelection and MoveCaret, and both repaint.
class TdxInplaceTextEdit : public TCustomControl, public TdxInplaceEdit {
 public:
  explicit TdxInplaceTextEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
  }
  std::string ClassName() const override { return "TdxInplaceTreeListTextEdit"; }
  TWinControl* EditControl() override { return this; }
  std::string GetEditText() override { return Utf16ToUtf8(FText); }
  void SetEditText(const std::string& Text) override {
    FText = Utf8ToUtf16(Text);
    // Caret and anchor both go to the end, so new text starts with nothing selected and the caret
    // after the last character.
    FCaret = FAnchor = static_cast<int>(FText.size());
    Invalidate();
  }
  void SelectAllText() override {
    FAnchor = 0;
    FCaret = static_cast<int>(FText.size());
    Invalidate();
  }
  // The anchor may lie after the caret when selecting leftwards, so the bounds are ordered here
  // rather than read from the fields.
  int SelStart() const { return std::min(FAnchor, FCaret); }
  int SelEnd() const { return std::max(FAnchor, FCaret); }

 protected:
  // Hooks for subclasses: ButtonWidth reserves pixels at the right edge that text painting and
  // caret clicks leave alone, and DropDownKey gets each key before the grid does.
  virtual int ButtonWidth() const { return 0; }
  virtual bool DropDownKey(uint16_t& Key, TShiftState Shift) { return false; }
  // Case conversion round-trips through UTF-8 to reuse UpperCase and LowerCase. The length limit
  // counts the text that stays after the selection is removed, e.g. limit 10, 8 characters with 2
  // selected: room = 10 - (8 - 2) = 4, so a 6-character paste is cut to 4. With no room left the
  // call returns early and even the selection stays.
  void ReplaceSelection(const std::u16string& S) {
    std::u16string ins = S;
    if (EditCharCase == TdxCharCase::ecUpperCase) ins = Utf8ToUtf16(UpperCase(Utf16ToUtf8(ins)));
    else if (EditCharCase == TdxCharCase::ecLowerCase) ins = Utf8ToUtf16(LowerCase(Utf16ToUtf8(ins)));
    int a = SelStart(), b = SelEnd();
    if (EditMaxLength > 0) {
      int room = EditMaxLength - (static_cast<int>(FText.size()) - (b - a));
      if (room <= 0) return;
      if (static_cast<int>(ins.size()) > room) ins.resize(static_cast<size_t>(room));
    }
    FText.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), ins);
    // The caret lands just after the inserted text, with the selection collapsed.
    FCaret = FAnchor = a + static_cast<int>(ins.size());
    Invalidate();
  }
  void MoveCaret(int P, bool Extend) {
    // Clamping keeps the caret within 0..size; without Extend the anchor follows, which drops any
    // selection.
    FCaret = std::clamp(P, 0, static_cast<int>(FText.size()));
    if (!Extend) FAnchor = FCaret;
    Invalidate();
  }
  void WndProc(TMessage& M) override {
    switch (M.Msg) {
      case WM_GETDLGCODE:
        // Enter, Escape, Tab and the arrows belong to the editor and the grid, never to the form.
        M.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        return;
      // The base handler runs first, then the grid is told, with the message's LParam handed over
      // as a control pointer.
      case WM_KILLFOCUS:
        TCustomControl::WndProc(M);
        if (Grid) Grid->EditorFocusLost(reinterpret_cast<TWinControl*>(M.LParam));
        return;
    }
    TCustomControl::WndProc(M);
  }
  // Each key passes through stages in order: the base handler, the drop-down hook, the grid's
  // EditorKey, then local editing. Any stage stops the rest by setting Key to 0.
  void KeyDown(uint16_t& Key, TShiftState Shift) override {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    if (DropDownKey(Key, Shift) || Key == 0) return;
    if (Grid) {
      Grid->EditorKey(Key, Shift);
      if (Key == 0) return;
    }
    bool ext = (Shift & ssShift) != 0;
    switch (Key) {
      case VK_LEFT: MoveCaret(FCaret - 1, ext); break;
      case VK_RIGHT: MoveCaret(FCaret + 1, ext); break;
      case VK_HOME: MoveCaret(0, ext); break;
      case VK_END: MoveCaret(static_cast<int>(FText.size()), ext); break;
      case VK_DELETE:
        // With nothing selected the caret moves one right so the selection covers the next
        // character; at the end of the text min keeps it empty and nothing is removed.
        if (SelStart() == SelEnd()) FCaret = std::min(FCaret + 1, static_cast<int>(FText.size()));
        ReplaceSelection(u"");
        break;
      default:
        if (Shift & ssCtrl) {
          if (Key == 'A') SelectAllText();
          else if (Key == 'C' && SelEnd() > SelStart())
            Clipboard().SetAsText(Utf16ToUtf8(FText.substr(SelStart(), SelEnd() - SelStart())));
          else if (Key == 'X' && SelEnd() > SelStart()) {
            Clipboard().SetAsText(Utf16ToUtf8(FText.substr(SelStart(), SelEnd() - SelStart())));
            ReplaceSelection(u"");
          } else if (Key == 'V') {
            std::u16string t = Utf8ToUtf16(Clipboard().AsText());
            // Line breaks are stripped from pasted text so the value stays on one line.
            t.erase(std::remove_if(t.begin(), t.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }), t.end());
            ReplaceSelection(t);
          }
        }
        break;
    }
  }
  void KeyPress(char16_t& Key) override {
    TCustomControl::KeyPress(Key);
    if (Key == 0) return;
    // Backspace (8) with nothing selected pulls the anchor one left so the previous character is
    // removed; other codes below 32 and DEL (127) are ignored.
    if (Key == 8) {
      if (SelStart() == SelEnd()) FAnchor = std::max(0, FCaret - 1);
      ReplaceSelection(u"");
    } else if (Key >= 32 && Key != 127) {
      ReplaceSelection(std::u16string(1, Key));
    }
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    if (CanFocus() && !Focused()) SetFocus();
    // Clicks on the button area do not move the caret; Shift extends the selection to the clicked
    // character.
    if (Button == TMouseButton::mbLeft && X < Width() - ButtonWidth()) MoveCaret(CharAt(X), (Shift & ssShift) != 0);
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  // Returns the insertion index nearest X from the cumulative extents. A character is passed once
  // X is beyond its midpoint, and the 2 matches Paint's left inset. E.g. extents 6, 12, 18 and X =
  // 12: x = 10, midpoints 3, 9 and 15, so the result is 2.
  int CharAt(int X) {
    // A 1x1 device context is made here only to measure text.
    TDC dc(1, 1);
    dc.SelectFont(Font().Data());
    std::vector<int> ext = dc.GetTextExtentExPoint(FText);
    int x = X - 2;
    for (size_t i = 0; i < ext.size(); ++i) {
      int prev = i ? ext[i - 1] : 0;
      if (x < (prev + ext[i]) / 2) return static_cast<int>(i);
    }
    return static_cast<int>(FText.size());
  }
  // The text is drawn twice: once in the font colour, then again clipped to the selection in
  // highlight colours, so selected characters change colour without splitting the string.
  void Paint() override {
    TDC* dc = Canvas().Handle();
    TRect r = GetClientRect();
    r.Right -= ButtonWidth();
    dc->FillRect(r, clWindow);
    dc->FrameRect(r, clWindowFrame);
    dc->SelectFont(Font().Data());
    dc->SetBkMode(TRANSPARENT);
    TRect tr = r;
    InflateRect(tr, -2, 0);
    int s = dc->SaveDC();
    dc->IntersectClipRect(tr);
    std::vector<int> ext = dc->GetTextExtentExPoint(FText);
    // Maps an index to an x position from the extent of the character before it; 0 and
    // out-of-range indices give the left edge.
    auto xAt = [&](int i) { return tr.Left + (i > 0 && i <= static_cast<int>(ext.size()) ? ext[static_cast<size_t>(i - 1)] : 0); };
    if (SelEnd() > SelStart() && Focused())
      dc->FillRect({xAt(SelStart()), tr.Top + 1, xAt(SelEnd()), tr.Bottom - 1}, clHighlight);
    dc->SetTextColor(Font().Color());
    dc->DrawText(FText, tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    if (SelEnd() > SelStart() && Focused()) {
      TRect sr{xAt(SelStart()), tr.Top, xAt(SelEnd()), tr.Bottom};
      int s2 = dc->SaveDC();
      dc->IntersectClipRect(sr);
      dc->FillRect(sr, clHighlight);
      dc->SetTextColor(clHighlightText);
      dc->DrawText(FText, tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
      dc->RestoreDC(s2);
    }
    // The caret is a 1-pixel bar drawn only while the control has focus.
    if (Focused()) dc->FillRect({xAt(FCaret), tr.Top + 2, xAt(FCaret) + 1, tr.Bottom - 2}, clWindowText);
    dc->RestoreDC(s);
  }
  std::u16string FText;
  int FCaret = 0, FAnchor = 0;
};

class TdxInplaceDropDownEdit;

// The list under a drop-down editor.
class TdxDropDownList : public TPopupWindow {
 public:
  TdxDropDownList(TdxInplaceDropDownEdit* Edit) : TPopupWindow(nullptr), FEdit(Edit) { FColor = clWindow; }
  // Highlighted item index; -1 means no item is highlighted.
  int Index = -1;
  int RowH = 16;
  // Index of the first item shown in the list.
  int Top = 0;
 protected:
  void PaintWindow(HDC DC) override;
  void WndProc(TMessage& M) override;
  TdxInplaceDropDownEdit* FEdit;
};

class TdxInplaceDropDownEdit : public TdxInplaceTextEdit {
 public:
  using TdxInplaceTextEdit::TdxInplaceTextEdit;
  // The editor owns its list, which is created with no owner.
  ~TdxInplaceDropDownEdit() override { delete FList; }
  std::string ClassName() const override { return "TdxInplaceTreeListDropDownEdit"; }
  TStringList Items;
  int DropDownRows = 7;
  // False until the list has been created once.
  bool DroppedDown() const override { return FList && FList->Showing(); }
  // Accepting copies the highlighted item into the text and selects it all; an out-of-range Index
  // just closes. The repaint restores the unpressed button.
  void CloseDropDown(bool Accept) override {
    if (!DroppedDown()) return;
    if (Accept && FList->Index >= 0 && FList->Index < Items.Count()) {
      SetEditText(Items[FList->Index]);
      SelectAllText();
    }
    FList->HidePopup();
    if (MouseCapture()) SetMouseCapture(false);
    Invalidate();
  }
  // The list is created on first use. Row count is between 1 and DropDownRows even with no items.
  // Top makes the current item the last visible row, e.g. 7 rows and Index 10 give Top 4, showing
  // items 4..10. Text not in the list gives Index -1 and Top 0.
  void DropDown() {
    if (!FList) FList = new TdxDropDownList(this);
    FList->Font().Assign(&Font());
    FList->RowH = std::max(14, Height() - 2);
    int rows = std::max(1, std::min(DropDownRows, Items.Count()));
    FList->Index = Items.IndexOf(GetEditText());
    FList->Top = std::max(0, FList->Index - rows + 1);
    TPoint p = ClientToScreen({0, Height()});
    // The list sits under the editor in screen coordinates, at least 80 pixels wide, with 2 pixels
    // for its frame.
    FList->ShowAt({p.X, p.Y, p.X + std::max(Width(), 80), p.Y + rows * FList->RowH + 2});
  }
  const TdxDropDownList* List() const { return FList; }

 protected:
  int ButtonWidth() const override { return 16; }
  // Alt+Down and F4 toggle the list, and closing this way accepts. While closed, Ctrl+Up/Down step
  // through the items; text not in the list gives -1, so Down goes to item 0 and Up clamps to 0.
  bool DropDownKey(uint16_t& Key, TShiftState Shift) override {
    if ((Key == VK_DOWN && (Shift & ssAlt)) || Key == VK_F4) {
      if (DroppedDown()) CloseDropDown(true);
      else DropDown();
      Key = 0;
      return true;
    }
    if (!DroppedDown()) {
      if ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssCtrl) && Items.Count() > 0) {
        // Steps through the items without opening the list.
        int i = Items.IndexOf(GetEditText());
        i = std::clamp(i + (Key == VK_DOWN ? 1 : -1), 0, Items.Count() - 1);
        SetEditText(Items[i]);
        SelectAllText();
        Key = 0;
        return true;
      }
      return false;
    }
    switch (Key) {
      case VK_UP: case VK_DOWN:
        // std::max(0, ...) keeps the upper bound from falling below the lower one when there are
        // no items.
        FList->Index = std::clamp(FList->Index + (Key == VK_DOWN ? 1 : -1), 0, std::max(0, Items.Count() - 1));
        FList->Invalidate();
        Key = 0;
        return true;
      case VK_RETURN: CloseDropDown(true); Key = 0; return true;
      case VK_ESCAPE: CloseDropDown(false); Key = 0; return true;
    }
    return false;
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // A click on the button toggles the list, and closing this way discards the highlight.
    if (Button == TMouseButton::mbLeft && X >= Width() - ButtonWidth()) {
      if (CanFocus() && !Focused()) SetFocus();
      if (DroppedDown()) CloseDropDown(false);
      else DropDown();
      return;
    }
    TdxInplaceTextEdit::MouseDown(Button, Shift, X, Y);
  }
  void Paint() override {
    TdxInplaceTextEdit::Paint();
    TDC* dc = Canvas().Handle();
    TRect b{Width() - ButtonWidth(), 0, Width(), Height()};
    dc->DrawFrameControl(b, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (DroppedDown() ? uint32_t(DFCS_PUSHED) : 0u));
  }
  void WndProc(TMessage& M) override {
    // Losing focus closes the list without accepting before the grid learns of the focus loss.
    if (M.Msg == WM_KILLFOCUS && DroppedDown()) CloseDropDown(false);
    TdxInplaceTextEdit::WndProc(M);
  }
  friend class TdxDropDownList;
  TdxDropDownList* FList = nullptr;
};

void TdxDropDownList::PaintWindow(HDC DC) {
  TRect r = GetClientRect();
  DC->FillRect(r, clWindow);
  DC->FrameRect(r, clWindowFrame);
  DC->SelectFont(Font().Data());
  DC->SetBkMode(TRANSPARENT);
  // Only rows that fit fully inside the 1-pixel frame are drawn, starting at item Top.
  int rows = (r.Height() - 2) / RowH;
  for (int i = 0; i < rows && Top + i < FEdit->Items.Count(); ++i) {
    TRect row{1, 1 + i * RowH, r.Right - 1, 1 + (i + 1) * RowH};
    bool sel = Top + i == Index;
    if (sel) DC->FillRect(row, clHighlight);
    DC->SetTextColor(sel ? clHighlightText : clWindowText);
    TRect t = row;
    InflateRect(t, -2, 0);
    DC->DrawText(FEdit->Items[Top + i], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

// Every left-button press and release is handled here. A release inside picks the row under the
// pointer, e.g. RowH 16 and Y 40 give Top + 2. A row past the last item fails CloseDropDown's
// range check, so the list closes without changing the text. A press outside cancels.
void TdxDropDownList::WndProc(TMessage& M) {
  if (M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONUP) {
    TPoint p = LParamToPoint(M.LParam);
    if (GetClientRect().Contains(p)) {
      if (M.Msg == WM_LBUTTONUP) {
        Index = Top + (p.Y - 1) / RowH;
        FEdit->CloseDropDown(true);
      }
    } else if (M.Msg == WM_LBUTTONDOWN) {
      FEdit->CloseDropDown(false);
    }
    return;
  }
  TPopupWindow::WndProc(M);
}

class TdxInplacePickEdit : public TdxInplaceDropDownEdit {
 public:
  using TdxInplaceDropDownEdit::TdxInplaceDropDownEdit;
  std::string ClassName() const override { return "TdxInplaceTreeListPickEdit"; }
  // Only pick columns supply items, case sensitivity, sorting and row count. Other columns keep
  // the base setup.
  void SetupFromColumn(TdxTreeListColumn& Column) override {
    TdxInplaceDropDownEdit::SetupFromColumn(Column);
    if (auto* p = dynamic_cast<TdxTreeListPickColumn*>(&Column)) {
      Items.Assign(&p->Items);
      Items.SetCaseSensitive(p->CaseSensitive);
      if (p->ItemsSorted) Items.Sort();
      DropDownRows = p->DropDownRows;
    }
  }
};

// Editors are made without an owner and take the grid's font. A kind not listed returns nullptr.
TdxInplaceEdit* CreateOwnEditor(TdxTreeList& Grid, TdxTreeListColumn& Column) {
  TdxInplaceEdit* e = nullptr;
  switch (Column.EditorKind()) {
    case TdxEditorKind::ekText: e = new TdxInplaceTextEdit(nullptr); break;
    case TdxEditorKind::ekDropDown: {
      auto* d = new TdxInplaceDropDownEdit(nullptr);
      // Only drop-down columns pass on DropDownRows here; a pick editor reads its own in
      // SetupFromColumn.
      if (auto* dc = dynamic_cast<TdxTreeListDropDownColumn*>(&Column)) d->DropDownRows = dc->DropDownRows;
      e = d;
      break;
    }
    case TdxEditorKind::ekPick: e = new TdxInplacePickEdit(nullptr); break;
  }
  if (auto* c = dynamic_cast<TControl*>(e)) c->SetFont(Grid.Font());
  return e;
}

}  // namespace vcl
