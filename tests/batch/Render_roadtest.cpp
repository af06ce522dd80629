// pcbhost render of a QFN the batch made: the whole "Check Pin 1 Location" text, the pad
// numbers and the legend are in the picture, which is kept for people to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../host/HostTestSupport.h"

namespace {

using hosttest::RunProgram;
using hosttest::TempDir;

uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                           size_t(y) * size_t(cairo_image_surface_get_stride(s)))[x] &
         0xFFFFFFu;
}
int R(uint32_t c) { return int(c >> 16) & 0xFF; }
int G(uint32_t c) { return int(c >> 8) & 0xFF; }
int B(uint32_t c) { return int(c) & 0xFF; }

TEST(RenderRoad, QfnPictureShowsTheWholeTextPadNumbersAndLegend) {
  TempDir Home;
  std::filesystem::create_directories(Home / "in");
  std::filesystem::copy_file(std::string(PS_SOURCE_DIR) + "/examples/QFN.csv", Home / "in/QFN.csv");
  const std::string Pcbhost = hosttest::BinDir() + "pcbhost";
  auto Run = RunProgram({Pcbhost, "--home", Home.Path(), "--headless", "BatchPCBLibCreate",
                         "FileName=" + (Home / "in/QFN.csv") + "|OutputFolder=" + (Home / "out/") +
                             "|OpenReport=False|ReportEnabled=False"});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  Run = RunProgram({Pcbhost, "--home", Home.Path(), "render", Home / "out/QFN.PcbLib", Home / "renders"});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;

  const std::string Png = Home / "renders/QFN50P500X500X100-32M.png";
  cairo_surface_t* S = cairo_image_surface_create_from_png(Png.c_str());
  ASSERT_EQ(cairo_surface_status(S), CAIRO_STATUS_SUCCESS);
  const int W = cairo_image_surface_get_width(S), H = cairo_image_surface_get_height(S);
  ASSERT_EQ(W, 800);
  // The overlay text (yellow) lies inside the page with room to spare on the right.
  int TextRight = -1, TextLeft = W;
  int Numbers = 0, LegendRed = 0;
  for (int y = 28; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t C = Pixel(S, x, y);
      if (y < H - 40 && R(C) > 200 && G(C) > 180 && B(C) < 90) {
        TextLeft = std::min(TextLeft, x);
        TextRight = std::max(TextRight, x);
      }
      // White figures on a red pad: red on both sides of the stroke.
      if (y < H - 40 && x > 2 && x < W - 3 && R(C) > 170 && G(C) > 170 && B(C) > 170) {
        const uint32_t L = Pixel(S, x - 3, y), Rt = Pixel(S, x + 3, y);
        if (R(L) > 180 && G(L) < 90 && R(Rt) > 180 && G(Rt) < 90) ++Numbers;
      }
      if (y >= H - 30 && R(C) > 180 && G(C) < 80 && B(C) < 80) ++LegendRed;
    }
  EXPECT_LT(TextRight, W - 12) << "the text is cut off";
  EXPECT_GT(TextRight - TextLeft, 300);
  EXPECT_GE(Numbers, 10);
  EXPECT_GE(LegendRed, 100);  // the top layer's swatch
  cairo_surface_destroy(S);

  std::error_code Ec;
  std::filesystem::create_directories(PS_TEST_ARTIFACTS, Ec);
  std::filesystem::copy_file(Png, std::string(PS_TEST_ARTIFACTS) + "/render_qfn_check_pin1.png",
                             std::filesystem::copy_options::overwrite_existing, Ec);
}

}  // namespace
