// Forms: focus chain and tab order, default and cancel buttons, modal loops answered through
// the test driver, timers on the virtual clock, monitors, message forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;

namespace {

struct Dialog : TForm {
  TButton *A, *B, *C, *Ok, *Cancel;
  TPanel* Box;
  explicit Dialog(TComponent* Owner) : TForm(Owner) {
    BeginFormLoading();
    SetBounds(50, 50, 300, 200);
    SetCaption("Dialog");
    A = Make(this, "A", {10, 10, 85, 35});
    Box = new TPanel(this);
    Box->SetParent(this);
    Box->SetBounds(100, 10, 180, 60);
    B = Make(Box, "B", {5, 5, 80, 30});
    C = Make(this, "C", {10, 50, 85, 75});
    Ok = Make(this, "Ok", {120, 130, 195, 155});
    Cancel = Make(this, "Cancel", {200, 130, 275, 155});
    Ok->SetDefault(true);
    Ok->ModalResult = mrOk;
    Cancel->Cancel = true;
    Cancel->ModalResult = mrCancel;
    EndFormLoading();
  }
  TButton* Make(TWinControl* parent, const char* name, TRect r) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetParent(parent);
    b->SetBoundsRect(r);
    b->SetCaption(name);
    return b;
  }
};

struct FormsTest : ::testing::Test {
  TTestDriver driver;
};

TEST_F(FormsTest, TabAndShiftTabFollowTheNestedTabOrder) {
  Dialog d(nullptr);
  d.C->SetTabOrder(1);  // A, C, Box(B), Ok, Cancel
  d.Box->SetTabStop(false);
  d.Show();
  EXPECT_EQ(d.ActiveControl(), d.A);
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    driver.PressKey(VK_TAB);
    order.push_back(d.ActiveControl()->Name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "Ok", "Cancel", "A"}));
  driver.PressKey(VK_TAB, ssShift);
  EXPECT_EQ(d.ActiveControl(), d.Cancel);
  // Disabled and invisible controls are passed over.
  d.Ok->SetEnabled(false);
  d.C->Hide();
  d.A->SetFocus();
  driver.PressKey(VK_TAB);
  EXPECT_EQ(d.ActiveControl(), d.B);
  driver.PressKey(VK_TAB);
  EXPECT_EQ(d.ActiveControl(), d.Cancel);
  EXPECT_TRUE(d.Cancel->Focused());
}

TEST_F(FormsTest, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  Dialog d(nullptr);
  std::vector<std::string> clicks;
  for (TButton* b : {d.A, d.Ok, d.Cancel}) b->OnClick = [&clicks, b](TObject*) { clicks.push_back(b->Name()); };
  d.Show();
  d.Box->SetFocus();
  driver.PressKey(VK_RETURN);
  driver.PressKey(VK_ESCAPE);
  // A focused button is the default one while it has the focus.
  d.A->SetFocus();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Cancel", "A"}));
  EXPECT_TRUE(d.A->Active());
  EXPECT_FALSE(d.Ok->Active());
  d.Box->SetFocus();
  EXPECT_TRUE(d.Ok->Active());
}

TEST_F(FormsTest, AKeyUpReachesOnlyTheFormThatHadItsKeyDown) {
  Dialog d(nullptr);
  int ups = 0;
  d.A->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { ++ups; };
  d.Show();
  d.A->SetFocus();
  // Enter answers a message box; its release comes once the box is gone.
  driver.OnNextModal([](TCustomForm&) { EXPECT_TRUE(Application().KeyDown(VK_RETURN)); });
  EXPECT_EQ(MessageDlg("Text", TMsgDlgType::mtWarning, mbOK, "Box"), mrOk);
  Application().KeyUp(VK_RETURN);
  EXPECT_EQ(ups, 0);
  // A key pressed and released in the form reaches its control.
  driver.PressKey('X');
  EXPECT_EQ(ups, 1);
  // A key released that was never pressed here reaches nothing.
  Application().KeyUp(VK_TAB);
  EXPECT_EQ(ups, 1);
}

TEST_F(FormsTest, EnterAndExitRunInChainOrderAndAnExitHandlerWins) {
  Dialog d(nullptr);
  std::vector<std::string> log;
  auto trace = [&](TWinControl* c) {
    c->OnEnter = [&log, c](TObject*) { log.push_back("enter " + c->Name()); };
    c->OnExit = [&log, c](TObject*) { log.push_back("exit " + c->Name()); };
  };
  d.Box->SetName("Box");
  for (TWinControl* c : {static_cast<TWinControl*>(d.A), static_cast<TWinControl*>(d.B), static_cast<TWinControl*>(d.C),
                         static_cast<TWinControl*>(d.Box)})
    trace(c);
  d.Show();
  log.clear();
  d.B->SetFocus();
  d.C->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter Box", "enter B", "exit B", "exit Box", "enter C"}));
  // Leaving C sends the focus to A instead of B: A wins, B is never entered.
  log.clear();
  d.C->OnExit = [&](TObject*) { log.push_back("exit C"); d.A->SetFocus(); };
  d.B->SetFocus();
  EXPECT_EQ(d.ActiveControl(), d.A);
  EXPECT_TRUE(d.A->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"exit C", "enter A"}));
}

TEST_F(FormsTest, ModalDialogAnsweredThroughTheHookReturnsItsResult) {
  Dialog d(nullptr);
  driver.OnNextModal([&](TCustomForm& f) {
    EXPECT_EQ(&f, &d);
    EXPECT_TRUE(f.Visible());
    driver.Click(*d.Ok);
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_FALSE(d.Visible());
  driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_ESCAPE); });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(driver.ModalLoopsSeen(), 2);
}

TEST_F(FormsTest, CloseQueryCanKeepAModalFormOpen) {
  Dialog d(nullptr);
  int asked = 0;
  d.OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
  driver.OnNextModal([&](TCustomForm&) { driver.Click(*d.Ok); });
  driver.OnNextModal([&](TCustomForm&) { driver.Click(*d.Cancel); });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

// The application ending under a modal form (the desktop quit) closes the form as its close
// button does: asked and told, with Cancel. Terminate lasts, so it runs in a process of its own.
TEST(FormsTerminate, AModalFormClosesByItsCloseRoadWhenTheApplicationEnds) {
  EXPECT_EXIT(
      {
        TTestDriver driver;
        Dialog d(nullptr);
        int asked = 0;
        std::vector<TModalResult> told;
        d.OnCloseQuery = [&](TObject*, bool&) { ++asked; };
        d.OnClose = [&](TObject*, TCloseAction&) { told.push_back(d.ModalResult()); };
        driver.OnNextModal([&](TCustomForm& f) {
          Application().Terminate();
          Application().PostMessage(&f, WM_USER);
        });
        const TModalResult r = d.ShowModal();
        std::exit(r == mrCancel && asked == 1 && told == std::vector<TModalResult>{mrCancel} && !d.Visible() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FormsTest, AModalLoopThatNothingAnswersFailsAtOnce) {
  Dialog d(nullptr);
  EXPECT_THROW(d.ShowModal(), EModalLoopUnanswered);
  EXPECT_FALSE(d.Visible());
  EXPECT_FALSE(d.Modal());
  // A handler that does nothing does not answer it either.
  driver.OnNextModal([](TCustomForm&) {});
  EXPECT_THROW(d.ShowModal(), EModalLoopUnanswered);
}

TEST_F(FormsTest, OtherFormsTakeNoInputWhileAModalOneRuns) {
  Dialog owner(nullptr);
  owner.Show();
  int clicks = 0;
  owner.A->OnClick = [&](TObject*) { ++clicks; };
  TForm modal(nullptr);
  modal.SetBounds(600, 600, 200, 100);
  bool ownerEnabled = true, buttonLooksEnabled = false;
  driver.OnNextModal([&](TCustomForm& f) {
    driver.Click(*owner.A);
    // Held, but drawn as it was: a window behind a message box does not turn grey.
    ownerEnabled = owner.Enabled();
    buttonLooksEnabled = owner.A->IsEnabledChain();
    f.SetModalResult(mrAbort);
  });
  EXPECT_EQ(modal.ShowModal(), mrAbort);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(buttonLooksEnabled);
  driver.Click(*owner.A);
  EXPECT_EQ(clicks, 1);
  // A form disabled by its program greys its controls.
  owner.SetEnabled(false);
  EXPECT_FALSE(owner.A->IsEnabledChain());
}

TEST_F(FormsTest, TimersFireWhenTheVirtualClockAdvances) {
  TTimer t(nullptr);
  std::vector<uint64_t> at;
  t.OnTimer = [&](TObject*) { at.push_back(driver.Now()); };
  t.SetInterval(100);
  EXPECT_EQ(driver.Advance(99), 0);
  EXPECT_EQ(driver.Advance(1), 1);
  EXPECT_EQ(driver.Advance(250), 2);
  EXPECT_EQ(at, (std::vector<uint64_t>{100, 200, 300}));
  t.SetEnabled(false);
  EXPECT_EQ(driver.Advance(1000), 0);
}

TEST_F(FormsTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  Dialog d(nullptr);
  std::vector<std::string> log;
  d.OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { log.push_back("form"); if (k == 'X') k = 0; };
  d.A->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { log.push_back("A"); };
  d.Show();
  driver.PressKey('Y');
  d.KeyPreview = true;
  driver.PressKey('Y');
  driver.PressKey('X');
  EXPECT_EQ(log, (std::vector<std::string>{"A", "form", "A", "form"}));
}

TEST_F(FormsTest, AcceleratorsClickTheirButtons) {
  Dialog d(nullptr);
  int clicks = 0;
  d.C->SetCaption("&Compute");
  d.C->OnClick = [&](TObject*) { ++clicks; };
  d.Show();
  driver.Char(u'c', ssAlt);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(d.ActiveControl(), d.C);
}

TEST_F(FormsTest, MonitorsAnswerTheNearestOne) {
  std::vector<TMonitor> saved = Screen().Monitors();
  Screen().SetMonitors({{0, {0, 0, 1920, 1080}, {}, true}, {0, {1920, 0, 3200, 1024}, {}, false}});
  EXPECT_EQ(Screen().MonitorFromPoint({2000, 10})->MonitorNum, 1);
  EXPECT_EQ(Screen().MonitorFromPoint({5000, 500})->MonitorNum, 1);
  EXPECT_EQ(Screen().MonitorFromPoint({-300, 500})->MonitorNum, 0);
  EXPECT_EQ(Screen().MonitorFromRect({1800, 0, 2100, 100})->MonitorNum, 1);  // the larger share
  EXPECT_EQ(Screen().MonitorFromPoint({5000, 500}, TMonitorDefaultTo::mdNull), nullptr);
  Screen().SetMonitors(saved);
}

TEST_F(FormsTest, MessageFormsKeepTheirTextAndAnswerByButton) {
  const std::string text = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x94 \xE6\xB8\xAC\xE8\xA9\xA6";
  driver.OnNextModal([&](TCustomForm& f) {
    EXPECT_EQ(f.ClassName(), "TMessageForm");
    EXPECT_EQ(f.Caption(), "Confirm");
    EXPECT_EQ(static_cast<TMessageForm&>(f).Message->Caption(), text);
    auto* no = dynamic_cast<TButton*>(f.FindComponent("No"));
    ASSERT_NE(no, nullptr);
    driver.Click(*no);
  });
  EXPECT_EQ(MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo), mrNo);
  driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_RETURN); });
  EXPECT_EQ(MessageDlg("x", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrYes);
}

// Each kind shows its icon left of the text (a custom message none), and Escape answers every
// message: Cancel, else No, else OK.
TEST_F(FormsTest, MessageFormsShowTheirKindsIconAndCloseWithEscape) {
  struct Case {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    TModalResult Escape;
    bool Icon;
    TPoint Probe;  // a point of the icon away from its sign
    COLORREF Colour;  // the icon's colour there
  };
  const COLORREF yellow = RGB(250, 199, 26), red = RGB(217, 41, 36), blue = RGB(41, 112, 214);
  const Case cases[] = {
      {TMsgDlgType::mtWarning, mbOK, mrOk, true, {9, 25}, yellow},
      {TMsgDlgType::mtError, mbOK, mrOk, true, {16, 5}, red},
      {TMsgDlgType::mtInformation, mbOK, mrOk, true, {7, 16}, blue},
      {TMsgDlgType::mtConfirmation, mbYes | mbNo, mrNo, true, {7, 16}, blue},
      {TMsgDlgType::mtWarning, mbOK | mbCancel, mrCancel, true, {9, 25}, yellow},
      {TMsgDlgType::mtCustom, mbOK, mrOk, false, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    driver.OnNextModal([&](TCustomForm& f) {
      auto& m = static_cast<TMessageForm&>(f);
      ASSERT_EQ(m.Image != nullptr, c.Icon);
      if (c.Icon) {
        EXPECT_EQ(m.Image->Name(), "Image");
        EXPECT_GE(m.Message->Left(), m.Image->Left() + m.Image->Width());
        const TPoint o = f.ClientOffset();
        const COLORREF px = f.Render()->GetPixel(o.X + m.Image->Left() + c.Probe.X, o.Y + m.Image->Top() + c.Probe.Y);
        EXPECT_NEAR(GetRValue(px), GetRValue(c.Colour), 12) << std::hex << px;
        EXPECT_NEAR(GetGValue(px), GetGValue(c.Colour), 12) << std::hex << px;
        EXPECT_NEAR(GetBValue(px), GetBValue(c.Colour), 12) << std::hex << px;
        std::filesystem::create_directories(PS_TEST_ARTIFACTS);
        TTestDriver::RenderToPNG(f, std::string(PS_TEST_ARTIFACTS) + "/message_" +
                                        std::to_string(static_cast<int>(c.Type)) + ".png");
      } else {
        EXPECT_EQ(m.Message->Left(), 12);
      }
      driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(MessageDlg("Invalid data on page, please review it...", c.Type, c.Buttons, "Caption"), c.Escape);
  }
}

TEST_F(FormsTest, ClipboardAndCaretKeepTheirState) {
  Clipboard().SetAsText("\xE2\x82\xAC 5");
  EXPECT_EQ(Clipboard().AsText(), "\xE2\x82\xAC 5");
  TForm f(nullptr);
  auto* b = new TButton(&f);
  b->SetParent(&f);
  Application().CreateCaret(b, 1, 13);
  EXPECT_FALSE(Application().Caret().Visible());
  Application().ShowCaret(b);
  Application().SetCaretPos(4, 2);
  EXPECT_TRUE(Application().Caret().Visible());
  delete b;
  EXPECT_FALSE(Application().Caret().Visible());
}

TEST_F(FormsTest, HintsShowAfterThePauseThroughTheHook) {
  Dialog d(nullptr);
  d.A->Hint = "Short|Long";
  d.A->SetShowHint(true);
  d.Show();
  std::string seen;
  Application().OnShowHint = [&](std::string& s, bool& can, THintInfo& info) {
    seen = s;
    EXPECT_EQ(info.HintControl, d.A);
    can = true;
  };
  driver.MoveTo(*d.A);
  driver.Advance(400);
  EXPECT_EQ(Application().CurrentHint(), "");
  driver.Advance(200);
  EXPECT_EQ(seen, "Short");
  EXPECT_EQ(Application().CurrentHint(), "Short");
  Application().OnShowHint = nullptr;
}

// A disabled control takes no mouse input, yet the pointer resting on it shows its own hint: a
// label, a button on the form, a button in a disabled panel; onto the next disabled control of
// the same parent, its hint follows.
TEST_F(FormsTest, DisabledControlsShowTheirOwnHints) {
  Dialog d(nullptr);
  auto* label = new TLabel(&d);
  label->SetName("Label");
  label->SetParent(&d);
  label->SetBounds(10, 90, 90, 15);
  label->SetCaption("Label");
  d.SetHint("the form's");
  d.SetShowHint(true);
  struct Case {
    TControl* Control;
    const char* Hint;
  } cases[] = {{label, "the label's"}, {d.C, "C's"}, {d.B, "B's"}, {d.A, "A's"}};
  for (const Case& c : cases) {
    c.Control->Hint = c.Hint;
    c.Control->SetEnabled(false);
  }
  d.Box->SetEnabled(false);
  d.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hint);
    driver.MoveTo(*c.Control);
    driver.Advance(600);
    EXPECT_EQ(Application().CurrentHint(), c.Hint);
    EXPECT_EQ(Application().HintControl(), c.Control);
  }
}

}  // namespace

namespace {

TEST(FormsLoading, StringsPassTheTranslationHookOnlyWhileLoading) {
  TTestDriver driver;
  std::vector<std::string> seen;
  auto saved = Application().OnTranslateString;
  Application().OnTranslateString = [&](TComponent& c, const std::string& prop, const std::string& v) {
    seen.push_back(c.Name() + "." + prop + "=" + v);
    return v == "Close" ? std::string("Schlie\xC3\x9F" "en") : v;
  };
  Dialog d(nullptr);  // captions set inside the loading bracket
  d.A->SetCaption("Close");
  Application().OnTranslateString = saved;
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Ok.Caption=Ok"), seen.end());
  EXPECT_EQ(d.A->Caption(), "Close");  // set after loading: untouched
  TForm f(nullptr);
  f.BeginFormLoading();
  auto* b = new TButton(&f);
  b->SetParent(&f);
  Application().OnTranslateString = [](TComponent&, const std::string&, const std::string& v) {
    return v == "Close" ? std::string("Schlie\xC3\x9F" "en") : v;
  };
  b->SetCaption("Close");
  f.EndFormLoading();
  Application().OnTranslateString = saved;
  EXPECT_EQ(b->Caption(), "Schlie\xC3\x9F" "en");
}

TEST(FormsLoop, HandlerExceptionsInAModalLoopGoToTheExceptionHook) {
  TTestDriver driver;
  Dialog d(nullptr);
  d.A->WindowProc = [](TMessage& m) { if (m.Msg == WM_USER) throw EConvertError("bad value"); };
  std::string caught;
  auto saved = Application().OnException;
  Application().OnException = [&](TObject*, const std::exception& e) { caught = e.what(); };
  driver.OnNextModal([&](TCustomForm& f) {
    Application().PostMessage(d.A, WM_USER);
    Application().PostMessage(&f, WM_CLOSE);
  });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  Application().OnException = saved;
  EXPECT_EQ(caught, "bad value");
}

}  // namespace

// A sizeable frame sizes by each of its edges and corners, down to the form's limits; a left or
// top edge held at the limit keeps the opposite edge in place.
TEST_F(FormsTest, SizingEdgesResizeDownToTheLimits) {
  Dialog d(nullptr);
  d.SetBorderStyle(TFormBorderStyle::bsSizeable);
  TSizeConstraints min;
  min.MinWidth = 200;
  min.MinHeight = 150;
  d.SetConstraints(min);
  d.Show();
  const TRect start = d.BoundsRect();
  const int f = d.FrameWidth();
  struct Drag {
    intptr_t Edge;
    TPoint From;  // in window coordinates
    TPoint By;
    TRect Expected;
  };
  const int W = start.Width(), H = start.Height();
  const Drag drags[] = {
      {HTRIGHT, {W - 1, H / 2}, {40, 0}, {start.Left, start.Top, start.Right + 40, start.Bottom}},
      {HTBOTTOM, {W / 2, H - 1}, {0, 30}, {start.Left, start.Top, start.Right, start.Bottom + 30}},
      {HTBOTTOMRIGHT, {W - 1, H - 1}, {-25, 20}, {start.Left, start.Top, start.Right - 25, start.Bottom + 20}},
      {HTLEFT, {0, H / 2}, {-30, 0}, {start.Left - 30, start.Top, start.Right, start.Bottom}},
      {HTTOPLEFT, {1, 1}, {10, 10}, {start.Left + 10, start.Top + 10, start.Right, start.Bottom}},
      // Past the limits: the size stops there, the right and bottom edges stay.
      {HTTOPLEFT, {1, 1}, {500, 500}, {start.Right - 200, start.Bottom - 150, start.Right, start.Bottom}},
      {HTRIGHT, {W - 1, H / 2}, {-500, 0}, {start.Left, start.Top, start.Left + 200, start.Bottom}},
  };
  for (const Drag& g : drags) {
    SCOPED_TRACE(g.Edge);
    d.SetBounds(start.Left, start.Top, W, H);
    const TPoint p{start.Left + g.From.X, start.Top + g.From.Y};
    EXPECT_EQ(d.Perform(WM_NCHITTEST, 0, PointToLParam(p)), g.Edge);
    driver.MoveTo(p);
    driver.Press();
    EXPECT_EQ(d.SizingEdge(), g.Edge);
    driver.MoveTo({p.X + g.By.X / 2, p.Y + g.By.Y / 2});
    driver.MoveTo({p.X + g.By.X, p.Y + g.By.Y});
    driver.Release();
    EXPECT_EQ(d.SizingEdge(), 0);
    EXPECT_EQ(d.BoundsRect(), g.Expected);
    EXPECT_EQ(Application().CaptureControl(), nullptr);
  }
  // A fixed dialog frame has no sizing edge.
  d.SetBounds(start.Left, start.Top, W, H);
  d.SetBorderStyle(TFormBorderStyle::bsDialog);
  EXPECT_EQ(d.Perform(WM_NCHITTEST, 0, PointToLParam({start.Left + d.Width() - 1, start.Top + H / 2})), HTBORDER);
  (void)f;
}

// The focus never stays on a control that can no longer take it: disabled or hidden, the
// control hands it on in tab order, and Enter and Tab keep working.
TEST_F(FormsTest, FocusLeavesADisabledOrHiddenControl) {
  Dialog d(nullptr);
  d.Show();
  struct Case {
    const char* Name;
    std::function<TWinControl*()> Focus;
    std::function<void()> Change;
    TWinControl* Expected;
  };
  const Case cases[] = {
      {"disabled button", [&] { return d.A; }, [&] { d.A->SetEnabled(false); }, d.Box},
      {"disabled parent", [&] { return d.B; }, [&] { d.Box->SetEnabled(false); }, d.C},
      {"hidden button", [&] { return d.C; }, [&] { d.C->SetVisible(false); }, d.Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (TWinControl* w : {static_cast<TWinControl*>(d.A), static_cast<TWinControl*>(d.Box),
                           static_cast<TWinControl*>(d.C)}) {
      w->SetEnabled(true);
      w->SetVisible(true);
    }
    c.Focus()->SetFocus();
    c.Change();
    EXPECT_EQ(d.FocusedControl() == c.Expected || (c.Expected == d.Box && d.FocusedControl() == d.B), true)
        << (d.FocusedControl() ? d.FocusedControl()->Name() : std::string("nothing"));
  }
  // On the default button, Enter still presses it.
  d.Ok->SetFocus();
  int clicks = 0;
  d.Ok->OnClick = [&](TObject*) { ++clicks; };
  d.C->SetEnabled(false);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(clicks, 1);
}
