// Geometry records of the class library: points, sizes and rectangles (right and bottom exclusive).
#pragma once
#include <algorithm>
#include <cstdint>

namespace vcl {

struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  // Left and Top edges are inside and Right and Bottom edges are outside, so Rect(0,0,5,5) holds
  // (4,4) but not (5,0).
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
// Width and height become exclusive edges: Bounds(10,20,30,40) gives {10,20,40,60}.
inline TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }

// A negative dx or dy shrinks the rectangle, and nothing stops it from turning empty or inverted.
inline void InflateRect(TRect& r, int dx, int dy) { r.Left -= dx; r.Top -= dy; r.Right += dx; r.Bottom += dy; }
inline void OffsetRect(TRect& r, int dx, int dy) { r.Left += dx; r.Right += dx; r.Top += dy; r.Bottom += dy; }
inline bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }
// The intersection; false (and an empty rectangle) when they do not overlap.
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
  // For example, {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. Rectangles that only touch, such as
  // one whose Right equals the other's Left, give zero width, so they count as not overlapping.
  out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (out.IsEmpty()) { out = {}; return false; }
  return true;
}
inline bool UnionRect(TRect& out, const TRect& a, const TRect& b) {
  // An empty operand is skipped so it cannot stretch the result. The answer is false only when
  // both operands are empty.
  if (a.IsEmpty()) { out = b; return !b.IsEmpty(); }
  if (b.IsEmpty()) { out = a; return true; }
  out = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
  return true;
}

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };
// Where a label's text that does not fit shows it is cut.
enum class TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };

}  // namespace vcl
