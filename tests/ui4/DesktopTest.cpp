// The wizard frame, a progress bar and two split buttons in a real desktop window through the
// SDL2 backend, and the file-open dialog of our own controls: input is pushed as desktop
// events, so it takes the backend's own road in. Skipped without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Rt_forms.h"
#include "XPOpenDialog.h"
#include "XPThemeForm.h"
#include "XPProgress.h"
#include "XPSplitButton.h"
#include "XPWizard.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/SdlBackend.h"

using namespace vcl;
using namespace ui;
namespace fs = std::filesystem;

namespace {

// Picked records the caption of the menu item clicked, Chosen records the file the open dialog
// returns, and Folder is the dialog's starting directory.
struct WizardDesktopForm : TForm {
  TXPWizard* Wizard;
  TXPPageControl* Pages;
  TXPProgressBar* Bar;
  TXPSplitButton *Generate, *Report;
  TButton* Browse;
  TPopupMenu* Menu;
  std::string Picked, Chosen;
  std::string Folder;
  WizardDesktopForm() : TForm(nullptr) {
    BeginFormLoading();
    SetCaption("Wizard on the desktop");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBounds(60, 60, 620, 420);
    Pages = new TXPPageControl(this);
    Pages->SetParent(this);
    for (const char* c : {"Batch", "Dimensions", "Finish"}) {
      auto* s = new TXPTabSheet(this);
      s->SetCaption(c);
      s->SetParent(Pages);
    }
    // The bar, both split buttons and Browse all sit on the first page.
    TXPTabSheet* first = Pages->GetPage(0);
    Bar = new TXPProgressBar(this);
    Bar->SetParent(first);
    Bar->SetBounds(20, 20, 528, 16);
    Bar->SetPosition(40);
    Menu = new TPopupMenu(this);
    for (const char* c : {"Selected lists", "All lists"}) {
      auto* i = new TMenuItem(Menu);
      i->Caption = c;
      // c points to a string literal, so capturing it by value stays valid.
      i->OnClick = [this, c](TObject*) { Picked = c; };
      Menu->Items().Add(i);
    }
    Generate = new TXPSplitButton(this);
    Generate->SetParent(first);
    Generate->SetBounds(20, 50, 109, 24);
    Generate->SetCaption("&Generate");
    Generate->SetDropDownMenu(Menu);
    Report = new TXPSplitButton(this);
    Report->SetParent(first);
    Report->SetBounds(140, 50, 109, 24);
    Report->SetCaption("&Report");
    // Both buttons share one menu.
    Report->SetDropDownMenu(Menu);
    Browse = new TButton(this);
    Browse->SetParent(first);
    Browse->SetBounds(260, 50, 80, 24);
    Browse->SetCaption("&Browse...");
    // The dialog runs modally inside the click. Chosen is set only when Execute returns true, and
    // ofFileMustExist requires the named file to exist.
    Browse->OnClick = [this](TObject*) {
      TOpenDialog od(nullptr);
      od.InitialDir = Folder;
      od.Filter = "Package lists (*.csv)|*.csv";
      od.Options |= ofFileMustExist;
      if (od.Execute()) Chosen = od.FileName;
    };
    Wizard = new TXPWizard(this);
    Wizard->SetParent(this);
    Wizard->SetAlign(TAlign::alClient);
    Wizard->SetPageControl(Pages);
    Wizard->PageCaptions().SetText("Batch\nDimensions\nFinish");
    Wizard->PageInstructions().SetText("Choose the package lists.\nEnter the dimensions.\nBuild.");
    EndFormLoading();
  }
};

struct WizardDesktopTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    if (!DesktopAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto b = CreateDesktopBackend();
    if (!b) GTEST_SKIP() << "the display cannot be reached";
    Application().SetBackend(std::move(b));
    InstallOwnOpenDialog();
    // The process id keeps concurrent runs in separate folders.
    dir = fs::temp_directory_path() / ("ps_desk_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The upper-case extension on soic.CSV is the name the dialog test types under the *.csv
    // filter; notes.txt does not match it.
    for (const char* n : {"soic.CSV", "qfn.csv", "notes.txt"}) std::ofstream(dir / n) << "x";
  }
  void TearDown() override {
    Application().SetBackend(nullptr);
    // When SetUp skipped early, dir was never set and stays empty, so nothing is removed.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Up to 20 rounds of messages and desktop events, waiting 5 ms between rounds. The loop stops
  // once a pump finds nothing, but only from the fourth round on, and then presents the frame.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      Application().ProcessMessages();
      if (DesktopPumpEvents() == 0 && i > 2) break;
      SDL_Delay(5);
    }
    DesktopPresent();
  }
  // Scans SDL window ids 1 to 127 for one of exactly W by H whose x is within 64 pixels of Origin.
  // y is not compared, and the first match wins.
  static SDL_Window* WindowAt(TPoint Origin, int W, int H) {
    for (uint32_t id = 1; id < 128; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) {
        int x, y, ww, hh;
        SDL_GetWindowPosition(w, &x, &y);
        SDL_GetWindowSize(w, &ww, &hh);
        if (ww == W && hh == H && std::abs(x - Origin.X) < 64) return w;
      }
    return nullptr;
  }
  static SDL_Window* WindowOf(TCustomForm& f) {
    return WindowAt(f.ClientToScreen({0, 0}), f.ClientWidth(), f.ClientHeight());
  }
  // Pushes a motion, a press and a release at one window point. They are only queued, and are
  // handled at the next Settle.
  static void PushClick(SDL_Window* w, TPoint At) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(w);
    e.motion.x = At.X;
    e.motion.y = At.Y;
    SDL_PushEvent(&e);
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event b{};
      b.type = type;
      b.button.windowID = SDL_GetWindowID(w);
      b.button.button = SDL_BUTTON_LEFT;
      b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      b.button.clicks = 1;
      b.button.x = At.X;
      b.button.y = At.Y;
      SDL_PushEvent(&b);
    }
  }
  void Click(SDL_Window* w, TControl& c, TPoint at) {
    TCustomForm* f = c.GetParentForm();
    // SDL coordinates are taken relative to the form's client origin, so the control point goes to
    // the screen and then back against that origin.
    const TPoint s = c.ClientToScreen(at), co = f->ClientToScreen({0, 0});
    PushClick(w, {s.X - co.X, s.Y - co.Y});
    Settle();
  }
};

TEST_F(WizardDesktopTest, NextSplitMenuAndFileDialogThroughTheDesktop) {
  WizardDesktopForm f;
  f.Folder = dir.string();
  f.Show();
  Settle();
  SDL_Window* w = WindowOf(f);
  ASSERT_NE(w, nullptr);

  // A split-menu item: the arrow opens the menu in its own window; the item is clicked there.
  Click(w, *f.Generate, {f.Generate->Width() - 8, 12});
  ASSERT_NE(f.Menu->MenuForm(), nullptr);
  EXPECT_TRUE(f.Generate->DroppedDown());
  TCustomForm* menu = f.Menu->MenuForm();
  // The popup menu has its own SDL window, found by its own position and size.
  SDL_Window* mw = WindowAt({menu->Left(), menu->Top()}, menu->ClientWidth(), menu->ClientHeight());
  ASSERT_NE(mw, nullptr);
  // {30, 10} falls in the first item.
  PushClick(mw, {30, 10});
  Settle();
  EXPECT_EQ(f.Picked, "Selected lists");
  EXPECT_FALSE(f.Generate->DroppedDown());

  // The file-open dialog of our own controls: a name typed and Return, answered from a timer
  // that runs inside the dialog's modal loop.
  uintptr_t timer = 0;
  // Polls every 30 ms from inside the dialog's modal loop until the open-dialog form is active. It
  // then kills itself so the input goes in only once, and queues the typed name followed by
  // Return.
  timer = Application().SetTimer(nullptr, 0, 30, [&] {
    auto* d = dynamic_cast<TXPOpenDialogForm*>(Screen().ActiveForm());
    if (!d) return;
    Application().KillTimer(timer);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "soic.CSV", sizeof t.text.text);
    SDL_PushEvent(&t);
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event k{};
      k.type = type;
      k.key.keysym.sym = SDLK_RETURN;
      k.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&k);
    }
  });
  // Click does not return until the modal dialog has closed.
  Click(w, *f.Browse, {10, 10});
  // Also ends the timer in case the dialog never came up.
  Application().KillTimer(timer);
  // The name comes back with its case as typed.
  EXPECT_EQ(fs::path(f.Chosen).filename(), "soic.CSV");

  // Next moves the wizard on.
  Click(w, *f.Wizard->NextButton(), {20, 12});
  EXPECT_EQ(f.Wizard->CurrentPage(), 1);

  // Page 0 is shown for the picture.
  f.Wizard->SetCurrentPage(0);
  Settle();
  fs::create_directories(PS_TEST_ARTIFACTS);
  const std::string png = std::string(PS_TEST_ARTIFACTS) + "/ui4_desktop_wizard.png";
  ASSERT_TRUE(DesktopWindowToPNG(f, png));
  // More than 1000 bytes shows that an actual image was written.
  EXPECT_GT(fs::file_size(png), 1000u);
}

TEST_F(WizardDesktopTest, ThemedDialogIsAnUndecoratedWindowWithOurFrame) {
  ApplyHostStartUpSettings();
  // These calls select the look that uses the control set's own skins for the themed dialog.
  SetSkinsInPlaceOfTheme(false);
  XPLookEnabled = true;
  SetPlatformVersion(5, 0);  // the look with the control set's own skins
  UpdateXPColors();
  {
    TServerDialog d(nullptr);
    d.BeginFormLoading();
    d.SetCaption("Themed on the desktop");
    d.SetClientSize(320, 160);
    d.EndFormLoading();
    d.SetBounds(300, 200, d.Width(), d.Height());
    ASSERT_NE(d.ThemeForm(), nullptr);
    d.Show();
    Settle();
    // The whole dialog size is used for the search, since the window is borderless and the frame
    // is drawn inside it.
    SDL_Window* w = WindowAt({d.Left(), d.Top()}, d.Width(), d.Height());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS);
    // A drag on our caption moves the dialog.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(w);
    // (60, 10) lies on the caption drawn in the window.
    e.motion.x = 60;
    e.motion.y = 10;
    SDL_PushEvent(&e);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.windowID = SDL_GetWindowID(w);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = SDL_PRESSED;
    b.button.clicks = 1;
    b.button.x = 60;
    b.button.y = 10;
    SDL_PushEvent(&b);
    Settle();
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = SDL_GetWindowID(w);
    m.motion.x = 100;
    m.motion.y = 30;
    // The left button is held during the motion, which makes it a drag of +40, +20.
    m.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&m);
    Settle();
    SDL_Event u = b;
    u.type = SDL_MOUSEBUTTONUP;
    u.button.state = SDL_RELEASED;
    u.button.x = 60;  // the window has moved under the pointer
    u.button.y = 10;
    SDL_PushEvent(&u);
    Settle();
    // 300 + 40 and 200 + 20.
    EXPECT_EQ(d.Left(), 340);
    EXPECT_EQ(d.Top(), 220);
    fs::create_directories(PS_TEST_ARTIFACTS);
    EXPECT_TRUE(DesktopWindowToPNG(d, std::string(PS_TEST_ARTIFACTS) + "/ui4_desktop_themed_dialog.png"));
  }
  SetPlatformVersion(5, 1);
  UpdateXPColors();
}

// The plain up-down through desktop clicks: each press one step, no wrap at the ends.
TEST_F(WizardDesktopTest, UpDownStepsThroughTheDesktop) {
  TForm f(nullptr);
  f.SetCaption("Up-down on the desktop");
  f.SetBounds(80, 80, 200, 120);
  auto* ud = new TUpDown(&f);
  ud->SetParent(&f);
  // 30 pixels high, so y = 4 hits the upper half and y = 26 the lower half.
  ud->SetBounds(20, 20, 17, 30);
  ud->SetMax(2);
  std::vector<TUDBtnType> clicks;
  ud->OnClick = [&](TObject*, TUDBtnType b) { clicks.push_back(b); };
  f.Show();
  Settle();
  SDL_Window* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  // Three presses, yet the position stops at Max, 2.
  for (int i = 0; i < 3; ++i) Click(w, *ud, {8, 4});
  EXPECT_EQ(ud->Position(), 2);
  Click(w, *ud, {8, 26});
  EXPECT_EQ(ud->Position(), 1);
  // Every press is reported, including the one at the limit.
  EXPECT_EQ(clicks.size(), 4u);
  EXPECT_EQ(clicks.back(), TUDBtnType::btPrev);
  // The form is hidden and the events are settled before it goes out of scope.
  f.Hide();
  Settle();
}

}  // namespace
