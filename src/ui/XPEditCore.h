// The text model of the single-line edit: wide (UTF-16) content, caret, anchor and moving
// selection end, one-level undo, numeric input filters, case rules, words, clipboard commands
// and the edit's key and character handling. The edit control derives from it and supplies
// repainting, scrolling, the change notification and the clipboard through the hooks.
#pragma once
#include <cstdint>
#include <string>

#include "XPTypes.h"
#include "vcl/SysUtils.h"

namespace ui {

using vcl::WideString;

class TXPEditCore {
 public:
  TXPEditCore() = default;
  virtual ~TXPEditCore() = default;
  TXPEditCore(const TXPEditCore&) = delete;
  TXPEditCore& operator=(const TXPEditCore&) = delete;

  // Content. The text is kept exactly as given; GetText answers it as UTF-8.
  const WideString& GetWideText() const { return FContent; }
  std::string GetText() const { return vcl::Utf16ToUtf8(FContent); }
  // Stores Value; when the text changed, the text-changed handling runs (caret to the end,
  // change notification) and the edit repaints.
  virtual void SetWideText(const WideString& Value);
  // SetWideText, then the undo buffer is cleared.
  void SetEditText(const std::string& Utf8);
  const WideString& DisplayText() const { return FDisplayText; }
  int DisplayLength() const { return static_cast<int>(FDisplayText.size()); }

  // Caret and selection (positions are UTF-16 indexes; a surrogate pair is never split by
  // the keyboard commands).
  int Caret() const { return FCaret; }
  int Anchor() const { return FAnchor; }
  int SelectionEnd() const { return FSelEnd; }
  int GetSelStart() const { return FAnchor < FSelEnd ? FAnchor : FSelEnd; }
  int GetSelLength() const { return FAnchor < FSelEnd ? FSelEnd - FAnchor : FAnchor - FSelEnd; }
  WideString GetSelText() const;
  void SetSelStart(int Position);
  void SetSelLength(int Count);
  // Moves the caret; extends the selection while ExtendingSelection() answers True.
  virtual void SetCaretPos(int Position);
  virtual void SelectAll();
  bool Selecting() const { return FSelecting; }
  void SetSelecting(bool V) { FSelecting = V; }

  // Editing
  virtual void InsertText(const WideString& Text);
  void DeleteChars(int Count);
  void DeleteCharsBack(int Count);
  void ClearSelection();
  virtual void Clear();  // empties the text without notification
  void CopyToClipboard();
  void CutToClipboard();
  virtual void PasteFromClipboard();
  bool CanUndo() const { return FCanUndo && !FReadOnly; }
  void Undo();
  void ClearUndo();
  bool IsModified() const { return FContent != FSavedText; }
  void SaveModifiedState() { FSavedText = FContent; }

  // Words (a blank is U+0020 only).
  int WordLeft() const;
  int WordRight() const;
  void SelectWordAt(int Position);

  // Keys: the edit's own part of key-down (after OnKeyDown) and of the character handling.
  void EditKeyDown(uint16_t& Key, uint32_t Shift);
  void HandleChar(char16_t& Key);

  // Numbers
  long double GetValue() const;
  void SetValue(long double Value);
  TNumberTypeEx NumberType() const { return FNumberType; }
  void SetNumberType(TNumberTypeEx V);
  TRadix NumberRadix() const { return FNumberRadix; }
  void SetNumberRadix(TRadix V);
  TPrecision NumberPrecision() const { return FNumberPrecision; }
  void SetNumberPrecision(TPrecision V);
  // Whether a typed or pasted character passes the numeric filter.
  static bool AcceptsChar(char16_t C, TNumberTypeEx Type, TRadix Radix);

  // Properties of the model
  bool ReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool V) { if (V != FReadOnly) { FReadOnly = V; RepaintEdit(); } }
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int V) { FMaxLength = V; }
  // The most an edit holds (UTF-16 units) whatever its MaxLength: typing and setting text stay
  // within bounded time however much is pasted or set.
  static constexpr int MaxTextLength = 32767;
  int TextLimit() const { return FMaxLength > 0 && FMaxLength < MaxTextLength ? FMaxLength : MaxTextLength; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase V);
  char16_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char16_t V);
  int ChangeLock() const { return FChangeLock; }
  void LockChange() { ++FChangeLock; }
  void UnlockChange() { --FChangeLock; }
  int KeyLock() const { return FKeyLock; }
  void LockKeys() { ++FKeyLock; }
  void UnlockKeys() { --FKeyLock; }

  // The change notification: nothing while loading or under the change lock.
  void NotifyChange();

 protected:
  // Store step: answers whether the text changed. No notification, no repaint.
  bool StoreText(const WideString& Value);
  // The store step of an edit: the units [From, To) of the content become Ins, in place.
  bool ReplaceContent(size_t From, size_t To, const WideString& Ins);
  // The text-changed handling (unless an edit operation is running): scroll to the start,
  // caret to the end, change notification.
  virtual void TextChanged();
  virtual void MoveCaret(int Position) { FCaret = Position; UpdateCaret(); }
  // After an edit replaced the text: keep the caret in view.
  virtual void AfterEdit() {}
  // The text was replaced as a whole: the view goes back to the first character.
  virtual void ScrollToStart() {}
  virtual void UpdateCaret() {}
  virtual void RepaintEdit() {}
  virtual void DoChange() {}
  virtual bool IsEditLoading() const { return false; }
  virtual bool ExtendingSelection() const { return FShiftDown || FSelecting; }
  virtual void NumberTypeChanged() {}
  // Clipboard (Unicode text)
  virtual bool ClipboardHasText() { return false; }
  virtual WideString ClipboardText() { return {}; }
  virtual void SetClipboardText(const WideString&) {}
  void RebuildDisplayText();
  // Steps over a surrogate pair: the index one character left or right of Position.
  int CharLeft(int Position) const;
  int CharRight(int Position) const;

  WideString FContent, FDisplayText, FUndoText, FSavedText;
  int FCaret = 0, FAnchor = 0, FSelEnd = 0;
  bool FSelecting = false, FShiftDown = false;
  bool FReadOnly = false;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  char16_t FPasswordChar = 0;
  bool FCanUndo = false, FTakeSnapshot = true, FChanging = false;
  TNumberTypeEx FNumberType = ntNone;
  TRadix FNumberRadix = rdxDecimal;
  TPrecision FNumberPrecision = 3;
  int FChangeLock = 0, FKeyLock = 0;
  char16_t FPendingHigh = 0;  // first half of a pair typed as two characters
};

}  // namespace ui
