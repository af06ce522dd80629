/*
 * Reads and writes bitmap files for TBitmap, whose pixels live in a TDC as 32-bit premultiplied
 * ARGB words, top row first. Loading reads the rest of the stream up to a size cap. ParseBmp
 * checks each header field against the data and decodes 1, 4, 8, 16, 24 or 32-bit rows into a
 * BmpImage, and those pixels are then copied row by row into a fresh TDC made by NewDC. Saving
 * goes through EncodeBmp, which writes a 40-byte info header and bottom-up rows in 1, 24 or 32
 * bits. NewDC enforces MaxDimension and MaxPixels for every new DC.
 */
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "DCInternal.h"
#include "vcl/Graphics.h"

namespace vcl {
using namespace detail;

namespace {

// Little-endian reads; the top byte is widened before shifting so bit 31 does not go through a
// signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<uint8_t>& v, uint32_t x) { for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i))); }
void Put16(std::vector<uint8_t>& v, uint16_t x) { v.push_back(uint8_t(x)); v.push_back(uint8_t(x >> 8)); }

// Every parse failure surfaces as EReadError with this prefix.
[[noreturn]] void Bad(const std::string& why) { throw EReadError("Bitmap image is not valid: " + why); }

// Reads what is left of a stream, at most Cap bytes.
std::vector<uint8_t> ReadRest(TStream& s, size_t Cap) {
  std::vector<uint8_t> v;
  uint8_t buf[65536];
  for (;;) {
    size_t n = s.Read(buf, sizeof buf);
    if (n == 0) break;
    if (v.size() + n > Cap) Bad("data too long");
    v.insert(v.end(), buf, buf + n);
  }
  return v;
}

// Position of the lowest set bit, for example 4 for 0x03E0; 0 for an empty mask.
int Shift(uint32_t mask) { int s = 0; if (!mask) return 0; while (!(mask & 1)) { mask >>= 1; ++s; } return s; }
int Bits(uint32_t mask) { int n = 0; while (mask) { n += mask & 1; mask >>= 1; } return n; }
// Scales a masked field to 0..255. Wider fields keep their top 8 bits; narrower ones are scaled
// with rounding, so a 5-bit value 31 gives (31*255+15)/31 = 255 and 16 gives 4095/31 = 132.
uint8_t Channel(uint32_t v, uint32_t mask) {
  if (!mask) return 0;
  uint32_t x = (v & mask) >> Shift(mask);
  int b = Bits(mask);
  if (b >= 8) return static_cast<uint8_t>(x >> (b - 8));
  return static_cast<uint8_t>((x * 255 + ((1u << b) - 1) / 2) / ((1u << b) - 1));
}

}  // namespace

// Parses a bitmap file held in memory. Every size is checked against the data before use.
struct BmpImage {
  int W = 0, H = 0;
  TPixelFormat Format = TPixelFormat::pf24bit;
  bool HasAlpha = false;
  std::vector<uint32_t> Pixels;  // premultiplied ARGB, top row first
};

// Each offset is checked against n before it is read: 26 bytes cover the file header plus the
// smallest core header, and hs is checked against n before any field past those 26 bytes is
// touched.
static BmpImage ParseBmp(const uint8_t* d, size_t n) {
  if (n < 14 + 12 || d[0] != 'B' || d[1] != 'M') Bad("no bitmap header");
  const uint32_t off = Le32(d + 10);
  const uint32_t hs = Le32(d + 14);
  if (hs != 12 && hs != 40 && hs != 52 && hs != 56 && hs != 108 && hs != 124) Bad("unknown header size");
  if (14 + size_t(hs) > n) Bad("header beyond the data");
  const uint8_t* h = d + 14;
  int64_t w, hgt;
  uint16_t bpp;
  uint32_t comp = 0, used = 0;
  // The 12-byte core header has 16-bit sizes and no compression or palette count fields, so comp
  // and used stay 0.
  if (hs == 12) {
    w = Le16(h + 4);
    hgt = static_cast<int16_t>(Le16(h + 6));
    bpp = Le16(h + 10);
  } else {
    w = static_cast<int32_t>(Le32(h + 4));
    hgt = static_cast<int32_t>(Le32(h + 8));
    if (Le16(h + 12) != 1) Bad("planes");
    bpp = Le16(h + 14);
    comp = Le32(h + 16);
    used = Le32(h + 32);
  }
  // A negative height marks top-down rows; it is made positive before the range check.
  const bool topDown = hgt < 0;
  if (topDown) hgt = -hgt;
  if (w <= 0 || hgt <= 0 || w > TBitmap::MaxDimension || hgt > TBitmap::MaxDimension || w * hgt > TBitmap::MaxPixels)
    Bad("dimensions out of range");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) Bad("bit count");
  if (comp != 0 && comp != 3) Bad("compression not supported");
  // Default masks: 8 bits per channel for 24/32-bit, 5-5-5 for 16-bit.
  uint32_t rm = 0x00FF0000, gm = 0x0000FF00, bm = 0x000000FF, am = 0;
  if (bpp == 16) { rm = 0x7C00; gm = 0x03E0; bm = 0x001F; }
  size_t palOff = 14 + size_t(hs);
  // With bit fields, a 40-byte header keeps the three masks after itself, which moves the palette
  // start; larger headers hold them inside, and from 56 bytes on also an alpha mask.
  if (comp == 3) {
    if (bpp != 16 && bpp != 32) Bad("bit fields with this bit count");
    if (hs == 40) {
      if (palOff + 12 > n) Bad("bit fields beyond the data");
      rm = Le32(d + palOff); gm = Le32(d + palOff + 4); bm = Le32(d + palOff + 8);
      palOff += 12;
    } else {
      rm = Le32(h + 40); gm = Le32(h + 44); bm = Le32(h + 48);
      if (hs >= 56) am = Le32(h + 52);
    }
  } else if (bpp == 32) {
    am = 0xFF000000;
  }
  std::vector<uint32_t> pal;
  if (bpp <= 8) {
    // A zero count means the full 1 << bpp entries; core headers use 3-byte palette entries, the
    // others 4.
    const size_t entries = used ? used : (1u << bpp);
    if (entries > 256) Bad("palette too large");
    const size_t es = hs == 12 ? 3 : 4;
    if (palOff + entries * es > n) Bad("palette beyond the data");
    for (size_t i = 0; i < entries; ++i) {
      const uint8_t* p = d + palOff + i * es;
      pal.push_back(0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]);
    }
  }
  // Rows are padded to 4 bytes: 3 pixels at 24 bits take (72+31)/32*4 = 12 bytes, 10 pixels at 1
  // bit take 4.
  const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
  // Dividing instead of multiplying keeps the row check free of overflow; stride is never 0 since
  // w and bpp are positive.
  if (off < 14 + hs || off > n || (n - off) / stride < size_t(hgt)) Bad("pixel data beyond the data");
  BmpImage img;
  img.W = static_cast<int>(w);
  img.H = static_cast<int>(hgt);
  img.Format = bpp == 1 ? TPixelFormat::pf1bit : bpp == 32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
  img.Pixels.resize(size_t(w) * size_t(hgt));
  bool anyAlpha = false;
  for (int y = 0; y < img.H; ++y) {
    // Bottom-up files store the last image row first, so row y is read from H-1-y.
    const uint8_t* row = d + off + stride * size_t(topDown ? y : img.H - 1 - y);
    uint32_t* out = img.Pixels.data() + size_t(y) * img.W;
    for (int x = 0; x < img.W; ++x) {
      uint32_t px;
      switch (bpp) {
        case 1: case 4: case 8: {
          const size_t bit = size_t(x) * bpp;
          // Indices are packed most significant first: at 4 bits, x=0 shifts by 4 (high nibble)
          // and x=1 by 0.
          const uint32_t idx = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
          // An index past the palette decodes as opaque black.
          px = idx < pal.size() ? pal[idx] : 0xFF000000u;
          break;
        }
        case 16: {
          const uint32_t v = Le16(row + size_t(x) * 2);
          px = 0xFF000000u | (uint32_t(Channel(v, rm)) << 16) | (uint32_t(Channel(v, gm)) << 8) | Channel(v, bm);
          break;
        }
        case 24: {
          const uint8_t* p = row + size_t(x) * 3;
          px = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
          break;
        }
        default: {
          const uint32_t v = Le32(row + size_t(x) * 4);
          const uint32_t a = am ? Channel(v, am) : 255;
          // anyAlpha records whether any pixel has a nonzero alpha value.
          if (am && a) anyAlpha = true;
          px = (a << 24) | (uint32_t(Channel(v, rm)) << 16) | (uint32_t(Channel(v, gm)) << 8) | Channel(v, bm);
        }
      }
      out[x] = px;
    }
  }
  // 32-bit pixels carry straight alpha in the file; an all-zero alpha channel means none.
  if (bpp == 32) {
    img.HasAlpha = anyAlpha;
    for (uint32_t& p : img.Pixels) {
      // With no nonzero alpha anywhere the pixels become opaque; otherwise each colour is
      // premultiplied, so alpha 128 and red 255 give red 128.
      if (!anyAlpha) { p |= 0xFF000000u; continue; }
      const uint32_t a = p >> 24;
      auto pm = [&](uint32_t c) { return a * c / 255; };
      p = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
    }
  }
  // 1-bit images go through the same COLORREF and MonoMap conversion that SetPixelFormat applies
  // for pf1bit.
  if (bpp == 1)
    for (uint32_t& p : img.Pixels) p = OpaqueARGB(MonoMap(ARGBToColorRef(p)));
  return img;
}

static std::vector<uint8_t> EncodeBmp(const TDC& dc, TPixelFormat f) {
  const int w = dc.Width(), h = dc.Height();
  const int bpp = f == TPixelFormat::pf1bit ? 1 : f == TPixelFormat::pf32bit ? 32 : 24;
  const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
  // 1-bit files get two 4-byte palette entries, black then white, and a colours-used count of 2.
  const uint32_t pal = bpp == 1 ? 8 : 0;
  const uint32_t off = 14 + 40 + pal;
  std::vector<uint8_t> v;
  v.reserve(off + stride * h);
  v.push_back('B'); v.push_back('M');
  Put32(v, static_cast<uint32_t>(off + stride * h));
  Put32(v, 0);
  Put32(v, off);
  Put32(v, 40); Put32(v, static_cast<uint32_t>(w)); Put32(v, static_cast<uint32_t>(h));
  Put16(v, 1); Put16(v, static_cast<uint16_t>(bpp)); Put32(v, 0);
  Put32(v, static_cast<uint32_t>(stride * h)); Put32(v, 0); Put32(v, 0);
  Put32(v, bpp == 1 ? 2 : 0); Put32(v, 0);
  if (bpp == 1) { Put32(v, 0); Put32(v, 0x00FFFFFF); }
  // Rows are written bottom-up to match the positive height in the header.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = dc.GetPixelARGB(x, y);
      if (bpp == 1) {
        // Any nonzero RGB becomes the white entry; bits fill from the most significant end.
        if (p & 0xFFFFFF) row[size_t(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else if (bpp == 24) {
        row[size_t(x) * 3] = p & 0xFF; row[size_t(x) * 3 + 1] = (p >> 8) & 0xFF; row[size_t(x) * 3 + 2] = (p >> 16) & 0xFF;
      } else {
        // Straight alpha in the file; rounding up makes reading back give the same premultiplied pixel.
        const uint32_t a = p >> 24;
        // Reverses the premultiply: alpha 100 and stored 50 give (12750+99)/100 = 128, and reading
        // back gives 100*128/255 = 50. Zero alpha writes zero colour.
        auto st = [&](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a - 1) / a) : 0; };
        row[size_t(x) * 4] = static_cast<uint8_t>(st(p & 0xFF));
        row[size_t(x) * 4 + 1] = static_cast<uint8_t>(st((p >> 8) & 0xFF));
        row[size_t(x) * 4 + 2] = static_cast<uint8_t>(st((p >> 16) & 0xFF));
        row[size_t(x) * 4 + 3] = static_cast<uint8_t>(a);
      }
    }
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

// ---- TBitmap -----------------------------------------------------------------------------
TBitmap::TBitmap() { NewDC(0, 0, TPixelFormat::pf24bit); }

// Negative sizes are clamped to 0.
TBitmap::TBitmap(int Width, int Height, TPixelFormat Format) { NewDC(std::max(0, Width), std::max(0, Height), Format); }

TBitmap::~TBitmap() = default;

// New 32-bit surfaces start fully transparent, other formats opaque white.
static uint32_t FillOf(TPixelFormat f) { return f == TPixelFormat::pf32bit ? 0u : 0xFFFFFFFFu; }

void TBitmap::NewDC(int W, int H, TPixelFormat F) {
  // Thrown before any state changes, so a refused size leaves the bitmap as it was.
  if (W > MaxDimension || H > MaxDimension || int64_t(W) * H > MaxPixels) throw EOutOfResources("Out of system resources");
  auto dc = std::make_unique<TDC>(W, H, FillOf(F), F == TPixelFormat::pf1bit);
  if (FDC) {
    // Keep the pixels that stay inside.
    const int w = std::min(W, FWidth), h = std::min(H, FHeight);
    // Copies the area both sizes share; the rest keeps the fill.
    for (int y = 0; y < h; ++y) std::memcpy(dc->ScanLine(y), FDC->ScanLine(y), size_t(w) * 4);
    dc->Changed();
  }
  FWidth = W;
  FHeight = H;
  FFormat = F;
  // The canvas is re-pointed before the old DC, now in dc, is destroyed at the end of this call.
  if (FDC && FCanvas) {
    FDC.swap(dc);
    FCanvas->SetHandle(FDC.get());
  } else {
    FDC = std::move(dc);
  }
}

void TBitmap::SetSize(int W, int H) {
  W = std::max(0, W);
  H = std::max(0, H);
  if (W == FWidth && H == FHeight) return;
  NewDC(W, H, FFormat);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat F) {
  if (F == FFormat) return;
  uint32_t* b = FDC->Bits();
  for (int y = 0; y < FHeight; ++y) {
    uint32_t* row = b + size_t(y) * FDC->StrideWords();
    for (int x = 0; x < FWidth; ++x) {
      if (F == TPixelFormat::pf1bit) row[x] = OpaqueARGB(MonoMap(ARGBToColorRef(row[x])));
      else if (F == TPixelFormat::pf24bit) row[x] |= 0xFF000000u;
    }
  }
  FDC->Changed();
  // The 1-bit flag is set on the existing surface; going to pf32bit only changes FFormat, keeping
  // the pixels.
  FDC->SetSurface(FDC->Surface(), F == TPixelFormat::pf1bit);
  FFormat = F;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  // Otherwise the bottom-left pixel is the transparent colour; an empty bitmap has none.
  if (TransparentMode == TTransparentMode::tmFixed && FTransparentColor != clDefault) return FTransparentColor;
  if (FWidth == 0 || FHeight == 0) return clDefault;
  return static_cast<TColor>(ARGBToColorRef(FDC->GetPixelARGB(0, FHeight - 1)));
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(FDC.get());
  return *FCanvas;
}

uint32_t* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
  return FDC->ScanLine(Row);
}

void TBitmap::Assign(const TPersistent* Source) {
  if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
    if (b == this) return;
    // The old DC is dropped first so NewDC copies none of its pixels; the canvas is re-pointed
    // afterwards.
    FDC.reset();
    FWidth = FHeight = 0;
    NewDC(b->FWidth, b->FHeight, b->FFormat);
    for (int y = 0; y < FHeight; ++y)
      std::memcpy(FDC->ScanLine(y), const_cast<TBitmap*>(b)->FDC->ScanLine(y), size_t(FWidth) * 4);
    FDC->Changed();
    if (FCanvas) FCanvas->SetHandle(FDC.get());
    AlphaFormat = b->AlphaFormat;
    TransparentMode = b->TransparentMode;
    FTransparentColor = b->FTransparentColor;
    FTransparent = b->FTransparent;
    Changed();
    return;
  }
  if (!Source) {
    SetSize(0, 0);
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas& ACanvas, const TRect& R) {
  // Transparent drawing keys out TransparentColor; a 32-bit bitmap with alpha blends by its
  // premultiplied alpha; all others stretch with the canvas copy mode.
  if (Empty()) return;
  TDC* dc = ACanvas.Handle();
  if (FTransparent) {
    dc->TransparentBlt(R.Left, R.Top, R.Width(), R.Height(), FDC.get(), 0, 0, FWidth, FHeight, ColorToRGB(TransparentColor()));
  } else if (FFormat == TPixelFormat::pf32bit && AlphaFormat != TAlphaFormat::afIgnored) {
    BLENDFUNCTION bf;
    bf.AlphaFormat = AC_SRC_ALPHA;
    dc->AlphaBlend(R.Left, R.Top, R.Width(), R.Height(), FDC.get(), 0, 0, FWidth, FHeight, bf);
  } else {
    dc->StretchBlt(R.Left, R.Top, R.Width(), R.Height(), FDC.get(), 0, 0, FWidth, FHeight, ACanvas.CopyMode);
  }
}

void TBitmap::LoadFromStream(TStream& Stream) {
  // The cap is the largest pixel array plus 64 KiB for headers and palette.
  std::vector<uint8_t> data = ReadRest(Stream, size_t(MaxPixels) * 4 + 65536);
  BmpImage img = ParseBmp(data.data(), data.size());
  FDC.reset();
  FWidth = FHeight = 0;
  NewDC(img.W, img.H, img.Format);
  for (int y = 0; y < img.H; ++y) std::memcpy(FDC->ScanLine(y), img.Pixels.data() + size_t(y) * img.W, size_t(img.W) * 4);
  FDC->Changed();
  if (FCanvas) FCanvas->SetHandle(FDC.get());
  // Only a 32-bit file with some nonzero alpha is drawn with alpha blending.
  AlphaFormat = img.HasAlpha ? TAlphaFormat::afPremultiplied : TAlphaFormat::afIgnored;
  Changed();
}

void TBitmap::SaveToStream(TStream& Stream) {
  std::vector<uint8_t> v = EncodeBmp(*FDC, FFormat);
  Stream.WriteBuffer(v.data(), v.size());
}

void TBitmap::ReadData(TStream& Stream) {
  const uint32_t size = Stream.ReadUInt32();
  // The length is checked before ReadBytes allocates it, with the same cap as LoadFromStream.
  if (size > uint64_t(MaxPixels) * 4 + 65536) Bad("data length out of range");
  std::vector<uint8_t> data = Stream.ReadBytes(size);
  TReadOnlyMemoryStream m(data.data(), data.size());
  LoadFromStream(m);
}

// Writes the 32-bit length prefix that ReadData expects before the bitmap bytes.
void TBitmap::WriteData(TStream& Stream) {
  std::vector<uint8_t> v = EncodeBmp(*FDC, FFormat);
  Stream.WriteUInt32(static_cast<uint32_t>(v.size()));
  Stream.WriteBuffer(v.data(), v.size());
}

}  // namespace vcl
