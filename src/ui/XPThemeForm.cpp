/*
 * Skins a dialog's frame. The constructor swaps the dialog's window procedure for WndProc and
 * keeps the old one in FKeptProc, which receives the messages passed on and is put back by the
 * destructor. WndProc shrinks the client area by the theme frame, answers hit tests for the icon,
 * buttons and caption band, and paints the caption through an off-screen bitmap blended onto the
 * window. Metric 0 serves as the frame width, 1 as the caption height and 2 as the caption text
 * height, and all rectangles are in window coordinates. A caption button goes from hot on move, to
 * pressed and captured on button down, to a system command on release.
 */
#include "XPThemeForm.h"

#include <algorithm>

using namespace vcl;

namespace ui {

TThemeForm::TThemeForm(TCustomForm* Dialog, TFormThemeData* ThemeData)
    : TComponent(Dialog), FDialog(Dialog), FThemeData(ThemeData) {
  const TRect client = Dialog->ClientRect();
  FKeptProc = Dialog->WindowProc;
  // The lambda holds this, so it is valid only while this object lives; the destructor restores
  // FKeptProc.
  Dialog->WindowProc = [this](TMessage& M) { WndProc(M); };
  Dialog->OwnFrame = true;
  FWindowWidth = Dialog->Width();
  FWindowHeight = Dialog->Height();
  FActiveLook = Dialog->Active();
  // The frame is made again with the theme in place; the client area keeps its size.
  Dialog->FrameChanged();
  Dialog->SetClientSize(client.Width(), client.Height());
  Dialog->SetColor(FThemeData->GetBackgroundColor());
  SetRegion(Dialog->Width(), Dialog->Height());
}

TThemeForm::~TThemeForm() {
  // The dialog gets its own window procedure and frame back.
  FDialog->WindowProc = FKeptProc;
  FDialog->OwnFrame = false;
  FDialog->SetWindowRgn(nullptr, false);
  if (!FDialog->IsDestroying()) FDialog->FrameChanged();
}

bool TThemeForm::ShowsClose() const { return FDialog->BorderIcons() & biSystemMenu; }

// Help needs both the system menu and help icons. Even then it shows only when neither the
// minimize nor the maximize icon is set, or when the border style is bsDialog.
bool TThemeForm::ShowsHelp() const {
  const TBorderIcons i = FDialog->BorderIcons();
  return (i & biSystemMenu) && (i & biHelp) &&
         (!(i & (biMinimize | biMaximize)) || FDialog->BorderStyle() == TFormBorderStyle::bsDialog);
}

// Minimize and maximize need a single or sizeable border, the system menu and at least one of the
// two icons. Both buttons then show, and ButtonState greys out whichever icon is absent.
static bool MinMaxStyle(const TCustomForm* D) {
  const TBorderIcons i = D->BorderIcons();
  const TFormBorderStyle s = D->BorderStyle();
  return (s == TFormBorderStyle::bsSingle || s == TFormBorderStyle::bsSizeable) && (i & biSystemMenu) &&
         (i & (biMinimize | biMaximize));
}

bool TThemeForm::ShowsMaximize() const { return MinMaxStyle(FDialog) && FDialog->WindowState != TWindowState::wsMaximized; }
bool TThemeForm::ShowsRestore() const { return MinMaxStyle(FDialog) && FDialog->WindowState == TWindowState::wsMaximized; }
bool TThemeForm::ShowsMinimize() const { return MinMaxStyle(FDialog); }
bool TThemeForm::ShowsIcon() const {
  return (FDialog->BorderIcons() & biSystemMenu) && FDialog->BorderStyle() != TFormBorderStyle::bsDialog;
}

TRect TThemeForm::ButtonRect(int Button) const {
  // Buttons are squares of side S = CH - 9, 6 px from the top and right and 2 px apart. Example: W
  // = 400 and CH = 30 give S = 21, with close at 373, maximize at 350 and minimize at 327.
  const int W = FDialog->Width(), CH = Metric(1), S = CH - 6 - 3, top = 6;
  int left = 0;
  switch (Button) {
    case tbClose: left = W - 6 - S; break;
    case tbMaximize: left = W - 6 - 2 * S - 2; break;
    case tbMinimize: left = W - 6 - 3 * S - 2 * 2; break;
    case tbHelp:
      // Help starts at the maximize slot and moves one slot (S + 2) left for each of
      // maximize/restore and minimize that shows. With both showing, W = 400 and S = 21 put it at
      // 304.
      left = W - 6 - 2 * S - 2;
      if (ShowsMaximize() || ShowsRestore()) left -= S + 2;
      if (ShowsMinimize()) left -= S + 2;
      break;
    default: return {0, 0, 0, 0};
  }
  return Bounds(left, top, S, S);
}

TRect TThemeForm::IconRect() const {
  const int B = Metric(0), CH = Metric(1);
  return Bounds(B + 2, (B + CH - 16) / 2, 16, 16);
}

TRect TThemeForm::CaptionTextRect() const {
  const int B = Metric(0), CH = Metric(1), th = Metric(2), W = FDialog->Width();
  // Centres the text between the frame edge and the caption bottom. Example: B = 4, CH = 30 and th
  // = 14 give a top of 10, leaving 6 px above and below the 14 px line.
  const int top = B + (CH - th - B) / 2;
  if (ShowsIcon()) {
    // The text ends 4 px before the leftmost of help, minimize and close. With no icon it spans 8
    // to W - 8, whatever buttons show.
    int right = ShowsHelp() ? ButtonRect(tbHelp).Left : ShowsMinimize() ? ButtonRect(tbMinimize).Left
                                                                          : ButtonRect(tbClose).Left;
    return {IconRect().Right + 4, top, right - 4, top + th};
  }
  return {8, top, W - 8, top + th};
}

TRect TThemeForm::CaptionBand() const { return {0, 0, FDialog->Width(), Metric(1)}; }

int TThemeForm::ButtonState(int Button) const {
  const TBorderIcons i = FDialog->BorderIcons();
  // Disabled is tested first, so a minimize or maximize without its icon stays disabled even when
  // hot or pressed; pressed outranks hot.
  if (Button == tbMinimize && !(i & biMinimize)) return tsDisabled;
  if (Button == tbMaximize && !(i & biMaximize)) return tsDisabled;
  if (Button == FDownButton) return tsPressed;
  if (Button == FHotButton) return tsHot;
  return tsNormal;
}

int TThemeForm::ButtonAt(TPoint P) const {
  const TPoint w{P.X - FDialog->Left(), P.Y - FDialog->Top()};
  if (ShowsHelp() && ButtonRect(tbHelp).Contains(w)) return tbHelp;
  if ((ShowsMaximize() || ShowsRestore()) && ButtonRect(tbMaximize).Contains(w)) return tbMaximize;
  if (ShowsMinimize() && ButtonRect(tbMinimize).Contains(w)) return tbMinimize;
  if (ShowsClose() && ButtonRect(tbClose).Contains(w)) return tbClose;
  return tbNone;
}

void TThemeForm::SetRegion(int Width, int Height) { FDialog->SetWindowRgn(FThemeData->CreateRegion(Width, Height), false); }

void TThemeForm::SetHot(int V) {
  if (V == FHotButton) return;
  FHotButton = V;
  FDialog->Invalidate();
}

void TThemeForm::SetDown(int V) {
  if (V == FDownButton) return;
  FDownButton = V;
  FDialog->Invalidate();
}

void TThemeForm::PaintNonClient(HDC DC, bool Active) {
  const int W = FDialog->Width(), H = FDialog->Height(), B = Metric(0), CH = Metric(1);
  if (W <= 0 || H <= 0) return;
  // The caption goes through a bitmap of its own, then onto the window at (0, 0).
  TDC cap(W, std::max(1, CH), 0);
  FThemeData->DrawCaptionBar({0, 0, W, CH}, &cap, Active);
  if (ShowsIcon()) FThemeData->DrawIcon(IconRect(), &cap, Active, nullptr);
  if (ShowsClose()) FThemeData->DrawCloseButton(ButtonRect(tbClose), &cap, Active, ButtonState(tbClose));
  if (ShowsMaximize()) FThemeData->DrawMaximizeButton(ButtonRect(tbMaximize), &cap, Active, ButtonState(tbMaximize));
  if (ShowsRestore()) FThemeData->DrawRestoreButton(ButtonRect(tbMaximize), &cap, Active, ButtonState(tbMaximize));
  if (ShowsMinimize()) FThemeData->DrawMinimizeButton(ButtonRect(tbMinimize), &cap, Active, ButtonState(tbMinimize));
  if (ShowsHelp()) FThemeData->DrawHelpButton(ButtonRect(tbHelp), &cap, Active, ButtonState(tbHelp));
  FThemeData->DrawCaptionText(CaptionTextRect(), &cap, Active, FDialog->Caption());
  BLENDFUNCTION bf;
  bf.SourceConstantAlpha = 255;
  bf.AlphaFormat = AC_SRC_ALPHA;
  DC->AlphaBlend(0, 0, W, CH, &cap, 0, 0, W, CH, bf);
  FThemeData->DrawFrameLeft({0, CH, B, H - B}, DC, Active);
  FThemeData->DrawFrameBottom({0, H - B, W, H}, DC, Active);
  FThemeData->DrawFrameRight({W - B, CH, W, H - B}, DC, Active);
  // The border band inside the frame, in the dialog's brush; the client area is left out.
  if (const int bw = FDialog->BorderWidth(); bw > 0) {
    const TRect in{B, CH, W - B, H - B};
    const TColor c = FDialog->Color();
    DC->FillRect({in.Left, in.Top, in.Right, std::min(in.Bottom, in.Top + bw)}, c);
    DC->FillRect({in.Left, std::max(in.Top, in.Bottom - bw), in.Right, in.Bottom}, c);
    DC->FillRect({in.Left, in.Top, std::min(in.Right, in.Left + bw), in.Bottom}, c);
    DC->FillRect({std::max(in.Left, in.Right - bw), in.Top, in.Right, in.Bottom}, c);
  }
}

void TThemeForm::WndProc(TMessage& M) {
  const int B = Metric(0), CH = Metric(1);
  switch (M.Msg) {
    // The kept procedure is not called, so the proposed rectangle is shrunk only by this frame and
    // the dialog's border width. A size change seen while FSizing is false marks the region
    // outdated for the next WM_NCPAINT.
    case WM_NCCALCSIZE: {
      auto* p = reinterpret_cast<TNCCalcSizeParams*>(M.LParam);
      TRect& r = p->Rects[0];
      if (!FSizing && (r.Width() != FWindowWidth || r.Height() != FWindowHeight)) FRegionOutdated = true;
      FWindowWidth = r.Width();
      FWindowHeight = r.Height();
      r.Left += B;
      r.Right -= B;
      r.Bottom -= B;
      r.Top += CH;
      // The dialog's border band lies inside the frame, outside the client area.
      const int bw = FDialog->BorderWidth();
      r.Left += bw;
      r.Top += bw;
      r.Right -= bw;
      r.Bottom -= bw;
      return;
    }
    case WM_NCPAINT:
      if (FRegionOutdated) {
        FRegionOutdated = false;
        SetRegion(FWindowWidth, FWindowHeight);
      }
      if (M.WParam) PaintNonClient(reinterpret_cast<HDC>(M.WParam), FActiveLook);
      return;
    case WM_NCACTIVATE:
      FActiveLook = M.WParam != 0;
      FDialog->Invalidate();
      M.Result = 1;
      return;
    case WM_CREATE:
      FKeptProc(M);
      SetRegion(FDialog->Width(), FDialog->Height());
      return;
    case WM_WINDOWPOSCHANGING: {
      FKeptProc(M);
      auto* wp = reinterpret_cast<TWindowPos*>(M.LParam);
      // Only growth with neither side shrinking gets the new region before the move; for example,
      // 300x200 to 320x200 qualifies, while 320x180 does not. FSizing stops WM_NCCALCSIZE from
      // marking this region outdated, and it is reset before an exception is rethrown.
      if (!(wp->Flags & SWP_NOSIZE) && wp->Cx >= FWindowWidth && wp->Cy >= FWindowHeight &&
          !(wp->Cx == FWindowWidth && wp->Cy == FWindowHeight)) {
        FSizing = true;
        try {
          FRegionOutdated = false;
          FWindowWidth = wp->Cx;
          FWindowHeight = wp->Cy;
          SetRegion(wp->Cx, wp->Cy);
        } catch (...) {
          FSizing = false;
          throw;
        }
        FSizing = false;
      }
      return;
    }
    case WM_GETMINMAXINFO:
      FKeptProc(M);
      reinterpret_cast<TMinMaxInfo*>(M.LParam)->MinTrackSize.Y = CH + B;
      return;
    case WM_NCHITTEST: {
      const TPoint p = LParamToPoint(M.LParam);
      const TPoint w{p.X - FDialog->Left(), p.Y - FDialog->Top()};
      // The icon and buttons answer first. Elsewhere the kept result stands, except that inside
      // the caption band anything other than a left, right or top resize edge becomes HTCAPTION.
      if (ShowsIcon() && IconRect().Contains(w)) { M.Result = HTSYSMENU; return; }
      switch (ButtonAt(p)) {
        case tbHelp: M.Result = HTHELP; return;
        case tbMaximize: M.Result = HTMAXBUTTON; return;
        case tbMinimize: M.Result = HTMINBUTTON; return;
        case tbClose: M.Result = HTCLOSE; return;
      }
      FKeptProc(M);
      if (CaptionBand().Contains(w) && M.Result != HTLEFT && M.Result != HTRIGHT && M.Result != HTTOP &&
          M.Result != HTTOPLEFT && M.Result != HTTOPRIGHT)
        M.Result = HTCAPTION;
      return;
    }
    case WM_NCMOUSEMOVE:
      SetHot(ButtonAt(LParamToPoint(M.LParam)));
      FKeptProc(M);
      return;
    case WM_NCMOUSELEAVE:
      SetHot(tbNone);
      FKeptProc(M);
      return;
    case WM_NCLBUTTONDOWN: {
      const int b = ButtonAt(LParamToPoint(M.LParam));
      SetDown(b);
      // A press on a button captures the mouse for the dialog and is not passed on, so later moves
      // and the release arrive as client messages.
      if (b != tbNone) {
        Application().SetCaptureControl(FDialog);
        FCapturedButton = b;
        return;
      }
      FKeptProc(M);
      return;
    }
    case WM_MOUSEMOVE:
      if (FCapturedButton != tbNone) {
        // Client coordinates are turned back into screen ones for ButtonAt. Over the captured
        // button it shows pressed, over no button it is released, and over another button the
        // state is left as it is.
        const int b = ButtonAt(FDialog->ClientToScreen(LParamToPoint(M.LParam)));
        if (b == FCapturedButton || b == tbNone) SetDown(b);
        return;
      }
      break;
    case WM_LBUTTONUP:
      if (FCapturedButton != tbNone) {
        const int captured = FCapturedButton;
        // A command is chosen only if the button is still pressed, so releasing elsewhere cancels.
        // A disabled minimize or maximize sends nothing, and the maximize slot sends maximize or
        // restore according to the window state.
        const bool still = captured == FDownButton;
        intptr_t command = 0;
        if (still) {
          switch (captured) {
            case tbHelp: command = SC_CONTEXTHELP; break;
            case tbMinimize: if (ButtonState(tbMinimize) != tsDisabled) command = SC_MINIMIZE; break;
            case tbMaximize:
              if (ButtonState(tbMaximize) != tsDisabled) command = ShowsMaximize() ? SC_MAXIMIZE : SC_RESTORE;
              break;
            case tbClose: command = SC_CLOSE; break;
          }
        }
        Application().SetCaptureControl(nullptr);
        FCapturedButton = tbNone;
        SetDown(tbNone);
        if (command) FDialog->Perform(WM_SYSCOMMAND, command, M.LParam);
        return;
      }
      break;
    case WM_CAPTURECHANGED:
      SetDown(tbNone);
      FCapturedButton = tbNone;
      break;
  }
  FKeptProc(M);
}

}  // namespace ui
