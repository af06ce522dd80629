/*
 * Implements a drawing context over a cairo ARGB32 image surface. All drawing state (origins,
 * world transform, clip, pen, brush, colours, pen position) lives in FState, and SaveDC/RestoreDC
 * stack copies of it. Shape drawing goes through BeginCairo, which builds a cairo context carrying
 * the clip and the logical-to-device matrix, and EndCairo, which destroys that context and flushes
 * the surface. Pixel work (SetPixel, bitwise pen modes, every blit) writes surface memory through
 * Bits and then calls Changed so cairo sees the edits. Points run logical → world transform
 * (advanced mode only) → window/viewport offset → device pixels, and clip regions are held in
 * device pixels.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "DCInternal.h"
#include "vcl/Graphics.h"

namespace vcl {
using namespace detail;

// Negative sizes are clamped to 0. If cairo fails to create the surface, the error surface is
// released before EOutOfResources is thrown. Fill is written as a raw ARGB word; a Fill of 0 skips
// the loop because new cairo image surfaces start as transparent black.
TDC::TDC(int Width, int Height, uint32_t Fill, bool Monochrome) {
  FWidth = std::max(0, Width);
  FHeight = std::max(0, Height);
  FMonochrome = Monochrome;
  FSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FWidth, FHeight);
  if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(FSurface);
    throw EOutOfResources("Out of system resources");
  }
  if (Fill != 0 && FWidth && FHeight) {
    uint32_t* b = Bits();
    // Rows are addressed by stride in 32-bit words, not by width, because cairo may pad each row.
    for (int y = 0; y < FHeight; ++y) std::fill_n(b + size_t(y) * StrideWords(), FWidth, Fill);
    // Memory was written directly, so cairo must be told the surface changed.
    Changed();
  }
}

// Adopts an existing image surface and takes its own reference, which the destructor releases. The
// size is read from the surface itself.
TDC::TDC(cairo_surface_t* Surface) {
  FSurface = cairo_surface_reference(Surface);
  FWidth = cairo_image_surface_get_width(Surface);
  FHeight = cairo_image_surface_get_height(Surface);
}

TDC::~TDC() { cairo_surface_destroy(FSurface); }

// The new surface is referenced before the old one is destroyed, so passing the current surface
// does not free it. Saved states and the clip are dropped because they refer to the old surface's
// pixels; all other state is kept.
void TDC::SetSurface(cairo_surface_t* Surface, bool Monochrome) {
  cairo_surface_t* old = FSurface;
  FSurface = cairo_surface_reference(Surface);
  cairo_surface_destroy(old);
  FWidth = cairo_image_surface_get_width(Surface);
  FHeight = cairo_image_surface_get_height(Surface);
  FMonochrome = Monochrome;
  FSaved.clear();
  FState.HasClip = false;
  FState.Clip = TRegion();
}

// The flush makes pending cairo drawing land in memory before the raw pointer is used. Callers
// that write through the pointer must call Changed afterwards.
uint32_t* TDC::Bits() {
  cairo_surface_flush(FSurface);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(FSurface));
}

// Cairo reports stride in bytes; dividing by 4 gives 32-bit pixels per row.
int TDC::StrideWords() const { return cairo_image_surface_get_stride(FSurface) / 4; }

void TDC::Changed() { cairo_surface_mark_dirty(FSurface); }

// ---- State -------------------------------------------------------------------------------
int TDC::SaveDC() {
  // Returns the new depth, so the first save returns 1.
  FSaved.push_back(FState);
  return static_cast<int>(FSaved.size());
}

// A negative Saved counts back from the top of the stack. With 3 saves, -1 gives level 3 and -3
// gives level 1. Restoring a level also discards every save above it. 0 or any out-of-range level
// returns false and leaves the state unchanged.
bool TDC::RestoreDC(int Saved) {
  int level = Saved < 0 ? static_cast<int>(FSaved.size()) + 1 + Saved : Saved;
  if (level < 1 || level > static_cast<int>(FSaved.size())) return false;
  FState = FSaved[static_cast<size_t>(level - 1)];
  FSaved.resize(static_cast<size_t>(level - 1));
  return true;
}

// Each origin setter returns the previous origin.
TPoint TDC::SetWindowOrg(int X, int Y) { TPoint o = FState.WindowOrg; FState.WindowOrg = {X, Y}; return o; }
TPoint TDC::OffsetWindowOrg(int dX, int dY) { TPoint o = FState.WindowOrg; FState.WindowOrg = {o.X + dX, o.Y + dY}; return o; }
TPoint TDC::SetViewportOrg(int X, int Y) { TPoint o = FState.ViewportOrg; FState.ViewportOrg = {X, Y}; return o; }
TPoint TDC::OffsetViewportOrg(int dX, int dY) { TPoint o = FState.ViewportOrg; FState.ViewportOrg = {o.X + dX, o.Y + dY}; return o; }

// Modes other than the two known ones are ignored, but the old mode is still returned.
int TDC::SetGraphicsMode(int Mode) {
  int o = FState.GraphicsMode;
  if (Mode == GM_COMPATIBLE || Mode == GM_ADVANCED) FState.GraphicsMode = Mode;
  return o;
}

// Rejected unless the mode is GM_ADVANCED. A matrix whose determinant is below 1e-12 is also
// refused, because DPtoLP divides by that determinant.
bool TDC::SetWorldTransform(const XFORM& X) {
  if (FState.GraphicsMode != GM_ADVANCED) return false;
  if (std::fabs(X.eM11 * X.eM22 - X.eM12 * X.eM21) < 1e-12) return false;
  FState.World = X;
  return true;
}

// The world transform is applied first, then the window/viewport shift. Example with no world
// transform, WindowOrg (10,0) and ViewportOrg (0,5): logical (15,3) becomes device (5,8).
void TDC::LPtoDP(double& x, double& y) const {
  double ax = x, ay = y;
  if (FState.GraphicsMode == GM_ADVANCED) {
    const XFORM& w = FState.World;
    ax = x * w.eM11 + y * w.eM21 + w.eDx;
    ay = x * w.eM12 + y * w.eM22 + w.eDy;
  }
  x = ax - FState.WindowOrg.X + FState.ViewportOrg.X;
  y = ay - FState.WindowOrg.Y + FState.ViewportOrg.Y;
}

// Exact inverse of LPtoDP: undo the origin shift, then solve the 2x2 world matrix by Cramer's rule
// after removing its translation.
void TDC::DPtoLP(double& x, double& y) const {
  double ax = x + FState.WindowOrg.X - FState.ViewportOrg.X;
  double ay = y + FState.WindowOrg.Y - FState.ViewportOrg.Y;
  if (FState.GraphicsMode == GM_ADVANCED) {
    const XFORM& w = FState.World;
    const double det = w.eM11 * w.eM22 - w.eM12 * w.eM21;
    const double tx = ax - w.eDx, ty = ay - w.eDy;
    ax = (tx * w.eM22 - ty * w.eM21) / det;
    ay = (ty * w.eM11 - tx * w.eM12) / det;
  }
  x = ax;
  y = ay;
}

// Rounds each coordinate to the nearest integer, so a result of 2.5 becomes 3.
TPoint TDC::LPtoDP(TPoint P) const {
  double x = P.X, y = P.Y;
  LPtoDP(x, y);
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// All four corners are mapped so that a rotated or skewed rectangle is fully covered by its box.
// The 1e-9 nudges keep floating noise such as 4.0000000001 from growing the box by a pixel.
// Clamping to ±1e9 keeps the int casts in range.
TRect TDC::DeviceBounds(const TRect& L) const {
  double xs[4] = {double(L.Left), double(L.Right), double(L.Left), double(L.Right)};
  double ys[4] = {double(L.Top), double(L.Top), double(L.Bottom), double(L.Bottom)};
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (int i = 0; i < 4; ++i) {
    LPtoDP(xs[i], ys[i]);
    x0 = std::min(x0, xs[i]); x1 = std::max(x1, xs[i]);
    y0 = std::min(y0, ys[i]); y1 = std::max(y1, ys[i]);
  }
  auto clampi = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  return {clampi(std::floor(x0 + 1e-9)), clampi(std::floor(y0 + 1e-9)), clampi(std::ceil(x1 - 1e-9)), clampi(std::ceil(y1 - 1e-9))};
}

// ---- Clipping ----------------------------------------------------------------------------
TRegion TDC::EffectiveClip() const {
  // Surface bounds ANDed with the selected clip. With no clip, this is the whole surface.
  TRegion r(Rect(0, 0, FWidth, FHeight));
  if (FState.HasClip) r.Combine(FState.Clip, RGN_AND);
  return r;
}

int TDC::IntersectClipRect(const TRect& R) {
  // The logical rectangle becomes its device bounding box. A missing clip is first seeded with the
  // full surface, so the AND yields the rectangle cut to the surface. Returns the region kind
  // reported by Combine.
  TRegion r(DeviceBounds(R));
  if (!FState.HasClip) {
    FState.Clip = TRegion(Rect(0, 0, FWidth, FHeight));
    FState.HasClip = true;
  }
  return FState.Clip.Combine(r, RGN_AND);
}

int TDC::ExcludeClipRect(const TRect& R) {
  // The same seeding is needed here: excluding from "no clip" must mean the whole surface minus R.
  if (!FState.HasClip) {
    FState.Clip = TRegion(Rect(0, 0, FWidth, FHeight));
    FState.HasClip = true;
  }
  return FState.Clip.Combine(TRegion(DeviceBounds(R)), RGN_DIFF);
}

int TDC::SelectClipRgn(const TRegion* Rgn) { return ExtSelectClipRgn(Rgn, RGN_COPY); }

// Rgn is in device pixels. A null Rgn is only valid with RGN_COPY and removes the clip. Otherwise,
// when no clip exists, the missing clip counts as the whole surface; for example, RGN_AND with no
// clip gives Rgn cut to the surface.
int TDC::ExtSelectClipRgn(const TRegion* Rgn, int Mode) {
  if (!Rgn) {
    if (Mode != RGN_COPY) return RGN_ERROR;
    FState.HasClip = false;
    FState.Clip = TRegion();
    return SIMPLEREGION;
  }
  if (Mode == RGN_COPY || !FState.HasClip) {
    TRegion base = Mode == RGN_COPY ? TRegion() : TRegion(Rect(0, 0, FWidth, FHeight));
    if (Mode == RGN_COPY) base = *Rgn; else base.Combine(*Rgn, Mode);
    FState.Clip = base;
    FState.HasClip = true;
    return FState.Clip.Kind();
  }
  return FState.Clip.Combine(*Rgn, Mode);
}

int TDC::GetClipRgn(TRegion& Rgn) const {
  // Returns 0 when no clip is selected; otherwise copies the clip in device pixels and returns 1.
  if (!FState.HasClip) return 0;
  Rgn = FState.Clip;
  return 1;
}

int TDC::GetClipBox(TRect& R) const {
  // The effective clip's box is mapped back corner by corner to logical space and rounded. The
  // return value is the kind of the effective clip region.
  TRegion c = EffectiveClip();
  TRect b = c.Box();
  // back to logical (bounding box of the corners)
  double xs[4] = {double(b.Left), double(b.Right), double(b.Left), double(b.Right)};
  double ys[4] = {double(b.Top), double(b.Top), double(b.Bottom), double(b.Bottom)};
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (int i = 0; i < 4; ++i) {
    DPtoLP(xs[i], ys[i]);
    x0 = std::min(x0, xs[i]); x1 = std::max(x1, xs[i]);
    y0 = std::min(y0, ys[i]); y1 = std::max(y1, ys[i]);
  }
  R = {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
  return c.Kind();
}

bool TDC::PtVisible(int X, int Y) const {
  // The logical pixel's centre is mapped, then floored to find the device pixel it lands in.
  double x = X + 0.5, y = Y + 0.5;
  LPtoDP(x, y);
  return EffectiveClip().Contains(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// ---- Attributes --------------------------------------------------------------------------
COLORREF TDC::SetTextColor(TColor C) { COLORREF o = FState.TextColor; FState.TextColor = ColorToRGB(C); return o; }
COLORREF TDC::SetBkColor(TColor C) { COLORREF o = FState.BkColor; FState.BkColor = ColorToRGB(C); return o; }
int TDC::SetBkMode(int Mode) { int o = FState.BkMode; FState.BkMode = Mode; return o; }
int TDC::SetStretchBltMode(int Mode) { int o = FState.StretchMode; FState.StretchMode = Mode; return o; }
int TDC::SetPolyFillMode(int Mode) { int o = FState.PolyFillMode; FState.PolyFillMode = Mode; return o; }
TFontData TDC::SelectFont(const TFontData& F) { TFontData o = FState.Font; FState.Font = F; return o; }
TPenData TDC::SelectPen(const TPenData& P) { TPenData o = FState.Pen; FState.Pen = P; return o; }
TBrushData TDC::SelectBrush(const TBrushData& B) { TBrushData o = FState.Brush; FState.Brush = B; return o; }
TPoint TDC::MoveTo(int X, int Y) { TPoint o = FState.PenPos; FState.PenPos = {X, Y}; return o; }

// ---- Cairo drawing -----------------------------------------------------------------------
cairo_t* TDC::BeginCairo(bool Antialias) {
  // Must be paired with EndCairo. The clip rectangles are added while the matrix is still the
  // identity, so they are taken as device pixels; the logical matrix is only set afterwards.
  cairo_t* cr = cairo_create(FSurface);
  if (FState.HasClip) {
    for (const TRect& r : FState.Clip.Rects()) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(cr);
  }
  cairo_matrix_t m;
  const int ox = FState.ViewportOrg.X - FState.WindowOrg.X, oy = FState.ViewportOrg.Y - FState.WindowOrg.Y;
  if (FState.GraphicsMode == GM_ADVANCED) {
    const XFORM& w = FState.World;
    // Argument order is xx, yx, xy, yy, which matches the formulas in LPtoDP. The window/viewport
    // offset is added to the translation.
    cairo_matrix_init(&m, w.eM11, w.eM12, w.eM21, w.eM22, w.eDx + ox, w.eDy + oy);
  } else {
    cairo_matrix_init_translate(&m, ox, oy);
  }
  cairo_set_matrix(cr, &m);
  // Callers that need exact pixel edges pass false to turn off antialiasing.
  cairo_set_antialias(cr, Antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  return cr;
}

void TDC::EndCairo(cairo_t* Cr) {
  // Flushing after destroy makes the drawing visible to code that reads surface memory directly.
  cairo_destroy(Cr);
  cairo_surface_flush(FSurface);
}

static COLORREF DrawColor(const TDC* dc, TColor c) {
  COLORREF r = ColorToRGB(c);
  // On a monochrome context every colour goes through MonoMap before drawing.
  return dc->Monochrome() ? MonoMap(r) : r;
}

// R is in logical units; the cairo matrix maps it to device space. The SOURCE operator replaces
// pixels, alpha included, instead of blending over them.
void TDC::FillRect(const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  cairo_t* cr = BeginCairo();
  SetSourceColor(cr, DrawColor(this, Color));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, R.Left, R.Top, R.Width(), R.Height());
  cairo_fill(cr);
  EndCairo(cr);
}

void TDC::FillRect(const TRect& R, const TBrushData& Brush) {
  // bsClear draws nothing; every other style fills with the plain brush colour.
  if (Brush.Style == TBrushStyle::bsClear) return;
  FillRect(R, Brush.Color);
}

void TDC::FrameRect(const TRect& R, TColor Color) {
  // Draws four one-pixel strips. The side strips skip the top and bottom rows so corners are not
  // filled twice. For a one-row rectangle the side strips come out empty.
  if (R.IsEmpty()) return;
  FillRect(Rect(R.Left, R.Top, R.Right, R.Top + 1), Color);
  FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), Color);
  FillRect(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1), Color);
  FillRect(Rect(R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1), Color);
}

void TDC::FillRgn(const TRegion& Rgn, TColor Color) {
  // The region is in device pixels.
  cairo_t* cr = BeginCairo();
  // Resets to the identity matrix so the region's device rectangles are not transformed again. The
  // clip set by BeginCairo still applies.
  cairo_identity_matrix(cr);
  SetSourceColor(cr, DrawColor(this, Color));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (const TRect& r : Rgn.Rects()) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr);
  EndCairo(cr);
}

// DSTINVERT needs no source, so PatBlt handles it.
void TDC::InvertRect(const TRect& R) { PatBlt(R, DSTINVERT); }

void TDC::StrokeOutline(cairo_t* cr) {
  // Width is at least 1. One-pixel pens get butt caps and mitre joins; thicker pens get round caps
  // and joins.
  const TPenData& p = FState.Pen;
  const double w = std::max(1, p.Width);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, p.Width <= 1 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, p.Width <= 1 ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  // Dash lengths are in user units, so they scale with the world transform.
  static const double dash[] = {6, 2}, dot[] = {1, 1}, dashdot[] = {6, 2, 1, 2}, dashdotdot[] = {6, 2, 1, 2, 1, 2};
  switch (p.Style) {
    case TPenStyle::psDash: cairo_set_dash(cr, dash, 2, 0); break;
    case TPenStyle::psDot: cairo_set_dash(cr, dot, 2, 0); break;
    case TPenStyle::psDashDot: cairo_set_dash(cr, dashdot, 4, 0); break;
    case TPenStyle::psDashDotDot: cairo_set_dash(cr, dashdotdot, 6, 0); break;
    default: break;
  }
  const COLORREF c = DrawColor(this, p.Color);
  // Copy mode strokes straight onto the surface, which also consumes the path.
  if (p.Mode == TPenMode::pmCopy) {
    SetSourceColor(cr, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_stroke(cr);
    return;
  }
  // Bitwise pen modes: rasterise the stroke as a mask, then combine pixel by pixel.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, FWidth, FHeight);
  cairo_t* mcr = cairo_create(mask);
  cairo_set_antialias(mcr, CAIRO_ANTIALIAS_NONE);
  // The path is moved to the mask context under the same matrix so it lands on the same pixels.
  // The caller's path is cleared, as cairo_stroke would clear it.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_set_matrix(mcr, &m);
  cairo_append_path(mcr, path);
  cairo_path_destroy(path);
  cairo_set_line_width(mcr, w);
  cairo_set_source_rgba(mcr, 0, 0, 0, 1);
  cairo_stroke(mcr);
  cairo_destroy(mcr);
  cairo_surface_flush(mask);
  const uint8_t* mb = cairo_image_surface_get_data(mask);
  const int ms = cairo_image_surface_get_stride(mask);
  TRegion clip = EffectiveClip();
  uint32_t* bits = Bits();
  const int sw = StrideWords();
  // Only the RGB bits of the pen colour take part; the destination keeps its own alpha byte.
  const uint32_t pc = OpaqueARGB(c) & 0xFFFFFF;
  for (const TRect& r : clip.Rects())
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        // Only mask pixels with coverage of at least 128, inside the effective clip, are combined.
        // Example for pmXor: d 0xFF00FF00 with pc 0x00FF0000 gives 0xFFFFFF00.
        if (mb[size_t(y) * ms + x] < 128) continue;
        uint32_t& d = bits[size_t(y) * sw + x];
        const uint32_t a = d & 0xFF000000u;
        switch (p.Mode) {
          case TPenMode::pmNot: d = a | (~d & 0xFFFFFF); break;
          case TPenMode::pmXor: d = a | ((d ^ pc) & 0xFFFFFF); break;
          case TPenMode::pmMask: d = a | (d & pc & 0xFFFFFF); break;
          case TPenMode::pmMerge: d = a | ((d | pc) & 0xFFFFFF); break;
          default: break;
        }
      }
  cairo_surface_destroy(mask);
  Changed();
}

// The half-pixel offset centres thin lines on pixel centres. The pen position moves even when the
// pen is clear.
void TDC::LineTo(int X, int Y) {
  if (FState.Pen.Style != TPenStyle::psClear) {
    cairo_t* cr = BeginCairo();
    cairo_move_to(cr, FState.PenPos.X + 0.5, FState.PenPos.Y + 0.5);
    cairo_line_to(cr, X + 0.5, Y + 0.5);
    StrokeOutline(cr);
    EndCairo(cr);
  }
  FState.PenPos = {X, Y};
}

void TDC::Polyline(const TPoint* Points, int Count) {
  // Fewer than two points draws nothing. The pen position is neither used nor updated.
  if (Count < 2 || FState.Pen.Style == TPenStyle::psClear) return;
  cairo_t* cr = BeginCairo();
  cairo_move_to(cr, Points[0].X + 0.5, Points[0].Y + 0.5);
  for (int i = 1; i < Count; ++i) cairo_line_to(cr, Points[i].X + 0.5, Points[i].Y + 0.5);
  StrokeOutline(cr);
  EndCairo(cr);
}

// The path is built twice because cairo_fill consumes it before the outline stroke. PolyFillMode
// WINDING selects cairo's winding rule; any other value gives even-odd.
void TDC::Polygon(const TPoint* Points, int Count) {
  if (Count < 2) return;
  cairo_t* cr = BeginCairo();
  if (FState.Brush.Style != TBrushStyle::bsClear) {
    cairo_set_fill_rule(cr, FState.PolyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, Points[0].X + 0.5, Points[0].Y + 0.5);
    for (int i = 1; i < Count; ++i) cairo_line_to(cr, Points[i].X + 0.5, Points[i].Y + 0.5);
    cairo_close_path(cr);
    SetSourceColor(cr, DrawColor(this, FState.Brush.Color));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
  }
  if (FState.Pen.Style != TPenStyle::psClear) {
    cairo_move_to(cr, Points[0].X + 0.5, Points[0].Y + 0.5);
    for (int i = 1; i < Count; ++i) cairo_line_to(cr, Points[i].X + 0.5, Points[i].Y + 0.5);
    cairo_close_path(cr);
    StrokeOutline(cr);
  }
  EndCairo(cr);
}

// Solid copy pens are drawn as w nested one-pixel frames built from FillRect, and the brush fills
// inside them. Example: R (0,0,10,10) with width 2 gives frames (0,0,10,10) and (1,1,9,9) and fill
// (2,2,8,8). With no pen the fill is (0,0,9,9).
void TDC::Rectangle(const TRect& R) {
  if (R.IsEmpty()) return;
  const bool pen = FState.Pen.Style != TPenStyle::psClear;
  const int w = pen ? std::max(1, FState.Pen.Width) : 0;
  if (FState.Brush.Style != TBrushStyle::bsClear) {
    TRect inner = R;
    if (pen) InflateRect(inner, -w, -w);
    if (!pen) { inner.Right -= 1; inner.Bottom -= 1; }  // without a pen the platform leaves the last row and column
    FillRect(inner, FState.Brush.Color);
  }
  if (pen && FState.Pen.Style == TPenStyle::psSolid && FState.Pen.Mode == TPenMode::pmCopy) {
    for (int i = 0; i < w; ++i) {
      TRect f = R;
      InflateRect(f, -i, -i);
      FrameRect(f, FState.Pen.Color);
    }
  } else if (pen) {
    // Other pens are stroked along a path half a pixel inside the rectangle's edges.
    cairo_t* cr = BeginCairo();
    cairo_rectangle(cr, R.Left + 0.5, R.Top + 0.5, R.Width() - 1, R.Height() - 1);
    StrokeOutline(cr);
    EndCairo(cr);
  }
}

// save/restore confines the scale to the arc, so later stroke widths are not stretched. The radii
// are (size-1)/2, with a floor of 0.5.
static void EllipsePath(cairo_t* cr, const TRect& R) {
  cairo_save(cr);
  cairo_translate(cr, (R.Left + R.Right) / 2.0, (R.Top + R.Bottom) / 2.0);
  cairo_scale(cr, std::max(0.5, (R.Width() - 1) / 2.0), std::max(0.5, (R.Height() - 1) / 2.0));
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void TDC::Ellipse(const TRect& R) {
  if (R.IsEmpty()) return;
  cairo_t* cr = BeginCairo();
  // The fill uses cairo's default OVER operator rather than SOURCE.
  if (FState.Brush.Style != TBrushStyle::bsClear) {
    EllipsePath(cr, R);
    SetSourceColor(cr, DrawColor(this, FState.Brush.Color));
    cairo_fill(cr);
  }
  if (FState.Pen.Style != TPenStyle::psClear) {
    EllipsePath(cr, R);
    StrokeOutline(cr);
  }
  EndCairo(cr);
}

void TDC::RoundRect(const TRect& R, int W, int H) {
  if (R.IsEmpty()) return;
  cairo_t* cr = BeginCairo();
  // Each corner radius is half of W or H, capped at half the rectangle's size.
  const double rx = std::min(W / 2.0, R.Width() / 2.0), ry = std::min(H / 2.0, R.Height() / 2.0);
  auto path = [&] {
    const double l = R.Left + 0.5, t = R.Top + 0.5, r = R.Right - 0.5, b = R.Bottom - 0.5;
    cairo_new_path(cr);
    auto corner = [&](double cx, double cy, double a0) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // A floor of 0.01 keeps the scale matrix invertible when W or H is 0; cairo treats a
      // non-invertible matrix as an error. With such a floor the corners come out square.
      cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
      cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
      cairo_restore(cr);
    };
    // The corners are added top-right, bottom-right, bottom-left, top-left. Each arc's end joins
    // the next arc's start with a straight edge.
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
  };
  if (FState.Brush.Style != TBrushStyle::bsClear) {
    path();
    SetSourceColor(cr, DrawColor(this, FState.Brush.Color));
    cairo_fill(cr);
  }
  if (FState.Pen.Style != TPenStyle::psClear) {
    path();
    StrokeOutline(cr);
  }
  EndCairo(cr);
}

// Returns CLR_INVALID when the mapped pixel lies outside the surface or the clip. Otherwise the
// pixel is written opaque and the colour actually written, after mono mapping, is returned.
COLORREF TDC::SetPixel(int X, int Y, TColor Color) {
  double x = X + 0.5, y = Y + 0.5;
  LPtoDP(x, y);
  const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
  if (px < 0 || py < 0 || px >= FWidth || py >= FHeight) return CLR_INVALID;
  if (FState.HasClip && !FState.Clip.Contains(px, py)) return CLR_INVALID;
  const COLORREF c = DrawColor(this, Color);
  Bits()[size_t(py) * StrideWords() + px] = OpaqueARGB(c);
  Changed();
  return c;
}

// Uses the same mapping and bounds tests as SetPixel, then reads the device pixel.
COLORREF TDC::GetPixel(int X, int Y) const {
  double x = X + 0.5, y = Y + 0.5;
  LPtoDP(x, y);
  const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
  if (px < 0 || py < 0 || px >= FWidth || py >= FHeight) return CLR_INVALID;
  if (FState.HasClip && !FState.Clip.Contains(px, py)) return CLR_INVALID;
  return ARGBToColorRef(GetPixelARGB(px, py));
}

// Takes device coordinates with no transform or clip. Out-of-range reads return 0.
uint32_t TDC::GetPixelARGB(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
  cairo_surface_flush(FSurface);
  const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(FSurface));
  return b[size_t(Y) * StrideWords() + X];
}

// ---- Blits -------------------------------------------------------------------------------
namespace {
enum BlitKind { kRop, kMask, kTransparent, kAlpha };

// Rounded a*b/255 for 8-bit channels. Example: 255 and 128 give (32640+127)/255 = 128.
inline uint32_t Blend255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }
}  // namespace

// Shared engine for every blit. The Rop's third byte is the ternary operation; for kMask, the top
// byte is the operation used where the mask is black. An empty Dst succeeds when its width or
// height is zero and fails when either is negative. Dst and SrcR are logical rectangles.
bool TDC::Blit(const TRect& Dst, const TDC* Src, const TRect& SrcR, const TDC* Mask, TPoint MaskOrg, uint32_t Rop,
               int Kind, COLORREF Key, BLENDFUNCTION Blend) {
  if (Dst.Width() <= 0 || Dst.Height() <= 0) return Dst.Width() == 0 || Dst.Height() == 0;
  const uint8_t fore = static_cast<uint8_t>((Rop >> 16) & 0xFF);
  const uint8_t back = Kind == kMask ? static_cast<uint8_t>((Rop >> 24) & 0xFF) : fore;
  const bool needSrc = Kind != kRop || RopUsesSource(fore) || RopUsesSource(back);
  // A source is only required when the kind or either operation reads it.
  if (needSrc && (!Src || SrcR.Width() <= 0 || SrcR.Height() <= 0)) return false;
  TRect dev;
  // A Dst that maps entirely off the surface counts as success with nothing drawn.
  if (!IntersectRect(dev, DeviceBounds(Dst), Rect(0, 0, FWidth, FHeight))) return true;
  TRegion clip = EffectiveClip();
  clip.Combine(TRegion(dev), RGN_AND);

  const uint32_t* sbits = nullptr;
  int sstride = 0;
  if (needSrc) {
    cairo_surface_flush(Src->FSurface);
    sbits = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Src->FSurface));
    sstride = Src->StrideWords();
  }
  const uint32_t* mbits = nullptr;
  int mstride = 0;
  if (Mask) {
    cairo_surface_flush(Mask->FSurface);
    mbits = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Mask->FSurface));
    mstride = Mask->StrideWords();
  }
  uint32_t* dbits = Bits();
  const int dstride = StrideWords();
  const uint32_t pattern = OpaqueARGB(DrawColor(this, FState.Brush.Color));
  const uint32_t bkOpaque = OpaqueARGB(FState.BkColor), textOpaque = OpaqueARGB(FState.TextColor);
  // The source's background colour decides which colour pixels become white when copying to a
  // monochrome surface.
  const COLORREF srcBk = Src ? Src->FState.BkColor : 0;
  // The source's own origin (translation only).
  const TPoint so = Src ? Src->LPtoDP(TPoint{0, 0}) : TPoint{};
  const TPoint mo = Mask ? Mask->LPtoDP(TPoint{0, 0}) : TPoint{};
  // Pure translation counts as identity, because the offset is added back through off.
  const bool identity = FState.GraphicsMode == GM_COMPATIBLE ||
                        (FState.World.eM11 == 1 && FState.World.eM22 == 1 && FState.World.eM12 == 0 && FState.World.eM21 == 0);
  const TPoint off = LPtoDP(TPoint{0, 0});
  // HALFTONE averages when the copy shrinks; one-bit sources and masks are never averaged.
  const bool halftone = needSrc && FState.StretchMode == HALFTONE && !Src->FMonochrome && !FMonochrome &&
                        (Kind == kAlpha || (Kind == kRop && fore == 0xCC)) &&
                        (SrcR.Width() > Dst.Width() || SrcR.Height() > Dst.Height());

  // A plain copy between two surfaces of one kind is the most common blit (every paint of a
  // buffered control, every picture drawn to its size): it takes each pixel's source as the
  // loop below does, without the per-pixel work of the other raster operations.
  if (Kind == kRop && fore == 0xCC && identity && Src && Src != this && Src->FMonochrome == FMonochrome && !halftone) {
    // Source columns are computed once per clip rectangle by integer floor scaling. Example with W
    // 4 and SW 8: destination columns 0..3 read source columns 0, 2, 4, 6 (before the offsets).
    const int W = Dst.Width(), H = Dst.Height(), SW = SrcR.Width(), SH = SrcR.Height();
    std::vector<int> sxs;
    for (const TRect& cr : clip.Rects()) {
      const int x0 = std::max(cr.Left, off.X + Dst.Left), x1 = std::min(cr.Right, off.X + Dst.Right);
      const int y0 = std::max(cr.Top, off.Y + Dst.Top), y1 = std::min(cr.Bottom, off.Y + Dst.Bottom);
      if (x0 >= x1) continue;
      sxs.resize(size_t(x1 - x0));
      for (int px = x0; px < x1; ++px)
        sxs[size_t(px - x0)] = SrcR.Left + static_cast<int>((int64_t(px - off.X - Dst.Left) * SW) / W) + so.X;
      for (int py = y0; py < y1; ++py) {
        const int sy = SrcR.Top + static_cast<int>((int64_t(py - off.Y - Dst.Top) * SH) / H) + so.Y;
        // Rows that fall outside the source leave the destination untouched.
        if (sy < 0 || sy >= Src->FHeight) continue;
        uint32_t* drow = dbits + size_t(py) * dstride;
        const uint32_t* srow = sbits + size_t(sy) * sstride;
        if (SW == W) {
          // Unscaled: one run of the row, cut to the source's width.
          const int a = std::max(x0, x0 - sxs[0]), b = std::min(x1, x0 + Src->FWidth - sxs[0]);
          if (a < b) std::memcpy(drow + a, srow + sxs[size_t(a - x0)], size_t(b - a) * sizeof(uint32_t));
          continue;
        }
        for (int px = x0; px < x1; ++px) {
          const int sx = sxs[size_t(px - x0)];
          if (sx >= 0 && sx < Src->FWidth) drow[px] = srow[sx];
        }
      }
    }
    Changed();
    return true;
  }

  // General path, run for each device pixel in the clip. The identity case only subtracts the
  // offset; otherwise the pixel centre is mapped back to logical space.
  for (const TRect& cr : clip.Rects()) {
    for (int py = cr.Top; py < cr.Bottom; ++py) {
      for (int px = cr.Left; px < cr.Right; ++px) {
        double lx, ly;
        if (identity) {
          lx = px - off.X + 0.5;
          ly = py - off.Y + 0.5;
        } else {
          lx = px + 0.5;
          ly = py + 0.5;
          DPtoLP(lx, ly);
        }
        // Skips pixels whose centre falls outside Dst, which happens when Dst is rotated.
        if (lx < Dst.Left || ly < Dst.Top || lx >= Dst.Right || ly >= Dst.Bottom) continue;
        const int rx = static_cast<int>(std::floor(lx - Dst.Left)), ry = static_cast<int>(std::floor(ly - Dst.Top));
        uint32_t& d = dbits[size_t(py) * dstride + px];
        uint32_t s = 0;
        if (needSrc) {
          // Nearest-neighbour sample chosen by integer scaling. Pixels that fall outside the
          // source are skipped.
          const int sx = SrcR.Left + static_cast<int>((int64_t(rx) * SrcR.Width()) / Dst.Width()) + so.X;
          const int sy = SrcR.Top + static_cast<int>((int64_t(ry) * SrcR.Height()) / Dst.Height()) + so.Y;
          if (sx < 0 || sy < 0 || sx >= Src->FWidth || sy >= Src->FHeight) continue;
          s = sbits[size_t(sy) * sstride + sx];
          if (halftone) {
            // The mean of the source block that falls on this pixel, channel by channel.
            const int sx1 = std::min<int>(Src->FWidth, SrcR.Left + static_cast<int>((int64_t(rx + 1) * SrcR.Width()) / Dst.Width()) + so.X);
            const int sy1 = std::min<int>(Src->FHeight, SrcR.Top + static_cast<int>((int64_t(ry + 1) * SrcR.Height()) / Dst.Height()) + so.Y);
            uint32_t acc[4] = {0, 0, 0, 0}, n = 0;
            for (int yy = sy; yy < std::max(sy1, sy + 1); ++yy)
              for (int xx = sx; xx < std::max(sx1, sx + 1); ++xx) {
                const uint32_t q = sbits[size_t(yy) * sstride + xx];
                for (int k = 0; k < 4; ++k) acc[k] += (q >> (8 * k)) & 0xFF;
                ++n;
              }
            s = 0;
            for (int k = 0; k < 4; ++k) s |= ((acc[k] + n / 2) / n) << (8 * k);
          }
        }
        switch (Kind) {
          case kTransparent:
            // The colour key compares RGB only. Matching pixels keep the destination; other pixels
            // are copied, and mono-mapped first when the destination is one-bit.
            if ((s & 0xFFFFFF) == (OpaqueARGB(Key) & 0xFFFFFF)) continue;
            d = FMonochrome ? OpaqueARGB(MonoMap(ARGBToColorRef(s))) : s;
            continue;
          case kAlpha: {
            // Source-over blend. With AC_SRC_ALPHA every source channel is scaled by the constant
            // alpha; otherwise the constant alpha stands in for source alpha. Example: ca 255 and
            // source alpha 128 give inv 127, so destination red 200 becomes 100 before the source
            // red is added.
            const uint32_t ca = Blend.SourceConstantAlpha;
            uint32_t sa, sr, sg, sb;
            if (Blend.AlphaFormat & AC_SRC_ALPHA) {
              sa = Blend255(s >> 24, ca);
              sr = Blend255((s >> 16) & 0xFF, ca);
              sg = Blend255((s >> 8) & 0xFF, ca);
              sb = Blend255(s & 0xFF, ca);
            } else {
              sa = ca;
              sr = Blend255((s >> 16) & 0xFF, ca);
              sg = Blend255((s >> 8) & 0xFF, ca);
              sb = Blend255(s & 0xFF, ca);
            }
            const uint32_t inv = 255 - sa;
            const uint32_t da = std::min<uint32_t>(255, sa + Blend255(d >> 24, inv));
            const uint32_t dr = std::min<uint32_t>(255, sr + Blend255((d >> 16) & 0xFF, inv));
            const uint32_t dg = std::min<uint32_t>(255, sg + Blend255((d >> 8) & 0xFF, inv));
            const uint32_t db = std::min<uint32_t>(255, sb + Blend255(d & 0xFF, inv));
            d = (da << 24) | (dr << 16) | (dg << 8) | db;
            continue;
          }
          default: break;
        }
        // Colour conversions between one-bit and colour surfaces.
        if (needSrc && Src->FMonochrome && !FMonochrome) s = (s & 0xFFFFFF) ? bkOpaque : textOpaque;
        else if (needSrc && !Src->FMonochrome && FMonochrome) s = ((s & 0xFFFFFF) == (OpaqueARGB(srcBk) & 0xFFFFFF)) ? 0xFFFFFFFFu : 0xFF000000u;
        uint8_t op = fore;
        // A non-black mask pixel selects the fore operation; a black pixel, or one outside the
        // mask, selects back. With no mask every pixel uses fore.
        if (Kind == kMask) {
          bool white = false;
          if (Mask) {
            const int mx = MaskOrg.X + rx + mo.X, my = MaskOrg.Y + ry + mo.Y;
            if (mx >= 0 && my >= 0 && mx < Mask->FWidth && my < Mask->FHeight) white = (mbits[size_t(my) * mstride + mx] & 0xFFFFFF) != 0;
          } else {
            white = true;
          }
          op = white ? fore : back;
        }
        // Skips the pixel entirely, so its alpha is untouched as well.
        if (op == 0xAA) continue;  // destination kept
        const uint32_t r = Rop3(op, pattern, s, d) & 0xFFFFFF;
        // A straight source copy takes the source's alpha; every other operation keeps the
        // destination's alpha.
        const uint32_t a = op == 0xCC ? (s & 0xFF000000u) : (d & 0xFF000000u);
        d = a | r;
      }
    }
  }
  Changed();
  return true;
}

// With no source, a Rop that reads the source makes Blit return false.
bool TDC::PatBlt(const TRect& R, uint32_t Rop) { return Blit(R, nullptr, {}, nullptr, {}, Rop, kRop, 0, {}); }

bool TDC::BitBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, uint32_t Rop) {
  // Source and destination have the same size, so no scaling happens.
  return Blit(Bounds(X, Y, W, H), Src, Bounds(SX, SY, W, H), nullptr, {}, Rop, kRop, 0, {});
}

bool TDC::StretchBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, int SW, int SH, uint32_t Rop) {
  return Blit(Bounds(X, Y, W, H), Src, Bounds(SX, SY, SW, SH), nullptr, {}, Rop, kRop, 0, {});
}

// The mask is sampled at MX,MY plus the pixel's offset inside Dst, unscaled.
bool TDC::MaskBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, const TDC* Mask, int MX, int MY, uint32_t Rop) {
  return Blit(Bounds(X, Y, W, H), Src, Bounds(SX, SY, W, H), Mask, {MX, MY}, Rop, kMask, 0, {});
}

bool TDC::TransparentBlt(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, int SW, int SH, COLORREF Transparent) {
  // Only the RGB bits of the key take part.
  return Blit(Bounds(X, Y, W, H), Src, Bounds(SX, SY, SW, SH), nullptr, {}, SRCCOPY, kTransparent, Transparent & 0xFFFFFF, {});
}

bool TDC::AlphaBlend(int X, int Y, int W, int H, const TDC* Src, int SX, int SY, int SW, int SH, BLENDFUNCTION Blend) {
  // Only source-over is accepted. The source rectangle must lie wholly inside the source surface,
  // a stricter test than Blit's per-pixel skipping.
  if (Blend.BlendOp != AC_SRC_OVER) return false;
  if (!Src || SX < 0 || SY < 0 || SW < 0 || SH < 0 || SX + SW > Src->FWidth || SY + SH > Src->FHeight) return false;
  return Blit(Bounds(X, Y, W, H), Src, Bounds(SX, SY, SW, SH), nullptr, {}, SRCCOPY, kAlpha, 0, Blend);
}

// Only the horizontal and vertical rectangle modes are drawn. A bad vertex index returns false,
// but rectangles already drawn stay drawn.
bool TDC::GradientFill(const TRIVERTEX* V, int NumVertices, const std::pair<int, int>* Rects, int NumRects, int Mode) {
  if (Mode != GRADIENT_FILL_RECT_H && Mode != GRADIENT_FILL_RECT_V) return false;
  for (int k = 0; k < NumRects; ++k) {
    const int i0 = Rects[k].first, i1 = Rects[k].second;
    if (i0 < 0 || i1 < 0 || i0 >= NumVertices || i1 >= NumVertices) return false;
    TRIVERTEX a = V[i0], b = V[i1];
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    const bool h = Mode == GRADIENT_FILL_RECT_H;
    // The corners are sorted, but the colours still run from vertex i0 to vertex i1. One one-pixel
    // strip is filled per step along the gradient axis.
    const int n = h ? b.x - a.x : b.y - a.y;
    const TRIVERTEX& c0 = V[i0];
    const TRIVERTEX& c1 = V[i1];
    for (int i = 0; i < n; ++i) {
      // The 16-bit channels are interpolated, then shifted down to 8 bits. Example: red 0 to
      // 0xFF00 over 4 strips gives 0, 63, 127, 191.
      auto lerp = [&](int x, int y) { return (x + static_cast<int>((int64_t(y - x) * i) / n)) >> 8; };
      const COLORREF c = RGB(lerp(c0.Red, c1.Red), lerp(c0.Green, c1.Green), lerp(c0.Blue, c1.Blue));
      TRect r = h ? Rect(a.x + i, a.y, a.x + i + 1, b.y) : Rect(a.x, a.y + i, b.x, a.y + i + 1);
      FillRect(r, static_cast<TColor>(c));
    }
  }
  return true;
}

// ---- PNG ---------------------------------------------------------------------------------
std::vector<uint8_t> TDC::EncodePNG() const {
  std::vector<uint8_t> out;
  cairo_surface_flush(FSurface);
  cairo_surface_write_to_png_stream(
      FSurface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* v = static_cast<std::vector<uint8_t>*>(closure);
        v->insert(v->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

}  // namespace vcl
