// Themed dialog frame of the skinned look and the stand-in's non-client road: elements shown,
// caption buttons pressed through the mouse, the region on resizing, hit testing, context
// help and caption drag.
#include <gtest/gtest.h>

#include "Rt_forms.h"
#include "Ui4Support.h"
#include "XPThemeForm.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

namespace {

// A server dialog built between BeginFormLoading and EndFormLoading from a 300x160 client size and
// one Button_Go button. The final SetBounds only moves it to 200,150 and keeps the width and
// height the frame produced.
class TPlainDialog : public TServerDialog {
 public:
  // Owned and parented by the dialog. The help test clicks it to show that context help takes the
  // click.
  TButton* Button = nullptr;
  explicit TPlainDialog(TFormBorderStyle Style = TFormBorderStyle::bsDialog) : TServerDialog(nullptr) {
    BeginFormLoading();
    SetBorderStyle(Style);
    SetCaption("Batch Generator");
    SetClientSize(300, 160);
    Button = new TButton(this);
    Button->SetName("Button_Go");
    Button->SetParent(this);
    Button->SetBounds(20, 20, 75, 25);
    EndFormLoading();
    SetBounds(200, 150, Width(), Height());
  }
};

struct ThemeFixture : ::testing::Test {
  // guard is declared before driver, so C++ member order constructs it first and destroys it last.
  uitest::LookGuard guard;
  TTestDriver driver;
  void SetUp() override {
    ApplyHostStartUpSettings();  // the host's look preference is read once, before the first dialog
    // Runs after ApplyHostStartUpSettings, so look 1 is in force when each test builds its
    // dialogs.
    uitest::SetLook(1);
  }
  // Turns a rectangle in window coordinates into the screen point at its centre. For example, rect
  // {280,6,295,21} on a dialog at 200,150 gives ((280+295)/2+200, (6+21)/2+150) = (487,163).
  static TPoint ScreenOf(TThemeForm& T, const TRect& WindowRect) {
    return {T.Dialog()->Left() + (WindowRect.Left + WindowRect.Right) / 2,
            T.Dialog()->Top() + (WindowRect.Top + WindowRect.Bottom) / 2};
  }
};

TEST_F(ThemeFixture, FixedDialogShowsHelpAndCloseOnlyAndTextAtEight) {
  TPlainDialog d;
  ASSERT_NE(d.ThemeForm(), nullptr);
  TThemeForm& t = *d.ThemeForm();
  EXPECT_TRUE(t.ShowsClose());
  EXPECT_TRUE(t.ShowsHelp());
  EXPECT_FALSE(t.ShowsMinimize());
  EXPECT_FALSE(t.ShowsMaximize());
  EXPECT_FALSE(t.ShowsIcon());
  EXPECT_EQ(t.CaptionTextRect().Left, 8);
  // S is the side of a caption button, 9 less than the caption height CH. If CH were 30, S is 21:
  // close starts at Width-27 and help at Width-50, so help ends 2 pixels before close.
  const int CH = TFormThemeData::GetInstance()->GetMetric(1), S = CH - 9;
  EXPECT_EQ(t.ButtonRect(tbClose), Bounds(d.Width() - 6 - S, 6, S, S));
  EXPECT_EQ(t.ButtonRect(tbHelp), Bounds(d.Width() - 6 - 2 * S - 2, 6, S, S));
  // The frame comes from the theme: 4 on the sides and bottom, the caption on top.
  EXPECT_EQ(d.ClientOffset(), (TPoint{4, CH}));
  EXPECT_EQ(d.ClientWidth(), 300);
  EXPECT_EQ(d.ClientHeight(), 160);
  // 308 is the 300 client width plus the 4-pixel theme edge on each side.
  EXPECT_EQ(d.Width(), 308);
  EXPECT_EQ(d.Color(), TColor(0x00D8E9EC));
  // OwnFrame is set while a theme form is attached; the removal test sees it cleared.
  EXPECT_TRUE(d.OwnFrame);
  // A sizeable one with minimize and maximize shows those and its icon; help moves left.
  TPlainDialog s(TFormBorderStyle::bsSizeable);
  s.SetBorderStyle(TFormBorderStyle::bsSizeable);
  // Once minimize and maximize are shown, the help button is not, even though biHelp is in the
  // set.
  s.SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biHelp);
  EXPECT_TRUE(s.ThemeForm()->ShowsMinimize());
  EXPECT_TRUE(s.ThemeForm()->ShowsMaximize());
  EXPECT_FALSE(s.ThemeForm()->ShowsHelp());
  EXPECT_TRUE(s.ThemeForm()->ShowsIcon());
  // 26 is the 4-pixel edge, a 2-pixel gap, the 16-pixel icon and 4 more. The text ends 4 pixels
  // before the minimize button.
  EXPECT_EQ(s.ThemeForm()->CaptionTextRect().Left, 4 + 2 + 16 + 4);
  EXPECT_EQ(s.ThemeForm()->CaptionTextRect().Right, s.ThemeForm()->ButtonRect(tbMinimize).Left - 4);
}

TEST_F(ThemeFixture, CloseButtonActsOnlyWhenReleasedOverIt) {
  TPlainDialog d;
  d.Show();
  TThemeForm& t = *d.ThemeForm();
  std::vector<intptr_t> commands;
  // A copy of the dialog's procedure, so the wrapper can forward every message and be taken out
  // again. Only the WParam of each WM_SYSCOMMAND is recorded.
  auto kept = d.WindowProc;
  d.WindowProc = [&](TMessage& M) {
    if (M.Msg == WM_SYSCOMMAND) commands.push_back(M.WParam);
    kept(M);
  };
  const TPoint close = ScreenOf(t, t.ButtonRect(tbClose));
  driver.MoveTo(close);
  EXPECT_EQ(t.HotButton(), tbClose);
  driver.Press();
  EXPECT_EQ(t.DownButton(), tbClose);
  EXPECT_EQ(t.ButtonState(tbClose), tsPressed);
  // Leaving the button while pressed clears DownButton. The release that follows sends no command,
  // leaves the dialog shown and frees the mouse capture.
  driver.MoveTo({close.X - 100, close.Y + 40});
  EXPECT_EQ(t.DownButton(), tbNone);
  driver.Release();
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(d.Visible());
  EXPECT_EQ(Application().CaptureControl(), nullptr);
  driver.MoveTo(close);
  driver.Press();
  // Moving off and back while still pressed re-arms the button, so this release sends SC_CLOSE and
  // hides the dialog.
  driver.MoveTo({close.X - 100, close.Y});
  driver.MoveTo(close);
  EXPECT_EQ(t.DownButton(), tbClose);
  driver.Release();
  EXPECT_EQ(commands, (std::vector<intptr_t>{SC_CLOSE}));
  EXPECT_FALSE(d.Visible());
  // commands and kept are declared after d, so they are destroyed before it. Putting the old
  // procedure back keeps d from calling a lambda whose captures are gone.
  d.WindowProc = kept;
}

TEST_F(ThemeFixture, ShrinkingRebuildsTheRegionAtTheNextPaintGrowingAtOnce) {
  TPlainDialog d(TFormBorderStyle::bsSizeable);
  d.Show();
  TThemeForm& t = *d.ThemeForm();
  ASSERT_NE(d.WindowRgn(), nullptr);
  // The top corners are cut: (0,0), (4,0) and (0,3) are outside the region, while (5,0) and (0,5)
  // are inside.
  EXPECT_FALSE(d.WindowRgn()->Contains(0, 0));  // rounded top corners
  EXPECT_FALSE(d.WindowRgn()->Contains(4, 0));
  EXPECT_TRUE(d.WindowRgn()->Contains(5, 0));
  EXPECT_FALSE(d.WindowRgn()->Contains(0, 3));
  EXPECT_TRUE(d.WindowRgn()->Contains(0, 5));
  const int w = d.Width(), h = d.Height();
  d.SetBounds(d.Left(), d.Top(), w - 50, h - 30);
  // Shrinking only marks the region outdated; the old w by h box stays until the next Render.
  EXPECT_TRUE(t.RegionOutdated());
  EXPECT_EQ(d.WindowRgn()->Box(), (TRect{0, 0, w, h}));  // not yet
  d.Render();
  EXPECT_FALSE(t.RegionOutdated());
  EXPECT_EQ(d.WindowRgn()->Box(), (TRect{0, 0, w - 50, h - 30}));
  d.SetBounds(d.Left(), d.Top(), w + 40, h + 20);
  // Growing rebuilds the region at once, so nothing is left outdated.
  EXPECT_FALSE(t.RegionOutdated());
  EXPECT_EQ(d.WindowRgn()->Box(), (TRect{0, 0, w + 40, h + 20}));
  // The smallest height keeps the caption and the bottom edge.
  d.SetBounds(d.Left(), d.Top(), w, 3);
  // A requested height of 3 is raised to the caption height plus the 4-pixel bottom edge.
  EXPECT_EQ(d.Height(), TFormThemeData::GetInstance()->GetMetric(1) + 4);
  // Outside the region the form neither shows nor takes the mouse.
  auto img = d.Render();
  // The top 8 bits of the pixel hold its alpha, which is zero where the region cuts the corner.
  EXPECT_EQ(img->GetPixel(0, 0) >> 24, 0u);
  EXPECT_FALSE(d.ContainsScreenPoint({d.Left(), d.Top()}));
}

TEST_F(ThemeFixture, HitTestTable) {
  TPlainDialog d(TFormBorderStyle::bsSizeable);
  d.SetBorderStyle(TFormBorderStyle::bsSizeable);
  d.SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
  d.Show();
  TThemeForm& t = *d.ThemeForm();
  const int W = d.Width(), H = d.Height();
  // W is a point in window coordinates. The loop adds Left and Top to make it a screen point for
  // WM_NCHITTEST, and prints it when a case fails.
  struct Case { TPoint W; intptr_t Hit; };
  auto mid = [](const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; };
  const Case cases[] = {
      {mid(t.ButtonRect(tbClose)), HTCLOSE},       {mid(t.ButtonRect(tbMaximize)), HTMAXBUTTON},
      {mid(t.ButtonRect(tbMinimize)), HTMINBUTTON}, {mid(t.IconRect()), HTSYSMENU},
      {{W / 2, 10}, HTCAPTION},                     {{W / 2, 1}, HTTOP},
      {{1, 1}, HTTOPLEFT},                          {{W / 2, H - 2}, HTBOTTOM},
      {{1, H / 2}, HTLEFT},                         {{W / 2, H / 2}, HTCLIENT},
  };
  for (const auto& c : cases)
    EXPECT_EQ(d.Perform(WM_NCHITTEST, 0, PointToLParam({d.Left() + c.W.X, d.Top() + c.W.Y})), c.Hit)
        << c.W.X << "," << c.W.Y;
}

TEST_F(ThemeFixture, HelpButtonThenPressAsksForHelpOnTheControl) {
  TPlainDialog d;
  d.Show();
  TThemeForm& t = *d.ThemeForm();
  int clicks = 0;
  d.Button->OnClick = [&](TObject*) { ++clicks; };
  TControl* helpFor = nullptr;
  auto kept = d.WindowProc;
  d.WindowProc = [&](TMessage& M) {
    if (M.Msg == WM_HELP) helpFor = reinterpret_cast<TControl*>(M.LParam);
    kept(M);
  };
  driver.MoveTo(ScreenOf(t, t.ButtonRect(tbHelp)));
  driver.Press();
  driver.Release();
  // The help button puts the dialog in context help mode. The next click on Button is turned into
  // WM_HELP, with the control in LParam, instead of OnClick, and it ends the mode. A second click
  // then runs OnClick.
  EXPECT_TRUE(d.ContextHelpMode());
  driver.Click(*d.Button);
  EXPECT_EQ(helpFor, d.Button);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(d.ContextHelpMode());
  driver.Click(*d.Button);
  EXPECT_EQ(clicks, 1);
  d.WindowProc = kept;
}

TEST_F(ThemeFixture, RemovedThemeHandsBackTheOwnFrameAndProcedure) {
  TPlainDialog d;
  // Deleting the theme form detaches it from the dialog: frame, region and window procedure go
  // back to the dialog's own.
  delete d.ThemeForm();
  EXPECT_EQ(d.ThemeForm(), nullptr);
  EXPECT_FALSE(d.OwnFrame);
  EXPECT_EQ(d.WindowRgn(), nullptr);
  // Without the theme, the client offset comes from the dialog's own FrameWidth and CaptionHeight,
  // and those also add up to its Height.
  EXPECT_EQ(d.ClientOffset(), (TPoint{d.FrameWidth(), d.FrameWidth() + d.CaptionHeight()}));
  EXPECT_EQ(d.ClientRect().Height() + d.FrameWidth() * 2 + d.CaptionHeight(), d.Height());
  // Messages reach the dialog's own procedure again: a caption hit is the stand-in's.
  EXPECT_EQ(d.Perform(WM_NCHITTEST, 0, PointToLParam({d.Left() + 40, d.Top() + 10})), HTCAPTION);
}

// A plain TForm with no fixture and no look set. The drag from (200,110) to (260,150) moves the
// form by (60,40), from 100,100 to 160,140.
TEST(NonClient, StandInCaptionDragsAndItsCloseButtonCloses) {
  TTestDriver driver;
  TForm f(nullptr);
  f.SetBorderStyle(TFormBorderStyle::bsDialog);
  f.SetBounds(100, 100, 300, 200);
  f.Show();
  EXPECT_EQ(f.Perform(WM_NCHITTEST, 0, PointToLParam({200, 110})), HTCAPTION);
  driver.MoveTo({200, 110});
  driver.Press();
  driver.MoveTo({260, 150});
  driver.Release();
  EXPECT_EQ(f.Left(), 160);
  EXPECT_EQ(f.Top(), 140);
  // The close box of the stand-in's caption.
  const TPoint close{f.Left() + f.Width() - 3 - 10, f.Top() + 3 + 10};
  EXPECT_EQ(f.Perform(WM_NCHITTEST, 0, PointToLParam(close)), HTCLOSE);
  driver.MoveTo(close);
  driver.Press();
  driver.Release();
  EXPECT_FALSE(f.Visible());
}

}  // namespace

namespace {
// The dialog's border band lies between the themed frame and the client area and is painted
// in the dialog's brush; a control filling the client area starts right inside it.
TEST_F(ThemeFixture, BorderBandIsPaintedInsideTheFrame) {
  TPlainDialog d;
  auto* p = new TPanel(&d);
  p->SetParent(&d);
  p->BevelOuter = TBevelCut::bvNone;
  p->SetColor(clRed);
  p->SetAlign(TAlign::alClient);
  const int W = d.Width(), H = d.Height();
  // The width and height were taken before the border is set. The frame keeps them, and the client
  // area shrinks by 6 on each side.
  d.SetBorderWidth(6);
  d.Show();
  const int B = TFormThemeData::GetInstance()->GetMetric(0), CH = TFormThemeData::GetInstance()->GetMetric(1);
  EXPECT_EQ(d.Width(), W);
  EXPECT_EQ(d.Height(), H);
  EXPECT_EQ(d.ClientOffset(), (TPoint{B + 6, CH + 6}));
  // For example, with B=4 and W=308 this is 308-8-12 = 288.
  EXPECT_EQ(d.ClientWidth(), W - 2 * B - 12);
  EXPECT_EQ(p->BoundsRect(), (TRect{0, 0, d.ClientWidth(), d.ClientHeight()}));
  auto img = d.Render();
  const COLORREF band = ColorToRGB(d.Color());
  // Points on the left band (B, B+5), the top band (CH, CH+5), the right band and the bottom band,
  // all painted in the dialog's Color.
  for (TPoint at : {TPoint{B, CH + 20}, TPoint{B + 5, CH + 20}, TPoint{W / 2, CH}, TPoint{W / 2, CH + 5},
                    TPoint{W - B - 1, CH + 20}, TPoint{W / 2, H - B - 1}})
    EXPECT_EQ(img->GetPixel(at.X, at.Y), band) << at.X << "," << at.Y;
  // The first and last client pixels, 6 inside the frame, are the panel's red.
  EXPECT_EQ(img->GetPixel(B + 6, CH + 6), RGB(255, 0, 0));
  EXPECT_EQ(img->GetPixel(W - B - 7, H - B - 7), RGB(255, 0, 0));
}
}  // namespace
