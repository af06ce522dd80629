/*
 * Builds and reads the compressed "img" alpha format, loads plain bitmaps, checks the graphic
 * registrations and the image list's stored property, and confirms that each skin and glyph bitmap
 * the controls use is present in the module's resources at its size. The helpers write
 * little-endian header fields, compress bytes with ZCompress, capture a graphic's saved bytes and
 * list pixels row by row. Tests that edit pixels through ScanLine call Changed on the handle
 * before the bitmap is saved, resized, converted or drawn again. Damaged inputs are checked
 * against both TAlphaImage and TAlphaBitmap, which must each raise EReadError.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "AlphaImage.h"
#include "ModuleResources.h"
#include "XPImages.h"

using namespace ui;
using namespace vcl;

namespace {
// Appends x as four bytes, lowest byte first, e.g. 0x00000028 becomes 28 00 00 00.
void Put32(std::vector<uint8_t>& v, uint32_t x) { for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i))); }

// The decompressed "img" data of a W x H image with the given straight pixels (bottom row first).
std::vector<uint8_t> ImgData(int w, int h, const std::vector<uint32_t>& px, uint32_t n = 0, uint32_t biSize = 40,
                             uint16_t bits = 32, uint32_t compression = 0) {
  std::vector<uint8_t> v;
  // A zero n gives the true length: the 40-byte header plus 4 bytes a pixel, so a 1 x 1 image gets
  // 44. A nonzero n lets a test store a length that does not match.
  Put32(v, n ? n : 40 + uint32_t(w) * h * 4);
  Put32(v, biSize);
  Put32(v, uint32_t(w));
  Put32(v, uint32_t(h));
  // One plane, then the bit count as two little-endian bytes.
  v.push_back(1); v.push_back(0);
  v.push_back(uint8_t(bits)); v.push_back(uint8_t(bits >> 8));
  Put32(v, compression);
  // The five remaining 4-byte header fields stay zero, which brings the header to the 40 bytes
  // that biSize states.
  for (int i = 0; i < 5; ++i) Put32(v, 0);
  // Pixels are written as given, so the caller controls the row order and how many pixels follow
  // the header.
  for (uint32_t p : px) Put32(v, p);
  return v;
}

// Compresses the raw bytes, so the helpers above produce the stream form that LoadFromStream
// reads.
std::vector<uint8_t> Z(const std::vector<uint8_t>& raw) { return ZCompress(raw.data(), raw.size()); }

std::vector<uint8_t> SaveOf(TGraphic& g) {
  TMemoryStream m;
  g.SaveToStream(m);
  return m.ToBytes();
}

// Lists pixels with row y = 0 first, while ImgData and the saved data hold the bottom row first.
std::vector<uint32_t> Pixels(TAlphaBitmap& b) {
  std::vector<uint32_t> v;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) v.push_back(b.ScanLine(y)[x]);
  return v;
}
}  // namespace

TEST(ImgFormat, OnePixelStreamAndPremultipliedHolding) {
  TAlphaBitmap b;
  b.SetWidth(1);
  b.SetHeight(1);
  const std::vector<uint8_t> saved = SaveOf(b);
  EXPECT_EQ(saved[0], 0x78);
  EXPECT_EQ(saved[1], 0xDA);
  // 4 length bytes + 40 header bytes + 4 pixel bytes give 48, and the stored length is 40 + 4 =
  // 44.
  const std::vector<uint8_t> raw = ZDecompress(saved.data(), saved.size(), 0);
  ASSERT_EQ(raw.size(), 48u);
  EXPECT_EQ(raw[0], 44);
  // Stored white at alpha 128 is held as 128, 128, 128, 128.
  TBytesStream s(Z(ImgData(1, 1, {0x80FFFFFFu})));
  TAlphaImage img;
  img.LoadFromStream(s);
  ASSERT_EQ(img.Width(), 1);
  EXPECT_EQ(img.Bits()[0], 0x80808080u);
}

TEST(ImgFormat, WritesStraightAlphaAndRoundTripsWithoutChange) {
  TAlphaBitmap b;
  b.SetWidth(9);
  b.SetHeight(7);
  std::mt19937 rng(5);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      const uint32_t a = rng() & 0xFF;
      // Each channel is scaled by a / 255 so it never exceeds alpha, which keeps every pixel a
      // valid premultiplied value.
      auto c = [&] { return (rng() & 0xFF) * a / 255; };
      b.ScanLine(y)[x] = (a << 24) | (c() << 16) | (c() << 8) | c();
    }
  b.ScanLine(0)[0] = 0x80808080u;  // top-left: the last row of the data
  b.Handle()->Changed();
  const std::vector<uint8_t> saved = SaveOf(b);
  const std::vector<uint8_t> raw = ZDecompress(saved.data(), saved.size(), 0);
  // Row y = 0 is the last of the 7 stored rows, so it starts after the length, the header and 6
  // rows of 9 pixels at 4 bytes: 4 + 40 + 216 = 260.
  const size_t topLeft = 4 + 40 + size_t(6) * 9 * 4;
  // Byte 0 of the little-endian pixel is blue; 0x80 premultiplied at alpha 0x80 becomes 255 when
  // stored straight.
  EXPECT_EQ(raw[topLeft + 0], 255);  // straight, not premultiplied twice
  EXPECT_EQ(raw[topLeft + 3], 128);
  TBytesStream s(saved);
  TAlphaBitmap c;
  c.LoadFromStream(s);
  EXPECT_TRUE(c.AlphaChannel());
  EXPECT_EQ(Pixels(c), Pixels(b));
  // Saving again after the load must give the same bytes, so the premultiply-then-unpremultiply
  // path loses nothing for these pixels.
  EXPECT_EQ(SaveOf(c), saved);
}

TEST(ImgFormat, DamagedStreamsRaiseTheReadError) {
  const std::vector<uint32_t> px(4, 0xFF112233u);
  std::vector<uint8_t> good = Z(ImgData(2, 2, px));
  struct Case { const char* name; std::vector<uint8_t> data; };
  // Each case breaks one part of the stream: the zlib data itself, the stored length, the header
  // fields or the pixel count.
  std::vector<Case> cases = {
      {"truncated zlib", std::vector<uint8_t>(good.begin(), good.end() - 6)},
      {"garbage after 78 DA", {0x78, 0xDA, 1, 2, 3, 4, 5}},
      {"length mismatch", Z(ImgData(2, 2, px, 40 + 12))},
      {"length short of the pixels", Z(ImgData(2, 2, std::vector<uint32_t>(3, 0), 56))},
      {"huge width", Z(ImgData(100000, 1, {}))},
      {"zero height", Z(ImgData(2, 0, {}))},
      {"24 bits", Z(ImgData(2, 2, px, 0, 40, 24))},
      {"compressed pixels", Z(ImgData(2, 2, px, 0, 40, 32, 1))},
      {"header size", Z(ImgData(2, 2, px, 0, 12))},
      {"length beyond the cap", Z(ImgData(2, 2, px, 0xFFFFFFF0u))},
      {"empty", Z({})},
  };
  // Each case is read from a fresh stream by each class, because the first load consumes its
  // stream.
  for (auto& c : cases) {
    TBytesStream s1(c.data);
    TAlphaImage img;
    EXPECT_THROW(img.LoadFromStream(s1), EReadError) << c.name;
    TBytesStream s2(c.data);
    TAlphaBitmap b;
    EXPECT_THROW(b.LoadFromStream(s2), EReadError) << c.name;
  }
}

TEST(AlphaImage, SkinsComeFromTheModuleResources) {
  TAlphaImage button("XPPUSHBUTTON");
  EXPECT_EQ(button.Width(), 20);
  EXPECT_EQ(button.Height(), 115);
  EXPECT_EQ(button.ResourceName(), "XPPUSHBUTTON");
  EXPECT_EQ(button.Bits()[0] >> 24, 0u);  // the rounded corner is transparent
  TAlphaImage pattern("STDSCROLLPATTERN");
  EXPECT_EQ(pattern.Width(), 8);
  // The first pixel is opaque white, so swapping white for red makes it 0xFFFF0000.
  TAlphaImage::ReplaceImageColor(pattern, clWhite, clRed);
  EXPECT_EQ(pattern.Bits()[0], 0xFFFF0000u);
  // An unknown resource name raises EResNotFound rather than producing an empty image.
  EXPECT_THROW(TAlphaImage("NOSUCHSKIN"), EResNotFound);
}

TEST(AlphaBitmap, PlainBitmapsLoadWithoutAlpha) {
  // The fuchsia fill makes the bottom-left pixel fuchsia, and that colour becomes the transparent
  // one once loaded; the single red pixel at (1, 0) must stay.
  TBitmap bmp(3, 2);
  bmp.Canvas().Brush().SetColor(clFuchsia);
  bmp.Canvas().FillRect(Rect(0, 0, 3, 2));
  bmp.DC()->SetPixel(1, 0, clRed);
  TMemoryStream file;
  bmp.SaveToStream(file);
  TMemoryStream form;
  bmp.WriteData(form);  // a 4-byte length first
  // The same bitmap is read from the plain file form and from the length-prefixed form, and each
  // must load the same way.
  for (TMemoryStream* m : {&file, &form}) {
    m->SetPosition(0);
    TAlphaBitmap a;
    a.LoadFromStream(*m);
    EXPECT_FALSE(a.AlphaChannel());
    EXPECT_TRUE(a.Transparent());
    EXPECT_EQ(a.ScanLine(1)[0] >> 24, 0u);     // the bottom-left colour is transparent
    EXPECT_EQ(a.ScanLine(0)[1], 0xFFFF0000u);  // red stays
    TDC dst(3, 2, 0xFF00FF00u);
    TCanvas c(&dst);
    a.Draw(c, Rect(0, 0, 3, 2));
    // Pixel (0, 0) is fuchsia, so it is skipped and the lime of the destination shows through.
    EXPECT_EQ(dst.GetPixel(0, 0), ColorToRGB(clLime));
    EXPECT_EQ(dst.GetPixel(1, 0), ColorToRGB(clRed));
  }
}

TEST(AlphaBitmap, ResizeGrayscaleAssignAndClipboard) {
  TAlphaBitmap a;
  a.SetWidth(2);
  a.SetHeight(2);
  // In a 2 x 2 bitmap row 1 is the bottom row.
  a.ScanLine(1)[0] = 0xFF0000FFu;  // bottom-left: first in memory order
  a.Handle()->Changed();
  a.SetWidth(3);
  a.SetHeight(3);
  // After growing to 3 x 3 the blue pixel is still bottom-left, now in row 2, so resizing keeps
  // the pixels in memory order from the bottom row.
  EXPECT_EQ(a.ScanLine(2)[0], 0xFF0000FFu);
  EXPECT_EQ(a.ScanLine(0)[2], 0xFF000000u);  // new pixels are opaque black
  a.ScanLine(0)[0] = 0x00000000u;
  a.Handle()->Changed();
  a.SetGrayscale(true);
  const auto grey = Pixels(a);
  EXPECT_EQ(a.ScanLine(0)[0], 0u);  // transparent pixels stay
  const uint32_t p = a.ScanLine(2)[0];
  // A grey pixel has equal red and blue bytes.
  EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
  a.SetGrayscale(true);  // still grey, a step lighter
  const auto twice = Pixels(a);
  for (uint32_t q : twice) EXPECT_TRUE((q >> 16 & 0xFF) == (q & 0xFF) && (q >> 8 & 0xFF) == (q & 0xFF));
  // twice[3] is row 1, column 0; the second grey pass must not make it darker than the first.
  EXPECT_GE(twice[3] & 0xFF, grey[3] & 0xFF);
  a.SetGrayscale(false);
  EXPECT_EQ(Pixels(a), twice);  // clearing keeps the grey pixels
  EXPECT_FALSE(a.Grayscale());
  TAlphaBitmap copy;
  copy.Assign(&a);
  EXPECT_EQ(Pixels(copy), twice);
  copy.ScanLine(0)[1] = 0xFFFFFFFFu;
  // Writing to the copy must leave a unchanged, so Assign gave the copy its own pixels.
  EXPECT_NE(Pixels(copy), Pixels(a));  // a private copy
  // Assigning null clears the bitmap rather than raising.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  uint16_t fmt;
  std::vector<uint8_t> data;
  // Saving to the clipboard format is refused with EInvalidGraphicOperation.
  EXPECT_THROW(a.SaveToClipboardFormat(fmt, data), EInvalidGraphicOperation);
  TStringList notAGraphic;
  EXPECT_THROW(a.Assign(&notAGraphic), EConvertError);
}

TEST(CompressedBitmap, FormDataRoundTripsAndDamageIsAReadError) {
  TCompressedBitmap a(5, 4);
  a.Canvas().Brush().SetColor(clTeal);
  a.Canvas().FillRect(Rect(1, 1, 4, 3));
  TMemoryStream m;
  a.WriteData(m);
  // The form data begins with the two-byte zlib header that the format tests also check.
  EXPECT_EQ(m.Memory()[0], 0x78);
  EXPECT_EQ(m.Memory()[1], 0xDA);
  m.SetPosition(0);
  TCompressedBitmap b;
  b.ReadData(m);
  ASSERT_EQ(b.Width(), 5);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.DC()->GetPixelARGB(x, y), a.DC()->GetPixelARGB(x, y));
  TMemoryStream again;
  b.WriteData(again);
  // Writing the loaded bitmap again must give byte-identical data.
  EXPECT_EQ(again.ToBytes(), m.ToBytes());
  std::vector<uint8_t> bad = m.ToBytes();
  // Dropping the last 8 bytes cuts the compressed stream short.
  bad.resize(bad.size() - 8);
  TBytesStream s(bad);
  EXPECT_THROW(b.ReadData(s), EReadError);
  // A length inside the compressed data that overstates the bitmap.
  std::vector<uint8_t> inner = {0xFF, 0xFF, 0xFF, 0x00, 'B', 'M'};
  TBytesStream s2(Z(inner));
  EXPECT_THROW(b.ReadData(s2), EReadError);
}

TEST(PictureFormats, RegistrationsOfTheImageUnits) {
  ASSERT_NE(TPicture::FindExtension("bmp"), nullptr);
  // The "bmp" extension goes to TCompressedBitmap, while TBitmap is registered under "BMPX".
  EXPECT_EQ(TPicture::FindExtension("bmp")->ClassName, "TCompressedBitmap");
  EXPECT_EQ(TPicture::FindExtension("BMPX")->ClassName, "TBitmap");
  EXPECT_EQ(TPicture::FindExtension("img")->ClassName, "TAlphaBitmap");
  EXPECT_EQ(TPicture::FindExtension("img")->Description, "Compressed bitmaps with alpha channel");
  // A picture holding a compressed bitmap files it as such.
  TPicture p;
  p.SetGraphic(std::make_unique<TCompressedBitmap>(2, 2));
  TMemoryStream m;
  WriteBinaryProperties(p, m);
  m.SetPosition(0);
  TPicture q;
  ReadBinaryProperties(q, m);
  // The picture must come back as a TCompressedBitmap, not a plain bitmap.
  ASSERT_NE(dynamic_cast<TCompressedBitmap*>(q.Graphic()), nullptr);
}

TEST(XPImageList, OnlyTheCompressedPropertyAndItsDamage) {
  TXPImageList list(nullptr, 2, 2);
  TMemoryStream none;
  WriteBinaryProperties(list, none);
  // An empty list writes no properties, so one byte remains.
  EXPECT_EQ(none.Size(), 1);  // empty: nothing but the end mark
  TBitmap img(4, 2);
  img.Canvas().Brush().SetColor(clMaroon);
  img.Canvas().FillRect(Rect(0, 0, 4, 2));
  // A 4 x 2 bitmap added to a list of 2 x 2 images gives two images, as the count below checks.
  list.Add(img, nullptr);
  TMemoryStream m;
  WriteBinaryProperties(list, m);
  const std::vector<uint8_t> bytes = m.ToBytes();
  ASSERT_GT(bytes.size(), 17u);
  // The 16 bytes after the first are the property name, and it is the only property written.
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 17), "CompressedBitmap");
  m.SetPosition(0);
  TXPImageList copy;
  ReadBinaryProperties(copy, m);
  EXPECT_EQ(copy.Count(), 2);
  TBitmap out;
  copy.GetBitmap(1, out);
  EXPECT_EQ(out.DC()->GetPixel(1, 1), ColorToRGB(clMaroon));
  TMemoryStream raw;
  list.WriteData(raw);
  std::vector<uint8_t> damaged = raw.ToBytes();
  // Compressing the damaged bytes again gives zlib data that is well formed, so the failure must
  // come from the image count.
  damaged[8] = 0x40;  // more images than the data holds
  TBytesStream s(Z(damaged));
  try {
    copy.ReadCompressed(s);
    FAIL();
  } catch (const EReadError& e) {
    // The message text is checked as well as the exception type.
    EXPECT_STREQ(e.what(), "Failed to read ImageList data from stream");
  }
  TBytesStream junk(std::vector<uint8_t>{1, 2, 3});
  // Three bytes that are not zlib data also raise EReadError.
  EXPECT_THROW(copy.ReadCompressed(junk), EReadError);
}

// Every skin and glyph bitmap the control set asks for is in the module's resources, at its size.
TEST(ModuleResources, SkinsAndGlyphBitmapsAtTheirSizes) {
  // Each entry gives a resource name with the width and height the image must have.
  struct Skin { const char* name; int w, h; };
  for (Skin s : {Skin{"XPPUSHBUTTON", 20, 115}, Skin{"XPCHECKBOX", 13, 156}, Skin{"XPRADIOBUTTON", 13, 104},
                 Skin{"XPSPINBTNUP", 15, 64}, Skin{"XPSPINBTNDOWN", 15, 64}, Skin{"XPSPINBTNLEFT", 15, 64},
                 Skin{"XPSPINBTNRIGHT", 15, 64}, Skin{"XPSPINGLYPHUP", 7, 24}, Skin{"XPSPINGLYPHDOWN", 7, 24},
                 Skin{"XPSPINGLYPHLEFT", 6, 28}, Skin{"XPSPINGLYPHRIGHT", 6, 28}, Skin{"XPPROGRESSBARHORZ", 9, 19},
                 Skin{"XPPROGRESSBARVERT", 19, 9}, Skin{"XPPROGRESSCHUNKHORZ", 10, 12}, Skin{"XPPROGRESSCHUNKVERT", 12, 10},
                 Skin{"STDSCROLLPATTERN", 8, 8}, Skin{"CAPTIONBUTTON", 21, 168}, Skin{"CLOSEBUTTON", 21, 168},
                 Skin{"CLOSEBUTTONGLYPH", 13, 104}, Skin{"HELPBUTTONGLYPH", 13, 104}, Skin{"MAXBUTTONGLYPH", 13, 104},
                 Skin{"MINBUTTONGLYPH", 13, 104}, Skin{"RESTOREBUTTONGLYPH", 13, 104}, Skin{"FRAMECAPTION", 66, 58},
                 Skin{"FRAMELEFT", 5, 62}, Skin{"FRAMERIGHT", 5, 62}, Skin{"FRAMEBOTTOM", 49, 10}}) {
    TAlphaImage img(s.name);
    EXPECT_EQ(img.Width(), s.w) << s.name;
    EXPECT_EQ(img.Height(), s.h) << s.name;
  }
  // These names are plain bitmaps, read through TResourceStream and TBitmap rather than
  // TAlphaImage.
  for (Skin b : {Skin{"XPCOMBOBUTTON", 15, 64}, Skin{"XPCOMBO", 20, 7}, Skin{"STDCOMBO", 18, 5}, Skin{"XPELLIPSIS", 20, 4},
                 Skin{"XPDIR", 24, 11}, Skin{"XPFILENAME", 24, 11}, Skin{"SCROLLARROWS", 17, 68},
                 Skin{"SCROLLARROWGLYPHS", 9, 144}, Skin{"SCROLLSHAFTHORIZONTAL", 17, 68}, Skin{"SCROLLSHAFTVERTICAL", 17, 68},
                 Skin{"SCROLLTHUMBHORIZONTAL", 22, 60}, Skin{"SCROLLTHUMBVERTICAL", 15, 88},
                 Skin{"SCROLLTHUMBGRIPPERHORIZONTAL", 8, 32}, Skin{"SCROLLTHUMBGRIPPERVERTICAL", 8, 32}, Skin{"STDARROWS", 16, 32},
                 Skin{"BBOK", 36, 18}, Skin{"BBCANCEL", 36, 18}, Skin{"BBHELP", 36, 18}, Skin{"BBYES", 36, 18}, Skin{"BBNO", 36, 18},
                 Skin{"BBCLOSE", 36, 18}, Skin{"BBABORT", 36, 18}, Skin{"BBRETRY", 36, 18}, Skin{"BBIGNORE", 36, 18},
                 Skin{"BBALL", 36, 18}}) {
    TResourceStream s(ModuleResources(), b.name, RT_BITMAP);
    TBitmap bmp;
    bmp.LoadFromStream(s);
    EXPECT_EQ(bmp.Width(), b.w) << b.name;
    EXPECT_EQ(bmp.Height(), b.h) << b.name;
  }
}

TEST(ModuleResources, PackagePicturesOfEveryFamily) {
  for (const char* family : {"SOIC", "SOP", "SOICJ", "CFP", "PQFP", "BQFP", "CQFP", "PLCC", "QFN", "QFN2ROW", "LCC",
                             "BGA", "SOT23", "SOT143_343", "SOT223", "SOT89", "DPAK", "SM"}) {
    // Each family name has "_PACKAGE_BITMAP" appended, e.g. "SOIC" gives "SOIC_PACKAGE_BITMAP",
    // and every such picture must be 179 x 179.
    const std::string name = std::string(family) + "_PACKAGE_BITMAP";
    TResourceStream s(ModuleResources(), name, RT_BITMAP);
    TBitmap bmp;
    bmp.LoadFromStream(s);
    EXPECT_EQ(bmp.Width(), 179) << name;
    EXPECT_EQ(bmp.Height(), 179) << name;
  }
}
