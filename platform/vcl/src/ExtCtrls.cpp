/*
 * Implements TImage, TBevel, THintWindow, TOpenDialog and TUpDown on top of the canvas and message
 * code. TImage fits its TPicture into the client area and repaints when the picture reports a
 * change. THintWindow measures hint text on a scratch DC, keeps the window on its monitor and
 * paints the text inside a frame. TOpenDialog runs through one of two replaceable process-wide
 * callbacks and copies the chosen names into Files and FileName. TUpDown clamps a position between
 * Min and Max and repeats its step from a lazily created timer while a button is held.
 */
#include "vcl/ExtCtrls.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "vcl/Dialogs.h"

namespace vcl {

// ---- TImage ---------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  SetBounds(0, 0, 105, 105);
  // The picture reports changes through this callback; the destructor clears it before the picture
  // is destroyed along with the image.
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::SetAutoSize(bool V) {
  FAutoSize = V;
  PictureChanged();
}

// With AutoSize the image takes the picture's own size; a picture with zero width or height leaves
// the bounds alone, but the image is always repainted.
void TImage::PictureChanged() {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

TRect TImage::DestRect() const {
  int w = FPicture->Width(), h = FPicture->Height();
  const int cw = ClientWidth(), ch = ClientHeight();
  // Proportional alone only shrinks a picture larger than the client; Stretch also enlarges a
  // smaller one.
  if (Stretch || (Proportional && (w > cw || h > ch))) {
    if (Proportional && w > 0 && h > 0) {
      // Largest size of the picture's proportions that fits.
      if (static_cast<long long>(cw) * h > static_cast<long long>(ch) * w) {
        w = static_cast<int>(static_cast<long long>(w) * ch / h);
        h = ch;
      } else {
        h = static_cast<int>(static_cast<long long>(h) * cw / w);
        w = cw;
      }
    } else {
      // Stretch without Proportional fills the client exactly, whatever the picture's proportions.
      w = cw;
      h = ch;
    }
  }
  TRect r{0, 0, w, h};
  // The 100x50 result above moves down by (100-50)/2 = 25. An unscaled picture larger than the
  // client gets a negative offset, so it is centred with its edges cut off.
  if (Center) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  // In design mode a shadow frame marks the bounds even when there is no picture to draw.
  if (IsDesigning()) {
    Canvas().Handle()->FrameRect(ClientRect(), clBtnShadow);
  }
  TGraphic* g = FPicture->Graphic();
  if (!g || g->Empty()) return;
  // StretchDraw scales the graphic to whatever size DestRect chose, including its unchanged size.
  Canvas().StretchDraw(DestRect(), *g);
}

// ---- TBevel ---------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

void TBevel::Paint() {
  // A spacer takes up space but draws nothing.
  if (FShape == TBevelShape::bsSpacer) return;
  HDC dc = Canvas().Handle();
  // Lowered puts the shadow on the top and left and the highlight on the bottom and right; raised
  // swaps the two colours.
  const TColor c1 = FStyle == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor c2 = FStyle == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = Width(), h = Height();
  auto hline = [&](int y, TColor c) { dc->FillRect({0, y, w, y + 1}, c); };
  auto vline = [&](int x, TColor c) { dc->FillRect({x, 0, x + 1, h}, c); };
  switch (FShape) {
    case TBevelShape::bsBox:
      hline(0, c1); vline(0, c1); hline(h - 1, c2); vline(w - 1, c2);
      break;
    case TBevelShape::bsFrame:
      // Two frames one pixel apart: the first stops one short on the right and bottom, the second
      // starts one in, so each edge is a two-tone line.
      dc->FrameRect({0, 0, w - 1, h - 1}, c1);
      dc->FrameRect({1, 1, w, h}, c2);
      break;
    case TBevelShape::bsTopLine: hline(0, c1); hline(1, c2); break;
    // The bottom line uses the last two rows of the control, and the right line uses the last two
    // columns.
    case TBevelShape::bsBottomLine: hline(h - 2, c1); hline(h - 1, c2); break;
    case TBevelShape::bsLeftLine: vline(0, c1); vline(1, c2); break;
    case TBevelShape::bsRightLine: vline(w - 2, c1); vline(w - 1, c2); break;
    default: break;
  }
}

// ---- THintWindow ----------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* AOwner) : TPopupWindow(AOwner) { SetColor(clInfoBk); }

// DT_CALCRECT makes DrawText set r to the extent of the wrapped text rather than draw it, using
// the hint font on a 1x1 scratch DC. A MaxWidth of zero or less wraps at 300. The extra 6 by 2
// pixels make room for the padding that PaintWindow takes back with InflateRect(-2, -1).
TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& Hint) {
  TDC dc(1, 1);
  dc.SelectFont(Font().Data());
  TRect r{0, 0, MaxWidth > 0 ? MaxWidth : 300, 0};
  dc.DrawText(Utf8ToUtf16(Hint), r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(const TRect& Rect, const std::string& Hint) {
  SetCaption(Hint);
  TRect r = Rect;
  // The hint is pushed back inside the monitor under its top-left corner: right and bottom first,
  // then left, so a hint wider than the monitor keeps its left edge on screen. Example: a monitor
  // ending at 1920 and a rect spanning 1800 to 2000 shifts by -80, to 1720 to 1920. With no
  // monitor found, the rect is used as given.
  if (const TMonitor* m = Screen().MonitorFromPoint(r.TopLeft())) {
    if (r.Right > m->BoundsRect.Right) OffsetRect(r, m->BoundsRect.Right - r.Right, 0);
    if (r.Bottom > m->BoundsRect.Bottom) OffsetRect(r, 0, m->BoundsRect.Bottom - r.Bottom);
    if (r.Left < m->BoundsRect.Left) OffsetRect(r, m->BoundsRect.Left - r.Left, 0);
  }
  ShowAt(r);
}

void THintWindow::PaintWindow(HDC DC) {
  TRect r = GetClientRect();
  DC->FillRect(r, clInfoBk);
  DC->FrameRect(r, clWindowFrame);
  DC->SelectFont(Font().Data());
  DC->SetTextColor(clInfoText);
  DC->SetBkMode(TRANSPARENT);
  TRect t = r;
  InflateRect(t, -2, -1);
  DC->DrawText(Utf8ToUtf16(Caption()), t, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---- TOpenDialog ----------------------------------------------------------------------------

namespace {
// Both callbacks live in function-local statics, built on first use, and are shared by every
// TOpenDialog.
TOpenDialog::Provider& OpenProvider() {
  static TOpenDialog::Provider p;
  return p;
}
TOpenDialog::OwnDialog& OwnOpenDialog() {
  static TOpenDialog::OwnDialog d;
  return d;
}
}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), FFiles(std::make_unique<TStringList>()) {}
TOpenDialog::~TOpenDialog() = default;

// Returns the provider it replaces, so a caller can put it back.
TOpenDialog::Provider TOpenDialog::SetProvider(Provider P) {
  Provider old = std::move(OpenProvider());
  OpenProvider() = std::move(P);
  return old;
}

// When true, the own dialog runs under the headless backend as well.
bool TOpenDialog::OwnDialogHeadless = false;

TOpenDialog::OwnDialog TOpenDialog::SetOwnDialog(OwnDialog D) {
  OwnDialog old = std::move(OwnOpenDialog());
  OwnOpenDialog() = std::move(D);
  return old;
}

bool TOpenDialog::Execute() {
  // Without a provider, the own dialog runs only when it is set and the backend is not "headless"
  // (unless OwnDialogHeadless). Its results skip the existence checks below.
  if (!OpenProvider()) {
    const bool desktop = std::string(Application().Backend().Name()) != "headless";
    if (!OwnOpenDialog() || !(desktop || OwnDialogHeadless)) return false;
    std::vector<std::string> files;
    // A false answer or an empty list counts as a cancel and leaves Files and FileName as they
    // were.
    if (!OwnOpenDialog()(*this, files) || files.empty()) return false;
    // Without multi-select only the first name is kept.
    if (!(Options & ofAllowMultiSelect)) files.resize(1);
    FFiles->Clear();
    for (const std::string& f : files) FFiles->Add(f);
    FileName = files.front();
    return true;
  }
  std::vector<std::string> files;
  Request r{Title, InitialDir, Filter, FileName, FilterIndex, Options};
  if (!OpenProvider()(r, files) || files.empty()) return false;
  if (!(Options & ofAllowMultiSelect)) files.resize(1);
  // Passing ec makes the filesystem calls report errors instead of throwing; a name that cannot be
  // checked counts as missing.
  std::error_code ec;
  for (const std::string& f : files) {
    std::filesystem::path p(f);
    // One failing name makes the whole Execute return false, with Files and FileName left
    // untouched.
    if ((Options & ofFileMustExist) && !std::filesystem::is_regular_file(p, ec)) return false;
    // A bare name with no parent path passes the path check.
    if ((Options & ofPathMustExist) && p.has_parent_path() && !std::filesystem::is_directory(p.parent_path(), ec))
      return false;
  }
  FFiles->Clear();
  for (const std::string& f : files) FFiles->Add(f);
  FileName = files.front();
  return true;
}

}  // namespace vcl

namespace vcl {

// ---- TUpDown --------------------------------------------------------------------------------

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 17, 25);
  SetTabStop(false);
  // Each press is one step of its own; a double click is two.
  ControlStyle = ControlStyle & ~(csClickEvents | csDoubleClicks);
}

void TUpDown::SetMin(int V) {
  // A Min above Max pulls Max up with it (SetMax does the reverse), and the position is then
  // clamped again into the new range.
  FMin = V;
  if (FMax < FMin) FMax = FMin;
  SetPosition(FPosition);
}

void TUpDown::SetMax(int V) {
  FMax = V;
  if (FMin > FMax) FMin = FMax;
  SetPosition(FPosition);
}

void TUpDown::SetPosition(int V) {
  const int p = std::clamp(V, FMin, FMax);
  // Repaints only when the clamped value actually changes; no change event is raised here.
  if (p == FPosition) return;
  FPosition = p;
  Invalidate();
}

void TUpDown::SetOrientation(TUDOrientation V) {
  if (V == FOrientation) return;
  FOrientation = V;
  Invalidate();
}

void TUpDown::Step(TUDBtnType Button) {
  // Works in long long so Position plus Increment cannot overflow int. Example: with Min 0, Max
  // 10, Increment 3 and Position 9, p = 12 becomes 0 with Wrap and 10 without. Wrap jumps to the
  // opposite end rather than carrying the remainder.
  const long long step = Button == TUDBtnType::btNext ? Increment : -static_cast<long long>(Increment);
  long long p = static_cast<long long>(FPosition) + step;
  if (p > FMax) p = Wrap ? FMin : FMax;
  if (p < FMin) p = Wrap ? FMax : FMin;
  SetPosition(static_cast<int>(p));
  // OnClick fires on every step, even one held at a bound that leaves the position unchanged.
  if (OnClick) OnClick(this, Button);
}

TRect TUpDown::ButtonRect(TUDBtnType Button) const {
  const int w = ClientWidth(), h = ClientHeight();
  // Vertically, btNext is the top half; horizontally it is the right half. With an odd height of
  // 25, the top half is rows 0 to 12 and the bottom half rows 12 to 25.
  if (FOrientation == TUDOrientation::udVertical)
    return Button == TUDBtnType::btNext ? TRect{0, 0, w, h / 2} : TRect{0, h / 2, w, h};
  return Button == TUDBtnType::btNext ? TRect{w / 2, 0, w, h} : TRect{0, 0, w / 2, h};
}

TUDBtnType TUpDown::ButtonAt(int X, int Y) const {
  // Every point outside the btNext half counts as btPrev, including points outside the control.
  return PtInRect(ButtonRect(TUDBtnType::btNext), {X, Y}) ? TUDBtnType::btNext : TUDBtnType::btPrev;
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft || !IsEnabledChain()) return;
  FPressed = true;
  FInside = true;
  FPressedButton = ButtonAt(X, Y);
  Invalidate();
  // The timer is created once and owned by the control. Each time it fires it sets the interval to
  // 100, which is a no-op after the first repeat.
  if (!FTimer) {
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) {
      FTimer->SetInterval(100);
      if (FPressed && FInside) Step(FPressedButton);
    };
  }
  // Disabling before setting 400 makes the re-enable start a fresh countdown, so the first repeat
  // comes 400 after the press and later ones every 100. The first step happens at once, below.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(400);
  FTimer->SetEnabled(true);
  Step(FPressedButton);
}

void TUpDown::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FPressed) return;
  // Only the pressed button counts as inside; leaving it stops the repeats and the pushed look
  // while the timer keeps running, and coming back resumes both.
  const bool inside = PtInRect(ButtonRect(FPressedButton), {X, Y});
  if (inside != FInside) {
    FInside = inside;
    Invalidate();
  }
}

void TUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  // Releasing stops the repeats; the release itself does not step.
  if (FTimer) FTimer->SetEnabled(false);
  if (FPressed) {
    FPressed = false;
    Invalidate();
  }
}

void TUpDown::Paint() {
  HDC dc = Canvas().Handle();
  const bool vertical = FOrientation == TUDOrientation::udVertical;
  // The buttons look inactive when the control or any parent is disabled.
  const uint32_t inactive = IsEnabledChain() ? 0u : uint32_t{DFCS_INACTIVE};
  for (TUDBtnType b : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
    TRect r = ButtonRect(b);
    // A button looks pushed only while it was pressed and the pointer is still over it.
    const bool pushed = FPressed && FInside && FPressedButton == b;
    const uint32_t kind = vertical ? (b == TUDBtnType::btNext ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                   : (b == TUDBtnType::btNext ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
    dc->DrawFrameControl(r, DFC_SCROLL, kind | inactive | (pushed ? uint32_t{DFCS_PUSHED} : 0u));
  }
}

}  // namespace vcl
