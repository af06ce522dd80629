// Image lists: equal-sized images in one strip, each with an optional mask.
#pragma once
#include <memory>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

class TCustomImageList : public TComponent {
 public:
  explicit TCustomImageList(TComponent* AOwner = nullptr, int Width = 16, int Height = 16);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Changing the size clears the list.
  void SetSize(int Width, int Height);
  int Count() const { return static_cast<int>(FImages.size()); }
  // Adds the images of a strip Width pixels high cut by Width; Mask white marks transparent pixels.
  int Add(const TBitmap& Image, const TBitmap* Mask);
  // Pixels of MaskColor become transparent.
  int AddMasked(const TBitmap& Image, TColor MaskColor);
  void Delete(int Index);
  void Clear();
  void Draw(TCanvas& Canvas, int X, int Y, int Index, bool Enabled = true);
  // The image as a 32-bit bitmap with alpha (transparent pixels alpha 0).
  void GetBitmap(int Index, TBitmap& Image) const;
  void Assign(const TPersistent* Source) override;
  // The list's stream: "IL" magic, version, width, height, count, then count x W x H
  // premultiplied ARGB pixels. The reader bounds every number and raises EReadError.
  virtual void WriteData(TStream& Stream) const;
  virtual void ReadData(TStream& Stream);
  void DefineProperties(TFiler& Filer) override;
  TNotifyEvent OnChange;
  // Change links: every registered watcher hears each change after OnChange.
  void RegisterChanges(const void* Link, TNotifyEvent Handler);
  void UnRegisterChanges(const void* Link);
  static constexpr int MaxImages = 4096;
  static constexpr int MaxSide = 1024;
 protected:
  void Change();
 private:
  int FWidth, FHeight;
  std::vector<std::vector<uint32_t>> FImages;  // premultiplied ARGB per image
  std::vector<std::pair<const void*, TNotifyEvent>> FLinks;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace vcl
