// The combo box of the control set: a button edit whose button opens a self-drawn list in a
// pop-up window under it, with type-ahead, automatic popup width, natural-order sorting and an
// optional second button.
#pragma once
#include "XPComboCore.h"
#include "XPEdits2.h"
#include "XPLists.h"
#include "vcl/Popups.h"

namespace ui {

class TXPCustomComboBox;

class TXPPopupListBox : public TCustomXPListBox {
 public:
  explicit TXPPopupListBox(TXPCustomComboBox* Combo);
  ~TXPPopupListBox() override;
  // Shows the list in its pop-up window at the screen point under the combo.
  void Popup(int X, int Y);
  void ClosePopupWindow();
  vcl::TPopupWindow* Window() const { return FWindow; }
  bool CanFocus() const override { return false; }
  // The items are the combo's.
  std::string LoadingItemText(const std::string& S) override;

 protected:
  void Click() override;
  void FirstItemChosenByAdd() override;
  void WndProc(vcl::TMessage& Message) override;
  int RowAt(vcl::TPoint ClientPos) const;
  TXPCustomComboBox* FCombo;
  vcl::TPopupWindow* FWindow;
  bool FPressedInside = false;
};

class TXPCustomComboBox : public TXPCustomButtonEdit, public TXPComboCore {
 public:
  explicit TXPCustomComboBox(vcl::TComponent* AOwner);
  ~TXPCustomComboBox() override;

  TXPListCore& ComboList() override { return *FList; }
  TXPPopupListBox* PopupList() const { return FList; }
  void SetText(const std::string& Value) override { SetComboText(Value); }
  vcl::TStrings& Items() { return FList->Items(); }

  vcl::TNotifyEvent OnDropDown, OnCloseUp, OnSelect, OnButton2Click;
  bool AutoDropWidth = true;
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool V);
  bool ShowButton2() const { return FShowButton2; }
  void SetShowButton2(bool V);
  TXPEditButton* Button2() const { return FButton2; }
  int ItemHeight() const { return FList->ItemHeight(); }
  void SetItemHeight(int V) { FList->SetItemHeight(V); }
  bool Sorted() const { return FList->Sorted(); }
  void SetSorted(bool V) { FList->SetSorted(V); }
  bool AlphaNumericSorting() const { return FList->AlphaNumericSorting(); }
  void SetAlphaNumericSorting(bool V) { FList->SetAlphaNumericSorting(V); }
  void StyleChanged() override;
  // Width of an item's text in the combo's font; 0 outside the items or for an empty text.
  virtual int GetItemWidth(int Index);
  int NarrowestWidth() override;
  virtual void DoButton2Click() {}

  void ButtonClick() override { TXPComboCore::ButtonClick(); }
  void ClickButton() override;
  vcl::TBitmap* GetButtonGlyph(TXPEditButton* Button) override;
  void UpdateButtonVisibility() override;
  void GetButtonRect(vcl::TRect& Rect) override;
  void GetEditRect(vcl::TRect& Rect) override;
  void HotChanged(bool Hot) override;
  void Click() override;

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  bool DoMouseWheel(vcl::TShiftState Shift, int WheelDelta, vcl::TPoint MousePos) override;
  void DrawText(const vcl::TRect& Rect, vcl::TColor BackColor, vcl::TColor TextColor, vcl::TColor SelBackColor,
                vcl::TColor SelTextColor) override;
  void CreateEditCaret() override;
  void DestroyEditCaret() override;
  void UpdateCursor() override;
  void DblClick() override;

  // Hooks of the combo model
  void DropDown() override { if (OnDropDown) OnDropDown(this); }
  void CloseUp() override { if (OnCloseUp) OnCloseUp(this); }
  void DoSelect() override { if (OnSelect) OnSelect(this); }
  void DoClick() override { vcl::TControl::Click(); }
  void ShowPopup() override;
  void HidePopup() override { FList->ClosePopupWindow(); }
  void FocusCombo() override;
  void HotChangedHook(bool Hot) override { HotChanged(Hot); }
  uint32_t ComboTickCount() const override { return static_cast<uint32_t>(vcl::Application().Now()); }
  void EditKeyPress(char16_t& Key) override;
  void Button2Click(vcl::TObject* Sender);

  TXPPopupListBox* FList = nullptr;
  TXPEditButton* FButton2 = nullptr;
  bool FShowButton2 = false;
  bool FCaseSensitive = true;
  int FSetTextLock = 0;  // while above 0, WM_SETTEXT is ignored (the list's re-selection)
};

class TXPComboBox : public TXPCustomComboBox {
 public:
  using TXPCustomComboBox::TXPCustomComboBox;
  std::string ClassName() const override { return "TXPComboBox"; }
  vcl::TStrings& GetItems() { return Items(); }
  int GetItemIndex() { return TXPComboCore::GetItemIndex(); }
  void SetItemIndex(int Value) { TXPComboCore::SetItemIndex(Value); }
};

}  // namespace ui
