// The "PCBLibCreate" command shows the wizard in a real desktop window through the SDL2 backend:
// a timer on the desktop clock clicks through to the first SOIC page as desktop events, keeps a
// screenshot and cancels. Skipped without a display (run it under xvfb-run).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Commands.h"
#include "PatternsmithGeneratorForm.h"
#include "RT_ClientServerInterface.h"
#include "SOICPages.h"
#include "WinXPButtons.h"
#include "XPWizard.h"
#include "pcbhost/Host.h"
#include "vcl/SdlBackend.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

// Scans window IDs 1 to 63 and returns the first window whose size equals the form's client size,
// or nullptr when none matches, as before the backend has made the window.
SDL_Window* WindowOf(TCustomForm& F) {
  for (uint32_t id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) {
      int ww = 0, hh = 0;
      SDL_GetWindowSize(w, &ww, &hh);
      if (ww == F.ClientWidth() && hh == F.ClientHeight()) return w;
    }
  return nullptr;
}

// Queues a pointer move, then a left press and a left release, at point At of C, as SDL events
// that the backend reads when it next pumps its queue.
void PushClick(SDL_Window* W, TControl& C, TPoint At) {
  TCustomForm* f = C.GetParentForm();
  // The event's point is the screen point minus the screen position of the form's client origin;
  // e.g. a control point at screen (340, 210) with the client origin at (300, 150) gives (40, 60).
  const TPoint s = C.ClientToScreen(At), co = f->ClientToScreen({0, 0});
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.windowID = SDL_GetWindowID(W);
  m.motion.x = s.X - co.X;
  m.motion.y = s.Y - co.Y;
  // The move is queued first, so the press arrives with the pointer already over the control.
  SDL_PushEvent(&m);
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event b{};
    b.type = type;
    b.button.windowID = SDL_GetWindowID(W);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = s.X - co.X;
    b.button.y = s.Y - co.Y;
    SDL_PushEvent(&b);
  }
}

// Clicks the centre of the control.
void PushClick(SDL_Window* W, TControl& C) { PushClick(W, C, {C.Width() / 2, C.Height() / 2}); }

TEST(WizardDesktop, PCBLibCreateShowsTheWizardInADesktopWindow) {
  if (!DesktopAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto backend = CreateDesktopBackend();
  if (!backend) GTEST_SKIP() << "the display cannot be reached";
  Application().SetBackend(std::move(backend));
  RegisterSOICPages();  // the module registers its pages when it is loaded; this test links them

  // mkdtemp replaces the trailing XXXXXX in the buffer itself, so tmpl names the created folder
  // afterwards.
  std::string tmpl = (fs::temp_directory_path() / "ps-wizdesk-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  pcbhost::HostOptions o;
  o.Home = tmpl + "/home";
  o.Interactive = true;
  auto host = std::make_unique<pcbhost::Host>(o);
  SetClient(host->Client());

  fs::create_directories(PS_TEST_ARTIFACTS);
  const std::string png = std::string(PS_TEST_ARTIFACTS) + "/wizard_desktop_soic_page.png";
  fs::remove(png);
  int step = 0, ticks = 0;
  std::string caption;
  bool sawWindow = false;
  // Each tick looks at the wizard and pushes the next desktop events.
  uintptr_t timer = Application().SetTimer(nullptr, 0, 150, [&] {
    auto* f = dynamic_cast<TForm_Patternsmith*>(Screen().ActiveForm());
    // ticks rises on every tick, with or without the wizard; at 150 ms a tick, the wizard is
    // cancelled after about 22.5 seconds.
    if (++ticks > 150 && f) f->SetModalResult(mrCancel);  // never waits for ever
    if (!f) return;
    SDL_Window* w = WindowOf(*f);
    if (!w) return;
    sawWindow = true;
    const int page = f->XPWizard->CurrentPage();
    // A step only acts once the page its clicks lead to is shown, so a tick that comes before the
    // queued events are handled pushes nothing again.
    if (step == 0 && page == 0) {
      PushClick(w, *f->XPWizard->NextButton());
      step = 1;
    } else if (step == 1 && page == 1) {
      const int row = f->FamilyRow("SOIC");
      // Without a SOIC row the wizard is cancelled and step stays 1, so the expectations below
      // fail instead of the test waiting.
      if (row < 0) {
        f->SetModalResult(mrCancel);
        return;
      }
      TdxTreeList* list = f->TreeList_FootprintTypes;
      // The row is scrolled into view first, so its cell rectangle is on screen; the click lands
      // 20 pixels inside the name cell, at half its height.
      list->MakeNodeVisible(list->Items(row));
      const TRect r = list->CellRect(list->Items(row), list->Columns(0));
      PushClick(w, *f->TreeList_FootprintTypes, {r.Left + 20, r.Top + r.Height() / 2});
      PushClick(w, *f->XPWizard->NextButton());
      step = 2;
    } else if (step == 2 && page == 2) {
      // The frame is presented before the caption is read and the picture taken, so the PNG holds
      // the page now shown.
      DesktopPresent();
      caption = f->XPWizard->CaptionLabel()->Caption();
      DesktopWindowToPNG(*f, png);
      PushClick(w, *f->XPWizard->CancelButton());
      step = 3;
    }
  });
  // The timer fires inside the wizard's modal loop and drives it; the call returns once a click or
  // the tick limit sets a modal result.
  EXPECT_NO_THROW(PCBLibCreate(0, ""));
  Application().KillTimer(timer);
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(step, 3);
  EXPECT_EQ(caption, "SOIC Package Dimensions");
  EXPECT_TRUE(fs::exists(png));
  // The client is detached before the host is destroyed, and the backend is dropped last.
  SetClient(nullptr);
  host.reset();
  Application().SetBackend(nullptr);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

}  // namespace
