// Controls: bounds, alignment, anchors, constraints, parent font and colour, subclassing,
// mouse routing and painting.
#include <gtest/gtest.h>

#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;

namespace {

// Each test gets a fresh driver and a 400 by 300 form at 100,100; the form owns every control Add
// makes.
struct Fixture : ::testing::Test {
  TTestDriver driver;
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  void SetUp() override {
    form->SetBounds(100, 100, 400, 300);
  }
  template <class T> T* Add(TWinControl* parent, TRect r) {
    // The form is the owner, so its destruction frees the control; the parent can differ, as with
    // the inner panel.
    auto* c = new T(form.get());
    c->SetParent(parent);
    c->SetBoundsRect(r);
    return c;
  }
};

TEST_F(Fixture, AlignmentFillsTheClientAreaInOrder) {
  auto* top = Add<TPanel>(form.get(), {0, 0, 10, 30});
  auto* bottom = Add<TPanel>(form.get(), {0, 0, 10, 40});
  auto* left = Add<TPanel>(form.get(), {0, 0, 50, 10});
  auto* client = Add<TPanel>(form.get(), {0, 0, 10, 10});
  client->SetAlign(TAlign::alClient);
  left->SetAlign(TAlign::alLeft);
  bottom->SetAlign(TAlign::alBottom);
  // The alignment order comes from the kind, not from the order set: top and bottom take full
  // width first, left fills the height between them and client takes the rest.
  top->SetAlign(TAlign::alTop);
  TRect c = form->ClientRect();
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, c.Right, 30));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, c.Bottom - 40, c.Right, c.Bottom));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 50, c.Bottom - 40));
  EXPECT_EQ(client->BoundsRect(), Rect(50, 30, c.Right, c.Bottom - 40));
  // The client area shrinks by the panel's border width.
  client->SetBorderWidth(5);
  auto* inner = Add<TPanel>(client, {0, 0, 10, 10});
  inner->SetAlign(TAlign::alClient);
  // The inner panel sits 6 in from each side: border width 5 plus the panel's one-pixel bevel.
  EXPECT_EQ(inner->BoundsRect(), Rect(6, 6, client->Width() - 6, client->Height() - 6));  // border 5 + bevel 1
}

TEST_F(Fixture, AnchorsKeepDistancesWhenTheParentResizes) {
  auto* right = Add<TButton>(form.get(), {300, 200, 375, 225});
  right->SetAnchors(akRight | akBottom);
  auto* stretch = Add<TPanel>(form.get(), {10, 10, 110, 60});
  stretch->SetAnchors(akLeft | akTop | akRight);
  form->SetBounds(100, 100, 500, 350);
  // The form grew by 100 wide and 50 high, so the right- and bottom-anchored button moves from
  // 300,200 to 400,250 with its size kept.
  EXPECT_EQ(right->BoundsRect(), Rect(400, 250, 475, 275));
  // Anchored left and right, the panel stretches instead: its right edge goes from 110 to 210.
  EXPECT_EQ(stretch->BoundsRect(), Rect(10, 10, 210, 60));
}

TEST_F(Fixture, ConstraintsLimitTheSize) {
  auto* p = Add<TPanel>(form.get(), {0, 0, 50, 50});
  p->SetConstraints({20, 20, 100, 80});
  // A width of 500 is cut to the maximum 100 and a height of 5 raised to the minimum 20.
  p->SetBounds(0, 0, 500, 5);
  EXPECT_EQ(p->Width(), 100);
  EXPECT_EQ(p->Height(), 20);
}

TEST_F(Fixture, ParentFontAndColourFollowUntilSetOwn) {
  auto* panel = Add<TPanel>(form.get(), {0, 0, 100, 100});
  auto* label = Add<TLabel>(panel, {0, 0, 50, 13});
  form->Font().SetName("Verdana");
  EXPECT_EQ(label->Font().Name(), "Verdana");
  // Setting the label's own size clears ParentFont, so the later change to Arial does not reach
  // it.
  label->Font().SetSize(14);
  EXPECT_FALSE(label->ParentFont());
  form->Font().SetName("Arial");
  EXPECT_EQ(label->Font().Name(), "Verdana");
  panel->SetParentColor(true);
  form->SetColor(clRed);
  EXPECT_EQ(panel->Color(), clRed);
  EXPECT_EQ(label->Color(), clRed);
  // Setting the panel's own colour ends its following, so the green below leaves it blue.
  panel->SetColor(clBlue);
  form->SetColor(clGreen);
  EXPECT_EQ(panel->Color(), clBlue);
}

TEST_F(Fixture, WindowProcCanBeReplacedAndChained) {
  auto* b = Add<TButton>(form.get(), {0, 0, 75, 25});
  std::vector<uint32_t> seen;
  auto old = b->WindowProc;
  // The old handler is captured by value, so every message but WM_USER + 7 still reaches the
  // button's own handling.
  b->WindowProc = [&, old](TMessage& m) {
    seen.push_back(m.Msg);
    if (m.Msg == WM_USER + 7) { m.Result = 42; return; }
    old(m);
  };
  EXPECT_EQ(b->Perform(WM_USER + 7), 42);
  b->SetCaption("x");
  // Changing the caption sends CM_TEXTCHANGED through the replaced WindowProc.
  EXPECT_NE(std::find(seen.begin(), seen.end(), CM_TEXTCHANGED), seen.end());
  int posted = 0;
  b->OnClick = [&](TObject*) { ++posted; };
  Application().PostMessage(b, WM_USER + 7);
  // A posted message waits in the queue until ProcessMessages delivers it.
  EXPECT_EQ(seen.back(), CM_TEXTCHANGED);  // not yet delivered
  Application().ProcessMessages();
  EXPECT_EQ(seen.back(), WM_USER + 7);
}

TEST_F(Fixture, PostedMessagesForDestroyedControlsAreDropped) {
  auto* b = Add<TButton>(form.get(), {0, 0, 75, 25});
  Application().PostMessage(b, WM_USER);
  // The control is deleted with its message still queued; processing must drop the message rather
  // than deliver it.
  delete b;
  EXPECT_NO_FATAL_FAILURE(Application().ProcessMessages());
}

TEST_F(Fixture, ClickOnlyOnReleaseInside) {
  auto* b = Add<TButton>(form.get(), {10, 10, 85, 35});
  form->Show();
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  driver.MoveTo(*b);
  driver.Press();
  EXPECT_EQ(clicks, 0);
  // The press captures the mouse on the button, and no click fires before release.
  EXPECT_EQ(Application().CaptureControl(), b);
  driver.Release();
  EXPECT_EQ(clicks, 1);
  // Pressed inside, released outside: no click; the capture still delivered the release.
  driver.MoveTo(*b);
  driver.Press();
  // 200 pixels right of the button's origin lies outside its 75-pixel width.
  driver.MoveTo(Point(b->ClientToScreen({0, 0}).X + 200, b->ClientToScreen({0, 0}).Y));
  driver.Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Application().CaptureControl(), nullptr);
}

TEST_F(Fixture, EnterLeaveDoubleClickWheelAndCursor) {
  auto* a = Add<TPanel>(form.get(), {10, 10, 110, 110});
  auto* b = Add<TPanel>(form.get(), {150, 10, 250, 110});
  b->SetCursor(crHandPoint);
  form->Show();
  std::vector<std::string> log;
  a->OnMouseEnter = [&](TObject*) { log.push_back("enter a"); };
  a->OnMouseLeave = [&](TObject*) { log.push_back("leave a"); };
  b->OnMouseEnter = [&](TObject*) { log.push_back("enter b"); };
  a->OnDblClick = [&](TObject*) { log.push_back("dbl a"); };
  driver.MoveTo(*a);
  driver.MoveTo(*b);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b"}));
  EXPECT_EQ(Screen().CurrentCursor(), crHandPoint);
  log.clear();
  // Enter a is logged again because the pointer was last on b.
  driver.DoubleClick(*a);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "dbl a"}));
  // Two clicks further apart than the double-click time are two single clicks.
  log.clear();
  driver.Click(*a);
  // 600 ms apart is beyond the double-click time; the pointer is already on a, so neither an enter
  // nor a double click is logged.
  driver.Advance(600);
  driver.Click(*a);
  EXPECT_TRUE(log.empty());
  int wheel = 0;
  a->OnMouseWheel = [&](TObject*, TShiftState, int d, TPoint, bool& h) { wheel += d; h = true; };
  a->SetTabStop(true);
  a->SetFocus();
  driver.MoveTo(*b);
  // The pointer is on b, which has no wheel handler, so the focused a gets nothing.
  driver.Wheel(120);  // goes to what lies under the pointer, not to the focused control
  EXPECT_EQ(wheel, 0);
  b->SetTabStop(true);
  b->SetFocus();
  driver.MoveTo(*a);
  driver.Wheel(-120);  // the panel under the pointer takes it without the focus
  EXPECT_EQ(wheel, -120);
}

TEST_F(Fixture, PaintingDrawsChildrenAtTheirPlaces) {
  auto* p = Add<TPanel>(form.get(), {10, 10, 60, 60});
  // Without the outer bevel the panel's centre is plain red.
  p->BevelOuter = TBevelCut::bvNone;
  p->SetColor(clRed);
  auto* hidden = Add<TPanel>(form.get(), {100, 10, 150, 60});
  hidden->BevelOuter = TBevelCut::bvNone;
  hidden->SetColor(clBlue);
  hidden->Hide();
  auto img = form->Render();
  TPoint o = form->ClientOffset();
  EXPECT_EQ(img->GetPixel(o.X + 30, o.Y + 30), RGB(255, 0, 0));
  // The hidden panel is not painted, so the form's clBtnFace background shows where it would lie.
  EXPECT_EQ(img->GetPixel(o.X + 120, o.Y + 30), ColorToRGB(clBtnFace));
}

}  // namespace
