/*
 * A two-button up-down control that raises OnUpClick for the first half and OnDownClick for the
 * second, repeating while the left button is held: WndProc tracks the press and the pointer,
 * UpdateHalves turns them into hot and pressed flags, and Paint draws both halves through
 * DrawButton in a flat, classic or skinned look. Every instance shares one set of images, loaded
 * on first construction.
 */
#include "XPExtCtrls.h"

namespace ui {

using namespace vcl;

namespace {
// Faces and arrows by kind and half: vertical first, vertical second, horizontal first,
// horizontal second. Shared by every up-down from the first one made until the module unloads.
struct UpDownImages {
  std::unique_ptr<TAlphaImage> Faces[4], Glyphs[4];
  std::unique_ptr<TBitmap> StdArrows;
};
UpDownImages& Images() {
  static UpDownImages i;
  return i;
}
// StdArrows is set last and marks the set as loaded; building into a local and moving it in means
// a throw partway leaves Images() empty, so the next constructor tries again.
void LoadSharedImages() {
  UpDownImages& i = Images();
  if (i.StdArrows) return;
  UpDownImages n;
  const char* names[] = {"UP", "DOWN", "LEFT", "RIGHT"};
  for (int k = 0; k < 4; ++k) {
    n.Faces[k] = std::make_unique<TAlphaImage>(std::string("XPSPINBTN") + names[k]);
    n.Glyphs[k] = std::make_unique<TAlphaImage>(std::string("XPSPINGLYPH") + names[k]);
  }
  n.StdArrows = LoadSkinBitmap("STDARROWS");
  i = std::move(n);
}
}  // namespace

TXPUpDown::TXPUpDown(TComponent* AOwner) : TXPCustomControl(AOwner) {
  // Loaded before anything can paint, so DrawButton can use the images without checks.
  LoadSharedImages();
  DoubleBuffered = true;
  SetTabStop(false);
  ResetSize();
}

// Horizontal gets 32×16 and vertical 16×32, so changing Flat or Kind discards any custom size.
void TXPUpDown::ResetSize() {
  if (FKind == udkHorizontal) SetBounds(Left(), Top(), 32, 16);
  else SetBounds(Left(), Top(), 16, 32);
}

void TXPUpDown::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  ResetSize();
  Invalidate();
}

void TXPUpDown::SetKind(TUpDownKind V) {
  if (V == FKind) return;
  FKind = V;
  ResetSize();
  Invalidate();
}

void TXPUpDown::Click() {
  TXPCustomControl::Click();
  if (FFirstHalf) DoUpClick();
  else DoDownClick();
}

// A half is hot only while the pointer is inside the control and over it, and pressed only while
// also held; repaints only when a flag changes.
void TXPUpDown::UpdateHalves(TPoint P) {
  TXPUpDownGeometry g = Geometry();
  bool fh = FMouseInside && g.InFirstHalf(P), sh = FMouseInside && g.InSecondHalf(P);
  bool fp = fh && FButtonDown, sp = sh && FButtonDown;
  if (fh != FFirstHot || fp != FFirstPressed || sh != FSecondHot || sp != FSecondPressed) Invalidate();
  FFirstHot = fh;
  FFirstPressed = fp;
  FSecondHot = sh;
  FSecondPressed = sp;
}

void TXPUpDown::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN: {
      FButtonDown = true;
      FMouseInside = true;
      TXPCustomControl::WndProc(M);
      TPoint p = LParamToPoint(M.LParam);
      UpdateHalves(p);
      // The timer is made on the first press and owned by this control; its first tick switches it
      // to 100 ms repeats.
      if (!FTimer) {
        FTimer = new TTimer(this);
        FTimer->SetEnabled(false);
        FTimer->OnTimer = [this](TObject*) {
          FTimer->SetInterval(100);
          if (FFirstHalf) DoUpClick();
          else DoDownClick();
        };
      }
      // Disabling before setting the interval restarts the countdown, so each press waits 500 ms
      // before the first repeat; the press itself raises no event.
      FTimer->SetEnabled(false);
      FTimer->SetInterval(500);
      FTimer->SetEnabled(true);
      FFirstHalf = Geometry().InFirstHalf(p);
      return;
    }
    case WM_MOUSEMOVE: {
      TPoint p = LParamToPoint(M.LParam);
      if (FButtonDown && FTimer) {
        TXPUpDownGeometry g = Geometry();
        // While held, repeating runs only while the pointer is over the half where the press
        // began.
        FTimer->SetEnabled(FFirstHalf ? g.InFirstHalf(p) : g.InSecondHalf(p));
      }
      TXPCustomControl::WndProc(M);
      UpdateHalves(p);
      return;
    }
    case WM_LBUTTONUP: {
      if (FTimer) FTimer->SetEnabled(false);
      FButtonDown = false;
      TPoint p = LParamToPoint(M.LParam);
      // Taken from the release point before the base handling, so a Click raised there goes to the
      // half under the pointer.
      FFirstHalf = Geometry().InFirstHalf(p);
      TXPCustomControl::WndProc(M);
      UpdateHalves(p);
      return;
    }
    case WM_LBUTTONDBLCLK:
      // Replayed as a release and a new press so a double click restarts the repeat like a second
      // press; the base still gets the double click.
      Perform(WM_LBUTTONUP, M.WParam, M.LParam);
      Perform(WM_LBUTTONDOWN, M.WParam, M.LParam);
      break;
    case CM_MOUSEENTER:
      FMouseInside = true;
      TXPCustomControl::WndProc(M);
      return;
    case CM_MOUSELEAVE:
      FMouseInside = false;
      TXPCustomControl::WndProc(M);
      // An off-control point with FMouseInside false clears all four flags.
      UpdateHalves({-1, -1});
      return;
    case CM_ENABLEDCHANGED:
      TXPCustomControl::WndProc(M);
      Invalidate();
      return;
  }
  TXPCustomControl::WndProc(M);
}

void TXPUpDown::DrawButton(const TRect& Rect, bool Pressed, bool First, bool Hot) {
  HDC dc = Canvas().Handle();
  const bool enabled = IsEnabledChain();
  const bool vertical = FKind == udkVertical;
  if (FFlat) {
    TColor fill = !enabled ? XPColorBtnHighlight : Pressed ? TColor(0x00B59285) : Hot ? TColor(0x00D2BDB6) : clBtnFace;
    dc->FillRect(Rect, fill);
    if (enabled && (Pressed || Hot)) dc->FrameRect(Rect, TColor(0x006A240A));
    TColor arrow = !enabled ? XPColorBtnShadow : Pressed ? clWindow : clWindowText;
    if (!vertical) {
      // The arrow is a base column at x0 with its middle pixel left out, then columns of 5, 3 and
      // 1 pixels. For a 16-wide first half, x0 = 6 + 3 = 9 and the columns go 8, 7, 6, so the tip
      // points left. For the second half, x0 = 6 and the tip is at 9, pointing right.
      int x0 = (Rect.Left + Rect.Right - 4) / 2 + (First ? 3 : 0);
      int y0 = (Rect.Top + Rect.Bottom - 7) / 2;
      dc->FillRect({x0, y0, x0 + 1, y0 + 3}, arrow);
      dc->FillRect({x0, y0 + 4, x0 + 1, y0 + 7}, arrow);
      for (int i = 1; i <= 3; ++i) {
        int x = First ? x0 - i : x0 + i;
        dc->FillRect({x, y0 + i, x + 1, y0 + 7 - i}, arrow);
      }
    } else {
      // Same shape turned: the first half's tip points up, the second half's points down.
      int y0 = (Rect.Top + Rect.Bottom - 4) / 2 + (First ? 3 : 0);
      int x0 = (Rect.Left + Rect.Right - 7) / 2;
      dc->FillRect({x0, y0, x0 + 3, y0 + 1}, arrow);
      dc->FillRect({x0 + 4, y0, x0 + 7, y0 + 1}, arrow);
      for (int i = 1; i <= 3; ++i) {
        int y = First ? y0 - i : y0 + i;
        dc->FillRect({x0 + i, y, x0 + 7 - i, y + 1}, arrow);
      }
    }
    return;
  }
  const int state = !enabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
  UpDownImages& images = Images();
  if (GetXPLookMode() == 0) {
    TRect r = Rect;
    uint32_t f = DFCS_BUTTONPUSH;
    if (Hot) f |= DFCS_HOT;
    if (Pressed) f |= DFCS_PUSHED;
    if (!enabled) f |= DFCS_INACTIVE;
    dc->DrawFrameControl(r, DFC_BUTTON, f);
    // Rows of the arrow strip: vertical second, vertical first, horizontal second, horizontal first.
    const int row = (vertical ? 0 : 2) + (First ? 1 : 0), column = enabled ? 0 : 1, p = Pressed ? 1 : 0;
    // The arrow is an 8×8 cell, with 0xFF00FF as the transparent key, shifted one pixel right and
    // down while pressed.
    dc->TransparentBlt((Rect.Left + Rect.Right - 8) / 2 + p, (Rect.Top + Rect.Bottom - 8) / 2 + p, 8, 8,
                       images.StdArrows->DC(), column * 8, row * 8, 8, 8, 0xFF00FF);
    return;
  }
  // Index in Faces order, which differs from the strip rows above: here the first half adds 0, not
  // 1.
  const int k = (vertical ? 0 : 2) + (First ? 0 : 1);
  // Each state is a 16-pixel band of the face image (normal 0, hot 1, pressed 2, disabled 3),
  // stretched by its nine-grid margins.
  DrawNineGrid(Rect, {4, 4, 11, 12}, {0, state * 16, 15, (state + 1) * 16}, dc, images.Faces[k]->Handle(), true);
  const int gw = vertical ? 7 : 6, gh = vertical ? 6 : 7;
  // Glyph bands are gh high, so a disabled vertical glyph is read from y = 18.
  AlphaBlt(dc, (Rect.Left + Rect.Right - gw) / 2, (Rect.Top + Rect.Bottom - gh) / 2, gw, gh, images.Glyphs[k]->Handle(), 0,
           state * gh, SRCCOPY);
}

void TXPUpDown::Paint() {
  // The parent color goes down first so whatever the faces leave uncovered matches the parent.
  Canvas().Handle()->FillRect(ClientRect(), GetParentColor(this));
  TXPUpDownGeometry g = Geometry();
  DrawButton(g.FirstHalf(), FFirstPressed, true, FFirstHot);
  DrawButton(g.SecondHalf(), FSecondPressed, false, FSecondHot);
}

}  // namespace ui
