#include "XPScrolls.h"

namespace ui {

using namespace vcl;

TCustomXPScrollBar::TCustomXPScrollBar(TComponent* AOwner) : TXPCustomControl(AOwner) {
  DoubleBuffered = true;
  SetParentColor(false);
  M.ArrowSize = XPScrollBarSize;
  SetBounds(Left(), Top(), 121, XPScrollBarSize);
  SetTabStop(true);
  ControlStyle |= csOpaque | csDisplayDragImage;
  ControlStyle &= ~csSetCaption;
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { Scroll(FRepeatCode); };
}

TCustomXPScrollBar::~TCustomXPScrollBar() = default;

void TCustomXPScrollBar::SetKind(TScrollBarKind V) {
  if (V == M.Kind) return;
  M.Kind = V;
  if (!IsLoading()) SetBounds(Left(), Top(), Width(), Height());
}

void TCustomXPScrollBar::RecalcArrow() {
  M.SetClientSize(ClientWidth(), ClientHeight());
  Invalidate();
}

void TCustomXPScrollBar::SetBounds(int L, int T, int W, int H) {
  TXPCustomControl::SetBounds(L, T, W, H);
  RecalcArrow();
}

void TCustomXPScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TCustomXPScrollBar::SetParams(int APosition, int AMin, int AMax) {
  if (!M.SetParams(APosition, AMin, AMax)) return;
  Change();
  Invalidate();
}

void TCustomXPScrollBar::SetPosition(int Value) {
  if (Value == M.Position) return;
  SetParams(Value, M.Min, M.Max);
}

void TCustomXPScrollBar::SetPageSize(int Value) {
  if (M.SetPageSize(Value)) Invalidate();
}

void TCustomXPScrollBar::Scroll(TScrollCode Code) {
  FTimer->SetInterval(30);
  int v = M.ScrollTarget(Code);
  DoScroll(Code, v);
  SetPosition(v);
}

void TCustomXPScrollBar::UpdateHotPart(TPoint P) {
  int hot = M.PartAt(P);
  if (hot != FHotPart) {
    FHotPart = hot;
    Invalidate();
  }
  if (FPressedPart == spThumb) return;
  bool run = FPressedPart != 0 && M.PartRect(FPressedPart).Contains(P);
  FTimer->SetEnabled(run);
  if (run) {
    Scroll(FRepeatCode);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(200);
    FTimer->SetEnabled(true);
  }
}

void TCustomXPScrollBar::WndProc(TMessage& Msg) {
  switch (Msg.Msg) {
    case WM_GETDLGCODE:
      Msg.Result = DLGC_WANTARROWS;
      return;
    case WM_KEYDOWN: {
      TScrollCode code;
      switch (Msg.WParam) {
        case VK_PRIOR: code = scPageUp; break;
        case VK_NEXT: code = scPageDown; break;
        case VK_END: code = scBottom; break;
        case VK_HOME: code = scTop; break;
        case VK_LEFT: case VK_UP: code = scLineUp; break;
        case VK_RIGHT: case VK_DOWN: code = scLineDown; break;
        default: TXPCustomControl::WndProc(Msg); return;
      }
      Scroll(code);
      return;
    }
    case WM_KEYUP: {
      intptr_t key = Msg.WParam;
      TXPCustomControl::WndProc(Msg);
      if (key >= VK_PRIOR && key <= VK_DOWN) Scroll(scEndScroll);
      return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TXPCustomControl::WndProc(Msg);
      UpdateHotPart(ScreenToClient(Application().CursorPos()));
      return;
    case WM_LBUTTONDOWN: {
      TXPCustomControl::WndProc(Msg);
      if (FEmbedded && Owner() && dynamic_cast<TWinControl*>(Owner())) {
        auto* o = static_cast<TWinControl*>(Owner());
        if (o->CanFocus() && !o->Focused()) o->SetFocus();
      } else if (CanFocus() && !Focused()) {
        SetFocus();
      }
      SetMouseCapture(true);
      TPoint p = LParamToPoint(Msg.LParam);
      struct { int part; TScrollCode code; } order[] = {
          {spFirstArrow, scLineUp}, {spSecondArrow, scLineDown}, {spTrackBefore, scPageUp}, {spTrackAfter, scPageDown}};
      FPressedPart = 0;
      for (auto& o : order)
        if (M.PartRect(o.part).Contains(p)) {
          FPressedPart = o.part;
          FRepeatCode = o.code;
          break;
        }
      if (FPressedPart == 0 && M.PartRect(spThumb).Contains(p)) {
        FPressedPart = spThumb;
        FGrab = M.GrabOffset(M.Along(p));
      }
      UpdateHotPart(p);
      return;
    }
    case WM_MOUSEMOVE: {
      TXPCustomControl::WndProc(Msg);
      TPoint p = LParamToPoint(Msg.LParam);
      UpdateHotPart(p);
      if (FPressedPart == spThumb) {
        int old = M.Position;
        M.ThumbRect();
        SetPosition(M.DragPosition(M.Along(p), FGrab));
        if (M.Position != old) Scroll(scTrack);
      }
      return;
    }
    case WM_LBUTTONUP: {
      SetMouseCapture(false);
      if (FPressedPart == spThumb) Scroll(scPosition);
      FPressedPart = 0;
      UpdateHotPart(LParamToPoint(Msg.LParam));
      FTimer->SetEnabled(false);
      Scroll(scEndScroll);
      TXPCustomControl::WndProc(Msg);
      return;
    }
    case WM_LBUTTONDBLCLK:
      Perform(WM_LBUTTONUP, Msg.WParam, Msg.LParam);
      Perform(WM_LBUTTONDOWN, Msg.WParam, Msg.LParam);
      return;
    case CM_ENABLEDCHANGED:
      TXPCustomControl::WndProc(Msg);
      Invalidate();
      return;
  }
  TXPCustomControl::WndProc(Msg);
}

void TCustomXPScrollBar::DrawTrack(const TRect& R, int State) {
  HDC dc = Canvas().Handle();
  if (State == 2) dc->FillRect(R, clBlack);
  else dc->FillRect(R, GetXPLookMode() == 0 ? clScrollBar : XPColorBtnHighlight);
}

void TCustomXPScrollBar::DrawArrow(const TRect& Rect, int State, bool First, int) {
  TRect r = Rect;
  uint32_t f = M.Kind == sbVertical ? (First ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (First ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
  if (State == 1) f |= DFCS_HOT;
  if (State == 2) f |= DFCS_PUSHED;
  if (State == 3) f |= DFCS_INACTIVE;
  Canvas().Handle()->DrawFrameControl(r, DFC_SCROLL, f);
}

void TCustomXPScrollBar::DrawThumb(const TRect& Rect, int State) {
  if (State == 3) {
    DrawTrack(Rect, State);
    return;
  }
  TRect r = Rect;
  uint32_t f = DFCS_BUTTONPUSH;
  if (State == 1) f |= DFCS_HOT;
  if (State == 2) f |= DFCS_PUSHED;
  Canvas().Handle()->DrawFrameControl(r, DFC_BUTTON, f);
}

void TCustomXPScrollBar::Paint() {
  const bool enabled = IsEnabledChain();
  auto state = [&](int part) { return !enabled ? 3 : FPressedPart == part ? 2 : FHotPart == part ? 1 : 0; };
  DrawTrack(M.TrackBeforeRect(), state(spTrackBefore));
  DrawTrack(M.TrackAfterRect(), state(spTrackAfter));
  int ts = state(spThumb);
  if (ts == 2 && GetXPLookMode() == 0) ts = 1;
  DrawThumb(M.ThumbRect(), ts);
  const bool v = M.Kind == sbVertical;
  DrawArrow(M.FirstArrowRect(), state(spFirstArrow), true, v ? 0 : 8);
  DrawArrow(M.SecondArrowRect(), state(spSecondArrow), false, v ? 4 : 12);
}

}  // namespace ui
