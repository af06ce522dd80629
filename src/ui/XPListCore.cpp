/*
 * Item model and keyboard logic of the control set's list boxes, kept apart from painting.
 * TXPListBoxStrings is a string list whose object slot holds one TXPListItem per item, carrying
 * selection, check state and the caller's object. It reports each edit to its TXPListCore, which
 * keeps FItemIndex, FTopIndex, the column layout and selection in step and asks for repaints.
 * During BeginUpdate/EndUpdate most reports are held back, and StringsUpdateEnded restores
 * everything once at the end. ClickLock counts nested operations during which Click must not fire.
 */
#include "XPListCore.h"

#include <algorithm>

#include "rt_StrUtils.h"
#include "vcl/Messages.h"

namespace ui {

using vcl::TObject;

namespace {
// Only A–Z are folded, so other bytes, including UTF-8 sequences, must match exactly.
char AsciiLowerC(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
// Byte length of the last UTF-8 character of S.
size_t LastCharBytes(const std::string& S) {
  if (S.empty()) return 0;
  size_t i = S.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(S[i]) & 0xC0) == 0x80) --i;
  return S.size() - i;
}
}  // namespace

// ---- TXPListItem ------------------------------------------------------------------------------

TXPListItem::TXPListItem(TXPListBoxStrings* AOwner, bool ASelected, TObject* AObject)
    : StdObject(AObject), FOwner(AOwner), FSelected(ASelected) {}

TXPListItem::~TXPListItem() { delete StdObject; }

// Unchanged selection sends no change notice.
void TXPListItem::SetSelected(bool V) {
  if (V == FSelected) return;
  FSelected = V;
  if (FOwner) FOwner->NotifyChange();
}

// ---- TXPListBoxStrings ------------------------------------------------------------------------

TXPListBoxStrings::TXPListBoxStrings(TXPListCore* AList) : FList(AList) {
  // Duplicates are accepted; new lists start unsorted.
  Duplicates = vcl::TDuplicates::dupAccept;
  SetSorted(false);
}

TXPListBoxStrings::~TXPListBoxStrings() {
  for (int i = 0, n = GetCount(); i < n; ++i) {
    auto* rec = static_cast<TXPListItem*>(TStringList::GetObject(i));
    if (rec) {
      // The caller's object is not owned here; clearing it keeps the record's destructor from
      // deleting it.
      rec->StdObject = nullptr;
      delete rec;
    }
  }
}

TXPListItem* TXPListBoxStrings::Item(int Index) {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  auto* rec = static_cast<TXPListItem*>(TStringList::GetObject(Index));
  // An empty slot gets a record on demand, so callers can always write to one.
  if (!rec) {
    rec = new TXPListItem(this, false, nullptr);
    TStringList::PutObject(Index, rec);
  }
  return rec;
}

const TXPListItem* TXPListBoxStrings::Item(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  // The const form never creates a record and returns null for an empty slot.
  return static_cast<const TXPListItem*>(TStringList::GetObject(Index));
}

TObject* TXPListBoxStrings::GetObject(int Index) const {
  const TXPListItem* rec = Item(Index);
  if (Index < 0 || Index >= GetCount()) TStringList::GetObject(Index);  // raises the list's error
  return rec ? rec->StdObject : nullptr;
}

void TXPListBoxStrings::PutObject(int Index, TObject* AObject) {
  if (Index < 0 || Index >= GetCount()) TStringList::GetObject(Index);  // raises the list's error
  // The caller's object lives in the record, not in the string list's slot.
  Item(Index)->StdObject = AObject;
}

void TXPListBoxStrings::InsertItem(int Index, const std::string& S, TObject* AObject) {
  // AddObject reports the add itself, so inserts made inside it stay silent, as do inserts during
  // an update. The chosen item's text is read before insertion shifts the indices.
  const bool notify = !FInAdd && !FUpdating && FList;
  const bool had = FList && FList->ItemIndex() >= 0;
  const std::string chosen = had ? FList->ItemText(FList->ItemIndex()) : std::string();
  TStringList::InsertItem(Index, S, new TXPListItem(this, false, AObject));
  if (notify) FList->StringsInserted(Index, had, chosen);
}

int TXPListBoxStrings::AddObject(const std::string& Item, TObject* AObject) {
  // Translated before a sorted list chooses the item's place.
  const std::string S = FList ? FList->LoadingItemText(Item) : Item;
  if (FUpdating || !FList) return TStringList::AddObject(S, AObject);
  const bool had = FList->ItemIndex() >= 0;
  const std::string chosen = had ? FList->ItemText(FList->ItemIndex()) : std::string();
  // FInAdd silences InsertItem for this add and is cleared even when the add throws.
  FInAdd = true;
  int index;
  try {
    index = TStringList::AddObject(S, AObject);
  } catch (...) {
    FInAdd = false;
    throw;
  }
  FInAdd = false;
  // Reports with the index the item actually landed on, which a sorted list chooses.
  FList->StringsAdded(index, had, chosen);
  return index;
}

void TXPListBoxStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  // Text is translated here; the notice comes from InsertItem.
  TStringList::InsertObject(Index, FList ? FList->LoadingItemText(S) : S, AObject);
}

void TXPListBoxStrings::Put(int Index, const std::string& S) {
  TStringList::Put(Index, FList ? FList->LoadingItemText(S) : S);
  if (!FUpdating && FList) FList->StringsReplaced(Index);
}

void TXPListBoxStrings::Delete(int Index) {
  if (Index < 0 || Index >= GetCount()) {
    TStringList::Delete(Index);  // raises the list's error
    return;
  }
  // The record must be taken before the base Delete drops the slot.
  auto* rec = static_cast<TXPListItem*>(TStringList::GetObject(Index));
  TStringList::Delete(Index);
  if (rec) {
    rec->StdObject = nullptr;
    delete rec;
  }
  if (!FUpdating && FList) FList->StringsDeleted(Index);
}

void TXPListBoxStrings::Clear() {
  // Records are gathered first because the base Clear drops the slots. The notice goes out even
  // during an update; StringsCleared checks for that itself.
  std::vector<TXPListItem*> recs;
  for (int i = 0, n = GetCount(); i < n; ++i) recs.push_back(static_cast<TXPListItem*>(TStringList::GetObject(i)));
  TStringList::Clear();
  for (auto* rec : recs) {
    if (!rec) continue;
    rec->StdObject = nullptr;
    delete rec;
  }
  if (FList) FList->StringsCleared();
}

void TXPListBoxStrings::Exchange(int Index1, int Index2) {
  TStringList::Exchange(Index1, Index2);
  if (!FUpdating && FList) FList->StringsExchanged(Index1, Index2);
}

void TXPListBoxStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  // Moves keep the item's record (check state and selection) with it.
  if (CurIndex < 0 || CurIndex >= GetCount() || NewIndex < 0 || NewIndex >= GetCount()) {
    TStringList::Move(CurIndex, NewIndex);
    return;
  }
  // The update bracket turns the delete and insert into one StringsUpdateEnded.
  BeginUpdate();
  std::string s = Get(CurIndex);
  auto* rec = static_cast<TXPListItem*>(TStringList::GetObject(CurIndex));
  // The slot is emptied first, so the record leaves with the text and is reinserted intact.
  TStringList::PutObject(CurIndex, nullptr);
  TStringList::Delete(CurIndex);
  TStringList::InsertItem(NewIndex, s, rec);
  EndUpdate();
}

void TXPListBoxStrings::SetUpdateState(bool Updating) {
  FUpdating = Updating;
  TStringList::SetUpdateState(Updating);
  // Ending an update lets the list reclamp and repaint once.
  if (!Updating && FList) FList->StringsUpdateEnded();
}

int TXPListBoxStrings::CompareStrings(const std::string& S1, const std::string& S2) const {
  // With alphanumeric sorting, sorted order and searches for sorted insertion follow natural
  // order.
  if (FList && FList->AlphaNumericSorting()) return CompareNatural(S1, S2, false);
  return TStringList::CompareStrings(S1, S2);
}

void TXPListBoxStrings::Changed() {
  TStringList::Changed();
  // Nested updates hold the notice back until the count falls to zero.
  if (UpdateCount() == 0 && FList) FList->StringsChanged();
}

// ---- TXPListCore ------------------------------------------------------------------------------

TXPListCore::TXPListCore() : FItems(new TXPListBoxStrings(this)) {}

TXPListCore::~TXPListCore() {
  TXPListBoxStrings* items = FItems;
  // FItems is nulled before deletion, so ItemText answers empty during the strings' teardown.
  FItems = nullptr;
  delete items;
}

std::string TXPListCore::ItemText(int Index) const {
  if (!FItems || Index < 0 || Index >= FItems->Count()) return {};
  return FItems->Get(Index);
}

bool TXPListCore::Selected(int Index) const {
  // Out-of-range or record-less items read as not selected.
  const TXPListItem* rec = FItems->Item(Index);
  return rec && rec->Selected();
}

void TXPListCore::SetSelected(int Index, bool V) {
  TXPListItem* rec = FItems->Item(Index);
  if (!rec || rec->Selected() == V) return;
  rec->SetSelected(V);
  // In single selection, the repaint is left to SetItemIndex.
  if (FMultiSelect) RepaintRow(Index);
}

TCheckBoxState TXPListCore::State(int Index) const {
  const TXPListItem* rec = FItems->Item(Index);
  return rec ? rec->State : cbUnchecked;
}

void TXPListCore::SetState(int Index, TCheckBoxState V) {
  TXPListItem* rec = FItems->Item(Index);
  if (!rec || rec->State == V) return;
  rec->State = V;
  RepaintRow(Index);
  // ClickCheck fires only when check boxes are shown.
  if (UseCheckBoxes) ClickCheck();
}

void TXPListCore::SetAlphaNumericSorting(bool V) {
  if (V == FAlphaNumericSorting) return;
  FAlphaNumericSorting = V;
  if (FItems->Sorted()) {
    // Switching sorting off and on re-sorts the items with the new comparison.
    FItems->SetSorted(false);
    FItems->SetSorted(true);
  }
  RepaintAll();
}

void TXPListCore::SetMultiSelect(bool V) {
  if (V == FMultiSelect) return;
  FMultiSelect = V;
  // Leaving multi-select keeps only the current item selected.
  if (!V)
    for (int i = 0, n = Count(); i < n; ++i) SetSelected(i, i == FItemIndex);
}

void TXPListCore::SetItemIndex(int Value) {
  const int n = Count();
  // A negative value means no item, except while the left button is down on a non-empty list,
  // where it means the first item. Values past the end take the last item, or -1 on an empty list.
  if (Value < 0) Value = (LeftButtonDown && n > 0) ? 0 : -1;
  if (Value >= n) Value = n - 1;
  const bool changed = Value != FItemIndex;
  if (changed) {
    const int old = FItemIndex;
    FItemIndex = Value;
    if (!FMultiSelect) {
      if (old >= 0 && old < n) SetSelected(old, false);
      if (Value >= 0) SetSelected(Value, true);
    }
    if (Value < 0) {
      RepaintRow(old);
      MoveScrollBars();
    } else if (Value >= FTopIndex && Value <= FTopIndex + FVisibleCount - 1) {
      RepaintRow(old);
      RepaintRow(Value);
      MoveScrollBars();
    } else if (MouseDriven) {
      RepaintFrom(old < 0 ? Value : std::min(old, Value));
    } else if (Value < FTopIndex || FVisibleCount <= 0 || FColumns > 0) {
      SetTopIndex(Value);
    } else {
      SetTopIndex(Value - FVisibleCount + 1);
    }
  }
  // Click fires only when an item is chosen, no lock is held, the change was not mouse-driven, and
  // the index changed (or ClickWhenUnchanged is set).
  if (FItemIndex >= 0 && ClickLock == 0 && !MouseDriven && (changed || ClickWhenUnchanged)) Click();
  // MouseDriven covers a single call.
  MouseDriven = false;
}

void TXPListCore::SetTopIndex(int Value) {
  const int n = Count();
  if (FColumns > 0 && FRowsPerColumn > 0) {
    const int needed = n > 0 ? (n - 1) / FRowsPerColumn + 1 : 0;
    const int hi = std::max(0, needed * FRowsPerColumn - FVisibleCount);
    Value = std::clamp(Value, 0, hi);
    // Example: 25 items, 10 rows per column, 20 visible: 3 columns are needed, the top is at most
    // 10, and 17 becomes 10, the start of a column.
    Value -= Value % FRowsPerColumn;
  } else {
    Value = std::clamp(Value, 0, std::max(0, n - FVisibleCount));
  }
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  MoveScrollBars();
  RepaintAll();
}

void TXPListCore::ClampTopIndex() {
  int t = FTopIndex;
  FTopIndex = -1;  // force the writer to store the clamped value
  SetTopIndex(t);
  // On an empty list the top ends at 0.
  if (FTopIndex < 0) FTopIndex = 0;
}

void TXPListCore::SetPageRows(int Rows) {
  Rows = std::max(Rows, 1);
  if (FColumns > 0) {
    FRowsPerColumn = Rows;
    // A page holds every column: 3 columns of 10 rows show 30 items.
    FVisibleCount = static_cast<int>(FColumns) * Rows;
  } else {
    FRowsPerColumn = 0;
    FVisibleCount = Rows;
  }
  UpdateScrollBars();
}

void TXPListCore::SetColumns(unsigned V) {
  if (V == FColumns) return;
  FColumns = V;
  // Keeps the current rows per column when known, otherwise the current visible count.
  int rows = FColumns > 0 ? (FRowsPerColumn > 0 ? FRowsPerColumn : FVisibleCount)
                          : (FRowsPerColumn > 0 ? FRowsPerColumn : FVisibleCount);
  SetPageRows(rows);
  RepaintAll();
}

// Case-insensitive prefix search that starts after StartIndex and wraps around. With Shorten, a
// miss drops the last UTF-8 character and retries. Example: for "apz" among "apple" and "apricot",
// "apz" misses and "ap" finds the first match after StartIndex.
int TXPListCore::FindItemByPrefix(const std::string& Text, bool Shorten, int StartIndex) const {
  std::string text = Text;
  const int n = Count();
  for (;;) {
    if (!text.empty() && n > 0) {
      std::string lt = text;
      for (auto& c : lt) c = AsciiLowerC(c);
      auto matches = [&](int i) {
        std::string s = FItems->Get(i);
        if (s.size() < lt.size()) return false;
        for (size_t k = 0; k < lt.size(); ++k)
          if (AsciiLowerC(s[k]) != lt[k]) return false;
        return true;
      };
      // Clamping to -1 makes the search begin at item 0.
      int start = std::clamp(StartIndex, -1, n - 1);
      for (int i = start + 1; i < n; ++i)
        if (matches(i)) return i;
      for (int i = 0; i <= start; ++i)
        if (matches(i)) return i;
    }
    if (!Shorten || text.empty()) return -1;
    text.resize(text.size() - LastCharBytes(text));
    if (text.empty()) return -1;
  }
}

int TXPListCore::ItemAtPos(vcl::TPoint P, bool AllowOutside) const {
  // A row height of at least one avoids dividing by zero.
  const int rh = std::max(FRowHeight, 1);
  if (FColumns > 0 && FRowsPerColumn > 0) {
    // Below the last row it answers one past the page.
    if (!AllowOutside && P.Y >= FRowsPerColumn * rh) return FTopIndex + FVisibleCount;
    const int cw = std::max(ColumnWidth, 1);
    // Example: row height 16, 10 rows per column, column width 100, top 0: point (250,40) is
    // column 2, row 2, item 22.
    return (P.X / cw) * FRowsPerColumn + P.Y / rh + FTopIndex;
  }
  if (P.Y < 0 && !AllowOutside) return FTopIndex - 1;
  const int row = P.Y / rh;
  // Outside the list it answers -1 past the visible rows or past the last item, and the top minus
  // one above the first row.
  if (!AllowOutside && row >= std::min(FVisibleCount + 1, Count() - FTopIndex)) return -1;
  return row + FTopIndex;
}

void TXPListCore::ListKeyDown(uint16_t Key, uint32_t Shift) {
  using namespace vcl;
  const int idx = FItemIndex;
  bool moved = true;
  // In multi-select the lock holds back each Click fired by SetItemIndex, so a single Click
  // follows the whole key.
  if (FMultiSelect) ++ClickLock;
  switch (Key) {
    case VK_SPACE:
      moved = false;
      if (idx >= 0) {
        if (UseCheckBoxes) SetState(idx, State(idx) == cbChecked ? cbUnchecked : cbChecked);
        else if (!ExtendedSelect) SetSelected(idx, !Selected(idx));
      }
      break;
    // Paging keeps one row of overlap.
    case VK_PRIOR: SetItemIndex(std::max(0, idx - (FVisibleCount - 1))); break;
    case VK_NEXT: SetItemIndex(idx + FVisibleCount - 1); break;
    case VK_END: SetItemIndex(Count() - 1); break;
    case VK_HOME: SetItemIndex(0); break;
    case VK_UP: SetItemIndex(idx < 0 ? 0 : std::max(0, idx - 1)); break;
    case VK_DOWN: SetItemIndex(idx + 1); break;
    case VK_LEFT: SetItemIndex(idx < 0 ? 0 : std::max(0, idx - FRowsPerColumn)); break;
    case VK_RIGHT: SetItemIndex(idx < 0 ? idx : idx + FRowsPerColumn); break;
    default: moved = false; break;
  }
  if (moved && FItemIndex >= 0) {
    if (!(Shift & ssShift) || !FMultiSelect) {
      Anchor = FItemIndex;
      if (ExtendedSelect && FMultiSelect)
        for (int i = 0, n = Count(); i < n; ++i) SetSelected(i, i == FItemIndex);
    } else if (ExtendedSelect) {
      auto range = [&](int a, int b, bool v) {
        if (a < 0 || b < 0) return;
        for (int i = std::min(a, b), e = std::max(a, b); i <= e && i < Count(); ++i) SetSelected(i, v);
      };
      // Example: Anchor 2, last focus 5, moving to 4 deselects 4..5 and then selects 2..4, so the
      // selection shrinks back toward the anchor.
      range(LastFocus, FItemIndex, false);
      range(Anchor, FItemIndex, true);
    }
    LastFocus = FItemIndex;
  }
  if (FMultiSelect) {
    --ClickLock;
    if (ClickLock == 0 && FItemIndex >= 0) Click();
  }
}

bool TXPListCore::ListKeyPress(char16_t Key) {
  if (!AutoComplete) return false;
  // Other control characters (Return, Escape, Tab) are no part of a search.
  if (Key < 32 && Key != 8) return false;
  const uint32_t now = TickCount();
  // A pause of AutoCompleteDelay ticks since the last key starts a new search.
  if (now - FLastKeyTime >= AutoCompleteDelay) FSearchText.clear();
  FLastKeyTime = now;
  if (Key == 8) {
    FSearchText.resize(FSearchText.size() - LastCharBytes(FSearchText));
  } else if (Key >= 0xD800 && Key <= 0xDBFF) {
    // The high half waits until the low half arrives, so a pair is searched as one character.
    FPendingHigh = Key;  // the pair is searched when its second half arrives
    return true;
  } else if (Key >= 0xDC00 && Key <= 0xDFFF) {
    if (FPendingHigh == 0) return true;
    FSearchText += vcl::Utf16ToUtf8(std::u16string{FPendingHigh, Key});
    FPendingHigh = 0;
  } else {
    FSearchText += vcl::Utf16ToUtf8(std::u16string(1, Key));
  }
  if (FSearchText.empty()) {
    // Backspacing the search text to nothing goes back to the first item.
    SetItemIndex(0);
  } else {
    int found = FindItemByPrefix(FSearchText, true, FItemIndex);
    if (found >= 0) {
      // In multi-select the found item becomes the only selected one and the anchor.
      if (FMultiSelect)
        for (int i = 0, n = Count(); i < n; ++i) SetSelected(i, false);
      SetItemIndex(found);
      Anchor = FItemIndex;
      if (FMultiSelect) SetSelected(FItemIndex, true);
    }
  }
  // Backspace is reported unhandled; every other search key is consumed.
  return Key != 8;
}

// ---- notifications of the strings --------------------------------------------------------------

void TXPListCore::StringsAdded(int Index, bool HadChoice, const std::string& ChosenText) {
  UpdateContentWidth();
  UpdateScrollBars();
  RepaintFrom(Index);
  if (HadChoice) {
    // After an add, the chosen item is found again by its text.
    FItemIndex = FItems->IndexOf(ChosenText);
  } else {
    ++ClickLock;
    // With nothing chosen, the first item is taken without a Click, and FirstItemChosenByAdd is
    // called instead.
    SetItemIndex(0);
    --ClickLock;
    FirstItemChosenByAdd();
  }
}

void TXPListCore::StringsInserted(int Index, bool HadChoice, const std::string& ChosenText) {
  UpdateContentWidth();
  UpdateScrollBars();
  RepaintFrom(Index);
  if (HadChoice) FItemIndex = FItems->IndexOf(ChosenText);
}

void TXPListCore::StringsDeleted(int Index) {
  ClampTopIndex();
  ++ClickLock;
  const int keep = FItemIndex;
  // Only an index left past the end moves, to the new last item.
  if (keep >= Count()) SetItemIndex(keep);
  // The same index now names another item: it is the chosen and selected one.
  if (!FMultiSelect && FItemIndex >= 0) SetSelected(FItemIndex, true);
  --ClickLock;
  UpdateContentWidth();
  UpdateScrollBars();
  RepaintFrom(Index);
}

void TXPListCore::StringsCleared() {
  FItemIndex = -1;
  FTopIndex = 0;
  HotItem = LastMouseItem = PressedCheckItem = -1;
  // During an update, repainting waits for StringsUpdateEnded.
  if (FItems && !FItems->Updating()) {
    UpdateContentWidth();
    UpdateScrollBars();
    RepaintAll();
  }
}

void TXPListCore::StringsReplaced(int Index) {
  RepaintRow(Index);
  UpdateContentWidth();
}

void TXPListCore::StringsExchanged(int Index1, int Index2) {
  RepaintRow(Index1);
  RepaintRow(Index2);
}

void TXPListCore::StringsUpdateEnded() {
  if (Count() == 0) HotItem = LastMouseItem = PressedCheckItem = -1;
  ClampTopIndex();
  ++ClickLock;
  // A list that gained items while updating ends with its first item chosen, without a Click.
  if (FItemIndex < 0 && Count() > 0) SetItemIndex(0);
  ReclampItemIndex();
  --ClickLock;
  UpdateContentWidth();
  UpdateScrollBars();
  RepaintAll();
}

void TXPListCore::ReclampItemIndex() {
  if (FItemIndex >= Count()) SetItemIndex(FItemIndex);
}

}  // namespace ui
