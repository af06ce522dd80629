/*
 * Reads and writes a 32-bit bitmap format: a four-byte length, a BITMAPINFOHEADER-style header and
 * bottom-up rows of little-endian pixels. Stored pixels carry straight alpha, while the in-memory
 * TDC holds premultiplied values, so reading premultiplies and writing converts back. TAlphaImage
 * loads such data from a compressed module resource. TAlphaBitmap is a graphic that owns a shared
 * image record and a lazily made canvas, and draws with either the alpha channel or a colour key.
 * It accepts zlib-compressed image data or a plain bitmap. A static object registers it as the
 * "img" file format for the program's lifetime.
 */
#include "AlphaImage.h"

#include <algorithm>
#include <cstring>

#include "ModuleResources.h"
#include "XPImages.h"

namespace ui {
using namespace vcl;

namespace {
// Assembles a little-endian 32-bit value; the top byte is widened first so the shift into bit 31
// stays unsigned.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
void Put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
[[noreturn]] void Bad(const std::string& why) { throw EReadError("Alpha image data is not valid: " + why); }
// Scales each colour byte by alpha/255, rounding down; for example alpha 128 and red 255 give red
// 128.
uint32_t Premultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  auto pm = [&](uint32_t c) { return a * c / 255; };
  return (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
}
// The straight value that premultiplies back to the same byte (rounded up).
uint32_t Straight(uint32_t p) {
  const uint32_t a = p >> 24;
  // Alpha 0 yields black. For example alpha 128 and stored 128 give (32640+127)/128 = 255, and
  // 128*255/255 returns 128 again.
  auto st = [&](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a - 1) / a) : 0; };
  return (a << 24) | (st((p >> 16) & 0xFF) << 16) | (st((p >> 8) & 0xFF) << 8) | st(p & 0xFF);
}
}  // namespace

// Expects a length N, a header of biSize bytes and exactly W*H*4 pixel bytes; any mismatch throws
// EReadError.
std::unique_ptr<TDC> ReadImgData(TStream& Stream) {
  const uint32_t N = Stream.ReadUInt32();
  if (N < 40 || N > kImgMaxLength) Bad("length out of range");
  uint8_t h[40];
  Stream.ReadBuffer(h, 40);
  const uint32_t biSize = Le32(h);
  const int32_t W = static_cast<int32_t>(Le32(h + 4)), H = static_cast<int32_t>(Le32(h + 8));
  const uint16_t planes = static_cast<uint16_t>(h[12] | (h[13] << 8)), bits = static_cast<uint16_t>(h[14] | (h[15] << 8));
  const uint32_t compression = Le32(h + 16);
  if (biSize < 40 || biSize > N) Bad("header size");
  if (W <= 0 || H <= 0 || W > kImgMaxSide || H > kImgMaxSide || int64_t(W) * H > kImgMaxPixels) Bad("dimensions out of range");
  if (planes != 1 || bits != 32 || compression != 0) Bad("not a 32-bit uncompressed bitmap");
  // The sum is done in 64 bits so a large W*H cannot wrap round and match a small N.
  if (uint64_t(N) != uint64_t(biSize) + uint64_t(W) * H * 4) Bad("length does not match the size");
  // Header bytes beyond the first 40 are read and discarded in chunks of at most 256.
  for (uint32_t skip = biSize - 40; skip > 0;) {
    uint8_t buf[256];
    const uint32_t n = std::min<uint32_t>(skip, sizeof buf);
    Stream.ReadBuffer(buf, n);
    skip -= n;
  }
  // The pixels are read before the image is made, so a damaged size costs no more than the data.
  const std::vector<uint8_t> pixels = Stream.ReadBytes(size_t(W) * H * 4);
  auto dc = std::make_unique<TDC>(W, H, 0u);
  uint32_t* bits32 = dc->Bits();
  for (int r = 0; r < H; ++r) {
    const uint8_t* row = pixels.data() + size_t(r) * W * 4;
    // Data row 0 is the bottom image row, so data row r lands on image row H-1-r.
    uint32_t* out = bits32 + size_t(H - 1 - r) * dc->StrideWords();  // rows bottom-up in the data
    for (int x = 0; x < W; ++x) out[x] = Premultiply(Le32(row + size_t(x) * 4));
  }
  dc->Changed();
  return dc;
}

// Writes the layout ReadImgData expects: biSize 40, one plane, 32 bits, compression and the unset
// fields zero, and the pixel byte count at offset 20.
void WriteImgData(TStream& Stream, const TDC& Image) {
  const int W = Image.Width(), H = Image.Height();
  Stream.WriteUInt32(static_cast<uint32_t>(40 + size_t(W) * H * 4));
  uint8_t h[40] = {};
  Put32(h, 40);
  Put32(h + 4, static_cast<uint32_t>(W));
  Put32(h + 8, static_cast<uint32_t>(H));
  h[12] = 1;
  h[14] = 32;
  Put32(h + 20, static_cast<uint32_t>(size_t(W) * H * 4));
  Stream.WriteBuffer(h, 40);
  std::vector<uint8_t> row(size_t(W) * 4);
  for (int r = 0; r < H; ++r) {
    // Rows go out in reverse and are converted back to straight alpha, so ReadImgData rebuilds the
    // same image.
    for (int x = 0; x < W; ++x) Put32(row.data() + size_t(x) * 4, Straight(Image.GetPixelARGB(x, H - 1 - r)));
    Stream.WriteBuffer(row.data(), row.size());
  }
}

// ---- TAlphaImage -------------------------------------------------------------------------
TAlphaImage::TAlphaImage(const std::string& ResName) { LoadFromResourceName(ResName); }
TAlphaImage::~TAlphaImage() { FreeBitmap(); }

void TAlphaImage::LoadFromResourceName(const std::string& ResName) {
  TResourceStream s(ModuleResources(), ResName, RT_RCDATA);
  FResourceName = ResName;
  LoadFromStream(s);
}

void TAlphaImage::LoadFromStream(TStream& Stream) {
  // The second argument is the four-byte length prefix plus the largest length ReadImgData
  // accepts.
  TDecompressionStream z(Stream, 4 + kImgMaxLength);
  // The old image is freed first, so if ReadImgData throws, the object is left empty with zero
  // width and height.
  FreeBitmap();
  FHandle = ReadImgData(z);
  FWidth = FHandle->Width();
  FHeight = FHandle->Height();
}

void TAlphaImage::FreeBitmap() {
  FHandle.reset();
  FWidth = FHeight = 0;
}

// Only the low 24 bits are compared and replaced, and alpha is kept. Because pixels are
// premultiplied, a partly transparent pixel matches only if its scaled channels equal OldColor.
void TAlphaImage::ReplaceImageColor(TAlphaImage& Image, TColor OldColor, TColor NewColor) {
  if (!Image.FHandle) return;
  const COLORREF o = ColorToRGB(OldColor), n = ColorToRGB(NewColor);
  const uint32_t oldRGB = (uint32_t(GetRValue(o)) << 16) | (uint32_t(GetGValue(o)) << 8) | GetBValue(o);
  const uint32_t newRGB = (uint32_t(GetRValue(n)) << 16) | (uint32_t(GetGValue(n)) << 8) | GetBValue(n);
  TDC& dc = *Image.FHandle;
  for (int y = 0; y < dc.Height(); ++y) {
    uint32_t* row = dc.ScanLine(y);
    for (int x = 0; x < dc.Width(); ++x)
      if ((row[x] & 0xFFFFFF) == oldRGB) row[x] = (row[x] & 0xFF000000u) | newRGB;
  }
  dc.Changed();
}

// ---- TAlphaBitmap ------------------------------------------------------------------------
TAlphaBitmap::TAlphaBitmap() = default;
TAlphaBitmap::~TAlphaBitmap() = default;

void TAlphaBitmap::Changed() {
  // FNoChange holds back notifications while Assign builds an image in several steps.
  if (!FNoChange) TGraphic::Changed();
}

void TAlphaBitmap::NewImage(int W, int H) {
  // The canvas is dropped because it was made on the handle that is being replaced.
  FCanvas.reset();
  FImage = std::make_shared<TAlphaBitmapImage>();
  FImage->Width = std::max(0, W);
  FImage->Height = std::max(0, H);
  FImage->Handle = std::make_unique<TDC>(FImage->Width, FImage->Height, 0xFF000000u);
}

bool TAlphaBitmap::GetEmpty() const { return !(FImage && FImage->Handle && FImage->Width && FImage->Height); }

uint32_t* TAlphaBitmap::ScanLine(int Row) {
  // Throws both when there is no image record and when Row lies outside 0..Height-1.
  if (!FImage || Row < 0 || Row >= FImage->Height) throw EInvalidGraphicOperation("Scan line index out of range");
  return FImage->Handle->ScanLine(Row);
}

void TAlphaBitmap::Assign(const TPersistent* Source) {
  if (!Source) {
    FImage.reset();
    FCanvas.reset();
    Changed();
    return;
  }
  // Pixels are copied into a new record rather than sharing the source's, so later edits to either
  // bitmap stay separate.
  if (auto* a = dynamic_cast<const TAlphaBitmap*>(Source)) {
    if (a == this) return;
    if (!a->FImage) {
      FImage.reset();
      FCanvas.reset();
    } else {
      NewImage(a->FImage->Width, a->FImage->Height);
      FImage->Handle->BitBlt(0, 0, FImage->Width, FImage->Height, a->FImage->Handle.get(), 0, 0, SRCCOPY);
      FImage->Grayscale = a->FImage->Grayscale;
    }
    FAlphaChannel = a->FAlphaChannel;
    Changed();
    return;
  }
  if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
    // Notifications are held back during the copy and the transparency pass, and one Changed
    // follows at the end.
    FNoChange = true;
    NewImage(b->Width(), b->Height());
    FImage->Handle->BitBlt(0, 0, b->Width(), b->Height(), b->DC(), 0, 0, SRCCOPY);
    FAlphaChannel = false;
    SetTransparent(true);
    FNoChange = false;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TAlphaBitmap::Draw(TCanvas& ACanvas, const TRect& Rect) {
  if (GetEmpty()) return;
  DrawRect(ACanvas, Bounds(0, 0, GetWidth(), GetHeight()), Rect);
}

void TAlphaBitmap::DrawRect(TCanvas& ACanvas, const TRect& SrcRect, const TRect& DestRect) {
  if (GetEmpty()) return;
  HDC dc = ACanvas.Handle();
  dc->SetStretchBltMode(HALFTONE);
  TDC* src = FImage->Handle.get();
  if (FAlphaChannel) {
    AlphaStretchBlt(dc, DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), src, SrcRect.Left,
                    SrcRect.Top, SrcRect.Width(), SrcRect.Height(), SRCCOPY);
  } else {
    // The colour key is the pixel in column 0 of the last row, turned from 0xAARRGGBB into a
    // COLORREF.
    const COLORREF key = src->GetPixelARGB(0, FImage->Height - 1);
    const COLORREF rgb = RGB((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);
    StretchTransparentBitmap(dc, DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), src, SrcRect.Left,
                             SrcRect.Top, SrcRect.Width(), SrcRect.Height(), static_cast<TColor>(rgb));
  }
}

void TAlphaBitmap::Resize(int W, int H) {
  W = std::max(0, W);
  H = std::max(0, H);
  if (W == GetWidth() && H == GetHeight()) return;
  // The local shared_ptr keeps the old record alive after NewImage replaces FImage.
  std::shared_ptr<TAlphaBitmapImage> old = FImage;
  NewImage(W, H);
  if (old) {
    FImage->Grayscale = old->Grayscale;
    // Same row and column in memory order: rows of the image count from the bottom.
    const int w = std::min(W, old->Width), h = std::min(H, old->Height);
    // Copying counts rows from the bottom; for 4x4 to 2x3, old rows 3, 2 and 1 go to new rows 2, 1
    // and 0, and old row 0 is dropped.
    for (int r = 0; r < h; ++r)
      std::memcpy(FImage->Handle->ScanLine(H - 1 - r), old->Handle->ScanLine(old->Height - 1 - r), size_t(w) * 4);
    FImage->Handle->Changed();
  }
  Changed();
}

void TAlphaBitmap::SetTransparent(bool Value) {
  TGraphic::SetTransparent(Value);
  // With an alpha channel the pixels stay as they are; only the flag passed to TGraphic changes.
  if (FAlphaChannel || GetEmpty()) return;
  TDC& dc = *FImage->Handle;
  const uint32_t key = dc.GetPixelARGB(0, FImage->Height - 1) & 0xFFFFFF;
  for (int y = 0; y < FImage->Height; ++y) {
    uint32_t* row = dc.ScanLine(y);
    for (int x = 0; x < FImage->Width; ++x) {
      // When Value is false, every pixel becomes opaque; when it is true, only key-coloured pixels
      // get alpha 0. Colour channels are kept either way.
      const bool clear = Value && (row[x] & 0xFFFFFF) == key;
      row[x] = (row[x] & 0xFFFFFF) | (clear ? 0u : 0xFF000000u);
    }
  }
  dc.Changed();
}

void TAlphaBitmap::SetGrayscale(bool Value) {
  if (!FImage) NewImage(0, 0);
  FImage->Grayscale = Value;
  if (!Value || GetEmpty()) return;
  TDC& dc = *FImage->Handle;
  for (int y = 0; y < FImage->Height; ++y) {
    uint32_t* row = dc.ScanLine(y);
    for (int x = 0; x < FImage->Width; ++x) {
      const uint32_t p = row[x];
      // Fully transparent pixels are left unchanged.
      if (!(p >> 24)) continue;
      // The weights sum to 256, so the shift gives a weighted average; white stays 255.
      const uint32_t Y = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 151 + (p & 0xFF) * 28) >> 8;
      uint8_t h = 0, s, l;
      ColorToHSL(static_cast<TColor>(RGB(Y, Y, Y)), h, s, l);
      // Moves the lightness halfway to white; l = 0 gives 255 - 127 = 128.
      const uint32_t g = 255 - ((255 - l) / 2);
      row[x] = (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
    }
  }
  dc.Changed();
  Changed();
}

TCanvas& TAlphaBitmap::Canvas() {
  if (!FImage) NewImage(0, 0);
  // The canvas is tied to the current handle, and NewImage and ReadImage discard it.
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(FImage->Handle.get());
  return *FCanvas;
}

void TAlphaBitmap::ReadImage(TStream& Stream) {
  TDecompressionStream z(Stream, 4 + kImgMaxLength);
  // The new record is built only after ReadImgData returns, so a failed read keeps the current
  // image. The caller sets FAlphaChannel and calls Changed.
  std::unique_ptr<TDC> dc = ReadImgData(z);
  FCanvas.reset();
  FImage = std::make_shared<TAlphaBitmapImage>();
  FImage->Width = dc->Width();
  FImage->Height = dc->Height();
  FImage->Handle = std::move(dc);
}

void TAlphaBitmap::LoadFromStream(TStream& Stream) {
  const int64_t start = Stream.Position();
  uint8_t sig[2] = {0, 0};
  const size_t got = Stream.Read(sig, 2);
  Stream.SetPosition(start);
  // 0x78 0xDA is the zlib header that highest-level compression writes, as SaveToStream does. The
  // peeked bytes are un-read by restoring the position first.
  if (got == 2 && sig[0] == 0x78 && sig[1] == 0xDA) {
    ReadImage(Stream);
    FAlphaChannel = true;
    Changed();
    return;
  }
  // Data that starts with neither signature is taken to carry a four-byte length before a bitmap.
  if (!(got == 2 && sig[0] == 'B' && sig[1] == 'M')) Stream.ReadUInt32();  // the form data's length
  TBitmap b;
  b.LoadFromStream(Stream);
  Assign(&b);
}

void TAlphaBitmap::SaveToStream(TStream& Stream) {
  // An empty bitmap is written as a 0x0 image. Finish must run before z is destroyed so all
  // compressed data reaches Stream.
  TCompressionStream z(Stream, TCompressionLevel::clMax);
  if (GetEmpty()) {
    TDC none(0, 0);
    WriteImgData(z, none);
  } else {
    WriteImgData(z, *FImage->Handle);
  }
  z.Finish();
}

void TAlphaBitmap::LoadFromClipboardFormat(uint16_t, const std::vector<uint8_t>&) {
  throw EInvalidGraphicOperation("Clipboard does not support alpha images");
}

void TAlphaBitmap::SaveToClipboardFormat(uint16_t&, std::vector<uint8_t>&) {
  throw EInvalidGraphicOperation("Clipboard does not support alpha images");
}

// The factory gives TPicture a fresh, empty TAlphaBitmap for each "img" file it loads.
void RegisterAlphaImageFormat() {
  TPicture::RegisterFileFormat("img", "Compressed bitmaps with alpha channel", "TAlphaBitmap",
                               [] { return std::unique_ptr<TGraphic>(new TAlphaBitmap()); });
}

void UnregisterAlphaImageFormat() { TPicture::UnregisterGraphicClass("TAlphaBitmap"); }

namespace {
// Registration runs during static initialisation and is undone when the object is destroyed at
// program exit.
struct AlphaImageUnit {
  AlphaImageUnit() { RegisterAlphaImageFormat(); }
  ~AlphaImageUnit() { UnregisterAlphaImageFormat(); }
} gAlphaImageUnit;
}  // namespace

}  // namespace ui
