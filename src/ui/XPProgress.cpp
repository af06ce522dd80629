/*
 * Draws a progress bar in one of three looks chosen by GetXPLookMode: look 0 paints a sunken
 * classic bar, solid or in chunks, and looks 1 and 2 stretch skin images held in one module-wide
 * store. Metrics works out, on every paint, the inner rectangle R, the chunk size W by H, the
 * chunk length C along the bar, the spacing S, the bar length T and the chunk count N, and both
 * painters draw from that one result. Setting Min, Max or Position clamps through Adjust and
 * repaints. Paint keeps the device context state around the painters because they clip to R.
 */
#include "XPProgress.h"

#include <cmath>
#include <memory>

using namespace vcl;

namespace ui {

namespace {
struct ProgressSkins {
  std::unique_ptr<TAlphaImage> ChunkHorz, ChunkVert, BarHorz, BarVert;
};
// Loaded once as drawn, never recoloured; freed when the module unloads.
ProgressSkins& Skins() {
  static ProgressSkins s;
  return s;
}
void LoadSkins() {
  auto& s = Skins();
  // The four images are loaded together, so one present image means all four are.
  if (s.ChunkHorz) return;
  auto load = [](std::unique_ptr<TAlphaImage>& I, const char* Name) {
    I = std::make_unique<TAlphaImage>();
    I->LoadFromResourceName(Name);
  };
  load(s.ChunkHorz, "XPPROGRESSCHUNKHORZ");
  load(s.ChunkVert, "XPPROGRESSCHUNKVERT");
  load(s.BarHorz, "XPPROGRESSBARHORZ");
  load(s.BarVert, "XPPROGRESSBARVERT");
}
// std::nearbyint uses the current rounding mode, which defaults to round-half-to-even: 8.5 gives 8
// and 9.5 gives 10.
int RoundEven(double V) { return static_cast<int>(std::nearbyint(V)); }
}  // namespace

int ProgressChunkCount(int Position, int Min, int Max, int T, int C, int S) {
  // These guards keep the divisor `whole` from being zero when Min equals Max or C + S is 0.
  if (Min == Max || C + S <= 0 || T <= 0) return 0;
  // 64-bit products keep large ranges times large lengths from overflowing int. Example: Position
  // 50, Min 0, Max 100, T 200, C 10, S 2 gives reached 10000 and whole 1200.
  const int64_t reached = (int64_t(Position) - Min) * T;
  const int64_t whole = (int64_t(Max) - Min) * (int64_t(C) + S);
  // Continuing the example, 8.33 + 1 - 0.000001 truncates to 9, so the partly reached chunk
  // counts. A ratio of exactly 8 gives 8.999999, which truncates to 8.
  const double n = std::trunc(static_cast<double>(reached) / static_cast<double>(whole) + 1 - 0.000001);
  if (n <= 0) return 0;
  // A Position below Min makes n zero or less and yields 0. The cap keeps the cast inside int.
  return n > 1e6 ? 1000000 : static_cast<int>(n);
}

TXPProgressBar::TXPProgressBar(TComponent* AOwner) : TXPCustomControl(AOwner) {
  // The skins are loaded before any paint, which dereferences them without checking.
  LoadSkins();
  FWidth = 150;
  FHeight = XPScrollBarSize;
  FParentColor = false;
  FColor = XPColorWindow;
  FTabStop = false;
  DoubleBuffered = true;
}

void TXPProgressBar::Adjust() {
  // When Min and Max are both 0, Position is left unclamped. Either way the control repaints.
  if (!(FMin == 0 && FMax == 0)) {
    if (FPosition < FMin) FPosition = FMin;
    if (FPosition > FMax) FPosition = FMax;
  }
  Invalidate();
}

void TXPProgressBar::SetMin(int V) {
  if (V == FMin) return;
  FMin = V;
  Adjust();
}

void TXPProgressBar::SetMax(int V) {
  if (V == FMax) return;
  FMax = V;
  Adjust();
}

void TXPProgressBar::SetPosition(int V) {
  if (V == FPosition) return;
  FPosition = V;
  Adjust();
}

void TXPProgressBar::SetOrientation(TProgressBarOrientation V) {
  if (V == FOrientation) return;
  FOrientation = V;
  // Width and height are swapped so the bar keeps its shape turned on its side. This is skipped
  // while loading, when the stored bounds apply, and when aligned, because the parent sizes the
  // bar then.
  if (!IsLoading() && Align() == TAlign::alNone) SetBounds(Left(), Top(), Height(), Width());
}

void TXPProgressBar::SetSmooth(bool V) {
  if (V == FSmooth) return;
  FSmooth = V;
  Invalidate();
}

TXPProgressBar::TMetrics TXPProgressBar::Metrics() const {
  TMetrics m;
  const bool horz = FOrientation == TProgressBarOrientation::pbHorizontal;
  const uint8_t look = GetXPLookMode();
  int dx, dy;
  // Skinned looks use fixed chunk sizes and insets. The classic look derives them from the
  // control: Height 17 gives H = 13 and W = round(26 / 3) = 9, with R inset by 2 on every side.
  if (look != 0) {
    dx = horz ? 4 : 3;
    dy = horz ? 3 : 4;
    m.W = horz ? 10 : 12;
    m.H = horz ? 12 : 10;
  } else {
    dx = dy = 2;
    if (horz) {
      m.H = Height() - 4;
      m.W = RoundEven(2.0 * (Height() - 4) / 3);
    } else {
      m.W = Width() - 4;
      m.H = RoundEven(2.0 * (Width() - 4) / 3);
    }
  }
  m.R = ClientRect();
  InflateRect(m.R, -dx, -dy);
  // C and T are measured along the bar's axis: widths when horizontal, heights when vertical.
  m.C = horz ? m.W : m.H;
  m.T = horz ? m.R.Width() : m.R.Height();
  // No theme answers here: look 2 draws the skin's chunks, spaced by 2.
  m.S = look == 1 ? 0 : 2;
  m.N = ProgressChunkCount(FPosition, FMin, FMax, m.T, m.C, m.S);
  return m;
}

void TXPProgressBar::Paint() {
  TCanvas& c = Canvas();
  const TMetrics m = Metrics();
  const uint8_t look = GetXPLookMode();
  TDC* dc = c.Handle();
  // Both painters narrow the clip region, so the state is saved here. The catch restores it before
  // rethrowing, so the clip never outlives the paint.
  const int saved = dc->SaveDC();
  try {
    if (look == 0) PaintClassic(c, m);
    else PaintSkinned(c, m, look == 2);
  } catch (...) {
    dc->RestoreDC(saved);
    throw;
  }
  dc->RestoreDC(saved);
}

void TXPProgressBar::PaintClassic(TCanvas& c, const TMetrics& m) {
  TDC* dc = c.Handle();
  TRect client = ClientRect();
  TRect e = client;
  // An outer sunken edge, then a one-pixel frame in the background colour just inside it.
  dc->DrawEdge(e, BDR_SUNKENOUTER, BF_RECT);
  TRect f = client;
  InflateRect(f, -1, -1);
  c.Brush().SetColor(Color());
  c.FrameRect(f);
  // Chunk fills can run past R, and the clip hides the overflow.
  if (!(ControlState & csPaintCopy)) dc->IntersectClipRect(m.R);
  const TRect& R = m.R;
  const bool horz = FOrientation == TProgressBarOrientation::pbHorizontal;
  auto fill = [&](const TRect& r, TColor col) {
    c.Brush().SetColor(col);
    c.FillRect(r);
  };
  if (FSmooth) {
    // The filled length is proportional to the position: Min 0, Max 100, Position 30 and T 146
    // give 43.8, rounded to 44. Min equal to Max fills the whole bar.
    const int p = FMin == FMax ? m.T
                               : RoundEven(static_cast<double>((int64_t(FPosition) - FMin) * m.T) /
                                           static_cast<double>(int64_t(FMax) - FMin));
    if (horz) {
      fill({R.Left, R.Top, R.Left + p, R.Bottom}, clHighlight);
      fill({R.Left + p, R.Top, R.Right, R.Bottom}, Color());
    } else {
      // Vertical bars fill from the bottom up.
      fill({R.Left, R.Bottom - p, R.Right, R.Bottom}, clHighlight);
      fill({R.Left, R.Top, R.Right, R.Bottom - p}, Color());
    }
    return;
  }
  const int W = m.W, H = m.H, S = m.S, N = m.N;
  if (horz) {
    // Each chunk is followed by a gap S in the background colour. The loop stops once a chunk
    // starts past R, since the clip would hide it.
    for (int i = 0; i < N; ++i) {
      const int x = R.Left + (W + S) * i;
      fill({x, R.Top, x + W, R.Top + H}, clHighlight);
      fill({x + W, R.Top, x + W + S, R.Top + H}, Color());
      if (x > R.Right) break;
    }
    // The area after the last chunk is cleared to the background.
    fill({R.Left + (W + S) * N, R.Top, R.Right, R.Bottom}, Color());
  } else {
    // Chunk i counts up from the bottom. Its gap of S lies above it, from y to y + S.
    for (int i = 1; i <= N; ++i) {
      const int y = R.Bottom - (H + S) * i;
      fill({R.Left, y + S, R.Left + W, y + S + H}, clHighlight);
      fill({R.Left, y, R.Left + W, y + S}, Color());
      if (y < R.Top) break;
    }
    fill({R.Left, R.Top, R.Right, R.Bottom - (H + S) * N}, Color());
  }
}

void TXPProgressBar::PaintSkinned(TCanvas& c, const TMetrics& m, bool SpacedChunks) {
  TDC* dc = c.Handle();
  const bool horz = FOrientation == TProgressBarOrientation::pbHorizontal;
  auto& s = Skins();
  // The parent is painted first because the skin images carry alpha.
  DrawParentBackground(this, dc, nullptr);
  const TAlphaImage& bar = horz ? *s.BarHorz : *s.BarVert;
  const TAlphaImage& chunk = horz ? *s.ChunkHorz : *s.ChunkVert;
  if (horz) DrawNineGrid(ClientRect(), {4, 3, 5, 16}, {0, 0, 9, 19}, dc, bar.Handle(), true);
  else DrawNineGrid(ClientRect(), {3, 4, 16, 5}, {0, 0, 19, 9}, dc, bar.Handle(), true);
  if (!(ControlState & csPaintCopy)) dc->IntersectClipRect(m.R);
  const TRect& R = m.R;
  // src is one chunk cell W by H, and inner marks the part of it that stretches.
  const TRect src{0, 0, m.W, m.H};
  const TRect inner = horz ? TRect{0, 6, 10, 7} : TRect{6, 0, 7, 10};
  // Look 1 places chunks edge to edge, each spanning the full breadth of R.
  if (!SpacedChunks) {
    for (int i = 0; i < m.N; ++i) {
      TRect d = horz ? Bounds(R.Left + m.W * i, R.Top, m.W, R.Height())
                     : Bounds(R.Left, R.Bottom - m.H * (i + 1), R.Width(), m.H);
      // Drawing stops at the first chunk that begins beyond R.
      if (horz ? d.Left > R.Right : d.Bottom < R.Top) break;
      DrawNineGrid(d, inner, src, dc, chunk.Handle(), true);
    }
    return;
  }
  // Look 2, skins where a theme would be: chunks C long with spacing S, moving by C + S.
  TRect d = R;
  if (horz) d.Right = d.Left + m.C;
  else d.Top = d.Bottom - (m.C + m.S);
  for (int i = 0; i < m.N; ++i) {
    // The same stop rule applies here, checked before each chunk is drawn.
    if (horz ? d.Left > R.Right : d.Bottom < R.Top) break;
    DrawNineGrid(d, inner, src, dc, chunk.Handle(), true);
    if (horz) OffsetRect(d, m.C + m.S, 0);
    else OffsetRect(d, 0, -(m.C + m.S));
  }
}

}  // namespace ui
