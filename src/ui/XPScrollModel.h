// Arithmetic of the scroll bar and the up-down: range and position rules, scroll codes,
// the parts' rectangles and the thumb drag. The controls keep one of these and draw from it.
#pragma once
#include <cstdint>

#include "vcl/Types.h"

namespace ui {

enum TScrollCode : uint8_t { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom,
                             scEndScroll };
enum TScrollBarKind : uint8_t { sbHorizontal = 0, sbVertical = 1 };
// Parts of a scroll bar.
enum : uint8_t { spNone = 0, spFirstArrow = 1, spTrackBefore = 2, spThumb = 3, spTrackAfter = 4, spSecondArrow = 5 };

struct TXPScrollModel {
  TScrollBarKind Kind = sbHorizontal;
  uint16_t LargeChange = 1;
  int Max = 100;
  int MaxPosition = 101;  // Max - PageSize + 1
  int Min = 0;
  int PageSize = 0;
  int Position = 0;
  uint16_t SmallChange = 1;
  int ArrowSize = 17;
  int ThumbSize = 0;
  int ClientWidth = 121, ClientHeight = 17;

  // Nothing (False) when all three equal the current values or AMax < AMin.
  bool SetParams(int APosition, int AMin, int AMax);
  // Clamped to 0..Max - Min + 1; answers whether it changed. Position is not re-clamped.
  bool SetPageSize(int Value);
  // The position a scroll code leads to, clamped to Min..MaxPosition.
  int ScrollTarget(TScrollCode Code) const;
  // Client size changed: the arrow size follows.
  void SetClientSize(int W, int H);

  int Length() const { return Kind == sbVertical ? ClientHeight : ClientWidth; }
  int Breadth() const { return Kind == sbVertical ? ClientWidth : ClientHeight; }
  vcl::TRect FirstArrowRect() const;
  vcl::TRect SecondArrowRect() const;
  // Also remembers the thumb size.
  vcl::TRect ThumbRect();
  vcl::TRect TrackBeforeRect();
  vcl::TRect TrackAfterRect();
  vcl::TRect GripperRect();
  vcl::TRect PartRect(int Part);
  // The part under a client point: first arrow, second arrow, track before, track after, thumb.
  int PartAt(vcl::TPoint P);
  // Offset along the bar where the thumb was grabbed (A + pointer - thumb start).
  int GrabOffset(int PointerAlong);
  // The position the dragged thumb stands for.
  int DragPosition(int PointerAlong, int Grab) const;
  int Along(vcl::TPoint P) const { return Kind == sbVertical ? P.Y : P.X; }
};

// The halves of an up-down: with Kind horizontal the first (up) half is the left one.
struct TXPUpDownGeometry {
  bool Vertical = false;
  int Width = 32, Height = 16;
  vcl::TRect FirstHalf() const;
  vcl::TRect SecondHalf() const;
  bool InFirstHalf(vcl::TPoint P) const { return FirstHalf().Contains(P); }
  bool InSecondHalf(vcl::TPoint P) const { return SecondHalf().Contains(P); }
};

// Auto-scroll timer interval of a list dragged outside its rows, by the distance in pixels.
inline unsigned AutoScrollInterval(int Distance) { return Distance > 100 ? 25u : Distance > 50 ? 75u : 300u; }

}  // namespace ui
