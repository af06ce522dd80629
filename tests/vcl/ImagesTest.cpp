/*
 * Tests bitmap, picture and image-list persistence. The cases cover pixel-exact save and reload in
 * several pixel formats, form data with its length prefix, resizing, rejection of damaged files
 * with EReadError, loading by file extension, and image-list drawing and streaming. Save turns any
 * graphic into bytes, Randomise fills a bitmap with seeded random pixels, and SamePixels compares
 * two bitmaps pixel by pixel. The cases combine these to check a reloaded copy against its
 * original.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

using namespace vcl;

namespace {
std::vector<uint8_t> Save(TGraphic& g) {
  TMemoryStream m;
  g.SaveToStream(m);
  return m.ToBytes();
}

void Randomise(TBitmap& b, bool alpha, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < b.Height(); ++y) {
    uint32_t* row = b.ScanLine(y);
    for (int x = 0; x < b.Width(); ++x) {
      uint32_t a = alpha ? rng() & 0xFF : 255;
      // Each colour channel is scaled by alpha so that none exceeds it; with alpha off, every
      // pixel is opaque.
      auto c = [&] { return (rng() & 0xFF) * a / 255; };
      row[x] = (a << 24) | (c() << 16) | (c() << 8) | c();
    }
  }
  // The pixels were written straight through ScanLine, so Changed is called on the DC afterwards.
  b.DC()->Changed();
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.DC()->GetPixelARGB(x, y) != b.DC()->GetPixelARGB(x, y)) return false;
  return true;
}
}  // namespace

TEST(Bitmap, FileFormatRoundTripsWithoutChange) {
  for (TPixelFormat f : {TPixelFormat::pf24bit, TPixelFormat::pf32bit, TPixelFormat::pf1bit}) {
    // A one-bit bitmap is drawn in 24-bit colour first and converted afterwards, because Randomise
    // writes full colour.
    TBitmap a(7, 5, f == TPixelFormat::pf1bit ? TPixelFormat::pf24bit : f);
    Randomise(a, f == TPixelFormat::pf32bit, 3);
    a.SetPixelFormat(f);
    const std::vector<uint8_t> bytes = Save(a);
    EXPECT_EQ(bytes[0], 'B');
    TBytesStream s(bytes);
    TBitmap b;
    b.LoadFromStream(s);
    EXPECT_EQ(b.PixelFormat(), f);
    EXPECT_TRUE(SamePixels(a, b)) << static_cast<int>(f);
    // Saving the loaded copy must reproduce the same bytes, not merely the same pixels.
    EXPECT_EQ(Save(b), bytes);
  }
}

TEST(Bitmap, FormDataAndSizeChanges) {
  TBitmap a(3, 2);
  a.Canvas().Brush().SetColor(clRed);
  a.Canvas().FillRect(Rect(0, 0, 3, 2));
  TMemoryStream m;
  a.WriteData(m);
  m.SetPosition(0);
  // Form data starts with a 32-bit length equal to the number of bytes that follow it.
  EXPECT_EQ(m.ReadUInt32(), static_cast<uint32_t>(m.Size() - 4));
  m.SetPosition(0);
  TBitmap b;
  b.ReadData(m);
  EXPECT_TRUE(SamePixels(a, b));
  // Growing the bitmap keeps the old pixels at top-left and fills the new area with white; (4,2)
  // is in the new area.
  b.SetSize(5, 3);
  EXPECT_EQ(b.DC()->GetPixel(2, 1), ColorToRGB(clRed));
  EXPECT_EQ(b.DC()->GetPixel(4, 2), 0xFFFFFFu);
  // After growing to 5x3, the bottom-left pixel (0,2) lies in the new white row.
  EXPECT_EQ(b.TransparentColor(), 0xFFFFFF);  // bottom-left pixel
}

TEST(Bitmap, DamagedFilesRaiseTheReadError) {
  TBitmap good(4, 3);
  const std::vector<uint8_t> ok = Save(good);
  // Returns the good file with its bytes overwritten starting at offset at.
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> v = ok;
    for (size_t i = 0; i < bytes.size(); ++i) v[at + i] = bytes[i];
    return v;
  };
  struct Case { const char* name; std::vector<uint8_t> data; };
  // The offsets follow the BMP header layout: 10 pixel offset, 14 header size, 18 width, 22
  // height, 28 bit count, 30 compression.
  std::vector<Case> cases = {
      {"empty", {}},
      {"not BM", with(0, {'X', 'M'})},
      {"truncated pixels", std::vector<uint8_t>(ok.begin(), ok.end() - 5)},
      {"header only", std::vector<uint8_t>(ok.begin(), ok.begin() + 20)},
      {"huge width", with(18, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"zero height", with(22, {0, 0, 0, 0})},
      {"pixel offset beyond", with(10, {0xFF, 0xFF, 0, 0})},
      {"bit count", with(28, {7, 0})},
      {"compression", with(30, {1, 0, 0, 0})},
      {"palette count", with(28, {8, 0})},
      {"header size", with(14, {41, 0, 0, 0})},
  };
  for (auto& c : cases) {
    TBytesStream s(c.data);
    TBitmap b;
    EXPECT_THROW(b.LoadFromStream(s), EReadError) << c.name;
  }
  // Form data whose length prefix promises far more than the two bytes after it must also fail.
  TBytesStream s(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 'B', 'M'});
  TBitmap b;
  EXPECT_THROW(b.ReadData(s), EReadError);
}

TEST(Picture, RegistryAndFiles) {
  auto dir = std::filesystem::temp_directory_path() / ("vcl_pic_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TBitmap a(2, 2);
  // The extension is upper-case, and LoadFromFile still reads the file back as a bitmap.
  a.SaveToFile((dir / "x.BMP").string());
  TPicture p;
  p.LoadFromFile((dir / "x.BMP").string());
  ASSERT_NE(p.Graphic(), nullptr);
  EXPECT_EQ(p.Width(), 2);
  // An extension with no registered graphic throws EInvalidGraphic.
  EXPECT_THROW(p.LoadFromFile((dir / "x.unknown").string()), EInvalidGraphic);
  TMemoryStream m;
  p.WriteData(m);
  m.SetPosition(0);
  TPicture q;
  q.ReadData(m);
  EXPECT_EQ(q.Height(), 2);
  TBytesStream bad(std::string("\x05TNone"));
  EXPECT_THROW(q.ReadData(bad), EReadError);
  std::filesystem::remove_all(dir);
}

TEST(ImageList, AddDrawAndStreamRoundTrip) {
  TImageList list(nullptr, 4, 4);
  TBitmap strip(8, 4);
  strip.Canvas().Brush().SetColor(clRed);
  strip.Canvas().FillRect(Rect(0, 0, 4, 4));
  strip.Canvas().Brush().SetColor(clFuchsia);
  strip.Canvas().FillRect(Rect(4, 0, 8, 4));
  strip.DC()->SetPixel(5, 1, clBlue);
  // The 8x4 strip splits into two 4x4 images; AddMasked returns the first one's index, 0, and
  // fuchsia becomes transparent.
  EXPECT_EQ(list.AddMasked(strip, clFuchsia), 0);
  EXPECT_EQ(list.Count(), 2);
  TBitmap canvas(4, 4);
  canvas.Canvas().Brush().SetColor(clLime);
  canvas.Canvas().FillRect(Rect(0, 0, 4, 4));
  // Image 1 was all fuchsia except strip pixel (5,1), which sits at (1,1) in the image.
  list.Draw(canvas.Canvas(), 0, 0, 1);
  EXPECT_EQ(canvas.DC()->GetPixel(0, 0), ColorToRGB(clLime));  // masked out
  EXPECT_EQ(canvas.DC()->GetPixel(1, 1), ColorToRGB(clBlue));
  TMemoryStream m;
  list.WriteData(m);
  m.SetPosition(0);
  TImageList copy;
  copy.ReadData(m);
  EXPECT_EQ(copy.Count(), 2);
  TMemoryStream again;
  copy.WriteData(again);
  // Reading and writing again reproduces the stream byte for byte.
  EXPECT_EQ(again.ToBytes(), m.ToBytes());
  // Damaged: counts beyond the data, sizes out of range, pixels brighter than their alpha.
  std::vector<uint8_t> bytes = m.ToBytes();
  std::vector<uint8_t> many = bytes;
  many[8] = 0xFF;
  std::vector<uint8_t> wide = bytes;
  wide[4] = 0xFF;
  wide[5] = 0xFF;
  std::vector<uint8_t> bright = bytes;
  bright[12] = 0xFF;
  bright[15] = 0x00;
  // Each damaged copy must throw rather than load.
  for (auto* v : {&many, &wide, &bright}) {
    TBytesStream s(*v);
    TImageList l;
    EXPECT_THROW(l.ReadData(s), EReadError);
  }
}
