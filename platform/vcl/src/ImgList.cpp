/*
 * Stores a list of equal-sized ARGB images as flat pixel vectors, cut from bitmap strips by Add or
 * AddMasked, and draws them with Draw, greyed when disabled. Every change ends in Change, which
 * fires OnChange and then each handler registered through RegisterChanges. WriteData and ReadData
 * stream the list as a short header followed by raw pixels, and DefineProperties stores that data
 * only when the list holds images.
 */
#include "vcl/ImgList.h"

#include <algorithm>
#include <cstring>

namespace vcl {

// Both sides are clamped to 1..MaxSide, so a zero or negative size still gives a usable 1-pixel
// side.
TCustomImageList::TCustomImageList(TComponent* AOwner, int Width, int Height)
    : TComponent(AOwner), FWidth(std::clamp(Width, 1, MaxSide)), FHeight(std::clamp(Height, 1, MaxSide)) {}

void TCustomImageList::Change() {
  if (OnChange) OnChange(this);
  // Iterates a copy so a handler may register or unregister links during the notification without
  // breaking the loop.
  auto links = FLinks;
  for (auto& l : links) if (l.second) l.second(this);
}

void TCustomImageList::RegisterChanges(const void* Link, TNotifyEvent Handler) {
  // Removing first keeps at most one entry per Link; registering again replaces its handler and
  // moves it to the end.
  UnRegisterChanges(Link);
  FLinks.emplace_back(Link, std::move(Handler));
}

void TCustomImageList::UnRegisterChanges(const void* Link) {
  for (auto it = FLinks.begin(); it != FLinks.end();)
    it = it->first == Link ? FLinks.erase(it) : it + 1;
}

void TCustomImageList::SetSize(int Width, int Height) {
  Width = std::clamp(Width, 1, MaxSide);
  Height = std::clamp(Height, 1, MaxSide);
  if (Width == FWidth && Height == FHeight) return;
  FWidth = Width;
  FHeight = Height;
  // Each stored vector holds exactly the old width times height pixels, so a real resize discards
  // every image; an unchanged size has already returned without notifying.
  FImages.clear();
  Change();
}

int TCustomImageList::Add(const TBitmap& Image, const TBitmap* Mask) {
  // The strip is cut into FWidth-wide tiles: 48 pixels wide with FWidth 16 gives 3 images, while
  // 10 pixels wide still gives 1, its columns 10..15 left zero.
  const int n = std::max(1, Image.Width() / FWidth);
  const int first = Count();
  // Stops early at MaxImages; the returned index is the count before the call even if nothing was
  // added.
  for (int k = 0; k < n && Count() < MaxImages; ++k) {
    std::vector<uint32_t> px(size_t(FWidth) * FHeight, 0);
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) {
        const int sx = k * FWidth + x;
        if (sx >= Image.Width() || y >= Image.Height()) continue;
        uint32_t p = Image.DC()->GetPixelARGB(sx, y);
        // Non-32-bit sources carry no usable alpha, so their pixels are forced opaque.
        if (Image.PixelFormat() != TPixelFormat::pf32bit) p |= 0xFF000000u;
        // Any mask pixel with non-zero RGB makes the image pixel fully transparent.
        if (Mask && sx < Mask->Width() && y < Mask->Height() && (Mask->DC()->GetPixelARGB(sx, y) & 0xFFFFFF)) p = 0;
        px[size_t(y) * FWidth + x] = p;
      }
    FImages.push_back(std::move(px));
  }
  Change();
  return first;
}

int TCustomImageList::AddMasked(const TBitmap& Image, TColor MaskColor) {
  const uint32_t key = ColorToRGB(MaskColor);
  TBitmap mask(Image.Width(), Image.Height(), TPixelFormat::pf1bit);
  for (int y = 0; y < Image.Height(); ++y)
    for (int x = 0; x < Image.Width(); ++x) {
      const uint32_t p = Image.DC()->GetPixelARGB(x, y);
      // Moves red to the low byte and blue to the high byte so the pixel is compared in the key's
      // byte order.
      const uint32_t c = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
      mask.DC()->SetPixel(x, y, c == key ? clWhite : clBlack);
    }
  return Add(Image, &mask);
}

void TCustomImageList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation("Invalid ImageList Index");
  FImages.erase(FImages.begin() + Index);
  Change();
}

void TCustomImageList::Clear() {
  FImages.clear();
  Change();
}

void TCustomImageList::GetBitmap(int Index, TBitmap& Image) const {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation("Invalid ImageList Index");
  TBitmap b(FWidth, FHeight, TPixelFormat::pf32bit);
  // Rows are copied straight into the scan lines at 4 bytes per pixel, so the DC is told of the
  // direct write before the bitmap is assigned to the caller.
  for (int y = 0; y < FHeight; ++y)
    std::memcpy(b.ScanLine(y), FImages[size_t(Index)].data() + size_t(y) * FWidth, size_t(FWidth) * 4);
  b.DC()->Changed();
  b.AlphaFormat = TAlphaFormat::afPremultiplied;
  Image.Assign(&b);
}

void TCustomImageList::Draw(TCanvas& Canvas, int X, int Y, int Index, bool Enabled) {
  // Unlike GetBitmap, an invalid index draws nothing instead of throwing.
  if (Index < 0 || Index >= Count()) return;
  TBitmap b;
  GetBitmap(Index, b);
  if (!Enabled) {
    // Disabled images are drawn greyed and lighter.
    for (int y = 0; y < FHeight; ++y) {
      uint32_t* row = b.ScanLine(y);
      for (int x = 0; x < FWidth; ++x) {
        const uint32_t p = row[x], a = p >> 24;
        const uint32_t g = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 151 + (p & 0xFF) * 28) >> 8;
        // Moves the grey halfway toward alpha, the brightest premultiplied value: alpha 255 and
        // grey 100 give 100 + 155/2 = 177.
        const uint32_t l = std::min(a, g + (a - g) / 2);
        row[x] = (a << 24) | (l << 16) | (l << 8) | l;
      }
    }
    b.DC()->Changed();
  }
  BLENDFUNCTION bf;
  bf.AlphaFormat = AC_SRC_ALPHA;
  Canvas.Handle()->AlphaBlend(X, Y, FWidth, FHeight, b.DC(), 0, 0, FWidth, FHeight, bf);
}

void TCustomImageList::Assign(const TPersistent* Source) {
  if (auto* l = dynamic_cast<const TCustomImageList*>(Source)) {
    FWidth = l->FWidth;
    FHeight = l->FHeight;
    FImages = l->FImages;
    Change();
    return;
  }
  TComponent::Assign(Source);
}

void TCustomImageList::WriteData(TStream& Stream) const {
  // Layout: the two bytes IL, version 1, width and height as 16-bit values, a 32-bit image count,
  // then width*height*4 raw bytes per image.
  Stream.WriteBuffer("IL", 2);
  Stream.WriteUInt16(1);
  Stream.WriteUInt16(static_cast<uint16_t>(FWidth));
  Stream.WriteUInt16(static_cast<uint16_t>(FHeight));
  Stream.WriteUInt32(static_cast<uint32_t>(FImages.size()));
  for (auto& img : FImages) Stream.WriteBuffer(img.data(), img.size() * 4);
}

void TCustomImageList::ReadData(TStream& Stream) {
  char magic[2];
  Stream.ReadBuffer(magic, 2);
  if (magic[0] != 'I' || magic[1] != 'L') throw EReadError("Failed to read ImageList data from stream");
  const uint16_t version = Stream.ReadUInt16();
  const int w = Stream.ReadUInt16(), h = Stream.ReadUInt16();
  const uint32_t n = Stream.ReadUInt32();
  if (version != 1 || w < 1 || h < 1 || w > MaxSide || h > MaxSide || n > uint32_t(MaxImages))
    throw EReadError("Failed to read ImageList data from stream");
  // Images are built in a local vector and moved in at the end, so a stream that fails part way
  // leaves the list unchanged.
  std::vector<std::vector<uint32_t>> images;
  for (uint32_t i = 0; i < n; ++i) {
    const std::vector<uint8_t> bytes = Stream.ReadBytes(size_t(w) * h * 4);
    std::vector<uint32_t> px(size_t(w) * h);
    std::memcpy(px.data(), bytes.data(), bytes.size());
    for (uint32_t& p : px) {
      // Premultiplied pixels never exceed their alpha.
      const uint32_t a = p >> 24;
      if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a) throw EReadError("Failed to read ImageList data from stream");
    }
    images.push_back(std::move(px));
  }
  FWidth = w;
  FHeight = h;
  FImages = std::move(images);
  Change();
}

void TCustomImageList::DefineProperties(TFiler& Filer) {
  Filer.DefineBinaryProperty(
      "Bitmap", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, Count() > 0);
}

}  // namespace vcl
