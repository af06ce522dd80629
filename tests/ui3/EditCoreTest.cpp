#include <gtest/gtest.h>

#include <vector>

#include "XPEditCore.h"
#include "vcl/Messages.h"

using namespace ui;
using vcl::Utf8ToUtf16;

namespace {
// An edit model with a clipboard of its own that counts change notifications.
struct Edit : TXPEditCore {
  int changes = 0;
  bool hasClip = false;
  WideString clip;
  void DoChange() override { ++changes; }
  bool ClipboardHasText() override { return hasClip; }
  WideString ClipboardText() override { return clip; }
  void SetClipboardText(const WideString& t) override { clip = t; hasClip = true; }
  void Type(const std::u16string& s) {
    for (char16_t c : s) {
      char16_t k = c;
      HandleChar(k);
    }
  }
  void Key(uint16_t k, uint32_t shift = 0) { EditKeyDown(k, shift); }
};
}  // namespace

TEST(EditCore, SettingTextNotifiesOnceMovesCaretAndClearsUndo) {
  Edit e;
  e.SetEditText("abc");
  EXPECT_EQ(e.changes, 1);
  EXPECT_EQ(e.Caret(), 3);
  EXPECT_FALSE(e.CanUndo());
  e.SetEditText("abc");
  EXPECT_EQ(e.changes, 1);
}

TEST(EditCore, TypedTextIsKeptExactly) {
  Edit e;
  // Letters beyond any single code page, and a character outside the basic plane typed as a pair.
  std::u16string typed = u"Ωmega ı 漢字 ";
  typed += u"\U0001F600";
  e.Type(typed);
  EXPECT_EQ(e.GetWideText(), typed);
  EXPECT_EQ(e.GetText(), "Ωmega ı 漢字 \xF0\x9F\x98\x80");
  // Backspace removes the pair whole; Left steps over it.
  e.Key(vcl::VK_LEFT);
  EXPECT_EQ(e.Caret(), static_cast<int>(typed.size()) - 2);
  e.Key(vcl::VK_END);
  char16_t bs = 8;
  e.HandleChar(bs);
  EXPECT_EQ(e.GetText(), "Ωmega ı 漢字 ");
}

struct FilterCase {
  TNumberTypeEx type;
  TRadix radix;
  std::u16string typed;
  std::u16string expected;
};

TEST(EditCore, NumericModesFilterTypedAndPastedText) {
  const std::vector<FilterCase> cases = {
      {ntUnsignedInt, rdxHexadecimal, u"1fG-", u"1f"},
      {ntSignedInt, rdxDecimal, u"-12.5", u"-125"},
      {ntFloat, rdxDecimal, u"-12.5", u"-12.5"},
      {ntUnsignedInt, rdxBinary, u"10201", u"1001"},
      {ntUnsignedInt, rdxOctal, u"7890", u"70"},
      {ntFloat, rdxDecimal, u"1\u01312", u"12"},
      {ntSignedInt, rdxDecimal, u"\u0131", u""},
      {ntUnsignedInt, rdxHexadecimal, u"\u0131", u""},
  };
  for (const auto& c : cases) {
    Edit e;
    e.SetNumberType(c.type);
    e.SetNumberRadix(c.radix);
    e.SetEditText("");
    e.Type(c.typed);
    EXPECT_EQ(e.GetWideText(), c.expected) << vcl::Utf16ToUtf8(c.typed);
  }
  // A pasted tab becomes a blank in every mode; blanks made so are not filtered.
  for (TNumberTypeEx t : {ntNone, ntUnsignedInt, ntSignedInt, ntFloat}) {
    Edit e;
    e.SetNumberType(t);
    e.SetEditText("");
    e.SetClipboardText(u"1\t2");
    e.PasteFromClipboard();
    EXPECT_EQ(e.GetWideText(), u"1 2") << int(t);
  }
}

TEST(EditCore, NumberModeChangesKeepTheValue) {
  Edit e;
  e.SetNumberType(ntFloat);
  e.SetEditText("2.500");
  e.SetNumberPrecision(1);
  EXPECT_EQ(e.GetText(), "2.5");
  e.SetNumberType(ntSignedInt);
  EXPECT_EQ(e.GetText(), "2");  // rounded to even
  e.SetNumberRadix(rdxOctal);
  EXPECT_EQ(e.NumberType(), ntUnsignedInt);
  e.SetEditText("17");
  EXPECT_EQ(static_cast<double>(e.GetValue()), 15.0);
  e.SetNumberRadix(rdxHexadecimal);
  EXPECT_EQ(e.GetText(), "F");
  // A signed negative number switched to an unsigned mode has no digits: it writes 0.
  Edit n;
  n.SetNumberType(ntSignedInt);
  n.SetEditText("-7");
  n.SetNumberRadix(rdxBinary);
  EXPECT_EQ(n.GetText(), "0");
}

struct LoadingEdit : Edit {
  bool loading = true;
  bool IsEditLoading() const override { return loading; }
};

TEST(EditCore, NumberModeChangesWhileLoadingRewriteNothing) {
  LoadingEdit e;
  e.SetNumberType(ntFloat);
  e.SetEditText("2.500");
  e.SetNumberPrecision(1);
  EXPECT_EQ(e.GetText(), "2.500");
}

TEST(EditCore, MaxLengthCutsPastedText) {
  Edit e;
  e.SetEditText("abcd");
  e.SetMaxLength(5);
  e.SetClipboardText(u"xyz");
  e.Key(vcl::VK_INSERT, vcl::ssShift);
  EXPECT_EQ(e.GetText(), "abcdx");
  e.PasteFromClipboard();
  EXPECT_EQ(e.GetText(), "abcdx");
}

TEST(EditCore, UndoSwapsAndSelectsAll) {
  Edit e;
  e.SetEditText("12");
  e.Type(u"34");
  EXPECT_EQ(e.GetText(), "1234");
  char16_t z = 26;
  e.HandleChar(z);
  EXPECT_EQ(e.GetText(), "12");
  EXPECT_EQ(e.GetSelStart(), 0);
  EXPECT_EQ(e.GetSelLength(), 2);
  e.Key(vcl::VK_BACK, vcl::ssAlt);
  EXPECT_EQ(e.GetText(), "1234");
  EXPECT_EQ(e.GetSelLength(), 4);
}

TEST(EditCore, ClipboardKeys) {
  Edit e;
  e.SetEditText("hello world");
  e.SelectAll();
  e.Key(vcl::VK_INSERT, vcl::ssCtrl);
  EXPECT_EQ(e.clip, u"hello world");
  e.Key(vcl::VK_HOME);
  e.Key(vcl::VK_RIGHT, vcl::ssCtrl | vcl::ssShift);
  EXPECT_EQ(e.GetSelText(), u"hello ");
  e.Key(vcl::VK_DELETE, vcl::ssShift);
  EXPECT_EQ(e.clip, u"hello ");
  EXPECT_EQ(e.GetText(), "world");
  char16_t v = 22;
  e.HandleChar(v);
  EXPECT_EQ(e.GetText(), "hello world");
  // A password edit copies nothing; its cut only deletes.
  Edit p;
  p.SetEditText("secret");
  p.SetPasswordChar(u'*');
  p.SelectAll();
  p.CutToClipboard();
  EXPECT_FALSE(p.hasClip);
  EXPECT_EQ(p.GetText(), "");
}

TEST(EditCore, ReadOnlyRefusesEditsButCopies) {
  Edit e;
  e.SetEditText("fixed");
  e.SetReadOnly(true);
  e.SelectAll();
  e.Type(u"x");
  char16_t bs = 8;
  e.HandleChar(bs);
  e.Key(vcl::VK_DELETE);
  EXPECT_EQ(e.GetText(), "fixed");
  e.CopyToClipboard();
  EXPECT_EQ(e.clip, u"fixed");
  EXPECT_FALSE(e.CanUndo());
}

TEST(EditCore, WordSelection) {
  struct Case {
    const char* text;
    int pos;
    int selStart, selLength;
  };
  const std::vector<Case> cases = {
      {"ab c  de", 4, 3, 1},   // just right of the single letter
      {"  word", 0, 2, 4},     // on the leading blanks
      {"  word", 1, 2, 4},
      {"ab c  de", 1, 0, 2},   // inside a word
      {"ab c  de", 8, 6, 2},   // at the end
      {"   ", 1, 0, 0},        // no word at all
  };
  for (const auto& c : cases) {
    Edit e;
    e.SetEditText(c.text);
    e.SetCaretPos(0);
    e.SelectWordAt(c.pos);
    EXPECT_EQ(e.GetSelStart(), c.selStart) << c.text << " @" << c.pos;
    EXPECT_EQ(e.GetSelLength(), c.selLength) << c.text << " @" << c.pos;
  }
}

TEST(EditCore, WordMovesAndShiftSelection) {
  Edit e;
  e.SetEditText("one two  three");
  e.Key(vcl::VK_HOME);
  e.Key(vcl::VK_RIGHT, vcl::ssCtrl);
  EXPECT_EQ(e.Caret(), 4);
  e.Key(vcl::VK_RIGHT, vcl::ssCtrl);
  EXPECT_EQ(e.Caret(), 9);
  e.Key(vcl::VK_LEFT, vcl::ssCtrl);
  EXPECT_EQ(e.Caret(), 4);
  e.Key(vcl::VK_END, vcl::ssShift);
  EXPECT_EQ(e.GetSelStart(), 4);
  EXPECT_EQ(e.GetSelLength(), 10);
  e.Type(u"X");
  EXPECT_EQ(e.GetText(), "one X");
  EXPECT_EQ(e.GetSelLength(), 0);
}

TEST(EditCore, CharCaseChangesAsciiOnly) {
  Edit e;
  e.SetCharCase(ecUpperCase);
  e.Type(u"abcäı");
  EXPECT_EQ(e.GetWideText(), u"ABCäı");
}

// An edit holds at most its cap whatever is set, pasted or typed, and never half a pair.
TEST(EditCore, TextIsCappedWhenSetPastedOrTyped) {
  const size_t Cap = static_cast<size_t>(TXPEditCore::MaxTextLength);
  Edit e;
  e.SetWideText(WideString(Cap + 100, u'a'));
  EXPECT_EQ(e.GetWideText().size(), Cap);
  WideString pairs;
  for (size_t i = 0; i < Cap; ++i) pairs += u"\xD83D\xDE00";
  e.SetWideText(pairs);
  EXPECT_EQ(e.GetWideText().size(), Cap - 1);  // the pair across the cap is dropped whole
  e.SetWideText(WideString());
  e.hasClip = true;
  e.clip = WideString(Cap - 2, u'b');
  e.PasteFromClipboard();
  e.Type(u"xyz");
  EXPECT_EQ(e.GetWideText(), WideString(Cap - 2, u'b') + u"xy");
  e.SetMaxLength(5);
  e.SetWideText(WideString());
  e.Type(u"1234567");
  EXPECT_EQ(e.GetWideText(), u"12345");
}

// Edits change the text where they happen; what the edit shows follows every one of them, also
// with a password character and where a pair is joined or split at the edge of an edit.
TEST(EditCore, ShownTextFollowsEveryEdit) {
  auto shown = [](const WideString& t, char16_t pw) {
    if (pw == 0) return t;
    size_t n = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (!(t[i] >= 0xDC00 && t[i] <= 0xDFFF && i > 0 && t[i - 1] >= 0xD800 && t[i - 1] <= 0xDBFF)) ++n;
    return WideString(n, pw);
  };
  struct Step {
    const char* what;
    void (*run)(Edit&);
  };
  const Step steps[] = {
      {"type", [](Edit& e) { e.Type(u"abc def"); }},
      {"home, type", [](Edit& e) { e.Key(vcl::VK_HOME); e.Type(u"12"); }},
      {"delete", [](Edit& e) { e.Key(vcl::VK_DELETE); }},
      {"backspace", [](Edit& e) { char16_t bs = 8; e.HandleChar(bs); }},
      {"type a pair", [](Edit& e) { e.Type(u"\U0001F600"); }},
      {"paste a lone high half", [](Edit& e) { e.clip = u"\xD83D"; e.hasClip = true; e.PasteFromClipboard(); }},
      {"paste a lone low half after it", [](Edit& e) { e.clip = u"\xDE00"; e.PasteFromClipboard(); }},
      {"select a word, replace it", [](Edit& e) { e.SelectWordAt(e.DisplayLength() - 1); e.Type(u"xy"); }},
      {"end, backspace twice", [](Edit& e) { e.Key(vcl::VK_END); char16_t bs = 8; e.HandleChar(bs); e.HandleChar(bs); }},
      {"select all, cut", [](Edit& e) { e.SelectAll(); e.Key(vcl::VK_DELETE); }},
      {"undo", [](Edit& e) { e.Undo(); }},
  };
  for (char16_t pw : {char16_t(0), u'*'}) {
    Edit e;
    e.SetPasswordChar(pw);
    e.SetEditText("start");
    for (const Step& s : steps) {
      s.run(e);
      EXPECT_EQ(e.DisplayText(), shown(e.GetWideText(), pw)) << s.what << (pw ? " (password)" : "");
      EXPECT_LE(e.Caret(), e.DisplayLength()) << s.what;
    }
    EXPECT_EQ(e.GetWideText(), u"start") << "undo goes back to before the first edit";
  }
}

// Typing over a selection with the same text leaves nothing to undo.
TEST(EditCore, RetypingTheSelectionChangesNothing) {
  Edit e;
  e.SetEditText("abc");
  e.SetSelStart(1);
  e.SetSelLength(1);
  e.Type(u"b");
  EXPECT_EQ(e.GetText(), "abc");
  EXPECT_FALSE(e.CanUndo());
  EXPECT_EQ(e.Caret(), 2);
}
