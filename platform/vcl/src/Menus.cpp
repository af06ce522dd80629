/*
 * Shows a popup menu in a borderless TPopupMenuForm: Popup builds and sizes the form, keeps it on
 * the monitor, gives it mouse capture and hooks keyboard messages to drive it. A file-level
 * pointer tracks the open menu, so opening another closes it first. Mouse release or Enter goes
 * through ChooseItem, which closes the menu, runs the item's Click and then the one-shot close
 * notice. CloseMenu removes the hook and capture, hides the form and posts CM_RELEASE for its
 * later destruction.
 */
#include "vcl/Menus.h"

#include <algorithm>

#include "vcl/Popups.h"

namespace vcl {

// ---- TPopupWindow ---------------------------------------------------------------------------

TPopupWindow::TPopupWindow(TComponent* AOwner) : TCustomForm(AOwner) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetVisible(false);
}

void TPopupWindow::ShowingChanged(bool Showing) {
  // Repeated calls with the same state are ignored, so ShowAt can call this again safely.
  if (Showing == FShowing) return;
  FShowing = Showing;
  if (Showing) {
    HandleNeeded();
    Application().FormVisibilityChanged(this, true);
  } else {
    FActive = false;
    Application().FormVisibilityChanged(this, false);
  }
}

void TPopupWindow::ShowAt(const TRect& R) {
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
  if (!Visible()) SetVisible(true);
  if (Showing()) ShowingChanged(true);
  Invalidate();
}

void TPopupWindow::HidePopup() {
  if (Visible()) SetVisible(false);
  ShowingChanged(false);
}

void TPopupWindow::ForwardPress(TMouseButton Button, TPoint ScreenPos, TShiftState Shift) {
  // Capture is dropped first so the press goes to the control under ScreenPos instead of back to
  // the popup.
  Application().SetCaptureControl(nullptr);
  Application().MouseDown(Button, ScreenPos, Shift);
}

// ---- TMenuItem ------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
TMenuItem::~TMenuItem() = default;

void TMenuItem::Add(TMenuItem* Item) {
  if (Item) FItems.push_back(Item);
}

TMenuItem* TMenuItem::Find(const std::string& ACaption) const {
  auto strip = [](const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
      // A single & marks an accelerator and is dropped; in &&, the first & is kept and the second
      // dropped, so 'a&&b' becomes 'a&b'.
      if (s[i] == '&' && i + 1 < s.size() && s[i + 1] != '&') continue;
      r += s[i];
    }
    return r;
  };
  for (TMenuItem* i : FItems)
    if (i->Caption == ACaption || strip(i->Caption) == strip(ACaption)) return i;
  return nullptr;
}

// ---- the menu's window ----------------------------------------------------------------------

namespace {
constexpr int kItemHeight = 20, kLineHeight = 8, kMargin = 2;
TPopupMenu* gOpenMenu = nullptr;
}  // namespace

class TPopupMenuForm : public TPopupWindow {
 public:
  TPopupMenuForm(TPopupMenu* Menu) : TPopupWindow(nullptr), FMenu(Menu) {
    ControlStyle |= csCaptureMouse;
  }
  // Indices used by the form's methods and FHot refer to this filtered list, rebuilt on each call.
  std::vector<TMenuItem*> Visible() const {
    std::vector<TMenuItem*> v;
    for (int i = 0; i < FMenu->Items().Count(); ++i)
      if (FMenu->Items().Items(i)->Visible) v.push_back(FMenu->Items().Items(i));
    return v;
  }
  TRect ItemRect(int Index) const {
    int y = kMargin;
    auto v = Visible();
    // Rows stack from the top margin: after an item and a separator, index 2 starts at 2 + 20 + 8
    // = 30.
    for (int i = 0; i < Index; ++i) y += v[static_cast<size_t>(i)]->IsLine() ? kLineHeight : kItemHeight;
    int h = v[static_cast<size_t>(Index)]->IsLine() ? kLineHeight : kItemHeight;
    return {kMargin, y, Width() - kMargin, y + h};
  }
  int ItemAt(TPoint P) const {
    auto v = Visible();
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
      if (ItemRect(i).Contains(P) && !v[static_cast<size_t>(i)]->IsLine()) return i;
    return -1;
  }
  TSize Measure() {
    TDC dc(1, 1);
    dc.SelectFont(Font().Data());
    // Width is at least 120, otherwise the widest caption plus 48 pixels; height is both margins
    // plus each row.
    int w = 120, h = 2 * kMargin;
    for (TMenuItem* i : Visible()) {
      h += i->IsLine() ? kLineHeight : kItemHeight;
      if (!i->IsLine()) w = std::max(w, dc.GetTextExtentPoint(Caption(i)).cx + 48);
    }
    return {w, h};
  }
  static std::u16string Caption(TMenuItem* i) {
    std::u16string s;
    std::u16string c = Utf8ToUtf16(i->Caption);
    for (size_t k = 0; k < c.size(); ++k) {
      if (c[k] == u'&' && k + 1 < c.size() && c[k + 1] != u'&') continue;
      s += c[k];
    }
    return s;
  }
  void Choose(int Index) {
    auto v = Visible();
    // Ignores -1 from ItemAt or an unset FHot, as well as separators and disabled items.
    if (Index < 0 || Index >= static_cast<int>(v.size())) return;
    TMenuItem* item = v[static_cast<size_t>(Index)];
    if (item->IsLine() || !item->Enabled) return;
    FMenu->ChooseItem(item);
  }
  void Move(int Step) {
    auto v = Visible();
    int n = static_cast<int>(v.size());
    // Steps cyclically and skips separators, so Down on the last item lands on the first; with no
    // items or only separators FHot stays as it was.
    for (int k = 0, i = FHot; k < n; ++k) {
      i = (i + Step + n) % n;
      if (!v[static_cast<size_t>(i)]->IsLine()) {
        FHot = i;
        Invalidate();
        return;
      }
    }
  }
  int FHot = -1;

 protected:
  void PaintWindow(HDC DC) override {
    TRect r = GetClientRect();
    DC->FillRect(r, clMenu);
    DC->FrameRect(r, clBtnShadow);
    DC->SelectFont(Font().Data());
    DC->SetBkMode(TRANSPARENT);
    auto v = Visible();
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
      TRect ir = ItemRect(i);
      TMenuItem* item = v[static_cast<size_t>(i)];
      if (item->IsLine()) {
        DC->FillRect({ir.Left + 2, ir.Top + 3, ir.Right - 2, ir.Top + 4}, clBtnShadow);
        DC->FillRect({ir.Left + 2, ir.Top + 4, ir.Right - 2, ir.Top + 5}, clBtnHighlight);
        continue;
      }
      bool hot = i == FHot && item->Enabled;
      if (hot) DC->FillRect(ir, clHighlight);
      DC->SetTextColor(!item->Enabled ? clGrayText : hot ? clHighlightText : clMenuText);
      TSize ext = DC->GetTextExtentPoint(Caption(item));
      DC->ExtTextOut(ir.Left + 20, ir.Top + (ir.Height() - ext.cy) / 2, 0, nullptr, Caption(item));
    }
  }
  void WndProc(TMessage& M) override {
    switch (M.Msg) {
      case WM_MOUSEMOVE: {
        int i = ItemAt(LParamToPoint(M.LParam));
        if (i != FHot) {
          FHot = i;
          Invalidate();
        }
        return;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN: {
        TPoint p = LParamToPoint(M.LParam);
        // With mouse capture, presses outside the form still arrive here; the menu closes and the
        // press is replayed at its screen position so it reaches the clicked control.
        if (!GetClientRect().Contains(p)) {
          TPoint s = ClientToScreen(p);
          FMenu->CloseMenu();
          TPopupWindow::ForwardPress(M.Msg == WM_LBUTTONDOWN ? TMouseButton::mbLeft : TMouseButton::mbRight, s, 0);
        }
        return;
      }
      case WM_CANCELMODE:
        FMenu->CloseMenu();
        return;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        TPoint p = LParamToPoint(M.LParam);
        if (GetClientRect().Contains(p)) Choose(ItemAt(p));
        return;
      }
    }
    TPopupWindow::WndProc(M);
  }

 private:
  TPopupMenu* FMenu;
};

// ---- TPopupMenu -----------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() {
  // Cleared first so destroying an open menu does not fire the notice.
  FCloseNotice = nullptr;
  CloseMenu();
}

void TPopupMenu::Popup(int X, int Y, std::function<void()> CloseNotice) {
  Popup(X, Y);
  // Set after Popup(X, Y) so closing a menu already open there does not consume the new notice; if
  // the menu is not open afterwards it runs at once.
  FCloseNotice = std::move(CloseNotice);
  if (!FForm) RunCloseNotice();
}

void TPopupMenu::RunCloseNotice() {
  // Taken out before the call so a notice runs only once even if it reopens or closes a menu.
  auto notice = std::move(FCloseNotice);
  FCloseNotice = nullptr;
  if (notice) notice();
}

void TPopupMenu::ChooseItem(TMenuItem* Item) {
  // FChoosing stops CloseMenu from running the notice, so it runs after Click, including when
  // Click throws.
  FChoosing = true;
  CloseMenu();
  FChoosing = false;
  try {
    if (Item) Item->Click();
  } catch (...) {
    RunCloseNotice();
    throw;
  }
  RunCloseNotice();
}

TPopupMenu* TPopupMenu::OpenMenu() { return gOpenMenu; }

TCustomForm* TPopupMenu::MenuForm() const { return FForm; }

void TPopupMenu::Popup(int X, int Y) {
  if (gOpenMenu) gOpenMenu->CloseMenu();
  // OnPopup runs before measuring, so it can still change items or their visibility.
  if (OnPopup) OnPopup(this);
  FForm = new TPopupMenuForm(this);
  TSize sz = FForm->Measure();
  TRect r = Bounds(X, Y, sz.cx, sz.cy);
  if (const TMonitor* m = Screen().MonitorFromPoint({X, Y})) {
    // Shifts the menu back onto the monitor: a right edge at 1970 on a monitor ending at 1920
    // moves it 50 pixels left.
    if (r.Right > m->BoundsRect.Right) OffsetRect(r, m->BoundsRect.Right - r.Right, 0);
    if (r.Bottom > m->BoundsRect.Bottom) OffsetRect(r, 0, m->BoundsRect.Bottom - r.Bottom);
  }
  FForm->ShowAt(r);
  gOpenMenu = this;
  Application().SetCaptureControl(FForm);
  // The keyboard stays with the focused control; the open menu takes the keys first.
  Application().HookMessages(this, [this](TControl*, TMessage& M) {
    // Returning false leaves other messages, and every message once the menu has closed, to normal
    // handling.
    if (!FForm || (M.Msg != WM_KEYDOWN && M.Msg != WM_SYSKEYDOWN && M.Msg != WM_CHAR && M.Msg != WM_GETDLGCODE &&
                   M.Msg != CM_DIALOGKEY && M.Msg != CM_CHILDKEY))
      return false;
    if (M.Msg == WM_GETDLGCODE) {
      M.Result = DLGC_WANTALLKEYS;
      return true;
    }
    if (M.Msg == CM_CHILDKEY || M.Msg == CM_DIALOGKEY) return false;
    // Character messages are swallowed, as is every key down, handled or not, so typing does not
    // reach the focused control while the menu is open.
    if (M.Msg == WM_CHAR) return true;
    switch (M.WParam) {
      case VK_ESCAPE: CloseMenu(); break;
      case VK_UP: FForm->Move(-1); break;
      case VK_DOWN: FForm->Move(1); break;
      case VK_RETURN: FForm->Choose(FForm->FHot); break;
      default: break;
    }
    return true;
  });
}

void TPopupMenu::CloseMenu() {
  if (!FForm) return;
  Application().UnhookMessages(this);
  TPopupMenuForm* f = FForm;
  FForm = nullptr;
  if (gOpenMenu == this) gOpenMenu = nullptr;
  if (Application().CaptureControl() == f) Application().SetCaptureControl(nullptr);
  f->HidePopup();
  // Destruction is posted rather than done here because CloseMenu can run from inside the form's
  // own WndProc.
  Application().PostMessage(f, CM_RELEASE);
  if (!FChoosing) RunCloseNotice();
}

}  // namespace vcl
