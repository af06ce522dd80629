// Image, bevel and hint window of the class library.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "vcl/Forms.h"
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

enum class TUDBtnType { btNext, btPrev };
enum class TUDOrientation { udHorizontal, udVertical };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// The plain up-down: two arrow buttons that step Position between Min and Max by Increment
// (no wrap), raising OnClick with the button after each step, repeating while held.
class TUpDown : public TCustomControl {
 public:
  explicit TUpDown(TComponent* AOwner);
  int Min() const { return FMin; }
  void SetMin(int V);
  int Max() const { return FMax; }
  void SetMax(int V);
  int Position() const { return FPosition; }
  // Kept within Min and Max; raises no OnClick.
  void SetPosition(int V);
  int Increment = 1;
  bool Wrap = false;
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation V);
  TUDClickEvent OnClick;
  // One step as a click of Button does it: Position moves, OnClick follows.
  void Step(TUDBtnType Button);
  bool NextPressed() const { return FPressed && FPressedButton == TUDBtnType::btNext; }
  bool PrevPressed() const { return FPressed && FPressedButton == TUDBtnType::btPrev; }
  // Where a button lies, in client coordinates (btNext: the upper or right half).
  TRect ButtonRect(TUDBtnType Button) const;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void Paint() override;
  // The button under a client point (the upper or right half steps up).
  TUDBtnType ButtonAt(int X, int Y) const;

 private:
  int FMin = 0, FMax = 100, FPosition = 0;
  TUDOrientation FOrientation = TUDOrientation::udVertical;
  bool FPressed = false, FInside = false;
  TUDBtnType FPressedButton = TUDBtnType::btNext;
  TTimer* FTimer = nullptr;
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
