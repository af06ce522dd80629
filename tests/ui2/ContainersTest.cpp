// Group box, extended panel, look mode, nine-grid drawing, button layout; the sample dialog
// rendered in the classic and the skinned look.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace vcl;
using namespace ui;
using uitest::TSampleDialog;

namespace {

struct LookGuard {
  ~LookGuard() {
    SetPlatformVersion(5, 1);
    SetSkinsInPlaceOfTheme(false);
    XPLookEnabled = true;
    UpdateXPColors();
  }
};

// Look mode 2 when the theme services report visual styles (here only through the test switch,
// with skins drawn in place of the theme), else the preference and the system version decide.
TEST(LookMode, FollowsReportedVisualStylesPreferenceAndVersion) {
  LookGuard g;
  // The stand-in's theme services report no visual styles unless a test says so.
  EXPECT_FALSE(SkinsInPlaceOfTheme());
  struct Case { bool ReportsStyles; bool Pref; int Major, Minor; int Look; };
  const Case cases[] = {
      {true, false, 5, 0, 2}, {true, true, 6, 0, 2}, {false, true, 5, 1, 0}, {false, true, 6, 0, 0},
      {false, true, 5, 0, 1}, {false, false, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SetSkinsInPlaceOfTheme(c.ReportsStyles);
    XPLookEnabled = c.Pref;
    SetPlatformVersion(c.Major, c.Minor);
    EXPECT_EQ(GetXPLookMode(), c.Look) << c.ReportsStyles << c.Pref << c.Major << c.Minor;
  }
  SetSkinsInPlaceOfTheme(false);
  XPLookEnabled = true;
  SetPlatformVersion(5, 0);
  UpdateXPColors();
  EXPECT_EQ(XPColorBtnFace, TColor(0x00DEEBEF));
  SetPlatformVersion(5, 1);
  UpdateXPColors();
  EXPECT_EQ(XPColorBtnFace, clBtnFace);
}

TEST(NineGrid, OneToOneAndStretchedOnlyInTheMiddle) {
  TDC src(20, 23, 0);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 20; ++x) src.SetPixel(x, y, static_cast<TColor>(RGB(x * 10, y * 10, 0)));
  TDC same(20, 23, 0xFF000000u);
  DrawNineGrid({0, 0, 20, 23}, {8, 8, 11, 14}, {0, 0, 20, 23}, &same, &src, false);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(same.GetPixel(x, y), src.GetPixel(x, y)) << x << "," << y;
  TDC tall(20, 60, 0xFF000000u);
  DrawNineGrid({0, 0, 20, 60}, {8, 8, 11, 14}, {0, 0, 20, 23}, &tall, &src, false);
  EXPECT_EQ(tall.GetPixel(3, 3), src.GetPixel(3, 3));        // corner kept
  EXPECT_EQ(tall.GetPixel(15, 59), src.GetPixel(15, 22));    // bottom-right corner kept
  EXPECT_EQ(tall.GetPixel(3, 58 - 9), src.GetPixel(3, 13));  // bottom row starts at 60 - 9
}

TEST(ButtonLayout, EmptyCaptionAndThreeEqualGaps) {
  TCanvas canvas;
  TDC dc(200, 50);
  canvas.SetHandle(&dc);
  TFont font;
  TPoint total{0, 0}, glyph{0, 0};
  TRect text;
  CalcButtonLayout(canvas, {0, 0, 100, 30}, font, "", {16, 16}, 0, -1, -1, total, glyph, text, 0);
  EXPECT_EQ(text.Width(), 0);
  EXPECT_EQ(glyph.X, (100 - 16) / 2);  // no text: no spacing, the glyph centred
  CalcButtonLayout(canvas, {10, 0, 130, 30}, font, "OK", {16, 16}, 0, -1, -1, total, glyph, text, 0);
  const int gap1 = glyph.X - 10, gap2 = text.Left - (glyph.X + 16), gap3 = 130 - text.Right;
  EXPECT_EQ(gap1, gap2);
  EXPECT_LE(std::abs(gap3 - gap1), 2);
  EXPECT_EQ(glyph.Y, (30 - 16 + 1) / 2);
}

TEST(GroupBox, AcceleratorFocusesTheFirstChildAndDisablingKeepsChildrenEnabled) {
  TTestDriver driver;
  TSampleDialog d(nullptr);
  d.Show();
  d.Check2->SetFocus();
  driver.Char(u'd', ssAlt);
  EXPECT_TRUE(d.Radio2->Focused());  // the checked radio button is the group's tab stop
  const int before = d.Radio1->InvalidateCount();
  d.Group->SetEnabled(false);
  EXPECT_TRUE(d.Radio1->Enabled());
  EXPECT_FALSE(d.Radio1->IsEnabledChain());
  EXPECT_GT(d.Radio1->InvalidateCount(), before);
}

TEST(ExtPanel, DefaultColourUntilCodeSetsOne) {
  TXPExtPanel p(nullptr);
  EXPECT_TRUE(p.UseDefaultColor());
  EXPECT_EQ(p.Color(), XPColorBtnFace);
  p.SetColor(clRed);
  EXPECT_FALSE(p.UseDefaultColor());
  p.SetUseDefaultColor(true);
  EXPECT_EQ(p.Color(), XPColorBtnFace);
  // A property the kind does not use is stored without a repaint.
  p.SetKind(TXPExtPanelKind::epkSimple);
  const int n = p.InvalidateCount();
  p.SetBeginColor(clBlue);
  EXPECT_EQ(p.BeginColor(), clBlue);
  EXPECT_EQ(p.InvalidateCount(), n);
}

TEST(ExtPanel, BitmapKindFacesAndWave) {
  TForm f(nullptr);
  auto* p = new TXPExtPanel(&f);
  p->SetParent(&f);
  p->SetBounds(0, 0, 40, 40);
  p->SetKind(TXPExtPanelKind::epkBitmap);
  p->SetColor(clLime);
  auto img = f.Render();
  TPoint o = f.ClientOffset();
  EXPECT_EQ(img->GetPixel(o.X + 20, o.Y + 20), RGB(0, 255, 0));  // empty picture: Color even when transparent
  TBitmap b(10, 10);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect({0, 0, 10, 10});
  p->SetBitmap(b);
  p->SetLayout(TTextLayout::tlBottom);
  img = f.Render();
  EXPECT_EQ(img->GetPixel(o.X + 5, o.Y + 39), RGB(255, 0, 0));  // one pixel below flush
  EXPECT_EQ(img->GetPixel(o.X + 5, o.Y + 30), ColorToRGB(clBtnFace));
  EXPECT_EQ(WaveLightness(100, 5, 10), 90);  // sin(0) * 3 + 100 - 10
  EXPECT_EQ(WaveLightness(0, 9, 10), 0);      // clamped below
  EXPECT_EQ(WaveLightness(255, 1, 2), 245);   // sin(0) * 3 + 255 - 10
}

TEST(SampleDialog, RendersInBothLooks) {
  LookGuard g;
  TTestDriver driver;
  for (int look : {0, 1}) {
    SetPlatformVersion(5, look == 1 ? 0 : 1);
    UpdateXPColors();
    TSampleDialog d(nullptr);
    d.Show();
    d.Check1->SetFocus();
    const std::string path = uitest::ArtifactPath("ui2_sample_dialog_look" + std::to_string(look) + ".png");
    TTestDriver::RenderToPNG(d, path);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    auto img = d.Render();
    // The shadow rows at the top of the button strip are drawn.
    const TPoint o = d.ClientOffset();
    EXPECT_NE(img->GetPixel(o.X + 5, o.Y + d.ClientHeight() - 44), img->GetPixel(o.X + 5, o.Y + d.ClientHeight() - 2));
    if (look == 1) TTestDriver::RenderScreenToPNG(uitest::ArtifactPath("ui2_screen.png"));
  }
}

}  // namespace

namespace {

class TBareControl : public TXPCustomTransparentControl {
 public:
  using TXPCustomTransparentControl::TXPCustomTransparentControl;
};

// A face in the client area and a frame painted on WM_NCPAINT, as bordered controls do.
class TFramedControl : public TXPCustomControl {
 public:
  using TXPCustomControl::TXPCustomControl;
  bool PaintedAsCopy = false, FramedAsCopy = false;
  TColor Face = clLime;
 protected:
  void Paint() override {
    Canvas().Handle()->FillRect(ClientRect(), Face);
    PaintedAsCopy = ControlState & csPaintCopy;
  }
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_NCPAINT) {
      if (HDC dc = reinterpret_cast<HDC>(M.WParam)) dc->FrameRect({0, 0, Width(), Height()}, clRed);
      FramedAsCopy = ControlState & csPaintCopy;
      return;
    }
    TXPCustomControl::WndProc(M);
  }
};

TEST(ControlBase, PrintTakesTheFrameAndPrintClientOnlyTheFace) {
  TTestDriver driver;
  TForm f(nullptr);
  auto* c = new TFramedControl(&f);
  c->SetParent(&f);
  c->SetBounds(0, 0, 20, 20);
  auto print = [&](uint32_t Msg, intptr_t Flags, intptr_t* Result = nullptr) {
    auto dc = std::make_unique<TDC>(20, 20, 0xFFFFFFFFu);
    const intptr_t r = c->Perform(Msg, reinterpret_cast<intptr_t>(dc.get()), Flags);
    if (Result) *Result = r;
    return std::vector<COLORREF>{dc->GetPixel(0, 0), dc->GetPixel(10, 10)};
  };
  const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), lime = RGB(0, 255, 0);
  EXPECT_EQ(print(WM_PRINTCLIENT, PRF_CLIENT), (std::vector<COLORREF>{lime, lime}));
  EXPECT_TRUE(c->PaintedAsCopy);
  intptr_t result = 0;
  EXPECT_EQ(print(WM_PRINT, PRF_CLIENT | PRF_NONCLIENT, &result), (std::vector<COLORREF>{red, lime}));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(c->FramedAsCopy);
  EXPECT_FALSE(c->ControlState & csPaintCopy);
  // Children are printed at their place when asked for.
  auto* child = new TFramedControl(&f);
  child->Face = clBlue;
  child->SetParent(c);
  child->SetBounds(8, 8, 6, 6);
  const COLORREF blue = RGB(0, 0, 255);
  EXPECT_EQ(print(WM_PRINT, PRF_CLIENT | PRF_NONCLIENT), (std::vector<COLORREF>{red, lime}));
  EXPECT_EQ(print(WM_PRINT, PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN), (std::vector<COLORREF>{red, blue}));
  // Asked to skip an invisible control, printing the client leaves the context alone.
  c->SetVisible(false);
  EXPECT_EQ(print(WM_PRINTCLIENT, PRF_CLIENT | PRF_CHECKVISIBLE), (std::vector<COLORREF>{white, white}));
}

TEST(ControlBase, ModifiedStateMessageAndDesignTimeBackground) {
  TTestDriver driver;
  TForm f(nullptr);
  f.SetColor(clBlue);
  auto* bare = new TBareControl(&f);
  bare->SetParent(&f);
  bare->SetBounds(0, 0, 20, 20);
  bare->SetParentColor(false);
  bare->SetColor(clRed);
  EXPECT_EQ(bare->Perform(WM_USER + 1, 1), 0);  // no override: never modified
  TMessage m{WM_USER + 1, 3, 0, 77};
  bare->WindowProc(m);
  EXPECT_EQ(m.Result, 77);  // other values leave the result alone
  auto* box = new TXPCheckBox(&f);
  box->SetParent(&f);
  box->SetBounds(0, 40, 113, 17);
  EXPECT_EQ(box->Perform(WM_USER + 1, 1), 0);
  box->SetChecked(true);
  EXPECT_EQ(box->Perform(WM_USER + 1, 1), 1);
  box->Perform(WM_USER + 1, 2);
  EXPECT_EQ(box->Perform(WM_USER + 1, 1), 0);
  // Transparent: the parent's colour shows; while designed, the control's own colour.
  const TPoint o = f.ClientOffset();
  EXPECT_EQ(f.Render()->GetPixel(o.X + 5, o.Y + 5), RGB(0, 0, 255));
  bare->SetDesigning(true);
  EXPECT_EQ(f.Render()->GetPixel(o.X + 5, o.Y + 5), RGB(255, 0, 0));
}

}  // namespace
