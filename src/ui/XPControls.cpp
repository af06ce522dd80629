/*
 * Holds the look state of the control set. A look mode is chosen from a test switch, the host
 * preference and a recorded platform version, and the colour set is derived from that mode. A
 * registry keeps skin images, which are recoloured from the system colours on every load and
 * reloaded when those colours change. A static object built at start-up creates the registry,
 * computes the colours and keeps a hidden listener that routes WM_SYSCOLORCHANGE into
 * XPSystemColorsChanged. Free helpers draw nine-grid bitmaps, paint a parent's background under an
 * optional clip and lay out a glyph and a caption in a button. The two control bases handle
 * erasing, a modified-state query message and painting into print contexts.
 */
#include "XPControls.h"
#include "RT_WindowUtils.h"

#include <algorithm>

#include "ModuleResources.h"

using namespace vcl;

namespace ui {

bool XPLookEnabled = true;
TColor XPColorWindow = clWindow, XPColorBtnFace = clBtnFace, XPColorHighlight = clHighlight,
       XPColorHighlightText = clHighlightText, XPColorBtnShadow = clBtnShadow, XPColorBtnHighlight = clBtnHighlight,
       XPColorGrayText = clGrayText;
int XPScrollBarSize = 17;

namespace {
bool gSkinsInPlaceOfTheme = false;  // set by tests only: the theme services report visual styles
// The recorded platform version, 5.1 unless SetPlatformVersion changes it. With it,
// IsWindowsXPOrLater answers True.
int gMajor = 5, gMinor = 1;
// A function-local static, so it exists from its first call. It lists the images made by
// CreateSkinImage without owning them: FreeSkinImage deletes an image, while FreeSkinImageRegistry
// only forgets them.
std::vector<TAlphaImage*>& SkinRegistry() {
  static std::vector<TAlphaImage*> r;
  return r;
}
// The colour set, and the hidden top-level window that hears the system's colour changes.
struct LookAtStartUp {
  std::unique_ptr<TCustomWndProcObject> Listener;
  LookAtStartUp() {
    SkinRegistry();  // made first, so that it outlasts the skins of every unit
    UpdateXPColors();
    Listener = std::make_unique<TCustomWndProcObject>();
    Listener->OnMessage = [](TMessage& M, bool&) {
      if (M.Msg == WM_SYSCOLORCHANGE) XPSystemColorsChanged();
    };
  }
  ~LookAtStartUp() {
    // The listener is dropped before the registry is cleared, so no WM_SYSCOLORCHANGE it hears can
    // reach XPSystemColorsChanged while the registry is emptied.
    Listener.reset();
    FreeSkinImageRegistry();
  }
} gLookAtStartUp;
}  // namespace

void SetSkinsInPlaceOfTheme(bool Value) { gSkinsInPlaceOfTheme = Value; }
bool SkinsInPlaceOfTheme() { return gSkinsInPlaceOfTheme; }
void SetPlatformVersion(int Major, int Minor) { gMajor = Major; gMinor = Minor; }
// Compares major, then minor: 5.0 gives False, while 5.1 and 6.0 give True.
bool IsWindowsXPOrLater() { return gMajor > 5 || (gMajor == 5 && gMinor > 0); }

uint8_t GetXPLookMode() {
  if (gSkinsInPlaceOfTheme) return 2;
  if (!XPLookEnabled) return 0;
  if (IsWindowsXPOrLater()) return 0;
  return 1;
}

// Mode 1 writes a fixed colour set. Modes 0 and 2 take the system colour constants, which resolve
// to the current system colours when drawn. The scroll bar size is 17 in both branches.
void UpdateXPColors() {
  if (GetXPLookMode() == 1) {
    XPColorWindow = 0x00FFFFFF;
    XPColorBtnFace = 0x00DEEBEF;
    XPColorHighlight = 0x00C56A31;
    XPColorHighlightText = 0x00FFFFFF;
    XPColorBtnShadow = 0x00BFC3C4;
    XPColorBtnHighlight = 0x00EDF1F1;
    XPColorGrayText = 0x0092A1A1;
    XPScrollBarSize = 17;
  } else {
    XPColorWindow = clWindow;
    XPColorBtnFace = clBtnFace;
    XPColorHighlight = clHighlight;
    XPColorHighlightText = clHighlightText;
    XPColorBtnShadow = clBtnShadow;
    XPColorBtnHighlight = clBtnHighlight;
    XPColorGrayText = clGrayText;
    XPScrollBarSize = 17;  // the platform's horizontal scroll bar height
  }
}

// Control must not be null. A control without a parent answers its own colour.
TColor GetParentColor(const TControl* Control) {
  return Control->Parent() ? Control->Parent()->Color() : Control->Color();
}

// Both colour references are left exactly as the caller passed them.
void GetThemedEditColors(bool, bool, TColor&, TColor&) {
  // No theme supplies edit colours here: the caller's stay.
}

TPoint GetCheckBoxSize() { return {13, 13}; }

// Modules are searched in the order ResourceModules lists them, so an earlier module hides a later
// one that has a resource of the same name and type.
TResourceModule* FindResourceModule(const std::string& Name, const char* ResType) {
  for (TResourceModule* m : ResourceModules())
    if (m->Find(Name, ResType)) return m;
  return nullptr;
}

// Loads the image, then replaces four exact colours with the current values of system colours. The
// RGB bytes are compared and the alpha byte is kept. For example, a pixel 0x80C0C0C0 matches the
// second entry and becomes 0x80 followed by the RGB bytes of clBtnFace.
void LoadSkinImage(TAlphaImage& Image, const std::string& ResName) {
  Image.LoadFromResourceName(ResName);
  const struct { COLORREF From; TColor To; } map[] = {
      {0xFFFFFF, clBtnHighlight}, {0xC0C0C0, clBtnFace}, {0x808080, clBtnShadow}, {0x000000, clBtnText}};
  uint32_t* bits = Image.Bits();
  // An image without pixel bits keeps its colours as loaded.
  if (!bits) return;
  TDC* dc = Image.Handle();
  for (int y = 0; y < Image.Height(); ++y) {
    uint32_t* row = dc->ScanLine(y);
    for (int x = 0; x < Image.Width(); ++x) {
      uint32_t p = row[x];
      // Stored premultiplied values are compared and replaced; alpha stays.
      COLORREF rgb = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      // The first matching entry wins. Because every entry is a grey, the byte order that RGB()
      // builds does not change which entry matches.
      for (const auto& m : map)
        if (rgb == m.From) {
          COLORREF n = ColorToRGB(m.To);
          row[x] = (p & 0xFF000000u) | (uint32_t(GetRValue(n)) << 16) | (uint32_t(GetGValue(n)) << 8) | GetBValue(n);
          break;
        }
    }
  }
  // Reported once, after the whole pass, rather than per pixel.
  dc->Changed();
}

void CreateSkinImage(TAlphaImage*& Image, const std::string& ResName) {
  auto image = std::make_unique<TAlphaImage>();
  LoadSkinImage(*image, ResName);
  // Image takes the new image only after a successful load. A load that raises frees the new image
  // through the unique_ptr and leaves Image as it was.
  Image = image.release();
  auto& r = SkinRegistry();
  // A pointer already listed is not added a second time.
  if (std::find(r.begin(), r.end(), Image) == r.end()) r.push_back(Image);
}

void FreeSkinImage(TAlphaImage*& Image) {
  auto& r = SkinRegistry();
  // Removes every registry entry of the pointer before deleting it. For a null Image nothing
  // matches, and deleting null does nothing.
  r.erase(std::remove(r.begin(), r.end(), Image), r.end());
  delete Image;
  Image = nullptr;
}

std::unique_ptr<TBitmap> LoadSkinBitmap(const std::string& ResName) {
  // The stream is built on the module's resources of type RT_BITMAP.
  TResourceStream s(ModuleResources(), ResName, RT_BITMAP);
  auto b = std::make_unique<TBitmap>();
  b->LoadFromStream(s);
  return b;
}

void XPSystemColorsChanged() {
  UpdateXPColors();
  for (TAlphaImage* i : SkinRegistry()) {
    // Taken as a copy, so reloading the image cannot change the name while it is being used.
    const std::string name = i->ResourceName();
    // Each registered image is reloaded from its own resource, which also reapplies the
    // recolouring with the new system colours.
    LoadSkinImage(*i, name);
  }
}

// Only forgets the pointers. The images themselves are not deleted here.
void FreeSkinImageRegistry() { SkinRegistry().clear(); }

void DrawNineGrid(const TRect& D, const TRect& I, const TRect& S, HDC DC, const TDC* Bitmap, bool UseAlpha) {
  if (!Bitmap) return;
  // Halftone applies to the stretched parts of the opaque path.
  DC->SetStretchBltMode(HALFTONE);
  const int SW = S.Width(), SH = S.Height();
  const int RW = SW - I.Right, BH = SH - I.Bottom;
  const int DW = D.Width(), DH = D.Height();
  BLENDFUNCTION bf;
  bf.SourceConstantAlpha = 255;
  bf.AlphaFormat = AC_SRC_ALPHA;
  auto part = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
    // A part with no area is skipped. This happens when D is narrower or shorter than its two
    // borders together, which makes the middle size zero or negative.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // The alpha path blends every part, scaled or not. The opaque path copies parts of equal size
    // and stretches the others.
    if (UseAlpha) DC->AlphaBlend(dx, dy, dw, dh, Bitmap, sx, sy, sw, sh, bf);
    else if (dw == sw && dh == sh) DC->BitBlt(dx, dy, dw, dh, Bitmap, sx, sy, SRCCOPY);
    else DC->StretchBlt(dx, dy, dw, dh, Bitmap, sx, sy, sw, sh, SRCCOPY);
  };
  const int midW = I.Right - I.Left, midH = I.Bottom - I.Top;
  const int dMidW = DW - I.Left - RW, dMidH = DH - BH - I.Top;
  part(D.Left, D.Top, I.Left, I.Top, S.Left, S.Top, I.Left, I.Top);
  part(D.Left, D.Top + I.Top, I.Left, dMidH, S.Left, S.Top + I.Top, I.Left, midH);
  part(D.Left, D.Bottom - BH, I.Left, BH, S.Left, S.Top + I.Bottom, I.Left, BH);
  part(D.Left + I.Left, D.Top, dMidW, I.Top, S.Left + I.Left, S.Top, midW, I.Top);
  part(D.Left + I.Left, D.Top + I.Top, dMidW, dMidH, S.Left + I.Left, S.Top + I.Top, midW, midH);
  part(D.Left + I.Left, D.Bottom - BH, dMidW, BH, S.Left + I.Left, S.Top + I.Bottom, midW, BH);
  part(D.Right - RW, D.Top, RW, I.Top, S.Right - RW, S.Top, RW, I.Top);
  part(D.Right - RW, D.Top + I.Top, RW, dMidH, S.Left + I.Right, S.Top + I.Top, RW, midH);
  part(D.Right - RW, D.Bottom - BH, RW, BH, S.Left + I.Right, S.Top + I.Bottom, RW, BH);
}

void DrawParentBackground(TControl* Control, HDC DC, const TRect* ClipRect) {
  if (!Control->Parent()) return;
  std::unique_ptr<TRegion> savedClip;
  if (ClipRect) PushClipRect(DC, *ClipRect, savedClip, false);
  // The clip must be restored on both paths, so a raising paint pops it before rethrowing.
  try {
    PaintParentBackground(Control, DC);
  } catch (...) {
    if (ClipRect) PopClipRect(DC, savedClip);
    throw;
  }
  if (ClipRect) PopClipRect(DC, savedClip);
}

// Layout 0 puts the glyph left of the text, 1 right, 2 above, and any other value below. A Margin
// or Spacing of -1 means the value is computed. The text is measured in the client rectangle less
// the glyph and a positive spacing.
void CalcButtonLayout(TCanvas& Canvas, const TRect& Client, TFont& Font, const std::string& Caption, TPoint GlyphSize,
                      int Layout, int Margin, int Spacing, TPoint& TotalSize, TPoint& GlyphPos, TRect& TextBounds,
                      XPTextFlags TextFlags) {
  const bool horz = Layout == 0 || Layout == 1;
  TPoint text{0, 0};
  if (!Caption.empty()) {
    TRect r = Client;
    if (GlyphSize.X > 0 && GlyphSize.Y > 0) {
      if (horz) r.Right -= GlyphSize.X + (Spacing > 0 ? Spacing : 0);
      else r.Bottom -= GlyphSize.Y + (Spacing > 0 ? Spacing : 0);
    }
    TSize s;
    MeasureXPText(Canvas, r, vcl::Utf8ToUtf16(Caption), Font, TextFlags, xteNone, s);
    text = {s.cx, s.cy};
  }
  const TPoint client{Client.Width(), Client.Height()};
  if (horz) {
    // Centred across the axis, with the glyph rounded towards the far side. For example, with a
    // client height of 21, a glyph of 16 and text of 13, the glyph Y is (21-16+1)/2 = 3 and the
    // text top is (21-13)/2 = 4.
    GlyphPos.Y = (client.Y - GlyphSize.Y + 1) / 2;
    TextBounds.Top = (client.Y - text.Y) / 2;
  } else {
    GlyphPos.X = (client.X - GlyphSize.X + 1) / 2;
    TextBounds.Left = (client.X - text.X) / 2;
  }
  // Without text or without a glyph the spacing is 0. A -1 spacing is then also 0 and is no longer
  // computed.
  if (text.X == 0 || GlyphSize.X == 0) Spacing = 0;
  // With both values -1, the free room is split into thirds. For example, client 100, glyph 16 and
  // text 40 give a margin and a spacing of 44/3 = 14. With only the margin -1 the block is
  // centred: spacing 4 gives a total of 60 and a margin of 20. With only the spacing -1, the text
  // is centred in the room after the margin and the glyph. When both are given, the total along
  // the axis stays as the caller passed it.
  auto along = [&](int clientLen, int glyphLen, int textLen, int& total) {
    if (Margin == -1 && Spacing == -1) {
      total = glyphLen + textLen;
      Margin = (clientLen - total) / 3;
      Spacing = Margin;
    } else if (Margin == -1) {
      total = glyphLen + Spacing + textLen;
      Margin = (clientLen - total) / 2;
    } else if (Spacing == -1) {
      total = clientLen - (Margin + glyphLen);
      Spacing = (total - textLen) / 2;
    }
  };
  if (horz) {
    along(client.X, GlyphSize.X, text.X, TotalSize.X);
    TotalSize.Y = std::max(GlyphSize.Y, text.Y);
  } else {
    along(client.Y, GlyphSize.Y, text.Y, TotalSize.Y);
    TotalSize.X = std::max(GlyphSize.X, text.X);
  }
  switch (Layout) {
    // Continuing the example of margin 20 and spacing 4, layout 0 puts the glyph at X 20 and the
    // text at 20+4+16 = 40.
    case 0: GlyphPos.X = Margin; TextBounds.Left = Margin + Spacing + GlyphSize.X; break;
    case 1: GlyphPos.X = client.X - (Margin + GlyphSize.X); TextBounds.Left = GlyphPos.X - (Spacing + text.X); break;
    case 2: GlyphPos.Y = Margin; TextBounds.Top = Margin + Spacing + GlyphSize.Y; break;
    default: GlyphPos.Y = client.Y - (Margin + GlyphSize.Y); TextBounds.Top = GlyphPos.Y - (Spacing + text.Y); break;
  }
  // All positions are computed from the client's own origin and moved into Client's coordinates
  // only at the end.
  GlyphPos.X += Client.Left;
  GlyphPos.Y += Client.Top;
  TextBounds.Left += Client.Left;
  TextBounds.Top += Client.Top;
  TextBounds.Right = TextBounds.Left + text.X;
  TextBounds.Bottom = TextBounds.Top + text.Y;
}

// ---- TXPCustomControl --------------------------------------------------------------------

TXPCustomControl::TXPCustomControl(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle |= csDisplayDragImage;
}

// SmoothDrawChanged, which repaints by default, runs only on a real change.
void TXPCustomControl::SetSmoothDraw(bool V) {
  if (V == FSmoothDraw) return;
  FSmoothDraw = V;
  SmoothDrawChanged();
}

void TXPCustomControl::WndProc(TMessage& M) {
  switch (M.Msg) {
    // Reported as erased without painting, so the default erase does not paint before WM_PAINT
    // draws the whole client.
    case WM_ERASEBKGND: M.Result = 1; return;
    // WParam 1 answers the modified state in Result and WParam 2 saves it. Any other value does
    // nothing. None of them reaches the default handling.
    case WM_USER + 1:
      if (M.WParam == 1) M.Result = IsModified() ? 1 : 0;
      else if (M.WParam == 2) SaveModifiedState();
      return;
    case WM_PRINTCLIENT: {
      HDC dc = reinterpret_cast<HDC>(M.WParam);
      // A message already answered, one without a context, or one with PRF_CHECKVISIBLE for a
      // hidden control goes to the default handling instead.
      if (M.Result != 0 || !dc || ((M.LParam & PRF_CHECKVISIBLE) && !Visible())) break;
      // csPaintCopy is set only for the duration of the WM_PAINT sent with the print context. The
      // context's state is saved and restored around it, so painting cannot leave changes in the
      // caller's context.
      ControlState |= csPaintCopy;
      const int s = dc->SaveDC();
      Perform(WM_PAINT, M.WParam);
      dc->RestoreDC(s);
      ControlState &= ~csPaintCopy;
      return;
    }
    case WM_PRINT: {
      // The default handling prints first, then the borders are added on top of it.
      TCustomControl::WndProc(M);
      HDC dc = reinterpret_cast<HDC>(M.WParam);
      if (!dc) return;
      // Borders are painted on WM_NCPAINT, which here carries the context to paint into: the
      // print context takes them the same way the window does.
      ControlState |= csPaintCopy;
      const int s = dc->SaveDC();
      Perform(WM_NCPAINT, M.WParam);
      dc->RestoreDC(s);
      ControlState &= ~csPaintCopy;
      M.Result = 1;
      return;
    }
  }
  TCustomControl::WndProc(M);
}

TXPCustomTransparentControl::TXPCustomTransparentControl(TComponent* AOwner) : TXPCustomControl(AOwner) {}

// TransparentChanged, which repaints by default, runs only on a real change.
void TXPCustomTransparentControl::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  TransparentChanged();
}

void TXPCustomTransparentControl::WndProc(TMessage& M) {
  if (M.Msg == WM_ERASEBKGND) {
    HDC dc = reinterpret_cast<HDC>(M.WParam);
    if (dc) {
      // While designing, the control fills with its own colour even when transparent. Result is 1
      // in every case, also when there is no context.
      if (FTransparent && !IsDesigning()) DrawParentBackground(this, dc, nullptr);
      else dc->FillRect(ClientRect(), Color());
    }
    M.Result = 1;
    return;
  }
  TXPCustomControl::WndProc(M);
}

}  // namespace ui
