#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XPEdits2.h"
#include "XPExtCtrls.h"
#include "XPScrolls.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {
struct Host : TForm {
  Host() : TForm(nullptr) { SetBounds(50, 50, 400, 300); }
};
struct ScrollControlsTest : ::testing::Test {
  TTestDriver driver;
};

// Switches the look for one test and puts the classic look back after it.
struct Look {
  explicit Look(int Mode) {
    SetSkinsInPlaceOfTheme(false);
    XPLookEnabled = true;
    SetPlatformVersion(5, Mode == 1 ? 0 : 1);
    UpdateXPColors();
  }
  ~Look() {
    SetPlatformVersion(5, 1);
    UpdateXPColors();
  }
};

// A bar of that kind and place with a page size and a range from 0.
TCustomXPScrollBar* AddBar(TForm& F, TScrollBarKind Kind, TRect Bounds, int PageSize, int Position, int Max) {
  auto* b = new TCustomXPScrollBar(&F);
  b->SetParent(&F);
  b->SetKind(Kind);
  b->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  b->SetPageSize(PageSize);
  b->SetParams(Position, 0, Max);
  return b;
}

std::unique_ptr<TDC> Shot(TWinControl& C) {
  auto dc = std::make_unique<TDC>(C.Width(), C.Height(), 0xFFFFFFFFu);
  C.PaintTo(dc.get(), 0, 0);
  return dc;
}

// Where Expected answers a colour, the shot must show it at Origin + (x, y); nullopt: not checked.
using Expect = std::function<std::optional<COLORREF>(int X, int Y)>;
int Mismatches(const TDC& Shot, TPoint Origin, int W, int H, const Expect& Expected) {
  int bad = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (auto c = Expected(x, y); c && Shot.GetPixel(Origin.X + x, Origin.Y + y) != *c) ++bad;
  return bad;
}

// A cell of a plain bitmap with a glyph over it, the glyph's strip leaving out its top-left colour.
Expect CellWithGlyph(TBitmap& Face, TPoint FaceAt, TBitmap& Glyph, TPoint GlyphCell, TPoint GlyphAt, TSize GlyphSize) {
  const COLORREF key = Glyph.DC()->GetPixel(0, 0);
  return [&Face, FaceAt, &Glyph, GlyphCell, GlyphAt, GlyphSize, key](int x, int y) -> std::optional<COLORREF> {
    const int gx = x - GlyphAt.X, gy = y - GlyphAt.Y;
    if (gx >= 0 && gy >= 0 && gx < GlyphSize.cx && gy < GlyphSize.cy) {
      const COLORREF g = Glyph.DC()->GetPixel(GlyphCell.X + gx, GlyphCell.Y + gy);
      if (g != key) return g;
    }
    return Face.DC()->GetPixel(FaceAt.X + x, FaceAt.Y + y);
  };
}

const char* const kStates[] = {"normal", "hot", "pressed", "disabled"};
}  // namespace

TEST_F(ScrollControlsTest, UpDownClicksAndRepeats) {
  Host f;
  auto* ud = new TXPUpDown(&f);
  ud->SetParent(&f);
  ud->SetLeft(10);
  ud->SetTop(10);
  std::vector<std::string> log;
  ud->OnUpClick = [&](TObject*) { log.push_back("up@" + std::to_string(driver.Now())); };
  ud->OnDownClick = [&](TObject*) { log.push_back("down@" + std::to_string(driver.Now())); };
  f.Show();
  const uint64_t t0 = driver.Now();
  driver.MoveTo(*ud, {4, 8});
  driver.Press();
  driver.Release();
  EXPECT_EQ(log, (std::vector<std::string>{"up@" + std::to_string(t0)}));
  log.clear();
  driver.Press();
  driver.Advance(750);
  driver.Release();
  const uint64_t s = t0;
  EXPECT_EQ(log, (std::vector<std::string>{"up@" + std::to_string(s + 500), "up@" + std::to_string(s + 600),
                                           "up@" + std::to_string(s + 700), "up@" + std::to_string(s + 750)}));
  log.clear();
  driver.Advance(1000);
  driver.MoveTo(*ud, {4, 8});
  driver.Press();
  driver.MoveTo(*ud, {28, 8});
  driver.Release();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 5), "down@");
  ud->SetFlat(true);
  EXPECT_EQ(ud->Width(), 32);
  EXPECT_EQ(ud->Height(), 16);
}

TEST_F(ScrollControlsTest, ScrollBarKeysAndThumbDrag) {
  Host f;
  auto* sb = AddBar(f, sbHorizontal, {10, 10, 227, 27}, 10, 0, 99);
  sb->SetLargeChange(10);
  std::vector<std::string> codes;
  sb->OnScroll = [&](TObject*, TScrollCode c, int& p) { codes.push_back(std::to_string(int(c)) + ":" + std::to_string(p)); };
  f.Show();
  sb->SetFocus();
  driver.PressKey(VK_END);
  EXPECT_EQ(sb->Position(), 90);
  driver.PressKey(VK_PRIOR);
  EXPECT_EQ(sb->Position(), 80);
  driver.PressKey(VK_HOME);
  EXPECT_EQ(sb->Position(), 0);
  EXPECT_EQ(codes, (std::vector<std::string>{"7:90", "8:90", "2:80", "8:80", "6:0", "8:0"}));
  codes.clear();
  // Drag the thumb to the far end: scTrack on each change, scPosition at the release, then scEndScroll.
  TRect t = sb->Model().ThumbRect();
  driver.MoveTo(*sb, {t.Left + 3, 8});
  driver.Press();
  driver.MoveTo(*sb, {t.Left + 60, 8});
  driver.MoveTo(*sb, {t.Left + 400, 8});
  driver.Release();
  EXPECT_EQ(sb->Position(), 90);
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0].substr(0, 2), "5:");
  EXPECT_EQ(codes[codes.size() - 2], "4:90");
  EXPECT_EQ(codes.back(), "8:90");
}

TEST_F(ScrollControlsTest, ArrowPressStepsThenRepeats) {
  Host f;
  auto* sb = AddBar(f, sbHorizontal, {10, 10, 227, 27}, 0, 0, 100);
  f.Show();
  driver.MoveTo(*sb, {200, 8});  // the second arrow
  driver.Press();
  EXPECT_EQ(sb->Position(), 1);
  driver.Advance(199);
  EXPECT_EQ(sb->Position(), 1);
  driver.Advance(1);
  EXPECT_EQ(sb->Position(), 2);
  driver.Advance(60);
  EXPECT_EQ(sb->Position(), 4);
  driver.Release();
  driver.Advance(100);
  EXPECT_EQ(sb->Position(), 4);
}

TEST_F(ScrollControlsTest, AClickOnAnEmbeddedBarLeavesTheFocusWithItsOwner) {
  Host f;
  auto* owner = new TXPEdit(&f);
  owner->SetParent(&f);
  owner->SetBounds(10, 10, 100, 21);
  auto* other = new TXPEdit(&f);
  other->SetParent(&f);
  other->SetBounds(10, 100, 100, 21);
  auto* sb = new TCustomXPScrollBar(owner);
  sb->SetEmbedded(true);
  sb->SetParent(&f);
  sb->SetBounds(10, 50, 150, 17);
  f.Show();
  other->SetFocus();
  driver.Click(*sb);
  EXPECT_TRUE(owner->Focused());
}

// Docked to a side of its parent the bar runs along that side; a bar filling the parent keeps its kind.
TEST_F(ScrollControlsTest, AlignedBarRunsAlongItsSide) {
  struct Case {
    TAlign Align;
    TScrollBarKind From, Kind;
  };
  const Case cases[] = {{TAlign::alTop, sbVertical, sbHorizontal},   {TAlign::alBottom, sbVertical, sbHorizontal},
                        {TAlign::alLeft, sbHorizontal, sbVertical},  {TAlign::alRight, sbHorizontal, sbVertical},
                        {TAlign::alClient, sbVertical, sbVertical},  {TAlign::alClient, sbHorizontal, sbHorizontal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Align));
    Host f;
    auto* bar = AddBar(f, c.From, {10, 10, 40, 150}, 0, 0, 100);
    f.Show();
    bar->SetAlign(c.Align);
    EXPECT_EQ(bar->Kind(), c.Kind);
    // The arrows follow the kind: across the whole breadth, at the top or at the left.
    const TRect first = bar->Model().FirstArrowRect();
    if (c.Kind == sbVertical) EXPECT_EQ(first.Width(), bar->ClientWidth());
    else EXPECT_EQ(first.Height(), bar->ClientHeight());
  }
}

// In the classic look a bar of its own has a static edge outside its client area; an embedded
// one has none, nor has a bar in the skinned look. Changing Embedded makes the window anew.
TEST_F(ScrollControlsTest, FreeStandingClassicBarHasAStaticEdge) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  auto hasEdge = [&](TCustomXPScrollBar& Bar) {
    auto shot = Shot(Bar);
    const int w = Bar.Width(), h = Bar.Height();
    return shot->GetPixel(0, 0) == shadow && shot->GetPixel(w - 2, 0) == shadow && shot->GetPixel(0, h - 2) == shadow &&
           shot->GetPixel(w - 1, 1) == light && shot->GetPixel(1, h - 1) == light && shot->GetPixel(w - 1, h - 1) == light;
  };
  {
    Host f;
    auto* bar = AddBar(f, sbHorizontal, {10, 10, 210, 27}, 0, 0, 100);
    auto* embedded = AddBar(f, sbHorizontal, {10, 40, 210, 57}, 0, 0, 100);
    embedded->SetEmbedded(true);
    EXPECT_EQ(bar->ClientWidth(), 200);  // no window yet, no edge
    f.Show();
    EXPECT_NE(bar->ExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_EQ(bar->ClientRect(), Rect(0, 0, 198, 15));
    EXPECT_EQ(bar->Model().FirstArrowRect(), Rect(0, 0, 15, 15));  // arrows of the client height
    EXPECT_TRUE(hasEdge(*bar));
    EXPECT_EQ(embedded->ExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_EQ(embedded->ClientRect(), Rect(0, 0, 200, 17));
    EXPECT_FALSE(hasEdge(*embedded));
    // A click lands on the part under the pointer, the edge taken into account.
    driver.MoveTo(*bar, {190, 7});
    driver.Press();
    driver.Release();
    EXPECT_EQ(bar->Position(), 1);
    // Embedded and back: the window is made anew each time, the arrows follow the client size.
    bar->SetEmbedded(true);
    EXPECT_TRUE(bar->HandleAllocated());
    EXPECT_EQ(bar->ClientRect(), Rect(0, 0, 200, 17));
    EXPECT_EQ(bar->Model().FirstArrowRect(), Rect(0, 0, 17, 17));
    EXPECT_FALSE(hasEdge(*bar));
    bar->SetEmbedded(false);
    EXPECT_EQ(bar->ClientRect(), Rect(0, 0, 198, 15));
    EXPECT_TRUE(hasEdge(*bar));
    // Printed as shown, edge and all.
    TDC printed(bar->Width(), bar->Height(), 0xFFFFFFFFu);
    bar->Perform(WM_PRINT, reinterpret_cast<intptr_t>(&printed), PRF_CLIENT | PRF_NONCLIENT);
    auto shot = Shot(*bar);
    EXPECT_EQ(Mismatches(printed, {0, 0}, bar->Width(), bar->Height(),
                         [&](int x, int y) -> std::optional<COLORREF> { return shot->GetPixel(x, y); }),
              0);
  }
  {
    Look look(1);
    Host f;
    auto* bar = AddBar(f, sbHorizontal, {10, 10, 210, 27}, 0, 0, 100);
    f.Show();
    EXPECT_EQ(bar->ExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_EQ(bar->ClientRect(), Rect(0, 0, 200, 17));
  }
}

// A change of position tells the parent (CM_CHANGED) before OnChange runs.
TEST_F(ScrollControlsTest, PositionChangeTellsTheParentThenOnChange) {
  struct Parent : TPanel {
    using TPanel::TPanel;
    std::vector<std::string>* Log = nullptr;
    void WndProc(TMessage& M) override {
      if (M.Msg == CM_CHANGED) Log->push_back("parent");
      TPanel::WndProc(M);
    }
  };
  std::vector<std::string> log;
  Host f;
  auto* p = new Parent(&f);
  p->Log = &log;
  p->SetParent(&f);
  auto* bar = new TCustomXPScrollBar(&f);
  bar->SetParent(p);
  bar->OnChange = [&](TObject*) { log.push_back("OnChange"); };
  bar->SetPosition(5);
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "OnChange"}));
}

// Puts a scroll-bar part into a state: the pointer over it, pressed on it, or the bar disabled.
static void IntoState(TTestDriver& Driver, TCustomXPScrollBar& Bar, TPoint At, int State) {
  Driver.MoveTo(Bar, State == 0 || State == 3 ? TPoint{-40, -40} : At);
  if (State == 2) Driver.Press();
  Bar.SetEnabled(State != 3);
}

TEST_F(ScrollControlsTest, SkinnedScrollBarDrawsTheCellOfEachState) {
  Look look(1);
  std::unique_ptr<TBitmap> arrows = LoadSkinBitmap("SCROLLARROWS"), glyphs = LoadSkinBitmap("SCROLLARROWGLYPHS"),
                           shaftV = LoadSkinBitmap("SCROLLSHAFTVERTICAL"), shaftH = LoadSkinBitmap("SCROLLSHAFTHORIZONTAL"),
                           thumbV = LoadSkinBitmap("SCROLLTHUMBVERTICAL"), thumbH = LoadSkinBitmap("SCROLLTHUMBHORIZONTAL"),
                           gripV = LoadSkinBitmap("SCROLLTHUMBGRIPPERVERTICAL"),
                           gripH = LoadSkinBitmap("SCROLLTHUMBGRIPPERHORIZONTAL");
  for (bool vertical : {true, false}) {
    for (int state = 0; state < 4; ++state) {
      SCOPED_TRACE(std::string(vertical ? "vertical " : "horizontal ") + kStates[state]);
      // Arrows 17 x 17 and a 15-wide bar whose thumb is one cell long draw their cells 1:1.
      Host f;
      const TScrollBarKind kind = vertical ? sbVertical : sbHorizontal;
      auto* bar = AddBar(f, kind, vertical ? TRect{10, 10, 27, 154} : TRect{10, 10, 154, 27}, 0, 50, 100);
      auto* thin = AddBar(f, kind, vertical ? TRect{100, 10, 115, 140} : TRect{10, 100, 140, 115}, 22, 0, 99);
      f.Show();
      auto along = [&](int a, int across) { return vertical ? TPoint{across, a} : TPoint{a, across}; };

      // The first arrow: the state's face with the state's glyph (up 0-3, left 8-11) in the middle.
      IntoState(driver, *bar, along(8, 8), state);
      auto shot = Shot(*bar);
      EXPECT_EQ(Mismatches(*shot, {0, 0}, 17, 17,
                           CellWithGlyph(*arrows, {0, state * 17}, *glyphs, {0, ((vertical ? 0 : 8) + state) * 9}, {4, 4},
                                         {9, 9})), 0) << "first arrow";
      if (state == 2) driver.Release();
      // The second arrow: down 4-7, right 12-15.
      IntoState(driver, *bar, along(136, 8), state);
      shot = Shot(*bar);
      const TPoint second = along(144 - 17, 0);
      EXPECT_EQ(Mismatches(*shot, second, 17, 17,
                           CellWithGlyph(*arrows, {0, state * 17}, *glyphs, {0, ((vertical ? 4 : 12) + state) * 9}, {4, 4},
                                         {9, 9})), 0) << "second arrow";
      if (state == 2) driver.Release();
      // The track after the thumb, stretched from the state's shaft cell.
      IntoState(driver, *bar, along(120, 8), state);
      shot = Shot(*bar);
      TBitmap& shaft = vertical ? *shaftV : *shaftH;
      const TPoint inTrack = along(125, 8);
      EXPECT_EQ(shot->GetPixel(inTrack.X, inTrack.Y), shaft.DC()->GetPixel(8, state * 17 + 8)) << "track";
      if (state == 2) driver.Release();
      // The thumb with its gripper in the middle.
      IntoState(driver, *thin, along(20, 7), state);
      shot = Shot(*thin);
      TBitmap& thumb = vertical ? *thumbV : *thumbH;
      const int cw = vertical ? 15 : 22, ch = vertical ? 22 : 15;
      const TPoint thumbAt = along(15, 0), gripAt = vertical ? TPoint{3, 7} : TPoint{7, 3};
      EXPECT_EQ(Mismatches(*shot, thumbAt, cw, ch,
                           CellWithGlyph(thumb, {0, state * ch}, vertical ? *gripV : *gripH, {0, state * 8}, gripAt, {8, 8})),
                0) << "thumb";
      if (state == 2) driver.Release();
    }
  }
}

TEST_F(ScrollControlsTest, ClassicTrackIsTheButtonColouredPatternAndBlackWhilePressed) {
  Look look(0);
  TAlphaImage pattern;
  LoadSkinImage(pattern, "STDSCROLLPATTERN");
  Host f;
  auto* bar = AddBar(f, sbHorizontal, {10, 10, 227, 27}, 0, 0, 100);
  f.Show();
  // The brush repeats from the bar's own origin, whatever its place on the form.
  auto fromPattern = [&](int x, int y) -> std::optional<COLORREF> {
    return pattern.Handle()->GetPixel((34 + x) % 8, y % 8);
  };
  // In client coordinates: the free-standing classic bar has a static edge around them.
  const TPoint o = bar->ClientOffset();
  const int h = bar->ClientHeight();
  auto shot = Shot(*bar);
  EXPECT_EQ(Mismatches(*shot, {o.X + 34, o.Y}, 150, h, fromPattern), 0);
  EXPECT_NE(pattern.Handle()->GetPixel(0, 0), pattern.Handle()->GetPixel(1, 0));
  driver.MoveTo(*bar, {120, 8});
  driver.Press();
  shot = Shot(*bar);
  EXPECT_EQ(shot->GetPixel(o.X + 190, o.Y + 8), RGB(0, 0, 0));
  driver.Release();
  // Disabled, the thumb is drawn as track.
  bar->SetEnabled(false);
  shot = Shot(*bar);
  const TRect thumb = bar->Model().ThumbRect();
  EXPECT_EQ(Mismatches(*shot, {o.X + thumb.Left, o.Y}, thumb.Width(), h,
                       [&](int x, int y) -> std::optional<COLORREF> { return pattern.Handle()->GetPixel((thumb.Left + x) % 8, y % 8); }),
            0);
}

TEST_F(ScrollControlsTest, UpDownArrowsAndFacesComeFromTheirStrips) {
  std::unique_ptr<TBitmap> arrows = LoadSkinBitmap("STDARROWS");
  const COLORREF magenta = RGB(255, 0, 255);
  struct Kind { TUpDownKind Kind; const char* Names[2]; int Rows[2]; };
  const Kind kinds[] = {{udkVertical, {"UP", "DOWN"}, {1, 0}}, {udkHorizontal, {"LEFT", "RIGHT"}, {3, 2}}};
  for (int mode : {0, 1}) {
    Look look(mode);
    for (const Kind& k : kinds) {
      const bool vertical = k.Kind == udkVertical;
      for (int half = 0; half < 2; ++half) {
        TAlphaImage face(std::string("XPSPINBTN") + k.Names[half]), glyph(std::string("XPSPINGLYPH") + k.Names[half]);
        for (int state = 0; state < 4; ++state) {
          SCOPED_TRACE(std::string("look ") + std::to_string(mode) + " " + k.Names[half] + " " + kStates[state]);
          Host f;
          auto* ud = new TXPUpDown(&f);
          ud->SetParent(&f);
          ud->SetKind(k.Kind);
          // Halves of 15 x 16: the face cells' own size.
          ud->SetBounds(10, 10, vertical ? 15 : 30, vertical ? 32 : 16);
          f.Show();
          const TPoint at = vertical ? TPoint{0, half * 16} : TPoint{half * 15, 0};
          driver.MoveTo(*ud, state == 0 || state == 3 ? TPoint{-40, -40} : TPoint{at.X + 7, at.Y + 8});
          if (state == 2) driver.Press();
          ud->SetEnabled(state != 3);
          auto shot = Shot(*ud);
          if (mode == 0) {
            // The 8 x 8 arrow cell (enabled or disabled column) in the middle, one pixel on while pressed.
            const int p = state == 2 ? 1 : 0, column = state == 3 ? 1 : 0;
            EXPECT_EQ(Mismatches(*shot, {at.X + 3 + p, at.Y + 4 + p}, 8, 8,
                                 [&](int x, int y) -> std::optional<COLORREF> {
                                   const COLORREF c = arrows->DC()->GetPixel(column * 8 + x, k.Rows[half] * 8 + y);
                                   if (c == magenta) return std::nullopt;
                                   return c;
                                 }),
                      0);
          } else {
            // The state's face with the state's arrow over its middle; blended edges are not checked.
            const TSize g = vertical ? TSize{7, 6} : TSize{6, 7};
            const TPoint gAt{(15 - g.cx) / 2, (16 - g.cy) / 2};
            EXPECT_EQ(Mismatches(*shot, at, 15, 16,
                                 [&](int x, int y) -> std::optional<COLORREF> {
                                   const int gx = x - gAt.X, gy = y - gAt.Y;
                                   if (gx >= 0 && gy >= 0 && gx < g.cx && gy < g.cy &&
                                       (glyph.Handle()->GetPixelARGB(gx, state * g.cy + gy) >> 24) == 255)
                                     return glyph.Handle()->GetPixel(gx, state * g.cy + gy);
                                   if ((face.Handle()->GetPixelARGB(x, state * 16 + y) >> 24) == 255)
                                     return face.Handle()->GetPixel(x, state * 16 + y);
                                   return std::nullopt;
                                 }),
                      0);
          }
          if (state == 2) driver.Release();
          // Printing gives what the screen shows.
          TDC printed(ud->Width(), ud->Height(), 0xFFFFFFFFu);
          EXPECT_EQ(ud->Perform(WM_PRINT, reinterpret_cast<intptr_t>(&printed), PRF_CLIENT | PRF_NONCLIENT), 1);
          shot = Shot(*ud);
          EXPECT_EQ(Mismatches(printed, {0, 0}, ud->Width(), ud->Height(),
                               [&](int x, int y) -> std::optional<COLORREF> { return shot->GetPixel(x, y); }),
                    0);
        }
      }
    }
  }
}

TEST_F(ScrollControlsTest, AColourChangeRecoloursThePatternAndTheColourSetFollowsTheLook) {
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  struct Restore {
    COLORREF Highlight, Face;
    ~Restore() {
      SetPlatformVersion(5, 1);
      SetSysColors({{COLOR_BTNHIGHLIGHT, Highlight}, {COLOR_BTNFACE, Face}});
    }
  } restore{highlight, face};
  Host f;
  auto* bar = AddBar(f, sbHorizontal, {10, 10, 131, 27}, 0, 0, 100);
  f.Show();
  // The pattern's light cells are the button highlight, its dark ones the button face.
  auto track = [&] {
    auto shot = Shot(*bar);
    const TPoint o = bar->ClientOffset();
    return std::vector<COLORREF>{shot->GetPixel(o.X + 40, o.Y), shot->GetPixel(o.X + 41, o.Y)};
  };
  EXPECT_EQ(track(), (std::vector<COLORREF>{highlight, face}));
  // Stored without telling anyone: the loaded pattern keeps its colours.
  SetSysColor(COLOR_BTNHIGHLIGHT, RGB(10, 200, 30));
  EXPECT_EQ(track(), (std::vector<COLORREF>{highlight, face}));
  SetSysColors({{COLOR_BTNHIGHLIGHT, RGB(10, 200, 30)}, {COLOR_BTNFACE, RGB(200, 10, 30)}});
  EXPECT_EQ(track(), (std::vector<COLORREF>{RGB(10, 200, 30), RGB(200, 10, 30)}));
  // The colour set is made again for the look of the moment only at a colour change.
  SetPlatformVersion(5, 0);
  EXPECT_EQ(XPColorBtnFace, clBtnFace);
  SetSysColors({{COLOR_BTNFACE, face}});
  EXPECT_EQ(XPColorBtnFace, TColor(0x00DEEBEF));
}
