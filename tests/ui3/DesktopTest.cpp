// A form with every control of the set in a real desktop window through the SDL2 backend:
// input is pushed as desktop events, so it takes the backend's own road in. Skipped without a
// display (run it under xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPExtCtrls.h"
#include "XPExtEdits.h"
#include "XPLists.h"
#include "XPScrolls.h"
#include "vcl/SdlBackend.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

namespace {

// SDL loads libdbus for its desktop services and unloads it when it quits; what libdbus keeps
// of its session bus connection is then reported by the leak checker as memory of an unknown
// module, out of reach of any suppression. Kept loaded, the library is named, and
// tools/lsan.supp leaves its memory alone.
[[maybe_unused]] const bool kDbusKeptLoaded = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE) != nullptr;

struct AllControls : TForm {
  TLabel* Label;
  TXPEdit* Edit;
  TXPComboBox* Combo;
  TXPListBox* List;
  TCustomXPScrollBar* Bar;
  TXPUpDown* UpDown;
  TXPDirectoryEdit* Dir;
  TButton* Ok;
  int ups = 0;
  AllControls() : TForm(nullptr) {
    BeginFormLoading();
    SetCaption("Every control");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBounds(40, 40, 420, 300);
    auto place = [this](TControl* c, int l, int t, int w, int h) {
      c->SetParent(this);
      c->SetBounds(l, t, w, h);
    };
    Label = new TLabel(this);
    place(Label, 10, 12, 80, 16);
    Label->SetCaption("Pitch (mm):");
    Edit = new TXPEdit(this);
    place(Edit, 100, 10, 150, 21);
    Combo = new TXPComboBox(this);
    place(Combo, 100, 40, 150, 21);
    Combo->SetStyle(csDropDownList);
    List = new TXPListBox(this);
    place(List, 10, 75, 160, 120);
    Bar = new TCustomXPScrollBar(this);
    place(Bar, 190, 75, 200, 17);
    UpDown = new TXPUpDown(this);
    place(UpDown, 190, 105, 32, 16);
    Dir = new TXPDirectoryEdit(this);
    place(Dir, 190, 135, 200, 21);
    Ok = new TButton(this);
    place(Ok, 310, 230, 80, 25);
    Ok->SetCaption("OK");
    EndFormLoading();
    for (const char* s : {"IPC Low Density", "IPC Medium Density", "IPC High Density"}) Combo->GetItems().Add(s);
    for (int i = 0; i < 12; ++i) List->Items().Add("SOIC127P600X175-" + std::to_string(8 + 2 * i) + "N");
    Bar->SetParams(30, 0, 100);
    UpDown->OnUpClick = [this](TObject*) { ++ups; };
  }
};

struct DesktopTest : ::testing::Test {
  void SetUp() override {
    if (!DesktopAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto b = CreateDesktopBackend();
    if (!b) GTEST_SKIP() << "the display cannot be reached";
    Application().SetBackend(std::move(b));
  }
  void TearDown() override { Application().SetBackend(nullptr); }
  // Lets the desktop deliver what is queued; bounded, never waits on anything else.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      Application().ProcessMessages();
      if (DesktopPumpEvents() == 0 && i > 2) break;
      SDL_Delay(5);
    }
    DesktopPresent();
  }
  SDL_Window* WindowOf(TCustomForm& f) {
    TPoint co = f.ClientToScreen({0, 0});
    for (uint32_t id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) {
        int x, y;
        SDL_GetWindowPosition(w, &x, &y);
        int ww, hh;
        SDL_GetWindowSize(w, &ww, &hh);
        if (ww == f.ClientWidth() && hh == f.ClientHeight() && (std::abs(x - co.X) < 64)) return w;
      }
    return nullptr;
  }
  void Click(SDL_Window* w, TControl& c, TPoint at) {
    TCustomForm* f = c.GetParentForm();
    TPoint s = c.ClientToScreen(at);
    TPoint co = f->ClientToScreen({0, 0});
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(w);
    e.motion.x = s.X - co.X;
    e.motion.y = s.Y - co.Y;
    SDL_PushEvent(&e);
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event b{};
      b.type = type;
      b.button.windowID = SDL_GetWindowID(w);
      b.button.button = SDL_BUTTON_LEFT;
      b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      b.button.clicks = 1;
      b.button.x = s.X - co.X;
      b.button.y = s.Y - co.Y;
      SDL_PushEvent(&b);
    }
    Settle();
  }
  void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
    Settle();
  }
  void Key(SDL_Keycode k) {
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = k;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
    }
    Settle();
  }
};
}  // namespace

TEST_F(DesktopTest, EveryControlInARealWindowTakesClicksAndTyping) {
  AllControls f;
  f.Show();
  Settle();
  SDL_Window* w = WindowOf(f);
  ASSERT_NE(w, nullptr);

  // Typing, as text input from the desktop (an input method's result arrives the same way).
  Click(w, *f.Edit, {10, 10});
  ASSERT_TRUE(f.Edit->Focused());
  Type("1.27 ");
  Type("\xE6\xBC\xA2\xE5\xAD\x97");
  EXPECT_EQ(f.Edit->GetText(), "1.27 \xE6\xBC\xA2\xE5\xAD\x97");
  Key(SDLK_BACKSPACE);
  EXPECT_EQ(f.Edit->GetText(), "1.27 \xE6\xBC\xA2");

  // The combo's list opens as its own borderless window under the combo and closes on Return.
  Click(w, *f.Combo->Button(), {5, 5});
  ASSERT_TRUE(f.Combo->DroppedDown());
  TPopupWindow* pop = f.Combo->PopupList()->Window();
  EXPECT_TRUE(pop->Showing());
  EXPECT_EQ(pop->Top(), f.Combo->ClientToScreen({0, f.Combo->Height()}).Y);
  Key(SDLK_DOWN);
  Key(SDLK_RETURN);
  EXPECT_FALSE(f.Combo->DroppedDown());
  EXPECT_EQ(f.Combo->GetText(), "IPC Medium Density");

  // List, scroll bar and up-down take clicks.
  TRect row = f.List->RowRect(3);
  Click(w, *f.List, {row.Left + 10, row.Top + 3});
  EXPECT_EQ(f.List->ItemIndex(), 3);
  Click(w, *f.Bar, {f.Bar->Width() - 5, 8});
  EXPECT_EQ(f.Bar->Position(), 31);
  Click(w, *f.UpDown, {4, 8});
  EXPECT_EQ(f.ups, 1);

  // The screenshot of what the window shows is kept for people to look at.
  f.Combo->SetFocus();
  Settle();
  std::filesystem::create_directories(PS_TEST_ARTIFACTS);
  const std::string png = std::string(PS_TEST_ARTIFACTS) + "/ui3_desktop_every_control.png";
  ASSERT_TRUE(DesktopWindowToPNG(f, png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}
