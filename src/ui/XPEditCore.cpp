/*
 * Keeps an edit's text as UTF-16 content together with a display text. The display text mirrors
 * the content, or holds one password character per character, where a surrogate pair counts once.
 * Caret, anchor and selection end are display positions. InsertText and the delete methods map
 * them to content units, filter and cut the new text, and store it through ReplaceContent or
 * StoreText, which take a one-step undo snapshot when it is armed. Typed characters and editing
 * keys arrive through HandleChar and EditKeyDown. The number mode reads and writes the text as
 * unsigned digits of a radix, a signed integer or a float, and converts the current value when the
 * type, radix or precision changes.
 */
#include "XPEditCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vcl/Messages.h"

namespace ui {

namespace {
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Only ASCII letters change case; every other unit is left as it is.
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
WideString ApplyCase(WideString s, TEditCharCase cc) {
  if (cc == ecUpperCase) for (auto& c : s) c = AsciiUpper(c);
  if (cc == ecLowerCase) for (auto& c : s) c = AsciiLower(c);
  return s;
}
}  // namespace

// ---- text -------------------------------------------------------------------------------------

void TXPEditCore::RebuildDisplayText() {
  if (FPasswordChar != 0) {
    // One password character per character: a pair counts once.
    size_t n = 0;
    for (size_t i = 0; i < FContent.size(); ++i)
      if (!(IsLow(FContent[i]) && i > 0 && IsHigh(FContent[i - 1]))) ++n;
    FDisplayText.assign(n, FPasswordChar);
  } else {
    FDisplayText = FContent;
  }
}

// Cuts the text to MaxTextLength without splitting a pair. For example, with a limit of 3, "ab"
// followed by a pair is cut to "ab". Text equal to the content answers False and neither takes a
// snapshot nor enables undo.
bool TXPEditCore::StoreText(const WideString& NewText) {
  size_t cut = std::min(NewText.size(), static_cast<size_t>(MaxTextLength));
  if (cut < NewText.size() && IsHigh(NewText[cut - 1]) && IsLow(NewText[cut])) --cut;  // never half a pair
  if (cut == FContent.size() && NewText.compare(0, cut, FContent) == 0) return false;
  WideString Value = NewText.substr(0, cut);  // may be the undo text, which the snapshot overwrites
  // A snapshot is taken once per arming. ClearUndo and Undo arm it again.
  if (FTakeSnapshot) {
    FUndoText = FContent;
    FTakeSnapshot = false;
  }
  FContent = std::move(Value);
  FCanUndo = true;
  RebuildDisplayText();
  return true;
}

namespace {
// Characters among the units [From, To) of Text: the second half of a pair does not count.
size_t CountChars(const WideString& Text, size_t From, size_t To) {
  To = std::min(To, Text.size());
  size_t n = 0;
  for (size_t i = From; i < To; ++i)
    if (!(IsLow(Text[i]) && i > 0 && IsHigh(Text[i - 1]))) ++n;
  return n;
}
}  // namespace

bool TXPEditCore::ReplaceContent(size_t From, size_t To, const WideString& Ins) {
  // Edits work in place: a keystroke costs what it inserts, not what the edit holds.
  if (To - From == Ins.size() && FContent.compare(From, To - From, Ins) == 0) return false;
  if (FTakeSnapshot) {
    FUndoText = FContent;
    FTakeSnapshot = false;
  }
  // Only the unit after the range can change its count (it may join or leave a pair).
  const size_t before = FPasswordChar != 0 ? CountChars(FContent, From, To + 1) : 0;
  FContent.replace(From, To - From, Ins);
  FCanUndo = true;
  if (FPasswordChar != 0) {
    const size_t after = CountChars(FContent, From, From + Ins.size() + 1);
    FDisplayText.resize(FDisplayText.size() - before + after, FPasswordChar);
  } else {
    // Without a password character the display matches the content unit for unit, so the same
    // range is replaced.
    FDisplayText.replace(From, To - From, Ins);
  }
  return true;
}

void TXPEditCore::SetWideText(const WideString& Value) {
  // An unchanged text causes neither TextChanged nor a repaint.
  if (!StoreText(Value)) return;
  TextChanged();
  RepaintEdit();
}

void TXPEditCore::SetEditText(const std::string& Utf8) {
  SetWideText(vcl::Utf8ToUtf16(Utf8));
  // Clearing undo afterwards keeps text set this way from being undone.
  ClearUndo();
}

void TXPEditCore::TextChanged() {
  // Set by InsertText and the delete methods, which place the caret and notify by themselves.
  if (FChanging) return;
  // The caret may lie past a shorter new text: clamp before anything measures from it.
  FCaret = std::min(FCaret, DisplayLength());
  FAnchor = std::min(FAnchor, DisplayLength());
  FSelEnd = std::min(FSelEnd, DisplayLength());
  ScrollToStart();
  // A read-only edit is read from its start: its caret stays there.
  SetCaretPos(FReadOnly ? 0 : DisplayLength());
  NotifyChange();
}

void TXPEditCore::NotifyChange() {
  if (IsEditLoading() || FChangeLock > 0) return;
  DoChange();
}

// Stores the empty text without TextChanged or a change notification, and takes an undo snapshot
// if one is armed.
void TXPEditCore::Clear() { StoreText(WideString()); FCaret = FAnchor = FSelEnd = 0; }

WideString TXPEditCore::GetSelText() const {
  int s = GetSelStart(), n = GetSelLength();
  // In password mode the selected password characters are answered.
  if (FPasswordChar != 0) return FDisplayText.substr(static_cast<size_t>(s), static_cast<size_t>(n));
  if (s >= static_cast<int>(FContent.size())) return {};
  return FContent.substr(static_cast<size_t>(s), static_cast<size_t>(n));
}

// ---- caret and selection ------------------------------------------------------------------------

int TXPEditCore::CharLeft(int Position) const {
  if (Position <= 0) return 0;
  int p = Position - 1;
  if (p > 0 && p < DisplayLength() && IsLow(FDisplayText[static_cast<size_t>(p)]) &&
      IsHigh(FDisplayText[static_cast<size_t>(p - 1)]))
    --p;
  return p;
}

// Steps forward over a whole pair. For example, in "a" followed by a pair, position 1 gives 3.
int TXPEditCore::CharRight(int Position) const {
  int n = DisplayLength();
  if (Position >= n) return n;
  int p = Position + 1;
  if (p < n && IsLow(FDisplayText[static_cast<size_t>(p)]) && IsHigh(FDisplayText[static_cast<size_t>(p - 1)])) ++p;
  return p;
}

void TXPEditCore::SetSelStart(int Position) {
  Position = std::clamp(Position, 0, DisplayLength());
  // Moving to the current start keeps the selection length as it is.
  if (Position == GetSelStart()) return;
  MoveCaret(Position);
  FAnchor = Position;
  SetSelLength(0);
}

void TXPEditCore::SetSelLength(int Count) {
  // Limited to the room after the start. A backwards selection is first turned around at the
  // caret: with an anchor of 5 and an end and caret of 2, a length of 1 gives the range 2 to 3.
  Count = std::clamp(Count, 0, DisplayLength() - GetSelStart());
  if (Count == GetSelLength()) return;
  if (FSelEnd < FAnchor) FAnchor = FCaret;
  FSelEnd = FAnchor + Count;
  RepaintEdit();
}

void TXPEditCore::SetCaretPos(int Position) {
  Position = std::clamp(Position, 0, DisplayLength());
  bool extend = ExtendingSelection();
  // A plain move collapses the selection at the new position, while an extending move only moves
  // the selection end. At the same position only the caret is refreshed.
  if (!extend) {
    SetSelLength(0);
    FAnchor = Position;
    FSelEnd = Position;
  }
  if (Position == FCaret) {
    UpdateCaret();
    return;
  }
  if (extend) {
    FSelEnd = Position;
    RepaintEdit();
  }
  MoveCaret(Position);
}

void TXPEditCore::SelectAll() {
  SetSelStart(0);
  SetSelLength(DisplayLength());
  // The caret ends at the end of the text.
  MoveCaret(GetSelLength());
}

// ---- editing ----------------------------------------------------------------------------------

bool TXPEditCore::AcceptsChar(char16_t C, TNumberTypeEx Type, TRadix Radix) {
  // ntNone accepts every character. Digits follow the radix, so hex accepts "f" but not "g". A "-"
  // is allowed for signed and float, and a "." only for float.
  if (Type == ntNone) return true;
  bool digit = false;
  switch (Radix) {
    case rdxBinary: digit = C == u'0' || C == u'1'; break;
    case rdxOctal: digit = C >= u'0' && C <= u'7'; break;
    case rdxDecimal: digit = C >= u'0' && C <= u'9'; break;
    case rdxHexadecimal:
      digit = (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f');
      break;
  }
  if (digit) return true;
  if ((Type == ntSignedInt || Type == ntFloat) && C == u'-') return true;
  return Type == ntFloat && C == u'.';
}

void TXPEditCore::InsertText(const WideString& Text) {
  if (FReadOnly || Text.empty()) return;
  FChanging = true;
  int selStart = GetSelStart();
  // Display positions count characters; with a password character find their places in the
  // content (a pair is one character there).
  auto unitIndex = [](auto unit, size_t size, int chars) {
    size_t i = 0;
    for (int c = 0; c < chars && i < size; ++c) i += (IsHigh(unit(i)) && i + 1 < size && IsLow(unit(i + 1))) ? 2 : 1;
    return i;
  };
  auto contentUnit = [this](size_t i) { return FContent[i]; };
  size_t a = 0, b = 0;
  if (FPasswordChar == 0) {
    a = static_cast<size_t>(std::min<int>(selStart, static_cast<int>(FContent.size())));
    b = std::min(a + static_cast<size_t>(GetSelLength()), FContent.size());
  } else {
    a = unitIndex(contentUnit, FContent.size(), selStart);
    b = unitIndex(contentUnit, FContent.size(), selStart + GetSelLength());
  }
  {
    // Shift and selecting are cleared so that the move collapses the selection instead of
    // extending it. Both flags are restored afterwards.
    bool shift = FShiftDown, sel = FSelecting;
    FShiftDown = FSelecting = false;
    SetCaretPos(selStart);
    FShiftDown = shift;
    FSelecting = sel;
  }
  // Filter from the last character to the first, as typed and pasted text is.
  WideString ins = Text;
  // Going from the end lets erase remove a unit without moving the ones not yet visited. Control
  // characters become spaces.
  for (size_t k = ins.size(); k-- > 0;) {
    char16_t c = ins[k];
    if (c < 0x20) ins[k] = u' ';
    else if (FNumberType != ntNone && !AcceptsChar(c, FNumberType, FNumberRadix)) ins.erase(k, 1);
  }
  // What stays of the content once the selection is gone.
  const size_t restSize = FContent.size() - (b - a);
  // For example, with a limit of 10, content of 8 and a selection of 2, the rest is 6 and an
  // insert of 7 units is cut to 4.
  if (static_cast<int64_t>(restSize + ins.size()) > TextLimit()) {
    int room = std::max(0, TextLimit() - static_cast<int>(restSize));
    size_t cut = static_cast<size_t>(room);
    if (cut > 0 && cut < ins.size() && IsHigh(ins[cut - 1]) && IsLow(ins[cut])) --cut;  // never half a pair
    ins.resize(std::min(cut, ins.size()));
  }
  // The case is applied after the cut. Changing ASCII case does not change the length.
  ins = ApplyCase(ins, FCharCase);
  int at = FCaret;
  size_t pos = 0;
  if (FPasswordChar != 0) {
    auto restUnit = [&](size_t i) { return i < a ? FContent[i] : FContent[i + (b - a)]; };
    pos = unitIndex(restUnit, restSize, at);
  } else {
    pos = static_cast<size_t>(std::min<int>(at, static_cast<int>(restSize)));
  }
  // The usual case replaces the selection in place. Otherwise the text is rebuilt and stored whole
  // through StoreText.
  if (pos == a) {
    ReplaceContent(a, b, ins);
  } else {
    // The caret was put elsewhere than the selection's start (a list-style combo keeps it at 0).
    WideString rest = FContent;
    rest.erase(a, b - a);
    rest.insert(pos, ins);
    StoreText(rest);
  }
  FChanging = false;
  AfterEdit();
  int insertedChars = static_cast<int>(ins.size());
  if (FPasswordChar != 0) insertedChars = static_cast<int>(CountChars(ins, 0, ins.size()));
  // The caret moves on by the characters inserted, up to the end of the text. SetSelStart then
  // collapses the selection there.
  MoveCaret(std::min(FCaret + insertedChars, DisplayLength()));
  SetSelStart(FCaret);
  FAnchor = FSelEnd = FCaret;
  // One notification for the whole insert, sent after the caret is placed.
  NotifyChange();
}

void TXPEditCore::DeleteChars(int Count) {
  if (FReadOnly || Count <= 0) return;
  FChanging = true;
  // Count is in content units from the caret. At or past the end nothing is removed, but AfterEdit
  // and the notification still run.
  if (FCaret < static_cast<int>(FContent.size()))
    ReplaceContent(static_cast<size_t>(FCaret),
                   std::min(static_cast<size_t>(FCaret) + static_cast<size_t>(Count), FContent.size()), WideString());
  FChanging = false;
  AfterEdit();
  NotifyChange();
}

void TXPEditCore::DeleteCharsBack(int Count) {
  if (FReadOnly || FCaret == 0 || Count <= 0) return;
  bool shift = FShiftDown, sel = FSelecting;
  FShiftDown = FSelecting = false;
  // Moves back first, then deletes forward from the new caret.
  SetCaretPos(FCaret - Count);
  FShiftDown = shift;
  FSelecting = sel;
  FChanging = true;
  if (FCaret < static_cast<int>(FContent.size()))
    ReplaceContent(static_cast<size_t>(FCaret),
                   std::min(static_cast<size_t>(FCaret) + static_cast<size_t>(Count), FContent.size()), WideString());
  FChanging = false;
  AfterEdit();
  NotifyChange();
}

void TXPEditCore::ClearSelection() {
  if (FReadOnly) return;
  int n = GetSelLength();
  bool shift = FShiftDown, sel = FSelecting;
  FShiftDown = FSelecting = false;
  // The deletion starts at the selection's start and removes its length. A read-only edit keeps
  // its selection.
  SetCaretPos(GetSelStart());
  FShiftDown = shift;
  FSelecting = sel;
  DeleteChars(n);
}

void TXPEditCore::CopyToClipboard() {
  // A password edit copies nothing. CutToClipboard still removes the selection.
  if (FPasswordChar != 0) return;
  SetClipboardText(GetSelText());
}

void TXPEditCore::CutToClipboard() {
  CopyToClipboard();
  ClearSelection();
}

// Without clipboard text the insert is empty and InsertText returns at once.
void TXPEditCore::PasteFromClipboard() { InsertText(ClipboardHasText() ? ClipboardText() : WideString()); }

void TXPEditCore::Undo() {
  if (!CanUndo()) return;
  // Arming the snapshot first makes the restore keep the current text as the new undo text, so a
  // second Undo goes back. For example, with "abc" and an undo text of "ab", Undo shows "ab" and
  // keeps "abc".
  FTakeSnapshot = true;
  StoreText(FUndoText);
  FTakeSnapshot = true;
  TextChanged();
  RepaintEdit();
  SelectAll();
}

void TXPEditCore::ClearUndo() {
  FUndoText.clear();
  FCanUndo = false;
  // Armed, so the next change records the text as it was before that change.
  FTakeSnapshot = true;
}

void TXPEditCore::SetCharCase(TEditCharCase V) {
  FCharCase = V;
  // The content is converted without TextChanged or a notification. ecNormal keeps the text as it
  // is.
  if (V != ecNormal) StoreText(ApplyCase(FContent, V));
}

void TXPEditCore::SetPasswordChar(char16_t V) {
  FPasswordChar = V;
  RebuildDisplayText();
  // A pair shrinks to one password character, so the positions are clamped to the new display
  // length.
  FCaret = std::min(FCaret, DisplayLength());
  FAnchor = std::min(FAnchor, DisplayLength());
  FSelEnd = std::min(FSelEnd, DisplayLength());
  RepaintEdit();
}

// ---- words ------------------------------------------------------------------------------------

int TXPEditCore::WordLeft() const {
  const WideString& t = FDisplayText;
  int p = FCaret - 1;
  while (p >= 0 && t[static_cast<size_t>(p)] == u' ') --p;
  while (p >= 0 && t[static_cast<size_t>(p)] != u' ') --p;
  return p + 1;
}

// Skips the rest of the word, then the spaces. In "ab cd", caret 0 gives 3.
int TXPEditCore::WordRight() const {
  const WideString& t = FDisplayText;
  int n = DisplayLength(), p = FCaret;
  while (p < n && t[static_cast<size_t>(p)] != u' ') ++p;
  while (p < n && t[static_cast<size_t>(p)] == u' ') ++p;
  return p;
}

// On a word character it selects that word. On a blank or at the end it selects the word before
// the blanks, and failing that the first word after them. For example, "ab  cd" at position 3
// selects "ab". A text of only blanks selects nothing.
void TXPEditCore::SelectWordAt(int Position) {
  const WideString& t = FDisplayText;
  int n = DisplayLength();
  Position = std::clamp(Position, 0, n);
  auto blank = [&](int i) { return t[static_cast<size_t>(i)] == u' '; };
  int s = -1, e = -1;
  if (Position < n && !blank(Position)) {
    s = e = Position;
    while (s > 0 && !blank(s - 1)) --s;
    while (e < n && !blank(e)) ++e;
  } else {
    int end = Position;
    while (end > 0 && blank(end - 1)) --end;
    if (end > 0) {
      e = s = end;
      while (s > 0 && !blank(s - 1)) --s;
    } else {
      int start = Position;
      while (start < n && blank(start)) ++start;
      if (start < n) {
        s = e = start;
        while (e < n && !blank(e)) ++e;
      }
    }
  }
  if (s < 0) return;
  FAnchor = s;
  FSelEnd = e;
  MoveCaret(e);
  RepaintEdit();
}

// ---- keys -------------------------------------------------------------------------------------

void TXPEditCore::EditKeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace vcl;
  const uint32_t mods = Shift & (ssShift | ssAlt | ssCtrl);
  // Lets caret moves during this key extend the selection. It is reset when the key is done.
  FShiftDown = (Shift & ssShift) != 0;
  switch (Key) {
    case VK_BACK:
      // Only Alt+Backspace is handled here. Plain Backspace arrives as character 8 in HandleChar.
      if (mods == ssAlt) Undo();
      break;
    case VK_END: SetCaretPos(DisplayLength()); break;
    case VK_HOME: SetCaretPos(0); break;
    case VK_LEFT: SetCaretPos((Shift & ssCtrl) ? WordLeft() : CharLeft(FCaret)); break;
    case VK_RIGHT: SetCaretPos((Shift & ssCtrl) ? WordRight() : CharRight(FCaret)); break;
    case VK_INSERT:
      if (mods == ssShift) PasteFromClipboard();
      else if (mods == ssCtrl) CopyToClipboard();
      break;
    case VK_DELETE:
      // Plain Delete removes the selection, or the next character with a pair as one. Shift+Delete
      // cuts.
      if (mods == 0) {
        if (GetSelLength() > 0) ClearSelection();
        else DeleteChars(CharRight(FCaret) - FCaret);
      } else if (mods == ssShift) {
        CutToClipboard();
      }
      break;
    default: break;
  }
  FShiftDown = false;
}

void TXPEditCore::HandleChar(char16_t& Key) {
  // Characters arrive as UTF-16 code units; a pair typed as two characters is inserted whole.
  if (IsHigh(Key)) {
    FPendingHigh = Key;
    Key = 0;
    return;
  }
  if (IsLow(Key)) {
    // A low half without a pending high half is dropped.
    if (FPendingHigh != 0) {
      WideString pair{FPendingHigh, Key};
      FPendingHigh = 0;
      InsertText(pair);
    }
    Key = 0;
    return;
  }
  // Any other character drops a pending high half.
  FPendingHigh = 0;
  if (Key > 31) {
    InsertText(WideString(1, Key));
    return;
  }
  // Ctrl+letter codes: 3 copies, 8 deletes back, 22 pastes, 24 cuts and 26 undoes.
  switch (Key) {
    case 1: SelectAll(); break;  // Ctrl+A, as every desktop edit takes it
    case 3: CopyToClipboard(); break;
    case 8:
      if (GetSelLength() > 0) ClearSelection();
      else DeleteCharsBack(FCaret - CharLeft(FCaret));
      break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    case 26: Undo(); break;
    default: break;
  }
}

// ---- numbers ----------------------------------------------------------------------------------

long double TXPEditCore::GetValue() const {
  const std::string text = GetText();
  switch (FNumberType) {
    case ntUnsignedInt: {
      static const char digits[] = "0123456789ABCDEF";
      const int base = RadixBase(FNumberRadix);
      uint64_t v = 0;
      // Reads the content digit by digit in the radix's base. A unit that is not a digit of that
      // base counts as 0, so hex "1G" gives 16.
      for (char16_t c : FContent) {
        char16_t u = AsciiUpper(c);
        int d = 0;
        for (int k = 0; k < base; ++k)
          if (u == static_cast<char16_t>(digits[k])) { d = k; break; }
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);  // wraps as 64-bit
      }
      return static_cast<long double>(v);
    }
    case ntSignedInt: {
      int64_t v = 0;
      // Text that does not parse gives 0, and so does the float case below.
      return vcl::TryStrToInt64(text, v) ? static_cast<long double>(v) : 0.0L;
    }
    case ntFloat: {
      long double v = 0;
      return vcl::TryStrToFloat(text, v) ? v : 0.0L;
    }
    default: return 0.0L;
  }
}

void TXPEditCore::SetValue(long double Value) {
  std::string s;
  switch (FNumberType) {
    case ntUnsignedInt: {
      // Only values of 0 and above have digits: a negative or non-finite value writes "0".
      long double r = std::nearbyint(Value);
      uint64_t v = 0;
      if (std::isfinite(r) && r > 0)
        v = r >= 18446744073709551615.0L ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(r);
      static const char digits[] = "0123456789ABCDEF";
      const uint64_t base = static_cast<uint64_t>(RadixBase(FNumberRadix));
      if (v == 0) s = "0";
      while (v > 0) {
        s.insert(s.begin(), digits[v % base]);
        v /= base;
      }
      break;
    }
    case ntSignedInt: {
      long double r = std::nearbyint(Value);
      int64_t v = 0;
      if (std::isfinite(r))
        v = r >= 9223372036854775807.0L ? std::numeric_limits<int64_t>::max()
            : r <= -9223372036854775808.0L ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(r);
      s = vcl::IntToStr(v);
      break;
    }
    case ntFloat: s = vcl::FloatToStrF(static_cast<double>(Value), FNumberPrecision); break;
    default: return;
  }
  // Writing through SetEditText also clears undo.
  SetEditText(s);
}

void TXPEditCore::SetNumberType(TNumberTypeEx V) {
  if (V == FNumberType) return;
  // While loading, only the type is set and no value is converted.
  if (IsEditLoading()) {
    FNumberType = V;
    if (V == ntSignedInt || V == ntFloat) FNumberRadix = rdxDecimal;
    NumberTypeChanged();
    return;
  }
  // The value is read under the old type and written under the new one. For example, hex "FF"
  // turned signed becomes "255".
  long double old = GetValue();
  FNumberType = V;
  if (V == ntSignedInt || V == ntFloat) FNumberRadix = rdxDecimal;
  SetValue(old);
  NumberTypeChanged();
}

void TXPEditCore::SetNumberRadix(TRadix V) {
  if (V == FNumberRadix) return;
  long double old = IsEditLoading() ? 0.0L : GetValue();
  FNumberRadix = V;
  // A radix other than decimal forces unsigned on a number edit. For example, signed "-5" turned
  // to hex writes "0".
  if (V != rdxDecimal && FNumberType != ntNone) FNumberType = ntUnsignedInt;
  if (!IsEditLoading()) SetValue(old);
}

void TXPEditCore::SetNumberPrecision(TPrecision V) {
  // Values above 15 are taken as 15.
  if (V > 15) V = 15;
  if (V == FNumberPrecision) return;
  long double old = IsEditLoading() ? 0.0L : GetValue();
  FNumberPrecision = V;
  if (!IsEditLoading()) SetValue(old);
}

}  // namespace ui
