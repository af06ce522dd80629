#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPEdits2.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using ui::TXPEdit;

namespace {
const std::string kTyped = "\xCE\xA9mega \xC4\xB1 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80";
// A page of two numeric edits and a default button, as the wizard pages have them.
struct Page : TForm {
  TXPEdit* A;
  TXPEdit* B;
  TButton* Ok;
  std::vector<std::string> log;
  explicit Page() : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(100, 100, 300, 160);
    A = new TXPEdit(this);
    A->SetParent(this);
    A->SetBounds(10, 10, 120, 21);
    B = new TXPEdit(this);
    B->SetParent(this);
    B->SetBounds(10, 40, 120, 21);
    Ok = new TButton(this);
    Ok->SetParent(this);
    Ok->SetBounds(10, 80, 75, 25);
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Ok->OnClick = [this](TObject*) { log.push_back("ok"); };
    EndFormLoading();
    A->OnExit = [this](TObject*) { log.push_back("exit:" + A->GetText()); };
    A->OnKeyUp = [this](TObject*, uint16_t& k, TShiftState) {
      if (k == VK_RETURN || k == VK_TAB) log.push_back("keyup:" + A->GetText());
    };
    A->OnChange = [this](TObject*) { log.push_back("change"); };
  }
};

struct EditsTest : ::testing::Test {
  TTestDriver driver;
};
}  // namespace

TEST_F(EditsTest, TypedUnicodeIsKeptAndReadBackExactly) {
  Page p;
  p.Show();
  driver.Click(*p.A);
  driver.Type(kTyped);
  EXPECT_EQ(p.A->GetText(), kTyped);
  EXPECT_EQ(p.A->Text(), kTyped);
  // Shift+Home selects back to the start; Ctrl+Insert copies, Shift+Insert pastes into the other.
  driver.PressKey(VK_HOME, ssShift);
  EXPECT_EQ(p.A->GetSelLength(), static_cast<int>(p.A->GetWideText().size()));
  driver.PressKey(VK_INSERT, ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), kTyped);
  driver.Click(*p.B);
  driver.PressKey(VK_INSERT, ssShift);
  EXPECT_EQ(p.B->GetText(), kTyped);
}

TEST_F(EditsTest, TabValidatesOnExitAndSelectsAllInTheNext) {
  Page p;
  p.Show();
  p.B->SetText("2.5");
  driver.Click(*p.A);
  driver.Type("1.27");
  p.log.clear();
  driver.PressKey(VK_TAB);
  EXPECT_EQ(p.log, (std::vector<std::string>{"exit:1.27"}));
  EXPECT_TRUE(p.B->Focused());
  // Entered with Tab: everything selected; typing replaces it.
  EXPECT_EQ(p.B->GetSelLength(), 3);
  driver.Type("4");
  EXPECT_EQ(p.B->GetText(), "4");
}

TEST_F(EditsTest, EnterPressesTheDefaultButtonAndReachesKeyUp) {
  Page p;
  p.Show();
  driver.Click(*p.A);
  driver.Type("3");
  p.log.clear();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(p.log, (std::vector<std::string>{"ok", "keyup:3"}));
}

// A text longer than the edit: only the edit being typed in scrolls to its caret; any other,
// and a read-only one, shows where the text begins ("SOT89, ..." not "T89, 3-Leads...").
TEST_F(EditsTest, AnEditNobodyTypesInShowsTheStartOfItsText) {
  const std::string text = "SOT89, 3-Leads, Body 4.50x2.50mm (max), Pitch 1.50mm, IPC Medium Density";
  Page p;
  p.Show();
  driver.Click(*p.B);
  p.A->SetText(text);
  EXPECT_EQ(p.A->FirstVisible(), 0);
  EXPECT_EQ(p.A->GetSelStart(), static_cast<int>(text.size()));  // the caret still after the last letter
  // Entered with Tab everything is selected and the caret, at the end, is in view; left again,
  // the start comes back.
  driver.PressKey(VK_TAB, ssShift);
  ASSERT_TRUE(p.A->Focused());
  EXPECT_GT(p.A->FirstVisible(), 0);
  driver.PressKey(VK_TAB);
  EXPECT_EQ(p.A->FirstVisible(), 0);
  // A disabled edit (a calculated description) and a resized one keep the start.
  p.A->SetEnabled(false);
  p.A->SetText(text + " ");
  EXPECT_EQ(p.A->FirstVisible(), 0);
  p.A->SetBounds(10, 10, 90, 21);
  EXPECT_EQ(p.A->FirstVisible(), 0);
  p.A->SetEnabled(true);
  // Read-only: entered, all of it is selected with its start in view; set while focused, too.
  p.A->SetReadOnly(true);
  driver.PressKey(VK_TAB, ssShift);
  ASSERT_TRUE(p.A->Focused());
  EXPECT_EQ(p.A->FirstVisible(), 0);
  EXPECT_EQ(p.A->GetSelLength(), static_cast<int>(text.size()) + 1);
  p.A->SetText(text);
  EXPECT_EQ(p.A->FirstVisible(), 0);
  // Its caret still moves, and the view with it.
  driver.PressKey(VK_END);
  EXPECT_GT(p.A->FirstVisible(), 0);
}

TEST_F(EditsTest, ClickPlacesTheCaretAndDoubleClickSelectsAWord) {
  Page p;
  p.Show();
  p.A->SetText("ab cd");
  driver.Click(*p.A, {4, 10});  // left of the first letter
  EXPECT_TRUE(p.A->Focused());
  EXPECT_EQ(p.A->Caret(), 0);
  EXPECT_EQ(p.A->GetSelLength(), 0);
  driver.MoveTo(*p.A, {110, 10});
  driver.Press();
  driver.Release();
  EXPECT_EQ(p.A->Caret(), 5);
  driver.DoubleClick(*p.A);  // the middle of the edit lies right of the text: the last word
  EXPECT_EQ(p.A->GetSelStart(), 3);
  EXPECT_EQ(p.A->GetSelLength(), 2);
}

TEST_F(EditsTest, ContextMenuItemsFollowTheState) {
  Page p;
  p.Show();
  p.A->SetText("abc");
  Clipboard().Clear();
  driver.Click(*p.A);
  driver.PressKey(VK_END);
  TPopupMenu* m = p.A->GetPopupMenu();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->Items().Find("&Paste")->Enabled);
  EXPECT_FALSE(m->Items().Find("&Copy")->Enabled);
  EXPECT_TRUE(m->Items().Find("Select &All")->Enabled);
  p.A->SelectAll();
  m = p.A->GetPopupMenu();
  EXPECT_FALSE(m->Items().Find("Select &All")->Enabled);
  EXPECT_TRUE(m->Items().Find("Cu&t")->Enabled);
  // Right click opens it; choosing "Cu&t" acts on this edit.
  driver.MoveTo(*p.A);
  driver.Press(TMouseButton::mbRight);
  driver.Release(TMouseButton::mbRight);
  ASSERT_EQ(TPopupMenu::OpenMenu(), m);
  m->Items().Find("Cu&t")->Click();
  m->CloseMenu();
  driver.ProcessMessages();
  EXPECT_EQ(p.A->GetText(), "");
  EXPECT_EQ(Clipboard().AsText(), "abc");
}

#include "XPExtEdits.h"
#include "vcl/DropFiles.h"

TEST_F(EditsTest, DirectoryEditBrowsesAppendsAndTakesDrops) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 300, 100);
  auto* d = new ui::TXPDirectoryEdit(&f);
  d->SetParent(&f);
  d->SetBounds(10, 10, 200, 21);
  f.Show();
  d->SetText("C:\\A;C:\\B");
  d->MultipleDirs = true;
  std::string start = "unset", caption;
  bool answer = true;
  auto old = ui::SetFolderDialogProvider([&](const ui::TBrowseRequest& r, std::string& folder) {
    start = r.StartFolder;
    caption = r.Caption;
    folder = "C:\\C";
    return answer;
  });
  int changes = 0;
  d->OnChange = [&](TObject*) { ++changes; };
  driver.Click(*d->Button());
  EXPECT_EQ(caption, "Select Directory");
  EXPECT_EQ(start, "");  // "C:\B" is no folder here: nothing selected at the start
  EXPECT_EQ(d->GetText(), "C:\\A;C:\\B;C:\\C");
  EXPECT_EQ(changes, 1);
  // Cancelled: text and events stay.
  answer = false;
  driver.Click(*d->Button());
  EXPECT_EQ(d->GetText(), "C:\\A;C:\\B;C:\\C");
  EXPECT_EQ(changes, 1);
  // A handler on the button replaces browsing; it gets the button.
  TObject* sender = nullptr;
  d->OnButtonClick = [&](TObject* s) { sender = s; };
  answer = true;
  d->MultipleDirs = false;
  driver.Click(*d->Button());
  EXPECT_EQ(sender, d->Button());
  EXPECT_EQ(d->GetText(), "C:\\A;C:\\B;C:\\C");
  d->OnButtonClick = nullptr;
  driver.Click(*d->Button());
  EXPECT_EQ(d->GetText(), "C:\\C");
  ui::SetFolderDialogProvider(old);
  // Drops reach it only after it accepts files; the list is there during the event only.
  std::vector<std::string> seen;
  d->OnDropFiles = [&](TObject*) { seen = d->DroppedFiles(); };
  TPoint at = d->ClientToScreen({20, 10});
  EXPECT_EQ(DropFilesAt(at, {"/tmp/a.csv"}), nullptr);
  d->SetAcceptFiles(true);
  EXPECT_EQ(DropFilesAt(at, {"/tmp/a.csv", "/tmp/b.xls"}), d);
  EXPECT_EQ(seen, (std::vector<std::string>{"/tmp/a.csv", "/tmp/b.xls"}));
  EXPECT_TRUE(d->DroppedFiles().empty());
}

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "XPFolderBrowser.h"
#include "XPLists.h"

TEST_F(EditsTest, FolderBrowserWalksIntoASubfolderAndAnswersIt) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("ui3_browse_" + std::to_string(::getpid()));
  fs::create_directories(root / "libs" / "soic");
  fs::create_directories(root / "reports");
  driver.OnNextModal([&](TCustomForm& f) {
    ui::TXPListBox* list = nullptr;
    for (int i = 0; i < f.ComponentCount(); ++i)
      if (auto* l = dynamic_cast<ui::TXPListBox*>(f.Components(i))) list = l;
    ASSERT_NE(list, nullptr);
    int libs = list->Items().IndexOf("libs");
    ASSERT_GE(libs, 0);
    EXPECT_GE(list->Items().IndexOf("reports"), 0);
    list->SetItemIndex(libs);
    list->OnDblClick(list);  // into "libs"
    list->SetItemIndex(list->Items().IndexOf("soic"));
    driver.PressKey(VK_RETURN);
  });
  ui::TBrowseRequest r{"Select Directory", "", root.string(), ui::sdNewUI, nullptr, ""};
  std::string folder;
  ASSERT_TRUE(ui::RunFolderBrowser(r, folder));
  EXPECT_EQ(fs::path(folder), fs::weakly_canonical(root / "libs" / "soic"));
  driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_ESCAPE); });
  EXPECT_FALSE(ui::RunFolderBrowser(r, folder));
  fs::remove_all(root);
}

// A folder typed that is not there yet is taken (it is made when first written to); one that
// can't be made is refused, saying why. A folder not made yet is where the browser opens.
TEST_F(EditsTest, FolderBrowserTakesANewFolderTypedAndRefusesOneThatCannotBe) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("ui3_newfolder_" + std::to_string(::getpid()));
  fs::create_directories(root / "out");
  std::ofstream(root / "afile") << "x";
  struct Case {
    std::string Typed;
    bool Taken;
    std::string Said;  // the start of the refusal
  };
  const Case cases[] = {
      {(root / "out" / "new" / "deeper").string(), true, ""},
      {"relative", true, ""},  // under the folder listed
      {(root / "afile").string(), false, "\"" + (root / "afile").string() + "\" is a file, not a folder."},
      {(root / "afile" / "x").string(), false, "The folder \"" + (root / "afile" / "x").string() + "\" cannot be made"},
      {"  ", false, "Type the folder's path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    std::string said, listed;
    driver.OnNextModal([&](TCustomForm& f) {
      ui::TXPEdit* path = nullptr;
      for (int i = 0; i < f.ComponentCount(); ++i)
        if (auto* e = dynamic_cast<ui::TXPEdit*>(f.Components(i))) path = e;
      ASSERT_NE(path, nullptr);
      listed = path->GetText();
      driver.Click(*path);
      path->SetText(c.Typed);
      if (!c.Taken)
        driver.OnNextModal([&](TCustomForm& m) {
          said = static_cast<TMessageForm&>(m).Message->Caption();
          EXPECT_EQ(m.Caption(), "Select Directory");
          driver.PressKey(VK_ESCAPE);
        });
      driver.PressKey(VK_RETURN);
      if (!c.Taken) driver.PressKey(VK_ESCAPE);  // the browser stayed: cancelled
    });
    // The edit's folder is not made yet: the browser shows it and lists what exists of it.
    ui::TBrowseRequest r{"Select Directory", "", "", ui::sdNewUI, nullptr, (root / "out" / "Output/").string()};
    std::string folder;
    EXPECT_EQ(ui::RunFolderBrowser(r, folder), c.Taken);
    EXPECT_EQ(listed, (root / "out" / "Output").string());
    if (c.Taken)
      EXPECT_EQ(fs::path(folder), c.Typed == "relative" ? root / "out" / "relative" : fs::path(c.Typed));
    else
      EXPECT_EQ(said.rfind(c.Said, 0), 0u) << said;
  }
  EXPECT_FALSE(fs::exists(root / "out" / "new"));  // nothing is made by choosing it
  fs::remove_all(root);
}

TEST_F(EditsTest, ButtonEditCtrlEnterRunsTheButtonNotTheDefaultButton) {
  Page p;
  auto* d = new ui::TXPDirectoryEdit(&p);
  d->SetParent(&p);
  d->SetBounds(140, 10, 150, 21);
  int runs = 0;
  d->OnButtonClick = [&](TObject*) { ++runs; };
  p.Show();
  d->SetFocus();
  p.log.clear();
  driver.PressKey(VK_RETURN, ssCtrl);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(p.log.empty());
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(p.log, (std::vector<std::string>{"ok"}));
  // Without its button: no button rectangle and a text area up to the frame.
  TRect with, without, btn;
  d->GetEditRect(with);
  d->SetShowButton(false);
  d->GetEditRect(without);
  d->GetButtonRect(btn);
  EXPECT_TRUE(btn.IsEmpty());
  EXPECT_FALSE(d->Button()->Visible());
  EXPECT_EQ(without.Right, d->ClientWidth() - d->BorderWidthXP() - d->InnerMargin());
  EXPECT_LT(with.Right, without.Right);
  driver.PressKey(VK_RETURN, ssCtrl);
  EXPECT_EQ(runs, 1);
}

TEST_F(EditsTest, TransparentEditShowsItsParentThrough) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 100);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParentColor(false);
  panel->SetColor(0x000000FF);  // red
  auto* e = new TXPEdit(&f);
  e->SetParent(panel);
  e->SetBounds(20, 20, 120, 21);
  e->SetTransparent(true);
  e->SetText("x");
  f.Show();
  auto dc = f.Render();
  TPoint p = e->ClientToScreen({100, 10});
  TPoint at{p.X - f.Left(), p.Y - f.Top()};
  EXPECT_EQ(dc->GetPixel(at.X, at.Y) & 0xFFFFFF, 0x0000FFu);
  e->SetTransparent(false);
  dc = f.Render();
  EXPECT_NE(dc->GetPixel(at.X, at.Y) & 0xFFFFFF, 0x0000FFu);
}

// The Ctrl letters as a desktop sends them: the key and the control character it makes.
TEST_F(EditsTest, CtrlLettersEditAsOnEveryDesktop) {
  Page p;
  p.Show();
  driver.Click(*p.A);
  p.A->SetText("width 2.5");
  auto ctrl = [&](char Letter) {
    driver.KeyDown(static_cast<uint16_t>(Letter), ssCtrl);
    driver.Char(static_cast<char16_t>(Letter - 'A' + 1), ssCtrl);
    driver.KeyUp(static_cast<uint16_t>(Letter), ssCtrl);
  };
  struct Step {
    const char* Keys;  // Ctrl letters, or text typed when it starts with '='
    const char* Text;
    int SelLength;
    const char* Clip;
  };
  const Step steps[] = {
      {"A", "width 2.5", 9, nullptr},      // Ctrl+A selects everything
      {"C", "width 2.5", 9, "width 2.5"},  // Ctrl+C copies it
      {"X", "", 0, "width 2.5"},           // Ctrl+X cuts it
      {"V", "width 2.5", 0, nullptr},      // Ctrl+V puts it back
      {"=!", "width 2.5!", 0, nullptr},
      {"Z", "width 2.5", 9, nullptr},      // Ctrl+Z undoes and selects all
      {"AV", "width 2.5", 0, nullptr},     // a paste over the whole text replaces it
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Keys);
    if (s.Keys[0] == '=') driver.Type(s.Keys + 1);
    else for (const char* k = s.Keys; *k; ++k) ctrl(*k);
    EXPECT_EQ(p.A->GetText(), s.Text);
    EXPECT_EQ(p.A->GetSelLength(), s.SelLength);
    if (s.Clip) { EXPECT_EQ(Clipboard().AsText(), s.Clip); }
  }
}

// The focused edit shows a caret that blinks on the clock, shows again at every move, rests
// shown after a while without one, and goes with the focus.
TEST_F(EditsTest, FocusedEditShowsABlinkingCaret) {
  Page p;
  p.Show();
  driver.Click(*p.A);
  driver.Type("12");
  const TCaret& c = Application().Caret();
  ASSERT_EQ(c.Owner, p.A);
  EXPECT_TRUE(c.Drawn());
  auto caretPixel = [&] {
    auto img = p.Render();
    const TPoint at = p.ScreenToClient(p.A->ClientToScreen({c.Pos.X, c.Pos.Y + c.Height / 2}));
    const TPoint o = p.ClientOffset();
    return img->GetPixel(at.X + o.X, at.Y + o.Y);
  };
  const COLORREF shown = caretPixel();
  const unsigned blink = Application().CaretBlinkTime;
  struct Tick {
    unsigned Advance;
    bool Drawn;
  };
  for (const Tick& t : {Tick{blink, false}, Tick{blink, true}, Tick{blink, false}}) {
    driver.Advance(t.Advance);
    EXPECT_EQ(c.Drawn(), t.Drawn);
    EXPECT_EQ(caretPixel() == shown, t.Drawn);
  }
  // A key moves it: shown at once, and blinking again from there.
  driver.PressKey(VK_LEFT);
  EXPECT_TRUE(c.Drawn());
  // Resting: shown for good, and no timer left for it.
  driver.Advance(Application().CaretBlinkTimeout + 2 * blink);
  EXPECT_TRUE(c.Drawn());
  const size_t timers = Application().TimerCount();
  driver.Advance(5 * blink);
  EXPECT_TRUE(c.Drawn());
  EXPECT_EQ(Application().TimerCount(), timers);
  // The focus moves on: the caret follows it into the other edit.
  driver.Click(*p.B);
  EXPECT_EQ(c.Owner, p.B);
  EXPECT_TRUE(c.Drawn());
  driver.Click(*p.Ok);
  EXPECT_EQ(c.Owner, nullptr);
}
