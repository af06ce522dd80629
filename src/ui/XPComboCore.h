// The behaviour of the combo box apart from its windows: item choice through the popup list,
// the text writer by style, type-ahead completion with a reset delay, the keys of a closed
// combo and of its open popup, and opening and closing the popup (with the marks that keep a
// press on the drop-down button from opening it again). The combo control derives from it.
#pragma once
#include <cstdint>

#include "XPEditCore.h"
#include "XPListCore.h"

namespace ui {

enum TXPComboBoxStyle : uint8_t { csDropDown = 0, csSimple = 1, csDropDownList = 2, csOwnerDrawFixed = 3 };

class TXPComboCore : public virtual TXPEditCore {
 public:
  ~TXPComboCore() override = default;

  virtual TXPListCore& ComboList() = 0;
  int GetItemIndex() { return ComboList().ItemIndex(); }
  void SetItemIndex(int Value);
  vcl::TStrings& GetItems() { return ComboList().Items(); }
  // The Text writer: in the drop-down-list style it chooses the item of that text.
  void SetComboText(const std::string& Value);
  TXPComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TXPComboBoxStyle Value);
  // The style changed (the control makes its list owner-drawn or not).
  virtual void StyleChanged() {}
  bool IsListStyle() const { return FStyle == csDropDownList || FStyle == csOwnerDrawFixed; }
  void Clear() override;
  void PasteFromClipboard() override;
  // The list styles have no caret of their own (always 0) and no selection by SelectAll.
  void SetCaretPos(int Position) override;
  void SelectAll() override;

  bool AutoComplete = true;
  uint32_t AutoCompleteDelay = 500;
  bool AutoDropDown = false;
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int V) { FDropDownCount = V < 1 ? 1 : V; }
  const WideString& SearchText() const { return FSearchText; }

  // Type-ahead: answers True when the key was consumed (not given to the edit).
  void ComboKeyPress(char16_t& Key);
  bool SelectByPrefix(const WideString& Text);
  // Keys of the closed combo.
  void ComboKeyDown(uint16_t& Key, uint32_t Shift);
  // Wheel over the closed combo: one item per message.
  void ComboWheel(int Delta);

  // Popup
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool Value);
  void ButtonClick();
  void ClosePopup(bool Accept);
  // Keys while the popup is open: answers True when the popup list handled the key.
  bool PopupKeyDown(uint16_t Key, uint32_t Shift);
  // A left press or release outside the popup; OnCombo: the point lies on the combo.
  void PressOutsidePopup(bool OnCombo);
  // Hover and press in the popup choose without notifications; a release accepts.
  void PopupHover(int Index);
  void PopupRelease(int Index);
  // The list's click notification: the combo takes the list's text, then Change and Select.
  void ListClicked();
  // An add chose the list's first item: the combo shows it without a change notification.
  void ListFirstItemChosen();
  bool ClosedByPress() const { return FClosedByPress; }
  bool SkipNextDrop() const { return FSkipNextDrop; }

 protected:
  virtual void DropDown() {}
  virtual void CloseUp() {}
  virtual void DoSelect() {}
  virtual void DoClick() {}
  virtual void ShowPopup() {}
  virtual void HidePopup() {}
  virtual void FocusCombo() {}
  virtual void HotChangedHook(bool) {}
  virtual bool IsComboLoading() const { return IsEditLoading(); }
  // Ctrl+Enter of the button edit.
  virtual void ClickButton() {}
  virtual uint32_t ComboTickCount() const { return 0; }
  // The edit's own key-press handling (OnKeyPress and HandleChar).
  virtual void EditKeyPress(char16_t& Key) {
    if (KeyLock() == 0) HandleChar(Key);
  }
  void SetListIndexQuietly(int Index);
  void SelectAllDropDown();

  TXPComboBoxStyle FStyle = csDropDown;
  int FDropDownCount = 8;
  bool FDroppedDown = false;
  bool FClosedByPress = false;
  bool FSkipNextDrop = false;
  WideString FSearchText;
  uint32_t FLastKeyTime = 0;
  char16_t FPendingHighKey = 0;
};

}  // namespace ui
