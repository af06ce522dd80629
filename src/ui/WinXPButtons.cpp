/*
 * Implements XP-styled push buttons, bitmap buttons, check boxes and radio buttons on a shared
 * base control that turns mouse and keyboard messages into pressed, hot and focus state. Skin
 * images, and the stock glyph bitmap of each TBitBtnKind, load lazily into one function-local
 * store shared by all instances. Push buttons paint a classic frame control or a nine-grid cell of
 * the push skin chosen by GetThemedElement, then DrawContent. Check and radio controls paint their
 * box cell and a caption placed by CalcButtonLayout. Default-button state follows CM_FOCUSCHANGED,
 * and two free functions tell a control being left whether the focused button skips validation or
 * keeps values.
 */
#include "WinXPButtons.h"
#include "RT_WindowUtils.h"

#include <algorithm>
#include <map>

#include "AlphaImage.h"
#include "ModuleResources.h"
#include "vcl/Resources.h"

using namespace vcl;

namespace ui {

namespace {
// A single instance lives for the program's lifetime. Glyph bitmaps are keyed by kind.
struct SharedSkins {
  std::unique_ptr<TAlphaImage> Push, Check, Radio;
  std::map<TBitBtnKind, std::unique_ptr<TBitmap>> Glyphs;
};
SharedSkins& Skins() {
  static SharedSkins s;
  return s;
}
// Each image is created only while missing, so repeated calls from constructors and getters load
// each image once.
void LoadSharedSkins() {
  auto& s = Skins();
  if (!s.Push) s.Push = std::make_unique<TAlphaImage>("XPPUSHBUTTON");
  if (!s.Check) s.Check = std::make_unique<TAlphaImage>("XPCHECKBOX");
  if (!s.Radio) s.Radio = std::make_unique<TAlphaImage>("XPRADIOBUTTON");
}

struct KindInfo {
  const char* Caption;
  TModalResult Result;
  const char* Resource;
};
// Indexed by the underlying value of TBitBtnKind, so the entry order must follow the enum. Entry 0
// has no caption and no resource.
const KindInfo kKinds[] = {
    {"", mrNone, ""}, {"OK", mrOk, "BBOK"}, {"Cancel", mrCancel, "BBCANCEL"}, {"&Help", mrNone, "BBHELP"},
    {"&Yes", mrYes, "BBYES"}, {"&No", mrNo, "BBNO"}, {"&Close", mrNone, "BBCLOSE"}, {"Abort", mrAbort, "BBABORT"},
    {"&Retry", mrRetry, "BBRETRY"}, {"&Ignore", mrIgnore, "BBIGNORE"}, {"&All", mrAll, "BBALL"},
};
const KindInfo& Info(TBitBtnKind k) { return kKinds[static_cast<int>(k)]; }

XPTextFlags Smooth(bool s) { return s ? XPTextFlags(xtfSmooth) : 0u; }
}  // namespace

TAlphaImage& GetPushButtonSkin() { LoadSharedSkins(); return *Skins().Push; }
TAlphaImage& GetCheckBoxSkin() { LoadSharedSkins(); return *Skins().Check; }
TAlphaImage& GetRadioButtonSkin() { LoadSharedSkins(); return *Skins().Radio; }

// operator[] creates an empty entry first. If the resource is missing, EResNotFound is thrown and
// the entry stays empty, so a later call tries again.
TBitmap& GetKindGlyph(TBitBtnKind Kind) {
  auto& g = Skins().Glyphs[Kind];
  if (!g) {
    const char* name = Info(Kind).Resource;
    TResourceModule* m = FindResourceModule(name, RT_BITMAP);
    if (!m) throw EResNotFound(std::string("Resource ") + name + " not found");
    TResourceStream s(m, name, RT_BITMAP);
    auto b = std::make_unique<TBitmap>();
    b->LoadFromStream(s);
    g = std::move(b);
  }
  return *g;
}

// ---- TWinXPCustomButtonControl -----------------------------------------------------------

TWinXPCustomButtonControl::TWinXPCustomButtonControl(TComponent* AOwner) : TXPCustomControl(AOwner) {
  LoadSharedSkins();
  DoubleBuffered = true;
  FTabStop = true;
}

void TWinXPCustomButtonControl::SetWordWrap(bool V) {
  if (V == FWordWrap) return;
  FWordWrap = V;
  RecreateWnd();
  Invalidate();
}

void TWinXPCustomButtonControl::SetEndEllipsis(bool V) {
  if (V == FEndEllipsis) return;
  FEndEllipsis = V;
  Invalidate();
}

// Repaints only on an actual change.
void TWinXPCustomButtonControl::SetPressed(bool V) {
  if (V == FPressed) return;
  FPressed = V;
  Invalidate();
}

void TWinXPCustomButtonControl::WndProc(TMessage& M) {
  // Decoded for every message, but used only by the mouse cases.
  const TPoint p = LParamToPoint(M.LParam);
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
      // A click on an unfocused control takes focus first. FKeyPress is true only while SetFocus
      // runs, so focus-entry handlers, such as the radio button's CM_ENTER, can tell that focus
      // came from the mouse.
      if (!IsDesigning() && !Focused()) {
        FKeyPress = true;
        if (CanFocus()) SetFocus();
        FKeyPress = false;
        if (!Focused()) return;  // the focus change was refused: no press, no click
      }
      // A press already started with the space key is not restarted by the mouse.
      if (!FKeyPress) ButtonDown(p.X, p.Y);
      TXPCustomControl::WndProc(M);
      return;
    case WM_LBUTTONDBLCLK:
      if (!IsDesigning() && !Focused()) {
        FKeyPress = true;
        if (CanFocus()) SetFocus();
        FKeyPress = false;
        if (!Focused()) return;
      }
      // A double click is replayed as an up then a down, so the second click of a fast pair also
      // presses.
      Perform(WM_LBUTTONUP, M.WParam, M.LParam);
      Perform(WM_LBUTTONDOWN, M.WParam, M.LParam);
      TXPCustomControl::WndProc(M);
      return;
    case WM_LBUTTONUP:
      if (!FKeyPress) ButtonUp(p.X, p.Y);
      TXPCustomControl::WndProc(M);
      return;
    case WM_MOUSEMOVE:
      TrackMouse(p.X, p.Y);
      break;
    case WM_KEYDOWN:
      // Only space presses; any other key releases a keyboard press. Nothing changes while the
      // mouse is tracking.
      if (!FTracking) SetPressed(M.WParam == VK_SPACE);
      FKeyPress = FPressed;
      break;
    case WM_KEYUP: {
      // The click fires after the base handler, and only when a keyboard press was active and the
      // mouse was not tracking: pressing and releasing space gives one DoClick.
      const bool w = !FTracking && FPressed;
      if (!FTracking) SetPressed(false);
      FKeyPress = false;
      TXPCustomControl::WndProc(M);
      if (w) DoClick();
      return;
    }
    case WM_SETFOCUS:
      TXPCustomControl::WndProc(M);
      Invalidate();
      return;
    case WM_KILLFOCUS:
      // Losing focus cancels a keyboard press.
      SetPressed(false);
      TXPCustomControl::WndProc(M);
      Invalidate();
      return;
    case CM_MOUSEENTER: case CM_MOUSELEAVE:
      FHot = M.Msg == CM_MOUSEENTER;
      TXPCustomControl::WndProc(M);
      Invalidate();
      return;
    case WM_GETDLGCODE:
      M.Result = DLGC_BUTTON;
      return;
  }
  TXPCustomControl::WndProc(M);
}

// ---- TWinXPCustomButton ------------------------------------------------------------------

TWinXPCustomButton::TWinXPCustomButton(TComponent* AOwner) : TWinXPCustomButtonControl(AOwner) {
  FColor = clBtnFace;
  FParentColor = false;
  // Default size is 75 x 25.
  SetBounds(Left(), Top(), 75, 25);
}

void TWinXPCustomButton::SetDefault(bool V) {
  FDefault = V;
  if (HandleAllocated())
    if (auto* f = GetParentForm()) f->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(f->ActiveControl()));
}

void TWinXPCustomButton::CreateWnd() {
  TWinXPCustomButtonControl::CreateWnd();
  // A freshly created window starts as active default exactly when Default is set.
  FActiveDefault = FDefault;
}

void TWinXPCustomButton::Click() {
  // A disabled button leaves the form's modal result untouched; otherwise it is set before the
  // base Click runs.
  if (Enabled())
    if (auto* f = GetParentForm()) f->SetModalResult(ModalResult);
  TWinXPCustomButtonControl::Click();
}

// Returns element 2 to 6. DrawFace subtracts 2 to pick the skin row: hot gives 3, so cell 1, which
// is source rows 23 to 46.
uint8_t TWinXPCustomButton::GetThemedElement(bool Enabled, bool Pressed, bool Hot) {
  if (!Enabled) return 5;
  if (Pressed) return 4;
  if (Hot) return 3;
  if (FActiveDefault) return 6;
  return 2;
}

void TWinXPCustomButton::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_DIALOGKEY:
      // Enter acts only for the active default, Escape only for a Cancel button. Result = 1
      // reports the key as handled.
      if (Enabled() && ((M.WParam == VK_RETURN && FActiveDefault) || (M.WParam == VK_ESCAPE && Cancel))) {
        Click();
        M.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR: {
      const char16_t ch = static_cast<char16_t>(M.WParam);
      // Accelerators, CR (13) and Esc (27) follow the same rules; the click happens only if focus
      // really moved here.
      if (Enabled() && (IsAccel(ch, Caption()) || (ch == 13 && FActiveDefault) || (ch == 27 && Cancel)) && CanFocus()) {
        SetFocus();
        if (Focused()) Click();
        M.Result = 1;
        return;
      }
      break;
    }
    case CM_FOCUSCHANGED: {
      auto* sender = reinterpret_cast<TWinControl*>(M.LParam);
      // When the newly focused control is an XP push button, only that one is active default. For
      // any other control, or none, each button falls back to its Default.
      FActiveDefault = dynamic_cast<TWinXPCustomButton*>(sender) ? sender == this : FDefault;
      Invalidate();
      break;
    }
  }
  TWinXPCustomButtonControl::WndProc(M);
}

void TWinXPCustomButton::DrawCaption(const TRect& Rect, TColor TextColor) {
  if (Caption().empty()) return;
  TRect t = ClientRect();
  // The text area is the client rectangle inset by 3 and intersected with Rect. The classic look
  // shifts it 1 pixel when pressed.
  InflateRect(t, -3, -3);
  IntersectRect(t, t, Rect);
  if (GetXPLookMode() == 0 && FPressed) OffsetRect(t, 1, 1);
  XPTextFlags f = Smooth(FSmoothDraw);
  if (FWordWrap) f |= xtfWordWrap;
  if (!IsEnabledChain()) f |= xtfDisabled;
  DrawXPText(Canvas(), t, Utf8ToUtf16(Caption()), Font(), TextColor, TAlignment::taCenter, TTextLayout::tlCenter, f,
             xteNone);
}

void TWinXPCustomButton::DrawFace(TColor TextColor, TRect Rect, bool DoContent, bool Hot, bool Pressed, bool Enabled,
                                  const TRect* Clip) {
  HDC dc = Canvas().Handle();
  const int saved = dc->SaveDC();
  std::unique_ptr<TRegion> savedClip;
  if (Clip) PushClipRect(dc, *Clip, savedClip, false);
  if (GetXPLookMode() == 0) {
    // Classic look: the active default gets an extra outer frame, and the frame control is drawn
    // inside it.
    if (FActiveDefault) {
      dc->FrameRect(Rect, clWindowFrame);
      InflateRect(Rect, -1, -1);
    }
    uint32_t st = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (Pressed) st |= DFCS_PUSHED;
    if (!Enabled) st |= DFCS_INACTIVE;
    dc->DrawFrameControl(Rect, DFC_BUTTON, st);
  } else {
    DrawParentBackground(this, dc, &Rect);
    TAlphaImage& skin = GetPushButtonSkin();
    const int cell = GetThemedElement(Enabled, Pressed, Hot) - 2;
    // Source cells are 20 wide and 23 high, stacked by state; the margins are passed as they are.
    DrawNineGrid(Rect, {8, 8, 11, 14}, {0, cell * 23, 20, (cell + 1) * 23}, dc, skin.Handle(), true);
  }
  if (DoContent) DrawContent(Rect, TextColor);
  if (Clip) PopClipRect(dc, savedClip);
  dc->RestoreDC(saved);
}

void TWinXPCustomButton::Paint() {
  const bool enabled = IsEnabledChain();
  const TColor text = enabled ? Font().Color() : XPColorGrayText;
  TRect r = ClientRect();
  TCanvas& c = Canvas();
  if (FStyle == TXPButtonStyle::xpbsWindows) {
    DrawFace(text, r, true, FHot, FPressed, enabled, nullptr);
  } else {
    HDC dc = c.Handle();
    TColor pen, brush;
    // Flat styles choose colours by priority: pressed, then hot, then normal; disabled uses the
    // shadow and highlight colours.
    if (enabled && FPressed) { pen = HotFrameColor; brush = PressedColor; }
    else if (enabled && FHot) { pen = HotFrameColor; brush = HotColor; }
    else if (enabled) { pen = FrameColor; brush = Color(); }
    else { pen = XPColorBtnShadow; brush = XPColorBtnHighlight; }
    dc->FillRect(r, brush);
    dc->FrameRect(r, pen);
    InflateRect(r, -1, -1);
    // The active default gets a second frame one pixel inside the first.
    if (FActiveDefault) {
      dc->FrameRect(r, pen);
      InflateRect(r, -1, -1);
    }
    DrawContent(r, text);
  }
  if (Focused()) {
    TRect f = ClientRect();
    // The focus rectangle is inset 3 pixels in the Windows style and 1 in the flat styles.
    const int d = FStyle == TXPButtonStyle::xpbsWindows ? 3 : 1;
    InflateRect(f, -d, -d);
    c.DrawFocusRect(f);
  }
}

// ---- TXPCustomBitBtn ---------------------------------------------------------------------

TXPCustomBitBtn::TXPCustomBitBtn(TComponent* AOwner) : TWinXPCustomButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  // FGlyph is owned by the button, so the captured this outlives every callback.
  FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}

TXPCustomBitBtn::~TXPCustomBitBtn() = default;

void TXPCustomBitBtn::SetNumGlyphs(int V) {
  // The count never drops below 1.
  FNumGlyphs = std::max(1, V);
  RebuildImages();
  Invalidate();
}

void TXPCustomBitBtn::GlyphChanged() {
  const int w = FGlyph->Width(), h = FGlyph->Height();
  if (w == 0 && h == 0) FNumGlyphs = 1;
  else if (h > 0 && w % h == 0 && w / h > 0) FNumGlyphs = w / h;
  RebuildImages();
  Invalidate();
}

// Slices the strip into FNumGlyphs cells of width W/N, ignoring leftover columns: 50 pixels wide
// with 3 cells gives 16 each, and 2 columns are dropped. Setting FGlyphModified makes Kind()
// report bkCustom unless SetKind clears the flag.
void TXPCustomBitBtn::RebuildImages() {
  FImages.clear();
  if (FGlyph->Empty()) {
    FGlyphModified = true;
    return;
  }
  const int w = FGlyph->Width() / FNumGlyphs, h = FGlyph->Height();
  if (w == 0 || h == 0) return;
  for (int i = 0; i < FNumGlyphs; ++i) {
    auto b = std::make_unique<TBitmap>(w, h);
    b->DC()->BitBlt(0, 0, w, h, FGlyph->DC(), i * w, 0, SRCCOPY);
    FImages.push_back(std::move(b));
  }
  FGlyphModified = true;
}

// Lazily demotes a stock kind to bkCustom once Default, Cancel, ModalResult or the glyph differ
// from that kind's presets.
TBitBtnKind TXPCustomBitBtn::Kind() {
  if (FKind != TBitBtnKind::bkCustom) {
    const bool def = FKind == TBitBtnKind::bkOK || FKind == TBitBtnKind::bkYes;
    const bool can = FKind == TBitBtnKind::bkCancel || FKind == TBitBtnKind::bkNo;
    if (FDefault != def || Cancel != can || ModalResult != Info(FKind).Result || FGlyphModified)
      FKind = TBitBtnKind::bkCustom;
  }
  return FKind;
}

void TXPCustomBitBtn::SetKind(TBitBtnKind V) {
  if (V == FKind) return;
  if (V != TBitBtnKind::bkCustom) {
    SetDefault(V == TBitBtnKind::bkOK || V == TBitBtnKind::bkYes);
    Cancel = V == TBitBtnKind::bkCancel || V == TBitBtnKind::bkNo;
    // While loading, a caption already streamed in is kept.
    if (!IsLoading() || Caption().empty()) SetCaption(Info(V).Caption);
    ModalResult = Info(V).Result;
    SetGlyph(GetKindGlyph(V));
    SetNumGlyphs(2);
    // Cleared last because SetNumGlyphs, through RebuildImages, has just set it.
    FGlyphModified = false;
  }
  FKind = V;
  Invalidate();
}

void TXPCustomBitBtn::Click() {
  const TBitBtnKind k = Kind();
  // Help walks up the parents to the first nonzero HelpContext and sets no modal result. Close
  // closes the parent form. If neither finds a target, the normal click runs.
  if (k == TBitBtnKind::bkHelp) {
    for (TControl* c = this; c; c = c->Parent())
      if (c->HelpContext != 0) {
        c->Perform(CM_INVOKEHELP, 0, c->HelpContext);
        return;
      }
  } else if (k == TBitBtnKind::bkClose) {
    if (auto* f = GetParentForm()) {
      f->Close();
      return;
    }
  }
  TWinXPCustomButton::Click();
}

void TXPCustomBitBtn::DrawContent(const TRect& Rect, TColor TextColor) {
  TPoint gs{0, 0};
  if (!FGlyph->Empty()) gs = {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
  XPTextFlags tf = Smooth(FSmoothDraw) | (FWordWrap ? XPTextFlags(xtfWordWrap) : 0u);
  TPoint total{0, 0}, gp{0, 0};
  TRect tb;
  CalcButtonLayout(Canvas(), Rect, Font(), Caption(), gs, static_cast<int>(FLayout), FMargin, FSpacing, total, gp, tb, tf);
  const int shift = (ShiftOnPress() && FPressed) ? 1 : 0;
  if (!FImages.empty()) {
    const bool enabled = IsEnabledChain();
    // The cell is 0 for normal, 1 for disabled and 2 for pressed; a missing cell falls back to 0.
    // With 2 glyphs, a press asks for cell 2 and draws cell 0.
    int index = !enabled ? 1 : FPressed ? 2 : 0;
    if (FNumGlyphs < index + 1) index = 0;
    TBitmap& img = *FImages[static_cast<size_t>(index)];
    // The bottom-left pixel of the cell is the transparent colour.
    const TColor transparent = static_cast<TColor>(img.DC()->GetPixel(0, img.Height() - 1));
    if (enabled) {
      DrawTransparentBitmap(Canvas().Handle(), gp.X + shift, gp.Y + shift, img.Width(), img.Height(), img.DC(), 0, 0,
                            transparent);
    } else {
      // Disabled: the image of the glyph index (the disabled cell when there is one) in its grey
      // form, whatever the cell itself looks like.
      TAlphaBitmap grey;
      grey.Assign(&img);
      grey.SetGrayscale(true);
      grey.Draw(Canvas(), Bounds(gp.X + shift, gp.Y + shift, img.Width(), img.Height()));
    }
  }
  DrawCaption(tb, TextColor);
}

// ---- TXPCheckControl ---------------------------------------------------------------------

TXPCheckControl::TXPCheckControl(TComponent* AOwner) : TWinXPCustomButtonControl(AOwner) {
  // Default size is 113 x 17, and the parent's colour is used.
  SetBounds(Left(), Top(), 113, 17);
  SetParentColor(true);
}

void TXPCheckControl::CreateWnd() {
  TWinXPCustomButtonControl::CreateWnd();
  // The height grows to at least the glyph size plus 4.
  SetHeight(std::max(Height(), GetGlyphSize().Y + 4));
  Perform(CM_FONTCHANGED);
}

void TXPCheckControl::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_FONTCHANGED:
      TWinXPCustomButtonControl::WndProc(M);
      if (HandleAllocated()) {
        TDC dc(1, 1);
        dc.SelectFont(Font().Data());
        // Uses "0" for an empty caption so an empty control still reserves one text line. The
        // height only ever grows.
        const int h = dc.GetTextExtentPoint(StripHotkey(Caption().empty() ? std::string("0") : Caption())).cy + 2;
        if (h > Height()) SetHeight(h);
      }
      return;
    case CM_DIALOGCHAR:
      // An accelerator both focuses and toggles the control.
      if (IsAccel(static_cast<char16_t>(M.WParam), Caption()) && CanFocus()) {
        SetFocus();
        Toggle();
        M.Result = 1;
        return;
      }
      break;
    case WM_GETDLGCODE:
      M.Result = DLGC_BUTTON;
      return;
  }
  TWinXPCustomButtonControl::WndProc(M);
}

void TXPCheckControl::Paint() {
  TCanvas& c = Canvas();
  HDC dc = c.Handle();
  const uint8_t look = GetXPLookMode();
  DrawParentBackground(this, dc, nullptr);
  const bool enabled = IsEnabledChain();
  const TColor text = enabled ? Font().Color() : (look == 0 ? clGrayText : XPColorBtnShadow);
  // The 13-pixel skin cell is centred vertically: a height of 17 gives top 2.
  const int top = (Height() - 13) / 2;
  if (look == 0) {
    const TPoint g = GetCheckBoxSize();
    // The box sits at x = 0 when alignment is right-justify (text to its right), otherwise at the
    // right edge.
    const int left = FAlignment == TAlignment::taRightJustify ? 0 : Width() - g.X - 1;
    TRect r = Bounds(left, (Height() - g.Y) / 2, g.X, g.Y);
    dc->DrawFrameControl(r, DFC_BUTTON, GetFrameControlState());
  } else {
    // Turns the element number into a row of this control's skin.
    const int cell = CurrentThemedElement() - GetFirstThemedElement();
    const int left = FAlignment == TAlignment::taRightJustify ? 0 : Width() - 14;
    const TRect cellRect{0, cell * 13, 13, (cell + 1) * 13};
    DrawNineGrid(Bounds(left, top, 13, 13), {0, 0, 13, 13}, cellRect, dc, GetSkinImage().Handle(), true);
  }
  DrawCaption(Color(), text);
}

void TXPCheckControl::DrawCaption(TColor, TColor TextColor) {
  const TPoint gs = GetGlyphSize();
  TPoint total{0, 0}, gp{0, 0};
  TRect tb;
  const XPTextFlags tf = Smooth(FSmoothDraw) | (FWordWrap ? XPTextFlags(xtfWordWrap) : 0u);
  // The layout code is 0 or 1 by alignment, with margin 0 and spacing 3.
  CalcButtonLayout(Canvas(), ClientRect(), Font(), Caption(), gs, FAlignment == TAlignment::taRightJustify ? 0 : 1, 0,
                   3, total, gp, tb, tf);
  // Left-justified text is moved to start at x = 0.
  if (FAlignment == TAlignment::taLeftJustify && tb.Left != 0) OffsetRect(tb, -tb.Left, 0);
  TRect inner = ClientRect();
  InflateRect(inner, -1, -1);
  IntersectRect(tb, tb, inner);
  XPTextFlags f = tf;
  if (Focused() && DrawFocusRect) f |= xtfFocusRect;
  DrawXPText(Canvas(), tb, Utf8ToUtf16(Caption()), Font(), TextColor, TAlignment::taLeftJustify, TTextLayout::tlCenter,
             f, FEndEllipsis ? xteEnd : xteNone);
}

// ---- TXPCheckBox -------------------------------------------------------------------------

void TXPCheckBox::SetState(TCheckBoxState V) {
  // A change not made by the user runs Click with FProgrammatic set, so Click fires handlers but
  // does not toggle; the flag is reset even when Click throws.
  if (V == FState) return;
  FState = V;
  if (!IsInteracting()) {
    FProgrammatic = true;
    try { Click(); } catch (...) { FProgrammatic = false; throw; }
    FProgrammatic = false;
  }
  Invalidate();
}

// Unchecked goes to Grayed when AllowGrayed is set, otherwise to Checked. Grayed goes to Checked,
// and Checked to Unchecked.
void TXPCheckBox::Toggle() {
  switch (FState) {
    case TCheckBoxState::cbUnchecked: SetState(AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked); break;
    case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
  }
}

void TXPCheckBox::Click() {
  // FInClick keeps a nested Click, reached through Toggle and SetState, from toggling or firing
  // again; it is reset on exceptions.
  if (FInClick) return;
  FInClick = true;
  try {
    if (!FProgrammatic) Toggle();
    TControl::Click();
  } catch (...) {
    FInClick = false;
    throw;
  }
  FInClick = false;
}

uint8_t TXPCheckBox::GetThemedElement(bool Enabled, bool Pressed, bool Hot) {
  const int s = !Enabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
  const int k = FState == TCheckBoxState::cbUnchecked ? 0 : FState == TCheckBoxState::cbChecked ? 4 : 8;
  // Returns elements 15 to 26: a state of 0 to 3, plus 0, 4 or 8 for unchecked, checked and
  // grayed. A hot checked box gives 20.
  return static_cast<uint8_t>(15 + s + k);
}

uint32_t TXPCheckBox::GetFrameControlState() {
  uint32_t s = DFCS_BUTTONCHECK | DFCS_ADJUSTRECT;
  if (FPressed) s |= DFCS_PUSHED;
  if (FState != TCheckBoxState::cbUnchecked) s |= DFCS_CHECKED;
  // Classic look draws grayed as checked and inactive.
  if (!IsEnabledChain() || FState == TCheckBoxState::cbGrayed) s |= DFCS_INACTIVE;
  return s;
}

// ---- TXPRadioButton ----------------------------------------------------------------------

TXPRadioButton::TXPRadioButton(TComponent* AOwner) : TXPCheckControl(AOwner) { FTabStop = false; }

void TXPRadioButton::UncheckSiblings() {
  if (!Parent()) return;
  // Only radio buttons with the same parent and group index are unchecked.
  for (TControl* c : Parent()->ControlList())
    if (auto* r = dynamic_cast<TXPRadioButton*>(c); r && r != this && r->FGroupIndex == FGroupIndex) r->DoSetChecked(false);
}

void TXPRadioButton::DoSetChecked(bool V) {
  if (V == FChecked) return;
  FChecked = V;
  // The tab stop follows the checked state. During loading, checking skips sibling clearing and
  // events; Loaded clears the siblings afterwards.
  SetTabStop(V);
  Invalidate();
  if (V && !IsLoading()) {
    UncheckSiblings();
    Changed();
    TControl::Click();
  }
}

void TXPRadioButton::SetGroupIndex(int V) {
  if (V == FGroupIndex) return;
  FGroupIndex = V;
  // Moving to another group unchecks this button.
  if (!IsLoading()) DoSetChecked(false);
}

void TXPRadioButton::DoClick() {
  // Releasing a key on an already checked radio fires nothing.
  if (!FChecked) TControl::Click();
}

void TXPRadioButton::Loaded() {
  TXPCheckControl::Loaded();
  if (FChecked) UncheckSiblings();
}

void TXPRadioButton::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
      TXPCheckControl::WndProc(M);
      // The base handler takes focus and starts the press; the toggle happens only if focus was
      // kept.
      if (Focused()) Toggle();
      return;
    case CM_ENTER:
      TXPCheckControl::WndProc(M);
      // Toggles when focus arrives by keyboard; during a mouse-driven SetFocus, FKeyPress is true
      // and this is skipped.
      if (!FKeyPress) Toggle();
      return;
    case WM_GETDLGCODE:
      M.Result = DLGC_BUTTON | DLGC_RADIOBUTTON;
      return;
  }
  TXPCheckControl::WndProc(M);
}

uint8_t TXPRadioButton::GetThemedElement(bool Enabled, bool Pressed, bool Hot) {
  const int s = !Enabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
  // Returns elements 7 to 14: the state 0 to 3 plus 7 unchecked or 11 checked.
  return static_cast<uint8_t>(s + (FChecked ? 11 : 7));
}

uint32_t TXPRadioButton::GetFrameControlState() {
  uint32_t s = DFCS_BUTTONRADIO | DFCS_ADJUSTRECT;
  if (FPressed) s |= DFCS_PUSHED;
  if (FChecked) s |= DFCS_CHECKED;
  if (!IsEnabledChain()) s |= DFCS_INACTIVE;
  return s;
}

// No form gives false. A hidden form, or one with a modal result set, gives true. With Tab held
// down it gives false; otherwise the answer is the SkipsValidation of the focused XP button, and
// false for any other control.
bool LeavingSkipsValidation(const TWinControl& Leaving) {
  const TCustomForm* f = Leaving.GetParentForm();
  if (!f) return false;
  if (!f->Showing() || f->ModalResult() != mrNone) return true;
  // Tab onto Cancel or Back only walks past them: the value left is checked.
  if (Application().IsKeyDown(VK_TAB)) return false;
  const auto* to = dynamic_cast<const TWinXPCustomButtonControl*>(f->FocusedControl());
  return to && to->SkipsValidation;
}

// Every form condition that skips validation above gives false here instead. Otherwise the focused
// XP button's KeepsValues decides.
bool LeavingKeepsValues(const TWinControl& Leaving) {
  const TCustomForm* f = Leaving.GetParentForm();
  if (!f || !f->Showing() || f->ModalResult() != mrNone || Application().IsKeyDown(VK_TAB)) return false;
  const auto* to = dynamic_cast<const TWinXPCustomButtonControl*>(f->FocusedControl());
  return to && to->KeepsValues;
}

}  // namespace ui
