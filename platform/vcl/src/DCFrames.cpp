// Classic drawing: focus rectangles, edges and frame controls.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "DCInternal.h"
#include "vcl/Graphics.h"

namespace vcl {
using namespace detail;

// Draws a one-pixel dotted frame straight into the pixel buffer. Because every dot is an
// exclusive-or, drawing the same rectangle a second time restores the original pixels, which is
// how a focus frame is taken away again.
bool TDC::DrawFocusRect(const TRect& R) {
  // An empty rectangle draws nothing but still reports success.
  if (R.IsEmpty()) return true;
  // A dotted frame combined by exclusive-or: dots alternate the text and background colours.
  TRect d = DeviceBounds(R);
  TRegion clip = EffectiveClip();
  uint32_t* bits = Bits();
  const int sw = StrideWords();
  // Both colours are masked to their low 24 bits so the exclusive-or changes only the colour
  // channels and leaves the alpha byte as it was.
  const uint32_t c0 = OpaqueARGB(FState.TextColor) & 0xFFFFFF, c1 = OpaqueARGB(FState.BkColor) & 0xFFFFFF;
  auto dot = [&](int x, int y) {
    if (!clip.Contains(x, y)) return;
    uint32_t& p = bits[size_t(y) * sw + x];
    // Pixels where x + y is odd are flipped with the background colour and the others with the
    // text colour, giving the alternating dot pattern.
    p ^= ((x + y) & 1) ? c1 : c0;
  };
  for (int x = d.Left; x < d.Right; ++x) {
    dot(x, d.Top);
    // A rectangle one pixel high has its top and bottom on the same row; flipping that row twice
    // would cancel it out, so the bottom row is skipped.
    if (d.Bottom - 1 > d.Top) dot(x, d.Bottom - 1);
  }
  // Corners belong to the top and bottom rows already drawn, so the side columns run from Top + 1
  // to Bottom - 2. The guard on the right column stops a one-pixel-wide rectangle from being
  // flipped twice.
  for (int y = d.Top + 1; y < d.Bottom - 1; ++y) {
    dot(d.Left, y);
    if (d.Right - 1 > d.Left) dot(d.Right - 1, y);
  }
  // The pixels were changed without going through the fill routines, so Changed is called once
  // here after all of them are written.
  Changed();
  return true;
}

// Draws up to two nested one-pixel rings, outer then inner, on the sides chosen in Flags. With
// BF_ADJUST, R is replaced by the rectangle left inside the rings.
bool TDC::DrawEdge(TRect& R, uint32_t Edge, uint32_t Flags) {
  // Left and top are filled first and right and bottom after them at full length, so the top-right
  // and bottom-left corner pixels end up in the bottom-right colour.
  auto line = [&](const TRect& r, TColor tl, TColor br) {
    if (Flags & BF_LEFT) FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), tl);
    if (Flags & BF_TOP) FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1), tl);
    if (Flags & BF_RIGHT) FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), br);
    if (Flags & BF_BOTTOM) FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), br);
  };
  // Only the sides that were drawn move inward, so each later ring or middle fill sits just inside
  // the one before. For example, (0,0,10,10) with all four sides and both rings becomes (2,2,8,8).
  auto shrink = [&](TRect& r) {
    if (Flags & BF_LEFT) ++r.Left;
    if (Flags & BF_TOP) ++r.Top;
    if (Flags & BF_RIGHT) --r.Right;
    if (Flags & BF_BOTTOM) --r.Bottom;
  };
  TRect r = R;
  const uint32_t outer = Edge & BDR_OUTER, inner = Edge & BDR_INNER;
  // Flat and mono edges ignore raised and sunken: any outer bit draws a single-colour ring, and
  // any inner bit draws a ring in the window or face colour.
  if (Flags & (BF_FLAT | BF_MONO)) {
    const TColor c = (Flags & BF_MONO) ? clWindowFrame : clBtnShadow;
    if (outer) { line(r, c, c); shrink(r); }
    if (inner) {
      const TColor i = (Flags & BF_MONO) ? clWindow : clBtnFace;
      line(r, i, i);
      shrink(r);
    }
  } else {
    // Raised takes precedence over sunken when both bits of a ring are set. Light above and to the
    // left with dark below and to the right looks raised, and swapping the colours makes it look
    // sunken.
    if (outer & BDR_RAISEDOUTER) { line(r, cl3DLight, cl3DDkShadow); shrink(r); }
    else if (outer & BDR_SUNKENOUTER) { line(r, clBtnShadow, clBtnHighlight); shrink(r); }
    if (inner & BDR_RAISEDINNER) { line(r, clBtnHighlight, clBtnShadow); shrink(r); }
    else if (inner & BDR_SUNKENINNER) { line(r, cl3DDkShadow, cl3DLight); shrink(r); }
  }
  // The middle is filled after the rings have shrunk r, so it never covers them.
  if (Flags & BF_MIDDLE) FillRect(r, (Flags & BF_MONO) ? clWindow : clBtnFace);
  // Without BF_ADJUST the caller's rectangle is left unchanged.
  if (Flags & BF_ADJUST) R = r;
  return true;
}

namespace {
// Draws the arrow as rows (or columns) whose width is 2i + 1 and grows away from the point. For a
// 15 x 15 rectangle, size is 5, so four rows of widths 1, 3, 5 and 7 are drawn.
void Arrow(TDC& dc, const TRect& r, int dir, TColor color, int dx = 0) {
  // A filled triangle centred in r pointing up (0), down (1), left (2) or right (3).
  const int size = std::max(1, std::min(r.Width(), r.Height()) / 3);
  // dx moves the centre both right and down, so an arrow drawn with dx = 1 underneath one drawn
  // with dx = 0 shows as a one-pixel embossed shadow.
  const int cx = (r.Left + r.Right) / 2 + dx, cy = (r.Top + r.Bottom) / 2 + dx;
  // Rows run from the point outward; row i starts half of size's depth before the centre, which
  // keeps the triangle roughly centred along its direction.
  for (int i = 0; i < (size + 1) / 2 + 1; ++i) {
    const int half = i;
    switch (dir) {
      case 0: dc.FillRect(Rect(cx - half, cy - size / 4 + i - 1, cx + half + 1, cy - size / 4 + i), color); break;
      case 1: dc.FillRect(Rect(cx - half, cy + size / 4 - i, cx + half + 1, cy + size / 4 - i + 1), color); break;
      case 2: dc.FillRect(Rect(cx - size / 4 + i - 1, cy - half, cx - size / 4 + i, cy + half + 1), color); break;
      default: dc.FillRect(Rect(cx + size / 4 - i, cy - half, cx + size / 4 - i + 1, cy + half + 1), color); break;
    }
  }
}

// Each of the seven columns is a run three pixels tall, and the tick is centred in the box by
// offsetting its 7 x 7 cell by half the spare width and height.
void CheckMark(TDC& dc, const TRect& box, TColor color) {
  // The classic 7 x 7 tick, three pixels thick.
  const int x0 = box.Left + (box.Width() - 7) / 2, y0 = box.Top + (box.Height() - 7) / 2;
  // Vertical offset of each column from the cell's top. The largest value, at column 2, is the
  // lowest point of the tick: it falls over columns 0 to 2 and rises over columns 3 to 6.
  static const int ys[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) dc.FillRect(Rect(x0 + i, y0 + ys[i], x0 + i + 1, y0 + ys[i] + 3), color);
}
}  // namespace

// Returns false when Type is not one of the three handled classes, or when a button kind is not
// recognised; in that second case nothing has been drawn.
bool TDC::DrawFrameControl(TRect& R, uint32_t Type, uint32_t State) {
  const bool inactive = State & DFCS_INACTIVE, pushed = State & DFCS_PUSHED, checked = State & DFCS_CHECKED;
  const bool flat = State & DFCS_FLAT, mono = State & DFCS_MONO;
  // Takes the rectangle by value and returns the area inside the button's border. Flat and mono
  // buttons get a single frame line, and others a two-ring raised or sunken edge.
  auto button = [&](TRect r) {
    if (flat || mono) {
      FrameRect(r, mono ? clWindowFrame : clBtnShadow);
      InflateRect(r, -1, -1);
      if (!(State & DFCS_TRANSPARENT)) FillRect(r, clBtnFace);
    } else {
      // Pushed and checked buttons are drawn sunken. DFCS_TRANSPARENT leaves out BF_MIDDLE so the
      // face is not filled.
      DrawEdge(r, pushed || checked ? EDGE_SUNKEN : EDGE_RAISED,
               BF_RECT | BF_ADJUST | ((State & DFCS_TRANSPARENT) ? 0u : uint32_t(BF_MIDDLE)));
    }
    return r;
  };
  if (Type == DFC_BUTTON) {
    const uint32_t kind = State & 0xFF;
    if (kind == DFCS_BUTTONPUSH) {
      TRect inner = button(R);
      // R is narrowed to the inner area only when the caller asks for it with DFCS_ADJUSTRECT.
      if (State & DFCS_ADJUSTRECT) R = inner;
      return true;
    }
    // Check boxes and radio buttons are drawn in a square whose side is the rectangle's shorter
    // side, at its left edge and centred vertically. For example, R = (0,0,10,20) gives the box
    // (0,5,10,15).
    const int size = std::min(R.Width(), R.Height());
    TRect box = Bounds(R.Left, R.Top + (R.Height() - size) / 2, size, size);
    if (kind == DFCS_BUTTONCHECK || kind == DFCS_BUTTON3STATE) {
      TRect r = box;
      if (flat || mono) { FrameRect(r, mono ? clWindowFrame : clBtnShadow); InflateRect(r, -1, -1); }
      else DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      // The box is greyed when the control is inactive or pushed, or for a checked three-state
      // box, which is how its indeterminate state shows.
      const bool grey = inactive || pushed || (kind == DFCS_BUTTON3STATE && checked);
      FillRect(r, grey ? clBtnFace : clWindow);
      if (checked) CheckMark(*this, r, inactive || kind == DFCS_BUTTON3STATE ? clBtnShadow : clWindowText);
      return true;
    }
    if (kind == DFCS_BUTTONRADIO || kind == DFCS_BUTTONRADIOIMAGE || kind == DFCS_BUTTONRADIOMASK) {
      // Every disc below is a pie wedge from the centre, so each smaller disc covers the middle of
      // the larger ones and leaves them as rings. The angles are clockwise from the right because
      // cairo's y axis points down.
      cairo_t* cr = BeginCairo(false);
      const double cx = box.Left + size / 2.0, cy = box.Top + size / 2.0, rad = size / 2.0;
      // In monochrome mode each colour is mapped to black or white by intensity before filling.
      auto disc = [&](double rr, TColor c, double a0, double a1) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, rr, a0, a1);
        cairo_close_path(cr);
        SetSourceColor(cr, Monochrome() ? MonoMap(ColorToRGB(c)) : ColorToRGB(c));
        cairo_fill(cr);
      };
      if (kind == DFCS_BUTTONRADIOMASK) {
        disc(rad, clBlack, 0, 2 * M_PI);
      } else {
        // The upper-left half (0.75 pi to 1.75 pi) takes the shadow colour and the lower-right
        // half takes the highlight, which makes an outer sunken ring. The second pair, one pixel
        // smaller, is the darker inner ring.
        disc(rad, clBtnShadow, M_PI * 0.75, M_PI * 1.75);
        disc(rad, clBtnHighlight, -M_PI * 0.25, M_PI * 0.75);
        disc(rad - 1, cl3DDkShadow, M_PI * 0.75, M_PI * 1.75);
        disc(rad - 1, cl3DLight, -M_PI * 0.25, M_PI * 0.75);
        // The face, two pixels in from the edge, uses the button face colour when the control is
        // inactive or pushed, and the window colour otherwise.
        disc(rad - 2, inactive || pushed ? clBtnFace : clWindow, 0, 2 * M_PI);
        // The checked dot is a third of the radius, but never less than one pixel.
        if (checked) disc(std::max(1.0, rad / 3.0), inactive ? clBtnShadow : clWindowText, 0, 2 * M_PI);
      }
      EndCairo(cr);
      return true;
    }
    return false;
  }
  if (Type == DFC_SCROLL) {
    const uint32_t kind = State & 0xFF;
    // Every scroll part, the size grip included, first gets a full button.
    TRect inner = button(R);
    if (kind == DFCS_SCROLLSIZEGRIP) {
      // Three pairs of diagonal strokes, 2, 6 and 10 pixels in from the bottom-right corner; each
      // pair is a highlight stroke with a shadow stroke one pixel further in.
      for (int i = 0; i < 3; ++i) {
        const int o = 4 * i + 2;
        for (int k = 0; k < 2; ++k) {
          const TColor c = k == 0 ? clBtnHighlight : clBtnShadow;
          // Each stroke runs n = min side - o - k pixels from (Right - 1, Bottom - n) to (Right -
          // n, Bottom - 1). For a 16 x 16 grip, the first stroke is 14 pixels long.
          for (int t = 0; t < std::min(R.Width(), R.Height()) - o - k; ++t)
            SetPixel(R.Right - 1 - t, R.Bottom - 1 - (std::min(R.Width(), R.Height()) - o - k - 1 - t), c);
        }
      }
      return true;
    }
    // Any kind other than up, left or right draws a down arrow.
    int dir = kind == DFCS_SCROLLUP ? 0 : kind == DFCS_SCROLLLEFT ? 2 : kind == DFCS_SCROLLRIGHT ? 3 : 1;
    // A pushed arrow moves one pixel down and right so it appears to sink with the button, but not
    // on flat buttons.
    const int shift = pushed && !flat ? 1 : 0;
    // A disabled arrow is drawn twice: a highlight copy one pixel down and right, then the shadow
    // copy over it, for an etched look.
    if (inactive) {
      Arrow(*this, inner, dir, clBtnHighlight, 1);
      Arrow(*this, inner, dir, clBtnShadow, 0);
    } else {
      Arrow(*this, inner, dir, clBtnText, shift);
    }
    return true;
  }
  if (Type == DFC_CAPTION) {
    TRect inner = button(R);
    const TColor c = inactive ? clBtnShadow : clBtnText;
    const int kind = State & 0xFF;
    // s is half the shorter inner side, never less than 2, and every caption glyph is drawn within
    // an s-by-s box at the inner centre.
    const int s = std::max(2, std::min(inner.Width(), inner.Height()) / 2);
    const int cx = (inner.Left + inner.Right) / 2, cy = (inner.Top + inner.Bottom) / 2;
    TPenData pen;
    pen.Color = c;
    pen.Width = 1;
    TPenData old = SelectPen(pen);
    // Each diagonal of the cross is drawn twice, one pixel apart horizontally, so the X is two
    // pixels thick.
    if (kind == DFCS_CAPTIONCLOSE) {
      for (int i = 0; i < 2; ++i) {
        MoveTo(cx - s / 2 + i, cy - s / 2); LineTo(cx + s / 2 + i, cy + s / 2);
        MoveTo(cx + s / 2 - 1 + i, cy - s / 2); LineTo(cx - s / 2 - 1 + i, cy + s / 2);
      }
    } else if (kind == DFCS_CAPTIONMIN) {
      // Minimise is a bar two pixels thick along the bottom of the glyph box.
      FillRect(Rect(cx - s / 2, cy + s / 2 - 2, cx + s / 2, cy + s / 2), c);
    } else if (kind == DFCS_CAPTIONMAX || kind == DFCS_CAPTIONRESTORE) {
      TRect b = Rect(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2);
      FrameRect(b, c);
      // Maximise and restore draw the same glyph: a window outline whose top edge is two pixels
      // thick.
      FillRect(Rect(b.Left, b.Top, b.Right, b.Top + 2), c);
    } else if (kind == DFCS_CAPTIONHELP) {
      TFontData f = GetFont();
      TFontData bold = f;
      bold.Style = fsBold;
      // A negative height asks for an em height in pixels, here the inner height less 4, but at
      // least 6. The font, text colour and background mode are put back after the question mark is
      // drawn.
      bold.Height = -std::max(6, inner.Height() - 4);
      SelectFont(bold);
      COLORREF oc = SetTextColor(c);
      int om = SetBkMode(TRANSPARENT);
      TRect tr = inner;
      DrawText(u"?", tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SetBkMode(om);
      SetTextColor(static_cast<TColor>(oc));
      SelectFont(f);
    }
    // The pen selected above is put back for every caption kind, including ones that drew nothing.
    SelectPen(old);
    return true;
  }
  // Unknown frame control types are left undrawn and reported as failures.
  return false;
}

// The whole surface is encoded to PNG in memory first, and the bytes are then written in one call.
void TDC::SaveToPNG(const std::string& FileName) const {
  std::vector<uint8_t> png = EncodePNG();
  WriteFileAtomic(FileName, png.data(), png.size());
}

}  // namespace vcl
