// Image, bevel and hint window of the class library.
#pragma once
#include <memory>
#include <string>

#include "vcl/Popups.h"

namespace vcl {

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  TPicture& Picture() { return *FPicture; }
  bool Stretch = false;
  bool Center = false;
  bool Proportional = false;
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V);
  // Where the picture is drawn in the client area.
  TRect DestRect() const;
 protected:
  void Paint() override;
  void PictureChanged();
  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape V) { FShape = V; Invalidate(); }
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle V) { FStyle = V; Invalidate(); }
 protected:
  void Paint() override;
  TBevelShape FShape = TBevelShape::bsBox;
  TBevelStyle FStyle = TBevelStyle::bsLowered;
};

// A hint: a small pop-up window with the hint text, shown without taking the activation.
class THintWindow : public TPopupWindow {
 public:
  explicit THintWindow(TComponent* AOwner);
  // The size the text needs, wrapped at MaxWidth.
  virtual TRect CalcHintRect(int MaxWidth, const std::string& Hint);
  // Shows the hint in a screen rectangle.
  virtual void ActivateHint(const TRect& Rect, const std::string& Hint);
  void ReleaseHandle() { HidePopup(); }
 protected:
  void PaintWindow(HDC DC) override;
};

}  // namespace vcl
