// Hints shown in the application's hint window, and the text messages of controls, edits,
// list-style combos and list boxes.
#include <gtest/gtest.h>

#include "Rt_forms.h"
#include "vcl/TestDriver.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPLists.h"

using namespace vcl;
using namespace ui;

namespace {

struct TextForm : TForm {
  TXPEdit* Edit;
  TXPComboBox* Combo;
  TXPListBox* List;
  TButton* Button;
  TextForm() : TForm(nullptr) {
    SetBounds(100, 100, 400, 300);
    Edit = new TXPEdit(this);
    Edit->SetParent(this);
    Edit->SetBounds(10, 10, 200, 21);
    Combo = new TXPComboBox(this);
    Combo->SetParent(this);
    Combo->SetBounds(10, 40, 200, 21);
    Combo->Items().Add("SOIC");
    Combo->Items().Add("QFN");
    // List style: the text can only be one of the items.
    Combo->SetStyle(csDropDownList);
    List = new TXPListBox(this);
    List->SetParent(this);
    List->SetBounds(10, 70, 200, 100);
    List->Items().Add("Metric");
    List->Items().Add("Imperial");
    Button = new TButton(this);
    Button->SetParent(this);
    Button->SetBounds(220, 10, 75, 25);
    // The hint window shows only the part before the bar.
    Button->Hint = "Generate|Generates the footprints of the list";
    Button->SetShowHint(true);
  }
};

// The buffer has at least one element, so data() is usable even when Room is 0. WM_GETTEXT returns
// the number of characters copied, and substr keeps only those, dropping the fill characters.
std::u16string GetTextOf(TControl& C, int Room) {
  std::u16string buf(static_cast<size_t>(std::max(Room, 1)), u'#');
  const intptr_t n = C.Perform(WM_GETTEXT, Room, reinterpret_cast<intptr_t>(buf.data()));
  return buf.substr(0, static_cast<size_t>(n));
}

TEST(TextMessages, EditAnswersItsTextExactlyAndSetTextChangesOnce) {
  TTestDriver driver;
  TextForm f;
  const std::string text = "\xC3\x98 \xC2\xB5 \xE6\xBC\xA2";  // "Ø µ 漢"
  f.Edit->SetText(text);
  // Three characters and two spaces, each one UTF-16 unit.
  EXPECT_EQ(f.Edit->Perform(WM_GETTEXTLENGTH), 5);
  EXPECT_EQ(GetTextOf(*f.Edit, 6), u"\u00D8 \u00B5 \u6F22");
  EXPECT_EQ(GetTextOf(*f.Edit, 3), u"\u00D8 ");  // room for two and the terminating zero
  EXPECT_EQ(f.Edit->Text(), text);
  int changes = 0;
  f.Edit->OnChange = [&](TObject*) { ++changes; };
  const std::u16string w = u"Pitch 0,65";
  // WM_SETTEXT reports success with 1, and OnChange fires exactly once.
  EXPECT_EQ(f.Edit->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(w.c_str())), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(f.Edit->GetText(), "Pitch 0,65");
  // The class library's own text of a plain control goes the same road.
  std::vector<uint32_t> seen;
  // WindowProc is wrapped to record every message, and it is restored before the checks so the
  // lambda's captured locals are not used later.
  auto kept = f.Button->WindowProc;
  f.Button->WindowProc = [&](TMessage& M) { seen.push_back(M.Msg); kept(M); };
  f.Button->SetCaption("&Go");
  EXPECT_EQ(f.Button->Caption(), "&Go");
  f.Button->WindowProc = kept;
  EXPECT_NE(std::find(seen.begin(), seen.end(), uint32_t(WM_SETTEXT)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), uint32_t(WM_GETTEXT)), seen.end());
}

TEST(TextMessages, ListStyleComboRefusesANonItemAndListBoxChooses) {
  TTestDriver driver;
  TextForm f;
  const std::u16string qfn = u"QFN", none = u"BGA";
  f.Combo->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(qfn.c_str()));
  EXPECT_EQ(f.Combo->GetText(), "QFN");
  EXPECT_EQ(f.Combo->GetItemIndex(), 1);
  // A text that is no item is refused, yet the message still returns 1.
  EXPECT_EQ(f.Combo->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(none.c_str())), 1);
  EXPECT_EQ(f.Combo->GetText(), "QFN");  // refused: the text stays
  EXPECT_EQ(f.Combo->GetItemIndex(), 1);
  f.Combo->SetText("BGA");  // the Text writer empties it
  EXPECT_EQ(f.Combo->GetText(), "");
  const std::u16string imp = u"Imperial";
  // WM_SETTEXT on a list box selects the matching item, and WM_GETTEXT reads it back.
  f.List->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(imp.c_str()));
  EXPECT_EQ(f.List->ItemIndex(), 1);
  EXPECT_EQ(GetTextOf(*f.List, 20), u"Imperial");
}

TEST(Hints, ShowAfterThePauseBelowThePointerAndHideOnAPress) {
  TTestDriver driver;
  // Installing the hooks gives the hint-window class checked below; they are removed at the end of
  // the test.
  InstallClassLibraryHooks();
  auto savedHook = Application().OnShowHint;
  TextForm f;
  f.Show();
  driver.MoveTo(*f.Button);
  // At 499 ms no hint is shown; one more millisecond brings it up.
  driver.Advance(499);
  EXPECT_EQ(Application().HintWindow(), nullptr);
  driver.Advance(1);
  THintWindow* w = Application().HintWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(dynamic_cast<TNoShadowHintWindow*>(w), nullptr);  // the start-up hooks' class
  EXPECT_EQ(w->Caption(), "Generate");
  // The window sits below the pointer, its left edge at the pointer's x.
  EXPECT_GT(w->Top(), Application().CursorPos().Y);
  EXPECT_EQ(w->Left(), Application().CursorPos().X);
  driver.Press();
  // A press hides the hint.
  driver.Release();
  EXPECT_EQ(Application().HintWindow(), nullptr);
  // OnShowHint may change the text or cancel the hint.
  Application().OnShowHint = [](std::string& s, bool& can, THintInfo&) {
    if (s == "Generate") s = "Changed";
    else can = false;
  };
  driver.MoveTo(*f.Edit);
  // Leaving the button and coming back restarts the hint pause for it.
  driver.MoveTo(*f.Button);
  driver.Advance(600);
  ASSERT_NE(Application().HintWindow(), nullptr);
  EXPECT_EQ(Application().HintWindow()->Caption(), "Changed");
  // A key hides it; so does the timeout.
  driver.PressKey(VK_SHIFT);
  EXPECT_EQ(Application().HintWindow(), nullptr);
  driver.MoveTo(*f.Edit);
  driver.MoveTo(*f.Button);
  driver.Advance(600);
  ASSERT_NE(Application().HintWindow(), nullptr);
  // After HintHidePause the hint times out.
  driver.Advance(Application().HintHidePause);
  EXPECT_EQ(Application().HintWindow(), nullptr);
  // "Cancelled" is not "Generate", so the handler clears can and no window appears.
  f.Edit->Hint = "Cancelled";
  f.Edit->SetShowHint(true);
  driver.MoveTo(*f.Edit);
  driver.Advance(600);
  EXPECT_EQ(Application().HintWindow(), nullptr);
  Application().OnShowHint = savedHook;
  RemoveClassLibraryHooks();
}

}  // namespace
