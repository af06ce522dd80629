// The single-line edit of the control set (TCustomXPEdit, TXPEdit), the button edit
// (TXPCustomButtonEdit) and its embedded button (TXPEditButton). Text is wide end to end:
// GetText answers the content as UTF-8, exactly as typed or set.
#pragma once
#include <memory>
#include <string>

#include "XPControls.h"
#include "XPEditCore.h"
#include "vcl/Buttons.h"
#include "vcl/Menus.h"

namespace ui {

enum class TBorderStyleXP : uint8_t { bsNone, bsSingle };

class TCustomXPEdit : public TXPCustomControl, public virtual TXPEditCore {
 public:
  explicit TCustomXPEdit(vcl::TComponent* AOwner);
  ~TCustomXPEdit() override;

  using TXPEditCore::GetText;
  // The Text writer: stored exactly, then the undo buffer is cleared.
  void SetText(const std::string& Value) override;
  vcl::TNotifyEvent OnChange;
  bool AutoSelect = true;
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool V) { FHideSelection = V; Invalidate(); }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool V) { FHotTrack = V; HotChanged(false); }
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool V);
  TBorderStyleXP BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyleXP V) { FBorderStyle = V; Invalidate(); }
  void SetReadOnly(bool V) override { TXPEditCore::SetReadOnly(V); Invalidate(); }
  vcl::TPopupMenu* PopupMenu = nullptr;
  // The PopupMenu, or the shared edit menu bound to this edit and enabled for its state.
  vcl::TPopupMenu* GetPopupMenu();

  bool IsModified() override { return TXPEditCore::IsModified(); }
  void SaveModifiedState() override { TXPEditCore::SaveModifiedState(); }

  int FirstVisible() const { return FFirstVisible; }
  int VisibleCount() const { return FVisibleCount; }
  int FullyVisibleCount() const { return FFullyVisibleCount; }
  int BorderWidthXP() const { return FBorderW; }
  int InnerMargin() const { return FMargin; }
  virtual void GetEditRect(vcl::TRect& Rect);
  virtual void GetButtonRect(vcl::TRect& Rect) { Rect = {}; }
  // The narrowest width at which the edit still shows what it holds whole (a combo box: each of
  // its items); 0 for one that keeps its width (an edit with a button of its own).
  virtual int NarrowestWidth();
  // The character boundary nearest to a client x-coordinate.
  int CharAtX(int X);
  // Shows the caret while the edit has its form's focus, else the start of the text.
  void ScrollToCaret();
  void SetFirstVisible(int Index);
  // Whether the view follows the caret: only while the edit has its form's focus.
  bool FollowsCaret();
  // Everything selected with the caret at the start.
  void SelectAllFromEnd();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  virtual void HotChanged(bool Hot);
  bool Hot() const { return FHot; }

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  virtual void DrawText(const vcl::TRect& Rect, vcl::TColor BackColor, vcl::TColor TextColor, vcl::TColor SelBackColor,
                        vcl::TColor SelTextColor);
  virtual void CreateEditCaret();
  virtual void DestroyEditCaret();
  virtual void UpdateCursor();
  virtual int GetTextHeight();
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void Loaded() override;
  void CreateWnd() override;

  // Hooks of the text model
  void MoveCaret(int Position) override;
  void AfterEdit() override;
  void ScrollToStart() override { SetFirstVisible(0); }
  void UpdateCaret() override;
  void RepaintEdit() override { Invalidate(); }
  void DoChange() override { if (OnChange) OnChange(this); }
  bool IsEditLoading() const override { return IsLoading(); }
  bool ClipboardHasText() override;
  WideString ClipboardText() override;
  void SetClipboardText(const WideString& Text) override;

  // Measuring in the edit's font.
  int TextWidth(int From, int To);
  int CountVisible(int First, bool Partial);
  void CountVisibleBoth(int First, int& PartialCount, int& WholeCount);
  int FirstVisibleFor(int Position);
  int UsableWidth(bool Whole);
  void FontChanged();

  bool FAutoSize = true, FHideSelection = true, FHotTrack = false, FTransparent = false, FHot = false;
  TBorderStyleXP FBorderStyle = TBorderStyleXP::bsSingle;
  int FBorderW = 1, FMargin = 2;
  int FFirstVisible = 0, FVisibleCount = 0, FFullyVisibleCount = 0;
  bool FMouseFocusing = false;
  std::unique_ptr<vcl::TDC> FMeasureDC;
};

class TXPEdit : public TCustomXPEdit {
 public:
  using TCustomXPEdit::TCustomXPEdit;
  std::string ClassName() const override { return "TXPEdit"; }
};

class TXPCustomButtonEdit;

class TXPEditButton : public vcl::TSpeedButton {
 public:
  explicit TXPEditButton(vcl::TComponent* AOwner);
  bool Hot() const { return FHotBtn; }
  // 4 disabled, 3 down, 2 hot, 1 normal.
  int GetButtonState() const;
  vcl::TCanvas& ButtonCanvas() { return Canvas(); }
 protected:
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
  bool FHotBtn = false;
};

class TXPCustomButtonEdit : public TCustomXPEdit {
 public:
  explicit TXPCustomButtonEdit(vcl::TComponent* AOwner);
  ~TXPCustomButtonEdit() override;
  vcl::TNotifyEvent OnButtonClick;
  bool ShowButton() const { return FShowButton; }
  void SetShowButton(bool V);
  TXPEditButton* Button() const { return FButton; }
  void SetTransparent(bool V) override;

  virtual void DrawButtonFrame(TXPEditButton* Button);
  virtual void DrawButtonGlyph(TXPEditButton* Button, const vcl::TRect& Rect);
  virtual bool IsButtonVisible(TXPEditButton* Button, bool Show);
  virtual void ButtonClick() {}
  virtual void ClickButton();
  virtual vcl::TBitmap* GetButtonGlyph(TXPEditButton* Button) = 0;
  virtual void UpdateButtonVisibility();
  void GetEditRect(vcl::TRect& Rect) override;
  int NarrowestWidth() override { return 0; }
  void GetButtonRect(vcl::TRect& Rect) override;

  static vcl::TBitmap* GetComboGlyph();
  static vcl::TBitmap* GetEllipsisGlyph();
  static vcl::TBitmap* GetFolderGlyph();

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override;
  void AdjustClientRect(vcl::TRect& Rect) override;
  void ButtonClicked(vcl::TObject* Sender);
  bool FShowButton = true;
  TXPEditButton* FButton = nullptr;
};

// The shared state of the unit: the edit menu and the glyph bitmaps.
void FreeXPEditSharedState();

}  // namespace ui
