// The rendered pictures of library components: text measured with its font, pad numbers, the
// legend, the scale bar, one scale for a run, the SVG's size and the PNG encoder.
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "PcbInternal.h"
#include "PcbTestSupport.h"

using namespace pcbeditor;

extern "C" int PcbEditor_RenderLibraryAtScale(const char* Library, const char* OutDir, double PxPerMm, char* Error,
                                              size_t ErrorLength);

namespace {

constexpr Coord kMm = 393701;

PrimitiveData Pad(const std::string& name, Coord x, Coord y, Coord w, Coord h) {
  PrimitiveData p;
  p.kind = PrimKind::Pad, p.layer = 1, p.name = name, p.x = x, p.y = y;
  p.shape = {2, 2, 2};
  p.size = {Point{w, h}, Point{w, h}, Point{w, h}};
  return p;
}

PrimitiveData Text(const std::string& text, Coord x, Coord y, Coord height) {
  PrimitiveData p;
  p.kind = PrimKind::Text, p.layer = 33, p.text = text, p.x = x, p.y = y, p.height = height, p.width = height / 10;
  return p;
}

PrimitiveData Track(uint8_t layer, Coord x1, Coord y1, Coord x2, Coord y2) {
  PrimitiveData p;
  p.kind = PrimKind::Track, p.layer = layer, p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.width = kMm / 10;
  return p;
}

PrimitiveData Body(Coord half) {
  PrimitiveData p;
  p.kind = PrimKind::Body, p.layer = 69;
  p.outline = {{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}};
  return p;
}

struct Picture {
  cairo_surface_t* s = nullptr;
  explicit Picture(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(s); }
  bool Ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  int W() const { return cairo_image_surface_get_width(s); }
  int H() const { return cairo_image_surface_get_height(s); }
  uint32_t At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             size_t(y) * size_t(cairo_image_surface_get_stride(s)))[x] &
           0xFFFFFFu;
  }
  // Bounding box of the pixels Test accepts, within rows [y0, y1).
  template <class F>
  bool Find(F Test, int& x0, int& x1, int y0 = 0, int y1 = -1) const {
    x0 = W(), x1 = -1;
    if (y1 < 0) y1 = H();
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < W(); ++x)
        if (Test(At(x, y))) x0 = std::min(x0, x), x1 = std::max(x1, x);
    return x1 >= 0;
  }
  template <class F>
  int Count(F Test, int y0 = 0, int y1 = -1) const {
    int n = 0;
    if (y1 < 0) y1 = H();
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < W(); ++x) n += Test(At(x, y)) ? 1 : 0;
    return n;
  }
};

bool Yellow(uint32_t c) { return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 180 && (c & 0xFF) < 90; }
bool Red(uint32_t c) { return ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80; }
bool White(uint32_t c) { return ((c >> 16) & 0xFF) > 230 && ((c >> 8) & 0xFF) > 230 && (c & 0xFF) > 230; }

class Render : public PcbEditorTest {
 protected:
  std::string RenderOne(const ComponentData& c, double pxPerMm = 0) {
    LibraryData lib;
    lib.components.push_back(c);
    SaveLibraryFile(Path("one.PcbLib"), lib);
    char err[256] = {};
    EXPECT_EQ(PcbEditor_RenderLibraryAtScale(Path("one.PcbLib").c_str(), Path("out").c_str(), pxPerMm, err, sizeof err),
              1)
        << err;
    return Path("out/" + SafeFileStem(c.name));
  }
};

// The text was measured by an estimate of 0.62 of its height a character, while the font
// draws about 0.82: the picture was fitted to too short a text and cut it off.
TEST_F(Render, LongTextIsMeasuredWithItsFontAndShownWhole) {
  // 20 characters, narrow ones and spaces among them: 14.2 heights, not the 12.4 estimated.
  const TextExtent e = MeasureText("Check Pin 1 Location", kMm);
  EXPECT_GT(e.right - e.left, 13.5 * kMm);
  EXPECT_LT(e.right - e.left, 15.0 * kMm);
  EXPECT_GT(e.top, 0.7 * kMm);
  EXPECT_LT(e.bottom, 0);  // the "p" goes below the baseline

  ComponentData c;
  c.name = "TEXT";
  c.primitives = {Text("Check Pin 1 Location", 0, 0, 2 * kMm), Pad("1", kMm, -2 * kMm, kMm, kMm)};
  Picture p(RenderOne(c) + ".png");
  ASSERT_TRUE(p.Ok());
  int x0 = 0, x1 = 0;
  ASSERT_TRUE(p.Find(Yellow, x0, x1, 28, p.H() - 40));
  // Fitted with its real width: margins on both sides, about equal.
  EXPECT_GT(x0, 20);
  EXPECT_LT(x1, p.W() - 20);
  EXPECT_NEAR(x0, p.W() - 1 - x1, 8);
}

TEST_F(Render, PadNumbersAreDrawnOnThePads) {
  ComponentData c;
  c.name = "PADS";
  c.primitives = {Pad("1", 0, 0, 2 * kMm, 2 * kMm), Pad("2", 4 * kMm, 0, 2 * kMm, 2 * kMm)};
  ComponentData bare = c;
  for (auto& q : bare.primitives) q.name.clear();
  Picture with(RenderOne(c) + ".png"), without(RenderOne(bare) + ".png");
  ASSERT_TRUE(with.Ok() && without.Ok());
  const int numbers = with.Count(White) - without.Count(White);
  EXPECT_GT(numbers, 100);  // two figures in white on the red pads
  // The figures lie on the pads: inside the red box of each.
  int x0 = 0, x1 = 0;
  ASSERT_TRUE(with.Find(Red, x0, x1, 28, with.H() - 40));
  int w0 = 0, w1 = 0;
  ASSERT_TRUE(with.Find(White, w0, w1, 28, with.H() - 40));
  EXPECT_GE(w0, x0);
  EXPECT_LE(w1, x1);
}

// Pad names as the pages drew them.
struct NamesDrawn {
  std::vector<PadNameDrawn> names;
  NamesDrawn() {
    PadNameDrawnHook = [this](const PadNameDrawn& n) { names.push_back(n); };
  }
  ~NamesDrawn() { PadNameDrawnHook = nullptr; }
  const PadNameDrawn* Find(const std::string& name) const {
    for (const auto& n : names)
      if (n.name == name) return &n;
    return nullptr;
  }
};

PrimitiveData Ball(const std::string& name, Coord x, Coord y, Coord d) {
  PrimitiveData p = Pad(name, x, y, d, d);
  p.shape = {1, 1, 1};
  return p;
}

// On a ball grid of 15 x 15 the names with the widest letter (M10 to M15) were left out while
// the narrower ones of the same balls were drawn: every name that fits its ball is drawn.
TEST_F(Render, EveryBallOfALargeGridHasItsName) {
  const std::string rows = "ABCDEFGHJKLMNPR";
  ComponentData c;
  c.name = "BGA225";
  for (int r = 0; r < 15; ++r)
    for (int k = 0; k < 15; ++k)
      c.primitives.push_back(Ball(rows.substr(size_t(r), 1) + std::to_string(k + 1), (k - 7) * kMm, (7 - r) * kMm,
                                  kMm * 45 / 100));
  NamesDrawn drawn;
  // At this scale (the one the real 15 x 15 package renders at) a ball is 11.7 pixels across:
  // "M10" is too wide for the usual proportions at the smallest legible height, yet it lies on
  // the ball there.
  const std::string png = RenderOne(c, 26) + ".png";
  for (int k = 1; k <= 15; ++k)
    for (char row : rows) {
      const std::string name = std::string(1, row) + std::to_string(k);
      EXPECT_NE(drawn.Find(name), nullptr) << name;
    }
  EXPECT_EQ(drawn.names.size() % 225, 0u);  // once a picture (PNG and SVG)
  std::error_code ec;
  std::filesystem::create_directories(PS_TEST_ARTIFACTS, ec);
  std::filesystem::copy_file(png, std::string(PS_TEST_ARTIFACTS) + "/render_bga_15x15.png",
                             std::filesystem::copy_options::overwrite_existing, ec);
}

// The thermal pad of a no-lead package carries a grid of vias, one of them at its centre: its
// number goes on free copper beside them, on the pad, not on a via.
TEST_F(Render, ThermalPadNumberSitsOnFreeCopperBetweenItsVias) {
  ComponentData c;
  c.name = "QFN-THERMAL";
  for (int i = 0; i < 8; ++i) {
    c.primitives.push_back(Pad(std::to_string(i + 1), -kMm * 25 / 10, (i - 4) * kMm / 2 + kMm / 4, kMm * 8 / 10, kMm / 4));
    c.primitives.push_back(Pad(std::to_string(16 - i), kMm * 25 / 10, (i - 4) * kMm / 2 + kMm / 4, kMm * 8 / 10, kMm / 4));
  }
  c.primitives.push_back(Pad("17", 0, 0, kMm * 34 / 10, kMm * 34 / 10));
  std::vector<PrimitiveData> vias;
  for (int r = -1; r <= 1; ++r)
    for (int k = -1; k <= 1; ++k) {
      PrimitiveData v;
      v.kind = PrimKind::Via, v.layer = 74, v.x = k * kMm * 12 / 10, v.y = r * kMm * 12 / 10;
      v.viaSize = kMm * 66 / 100, v.holeSize = kMm * 33 / 100;
      c.primitives.push_back(v);
      vias.push_back(v);
    }
  NamesDrawn drawn;
  const std::string png = RenderOne(c) + ".png";
  const PadNameDrawn* n = drawn.Find("17");
  ASSERT_NE(n, nullptr) << "the thermal pad's number is not drawn";
  Picture pic(png);
  ASSERT_TRUE(pic.Ok());
  // Under the figures only the pad's red and the figures' white (and their blends) show: no
  // via grey, no hole.
  auto copperOrFigure = [](uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r >= 225 && std::abs(g - b) <= 8;
  };
  int foreign = 0;
  for (int y = int(std::floor(n->y0)); y <= int(n->y1); ++y)
    for (int x = int(std::floor(n->x0)); x <= int(n->x1); ++x) foreign += copperOrFigure(pic.At(x, y)) ? 0 : 1;
  EXPECT_EQ(foreign, 0) << "the number lies on a via";
  int figures = 0;
  for (int y = int(std::floor(n->y0)); y <= int(n->y1); ++y)
    for (int x = int(std::floor(n->x0)); x <= int(n->x1); ++x) figures += White(pic.At(x, y)) ? 1 : 0;
  EXPECT_GT(figures, 10) << "the number is covered";
  std::error_code ec;
  std::filesystem::create_directories(PS_TEST_ARTIFACTS, ec);
  std::filesystem::copy_file(png, std::string(PS_TEST_ARTIFACTS) + "/render_thermal_pad_number.png",
                             std::filesystem::copy_options::overwrite_existing, ec);
}

TEST_F(Render, LegendNamesTheLayersDrawnAndTheBodyHasItsOwnColour) {
  ComponentData c;
  c.name = "LEGEND";
  c.primitives = {Pad("1", 0, 0, kMm, kMm), Track(33, -kMm, kMm, kMm, kMm), Track(69, -kMm, -kMm, kMm, -kMm),
                  Body(kMm), Track(33, -kMm, -kMm, -kMm, kMm)};
  const std::vector<LegendEntry> legend = LegendOf(c);
  std::vector<std::string> names;
  for (const auto& e : legend) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Mechanical 13", "Top Layer", "Top Overlay", "3D Body"}));
  // The body is not drawn in the colour of the layer it shares with the assembly outline.
  EXPECT_FALSE(legend[3].colour[0] == legend[0].colour[0] && legend[3].colour[1] == legend[0].colour[1] &&
               legend[3].colour[2] == legend[0].colour[2]);

  Picture p(RenderOne(c) + ".png");
  ASSERT_TRUE(p.Ok());
  // The legend band at the bottom holds a swatch of each colour: the red of the top layer.
  int x0 = 0, x1 = 0;
  EXPECT_TRUE(p.Find(Red, x0, x1, p.H() - 30, p.H()));
  // The scale bar's white line, bottom right.
  EXPECT_TRUE(p.Find(White, x0, x1, p.H() - 12, p.H()));
  EXPECT_GT(x1, p.W() - 20);
}

TEST_F(Render, OneScaleForEveryComponentOfARun) {
  LibraryData lib;
  ComponentData small, large;
  small.name = "SMALL";
  small.primitives = {Pad("", 0, 0, kMm, kMm)};
  large.name = "LARGE";
  large.primitives = {Pad("", 0, 0, kMm, kMm), Track(33, 3 * kMm, 5 * kMm, 10 * kMm, 5 * kMm),
                      Track(33, -10 * kMm, -5 * kMm, -3 * kMm, -5 * kMm)};
  lib.components = {small, large};
  SaveLibraryFile(Path("two.PcbLib"), lib);
  char err[256] = {};
  ASSERT_EQ(PcbEditor_RenderLibraryAtScale(Path("two.PcbLib").c_str(), Path("scaled").c_str(), 20, err, sizeof err), 2)
      << err;
  Picture s(Path("scaled/SMALL.png")), l(Path("scaled/LARGE.png"));
  ASSERT_TRUE(s.Ok() && l.Ok());
  // The 1 mm pad is 20 x 20 pixels in both pictures (the legend's swatch left out); the larger
  // footprint has a larger page.
  EXPECT_NEAR(s.Count(Red, 28, s.H() - 40), 400, 40);
  EXPECT_NEAR(l.Count(Red, 28, l.H() - 40), 400, 40);
  EXPECT_GE(l.W(), 20 * 20);
  EXPECT_GT(l.W(), s.W());

  // Fitted (no scale), the two pads differ.
  ASSERT_EQ(PcbEditor_RenderLibraryAtScale(Path("two.PcbLib").c_str(), Path("fitted").c_str(), 0, err, sizeof err), 2);
  Picture fs(Path("fitted/SMALL.png")), fl(Path("fitted/LARGE.png"));
  EXPECT_EQ(fs.W(), 800);
  EXPECT_GT(fs.Count(Red, 28, 560), 4 * fl.Count(Red, 28, 560));

  EXPECT_EQ(PcbEditor_RenderLibraryAtScale(Path("two.PcbLib").c_str(), Path("bad").c_str(), -1, err, sizeof err), -1);
  EXPECT_EQ(PcbEditor_RenderLibraryAtScale(Path("two.PcbLib").c_str(), Path("huge").c_str(), 1e6, err, sizeof err), -1);
  EXPECT_NE(std::string(err).find("8192 pixels"), std::string::npos) << err;
}

TEST_F(Render, TheSvgDeclaresThePixelsItDraws) {
  ComponentData c;
  c.name = "SVG";
  c.primitives = {Pad("1", 0, 0, kMm, kMm)};
  const std::string svg = ReadFile(RenderOne(c) + ".svg");
  EXPECT_NE(svg.find("width=\"800px\" height=\"600px\""), std::string::npos) << svg.substr(0, 300);
  EXPECT_EQ(svg.find("pt\""), std::string::npos);
}

// The encoder against the reader, on noise (no runs) and on flat areas (long runs).
TEST(PngEncoder, WhatIsWrittenReadsBackPixelForPixel) {
  std::mt19937 random(7);
  for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
    cairo_surface_t* s = cairo_image_surface_create(format, 301, 97);
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 97; ++y)
      for (int x = 0; x < 301; ++x) {
        uint32_t v = y < 40 ? random() : (x < 150 ? 0xFF102030u : 0xFF000000u | uint32_t(x / 50) * 0x010101u);
        reinterpret_cast<uint32_t*>(d + y * stride)[x] = 0xFF000000u | v;
      }
    cairo_surface_mark_dirty(s);
    const std::string png = EncodePng(s);
    size_t at = 0;
    std::pair<const std::string*, size_t*> stream{&png, &at};
    cairo_surface_t* back = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int n) {
          auto* st = static_cast<std::pair<const std::string*, size_t*>*>(closure);
          if (*st->second + n > st->first->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(out, st->first->data() + *st->second, n);
          *st->second += n;
          return CAIRO_STATUS_SUCCESS;
        },
        &stream);
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    int wrong = 0;
    const unsigned char* b = cairo_image_surface_get_data(back);
    const int bstride = cairo_image_surface_get_stride(back);
    for (int y = 0; y < 97; ++y)
      for (int x = 0; x < 301; ++x)
        wrong += (reinterpret_cast<const uint32_t*>(d + y * stride)[x] & 0xFFFFFF) !=
                 (reinterpret_cast<const uint32_t*>(b + y * bstride)[x] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << format;
    cairo_surface_destroy(back);
    cairo_surface_destroy(s);
  }
}

}  // namespace
