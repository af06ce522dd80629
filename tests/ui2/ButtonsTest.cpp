// Push buttons, bit buttons, check boxes, radio buttons and the flat bitmap button.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"

using namespace vcl;
using namespace ui;
using uitest::TSampleDialog;

namespace {

struct ButtonsTest : ::testing::Test {
  TTestDriver driver;
  TSampleDialog d{nullptr};
  int clicks1 = 0, clicks2 = 0, radioClicks[3] = {0, 0, 0};
  void SetUp() override {
    d.Check1->OnClick = [this](TObject*) { ++clicks1; };
    d.Check2->OnClick = [this](TObject*) { ++clicks2; };
    d.Radio1->OnClick = [this](TObject*) { ++radioClicks[0]; };
    d.Radio2->OnClick = [this](TObject*) { ++radioClicks[1]; };
    d.Radio3->OnClick = [this](TObject*) { ++radioClicks[2]; };
    d.Show();
  }
};

TEST_F(ButtonsTest, CheckBoxClicksFromCodeAndUserEachRaiseOneOnClick) {
  EXPECT_TRUE(d.Check1->Checked());  // set while loading: no OnClick then
  EXPECT_EQ(clicks1, 0);
  d.Check1->SetChecked(false);
  EXPECT_EQ(clicks1, 1);
  d.Check1->SetChecked(false);
  EXPECT_EQ(clicks1, 1);
  driver.Click(*d.Check1);
  EXPECT_TRUE(d.Check1->Checked());
  EXPECT_EQ(clicks1, 2);
  driver.PressKey(VK_SPACE);  // the focused box toggles on key up
  EXPECT_FALSE(d.Check1->Checked());
  EXPECT_EQ(clicks1, 3);
  // Pressed, dragged off, released outside: nothing.
  driver.MoveTo(*d.Check1);
  driver.Press();
  driver.MoveTo(d.Check1->ClientToScreen({-40, -40}));
  driver.Release();
  EXPECT_FALSE(d.Check1->Checked());
  EXPECT_EQ(clicks1, 3);
}

TEST_F(ButtonsTest, AllowGrayedCyclesThroughThreeStates) {
  d.Check2->AllowGrayed = true;
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    driver.Click(*d.Check2);
    seen.push_back(d.Check2->State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked,
                                               TCheckBoxState::cbUnchecked}));
  d.Check2->SetState(TCheckBoxState::cbGrayed);
  EXPECT_FALSE(d.Check2->Checked());
  EXPECT_EQ(clicks2, 4);
}

TEST_F(ButtonsTest, RadioButtonsOfAGroupExcludeEachOther) {
  EXPECT_TRUE(d.Radio2->Checked());
  driver.Click(*d.Radio1);
  EXPECT_TRUE(d.Radio1->Checked());
  EXPECT_FALSE(d.Radio2->Checked());
  EXPECT_EQ(radioClicks[0], 1);
  EXPECT_EQ(radioClicks[1], 0);  // unchecking raises nothing
  driver.Click(*d.Radio1);       // already checked: nothing
  EXPECT_EQ(radioClicks[0], 1);
  // An arrow key moves to the next radio button and checks it.
  driver.PressKey(VK_DOWN);
  EXPECT_TRUE(d.Radio2->Focused());
  EXPECT_TRUE(d.Radio2->Checked());
  EXPECT_EQ(radioClicks[1], 1);
  // Another group index under the same parent is independent.
  d.Radio3->SetGroupIndex(1);
  d.Radio3->SetChecked(true);
  EXPECT_TRUE(d.Radio2->Checked());
  // Only the checked one of a group is a tab stop.
  EXPECT_TRUE(d.Radio2->TabStop());
  EXPECT_FALSE(d.Radio1->TabStop());
}

TEST_F(ButtonsTest, EnterAndEscapeReachTheBitButtonsAndSetTheModalResult) {
  std::vector<std::string> log;
  d.Ok->OnClick = [&](TObject*) { log.push_back("ok"); };
  d.Cancel->OnClick = [&](TObject*) { log.push_back("cancel"); };
  d.Check1->SetFocus();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(d.ModalResult(), mrOk);
  driver.PressKey(VK_ESCAPE);
  EXPECT_EQ(d.ModalResult(), mrCancel);
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
  d.Hide();
  driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_RETURN); });
  EXPECT_EQ(d.ShowModal(), mrOk);
  driver.OnNextModal([&](TCustomForm&) { driver.Click(*d.Cancel); });
  EXPECT_EQ(d.ShowModal(), mrCancel);
}

TEST_F(ButtonsTest, PushButtonPressedFaceFollowsThePointer) {
  driver.MoveTo(*d.Ok);
  driver.Press();
  EXPECT_TRUE(d.Ok->Pressed());
  driver.MoveTo(d.Ok->ClientToScreen({-20, 5}));
  EXPECT_FALSE(d.Ok->Pressed());
  EXPECT_FALSE(d.Ok->Hot());
  driver.Release();
  EXPECT_EQ(d.ModalResult(), mrNone);
}

TEST(BitButton, KindsSetCaptionResultAndRevertToCustom) {
  TTestDriver driver;
  TForm f(nullptr);
  auto* b = new TXPBitBtn(&f);
  b->SetParent(&f);
  b->SetKind(TBitBtnKind::bkYes);
  EXPECT_EQ(b->Caption(), "&Yes");
  EXPECT_EQ(b->ModalResult, mrYes);
  EXPECT_TRUE(b->Default());
  EXPECT_EQ(b->NumGlyphs(), 2);
  EXPECT_EQ(b->Kind(), TBitBtnKind::bkYes);
  TBitmap g(16, 16);
  b->SetGlyph(g);
  EXPECT_EQ(b->Kind(), TBitBtnKind::bkCustom);
  // While a form loads, a caption already read stays.
  f.BeginFormLoading();
  auto* c = new TXPBitBtn(&f);
  c->SetParent(&f);
  c->SetCaption("Accept");
  c->SetKind(TBitBtnKind::bkOK);
  f.EndFormLoading();
  EXPECT_EQ(c->Caption(), "Accept");
  // bkClose closes the form without a modal result.
  auto* close = new TXPBitBtn(&f);
  close->SetParent(&f);
  close->SetKind(TBitBtnKind::bkClose);
  f.Show();
  driver.Click(*close);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.ModalResult(), mrNone);
}

// A disabled bit button draws its glyph grey whatever the number of cells: the disabled cell
// of a glyph that has one, the only cell of one that has not.
TEST(BitButton, DisabledGlyphIsGreyWithAnyNumberOfCells) {
  TTestDriver driver;
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 100);
  auto* b = new TXPBitBtn(&f);
  b->SetParent(&f);
  b->SetBounds(10, 10, 100, 40);
  f.Show();
  const COLORREF cells[] = {RGB(220, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // n cells of 16 x 16, each filled with its colour around a one-pixel key frame.
    TBitmap g(16 * n, 16);
    g.DC()->FillRect({0, 0, 16 * n, 16}, clFuchsia);
    for (int i = 0; i < n; ++i) g.DC()->FillRect({16 * i + 2, 2, 16 * i + 14, 14}, static_cast<TColor>(cells[i]));
    b->SetGlyph(g);
    ASSERT_EQ(b->NumGlyphs(), n);
    for (bool enabled : {true, false}) {
      b->SetEnabled(enabled);
      auto img = f.Render();
      const TPoint o = f.ClientOffset();
      // The glyph's pixels: the most saturated one in the button tells which cell and how.
      COLORREF found = 0;
      int best = -1;
      for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 110; ++x) {
          const COLORREF c = img->GetPixel(o.X + x, o.Y + y);
          const int r = GetRValue(c), gg = GetGValue(c), bb = GetBValue(c);
          const int spread = std::max({r, gg, bb}) - std::min({r, gg, bb});
          if (spread > best) { best = spread; found = c; }
        }
      if (enabled) {
        EXPECT_EQ(found, cells[0]);
      } else {
        EXPECT_LT(best, 40) << std::hex << found;  // nothing coloured left: grey
      }
    }
  }
}

TEST(FlatButton, GreyCopyStateBitmapsAndToggle) {
  TBitmap b(4, 1);
  b.DC()->SetPixel(0, 0, clFuchsia);  // the transparent colour (top-left)
  b.DC()->SetPixel(1, 0, clBlack);
  b.DC()->SetPixel(2, 0, static_cast<TColor>(RGB(100, 100, 100)));
  b.DC()->SetPixel(3, 0, clWhite);
  TXPButton::MakeGrayBitmap(b, clFuchsia);
  EXPECT_EQ(b.DC()->GetPixel(0, 0), ColorToRGB(clFuchsia));
  EXPECT_EQ(b.DC()->GetPixel(1, 0), RGB(150, 150, 150));
  EXPECT_EQ(b.DC()->GetPixel(2, 0), RGB(175, 175, 175));
  EXPECT_EQ(b.DC()->GetPixel(3, 0), RGB(255, 255, 255));
  struct Case { COLORREF C; bool Dark, Light; };
  for (const Case& c : {Case{RGB(49, 50, 50), true, false}, Case{RGB(50, 50, 50), false, false},
                        Case{RGB(200, 200, 200), false, false}, Case{RGB(201, 200, 200), false, true}}) {
    EXPECT_EQ(TXPButton::IsDarkColor(static_cast<TColor>(c.C)), c.Dark);
    EXPECT_EQ(TXPButton::IsLightColor(static_cast<TColor>(c.C)), c.Light);
  }
  TTestDriver driver;
  TForm f(nullptr);
  auto* x = new TXPButton(&f);
  x->SetParent(&f);
  x->SetBounds(10, 10, 30, 20);
  x->CanBeDown = true;
  int clicks = 0;
  x->OnClick = [&](TObject*) { ++clicks; };
  std::vector<TMouseState> hover;
  x->OnMouseHover = [&](TObject*, TMouseState s) { hover.push_back(s); };
  f.Show();
  driver.MoveTo(*x);
  driver.Press();
  driver.MoveTo(x->ClientToScreen({100, 100}));
  driver.Release();
  EXPECT_TRUE(x->Down());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(hover, (std::vector<TMouseState>{TMouseState::msEntered, TMouseState::msLeaved}));
  x->ModalResult = mrNone;
  f.SetModalResult(mrYes);
  driver.Click(*x);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.ModalResult(), mrNone);
  EXPECT_FALSE(x->Down());
}

}  // namespace
