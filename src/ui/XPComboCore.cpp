/*
 * The combo logic shared by the controls: it keeps the edit text and the list's chosen item in
 * step, runs type-ahead search, handles the keys and wheel of the closed and of the open combo,
 * and drives the dropdown state. It reaches the control only through hooks: ComboList, ShowPopup,
 * HidePopup, DropDown, CloseUp, DoSelect, FocusCombo and the edit calls. Text changes made on the
 * way are wrapped in LockChange and UnlockChange, and then reported once with NotifyChange. Index
 * changes made on the list's behalf raise the list's ClickLock, and SetItemIndex reports a
 * selection only when no such lock is held.
 */
#include "XPComboCore.h"

#include <algorithm>

#include "vcl/Messages.h"

namespace ui {

using vcl::Utf16ToUtf8;
using vcl::Utf8ToUtf16;

void TXPComboCore::SetListIndexQuietly(int Index) {
  TXPListCore& list = ComboList();
  // The list's ClickLock is raised around the change.
  ++list.ClickLock;
  list.SetItemIndex(Index);
  --list.ClickLock;
}

void TXPComboCore::SetItemIndex(int Value) {
  TXPListCore& list = ComboList();
  const int old = list.ItemIndex();
  SetListIndexQuietly(Value);
  // ListClicked runs only for a real change to an existing item with no outer ClickLock held, as
  // PopupHover holds one. The edit then shows the text of whatever index the list ended on.
  if (list.ItemIndex() != old && list.ItemIndex() >= 0 && list.ClickLock == 0) ListClicked();
  SetEditText(list.ItemText(list.ItemIndex()));
}

void TXPComboCore::ListClicked() {
  TXPListCore& list = ComboList();
  LockChange();
  // The text is set with change reports locked, so listeners get exactly one NotifyChange,
  // followed by DoSelect.
  SetWideText(Utf8ToUtf16(list.ItemText(list.ItemIndex())));
  UnlockChange();
  NotifyChange();
  DoSelect();
}

void TXPComboCore::ListFirstItemChosen() {
  TXPListCore& list = ComboList();
  LockChange();
  SetComboText(list.ItemText(list.ItemIndex()));
  UnlockChange();
}

void TXPComboCore::SetComboText(const std::string& Value) {
  // The drop-down list style accepts text only through an item: an unknown text gives index -1.
  if (FStyle == csDropDownList) {
    SetItemIndex(ComboList().Items().IndexOf(Value));
    return;
  }
  SetEditText(Value);
}

void TXPComboCore::SetStyle(TXPComboBoxStyle Value) {
  // csSimple is treated as csDropDown.
  if (Value == csSimple) Value = csDropDown;
  if (Value == FStyle) return;
  FStyle = Value;
  StyleChanged();
  // On a switch to a list style, the text survives only if it matches an item; otherwise it is
  // cleared.
  if (FStyle != csDropDown) {
    SetItemIndex(ComboList().Items().IndexOf(GetText()));
    if (ComboList().ItemIndex() < 0) SetEditText("");
  }
  RepaintEdit();
}

void TXPComboCore::Clear() {
  TXPEditCore::Clear();
  ComboList().Items().Clear();
}

void TXPComboCore::PasteFromClipboard() {
  // Pasting clears the chosen item first, so the pasted text is not tied to an item.
  SetItemIndex(-1);
  TXPEditCore::PasteFromClipboard();
}

void TXPComboCore::SetCaretPos(int Position) { TXPEditCore::SetCaretPos(IsListStyle() ? 0 : Position); }

void TXPComboCore::SelectAll() {
  if (!IsListStyle()) TXPEditCore::SelectAll();
}

void TXPComboCore::SelectAllDropDown() {
  if (FStyle == csDropDown) TXPEditCore::SelectAll();
}

// ---- type-ahead -------------------------------------------------------------------------------

bool TXPComboCore::SelectByPrefix(const WideString& Text) {
  TXPListCore& list = ComboList();
  // An empty search clears the chosen item, reports the change and counts as no match.
  if (Text.empty()) {
    SetItemIndex(-1);
    NotifyChange();
    return false;
  }
  int start = list.ItemIndex();
  // The search starts at -1 instead of 0 when item 0 is chosen but the shown text is not item 0's.
  if (start == 0 && list.Count() > 0 && FContent != Utf8ToUtf16(list.ItemText(0))) start = -1;
  const int index = list.FindItemByPrefix(Utf16ToUtf8(Text), false, start);
  if (index < 0) return false;
  const bool changed = index != list.ItemIndex();
  SetItemIndex(index);
  if (FStyle == csDropDown) {
    const WideString item = Utf8ToUtf16(list.ItemText(index));
    WideString t = Text;
    // The rest of the item follows what was typed. For example, "ap" and "Apple" give "apple". The
    // anchor is set to 5 and the selection end to 2, so the completed part is selected and the
    // caret stays after the typed letters.
    if (item.size() > Text.size()) t += item.substr(Text.size());
    SetWideText(t);
    const int len = static_cast<int>(Text.size());
    FAnchor = DisplayLength();
    FSelEnd = std::min(len, DisplayLength());
    MoveCaret(FSelEnd);
    RepaintEdit();
  } else {
    SetItemIndex(index);
    FSearchText = Text;
  }
  // Click events fire only when the match chose a different item; a list style also opens the
  // list.
  if (changed) {
    DoClick();
    if (IsListStyle()) ButtonClick();
  }
  return true;
}

void TXPComboCore::ComboKeyPress(char16_t& Key) {
  if (ReadOnly()) return;
  if (!AutoComplete) {
    EditKeyPress(Key);
    return;
  }
  // The edit's key press runs (OnKeyPress) without editing.
  LockKeys();
  EditKeyPress(Key);
  UnlockKeys();
  if (Key == 0) return;
  if (FStyle == csDropDown) {
    // The drop-down style searches from its current text. The list styles restart the search when
    // AutoCompleteDelay ticks have passed since the last key; the unsigned subtraction also holds
    // across a tick wrap.
    FSearchText = FContent;
  } else {
    const uint32_t now = ComboTickCount();
    if (now - FLastKeyTime >= AutoCompleteDelay) FSearchText.clear();
    FLastKeyTime = now;
  }
  // When the selection does not reach the end of the text, editable styles type normally and do no
  // search.
  if (FStyle != csDropDownList && GetSelStart() + GetSelLength() < DisplayLength()) {
    HandleChar(Key);
    return;
  }
  // Backspace has three cases. A selection is deleted. In the drop-down style, the character left
  // of the caret is removed. Otherwise the search text is shortened.
  if (Key == 8) {
    if (GetSelLength() > 0) {
      const int s = GetSelStart();
      WideString t = FContent;
      t.erase(static_cast<size_t>(s), static_cast<size_t>(GetSelLength()));
      LockChange();
      SetListIndexQuietly(-1);
      SetWideText(t);
      UnlockChange();
      FAnchor = FSelEnd = s;
      MoveCaret(s);
      NotifyChange();
    } else if (FStyle == csDropDown && !FContent.empty()) {
      int cut = CharLeft(FCaret);
      WideString t = FContent.substr(0, static_cast<size_t>(cut)) + FContent.substr(static_cast<size_t>(FCaret));
      LockChange();
      SetListIndexQuietly(-1);
      SetWideText(t);
      FAnchor = FSelEnd = cut;
      MoveCaret(cut);
      FSearchText = FContent;
      UnlockChange();
      NotifyChange();
    } else if (!FSearchText.empty()) {
      // A surrogate pair is removed whole. For example, "a" plus a pair has size 3; n = 2 lands on
      // the low half and drops to 1, which leaves "a".
      size_t n = FSearchText.size() - 1;
      if (n > 0 && FSearchText[n] >= 0xDC00 && FSearchText[n] <= 0xDFFF && FSearchText[n - 1] >= 0xD800 &&
          FSearchText[n - 1] <= 0xDBFF)
        --n;
      FSearchText.resize(n);
    }
    Key = 0;
    return;
  }
  if (Key == vcl::VK_TAB) {
    if (AutoDropDown && FDroppedDown) SetDroppedDown(false);
    return;
  }
  if (Key == vcl::VK_ESCAPE) return;
  if (Key < 32) return;  // other control characters are no part of a search
  // With AutoDropDown, the first printable key opens the list.
  if (AutoDropDown && !FDroppedDown) ButtonClick();
  // A pair typed as two characters is searched whole.
  WideString typed;
  // A high surrogate is held back and eaten until its low half arrives; a low half with nothing
  // pending is dropped.
  if (Key >= 0xD800 && Key <= 0xDBFF) {
    FPendingHighKey = Key;
    Key = 0;
    return;
  }
  if (Key >= 0xDC00 && Key <= 0xDFFF) {
    if (FPendingHighKey == 0) { Key = 0; return; }
    typed = WideString{FPendingHighKey, Key};
    FPendingHighKey = 0;
  } else {
    typed = WideString(1, Key);
  }
  // With a selection, only the search text before the selection start is kept. For example, search
  // "apple" with the selection starting at 2 gives "ap" plus the typed character.
  WideString search = GetSelLength() > 0
                          ? FSearchText.substr(0, std::min<size_t>(static_cast<size_t>(GetSelStart()), FSearchText.size())) + typed
                          : FSearchText + typed;
  if (SelectByPrefix(search)) {
    Key = 0;
    return;
  }
  // With no match, editable styles insert the character; the drop-down list style ignores it.
  if (FStyle != csDropDownList) {
    if (typed.size() == 2) InsertText(typed);
    else HandleChar(Key);
  }
  Key = 0;
}

// ---- keys of the closed combo ---------------------------------------------------------------------

void TXPComboCore::ComboKeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace vcl;
  const uint32_t mods = Shift & (ssShift | ssAlt | ssCtrl);
  // When read-only, only the caret keys of the drop-down style reach the edit; every key is eaten.
  if (ReadOnly()) {
    if (FStyle == csDropDown &&
        (Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_INSERT))
      EditKeyDown(Key, Shift);
    Key = 0;
    return;
  }
  TXPListCore& list = ComboList();
  const bool alt = (mods & ssAlt) != 0;
  if (FStyle == csDropDown) {
    EditKeyDown(Key, Shift);
    // Ctrl+Enter alone presses the second button.
    if (Key == VK_RETURN && mods == ssCtrl) {
      ClickButton();
      Key = 0;
      return;
    }
    if ((Key == VK_UP || Key == VK_DOWN) && alt) {
      ButtonClick();
    } else if (Key == VK_UP) {
      // Up with no item chosen goes to 0, and at item 0 it stays there.
      SetItemIndex(list.ItemIndex() < 0 ? 0 : std::max(0, list.ItemIndex() - 1));
      SelectAllDropDown();
    } else if (Key == VK_DOWN) {
      SetItemIndex(list.ItemIndex() + 1);
      SelectAllDropDown();
    }
    return;
  }
  // In the list styles, Alt+Up or Alt+Left opens the list, but of the other pair only Alt+Down
  // does.
  const int idx = list.ItemIndex();
  switch (Key) {
    case VK_END: SetItemIndex(list.Count() - 1); break;
    case VK_HOME: SetItemIndex(0); break;
    case VK_LEFT:
    case VK_UP:
      if (alt) ButtonClick();
      else SetItemIndex(idx < 0 ? 0 : std::max(0, idx - 1));
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (alt && Key == VK_DOWN) ButtonClick();
      else SetItemIndex(idx + 1);
      break;
    default: break;
  }
}

void TXPComboCore::ComboWheel(int Delta) {
  if (Delta == 0) return;
  TXPListCore& list = ComboList();
  const int idx = list.ItemIndex();
  // A positive delta, a turn away from the user, moves to the previous item.
  if (Delta > 0) SetItemIndex(idx < 0 ? 0 : std::max(0, idx - 1));
  else SetItemIndex(idx + 1);
  SelectAllDropDown();
}

// ---- popup ------------------------------------------------------------------------------------

void TXPComboCore::ButtonClick() {
  if (IsComboLoading() || ReadOnly()) return;
  // After a press on the combo closed the list, the click that follows is turned into a skipped
  // drop, so the list does not reopen.
  if (FClosedByPress) {
    FClosedByPress = false;
    FSkipNextDrop = true;
  }
  SetDroppedDown(true);
}

void TXPComboCore::SetDroppedDown(bool Value) {
  HotChangedHook(false);
  // The skip is used up by the first call after it is set.
  if (FSkipNextDrop) {
    FSkipNextDrop = false;
    Value = false;
  }
  if (Value == FDroppedDown) return;
  FDroppedDown = Value;
  if (Value) {
    // The order is: the DropDown event, focus, showing the popup, and then choosing the item that
    // matches the current text.
    DropDown();
    FocusCombo();
    ShowPopup();
    // The list takes the combo's text, which may choose another item (and tell the combo).
    TXPListCore& list = ComboList();
    list.ClickWhenUnchanged = false;
    list.SetItemIndex(list.Items().IndexOf(GetText()));
  } else {
    ClosePopup(false);
    FocusCombo();
  }
  RepaintEdit();
  // CloseUp fires after the repaint, and only when the list ended up closed.
  if (!FDroppedDown) CloseUp();
}

void TXPComboCore::ClosePopup(bool Accept) {
  HidePopup();
  SetDroppedDown(false);
  TXPListCore& list = ComboList();
  if (Accept) {
    if (list.ItemIndex() >= 0) {
      SetWideText(Utf8ToUtf16(list.ItemText(list.ItemIndex())));
      if (FStyle == csDropDown) TXPEditCore::SelectAll();
    }
  } else {
    LockChange();
    list.ClickWhenUnchanged = false;
    list.SetItemIndex(list.Items().IndexOf(GetText()));
    UnlockChange();
  }
}

bool TXPComboCore::PopupKeyDown(uint16_t Key, uint32_t Shift) {
  using namespace vcl;
  if (!FDroppedDown) return false;
  const uint32_t mods = Shift & (ssShift | ssAlt | ssCtrl);
  // Alt+Up or Alt+Down, with no other modifier, closes the list and accepts.
  if ((Key == VK_UP || Key == VK_DOWN) && mods == ssAlt) {
    ClosePopup(true);
    return true;
  }
  switch (Key) {
    case VK_RETURN:
    case VK_ESCAPE:
      // Enter accepts and Esc cancels, but only without modifiers; with modifiers the key is still
      // eaten.
      if (mods == 0) ClosePopup(Key == VK_RETURN);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN: {
      TXPListCore& list = ComboList();
      list.ClickWhenUnchanged = false;
      list.ListKeyDown(Key, Shift);
      return true;
    }
    // Other keys return false, so KeyDown goes on to OnKeyDown and ComboKeyDown.
    default: return false;
  }
}

void TXPComboCore::PressOutsidePopup(bool OnCombo) {
  if (!FDroppedDown) return;
  ClosePopup(false);
  // Remembers whether the press hit the combo, for ButtonClick's skip; any skip still pending is
  // cancelled.
  FClosedByPress = OnCombo;
  FSkipNextDrop = false;
}

void TXPComboCore::PopupHover(int Index) {
  TXPListCore& list = ComboList();
  // Out-of-range rows and the item already chosen are ignored. The row is chosen under ClickLock,
  // so hovering fires no selection.
  if (Index < 0 || Index >= list.Count() || Index == list.ItemIndex()) return;
  ++list.ClickLock;
  list.MouseDriven = true;
  list.SetItemIndex(Index);
  --list.ClickLock;
}

void TXPComboCore::PopupRelease(int Index) {
  TXPListCore& list = ComboList();
  if (Index >= 0 && Index < list.Count()) {
    // A release chooses the row, reports it through ListClicked and then closes the list.
    PopupHover(Index);
    ListClicked();
  }
  ClosePopup(true);
}

}  // namespace ui
