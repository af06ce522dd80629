// Bitmaps and image lists whose form data is zlib-compressed.
#pragma once
#include "vcl/ImgList.h"
#include "vcl/ZLib.h"

namespace ui {

class TCompressedBitmap : public vcl::TBitmap {
 public:
  using vcl::TBitmap::TBitmap;
  std::string ClassName() const override { return "TCompressedBitmap"; }
  // Form data through a compression stream at the best level: TBitmap's length and file.
  void ReadData(vcl::TStream& Stream) override;
  void WriteData(vcl::TStream& Stream) override;
};

class TXPImageList : public vcl::TImageList {
 public:
  using vcl::TImageList::TImageList;
  // Declares only "CompressedBitmap".
  void DefineProperties(vcl::TFiler& Filer) override;
  void ReadCompressed(vcl::TStream& Stream);
  void WriteCompressed(vcl::TStream& Stream) const;
};

// Start-up and shut-down registrations of the picture formats (run by the unit itself).
void RegisterXPImageFormats();
void UnregisterXPImageFormats();
void RegisterAlphaImageFormat();
void UnregisterAlphaImageFormat();

}  // namespace ui
