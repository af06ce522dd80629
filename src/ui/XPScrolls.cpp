/*
 * A scroll bar control built on a TXPScrollModel. Window messages for keys, mouse presses, moves
 * and hover become scroll codes. Scroll asks the model for the target, lets DoScroll and OnScroll
 * adjust it, then SetPosition applies it and fires Change. While an arrow or track part stays
 * pressed under the pointer, a timer repeats FRepeatCode: the first repeat comes after 200 ms and
 * later ones every 30 ms. Look 0 draws with system frame controls and a pattern brush, while other
 * looks cut state cells from skin strips shared by all bars. Part states are 0 normal, 1 hot, 2
 * pressed and 3 disabled.
 */
#include "XPScrolls.h"

namespace ui {

using namespace vcl;

namespace {
struct FreeRegisteredSkin {
  // This deleter makes the unique_ptr release the pattern through FreeSkinImage.
  void operator()(TAlphaImage* Image) const { FreeSkinImage(Image); }
};
// Shared by every scroll bar from the first one made until the module unloads.
struct ScrollBarBitmaps {
  std::unique_ptr<TBitmap> Arrows, ArrowGlyphs, ShaftHorz, ShaftVert, ThumbHorz, ThumbVert, GripperHorz, GripperVert;
  std::unique_ptr<TAlphaImage, FreeRegisteredSkin> Pattern;
};
ScrollBarBitmaps& Bitmaps() {
  static ScrollBarBitmaps b;
  return b;
}
void LoadSharedBitmaps() {
  ScrollBarBitmaps& b = Bitmaps();
  // Pattern is created last and stored with the rest, so its presence marks a complete set.
  if (b.Pattern) return;
  // All or none: a failed load leaves nothing half made, and the next bar tries again.
  ScrollBarBitmaps n;
  n.Arrows = LoadSkinBitmap("SCROLLARROWS");
  n.ArrowGlyphs = LoadSkinBitmap("SCROLLARROWGLYPHS");
  n.ShaftHorz = LoadSkinBitmap("SCROLLSHAFTHORIZONTAL");
  n.ShaftVert = LoadSkinBitmap("SCROLLSHAFTVERTICAL");
  n.ThumbHorz = LoadSkinBitmap("SCROLLTHUMBHORIZONTAL");
  n.ThumbVert = LoadSkinBitmap("SCROLLTHUMBVERTICAL");
  n.GripperHorz = LoadSkinBitmap("SCROLLTHUMBGRIPPERHORIZONTAL");
  n.GripperVert = LoadSkinBitmap("SCROLLTHUMBGRIPPERVERTICAL");
  TAlphaImage* pattern = nullptr;
  CreateSkinImage(pattern, "STDSCROLLPATTERN");
  n.Pattern.reset(pattern);
  // A single move assignment replaces the whole shared set.
  b = std::move(n);
}

TRect Cell(const TBitmap& Strip, int CellHeight, int Index) {
  // The states are stacked vertically in the strip: CellHeight 17 and Index 2 select rows 34 to
  // 51.
  return {0, Index * CellHeight, Strip.Width(), (Index + 1) * CellHeight};
}

// A small glyph centred in Rect, leaving out the colour of the strip's top-left pixel.
void DrawCentredGlyph(HDC DC, const TRect& Rect, TBitmap& Strip, int Size, int Index) {
  TDC* src = Strip.DC();
  // The glyph is centred, so a 17-pixel rectangle and Size 9 start it at (17 - 9) / 2 = 4. The
  // source row is Index * Size.
  DrawTransparentBitmap(DC, (Rect.Left + Rect.Right - Size) / 2, (Rect.Top + Rect.Bottom - Size) / 2, Size, Size, src,
                        0, Index * Size, TColor(src->GetPixel(0, 0)));
}

// The pattern brush: the 8 x 8 image repeated from the control's origin.
void FillPattern(HDC DC, const TRect& R, const TDC* Pattern) {
  if (R.IsEmpty()) return;
  const int w = Pattern->Width(), h = Pattern->Height();
  const int s = DC->SaveDC();
  DC->IntersectClipRect(R);
  // Rounds down to a multiple of step, also for negatives: -3 with step 8 gives -8, and 13 gives
  // 8. This keeps the tiles on one grid whatever R is.
  auto down = [](int v, int step) { return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step; };
  for (int y = down(R.Top, h); y < R.Bottom; y += h)
    for (int x = down(R.Left, w); x < R.Right; x += w) DC->BitBlt(x, y, w, h, Pattern, 0, 0, SRCCOPY);
  DC->RestoreDC(s);
}
}  // namespace

TCustomXPScrollBar::TCustomXPScrollBar(TComponent* AOwner) : TXPCustomControl(AOwner) {
  LoadSharedBitmaps();
  DoubleBuffered = true;
  SetParentColor(false);
  M.ArrowSize = XPScrollBarSize;
  SetBounds(Left(), Top(), 121, XPScrollBarSize);
  SetTabStop(true);
  ControlStyle |= csOpaque | csDisplayDragImage;
  ControlStyle &= ~csSetCaption;
  // The timer belongs to this control and starts disabled. Each tick repeats the code chosen by
  // the last press.
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { Scroll(FRepeatCode); };
}

TCustomXPScrollBar::~TCustomXPScrollBar() = default;

void TCustomXPScrollBar::SetKind(TScrollBarKind V) {
  if (V == M.Kind) return;
  M.Kind = V;
  // Setting the same bounds again runs RecalcArrow, so the arrow size follows the new Kind.
  if (!IsLoading()) SetBounds(Left(), Top(), Width(), Height());
}

void TCustomXPScrollBar::SetEmbedded(bool V) {
  if (V == FEmbedded) return;
  FEmbedded = V;
  // The edge is the window's own: made anew with it or without it.
  RecreateWnd();
}

void TCustomXPScrollBar::CreateParams(TCreateParams& Params) {
  TXPCustomControl::CreateParams(Params);
  // Only the classic look, and only when the bar is not embedded, gets the static edge.
  if (GetXPLookMode() == 0 && !FEmbedded) Params.ExStyle |= WS_EX_STATICEDGE;
}

void TCustomXPScrollBar::CreateWnd() {
  TXPCustomControl::CreateWnd();
  // The arrow size needs the client size, which is known once the window exists.
  RecalcArrow();
}

void TCustomXPScrollBar::RequestAlign() {
  TXPCustomControl::RequestAlign();
  switch (Align()) {
    case TAlign::alTop:
    case TAlign::alBottom: SetKind(sbHorizontal); break;
    case TAlign::alLeft:
    case TAlign::alRight: SetKind(sbVertical); break;
    default: break;
  }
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
  // Changed runs before OnChange.
  Changed();
  if (OnChange) OnChange(this);
}

void TCustomXPScrollBar::SetParams(int APosition, int AMin, int AMax) {
  // The model answers false when nothing changed or AMax < AMin, and then no event fires.
  if (!M.SetParams(APosition, AMin, AMax)) return;
  Change();
  Invalidate();
}

void TCustomXPScrollBar::SetPosition(int Value) {
  if (Value == M.Position) return;
  SetParams(Value, M.Min, M.Max);
}

void TCustomXPScrollBar::SetPageSize(int Value) {
  // A page size change only repaints and fires no OnChange.
  if (M.SetPageSize(Value)) Invalidate();
}

void TCustomXPScrollBar::Scroll(TScrollCode Code) {
  // DoScroll may change v through its reference before it is applied. Codes without a case, such
  // as scTrack, scPosition and scEndScroll, keep the current position.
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
  // Dragging the thumb never runs the timer.
  if (FPressedPart == spThumb) return;
  // The repeat runs only while the pointer is over the pressed part. It steps once at once, then
  // restarts the timer at 200 ms, and the next Scroll sets 30 ms.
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
      // The bar asks the dialog to pass it arrow keys instead of using them to move the focus.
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
      // VK_PRIOR through VK_DOWN covers page, end, home and the four arrows. Their release ends
      // the scroll.
      if (key >= VK_PRIOR && key <= VK_DOWN) Scroll(scEndScroll);
      return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TXPCustomControl::WndProc(Msg);
      // Enter and leave carry no point, so the cursor position is read instead.
      UpdateHotPart(ScreenToClient(Application().CursorPos()));
      return;
    case WM_LBUTTONDOWN: {
      TXPCustomControl::WndProc(Msg);
      // An embedded bar gives the focus to its owner when the owner is a window control.
      if (FEmbedded && Owner() && dynamic_cast<TWinControl*>(Owner())) {
        auto* o = static_cast<TWinControl*>(Owner());
        if (o->CanFocus() && !o->Focused()) o->SetFocus();
      } else if (CanFocus() && !Focused()) {
        SetFocus();
      }
      // Capture keeps moves and the release arriving here when the pointer leaves the bar.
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
      // The thumb is tried only when no arrow or track half matched.
      if (FPressedPart == 0 && M.PartRect(spThumb).Contains(p)) {
        FPressedPart = spThumb;
        FGrab = M.GrabOffset(M.Along(p));
      }
      // For arrows and track halves this takes the first step and starts the timer.
      UpdateHotPart(p);
      return;
    }
    case WM_MOUSEMOVE: {
      TXPCustomControl::WndProc(Msg);
      TPoint p = LParamToPoint(Msg.LParam);
      UpdateHotPart(p);
      if (FPressedPart == spThumb) {
        int old = M.Position;
        // Refreshes ThumbSize, which DragPosition reads.
        M.ThumbRect();
        SetPosition(M.DragPosition(M.Along(p), FGrab));
        // scTrack goes out only when the drag actually moved the position.
        if (M.Position != old) Scroll(scTrack);
      }
      return;
    }
    case WM_LBUTTONUP: {
      SetMouseCapture(false);
      // The order is scPosition for a thumb release, then the timer stops, then scEndScroll, and
      // the base handler runs last.
      if (FPressedPart == spThumb) Scroll(scPosition);
      FPressedPart = 0;
      UpdateHotPart(LParamToPoint(Msg.LParam));
      FTimer->SetEnabled(false);
      Scroll(scEndScroll);
      TXPCustomControl::WndProc(Msg);
      return;
    }
    case WM_LBUTTONDBLCLK:
      // A double-click is replayed as a release and a press, so the second click acts like a
      // single one. The break still passes the message to the base.
      Perform(WM_LBUTTONUP, Msg.WParam, Msg.LParam);
      Perform(WM_LBUTTONDOWN, Msg.WParam, Msg.LParam);
      break;
    case CM_ENABLEDCHANGED:
      TXPCustomControl::WndProc(Msg);
      Invalidate();
      return;
  }
  TXPCustomControl::WndProc(Msg);
}

void TCustomXPScrollBar::DrawTrack(const TRect& R, int State) {
  HDC dc = Canvas().Handle();
  ScrollBarBitmaps& b = Bitmaps();
  if (GetXPLookMode() == 0) {
    // In the classic look a pressed track half is solid black, and other states use the pattern.
    if (State == 2) dc->FillRect(R, clBlack);
    else FillPattern(dc, R, b.Pattern->Handle());
    return;
  }
  const bool v = M.Kind == sbVertical;
  TBitmap& shaft = v ? *b.ShaftVert : *b.ShaftHorz;
  // Shaft cells are 17 pixels tall, one per state.
  DrawNineGrid(R, v ? TRect{1, 0, 16, 17} : TRect{0, 1, 17, 16}, Cell(shaft, 17, State), dc, shaft.DC(), false);
}

void TCustomXPScrollBar::DrawArrow(const TRect& Rect, int State, bool First, int GlyphBase) {
  HDC dc = Canvas().Handle();
  if (GetXPLookMode() == 0) {
    TRect r = Rect;
    uint32_t f = M.Kind == sbVertical ? (First ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (First ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
    if (State == 1) f |= DFCS_HOT;
    if (State == 2) f |= DFCS_PUSHED;
    if (State == 3) f |= DFCS_INACTIVE;
    dc->DrawFrameControl(r, DFC_SCROLL, f);
    return;
  }
  ScrollBarBitmaps& b = Bitmaps();
  // Glyph index is GlyphBase plus State: Paint gives bases 0 and 4 for vertical and 8 and 12 for
  // horizontal, with four states each.
  DrawNineGrid(Rect, {5, 5, 12, 12}, Cell(*b.Arrows, 17, State), dc, b.Arrows->DC(), false);
  DrawCentredGlyph(dc, Rect, *b.ArrowGlyphs, 9, GlyphBase + State);
}

void TCustomXPScrollBar::DrawThumb(const TRect& Rect, int State) {
  HDC dc = Canvas().Handle();
  if (GetXPLookMode() == 0) {
    // A disabled classic thumb is drawn as track, so it vanishes.
    if (State == 3) {
      DrawTrack(Rect, State);
      return;
    }
    TRect r = Rect;
    uint32_t f = DFCS_BUTTONPUSH;
    if (State == 1) f |= DFCS_HOT;
    if (State == 2) f |= DFCS_PUSHED;
    dc->DrawFrameControl(r, DFC_BUTTON, f);
    return;
  }
  ScrollBarBitmaps& b = Bitmaps();
  const bool v = M.Kind == sbVertical;
  TBitmap& thumb = v ? *b.ThumbVert : *b.ThumbHorz;
  // Thumb cells are 22 pixels tall in the vertical strip and 15 in the horizontal one.
  const int cw = thumb.Width(), ch = v ? 22 : 15;
  DrawNineGrid(Rect, {5, 5, cw - 5, ch - 5}, Cell(thumb, ch, State), dc, thumb.DC(), false);
  DrawCentredGlyph(dc, Rect, v ? *b.GripperVert : *b.GripperHorz, 8, State);
}

void TCustomXPScrollBar::Paint() {
  const bool enabled = IsEnabledChain();
  // Disabled outranks pressed, and pressed outranks hot.
  auto state = [&](int part) { return !enabled ? 3 : FPressedPart == part ? 2 : FHotPart == part ? 1 : 0; };
  DrawTrack(M.TrackBeforeRect(), state(spTrackBefore));
  DrawTrack(M.TrackAfterRect(), state(spTrackAfter));
  int ts = state(spThumb);
  // The classic look shows a pressed thumb as hot.
  if (ts == 2 && GetXPLookMode() == 0) ts = 1;
  DrawThumb(M.ThumbRect(), ts);
  const bool v = M.Kind == sbVertical;
  DrawArrow(M.FirstArrowRect(), state(spFirstArrow), true, v ? 0 : 8);
  DrawArrow(M.SecondArrowRect(), state(spSecondArrow), false, v ? 4 : 12);
}

}  // namespace ui
