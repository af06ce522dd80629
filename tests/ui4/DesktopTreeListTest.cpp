// The family list and a long file list in a real desktop window through the SDL2 backend: rows
// are clicked and Ctrl+clicked, a header edge is dragged, the wheel scrolls 200 rows and a cell
// is typed into, all as desktop events. Skipped without a display (run it under xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "XPTreeListSort.h"
#include "vcl/SdlBackend.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace {

struct ListsForm : TForm {
  TdxTreeList* Families;
  TdxTreeList* Files;
  ListsForm() : TForm(nullptr) {
    BeginFormLoading();
    SetCaption("Tree lists");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBounds(40, 40, 660, 520);
    Families = new TdxTreeList(this);
    Families->SetParent(this);
    Families->SetBounds(8, 8, 638, 200);
    Files = new TdxTreeList(this);
    Files->SetParent(this);
    Files->SetBounds(8, 216, 638, 260);
    EndFormLoading();
    Families->ShowBands = true;
    Families->Band().SetCaption("Component Types");
    Families->LookAndFeel = TdxLookAndFeel::lfFlat;
    // Whole rows are selected and the columns fit the width: 96 + 352 + 188 = 636 against 638.
    Families->Options = aoRowSelect | aoAutoWidth;
    Families->ShowRoot = false;
    Families->HideSelection = false;
    int w[3] = {96, 352, 188};
    const char* cap[3] = {"Name", "Description", "Included Packages"};
    for (int c = 0; c < 3; ++c) {
      auto* col = Families->CreateColumn();
      col->SetCaption(cap[c]);
      col->SetWidth(w[c]);
      col->ReadOnly = true;
    }
    for (const char* n : {"SOIC", "SOJ", "SOP", "CFP", "QFP", "BGA", "SOT23", "DPAK", "CHIP"}) {
      auto* node = Families->Add();
      node->SetStrings(0, n);
      node->SetStrings(1, std::string(n) + " family");
    }
    // Several rows can be selected and columns can be resized. Only the file column can be edited,
    // because the type column is read-only.
    Files->Options = aoMultiSelect | aoRowSelect | aoColumnSizing | aoEditing;
    Files->ShowRoot = false;
    Files->HideSelection = false;
    auto* type = Files->CreateColumn();
    type->SetCaption("Package Type");
    type->SetWidth(80);
    type->ReadOnly = true;
    auto* file = Files->CreateColumn();
    file->SetCaption("File Name");
    file->SetWidth(466);
    // Even rows are SOIC and odd rows QFP, with files list_0.csv to list_199.csv.
    for (int i = 0; i < 200; ++i) {
      auto* node = Files->Add();
      node->SetStrings(0, i % 2 ? "QFP" : "SOIC");
      node->SetStrings(1, "list_" + std::to_string(i) + ".csv");
    }
  }
};

struct DesktopTreeListTest : ::testing::Test {
  void SetUp() override {
    if (!DesktopAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto b = CreateDesktopBackend();
    if (!b) GTEST_SKIP() << "the display cannot be reached";
    Application().SetBackend(std::move(b));
  }
  void TearDown() override {
    // A modifier left set by a failed test would otherwise carry into the next one.
    SDL_SetModState(KMOD_NONE);
    Application().SetBackend(nullptr);
  }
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
        int x, y, ww, hh;
        SDL_GetWindowPosition(w, &x, &y);
        SDL_GetWindowSize(w, &ww, &hh);
        // Same match as in the other desktop test: exact client size, x within 64 pixels, over ids
        // 1 to 63.
        if (ww == f.ClientWidth() && hh == f.ClientHeight() && std::abs(x - co.X) < 64) return w;
      }
    return nullptr;
  }
  // Turns a control point into coordinates relative to the form's client origin.
  TPoint WindowPoint(TControl& c, TPoint at) {
    TPoint s = c.ClientToScreen(at);
    TPoint co = c.GetParentForm()->ClientToScreen({0, 0});
    return {s.X - co.X, s.Y - co.Y};
  }
  void Motion(SDL_Window* w, TPoint p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(w);
    e.motion.x = p.X;
    e.motion.y = p.Y;
    SDL_PushEvent(&e);
  }
  void Button(SDL_Window* w, TPoint p, bool down) {
    SDL_Event b{};
    b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.windowID = SDL_GetWindowID(w);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = p.X;
    b.button.y = p.Y;
    SDL_PushEvent(&b);
  }
  void Click(SDL_Window* w, TControl& c, TPoint at, SDL_Keymod mod = KMOD_NONE) {
    // The modifier stays set through Settle, where the events are handled, and is cleared
    // afterwards.
    SDL_SetModState(mod);
    TPoint p = WindowPoint(c, at);
    Motion(w, p);
    Button(w, p, true);
    Button(w, p, false);
    Settle();
    SDL_SetModState(KMOD_NONE);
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
  // Text arrives as one SDL text-input event in UTF-8.
  void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
    Settle();
  }
  static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

}  // namespace

TEST_F(DesktopTreeListTest, ListsInARealWindowTakeClicksDragsWheelAndTyping) {
  ui::InstallTreeListComparer();
  ListsForm f;
  f.Show();
  Settle();
  SDL_Window* w = WindowOf(f);
  ASSERT_NE(w, nullptr);

  // Clicks and Ctrl+clicks.
  Click(w, *f.Families, Centre(f.Families->CellRect(f.Families->Items(4), f.Families->Columns(1))));
  EXPECT_EQ(f.Families->FocusedNode(), f.Families->Items(4));
  Click(w, *f.Files, Centre(f.Files->CellRect(f.Files->Items(1), f.Files->Columns(0))));
  Click(w, *f.Files, Centre(f.Files->CellRect(f.Files->Items(3), f.Files->Columns(0))), KMOD_LCTRL);
  Click(w, *f.Files, Centre(f.Files->CellRect(f.Files->Items(5), f.Files->Columns(0))), KMOD_LCTRL);
  // Row 1 is clicked, then rows 3 and 5 are added with Ctrl, so three rows are selected.
  EXPECT_EQ(f.Files->SelectedCount(), 3);
  EXPECT_TRUE(f.Files->Items(3)->Selected());

  // A header edge dragged 40 pixels to the right.
  int changed = 0;
  f.Files->OnChangedColumnsWidth = [&](TObject*) { ++changed; };
  TRect h = f.Files->HeaderRect(f.Files->Columns(0));
  // Right - 1 keeps the pointer inside the header, on its right edge.
  TPoint edge = WindowPoint(*f.Files, {h.Right - 1, (h.Top + h.Bottom) / 2});
  Motion(w, edge);
  Button(w, edge, true);
  Settle();
  // Four 10-pixel steps with the button held, then the release at +40.
  for (int dx = 10; dx <= 40; dx += 10) Motion(w, {edge.X + dx, edge.Y});
  Settle();
  Button(w, {edge.X + 40, edge.Y}, false);
  Settle();
  // 80 + 40. The width-change event fires once for the whole drag.
  EXPECT_EQ(f.Files->Columns(0)->Width(), 120);
  EXPECT_EQ(changed, 1);

  // The wheel over the long list, down to its last row.
  Motion(w, WindowPoint(*f.Files, {200, 120}));
  for (int i = 0; i < 80; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(w);
    e.wheel.y = -1;
    SDL_PushEvent(&e);
  }
  Settle();
  // A second Settle gives the 80 queued wheel events more rounds, since one Settle stops after 20.
  Settle();
  // Scrolling stops where the last row sits at the bottom of the view.
  EXPECT_EQ(f.Files->TopRow(), 200 - f.Files->VisibleRowCount());

  // Typing into a cell: a click on a row, then F2, text from the desktop and Return.
  TdxTreeListNode* last = f.Files->Items(198);
  Click(w, *f.Files, Centre(f.Files->CellRect(last, f.Files->Columns(1))));
  ASSERT_EQ(f.Files->FocusedNode(), last);
  Key(SDLK_F2);
  ASSERT_TRUE(f.Files->Editing());
  // End puts the caret after the existing text, so the typed text is appended.
  Key(SDLK_END);
  // The literal is split because a hex escape takes every hex digit after it, and a 0 right after
  // the escape would be swallowed into it.
  Type("_\xC3\x98" "0.5 \xC2\xB5m");
  Key(SDLK_RETURN);
  EXPECT_FALSE(f.Files->Editing());
  EXPECT_EQ(last->Strings(1), "list_198.csv_\xC3\x98" "0.5 \xC2\xB5m");

  Settle();
  std::filesystem::create_directories(PS_TEST_ARTIFACTS);
  const std::string png = std::string(PS_TEST_ARTIFACTS) + "/ui4_desktop_tree_lists.png";
  ASSERT_TRUE(DesktopWindowToPNG(f, png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}
