// The item model of the self-drawn list box: the strings with their per-item records
// (caller's object, check state, selected flag), the chosen item, the top row and page,
// natural-order comparison, prefix search, keyboard moves and type-ahead with a reset delay.
// The list box control derives from TXPListCore and supplies painting, scroll bars and time.
#pragma once
#include <cstdint>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Types.h"

namespace ui {

class TXPListCore;
class TXPListBoxStrings;

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TXPListItem : public vcl::TPersistent {
 public:
  TXPListItem(TXPListBoxStrings* AOwner, bool ASelected, vcl::TObject* AObject);
  ~TXPListItem() override;
  std::string ClassName() const override { return "TXPListItem"; }
  vcl::TObject* StdObject = nullptr;  // the caller's, never freed by the list
  TCheckBoxState State = cbUnchecked;
  bool Selected() const { return FSelected; }
  void SetSelected(bool V);
  bool Checked() const { return State == cbChecked; }
  void SetChecked(bool V) { State = V ? cbChecked : cbUnchecked; }

 private:
  TXPListBoxStrings* FOwner;
  bool FSelected;
};

class TXPListBoxStrings : public vcl::TStringList {
 public:
  explicit TXPListBoxStrings(TXPListCore* AList);
  ~TXPListBoxStrings() override;
  std::string ClassName() const override { return "TXPListBoxStrings"; }
  vcl::TObject* GetObject(int Index) const override;
  void PutObject(int Index, vcl::TObject* AObject) override;
  int AddObject(const std::string& S, vcl::TObject* AObject) override;
  int Add(const std::string& S) override { return AddObject(S, nullptr); }
  void InsertObject(int Index, const std::string& S, vcl::TObject* AObject) override;
  void Put(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;
  void Move(int CurIndex, int NewIndex) override;
  // The record of an item (created on demand), nullptr for an index out of range.
  TXPListItem* Item(int Index);
  const TXPListItem* Item(int Index) const;
  bool Updating() const { return FUpdating; }
  void NotifyChange() { Changed(); }

 protected:
  void InsertItem(int Index, const std::string& S, vcl::TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const std::string& S1, const std::string& S2) const override;
  void Changed() override;

 private:
  void FreeRecord(int Index);
  TXPListCore* FList;
  bool FUpdating = false;
  bool FInAdd = false;
};

class TXPListCore {
 public:
  TXPListCore();
  virtual ~TXPListCore();
  TXPListCore(const TXPListCore&) = delete;
  TXPListCore& operator=(const TXPListCore&) = delete;

  TXPListBoxStrings& Items() { return *FItems; }
  const TXPListBoxStrings& Items() const { return *FItems; }
  int Count() const { return FItems->Count(); }
  int ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int Value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  int VisibleCount() const { return FVisibleCount; }
  int RowsPerColumn() const { return FRowsPerColumn; }
  // Rows that fit in the visible height: the page of the list.
  void SetPageRows(int Rows);
  unsigned Columns() const { return FColumns; }
  void SetColumns(unsigned V);
  int RowHeight() const { return FRowHeight; }
  void SetRowHeight(int V) { FRowHeight = V > 0 ? V : 1; }
  int ColumnWidth = 0;  // in column mode

  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool V) { FItems->SetSorted(V); RepaintAll(); }
  bool AlphaNumericSorting() const { return FAlphaNumericSorting; }
  void SetAlphaNumericSorting(bool V);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool V);
  bool ExtendedSelect = true;
  bool UseCheckBoxes = false;
  bool AllowGrayed = false;
  bool AutoComplete = true;
  uint32_t AutoCompleteDelay = 500;

  // Per item
  bool Selected(int Index) const;
  void SetSelected(int Index, bool V);
  TCheckBoxState State(int Index) const;
  void SetState(int Index, TCheckBoxState V);
  bool Checked(int Index) const { return State(Index) == cbChecked; }
  void SetChecked(int Index, bool V) { SetState(Index, V ? cbChecked : cbUnchecked); }
  std::string ItemText(int Index) const;  // empty for none or out of range

  // Searches from StartIndex + 1 to the end, then from the first item to StartIndex, for an item
  // whose beginning equals Text with A-Z compared without case; -1 when none. With Shorten a
  // failed search is repeated with the last character of Text removed until Text is empty.
  int FindItemByPrefix(const std::string& Text, bool Shorten, int StartIndex) const;
  // Row (Y relative to the rows) and column under a point; -1 / beyond rules as the list has.
  int ItemAtPos(vcl::TPoint P, bool AllowOutside) const;

  // Keyboard (Space, Page Up/Down, End, Home, arrows); keys are not consumed.
  void ListKeyDown(uint16_t Key, uint32_t Shift);
  // Type-ahead; answers True when the key is consumed.
  bool ListKeyPress(char16_t Key);
  const std::string& SearchText() const { return FSearchText; }

  int ClickLock = 0;
  // False: SetItemIndex runs Click only when the choice changed (the combo's popup list).
  bool ClickWhenUnchanged = true;
  bool MouseDriven = false;
  bool LeftButtonDown = false;
  int Anchor = 0, LastFocus = 0;
  bool DragValue = true;
  int HotItem = -1, LastMouseItem = -1, PressedCheckItem = -1;

  // Called by the strings.
  void StringsAdded(int Index, bool HadChoice, const std::string& ChosenText);
  void StringsInserted(int Index, bool HadChoice, const std::string& ChosenText);
  void StringsDeleted(int Index);
  void StringsCleared();
  void StringsReplaced(int Index);
  void StringsExchanged(int Index1, int Index2);
  void StringsUpdateEnded();
  void StringsChanged() { SelectionChanged(); }
  void SelectedChanged(int Index);
  // An item given while the control loads, as its translation gives it.
  virtual std::string LoadingItemText(const std::string& S) { return S; }

 protected:
  // Hooks of the control.
  virtual void Click() {}
  virtual void ClickCheck() {}
  virtual void SelectionChanged() {}
  virtual void RepaintRow(int Index) {}
  virtual void RepaintFrom(int Index) {}
  virtual void RepaintAll() {}
  virtual void UpdateScrollBars() {}
  virtual void MoveScrollBars() {}
  virtual void UpdateContentWidth() {}
  virtual uint32_t TickCount() const { return 0; }
  // The first item was chosen by an add while none was: a combo shows its text.
  virtual void FirstItemChosenByAdd() {}
  void ClampTopIndex();
  void ReclampItemIndex();

  TXPListBoxStrings* FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FVisibleCount = 1;
  int FRowsPerColumn = 0;
  unsigned FColumns = 0;
  int FRowHeight = 16;
  bool FAlphaNumericSorting = true;
  bool FMultiSelect = false;
  std::string FSearchText;
  uint32_t FLastKeyTime = 0;
  char16_t FPendingHigh = 0;
};

}  // namespace ui
