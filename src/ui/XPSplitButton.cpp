/*
 * A bit button whose right strip, kArrowWidth wide, toggles a drop-down. The toggle posts
 * WM_SHOWDROPDOWN or WM_HIDEDROPDOWN to the button itself, so showing and hiding run outside the
 * mouse handler. The drop-down is either a popup menu or a control moved into a borderless
 * TPopupContainer form. While the container is up, the parent form's WindowProc is replaced so its
 * caption stays active, and RestoreOwnerProc puts it back. FPopupOpen pairs each show with one
 * DoAfterHidePopup, and free notifications clear the pointers to the menu, control, owner form and
 * container.
 */
#include "XPSplitButton.h"
#include "RT_WindowUtils.h"

using namespace vcl;

namespace ui {

// ---- TPopupContainer ---------------------------------------------------------------------

TPopupContainer::TPopupContainer(TXPSplitButton* Owner, TCustomForm* OwnerWindow)
    : TForm(Owner), FButton(Owner), FOwnerWindow(OwnerWindow) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBorderIcons(0);
}

void TPopupContainer::WndProc(TMessage& M) {
  TForm::WndProc(M);
  // Losing activation, with wParam 0, posts a hide to the button, so clicking elsewhere closes the
  // popup. Posting lets the container finish its own message first.
  if (M.Msg == WM_NCACTIVATE && M.WParam == 0) Application().PostMessage(FButton, WM_HIDEDROPDOWN);
}

void TPopupContainer::PaintWindow(HDC DC) {
  TForm::PaintWindow(DC);
  // The one-pixel border of a window without a caption.
  DC->FrameRect(GetClientRect(), clWindowFrame);
}

// ---- TXPSplitButton ----------------------------------------------------------------------

TXPSplitButton::TXPSplitButton(TComponent* AOwner) : TXPBitBtn(AOwner) {
  // With double clicks off, quick presses on the arrow each arrive as a separate press.
  ControlStyle &= ~csDoubleClicks;
}

TXPSplitButton::~TXPSplitButton() {
  // A popup still shown is hidden first, and the owner gets its own window procedure back.
  if (FDropDownMenu && FPopupOpen && TPopupMenu::OpenMenu() == FDropDownMenu) FDropDownMenu->CloseMenu();
  if (FContainer) {
    if (FPopupControl) {
      // The control is taken out of the container, so it is not among the container's children
      // when the container is deleted.
      FPopupControl->SetAnchors(0);
      FPopupControl->SetParent(nullptr);
    }
    delete FContainer;
    FContainer = nullptr;
  }
  RestoreOwnerProc();
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  if (FPopupControl) FPopupControl->RemoveFreeNotification(this);
}

void TXPSplitButton::RestoreOwnerProc() {
  // The procedure is restored only when both pointers are set, and both are cleared in any case.
  if (FOwnerWindow && FSavedProc) {
    FOwnerWindow->WindowProc = FSavedProc;
    FOwnerWindow->RemoveFreeNotification(this);
  }
  FSavedProc = nullptr;
  FOwnerWindow = nullptr;
}

void TXPSplitButton::SetDropDownMenu(TPopupMenu* V) {
  if (V == FDropDownMenu) return;
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = V;
  // Registering makes Notification clear the pointer if the menu is destroyed.
  if (V) V->FreeNotification(this);
}

void TXPSplitButton::SetPopupControl(TWinControl* V) {
  if (FPopupControl && FPopupControl != V) FPopupControl->RemoveFreeNotification(this);
  FPopupControl = V;
  if (V) {
    V->FreeNotification(this);
    // At run time the control waits unparented and hidden until the popup shows it.
    if (!IsDesigning()) {
      V->SetParent(nullptr);
      V->SetVisible(false);
    }
  }
}

void TXPSplitButton::Notification(TComponent* AComponent, TOperation Operation) {
  TXPBitBtn::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FDropDownMenu) FDropDownMenu = nullptr;
  if (AComponent == FPopupControl) {
    FPopupControl = nullptr;
  }
  if (AComponent == FOwnerWindow) {
    FOwnerWindow = nullptr;
    // With the owner form gone there is nothing to restore, so the saved procedure is dropped.
    FSavedProc = nullptr;
  }
  if (AComponent == FContainer) FContainer = nullptr;
}

TRect TXPSplitButton::ArrowRect() const {
  TRect r = ClientRect();
  // The arrow strip spans the full height at the right edge.
  r.Left = r.Right - kArrowWidth;
  return r;
}

void TXPSplitButton::SetDropDown(bool V) {
  if (V == FDropDown) return;
  FDropDown = V;
  Invalidate();
}

void TXPSplitButton::ButtonDown(int X, int Y) {
  // A press outside the strip acts as a normal button press.
  if (!ArrowRect().Contains({X, Y})) {
    TXPBitBtn::ButtonDown(X, Y);
    return;
  }
  SetDropDown(!FDropDown);
  Application().PostMessage(this, FDropDown ? WM_SHOWDROPDOWN : WM_HIDEDROPDOWN);
}

void TXPSplitButton::DoAfterHidePopup() {
  // Hiding notifies the control's OnExit before the button's event, the reverse of showing.
  if (FPopupControl && FPopupControl->OnExit) FPopupControl->OnExit(FPopupControl);
  if (OnAfterHidePopup) OnAfterHidePopup(this);
}

void TXPSplitButton::DoBeforeShowPopup() {
  if (OnBeforeShowPopup) OnBeforeShowPopup(this);
  if (FPopupControl && FPopupControl->OnEnter) FPopupControl->OnEnter(FPopupControl);
}

void TXPSplitButton::ShowPopup() {
  // The popup opens just below the button's bottom-left corner, in screen coordinates.
  const TPoint p = ClientToScreen({1, Height() - 1});
  if (!FPopupControl && !FDropDownMenu) return;
  // While a popup is open, a second show is ignored.
  if (FPopupOpen) return;
  FPopupOpen = true;
  DoBeforeShowPopup();
  if (!FPopupControl) {
    // The menu answers when it closes, after a chosen item's OnClick; the arrow stays
    // pressed until then.
    FDropDownMenu->Popup(p.X - 1, p.Y, [this] { Application().PostMessage(this, WM_HIDEDROPDOWN); });
    return;
  }
  TCustomForm* owner = GetParentForm();
  FContainer = new TPopupContainer(this, owner);
  FContainer->Position = TPosition::poDesigned;
  FContainer->SetLeft(p.X);
  FContainer->SetTop(p.Y);
  // The form's procedure is hooked once. The lambda keeps its own copy of the saved procedure.
  if (owner && !FSavedProc) {
    FOwnerWindow = owner;
    FSavedProc = owner->WindowProc;
    owner->FreeNotification(this);
    owner->WindowProc = [saved = FSavedProc](TMessage& M) {
      // The owner keeps its active caption while the popup has the focus.
      if (M.Msg == WM_NCACTIVATE) {
        M.Result = 1;
        return;
      }
      saved(M);
    };
  }
  int cw = FPopupControl->Width(), ch = FPopupControl->Height();
  // With the close button, the container is at least 91 wide and 33 taller. The button sits 8
  // pixels from the right and bottom edges, since 83 - 75 = 8 and 33 - 25 = 8.
  if (AutoAddCloseButton) {
    if (cw < 91) cw = 91;
    ch = FPopupControl->Height() + 33;
  }
  FContainer->SetClientSize(cw, ch);
  FPopupControl->SetParent(FContainer);
  FPopupControl->SetAlign(TAlign::alNone);
  FPopupControl->SetBounds(0, 0, FPopupControl->Width(), FPopupControl->Height());
  // Anchored on all sides, the control stretches with the container.
  FPopupControl->SetAnchors(akLeft | akTop | akRight | akBottom);
  FPopupControl->SetVisible(true);
  auto* close = new TXPBitBtn(FContainer);
  close->SetName("CloseButton");
  close->SetBounds(FContainer->ClientWidth() - 83, FContainer->ClientHeight() - 33, 75, 25);
  close->SetDefault(true);
  close->Cancel = true;
  close->SetCaption("&Close");
  close->SetParent(FContainer);
  close->SetAnchors(akRight | akBottom);
  close->OnClick = [this](TObject*) { Application().PostMessage(this, WM_HIDEDROPDOWN); };
  // Without AutoAddCloseButton the button is moved beyond the right edge and leaves the tab order,
  // but as Default and Cancel it still answers Enter and Esc.
  if (!AutoAddCloseButton) {
    close->SetLeft(FContainer->ClientWidth() + 10);
    close->SetTabStop(false);
  }
  TMonitorInfo monitor;
  GetMonitorInfoForPoint({FContainer->Left(), FContainer->Top()}, monitor);
  // A nonzero cbSize means the monitor was found. The container is then shifted left by its
  // overhang past the monitor's right edge.
  if (monitor.cbSize) {
    const int over = FContainer->Left() + FContainer->Width() - monitor.rcMonitor.Right;
    if (over > 0) FContainer->SetLeft(FContainer->Left() - over);
  }
  FContainer->Show();
  // Taking the focus makes the later loss of activation post the hide.
  if (FContainer->CanFocus()) FContainer->SetFocus();
}

void TXPSplitButton::HidePopup() {
  if (FContainer) {
    if (FPopupControl) {
      FPopupControl->SetAnchors(0);
      FPopupControl->SetParent(nullptr);
    }
    RestoreOwnerProc();
    TPopupContainer* c = FContainer;
    // FContainer is cleared before Hide, so a nested hide finds no container. Release destroys the
    // container later rather than here.
    FContainer = nullptr;
    c->Hide();
    c->Release();
  }
  // The arrow is drawn unpressed whether or not a popup was open.
  SetDropDown(false);
  // One notice per opened popup: a second arrow press may post a second hide.
  if (!FPopupOpen) return;
  FPopupOpen = false;
  DoAfterHidePopup();
}

void TXPSplitButton::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONUP: {
      const TPoint p = LParamToPoint(M.LParam);
      if (ArrowRect().Contains(p) && !FTracking) {
        // A release over the arrow while not tracking clears the click state and capture before
        // the base sees it, so no click results.
        ControlState &= ~(csClicked | csLButtonDown);
        SetMouseCapture(false);
        return;
      }
      break;
    }
    case WM_SHOWDROPDOWN: ShowPopup(); return;
    case WM_HIDEDROPDOWN: HidePopup(); return;
  }
  TXPBitBtn::WndProc(M);
}

void TXPSplitButton::Paint() {
  TXPBitBtn::Paint();
  TDC* dc = Canvas().Handle();
  const TRect a = ArrowRect();
  const int cy = a.Height() / 2;
  // Rows 5, 3 and 1 pixels wide, stacked downward, form a small down-pointing triangle.
  dc->FillRect({a.Left + 3, cy - 2, a.Left + 8, cy - 1}, clBlack);
  dc->FillRect({a.Left + 4, cy - 1, a.Left + 7, cy}, clBlack);
  dc->FillRect({a.Left + 5, cy, a.Left + 6, cy + 1}, clBlack);
}

void TXPSplitButton::DrawContent(const TRect& Rect, TColor TextColor) {
  TRect r = Rect;
  // The content is laid out left of the arrow strip.
  r.Right -= kArrowWidth;
  TXPBitBtn::DrawContent(r, TextColor);
}

void TXPSplitButton::DrawFace(TColor TextColor, TRect Rect, bool DoContent, bool Hot, bool Pressed, bool Enabled,
                              const TRect* Clip) {
  TRect body = Rect;
  body.Right -= kArrowWidth;
  // The face is drawn twice with different clips: the body, then the strip, which also looks
  // pressed while dropped down. Then a shadow line and a highlight line form the divider, inset 4
  // pixels from the top and bottom.
  TXPBitBtn::DrawFace(TextColor, Rect, DoContent, Hot, Pressed, Enabled, &body);
  const TRect a = ArrowRect();
  TXPBitBtn::DrawFace(TextColor, Rect, false, Hot, Pressed || FDropDown, Enabled, &a);
  TDC* dc = Canvas().Handle();
  dc->FillRect({a.Left, a.Top + 4, a.Left + 1, a.Bottom - 4}, clBtnShadow);
  dc->FillRect({a.Left + 1, a.Top + 4, a.Left + 2, a.Bottom - 4}, clBtnHighlight);
}

}  // namespace ui
