// The "img" format (a zlib-compressed 32-bit bitmap with straight alpha) and its holders:
// TAlphaImage for skins, TAlphaBitmap as a full graphic.
#pragma once
#include <memory>
#include <string>

#include "XPGraphics.h"
#include "vcl/ZLib.h"

namespace ui {

// Limits of the reader: a side, the pixel count and the decompressed length.
inline constexpr int kImgMaxSide = 16384;
inline constexpr int64_t kImgMaxPixels = 16ll * 1024 * 1024;
inline constexpr uint64_t kImgMaxLength = 40 + uint64_t(kImgMaxPixels) * 4;

// Reads an image from an already decompressed stream into a new 32-bit context, premultiplying.
// A length, header or pixel count that does not match the data raises EReadError.
std::unique_ptr<vcl::TDC> ReadImgData(vcl::TStream& Stream);
// Writes the decompressed form of an image held premultiplied: length, header, straight pixels.
void WriteImgData(vcl::TStream& Stream, const vcl::TDC& Image);

class TAlphaImage {
 public:
  TAlphaImage() = default;
  explicit TAlphaImage(const std::string& ResName);
  ~TAlphaImage();
  void LoadFromResourceName(const std::string& ResName);
  void LoadFromStream(vcl::TStream& Stream);
  void FreeBitmap();
  static void ReplaceImageColor(TAlphaImage& Image, TColor OldColor, TColor NewColor);
  uint32_t* Bits() { return FHandle ? FHandle->Bits() : nullptr; }
  vcl::TDC* Handle() const { return FHandle.get(); }
  int Height() const { return FHeight; }
  int Width() const { return FWidth; }
  const std::string& ResourceName() const { return FResourceName; }
 private:
  std::unique_ptr<vcl::TDC> FHandle;
  int FHeight = 0, FWidth = 0;
  std::string FResourceName;
};

struct TAlphaBitmapImage {
  std::unique_ptr<vcl::TDC> Handle;
  int Height = 0, Width = 0;
  bool Grayscale = false;
};

class TAlphaBitmap : public vcl::TGraphic {
 public:
  TAlphaBitmap();
  ~TAlphaBitmap() override;
  void Assign(const vcl::TPersistent* Source) override;
  void Draw(vcl::TCanvas& ACanvas, const TRect& Rect) override;
  virtual void DrawRect(vcl::TCanvas& ACanvas, const TRect& SrcRect, const TRect& DestRect);
  bool GetEmpty() const override;
  int GetWidth() const override { return FImage ? FImage->Width : 0; }
  int GetHeight() const override { return FImage ? FImage->Height : 0; }
  void SetWidth(int Value) override { Resize(Value, GetHeight()); }
  void SetHeight(int Value) override { Resize(GetWidth(), Value); }
  void SetTransparent(bool Value) override;
  void LoadFromStream(vcl::TStream& Stream) override;
  // Writes "img" with straight alpha, so a stream read back gives the same pixels.
  void SaveToStream(vcl::TStream& Stream) override;
  void LoadFromClipboardFormat(uint16_t Format, const std::vector<uint8_t>& Data) override;
  void SaveToClipboardFormat(uint16_t& Format, std::vector<uint8_t>& Data) override;
  virtual void ReadImage(vcl::TStream& Stream);
  bool Grayscale() const { return FImage && FImage->Grayscale; }
  void SetGrayscale(bool Value);
  bool AlphaChannel() const { return FAlphaChannel; }
  void SetAlphaChannel(bool Value) { FAlphaChannel = Value; }
  vcl::TCanvas& Canvas();
  vcl::TDC* Handle() const { return FImage ? FImage->Handle.get() : nullptr; }
  uint32_t* ScanLine(int Row);  // premultiplied ARGB, rows top-down
 protected:
  void Changed() override;
 private:
  void NewImage(int W, int H);
  void Resize(int W, int H);
  std::shared_ptr<TAlphaBitmapImage> FImage;
  std::unique_ptr<vcl::TCanvas> FCanvas;
  bool FAlphaChannel = true;
  bool FNoChange = false;
};

}  // namespace ui
