/*
 * Tests popup menus, speed buttons, file drops, images, hint windows and the open dialog through
 * the TTestDriver that the PopupsTest fixture gives each test. MenuForm builds a form with one
 * button and a four-item popup menu, and logs every click by name. The tests compare that log with
 * the events they expect. Tests that open the menu call driver.ProcessMessages at their end, once
 * the menu is closed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/Buttons.h"
#include "vcl/DropFiles.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;

namespace {
struct PopupsTest : ::testing::Test {
  TTestDriver driver;
};

// The item captions double as log entries, ampersands included, so the expected logs read "&Open"
// and "E&xit" exactly as written here.
struct MenuForm : TForm {
  TButton* Target;
  TPopupMenu Menu{nullptr};
  std::vector<std::string> log;
  MenuForm() : TForm(nullptr) {
    SetBounds(100, 100, 300, 200);
    Target = new TButton(this);
    Target->SetParent(this);
    Target->SetBounds(10, 10, 80, 25);
    Target->OnClick = [this](TObject*) { log.push_back("button"); };
    for (const char* c : {"&Open", "-", "&Disabled", "E&xit"}) {
      auto* i = new TMenuItem(&Menu);
      i->Caption = c;
      std::string name = c;
      // name is captured by value, so each item logs its own caption after the loop variable has
      // moved on.
      i->OnClick = [this, name](TObject*) { log.push_back(name); };
      Menu.Items().Add(i);
    }
    // Index 2 is "&Disabled": the items run 0 "&Open", 1 the separator "-", 2 "&Disabled", 3
    // "E&xit".
    Menu.Items().Items(2)->Enabled = false;
  }
};
}  // namespace

TEST_F(PopupsTest, MenuKeysSkipSeparatorsAndDisabledItemsDoNothing) {
  MenuForm f;
  f.Show();
  f.Target->SetFocus();
  f.Menu.Popup(150, 150);
  // OpenMenu reports the menu that is open now, and the test checks it before it relies on
  // MenuForm.
  ASSERT_EQ(TPopupMenu::OpenMenu(), &f.Menu);
  TCustomForm* mf = f.Menu.MenuForm();
  ASSERT_NE(mf, nullptr);
  EXPECT_TRUE(mf->Showing());
  // The menu does not take the activation: the focus stays where it was.
  EXPECT_TRUE(f.Target->Focused());
  // Trace: the first Down lands on index 0, the second skips index 1 and lands on index 2, and
  // Enter there logs nothing and leaves the menu open for the next Down.
  driver.PressKey(VK_DOWN);  // "&Open"
  driver.PressKey(VK_DOWN);  // over the separator to "&Disabled"
  driver.PressKey(VK_RETURN);
  EXPECT_TRUE(f.log.empty());
  driver.PressKey(VK_DOWN);  // "E&xit"
  // Choosing "E&xit" logs its caption and closes the menu, so OpenMenu falls back to nullptr.
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(f.log, (std::vector<std::string>{"E&xit"}));
  EXPECT_EQ(TPopupMenu::OpenMenu(), nullptr);
  driver.ProcessMessages();
}

// A key the open menu took is taken: the desktop sends no character after it, which would
// otherwise reach the focused control once the menu is gone (Enter on a focused button).
TEST_F(PopupsTest, KeysTheMenuTakesAreTakenAndBringNoCharacter) {
  MenuForm f;
  f.Show();
  f.Target->SetFocus();
  // With no menu open, KeyDown returns false for a key nobody takes; this is the baseline that the
  // true results below are measured against.
  EXPECT_FALSE(Application().KeyDown('X'));
  Application().KeyUp('X');
  // Each round clears the log and reopens the menu. Return chooses the highlighted "&Open", while
  // Escape closes the menu without choosing anything.
  for (uint16_t closing : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(closing);
    f.log.clear();
    f.Menu.Popup(150, 150);
    EXPECT_TRUE(Application().KeyDown(VK_DOWN));
    Application().KeyUp(VK_DOWN);
    EXPECT_TRUE(Application().KeyDown(closing));
    Application().KeyUp(closing);
    EXPECT_EQ(TPopupMenu::OpenMenu(), nullptr);
    EXPECT_EQ(f.log, closing == VK_RETURN ? std::vector<std::string>{"&Open"} : std::vector<std::string>{});
    driver.ProcessMessages();
  }
}

TEST_F(PopupsTest, APressOutsideClosesTheMenuAndStillReachesItsTarget) {
  MenuForm f;
  f.Show();
  f.Menu.Popup(150, 150);
  // A click outside the open menu closes it, and the button still gets the click, so the log holds
  // "button".
  driver.Click(*f.Target);
  EXPECT_EQ(TPopupMenu::OpenMenu(), nullptr);
  EXPECT_EQ(f.log, (std::vector<std::string>{"button"}));
  f.Menu.Popup(150, 150);
  driver.PressKey(VK_ESCAPE);
  EXPECT_EQ(TPopupMenu::OpenMenu(), nullptr);
  // A click on an item chooses it.
  f.Menu.Popup(150, 150);
  TCustomForm* mf = f.Menu.MenuForm();
  // {30, 12} is near the top of the menu form and falls on the first item, "&Open".
  driver.Click(*mf, {30, 12});
  EXPECT_EQ(f.log.back(), "&Open");
  driver.ProcessMessages();
}

TEST_F(PopupsTest, SpeedButtonClicksOnlyWhenReleasedOverIt) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 100);
  auto* b = new TSpeedButton(&f);
  b->SetParent(&f);
  b->SetBounds(10, 10, 23, 22);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  f.Show();
  driver.MoveTo(*b);
  driver.Press();
  EXPECT_TRUE(b->Down());
  // The offset {100, 5} lies beyond the button's width of 23, so the button pops back up and
  // releasing there gives no click.
  driver.MoveTo(*b, {100, 5});
  EXPECT_FALSE(b->Down());
  driver.Release();
  EXPECT_EQ(clicks, 0);
  driver.Click(*b);
  EXPECT_EQ(clicks, 1);
}

// DropFilesAt returns the control that took the drop, or nullptr if none did. The point lies
// inside the unregistered inner button, so the drop only reaches the panel while the panel accepts
// files.
TEST_F(PopupsTest, DropsGoToTheNearestRegisteredControl) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 300, 200);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(10, 10, 200, 100);
  auto* inner = new TButton(&f);
  inner->SetParent(panel);
  inner->SetBounds(10, 10, 80, 25);
  std::vector<std::string> got;
  // The panel's WindowProc is replaced so that WM_DROPFILES fills got, and every other message
  // goes on to the old procedure.
  panel->WindowProc = [&, old = panel->WindowProc](TMessage& m) {
    if (m.Msg == WM_DROPFILES) got = reinterpret_cast<TDropFiles*>(m.WParam)->Files;
    else old(m);
  };
  f.Show();
  TPoint at = inner->ClientToScreen({5, 5});
  EXPECT_EQ(DropFilesAt(at, {"a"}), nullptr);
  DragAcceptFiles(panel, true);
  EXPECT_EQ(DropFilesAt(at, {"/x/a.csv", "/x/b.xls"}), panel);
  EXPECT_EQ(got, (std::vector<std::string>{"/x/a.csv", "/x/b.xls"}));
  DragAcceptFiles(panel, false);
  EXPECT_EQ(DropFilesAt(at, {"a"}), nullptr);
}

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"

TEST_F(PopupsTest, ImageDrawsItsPictureStretchedOrCentred) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 200);
  auto* img = new TImage(&f);
  img->SetParent(&f);
  img->SetBounds(10, 10, 100, 50);
  TBitmap& b = img->Picture().Bitmap();
  b.SetWidth(20);
  b.SetHeight(10);
  img->Center = true;
  // A 20 x 10 picture centred in 100 x 50 starts at ((100-20)/2, (50-10)/2) = (40, 20) and ends at
  // (60, 30).
  EXPECT_EQ(img->DestRect(), (TRect{40, 20, 60, 30}));
  img->Stretch = true;
  img->Proportional = true;
  // Proportional stretch scales by min(100/20, 50/10) = 5, so the picture fills the whole 100 x
  // 50.
  EXPECT_EQ(img->DestRect(), (TRect{0, 0, 100, 50}));
  img->SetAutoSize(true);
  EXPECT_EQ(img->Width(), 20);
  f.Show();
  auto dc = f.Render();
  EXPECT_NE(dc, nullptr);
}

TEST_F(PopupsTest, HintWindowShowsWithoutTakingTheFocus) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 100);
  auto* b = new TButton(&f);
  b->SetParent(&f);
  f.Show();
  b->SetFocus();
  THintWindow h(nullptr);
  TRect r = h.CalcHintRect(200, "Pad width X");
  EXPECT_GT(r.Width(), 10);
  // The rectangle is moved 5000 pixels off-screen, and ActivateHint must bring it back within the
  // right edge of monitor 0.
  OffsetRect(r, 5000, 5000);  // beyond the monitor: pushed back inside
  h.ActivateHint(r, "Pad width X");
  EXPECT_TRUE(h.Showing());
  EXPECT_LE(h.BoundsRect().Right, Screen().Monitors()[0].BoundsRect.Right);
  EXPECT_TRUE(b->Focused());
  h.ReleaseHandle();
  EXPECT_FALSE(h.Showing());
}

TEST_F(PopupsTest, OpenDialogChecksWhatTheDesktopAnswers) {
  TOpenDialog d(nullptr);
  // With no provider set, Execute finds nothing chosen and returns false.
  EXPECT_FALSE(d.Execute());  // no desktop dialog: nothing chosen
  // The folder name carries the process id so that parallel runs do not share files.
  const auto dir = std::filesystem::temp_directory_path() / ("vcl3_open_dialog_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "a.csv").string(), b = (dir / "b.xls").string();
  std::ofstream(a) << "x";
  std::ofstream(b) << "y";
  std::vector<std::string> answer = {a, b};
  // SetProvider returns the provider it replaces, and the test restores that provider before it
  // ends.
  auto old = TOpenDialog::SetProvider([&](const TOpenDialog::Request&, std::vector<std::string>& files) {
    files = answer;
    return true;
  });
  d.Options = ofAllowMultiSelect | ofPathMustExist | ofFileMustExist;
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.Files().Count(), 2);
  EXPECT_EQ(d.FileName, a);
  answer = {(dir / "missing.csv").string()};
  // With ofFileMustExist set, an answer naming a missing file makes Execute fail.
  EXPECT_FALSE(d.Execute());
  TOpenDialog::SetProvider(old);
  std::filesystem::remove_all(dir);
}
