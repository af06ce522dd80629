// The split button: a bit button whose rightmost 16 pixels open a drop-down menu, or any
// windowed control shown in a small top-most container with a Close button.
#pragma once
#include <functional>

#include "WinXPButtons.h"
#include "vcl/Menus.h"

namespace ui {

class TXPSplitButton;

// A plain form that holds the popup control; losing the activation hides it.
class TPopupContainer : public vcl::TForm {
 public:
  TPopupContainer(TXPSplitButton* Owner, vcl::TCustomForm* OwnerWindow);
  vcl::TCustomForm* OwnerWindow() const { return FOwnerWindow; }
 protected:
  void WndProc(vcl::TMessage& Message) override;
  void PaintWindow(vcl::HDC DC) override;
 private:
  TXPSplitButton* FButton;
  vcl::TCustomForm* FOwnerWindow;
};

inline constexpr uint32_t WM_SHOWDROPDOWN = vcl::WM_USER + 7;
inline constexpr uint32_t WM_HIDEDROPDOWN = vcl::WM_USER + 8;

class TXPSplitButton : public TXPBitBtn {
 public:
  static constexpr int kArrowWidth = 16;
  explicit TXPSplitButton(vcl::TComponent* AOwner);
  ~TXPSplitButton() override;

  vcl::TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(vcl::TPopupMenu* V);
  vcl::TWinControl* PopupControl() const { return FPopupControl; }
  void SetPopupControl(vcl::TWinControl* V);
  bool AutoAddCloseButton = true;
  vcl::TNotifyEvent OnAfterHidePopup, OnBeforeShowPopup;

  bool DroppedDown() const { return FDropDown; }
  TPopupContainer* Container() const { return FContainer; }
  vcl::TRect ArrowRect() const;
  int ReservedContentWidth() const override { return kArrowWidth; }
  void ShowPopup();
  void HidePopup();

 protected:
  virtual void DoAfterHidePopup();
  virtual void DoBeforeShowPopup();
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  void ButtonDown(int X, int Y) override;
  void DrawContent(const vcl::TRect& Rect, TColor TextColor) override;
  void DrawFace(TColor TextColor, vcl::TRect Rect, bool DoContent, bool Hot, bool Pressed, bool Enabled,
                const vcl::TRect* Clip) override;

 private:
  void SetDropDown(bool V);
  void RestoreOwnerProc();
  bool FDropDown = false;
  bool FPopupOpen = false;  // a popup was opened and its hide has not run yet
  vcl::TPopupMenu* FDropDownMenu = nullptr;
  vcl::TCustomForm* FOwnerWindow = nullptr;
  std::function<void(vcl::TMessage&)> FSavedProc;
  TPopupContainer* FContainer = nullptr;
  vcl::TWinControl* FPopupControl = nullptr;
};

}  // namespace ui
