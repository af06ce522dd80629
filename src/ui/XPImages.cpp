/*
 * Stores bitmap and image-list form data through zlib streams and swaps picture-format
 * registrations. TCompressedBitmap wraps TBitmap's own data in a compression or decompression
 * stream. TXPImageList keeps its images under one binary property, "CompressedBitmap". A static
 * object registers the formats when the module loads and puts plain bitmaps back when it unloads.
 */
#include "XPImages.h"

namespace ui {
using namespace vcl;

namespace {
// Decompression is capped at four bytes per pixel of the largest bitmap plus a small fixed
// allowance.
constexpr uint64_t kBitmapDataLimit = 4 + uint64_t(TBitmap::MaxPixels) * 4 + 65536;
constexpr uint64_t kImageListDataLimit = 64ull * 1024 * 1024;
}  // namespace

void TCompressedBitmap::ReadData(TStream& Stream) {
  TDecompressionStream z(Stream, kBitmapDataLimit);
  TBitmap::ReadData(z);
}

void TCompressedBitmap::WriteData(TStream& Stream) {
  TCompressionStream z(Stream, TCompressionLevel::clMax);
  TBitmap::WriteData(z);
  // Finish flushes the compressed tail into Stream before the stream wrapper goes away.
  z.Finish();
}

void TXPImageList::DefineProperties(TFiler& Filer) {
  // With an ancestor, data is written only when the ancestor is not an image list; without one,
  // only when there are images.
  const bool hasData = Filer.Ancestor ? dynamic_cast<const TCustomImageList*>(Filer.Ancestor) == nullptr : Count() > 0;
  Filer.DefineBinaryProperty(
      "CompressedBitmap", [this](TStream& s) { ReadCompressed(s); }, [this](TStream& s) { WriteCompressed(s); }, hasData);
}

void TXPImageList::ReadCompressed(TStream& Stream) {
  try {
    TDecompressionStream z(Stream, kImageListDataLimit);
    ReadData(z);
  } catch (const EReadError&) {
    // Any read error comes back with this one message.
    throw EReadError("Failed to read ImageList data from stream");
  }
}

void TXPImageList::WriteCompressed(TStream& Stream) const {
  TCompressionStream z(Stream, TCompressionLevel::clMax);
  WriteData(z);
  z.Finish();
}

namespace {
// The class library's own maker of plain bitmaps: the formats registered with it stay usable
// once the module is unloaded.
TGraphicFactory gBitmapFactory;

TGraphicFactory BitmapFactory() {
  // The factory is looked up once; without a registered one, a plain TBitmap maker is used.
  if (!gBitmapFactory) {
    const TPicture::TFileFormat* own = TPicture::FindClassName("TBitmap");
    gBitmapFactory = own && own->Factory ? own->Factory : [] { return std::unique_ptr<TGraphic>(new TBitmap()); };
  }
  return gBitmapFactory;
}
}  // namespace

void RegisterXPImageFormats() {
  // The factory is taken before TBitmap is unregistered, so "bmpx" can still make plain bitmaps.
  const TGraphicFactory bitmap = BitmapFactory();
  TPicture::UnregisterGraphicClass("TBitmap");
  TPicture::RegisterFileFormat("bmp", "Bitmaps", "TCompressedBitmap", [] { return std::unique_ptr<TGraphic>(new TCompressedBitmap()); });
  TPicture::RegisterFileFormat("bmpx", "Bitmaps", "TBitmap", bitmap);
}

void UnregisterXPImageFormats() {
  TPicture::UnregisterGraphicClass("TCompressedBitmap");
  TPicture::RegisterFileFormat("bmp", "Bitmaps", "TBitmap", BitmapFactory());
}

namespace {
struct XPImagesUnit {
  XPImagesUnit() { RegisterXPImageFormats(); }
  ~XPImagesUnit() { UnregisterXPImageFormats(); }
} gXPImagesUnit;
}  // namespace

}  // namespace ui
